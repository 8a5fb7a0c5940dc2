// Generation runs through the widgets, the candidate-list buttons and the
// three ways of asking for an evaluation.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>
#include <set>

#include "chart/birth_chart.h"
#include "evaluation/evaluation_report.h"
#include "shell/gbk_qt.h"
#include "tests/shell/shell_harness.h"

namespace velmora::testing {
namespace {

int ScoreOf(const QString& row) {
  const int open = row.indexOf(QLatin1Char('['));
  const int close = row.indexOf(QStringLiteral("分]"));
  return row.mid(open + 1, close - open - 1).toInt();
}

// Calls `action` once the result list reaches `rows` rows, from inside the run.
void WhenResultRows(Harness& harness, int rows, std::function<void()> action) {
  auto* results = harness.Find<RowListView>("超级列表框1");
  auto fired = std::make_shared<bool>(false);
  QObject::connect(&results->Rows(), &RowListModel::appended, results, [=](int count) {
    if (!*fired && count == rows) {
      *fired = true;
      action();
    }
  });
}

TEST(GenerationRun, ListsNewNamesAndGoesBackToIdle) {
  Harness harness;
  auto* results = harness.Find<RowListView>("超级列表框1");
  harness.Find<QPushButton>("按钮1")->click();
  EXPECT_TRUE(harness.messages.empty());
  ASSERT_GT(results->Rows().Count(), 100);
  EXPECT_LE(results->Rows().Count(), 5000);
  std::set<QString> names;
  for (const QString& row : Rows(*results)) {
    ASSERT_TRUE(row.startsWith(QStringLiteral("林"))) << row.toStdString();
    ASSERT_TRUE(row.endsWith(QStringLiteral("分]"))) << row.toStdString();
    EXPECT_EQ(row.indexOf(QLatin1Char('[')), 3) << row.toStdString();  // 林 and two given characters
    EXPECT_TRUE(names.insert(row.left(row.indexOf(QLatin1Char('[')))).second) << "listed twice: " << row.toStdString();
  }
  EXPECT_TRUE(harness.Find<QPushButton>("按钮1")->isEnabled());
  EXPECT_FALSE(harness.Find<QPushButton>("按钮2")->isEnabled());
  EXPECT_FALSE(harness.Window().Running());
  EXPECT_EQ(harness.Window().State().flags.lastRunGivenLength, 2);
}

TEST(GenerationRun, RowsStreamInWhileTheWindowStaysLive) {
  Harness harness;
  auto* results = harness.Find<RowListView>("超级列表框1");
  int rowsSeenByTimer = -1;
  bool startEnabled = true;
  bool stopEnabled = false;
  // A timer can only fire when the run lets the window process its events.
  QTimer::singleShot(0, &harness.Window(), [&] {
    rowsSeenByTimer = results->model()->rowCount();
    startEnabled = harness.Find<QPushButton>("按钮1")->isEnabled();
    stopEnabled = harness.Find<QPushButton>("按钮2")->isEnabled();
  });
  WhenResultRows(harness, 1000, [&] { harness.Window().StopGenerationRun(); });
  harness.Find<QPushButton>("按钮1")->click();
  EXPECT_GE(rowsSeenByTimer, 1);
  EXPECT_FALSE(startEnabled);
  EXPECT_TRUE(stopEnabled);
  // The newest row is shown when the run ends.
  QCoreApplication::processEvents();
  EXPECT_EQ(results->model()->rowCount(), results->Rows().Count());
  const QRect last = results->visualRect(results->RowIndex(results->Rows().Count() - 1));
  EXPECT_TRUE(results->viewport()->rect().contains(last));
}

// While a run goes on, both lists show their rows as they come, the candidate
// list keeping those of earlier runs, and each stays at its newest row.
TEST(GenerationRun, BothListsFillAndFollowTheNewestRowDuringARun) {
  Harness harness;
  auto* results = harness.Find<RowListView>("超级列表框1");
  auto* candidates = harness.Find<RowListView>("列表框1");
  harness.Find<QLineEdit>("编辑框1")->setText(QStringLiteral("0"));
  WhenResultRows(harness, 100, [&] { harness.Window().StopGenerationRun(); });
  harness.Find<QPushButton>("按钮1")->click();
  const int earlierRows = candidates->Rows().Count();
  ASSERT_EQ(earlierRows, 100);

  struct Seen {
    int ticks = 0;
    int fewestShown = std::numeric_limits<int>::max();
    int mostShown = 0;
    bool leftTheNewestRow = false;
    int textPixels = 0;
  };
  Seen seenResults;
  Seen seenCandidates;
  const auto look = [](RowListView& list, Seen& seen) {
    ++seen.ticks;
    const int shown = list.model()->rowCount();
    seen.fewestShown = std::min(seen.fewestShown, shown);
    seen.mostShown = std::max(seen.mostShown, shown);
    const QScrollBar* bar = list.verticalScrollBar();
    if (bar->value() != bar->maximum()) seen.leftTheNewestRow = true;
    if (seen.ticks == 50) {
      // Rows must actually paint, not only sit in the model.
      const QImage picture = list.viewport()->grab().toImage();
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) seen.textPixels += qGray(picture.pixel(x, y)) < 128;
      }
    }
  };
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    look(*results, seenResults);
    look(*candidates, seenCandidates);
    // A run now takes well under the list's 30 ms flush period on a quiet
    // machine; pacing each pause makes the rows' arrival observable at all.
    QThread::msleep(1);
  });
  watch.start(0);
  WhenResultRows(harness, 1500, [&] { harness.Window().StopGenerationRun(); });
  harness.Find<QPushButton>("按钮1")->click();
  watch.stop();

  ASSERT_GT(seenCandidates.ticks, 50);
  EXPECT_GE(seenCandidates.fewestShown, earlierRows);
  EXPECT_GT(seenCandidates.mostShown, earlierRows + 100);
  EXPECT_GT(seenResults.mostShown, 100);
  EXPECT_FALSE(seenCandidates.leftTheNewestRow);
  EXPECT_FALSE(seenResults.leftTheNewestRow);
  EXPECT_GT(seenCandidates.textPixels, 100);
  EXPECT_GT(seenResults.textPixels, 100);
  EXPECT_EQ(candidates->model()->rowCount(), earlierRows + 1500);
  EXPECT_EQ(candidates->verticalScrollBar()->value(), candidates->verticalScrollBar()->maximum());
}

TEST(GenerationRun, StopFromTheEventPauseAllowsExactlyOneMoreCandidate) {
  Harness harness;
  auto* results = harness.Find<RowListView>("超级列表框1");
  int rowsAtStop = -1;
  bool buttonsSwappedAtOnce = false;
  // Posted from inside the run, so it is handled in the pause after a candidate.
  WhenResultRows(harness, 10, [&] {
    QTimer::singleShot(0, &harness.Window(), [&] {
      rowsAtStop = results->Rows().Count();
      harness.Find<QPushButton>("按钮2")->click();
      buttonsSwappedAtOnce =
          harness.Find<QPushButton>("按钮1")->isEnabled() && !harness.Find<QPushButton>("按钮2")->isEnabled();
    });
  });
  harness.Find<QPushButton>("按钮1")->click();
  ASSERT_GE(rowsAtStop, 10);
  EXPECT_TRUE(buttonsSwappedAtOnce);
  // With 2,500 possible names the one more candidate is a new one.
  EXPECT_EQ(results->Rows().Count(), rowsAtStop + 1);
}

TEST(GenerationRun, CandidateListTakesTheRowsAtOrAboveTheThreshold) {
  struct Case {
    const char* threshold;
    bool option;
  };
  const Case cases[] = {{"90", true}, {"99", true}, {"", true}, {"75", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("threshold '") + c.threshold + (c.option ? "' on" : "' off"));
    Harness harness;
    harness.Find<QLineEdit>("编辑框1")->setText(QString::fromUtf8(c.threshold));
    harness.Find<QCheckBox>("选择框_候选")->setChecked(c.option);
    WhenResultRows(harness, 300, [&] { harness.Window().StopGenerationRun(); });
    harness.Find<QPushButton>("按钮1")->click();
    std::vector<QString> expected;
    const int threshold = QString::fromUtf8(c.threshold).toInt();
    for (const QString& row : Rows(*harness.Find<RowListView>("超级列表框1"))) {
      if (c.option && ScoreOf(row) >= threshold) expected.push_back(row);
    }
    EXPECT_EQ(Rows(*harness.Find<RowListView>("列表框1")), expected);
  }
}

TEST(GenerationRun, CandidateListGrowsAcrossRunsAndResultListStartsAfresh) {
  Harness harness;
  auto* results = harness.Find<RowListView>("超级列表框1");
  auto* candidates = harness.Find<RowListView>("列表框1");
  harness.Find<QLineEdit>("编辑框1")->setText(QStringLiteral("0"));
  WhenResultRows(harness, 20, [&] { harness.Window().StopGenerationRun(); });
  harness.Find<QPushButton>("按钮1")->click();
  const int firstRun = candidates->Rows().Count();
  ASSERT_GT(firstRun, 0);
  results->AppendRow(QStringLiteral("旧行"));
  WhenResultRows(harness, 5, [&] { harness.Window().StopGenerationRun(); });
  harness.Find<QPushButton>("按钮1")->click();
  EXPECT_EQ(Rows(*results).front().indexOf(QStringLiteral("旧行")), -1);
  EXPECT_EQ(candidates->Rows().Count(), firstRun + results->Rows().Count());
}

TEST(GenerationRun, InputErrorsShowTheirMessage) {
  struct Case {
    const char* name;
    std::function<void(Harness&)> prepare;
    HarnessOptions options;
    const char* message;
    MessageIcon icon;
    bool resultListCleared;
  };
  const Case cases[] = {
      {"empty family name",
       [](Harness& h) { h.Find<QLineEdit>("编辑框_姓")->clear(); },
       {},
       "请填写姓氏",
       MessageIcon::Information,
       false},
      {"blank fixed character",
       [](Harness& h) {
         h.Find<QCheckBox>("选择框1")->setChecked(true);
         h.Find<QLineEdit>("编辑框_固定字")->clear();
       },
       {},
       "请填写固定字",
       MessageIcon::Information,
       false},
      {"missing male library",
       [](Harness&) {},
       {.maleLibrary = false},
       "字库男不存在 无法生成",
       MessageIcon::None,
       true},
      {"missing female library",
       [](Harness& h) { h.Find<QComboBox>("组合框_性别")->setCurrentIndex(1); },
       {.femaleLibrary = false},
       "字库女不存在 无法生成",
       MessageIcon::None,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness harness(c.options);
    auto* results = harness.Find<RowListView>("超级列表框1");
    results->AppendRow(QStringLiteral("林旧名[80分]"));
    c.prepare(harness);
    harness.Find<QPushButton>("按钮1")->click();
    ASSERT_EQ(harness.messages.size(), 1u);
    EXPECT_EQ(harness.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(harness.messages[0].icon, c.icon);
    EXPECT_EQ(results->Rows().Count(), c.resultListCleared ? 0 : 1);
    EXPECT_TRUE(harness.Find<QPushButton>("按钮1")->isEnabled());
    EXPECT_FALSE(harness.Find<QPushButton>("按钮2")->isEnabled());
  }
}

TEST(GenerationRun, EmptyFixedCharacterStillMarksTheOptionUsed) {
  Harness harness;
  harness.Find<QCheckBox>("选择框1")->setChecked(true);
  harness.Find<QPushButton>("按钮1")->click();
  EXPECT_TRUE(harness.Window().State().flags.fixedCharacterUsed);
}

TEST(GenerationRun, FixedCharacterStandsAtItsPosition) {
  struct Case {
    const char* length;
    const char* position;
    int index;  // of the fixed character in the full name
  };
  const Case cases[] = {{"2", "1", 1}, {"2", "2", 2}, {"2", "3", 2}, {"3", "1", 1}, {"3", "2", 2}, {"3", "3", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("length ") + c.length + " position " + c.position);
    Harness harness;
    harness.Find<QCheckBox>("选择框1")->setChecked(true);
    harness.Find<QLineEdit>("编辑框_固定字")->setText(QStringLiteral("德"));
    harness.Find<QComboBox>("组合框_个数")->setCurrentText(QString::fromUtf8(c.length));
    harness.Find<QComboBox>("组合框_第几个字")->setCurrentText(QString::fromUtf8(c.position));
    WhenResultRows(harness, 20, [&] { harness.Window().StopGenerationRun(); });
    harness.Find<QPushButton>("按钮1")->click();
    for (const QString& row : Rows(*harness.Find<RowListView>("超级列表框1"))) {
      ASSERT_EQ(row.at(c.index), QChar(u'德')) << row.toStdString();
    }
  }
}

TEST(GenerationRun, ClosingTheWindowEndsARunningRun) {
  Harness harness;
  auto* results = harness.Find<RowListView>("超级列表框1");
  WhenResultRows(harness, 5, [&] { harness.Window().close(); });
  harness.Find<QPushButton>("按钮1")->click();
  EXPECT_LE(results->Rows().Count(), 6);
  EXPECT_FALSE(harness.Window().Running());
}

TEST(CandidateList, CopyPutsTheRowsOnTheClipboard) {
  Harness harness;
  auto* candidates = harness.Find<RowListView>("列表框1");
  candidates->AppendRow(QStringLiteral("林小明[92分]"));
  candidates->AppendRow(QStringLiteral("林明[88分]"));
  harness.Find<QPushButton>("按钮5")->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\r\n林小明[92分]\r\n林明[88分]"));
  ASSERT_EQ(harness.messages.size(), 1u);
  EXPECT_EQ(harness.messages[0].text, QStringLiteral("候选名字已经复制到剪辑板"));
  EXPECT_EQ(harness.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(candidates->Rows().Count(), 2);
}

TEST(CandidateList, CopyOfAnEmptyListDoesNothing) {
  Harness harness;
  QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
  harness.Find<QPushButton>("按钮5")->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));
  EXPECT_TRUE(harness.messages.empty());
}

TEST(CandidateList, ClearEmptiesOnlyTheCandidateList) {
  Harness harness;
  harness.Find<RowListView>("列表框1")->AppendRow(QStringLiteral("林小明[92分]"));
  harness.Find<RowListView>("超级列表框1")->AppendRow(QStringLiteral("林小明[92分]"));
  harness.Find<QPushButton>("按钮4")->click();
  EXPECT_EQ(harness.Find<RowListView>("列表框1")->Rows().Count(), 0);
  EXPECT_EQ(harness.Find<RowListView>("超级列表框1")->Rows().Count(), 1);
  EXPECT_TRUE(harness.messages.empty());
}

TEST(CandidateList, ClearDuringARunKeepsTheRunGoing) {
  Harness harness;
  harness.Find<QLineEdit>("编辑框1")->setText(QStringLiteral("0"));
  WhenResultRows(harness, 10, [&] { harness.Find<QPushButton>("按钮4")->click(); });
  WhenResultRows(harness, 25, [&] { harness.Window().StopGenerationRun(); });
  harness.Find<QPushButton>("按钮1")->click();
  auto* results = harness.Find<RowListView>("超级列表框1");
  // The clear came while row 10 was being listed, before its candidate row
  // was added: rows 10 onwards stand in the emptied list.
  EXPECT_EQ(harness.Find<RowListView>("列表框1")->Rows().Count(), results->Rows().Count() - 9);
}

struct EvaluationPage {
  explicit EvaluationPage(Harness& h)
      : pages(h.Find<QTabWidget>("选择夹1")),
        report(h.Find<QTextEdit>("超级编辑框1")),
        evaluationButton(h.Find<QToolButton>("工具条1_姓名评测")) {
    for (const char* name : {"编辑框2", "编辑框3", "编辑框5", "编辑框12", "编辑框13"})
      birth.push_back(h.Find<QLineEdit>(name));
  }
  QStringList BirthTexts() const {
    QStringList texts;
    for (QLineEdit* box : birth) texts << box->text();
    return texts;
  }
  QTabWidget* pages;
  QTextEdit* report;
  QToolButton* evaluationButton;
  std::vector<QLineEdit*> birth;
};

TEST(ListDoubleClick, EvaluatesTheRowOnTheEvaluationPage) {
  for (const char* listName : {"超级列表框1", "列表框1"}) {
    SCOPED_TRACE(listName);
    Harness harness;
    harness.Find<QLineEdit>("编辑框1")->setText(QStringLiteral("0"));
    WhenResultRows(harness, 5, [&] { harness.Window().StopGenerationRun(); });
    harness.Find<QPushButton>("按钮1")->click();
    // Birth fields edited after the run are the ones copied.
    const QStringList birth{"2016", "3", "4", "5", "6"};
    const char* generationBoxes[] = {"编辑框7", "编辑框8", "编辑框9", "编辑框11", "编辑框10"};
    for (int i = 0; i < 5; ++i) harness.Find<QLineEdit>(generationBoxes[i])->setText(birth[i]);
    auto* list = harness.Find<RowListView>(listName);
    ASSERT_GT(list->Rows().Count(), 1);
    EvaluationPage page(harness);

    DoubleClickRow(*list, 1);
    const QString row = list->Rows().AllRows()[1];
    const QString fullName = row.left(row.indexOf(QLatin1Char('[')));
    EXPECT_EQ(page.pages->currentIndex(), 1);
    EXPECT_TRUE(page.evaluationButton->isChecked());
    EXPECT_EQ(page.BirthTexts(), birth);
    EXPECT_TRUE(page.report->toPlainText().contains(fullName)) << page.report->toPlainText().toStdString();
    EXPECT_FALSE(page.report->textCursor().hasSelection());
    // The names on the evaluation page are not filled in.
    EXPECT_TRUE(harness.Find<QLineEdit>("编辑框_性2")->text().isEmpty());
  }
}

TEST(ListDoubleClick, UsesTheCurrentFamilyNameAndLength) {
  struct Case {
    const char* length;
    const char* expectedName;  // as the report prints it
  };
  const Case cases[] = {{"2", "王小明"}, {"1", "王明"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Harness harness;
    auto* results = harness.Find<RowListView>("超级列表框1");
    results->AppendRow(QStringLiteral("林小明[92分]"));
    harness.Find<QLineEdit>("编辑框_姓")->setText(QStringLiteral("王"));
    harness.Find<QComboBox>("组合框_个数")->setCurrentText(QString::fromUtf8(c.length));
    DoubleClickRow(*results, 0);
    EvaluationPage page(harness);
    EXPECT_EQ(page.pages->currentIndex(), 1);
    EXPECT_TRUE(page.report->toPlainText().contains(QString::fromUtf8(c.expectedName)))
        << page.report->toPlainText().toStdString();
  }
}

TEST(ListDoubleClick, RowWithoutExactlyOneBracketOnlyCopiesTheBirthFields) {
  for (const char* row : {"林小[明[92分]", "林小明92分"}) {
    SCOPED_TRACE(row);
    Harness harness;
    auto* results = harness.Find<RowListView>("超级列表框1");
    results->AppendRow(QString::fromUtf8(row));
    EvaluationPage page(harness);
    page.report->setPlainText(QStringLiteral("之前的报告"));
    DoubleClickRow(*results, 0);
    EXPECT_EQ(page.BirthTexts(), (QStringList{"2015", "1", "1", "8", "8"}));
    EXPECT_EQ(page.report->toPlainText(), QStringLiteral("之前的报告"));
    EXPECT_EQ(page.pages->currentIndex(), 0);
  }
}

TEST(ListDoubleClick, NothingSelectedDoesNothing) {
  Harness harness;
  auto* results = harness.Find<RowListView>("超级列表框1");
  results->AppendRow(QStringLiteral("林小明[92分]"));
  results->clearSelection();
  harness.Window().EvaluateListRow(*results);
  EvaluationPage page(harness);
  EXPECT_EQ(page.BirthTexts(), (QStringList{"2015", "1", "1", "8", "8"}));
  EXPECT_TRUE(page.report->toPlainText().isEmpty());
}

// The pillars line of the report tells which boxes made the BirthTime: the
// hour pillar changes between 5 and 8 o'clock, and no minute box counts.
QString PillarsLine(const BirthTime& birth) {
  QString line = ToQString(ComputeChartLines(birth, ComputeBirthChart(birth)).pillars);
  line.chop(2);  // CR LF
  return line;
}

TEST(EvaluationRequests, EachBuildsItsBirthTimeFromItsOwnBoxes) {
  const QStringList generation{"2016", "3", "4", "5", "59"};   // 编辑框7, 8, 9, 11, 10
  const QStringList evaluation{"1999", "10", "20", "8", "1"};  // 编辑框2, 3, 5, 12, 13
  const BirthTime fromGeneration{2016, 3, 4, 5};
  const BirthTime fromEvaluation{1999, 10, 20, 8};
  ASSERT_NE(PillarsLine(fromGeneration), PillarsLine(BirthTime{2016, 3, 4, 8}));
  ASSERT_NE(PillarsLine(fromEvaluation), PillarsLine(BirthTime{1999, 10, 20, 5}));
  struct Case {
    const char* what;
    std::function<void(Harness&)> request;
    BirthTime expected;
  };
  const Case cases[] = {
      {"开始分析", [](Harness& h) { h.Find<QPushButton>("按钮_分析")->click(); }, fromEvaluation},
      {"double-click on the result list", [](Harness& h) { DoubleClickRow(*h.Find<RowListView>("超级列表框1"), 0); },
       fromGeneration},
      {"double-click on the candidate list", [](Harness& h) { DoubleClickRow(*h.Find<RowListView>("列表框1"), 0); },
       fromGeneration},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness harness;
    const char* generationBoxes[] = {"编辑框7", "编辑框8", "编辑框9", "编辑框11", "编辑框10"};
    const char* evaluationBoxes[] = {"编辑框2", "编辑框3", "编辑框5", "编辑框12", "编辑框13"};
    for (int i = 0; i < 5; ++i) {
      harness.Find<QLineEdit>(generationBoxes[i])->setText(generation[i]);
      harness.Find<QLineEdit>(evaluationBoxes[i])->setText(evaluation[i]);
    }
    harness.Find<QLineEdit>("编辑框_性2")->setText(QStringLiteral("林"));
    harness.Find<QLineEdit>("编辑框_名2")->setText(QStringLiteral("小明"));
    harness.Find<RowListView>("超级列表框1")->AppendRow(QStringLiteral("林小明[92分]"));
    harness.Find<RowListView>("列表框1")->AppendRow(QStringLiteral("林小明[92分]"));
    c.request(harness);
    const QString report = harness.Find<QTextEdit>("超级编辑框1")->toPlainText();
    EXPECT_TRUE(report.contains(PillarsLine(c.expected))) << report.toStdString();
  }
}

TEST(AnalyseButton, EmptyNameLeavesTheReportAsItWas) {
  const char* const names[][2] = {{"林", ""}, {"", "小明"}, {"", ""}};
  for (const auto& name : names) {
    SCOPED_TRACE(std::string(name[0]) + "|" + name[1]);
    Harness harness;
    EvaluationPage page(harness);
    page.report->setPlainText(QStringLiteral("之前的报告"));
    harness.Find<QLineEdit>("编辑框_性2")->setText(QString::fromUtf8(name[0]));
    harness.Find<QLineEdit>("编辑框_名2")->setText(QString::fromUtf8(name[1]));
    harness.Find<QPushButton>("按钮_分析")->click();
    EXPECT_EQ(page.report->toPlainText(), QStringLiteral("之前的报告"));
  }
}

TEST(AnalyseButton, ReplacesTheReportAndStaysOnThePage) {
  Harness harness;
  EvaluationPage page(harness);
  harness.Find<QToolButton>("工具条1_姓名评测")->click();
  harness.Find<QLineEdit>("编辑框_性2")->setText(QStringLiteral("林"));
  harness.Find<QLineEdit>("编辑框_名2")->setText(QStringLiteral("小明"));
  const QStringList birth{"2015", "1", "1", "8", "30"};
  for (int i = 0; i < 5; ++i) page.birth[static_cast<size_t>(i)]->setText(birth[i]);
  page.report->setPlainText(QStringLiteral("之前的报告"));
  harness.Find<QPushButton>("按钮_分析")->click();
  const QString first = page.report->toPlainText();
  EXPECT_FALSE(first.contains(QStringLiteral("之前的报告")));
  EXPECT_TRUE(first.contains(QStringLiteral("林小明")));
  harness.Find<QPushButton>("按钮_分析")->click();
  // A second evaluation replaces the first instead of adding to it.
  EXPECT_EQ(page.report->toPlainText().count(QStringLiteral("林小明")), first.count(QStringLiteral("林小明")));
  EXPECT_EQ(page.pages->currentIndex(), 1);
}

// The score row of a report, without its line break.
QString ScoreLine(const QTextEdit& report) { return report.toPlainText().section(QLatin1Char('\n'), 0, 0); }

// The score the report must show for 林小明 when no row's text stands in.
QString ComputedScoreLine(Harness& harness, const BirthTime& birth) {
  EvaluationContext context;
  context.flags = harness.Window().State().flags;
  return ToQString(EvaluateName(G("林"), G("小明"), birth, std::nullopt, context).runs.front().text).trimmed();
}

// "开始分析" shows the score computed for its own page's name and birth date,
// whatever runs came before; a double-click after a fixed-character run
// shows the row's own score text.
TEST(EvaluationRequests, ScoreRowAfterRunsAndWithTwoDates) {
  const QStringList generation{"2016", "3", "4", "5", "0"};
  const QStringList evaluation{"1999", "10", "20", "8", "0"};
  const BirthTime generationBirth{2016, 3, 4, 5};
  const BirthTime evaluationBirth{1999, 10, 20, 8};
  enum class Request { Analyse, DoubleClick };
  struct Case {
    const char* what;
    bool fixedRun;
    Request request;
    bool rowText;  // the row's own score text, else the computed score of `birth`
    BirthTime birth;
  };
  const Case cases[] = {
      {"开始分析 after a fixed-character run", true, Request::Analyse, false, evaluationBirth},
      {"开始分析 after a plain run", false, Request::Analyse, false, evaluationBirth},
      {"double-click after a fixed-character run", true, Request::DoubleClick, true, generationBirth},
      {"double-click after a plain run", false, Request::DoubleClick, false, generationBirth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness harness;
    harness.Find<QCheckBox>("选择框1")->setChecked(c.fixedRun);
    harness.Find<QLineEdit>("编辑框_固定字")->setText(QStringLiteral("小"));
    WhenResultRows(harness, 3, [&] { harness.Window().StopGenerationRun(); });
    harness.Find<QPushButton>("按钮1")->click();
    ASSERT_EQ(harness.Window().State().flags.fixedCharacterUsed, c.fixedRun);

    const char* generationBoxes[] = {"编辑框7", "编辑框8", "编辑框9", "编辑框11", "编辑框10"};
    const char* evaluationBoxes[] = {"编辑框2", "编辑框3", "编辑框5", "编辑框12", "编辑框13"};
    for (int i = 0; i < 5; ++i) {
      harness.Find<QLineEdit>(generationBoxes[i])->setText(generation[i]);
      harness.Find<QLineEdit>(evaluationBoxes[i])->setText(evaluation[i]);
    }
    harness.Find<QLineEdit>("编辑框_性2")->setText(QStringLiteral("林"));
    harness.Find<QLineEdit>("编辑框_名2")->setText(QStringLiteral("小明"));
    auto* results = harness.Find<RowListView>("超级列表框1");
    results->Rows().Clear();
    results->AppendRow(QStringLiteral("林小明[12分]"));

    auto* report = harness.Find<QTextEdit>("超级编辑框1");
    const QString expected =
        c.rowText ? QStringLiteral("名字总分（仅供参考）：12分") : ComputedScoreLine(harness, c.birth);
    // Two requests in a row show the same score: nothing is drawn at random.
    for (int press = 0; press < 2; ++press) {
      if (c.request == Request::Analyse) {
        harness.Find<QPushButton>("按钮_分析")->click();
      } else {
        DoubleClickRow(*results, 0);
      }
      EXPECT_EQ(ScoreLine(*report), expected) << press;
    }
  }
}

// An evaluation asked for while a run pauses reads what the run has done so
// far: here the given-name length of the candidates made up to then.
TEST(GenerationRun, TheWindowKnowsWhatTheRunHasDoneAtEveryPause) {
  Harness harness;
  int lengthSeen = -1;
  WhenResultRows(harness, 3, [&] {
    lengthSeen = harness.Window().State().flags.lastRunGivenLength;
    harness.Window().StopGenerationRun();
  });
  harness.Find<QPushButton>("按钮1")->click();
  // The third row is listed before the pause that follows it; the first two
  // pauses have told the window already.
  EXPECT_EQ(lengthSeen, 2);
}

}  // namespace
}  // namespace velmora::testing
