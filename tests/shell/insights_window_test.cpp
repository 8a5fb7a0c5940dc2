// The evaluation page's report with its name-insight section, full-width
// digits in the date boxes and the notice for a date the calendar cannot place.
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "shell_harness.h"

namespace velmora::testing {
namespace {

QString Analyse(Harness& harness, const char* year) {
  const char* fields[][2] = {{"编辑框_性2", "杜"}, {"编辑框_名2", "子腾"}, {"编辑框2", year},
                             {"编辑框3", "1"},     {"编辑框5", "1"},      {"编辑框12", "8"}};
  for (const auto& field : fields) harness.Find<QLineEdit>(field[0])->setText(QString::fromUtf8(field[1]));
  harness.Find<QPushButton>("按钮_分析")->click();
  return harness.Find<QTextEdit>("超级编辑框1")->toPlainText();
}

TEST(EvaluationPage, InsightsFollowTheReportAndFarDatesAreNoted) {
  Harness harness;
  // Full-width digits typed with a Chinese input method are the same year.
  const QString report = Analyse(harness, "２０１５");
  EXPECT_TRUE(report.startsWith(QStringLiteral("名字总分"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("四柱：甲午年 丙子月"))) << report.toStdString();
  const qsizetype constellation = report.indexOf(QStringLiteral("星座解释"));
  const qsizetype insights = report.indexOf(QStringLiteral("名字解读"));
  ASSERT_GT(constellation, 0);
  EXPECT_GT(insights, constellation);
  EXPECT_TRUE(report.contains(QStringLiteral("听来像“肚子疼”"))) << report.toStdString();
  EXPECT_EQ(Analyse(harness, "2015"), report);

  const QString far = Analyse(harness, "1850");
  EXPECT_TRUE(far.startsWith(QStringLiteral("注意：出生日期不在历法支持的1900—2100年之内"))) << far.toStdString();
  EXPECT_TRUE(far.contains(QStringLiteral("\n名字总分"))) << far.toStdString();
}

}  // namespace
}  // namespace velmora::testing
