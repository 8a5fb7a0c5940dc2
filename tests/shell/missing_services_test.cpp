// The window with OpenCC's data and ICU's Han-Latin transliterator missing:
// an evaluation still makes its report, and the status line says each
// problem once, however many reports follow. A process of its own, since the
// text services are set up once per process.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/pinyin_service.h"

#include "tests/shell/shell_harness.h"

namespace velmora::testing {
namespace {

TEST(MissingTextServices, TheWindowSaysEachOnceAndReportsGoOn) {
  // Before the first use of either service in this process.
  ::setenv("VELMORA_OPENCC_CONFIG", "/nonexistent/velmora/s2t.json", 1);
  ::setenv("VELMORA_HAN_LATIN", "Velmora-Missing", 1);
  Harness harness;
  auto* status = harness.Find<QLabel>("状态行");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isHidden());
  harness.Find<QToolButton>("工具条1_姓名评测")->click();
  harness.Find<QLineEdit>("编辑框_性2")->setText(QStringLiteral("张"));
  harness.Find<QLineEdit>("编辑框_名2")->setText(QStringLiteral("发"));
  const char* birth[] = {"编辑框2", "编辑框3", "编辑框5", "编辑框12"};
  const char* values[] = {"2001", "1", "1", "8"};
  for (int i = 0; i < 4; ++i) harness.Find<QLineEdit>(birth[i])->setText(QString::fromUtf8(values[i]));
  for (int i = 0; i < 3; ++i) {
    harness.Find<QPushButton>("按钮_分析")->click();
    EXPECT_TRUE(harness.Find<QTextEdit>("超级编辑框1")->toPlainText().contains(QStringLiteral("张发")));
  }
  // The report's readings all come from the built-in table, so ICU is asked
  // here directly, as a character outside it would, and from another thread:
  // problems met off the window's thread reach the line through its queue.
  std::thread([] {
    for (int i = 0; i < 2; ++i) EXPECT_EQ(PinyinService(G("亍"), 1), "");
  }).join();
  QCoreApplication::processEvents();
  EXPECT_FALSE(status->isHidden());
  EXPECT_EQ(status->text().count(QStringLiteral("找不到 OpenCC")), 1) << status->text().toStdString();
  EXPECT_EQ(status->text().count(QStringLiteral("找不到 ICU")), 1) << status->text().toStdString();
}

}  // namespace
}  // namespace velmora::testing
