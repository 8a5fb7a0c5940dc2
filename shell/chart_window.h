// The birth-chart window (named "皮肤", titled "生辰八字"): the chart of the
// stored birth time, in blue lines. The toolbar stores the generation page's
// birth time before it opens the window; a run stores its own.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/birth_chart.h"

class QDialog;
class QWidget;

namespace velmora {

// State of the birth-chart window, alive from start-up to exit.
struct ChartWindowState {
  bool chartOpened = false;
  BirthTime chartBirthTime{};
};

// A generation run's birth time replaces chartBirthTime only once the window
// has been opened: runs made before that leave the window's moment alone.
void StoreChartBirthTime(ChartWindowState& state, const BirthTime& birth);

// Runs a modal window; the program calls exec(), tests look at the window.
using DialogRunner = std::function<void(QDialog& dialog)>;

// The GBK lines the window shows for this state. Before any run has stored a
// birth time the state still holds the zero moment 1899-12-30 0:00: its
// chart is shown when the calendar covers that day; otherwise the lines say
// that the window shows the birth time of runs started after its first
// opening, and that none has been started yet.
std::vector<std::string> ChartWindowLines(const ChartWindowState& state);
// The same for the chart of state.chartBirthTime, computed once by the caller.
std::vector<std::string> ChartWindowLines(const ChartWindowState& state, const BirthChart& chart);

std::unique_ptr<QDialog> CreateChartWindow(const ChartWindowState& state, QWidget* parent);

// The toolbar's "生辰八字": marks the window as opened, then shows it modally.
void OpenChartWindow(ChartWindowState& state, QWidget* parent, const DialogRunner& run);

}  // namespace velmora
