#include "shell/chart_window.h"

#include <algorithm>
#include <array>

#include <QDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QTextEdit>
#include <QWidget>

#include "chart/day_master.h"
#include "evaluation/evaluation_report.h"
#include "shell/gbk_qt.h"
#include "shell/report_text.h"

namespace velmora {

namespace {

// The five counts as bars a parent reads at a glance: the day master's
// element and the favourable and unfavourable ones marked under each bar.
class ElementBars final : public QWidget {
  Q_OBJECT

 public:
  ElementBars(const BirthChart& chart, QWidget* parent) : QWidget(parent), counts_(chart.counts) {
    const DayMasterReading reading = ReadDayMaster(chart);
    if (!reading.known) return;
    dayMaster_ = reading.element;
    for (int e : reading.favourable) marks_[static_cast<size_t>(e)] = QStringLiteral("喜用");
    for (int e : reading.unfavourable) marks_[static_cast<size_t>(e)] = QStringLiteral("忌");
    strength_ = ToQString(StrengthWord(reading.strength));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    static const QColor kColours[5] = {QColor(0xB8, 0x8A, 0x00), QColor(0x2E, 0x8B, 0x3A), QColor(0x1F, 0x5F, 0xBF),
                                       QColor(0xD0, 0x30, 0x20), QColor(0x8B, 0x5A, 0x2B)};
    static const char* const kNames[5] = {"金", "木", "水", "火", "土"};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int line = fm.height();
    p.drawText(
        QRect(0, 0, width(), line), Qt::AlignLeft | Qt::AlignVCenter,
        dayMaster_ < 0
            ? QStringLiteral("八字五行个数")
            : QStringLiteral("八字五行个数（日主属%1，%2）").arg(QString::fromUtf8(kNames[dayMaster_]), strength_));
    const int top = line + 4;
    const int bottom = height() - 2 * line - 4;  // bars stand on this line
    const int slot = width() / 5;
    const int barWidth = slot / 2;
    // The tallest bar fills the height (four characters' worth at least), so
    // a count of 3 against 1 is plain from across the room.
    const int tallest = std::max(4, *std::max_element(counts_.begin(), counts_.end()));
    const int unit = std::max(1, (bottom - top - line) / tallest);
    for (int e = 0; e < 5; ++e) {
      const int count = counts_[static_cast<size_t>(e)];
      const int x = e * slot + (slot - barWidth) / 2;
      const int h = std::min(count, tallest) * unit;
      p.fillRect(QRect(x, bottom - h, barWidth, h), kColours[e]);
      p.setPen(palette().color(QPalette::WindowText));
      p.drawText(QRect(e * slot, bottom - h - line, slot, line), Qt::AlignCenter, QString::number(count));
      p.drawLine(e * slot + 4, bottom, (e + 1) * slot - 4, bottom);
      QString name = QString::fromUtf8(kNames[e]);
      if (e == dayMaster_) name += QStringLiteral("（日主）");
      p.drawText(QRect(e * slot, bottom + 2, slot, line), Qt::AlignCenter, name);
      const QString& mark = marks_[static_cast<size_t>(e)];
      if (!mark.isEmpty()) {
        p.setPen(mark == QStringLiteral("忌") ? QColor(0x80, 0x80, 0x80) : QColor(0xC0, 0x00, 0x00));
        p.drawText(QRect(e * slot, bottom + 2 + line, slot, line), Qt::AlignCenter, mark);
      }
    }
  }

 private:
  std::array<int, 5> counts_{};
  std::array<QString, 5> marks_;
  QString strength_;
  int dayMaster_ = -1;
};

bool IsZeroMoment(const BirthTime& birth) {
  const BirthTime zero{};
  return birth.year == zero.year && birth.month == zero.month && birth.day == zero.day && birth.hour == zero.hour;
}

}  // namespace

void StoreChartBirthTime(ChartWindowState& state, const BirthTime& birth) {
  if (state.chartOpened) state.chartBirthTime = birth;
}

std::vector<std::string> ChartWindowLines(const ChartWindowState& state) {
  return ChartWindowLines(state, ComputeBirthChart(state.chartBirthTime));
}

std::vector<std::string> ChartWindowLines(const ChartWindowState& state, const BirthChart& chart) {
  const bool calendarCovers = !chart.pillars[0].empty();
  if (IsZeroMoment(state.chartBirthTime) && !calendarCovers) {
    return {ToGbk(QStringLiteral("本窗口显示的是它首次打开之后开始的取名所用的出生时间。\r\n")),
            ToGbk(QStringLiteral("首次打开之后还没有开始过取名：请在“宝宝取名”页点“开  始”，再打开本窗口查看。\r\n"))};
  }
  const ChartLines lines = ComputeChartLines(state.chartBirthTime, chart);
  std::vector<std::string> shown = {lines.zodiac,         lines.pillars, lines.eightCharacters,
                                    lines.pillarElements, lines.nayin,   lines.elementText,
                                    lines.counts,         lines.missing, lines.favourable};
  // The day master's reading follows the chart's own lines, after a blank line.
  for (std::string& piece : BirthReadingBlock(state.chartBirthTime, chart)) shown.push_back(std::move(piece));
  return shown;
}

std::unique_ptr<QDialog> CreateChartWindow(const ChartWindowState& state, QWidget* parent) {
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setObjectName(QStringLiteral("皮肤"));
  dialog->setWindowTitle(QStringLiteral("生辰八字"));
  dialog->setFixedSize(486, 480);
  dialog->setModal(true);
  auto* box = new QTextEdit(dialog.get());
  box->setObjectName(QStringLiteral("生辰八字超级编辑框"));
  box->setGeometry(8, 8, 456, 312);
  box->setReadOnly(true);
  // One chart for the lines and the bars.
  const BirthChart chart = ComputeBirthChart(state.chartBirthTime);
  for (const std::string& line : ChartWindowLines(state, chart)) {
    AppendReportText(*box, line, static_cast<uint32_t>(ReportColour::Blue));
  }
  box->moveCursor(QTextCursor::Start);
  auto* bars = new ElementBars(chart, dialog.get());
  bars->setObjectName(QStringLiteral("五行柱状图"));
  bars->setGeometry(8, 328, 456, 144);
  return dialog;
}

void OpenChartWindow(ChartWindowState& state, QWidget* parent, const DialogRunner& run) {
  state.chartOpened = true;
  auto dialog = CreateChartWindow(state, parent);
  if (run) run(*dialog);
}

}  // namespace velmora

#include "chart_window.moc"
