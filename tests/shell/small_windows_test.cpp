// The two query windows and the birth-chart window.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include "chart/day_master.h"
#include "knowledge/constellation.h"
#include "shell/chart_window.h"
#include "shell/gbk_qt.h"
#include "shell/main_window.h"
#include "shell/query_windows.h"
#include "tests/shell/shell_harness.h"

namespace velmora::testing {
namespace {

template <typename Widget>
Widget* Child(QDialog& dialog, const char* name) {
  auto* widget = dialog.findChild<Widget*>(QString::fromUtf8(name));
  if (widget == nullptr) ADD_FAILURE() << "no control named " << name;
  return widget;
}

TEST(ElementQuery, WindowAndControls) {
  auto dialog = CreateElementQueryWindow(nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("汉字五行查询"));
  EXPECT_EQ(dialog->size(), QSize(292, 131));
  EXPECT_TRUE(dialog->isModal());
  struct Control {
    const char* name;
    const char* text;
    QRect place;
  };
  const Control controls[] = {
      {"标签1", "请输入要查询的汉字", QRect(8, 16, 112, 20)},
      {"编辑框1", "", QRect(128, 8, 72, 24)},
      {"按钮1", "查询", QRect(208, 8, 64, 24)},
      {"标签3", "此汉字属性为：", QRect(16, 40, 88, 24)},
      {"标签4", "木", QRect(104, 40, 48, 24)},
      {"标签2", "八字喜用神是什么，取名应用相应属性补之。", QRect(8, 72, 248, 24)},
  };
  for (const Control& control : controls) {
    SCOPED_TRACE(control.name);
    QWidget* widget = Child<QWidget>(*dialog, control.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), control.place);
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
    if (auto* button = qobject_cast<QPushButton*>(widget)) text = button->text();
    EXPECT_EQ(text, QString::fromUtf8(control.text));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    }
  }
}

TEST(ElementQuery, ShowsTheElementOfWhatWasTyped) {
  struct Case {
    const char* typed;
    const char* answer;
  };
  const Case cases[] = {
      {"林", "木"}, {"金", "金"}, {"", ""}, {"林林", ""}, {" 林", ""}, {"a", ""}, {"😀", ""}, {"𠀀", ""},
  };
  auto dialog = CreateElementQueryWindow(nullptr);
  auto* input = Child<QLineEdit>(*dialog, "编辑框1");
  auto* answer = Child<QLabel>(*dialog, "标签4");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    input->setText(QString::fromUtf8(c.typed));
    Child<QPushButton>(*dialog, "按钮1")->click();
    EXPECT_EQ(answer->text(), QString::fromUtf8(c.answer));
  }
}

TEST(ElementQuery, EnterInTheBoxRunsTheQuery) {
  auto dialog = CreateElementQueryWindow(nullptr);
  dialog->show();
  auto* input = Child<QLineEdit>(*dialog, "编辑框1");
  input->setText(QStringLiteral("海"));
  QTest::keyClick(input, Qt::Key_Return);
  EXPECT_EQ(Child<QLabel>(*dialog, "标签4")->text(), QStringLiteral("水"));
  EXPECT_TRUE(dialog->isVisible());  // the window stays open for the next query
}

TEST(ElementQuery, EveryOpeningStartsAfresh) {
  Harness harness;
  std::vector<QString> answers;
  harness.onDialog = [&](QDialog& dialog) {
    answers.push_back(Child<QLabel>(dialog, "标签4")->text());
    Child<QLineEdit>(dialog, "编辑框1")->setText(QStringLiteral("金"));
    Child<QPushButton>(dialog, "按钮1")->click();
  };
  harness.Find<QToolButton>("工具条1_汉字五行")->click();
  harness.Find<QToolButton>("工具条1_汉字五行")->click();
  EXPECT_EQ(answers, (std::vector<QString>{QStringLiteral("木"), QStringLiteral("木")}));
}

TEST(ConstellationQuery, WindowListsAndFirstQuery) {
  auto dialog = CreateConstellationQueryWindow(nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("星座查询"));
  EXPECT_EQ(dialog->size(), QSize(203, 270));
  auto* months = Child<QComboBox>(*dialog, "组合框1");
  auto* days = Child<QComboBox>(*dialog, "组合框2");
  ASSERT_EQ(months->count(), 12);
  ASSERT_EQ(days->count(), 31);
  for (int i = 0; i < 31; ++i) {
    if (i < 12) {
      EXPECT_EQ(months->itemText(i), QString::number(i + 1));
    }
    EXPECT_EQ(days->itemText(i), QString::number(i + 1));
  }
  EXPECT_EQ(months->geometry(), QRect(16, 8, 56, 20));
  EXPECT_EQ(days->geometry(), QRect(88, 8, 56, 20));
  EXPECT_EQ(Child<QLabel>(*dialog, "标签2")->text(), QStringLiteral("           月          日"));
  EXPECT_EQ(Child<QPushButton>(*dialog, "按钮1")->geometry(), QRect(32, 184, 128, 40));
  auto* answer = Child<QLabel>(*dialog, "标签1");
  EXPECT_TRUE(answer->text().isEmpty());
  EXPECT_EQ(Child<QWidget>(*dialog, "标签1_区域")->geometry(), QRect(16, 56, 168, 120));
  Child<QPushButton>(*dialog, "按钮1")->click();
  EXPECT_TRUE(answer->text().startsWith(QStringLiteral("1月1日"))) << answer->text().toStdString();
}

TEST(ConstellationQuery, AnswersTheChosenDayAndReplacesTheAnswer) {
  struct Case {
    int month;
    int day;
  };
  const Case cases[] = {{3, 21}, {3, 21}, {12, 31}, {2, 30}, {4, 31}, {1, 1}};
  auto dialog = CreateConstellationQueryWindow(nullptr);
  auto* answer = Child<QLabel>(*dialog, "标签1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day));
    Child<QComboBox>(*dialog, "组合框1")->setCurrentIndex(c.month - 1);
    Child<QComboBox>(*dialog, "组合框2")->setCurrentIndex(c.day - 1);
    Child<QPushButton>(*dialog, "按钮1")->click();
    QString expected = ToQString(LookUpConstellation(c.month, c.day));
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(answer->text(), expected);
  }
}

QString ChartText(const ChartWindowState& state) {
  auto dialog = CreateChartWindow(state, nullptr);
  return Child<QTextEdit>(*dialog, "生辰八字超级编辑框")->toPlainText();
}

QString ExpectedChartText(const BirthTime& birth) {
  QString text;
  const ChartLines lines = ComputeChartLines(birth, ComputeBirthChart(birth));
  for (const std::string* line : {&lines.zodiac, &lines.pillars, &lines.eightCharacters, &lines.pillarElements,
                                  &lines.nayin, &lines.elementText, &lines.counts, &lines.missing, &lines.favourable}) {
    text += ToQString(*line);
  }
  const std::vector<std::string> section = BirthReadingSection(birth, ComputeBirthChart(birth));
  if (!section.empty()) text += QStringLiteral("\n");
  for (const std::string& line : section) text += ToQString(line) + QStringLiteral("\n");
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

TEST(ChartWindow, WindowAndBlueLines) {
  ChartWindowState state;
  state.chartBirthTime = BirthTime{2015, 1, 1, 8};
  auto dialog = CreateChartWindow(state, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("生辰八字"));
  EXPECT_EQ(dialog->size(), QSize(486, 480));
  auto* bars = Child<QWidget>(*dialog, "五行柱状图");
  ASSERT_NE(bars, nullptr);
  EXPECT_FALSE(bars->geometry().intersects(QRect(8, 8, 456, 312)));
  auto* box = Child<QTextEdit>(*dialog, "生辰八字超级编辑框");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->geometry(), QRect(8, 8, 456, 312));
  EXPECT_EQ(box->toPlainText(), ExpectedChartText(state.chartBirthTime));
  EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("属相：")));
  for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      EXPECT_EQ(fragment.fragment().charFormat().foreground().color(), QColor(0, 0, 255));
    }
  }
}

TEST(ChartWindow, BeforeAnyStoredRunShowsTheZeroMomentOrSaysWhichRunsItShows) {
  const ChartWindowState fresh;
  const bool calendarCoversZero = !ComputeBirthChart(BirthTime{}).pillars[0].empty();
  const QString text = ChartText(fresh);
  if (calendarCoversZero) {
    EXPECT_EQ(text, ExpectedChartText(BirthTime{}));
  } else {
    EXPECT_EQ(text, QStringLiteral("本窗口显示的是它首次打开之后开始的取名所用的出生时间。\n"
                                   "首次打开之后还没有开始过取名：请在“宝宝取名”页点“开  始”，再打开本窗口查看。\n"));
  }
}

TEST(ChartWindowState, StoresOnlyOnceTheWindowWasOpened) {
  ChartWindowState state;
  EXPECT_FALSE(state.chartOpened);
  const BirthTime initial = state.chartBirthTime;
  EXPECT_EQ(initial.year, 1899);
  EXPECT_EQ(initial.month, 12);
  EXPECT_EQ(initial.day, 30);
  EXPECT_EQ(initial.hour, 0);

  StoreChartBirthTime(state, {2015, 1, 1, 8});
  EXPECT_EQ(state.chartBirthTime.year, 1899);  // a run before the first opening changes nothing

  state.chartOpened = true;
  StoreChartBirthTime(state, {2015, 1, 1, 8});
  EXPECT_EQ(state.chartBirthTime.year, 2015);
  EXPECT_EQ(state.chartBirthTime.hour, 8);
  StoreChartBirthTime(state, {2020, 6, 7, 23});
  EXPECT_EQ(state.chartBirthTime.year, 2020);
  EXPECT_EQ(state.chartBirthTime.day, 7);
  EXPECT_EQ(state.chartBirthTime.hour, 23);
}

// The window keeps what the runs report: the flags from every report, the
// birth time from the first report of a run that carries one.
TEST(KeepRunOutcome, FlagsAccumulateAndTheBirthTimeIsTakenOncePerRun) {
  ProgramState state;
  state.chart.chartOpened = true;
  RunOutcome first;
  first.fixedCharacterUsed = true;
  first.lastGivenLength = 2;
  first.birthTime = BirthTime{2015, 1, 1, 8};
  bool handedOver = false;
  KeepRunOutcome(state, first, handedOver);
  EXPECT_TRUE(handedOver);
  EXPECT_EQ(state.chart.chartBirthTime.year, 2015);

  // Later reports of the same run: a changed length counts, the birth time
  // has already been handed over.
  RunOutcome later = first;
  later.lastGivenLength = 1;
  later.birthTime = BirthTime{2020, 6, 7, 23};
  KeepRunOutcome(state, later, handedOver);
  EXPECT_EQ(state.flags.lastRunGivenLength, 1);
  EXPECT_EQ(state.chart.chartBirthTime.year, 2015);

  // A next run without the fixed character and with three-character names
  // only: the flag stays set, the length stays.
  RunOutcome next;
  next.birthTime = BirthTime{2016, 2, 2, 2};
  bool nextHandedOver = false;
  KeepRunOutcome(state, next, nextHandedOver);
  EXPECT_TRUE(state.flags.fixedCharacterUsed);
  EXPECT_EQ(state.flags.lastRunGivenLength, 1);
  EXPECT_EQ(state.chart.chartBirthTime.year, 2016);

  // A run refused before its birth time hands nothing over.
  bool refusedHandedOver = false;
  KeepRunOutcome(state, RunOutcome{}, refusedHandedOver);
  EXPECT_FALSE(refusedHandedOver);
  EXPECT_EQ(state.chart.chartBirthTime.year, 2016);
}

// The window shows the chart of the birth time on the generation page as it
// stands when it opens; boxes that make no date the calendar can place leave
// the chart shown before.
TEST(ChartWindow, ShowsTheGenerationPageBirthTimeWhenOpened) {
  Harness harness;
  std::vector<QString> shown;
  harness.onDialog = [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("生辰八字"));
    shown.push_back(Child<QTextEdit>(dialog, "生辰八字超级编辑框")->toPlainText());
  };
  const auto open = [&](const char* year, const char* month) {
    harness.Find<QLineEdit>("编辑框7")->setText(QString::fromUtf8(year));
    harness.Find<QLineEdit>("编辑框8")->setText(QString::fromUtf8(month));
    harness.Find<QToolButton>("工具条1_生辰八字")->click();
  };
  open("2015", "1");  // the page's first values, before any run
  open("2010", "6");
  open("", "6");       // an empty year: no date
  open("2016", "13");  // no such month
  harness.Find<QLineEdit>("编辑框7")->setText(QStringLiteral("2012"));
  harness.Find<QLineEdit>("编辑框8")->setText(QStringLiteral("6"));
  QObject::connect(
      &harness.Find<RowListView>("超级列表框1")->Rows(), &RowListModel::appended, &harness.Window(),
      [&] { harness.Window().StopGenerationRun(); }, Qt::SingleShotConnection);
  harness.Find<QPushButton>("按钮1")->click();
  harness.Find<QToolButton>("工具条1_生辰八字")->click();  // after a run of 2012
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], ExpectedChartText(BirthTime{2015, 1, 1, 8, 8}));
  EXPECT_EQ(shown[1], ExpectedChartText(BirthTime{2010, 6, 1, 8, 8}));
  EXPECT_EQ(shown[2], shown[1]);
  EXPECT_EQ(shown[3], shown[1]);
  EXPECT_EQ(shown[4], ExpectedChartText(BirthTime{2012, 6, 1, 8, 8}));
}

}  // namespace
}  // namespace velmora::testing
