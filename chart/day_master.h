// The day master (日主) of a birth chart, how strong it stands and the
// favourable (喜用) and unfavourable (忌) elements that follow, by the
// points method of the 扶抑 school described in docs/calendar.md. This is a
// reading beside the chart's own 此喜用神 line, which stays the first
// missing element.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "chart/birth_chart.h"

namespace velmora {

enum class DayMasterStrength { Weak, Balanced, Strong };

struct DayMasterReading {
  bool known = false;  // false when the day pillar is not one of the sixty terms
  int stem = 0;        // 0 = 甲 ... 9 = 癸
  int element = 0;     // index in 金 木 水 火 土
  int support = 0;     // points of the positions of the same or the generating element
  int drain = 0;       // points of the others
  int total = 0;       // points of the positions known: 100, or 80 without the hour
  DayMasterStrength strength = DayMasterStrength::Balanced;
  std::vector<int> favourable;       // element indexes, 金 木 水 火 土 order
  std::vector<int> unfavourable;     // likewise
  std::vector<std::string> reasons;  // GBK sentences, in reading order
};

// Reads the chart's pillars; an empty hour pillar (hour unknown) leaves the
// hour's two positions out of the points.
DayMasterReading ReadDayMaster(const BirthChart& chart);

// GBK words: the stem ("甲"), an element ("木"), the strength ("偏强"), and a
// list of elements joined with "、" ("无" when empty).
std::string StemWord(int stem);
std::string ElementWord(int element);
std::string StrengthWord(DayMasterStrength strength);
std::string ElementListWord(const std::vector<int>& elements);

// The report section (GBK lines without line ends): heading, summary,
// favourable line, then the reasons. Empty when the day master is unknown.
std::vector<std::string> DayMasterSection(const DayMasterReading& reading);

// The section the report and the chart window show after the chart's own
// lines: the heading, the line that says which clock was read
// (BirthClockLine), then the day master's lines. Empty when the day master
// is unknown.
std::vector<std::string> BirthReadingSection(const BirthTime& birth, const BirthChart& chart);

// That section as every view renders it after the lines before it (the
// window's report and chart window, the CLI's text and PDF): a blank line,
// then each line of BirthReadingSection, each piece ending in CR LF (GBK).
// Empty when the day master is unknown.
std::vector<std::string> BirthReadingBlock(const BirthTime& birth, const BirthChart& chart);

}  // namespace velmora
