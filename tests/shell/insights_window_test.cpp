// The evaluation page's report with its name-insight section, full-width
// digits in the date boxes and the notice for a date the calendar cannot place.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "shell_harness.h"

namespace velmora::testing {
namespace {

QString Analyse(Harness& harness, const char* year) {
  const char* fields[][2] = {{"编辑框_性2", "杜"}, {"编辑框_名2", "子腾"}, {"编辑框2", year},
                             {"编辑框3", "1"},     {"编辑框5", "1"},       {"编辑框12", "8"}};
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

// The page starts with a date; a date that does not exist, or an empty one,
// gives a word beside the boxes and no report, score or chart.
TEST(EvaluationPage, StartsWithADateAndRefusesImpossibleOnes) {
  Harness harness;
  const char* boxes[] = {"编辑框2", "编辑框3", "编辑框5", "编辑框12", "编辑框13"};
  for (const char* box : boxes) EXPECT_FALSE(harness.Find<QLineEdit>(box)->text().isEmpty()) << box;
  harness.Find<QLineEdit>("编辑框_性2")->setText(QStringLiteral("林"));
  harness.Find<QLineEdit>("编辑框_名2")->setText(QStringLiteral("小明"));
  auto* report = harness.Find<QTextEdit>("超级编辑框1");
  auto* notice = harness.Find<QLabel>("标签_日期提示");
  harness.Find<QPushButton>("按钮_分析")->click();
  EXPECT_TRUE(report->toPlainText().startsWith(QStringLiteral("名字总分"))) << report->toPlainText().toStdString();
  EXPECT_TRUE(notice->isHidden());

  struct Case {
    const char* year;
    const char* month;
    const char* day;
    const char* hour;
    const char* minute;
    const char* notice;  // empty: a report
  };
  const Case cases[] = {
      {"2024", "2", "30", "8", "0", "没有这一天：2024年2月30日（这个月只有29天）"},
      {"2024", "13", "1", "8", "0", "没有这个月份：13月"},
      {"2024", "1", "1", "24", "0", "时辰应填0到23时，而不是24"},
      {"2024", "1", "1", "8", "60", "分应填0到59，而不是60"},
      {"", "", "", "", "", "请填写出生日期：年、月、日还空着"},
      {"2024", "2", "", "8", "0", "请填写出生日期：日还空着"},
      {"2024", "2", "29", "8", "0", ""},
      // An empty hour is 时辰不详: three pillars.
      {"2024", "2", "29", "", "", ""},
  };
  for (const Case& c : cases) {
    const char* values[] = {c.year, c.month, c.day, c.hour, c.minute};
    for (int i = 0; i < 5; ++i) harness.Find<QLineEdit>(boxes[i])->setText(QString::fromUtf8(values[i]));
    report->setPlainText(QStringLiteral("上一份报告"));
    harness.Find<QPushButton>("按钮_分析")->click();
    if (*c.notice != '\0') {
      EXPECT_EQ(notice->text(), QString::fromUtf8(c.notice));
      EXPECT_FALSE(notice->isHidden());
      EXPECT_TRUE(report->toPlainText().isEmpty()) << c.notice;
    } else {
      EXPECT_TRUE(notice->isHidden());
      EXPECT_TRUE(report->toPlainText().startsWith(QStringLiteral("名字总分")));
    }
  }
  EXPECT_TRUE(report->toPlainText().contains(QStringLiteral("时辰不详"))) << report->toPlainText().toStdString();
}

// A birthplace moves the day and hour to true solar time and the report says why.
TEST(EvaluationPage, BirthplaceGivesTrueSolarTime) {
  Harness harness;
  const char* fields[][2] = {{"编辑框_性2", "林"}, {"编辑框_名2", "小明"}, {"编辑框2", "2024"}, {"编辑框3", "2"},
                             {"编辑框5", "11"},    {"编辑框12", "0"},      {"编辑框13", "30"}};
  for (const auto& field : fields) harness.Find<QLineEdit>(field[0])->setText(QString::fromUtf8(field[1]));
  auto* report = harness.Find<QTextEdit>("超级编辑框1");
  auto* place = harness.Find<QLineEdit>("编辑框_出生地");
  harness.Find<QPushButton>("按钮_分析")->click();
  EXPECT_TRUE(report->toPlainText().contains(QStringLiteral("未选出生地"))) << report->toPlainText().toStdString();
  place->setText(QStringLiteral("乌鲁木齐"));
  harness.Find<QPushButton>("按钮_分析")->click();
  const QString text = report->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("真太阳时 2月10日 22:06（经度 87.6°，均时差 -14 分）")))
      << text.toStdString();
  // 22:06 on the 10th is the 亥 hour of 2024-02-10 (甲辰 day).
  EXPECT_TRUE(text.contains(QStringLiteral("甲辰日 乙亥时"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("【日主强弱与喜忌（传统说法）】")));
  place->setText(QStringLiteral("朝阳"));
  harness.Find<QPushButton>("按钮_分析")->click();
  EXPECT_TRUE(report->toPlainText().isEmpty());
  EXPECT_TRUE(harness.Find<QLabel>("标签_日期提示")->text().contains(QStringLiteral("不止一处")));
}

}  // namespace
}  // namespace velmora::testing
