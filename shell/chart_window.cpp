#include "shell/chart_window.h"

#include <QDialog>
#include <QTextEdit>

#include "evaluation/evaluation_report.h"
#include "shell/gbk_qt.h"
#include "shell/report_text.h"

namespace velmora {

namespace {

bool IsZeroMoment(const BirthTime& birth) {
  const BirthTime zero{};
  return birth.year == zero.year && birth.month == zero.month && birth.day == zero.day && birth.hour == zero.hour;
}

}  // namespace

void StoreChartBirthTime(ChartWindowState& state, const BirthTime& birth) {
  if (state.chartOpened) state.chartBirthTime = birth;
}

std::vector<std::string> ChartWindowLines(const ChartWindowState& state) {
  const BirthChart chart = ComputeBirthChart(state.chartBirthTime);
  const bool calendarCovers = !chart.pillars[0].empty();
  if (IsZeroMoment(state.chartBirthTime) && !calendarCovers) {
    return {ToGbk(QStringLiteral("本窗口显示的是它首次打开之后开始的取名所用的出生时间。\r\n")),
            ToGbk(QStringLiteral("首次打开之后还没有开始过取名：请在“宝宝取名”页点“开  始”，再打开本窗口查看。\r\n"))};
  }
  const ChartLines lines = ComputeChartLines(state.chartBirthTime, chart);
  return {lines.zodiac,         lines.pillars, lines.eightCharacters,
          lines.pillarElements, lines.nayin,   lines.elementText,
          lines.counts,         lines.missing, lines.favourable};
}

std::unique_ptr<QDialog> CreateChartWindow(const ChartWindowState& state, QWidget* parent) {
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setObjectName(QStringLiteral("皮肤"));
  dialog->setWindowTitle(QStringLiteral("生辰八字"));
  dialog->setFixedSize(486, 356);
  dialog->setModal(true);
  auto* box = new QTextEdit(dialog.get());
  box->setObjectName(QStringLiteral("生辰八字超级编辑框"));
  box->setGeometry(8, 8, 456, 312);
  box->setReadOnly(true);
  for (const std::string& line : ChartWindowLines(state)) {
    AppendReportText(*box, line, static_cast<uint32_t>(ReportColour::Blue));
  }
  return dialog;
}

void OpenChartWindow(ChartWindowState& state, QWidget* parent, const DialogRunner& run) {
  state.chartOpened = true;
  auto dialog = CreateChartWindow(state, parent);
  if (run) run(*dialog);
}

}  // namespace velmora
