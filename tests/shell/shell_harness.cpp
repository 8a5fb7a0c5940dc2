#include "tests/shell/shell_harness.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include "platform/decryption.h"
#include "platform/gbk.h"
#include "shell/app_setup.h"
#include "tests/shell/qt_test_environment.h"

namespace velmora::testing {

namespace {

[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment("shell_test", &SetUpApplication));

constexpr const char* kPassword = "test library password";

void WriteLibrary(const QString& path) {
  std::string text;
  for (int i = 0; i < kLibraryCharacterCount; ++i) {
    if (i > 0) text += "\r\n";
    text += G(kLibraryCharacters[i]);
  }
  const auto encrypted = EncryptData(text, kPassword, kLibraryAlgorithm);
  ASSERT_TRUE(encrypted.has_value());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(encrypted->data(), static_cast<qint64>(encrypted->size()));
}

}  // namespace

const char* const kLibraryCharacters[] = {"明", "华", "国", "文", "建", "志", "伟", "平", "海", "东", "军", "强", "晓",
                                          "光", "林", "永", "宇", "杰", "峰", "波", "涛", "云", "鹏", "辉", "庆", "春",
                                          "祥", "福", "安", "德", "清", "浩", "俊", "瑞", "博", "凯", "思", "远", "嘉",
                                          "泽", "子", "轩", "睿", "宁", "星", "天", "成", "新", "荣", "和"};
const int kLibraryCharacterCount = static_cast<int>(std::size(kLibraryCharacters));

std::string G(const char* utf8) { return Utf8ToGbk(utf8).value(); }

Harness::Harness(HarnessOptions options) {
  EXPECT_TRUE(dir_.isValid());
  if (options.maleLibrary) WriteLibrary(dir_.filePath(QStringLiteral("zm.fne")));
  if (options.femaleLibrary) WriteLibrary(dir_.filePath(QStringLiteral("zw.fne")));
  ShellOptions shell;
  shell.programDirectory = dir_.path();
  shell.libraries = LibrarySettings{dir_.path().toStdString(), kPassword, kPassword};
  shell.runSeed = options.seed;
  shell.settingsFile = dir_.filePath(QStringLiteral("links.ini"));
  shell.favouritesFile = dir_.filePath(QString::fromUtf8(options.favouritesFile));
  shell.seams.chooseSavePath = [this](const QString& title, const QString&, const QString&) {
    saveDialogTitles.push_back(title);
    return savePath;
  };
  shell.seams.showMessage = [this](const QString& text, MessageIcon icon) { messages.push_back({text, icon}); };
  shell.seams.openUrl = [this](const QUrl& address) { openedLinks.push_back(address); };
  shell.seams.runDialog = [this](QDialog& dialog) {
    dialogTitles.push_back(dialog.windowTitle());
    if (onDialog) onDialog(dialog);
  };
  window_ = std::make_unique<MainWindow>(std::move(shell));
  window_->show();
  QCoreApplication::processEvents();
}

Harness::~Harness() = default;

void DoubleClickRow(RowListView& list, int row) {
  const QModelIndex index = list.RowIndex(row);
  ASSERT_TRUE(index.isValid());
  list.scrollTo(index);
  const QPoint centre = list.visualRect(index).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
}

std::vector<QString> Rows(const RowListView& list) { return list.Rows().AllRows(); }

}  // namespace velmora::testing
