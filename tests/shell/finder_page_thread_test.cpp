// The finder page on its own, as the search's worker thread meets it: names
// handed over from the worker into the table, a search stopped, replaced or
// left running when the page goes. The program links the page's library
// only, so scripts/tsan-finder.sh builds it under ThreadSanitizer without the
// rest of the window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/finder_page.h"
#include "tests/generation/test_support.h"
#include "tests/shell/qt_test_environment.h"

namespace velmora::testing {
namespace {

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment("finder_page_thread_test"));

// Enough characters that a three-character search is still scanning when
// the test acts on it, and a two-character one streams in several batches.
constexpr const char* kCharacters[] = {"明", "华", "国", "文", "建", "志", "伟", "平", "海", "东", "军", "强", "晓",
                                       "光", "永", "宇", "杰", "峰", "波", "涛", "云", "鹏", "辉", "庆", "春", "祥",
                                       "福", "安", "德", "清", "浩", "俊", "瑞", "博", "凯", "思", "远", "嘉", "泽",
                                       "子", "轩", "睿", "宁", "星", "天", "成", "新", "荣", "和", "雨", "欣", "怡"};

class PageFixture : public ::testing::Test {
 protected:
  PageFixture() {
    std::string text;
    for (const char* c : kCharacters) text += G(c) + "\r\n";
    libraries_.WriteMale(text);
    libraries_.WriteFemale(text);
    FinderPageOptions options;
    options.libraries = libraries_.Settings();
    options.showMessage = [this](const QString& text, MessageIcon) { messages_.push_back(text); };
    options.runDialog = [](QDialog&) {};
    page_ = std::make_unique<FinderPage>(std::move(options));
    page_->show();
  }

  bool Finish() {
    return QTest::qWaitFor([this] { return !page_->Searching(); }, 60000);
  }
  void SetLength(int characters) {
    page_->findChild<QComboBox*>(QStringLiteral("精选_字数"))->setCurrentIndex(characters - 1);
  }

  LibraryDirectory libraries_;
  std::vector<QString> messages_;
  std::unique_ptr<FinderPage> page_;
};

TEST_F(PageFixture, NamesFromTheWorkerReachTheTableBestFirst) {
  int batches = 0;
  QObject::connect(&page_->Model(), &QAbstractItemModel::rowsInserted, page_.get(), [&] { ++batches; });
  page_->StartSearch();
  ASSERT_TRUE(Finish()) << page_->StatusText().toStdString();
  EXPECT_TRUE(messages_.empty());
  EXPECT_GE(batches, 1);
  const FinderProxyModel& proxy = page_->Proxy();
  ASSERT_GT(proxy.rowCount(), 50);
  for (int i = 1; i < proxy.rowCount(); ++i) {
    EXPECT_GE(proxy.index(i - 1, FinderTableModel::kRank).data().toInt(),
              proxy.index(i, FinderTableModel::kRank).data().toInt());
  }
}

// Stopped at once, or once the worker has started handing names over (by
// then the bounded search may have handed over all it had): the page goes
// idle once the worker has seen the stop, and nothing arrives afterwards.
TEST_F(PageFixture, StoppedSearchHandsNothingOverAfterwards) {
  SetLength(3);
  for (const bool waitForNames : {false, true}) {
    page_->StartSearch();
    if (waitForNames) {
      ASSERT_TRUE(QTest::qWaitFor([this] { return page_->Model().rowCount() > 0 || !page_->Searching(); }, 60000));
    }
    page_->StopSearch();
    ASSERT_TRUE(Finish());
    if (!waitForNames) {
      EXPECT_TRUE(page_->StatusText().startsWith(QStringLiteral("已停止"))) << page_->StatusText().toStdString();
    }
    const int rows = page_->Model().rowCount();
    QTest::qWait(50);
    EXPECT_EQ(page_->Model().rowCount(), rows);
  }
}

// A filter changed while a search runs replaces it: the old worker is
// stopped and joined, and only the new query's names are listed.
TEST_F(PageFixture, FilterChangedDuringASearchReplacesIt) {
  page_->StartSearch();
  ASSERT_TRUE(Finish());
  SetLength(3);
  page_->StartSearch();
  const QString excluded = QStringLiteral("明");
  page_->findChild<QLineEdit*>(QStringLiteral("精选_排除字"))->setText(excluded);
  page_->findChild<QCheckBox*>(QStringLiteral("精选_无读音问题"))->setChecked(true);
  ASSERT_TRUE(Finish()) << page_->StatusText().toStdString();
  ASSERT_GT(page_->Proxy().rowCount(), 0);
  for (int i = 0; i < page_->Proxy().rowCount(); ++i) {
    const FinderRow* row = page_->RowAt(i);
    EXPECT_EQ(row->given.size(), 3);
    EXPECT_FALSE(row->given.contains(excluded)) << row->given.toStdString();
    EXPECT_FALSE(row->soundWarning);
  }
}

// The page goes while its worker still scans: the worker is joined, and a
// hand-over it queued for the page is dropped with it.
TEST_F(PageFixture, PageClosedDuringASearch) {
  SetLength(3);
  page_->StartSearch();
  ASSERT_TRUE(page_->Searching());
  QPointer<FinderPage> watched(page_.get());
  page_.reset();
  EXPECT_TRUE(watched.isNull());
  QTest::qWait(50);
}

}  // namespace
}  // namespace velmora::testing
