// The page "名字精选" in the real window: a search streams ranked names into
// the table off the UI thread, the window's filters act on them, a star
// keeps one and a double-click opens its report.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <map>

#include "knowledge/radicals.h"
#include "shell/family_dialog.h"
#include "shell/finder_page.h"
#include "shell/gbk_qt.h"
#include "tests/shell/shell_harness.h"

namespace velmora::testing {
namespace {

FinderPage& OpenPage(Harness& harness) {
  harness.Find<QToolButton>("工具条1_名字精选")->click();
  auto* page = harness.Find<QWidget>("选择夹1_名字精选");
  EXPECT_EQ(harness.Find<QTabWidget>("选择夹1")->currentWidget(), page);
  return *static_cast<FinderPage*>(page);
}

bool Finish(FinderPage& page) {
  return QTest::qWaitFor([&] { return !page.Searching(); }, 30000);
}

TEST(FinderPageInTheWindow, SearchStreamsRankedNamesThatTheFiltersNarrow) {
  Harness harness;
  FinderPage& page = OpenPage(harness);
  // The names arrive in batches, best first, through the window's own loop.
  std::vector<int> batches;
  int whileSearching = 0;
  QObject::connect(&page.Model(), &QAbstractItemModel::rowsInserted, &page,
                   [&](const QModelIndex&, int first, int last) {
                     batches.push_back(last - first + 1);
                     whileSearching += page.Searching();
                   });
  page.StartSearch();
  EXPECT_TRUE(page.Searching());  // the search runs on; the call came back at once
  EXPECT_EQ(page.Model().rowCount(), 0);
  ASSERT_TRUE(Finish(page));
  // How many batches one poll takes depends on the machine's pace; each
  // lands while the search is still the page's.
  ASSERT_FALSE(batches.empty());
  EXPECT_EQ(whileSearching, static_cast<int>(batches.size()));
  const FinderProxyModel& proxy = page.Proxy();
  ASSERT_GT(proxy.rowCount(), 20) << page.StatusText().toStdString();
  for (int i = 0; i < proxy.rowCount(); ++i) {
    const QString name = proxy.index(i, FinderTableModel::kName).data().toString();
    EXPECT_TRUE(name.startsWith(QStringLiteral("林")) && name.size() == 3) << name.toStdString();
    if (i > 0) {
      EXPECT_GE(proxy.index(i - 1, FinderTableModel::kRank).data().toInt(),
                proxy.index(i, FinderTableModel::kRank).data().toInt());
    }
  }

  harness.Find<QSpinBox>("精选_最低分")->setValue(99);
  harness.Find<QCheckBox>("精选_无读音问题")->setChecked(true);
  ASSERT_TRUE(Finish(page));
  ASSERT_GT(proxy.rowCount(), 0);
  for (int i = 0; i < proxy.rowCount(); ++i) {
    const FinderRow* row = page.RowAt(i);
    EXPECT_GE(row->score, 99);
    EXPECT_FALSE(row->soundWarning);
  }
  // Excluded characters act at once on the names held.
  const QString first = page.RowAt(0)->given.left(1);
  harness.Find<QLineEdit>("精选_排除字")->setText(first);
  ASSERT_TRUE(Finish(page));
  for (int i = 0; i < proxy.rowCount(); ++i) EXPECT_FALSE(page.RowAt(i)->given.contains(first));
}

// The counts are the table's: every filter is the search's, so what the
// status calls 合条件 is what passed them, and the table lists all of those
// up to the page's limit; the limit per character never lists more when on.
TEST(FinderPageInTheWindow, CountsTellWhatTheTableLists) {
  Harness harness;
  FinderPage& page = OpenPage(harness);
  const auto listedAndKept = [&] {
    const QString status = page.StatusText();
    const QRegularExpression counts(QStringLiteral("([0-9,]+) 个合条件，列出 ([0-9]+) 个"));
    const QRegularExpressionMatch m = counts.match(status);
    EXPECT_TRUE(m.hasMatch()) << status.toStdString();
    return std::pair{m.captured(2).toLongLong(), QString(m.captured(1)).remove(QLatin1Char(',')).toLongLong()};
  };
  harness.Find<QCheckBox>("精选_同字不扎堆")->setChecked(false);
  page.StartSearch();
  ASSERT_TRUE(Finish(page));
  harness.Find<QCheckBox>("精选_有出处")->setChecked(true);
  ASSERT_TRUE(Finish(page));
  const auto [listed, kept] = listedAndKept();
  EXPECT_EQ(listed, page.Proxy().rowCount());
  EXPECT_EQ(listed, std::min<qint64>(kept, FinderPage::kHeldNames));
  for (int i = 0; i < page.Proxy().rowCount(); ++i) EXPECT_FALSE(page.RowAt(i)->source.isEmpty());
  harness.Find<QLineEdit>("精选_排除字")->setText(page.RowAt(0)->given.left(1));
  ASSERT_TRUE(Finish(page));
  const auto [listedExcluding, keptExcluding] = listedAndKept();
  EXPECT_LT(keptExcluding, kept);
  EXPECT_EQ(listedExcluding, page.Proxy().rowCount());
  harness.Find<QCheckBox>("精选_同字不扎堆")->setChecked(true);
  ASSERT_TRUE(Finish(page));
  EXPECT_LE(listedAndKept().first, listedExcluding);
  // Three characters with a source: nothing to scan, and the page says why.
  harness.Find<QComboBox>("精选_字数")->setCurrentIndex(2);
  page.StartSearch();
  EXPECT_FALSE(page.Searching());
  EXPECT_TRUE(page.StatusText().contains(QStringLiteral("两字名"))) << page.StatusText().toStdString();
}

// By default no character stands in more than three names listed, in
// whichever place; unticking the box searches again and lets the
// favourites crowd back.
TEST(FinderPageInTheWindow, SpreadBoxLimitsNamesPerCharacter) {
  Harness harness;
  FinderPage& page = OpenPage(harness);
  const auto mostInOnePlace = [&page] {
    std::map<QString, int> places;
    for (int i = 0; i < page.Proxy().rowCount(); ++i) {
      const QString given = page.RowAt(i)->given;
      for (int p = 0; p < given.size(); ++p) ++places[given[p]];
    }
    int most = 0;
    for (const auto& [place, count] : places) most = std::max(most, count);
    return most;
  };
  page.StartSearch();
  ASSERT_TRUE(Finish(page));
  // Each character in three names at most, two characters a name: at most
  // one and a half names a character of the test library.
  ASSERT_GT(page.Proxy().rowCount(), kLibraryCharacterCount);
  EXPECT_EQ(mostInOnePlace(), FinderPage::kPerCharacter);
  harness.Find<QCheckBox>("精选_同字不扎堆")->setChecked(false);
  ASSERT_TRUE(Finish(page));
  EXPECT_GT(mostInOnePlace(), FinderPage::kPerCharacter);

  // Three-character names: one search, spread the same way.
  harness.Find<QCheckBox>("精选_同字不扎堆")->setChecked(true);
  ASSERT_TRUE(Finish(page));
  harness.Find<QComboBox>("精选_字数")->setCurrentIndex(2);
  int searches = 0;
  QObject::connect(&page.Model(), &QAbstractItemModel::modelReset, &page, [&searches] { ++searches; });
  page.StartSearch();
  ASSERT_TRUE(Finish(page));
  ASSERT_GT(page.Proxy().rowCount(), 0);
  EXPECT_EQ(searches, 1);
  EXPECT_LE(mostInOnePlace(), FinderPage::kPerCharacter);
}

// The page's controls stand at fixed places: every one lies inside the
// window's full size, clear of the toolbar, and none covers another.
TEST(FinderPageInTheWindow, ControlsLieInsideTheWindowWithoutOverlapping) {
  Harness harness;
  FinderPage& page = OpenPage(harness);
  QWidget* content = harness.Find<QWidget>("窗口内容");
  const QRect window(72, 0, 769 - 72, 572);
  std::vector<std::pair<QString, QRect>> placed;
  for (QWidget* control : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!control->isVisible()) continue;
    const QRect at(control->mapTo(content, QPoint(0, 0)), control->size());
    EXPECT_TRUE(window.contains(at)) << control->objectName().toStdString() << " at " << at.x() << "," << at.y();
    for (const auto& [name, other] : placed) {
      EXPECT_FALSE(at.intersects(other)) << control->objectName().toStdString() << " covers " << name.toStdString();
    }
    placed.emplace_back(
        control->objectName().isEmpty()
            ? qobject_cast<QLabel*>(control) ? qobject_cast<QLabel*>(control)->text() : QStringLiteral("?")
            : control->objectName(),
        at);
  }
  EXPECT_GT(placed.size(), 30u);
}

TEST(FinderPageInTheWindow, StarKeepsTheNameAndDoubleClickOpensItsReport) {
  Harness harness;
  FinderPage& page = OpenPage(harness);
  page.StartSearch();
  ASSERT_TRUE(Finish(page));
  ASSERT_GT(page.Proxy().rowCount(), 1);
  const FinderRow second = *page.RowAt(1);
  page.ToggleStar(1);
  const std::vector<Favourite> kept = harness.Window().Favourites().All();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].FullName(), second.FullName());
  EXPECT_EQ(kept[0].birth, (FavouriteBirth{2015, 1, 1, 8, 0}));
  EXPECT_EQ(page.Proxy().index(1, FinderTableModel::kStar).data().toString(), QStringLiteral("★"));
  page.Table()->selectRow(1);
  EXPECT_EQ(harness.Find<QPushButton>("精选_收藏")->text(), QStringLiteral("★ 已收藏"));
  page.Table()->selectRow(0);
  EXPECT_EQ(harness.Find<QPushButton>("精选_收藏")->text(), QStringLiteral("☆ 收藏"));

  QTableView* table = page.Table();
  const QRect cell = table->visualRect(page.Proxy().index(1, FinderTableModel::kName));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(harness.Find<QTabWidget>("选择夹1")->currentIndex(), 1);
  EXPECT_EQ(harness.Find<QLineEdit>("编辑框_名2")->text(), second.given);
  EXPECT_TRUE(harness.Find<QTextEdit>("超级编辑框1")->toPlainText().contains(second.FullName()));
}

TEST(FinderPageInTheWindow, ExportsTheShownRowsOnlyToAChosenPath) {
  Harness harness;
  FinderPage& page = OpenPage(harness);
  page.StartSearch();
  ASSERT_TRUE(Finish(page));
  page.ExportCsv();  // cancelled
  ASSERT_EQ(harness.saveDialogTitles.size(), 1u);
  harness.savePath = harness.Directory() + QStringLiteral("/names.csv");
  page.ExportCsv();
  QFile file(harness.savePath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(bytes.count("\r\n"), page.Proxy().rowCount() + 1);
  EXPECT_TRUE(QString::fromUtf8(bytes).contains(page.RowAt(0)->FullName()));
}

// 家庭取名 from the page: the page's inputs, the mode and constraints of the
// dialog, the search off the UI thread, and the shortlist page of its list.
TEST(FinderPageInTheWindow, FamilyDialogFindsSiblingAndTwinNames) {
  Harness harness;
  FinderPage& page = OpenPage(harness);
  harness.Find<QLineEdit>("精选_年")->setText(QStringLiteral("2024"));
  harness.Find<QLineEdit>("精选_月")->setText(QStringLiteral("5"));
  const QString html = harness.Directory() + QStringLiteral("/family.html");
  QStringList siblingNames, twinRows, refusals;
  harness.onDialog = [&](QDialog& dialog) {
    auto* family = dynamic_cast<FamilyDialog*>(&dialog);
    ASSERT_NE(family, nullptr);
    auto* sibling = family->findChild<QLineEdit*>(QStringLiteral("家庭_兄姐"));
    sibling->setText(QStringLiteral("王浩然"));  // another family name: refused with a reason
    family->Start();
    refusals << family->StatusText();
    sibling->setText(QStringLiteral("林浩然"));
    family->findChild<QLineEdit*>(QStringLiteral("家庭_部首"))->setText(QStringLiteral("木头"));
    family->Start();
    refusals << family->StatusText();
    family->findChild<QLineEdit*>(QStringLiteral("家庭_部首"))->setText(QStringLiteral("氵"));
    family->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !family->Running(); }, 30000));
    QTableWidget* table = family->Table();
    for (int r = 0; r < table->rowCount(); ++r) siblingNames << table->item(r, 0)->text();
    harness.savePath = html;
    family->ExportShortlist();
    family->findChild<QLineEdit*>(QStringLiteral("家庭_部首"))->clear();
    family->findChild<QComboBox*>(QStringLiteral("家庭_方式"))->setCurrentIndex(1);
    family->findChild<QComboBox*>(QStringLiteral("家庭_另一个"))->setCurrentIndex(2);
    family->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !family->Running(); }, 30000));
    for (int r = 0; r < table->rowCount(); ++r) twinRows << table->item(r, 0)->text() + table->item(r, 1)->text();
  };
  page.OpenFamilyDialog();
  ASSERT_EQ(refusals.size(), 2);
  EXPECT_TRUE(refusals[0].contains(QStringLiteral("全名"))) << refusals[0].toStdString();
  EXPECT_TRUE(refusals[1].contains(QStringLiteral("不认识部首"))) << refusals[1].toStdString();
  ASSERT_FALSE(siblingNames.empty());
  for (const QString& name : siblingNames) {
    EXPECT_TRUE(name.startsWith(QStringLiteral("林")) && name != QStringLiteral("林浩然")) << name.toStdString();
    bool water = false;
    for (const QChar c : name.mid(1))
      water |= LookUpRadical(ToGbk(QString(c))) == RadicalOfForm(ToGbk(QStringLiteral("氵")));
    EXPECT_TRUE(water) << name.toStdString();
  }
  QFile page_(html);
  ASSERT_TRUE(page_.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(page_.readAll()).contains(QStringLiteral(">%1<").arg(siblingNames.front())));
  EXPECT_FALSE(twinRows.empty());
}

}  // namespace
}  // namespace velmora::testing
