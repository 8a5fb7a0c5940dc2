/*
 * Reads a birth moment's four pillars from the calendar service and turns them into the chart's
 * element text, element counts and missing elements, then into GBK display lines.
 * ComputeBirthChart takes its pillars at true solar time when a longitude and the hour are both
 * given, and at the civil moment otherwise. It clears the hour pillar when the hour is unknown and
 * finishes in CompleteChart, which ChartOfPillars also uses. Every calendar call goes through
 * ToCivil, so an unknown hour is read at noon throughout.
 */
#include "chart/birth_chart.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "chart/chart_words.h"
#include "knowledge/cycle_elements.h"
#include "knowledge/knowledge_words.h"
#include "platform/calendar.h"
#include "platform/calendar_solar.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

// An unknown hour is read as 12:00 and its minute is dropped, so the calendar always gets a whole
// moment.
CivilDateTime ToCivil(const BirthTime& birth) {
  if (!birth.hourKnown) return {birth.year, birth.month, birth.day, 12, 0};
  return {birth.year, birth.month, birth.day, birth.hour, birth.minute};
}

// The five elements in the chart's order.
constexpr std::array<std::string_view, 5> kElements = {words::kMetal, words::kWood, words::kWater, words::kFire,
                                                       words::kEarth};

// Each chart line ends in CR LF, the line end the window's text boxes use.
constexpr std::string_view kLineEnd = "\r\n";

// Byte-for-byte equality; the four-byte case (every term) is compared as one
// word, since the chart makes up to 240 of these comparisons.
bool SameBytes(std::string_view a, std::string_view b) {
  // Different lengths can never match, and a four-byte term is one two-character GBK pillar;
  // memcpy reads both words without alignment rules.
  if (a.size() != b.size()) return false;
  if (a.size() == 4) {
    uint32_t x = 0, y = 0;
    std::memcpy(&x, a.data(), 4);
    std::memcpy(&y, b.data(), 4);
    return x == y;
  }
  return a == b;
}

}  // namespace

namespace {

// Steps 2 to 4 of the chart on pillars already in place.
void CompleteChart(BirthChart& chart) {
  // The table must be loaded before CycleTerm or LookUpCycleElements is called in the loop below.
  LoadCycleElementTable();
  chart.elementText.reserve(24);
  // Each pillar takes the element row of the first of the sixty terms it equals byte for byte; a
  // pillar equal to none adds nothing.
  for (const std::string& pillar : chart.pillars) {
    for (int n = 1; n <= 60; ++n) {
      if (SameBytes(pillar, CycleTerm(n))) {
        chart.elementText += LookUpCycleElements(n);
        break;
      }
    }
  }
  // For example, with no 水 and no 火 in the text, missingText ends up as "水  火  ", each element
  // followed by two blanks.
  for (int i = 0; i < 5; ++i) {
    chart.counts[i] = CountOccurrences(chart.elementText, kElements[i]);
    if (chart.counts[i] == 0) {
      chart.missingText += kElements[i];
      chart.missingText += "  ";
    }
  }
}

}  // namespace

// Goes through ToCivil, so an unknown hour is checked as noon and the hour fields do not count.
bool IsRealBirthTime(const BirthTime& birth) { return IsRealDateTime(ToCivil(birth)); }

std::optional<std::string> BirthTimeProblem(const BirthTime& birth) {
  using namespace words;
  const auto n = [](int32_t value) { return std::to_string(value); };
  // The month is checked first because DaysInMonth needs a real month; 2024-2-30 then fails the
  // day check with 29 days.
  if (birth.month < 1 || birth.month > 12) return std::string(kNoSuchMonth) + n(birth.month) + std::string(kMonthUnit);
  const int days = DaysInMonth(birth.year, birth.month);
  if (birth.day < 1 || birth.day > days) {
    return std::string(kNoSuchDay) + n(birth.year) + std::string(kYearUnit) + n(birth.month) + std::string(kMonthUnit) +
           n(birth.day) + std::string(kDayUnit) + std::string(kOnlyDaysOpen) + n(days) + std::string(kOnlyDaysClose);
  }
  // With the hour unknown, the hour and minute fields are never checked.
  if (!birth.hourKnown) return std::nullopt;
  if (birth.hour < 0 || birth.hour > 23) return std::string(kBadHour) + n(birth.hour);
  if (birth.minute < 0 || birth.minute > 59) return std::string(kBadMinute) + n(birth.minute);
  return std::nullopt;
}

BirthChart ChartOfPillars(const std::array<std::string, 4>& pillars) {
  BirthChart chart;
  chart.pillars = pillars;
  CompleteChart(chart);
  return chart;
}

BirthChart ComputeBirthChart(const BirthTime& birth) {
  BirthChart chart;
  auto& p = chart.pillars;
  // True solar time needs both the place and the hour; otherwise the pillars come from the clock
  // moment as given.
  if (birth.longitude && birth.hourKnown) {
    const SolarTimeReading solar = TrueSolarTime(ToCivil(birth), *birth.longitude);
    FourPillarsAt(solar.standard, solar.trueSolar, p[0], p[1], p[2], p[3]);
  } else {
    FourPillars(ToCivil(birth), p[0], p[1], p[2], p[3]);
  }
  // The pillars were read at noon, so the hour pillar is cleared afterwards.
  if (!birth.hourKnown) p[3].clear();
  CompleteChart(chart);
  return chart;
}

namespace {

// Each field is padded to two digits, so 6:5 prints as "06:05".
std::string ClockText(const CivilDateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
  return text;
}

}  // namespace

std::string TrueSolarTimeText(const BirthTime& birth) {
  using namespace words;
  if (!birth.hourKnown || !birth.longitude) return {};
  // Normalising first carries over out-of-range fields, so hour 24 reads as 0:00 of the next day.
  const CivilDateTime clock = CivilOfMoment(NormalizeDateTime(ToCivil(birth)));
  const SolarTimeReading solar = TrueSolarTime(clock, *birth.longitude);
  std::string text(kTrueSolarLabel);
  // The date is shown only when true solar time falls on another day than the clock.
  if (solar.trueSolar.day != clock.day) {
    text += std::to_string(solar.trueSolar.month) + std::string(kMonthUnit) + std::to_string(solar.trueSolar.day) +
            std::string(kDayUnit) + " ";
  }
  char numbers[64];
  // For example, 130 equation seconds are 2.17 minutes, which round to 2 and print as "+2".
  const double minutes = solar.equationSeconds / 60.0;
  std::snprintf(numbers, sizeof numbers, "%.1f", *birth.longitude);
  text += ClockText(solar.trueSolar) + std::string(kLongitudeOpen) + numbers + std::string(kEquationLabel);
  std::snprintf(numbers, sizeof numbers, "%+d", static_cast<int>(std::lround(minutes)));
  text += std::string(numbers) + std::string(kMinutesClose);
  return text;
}

std::string BirthClockLine(const BirthTime& birth) {
  using namespace words;
  if (!birth.hourKnown) return std::string(kUnknownHourLine);
  const CivilDateTime clock = CivilOfMoment(NormalizeDateTime(ToCivil(birth)));
  std::string line = std::string(kClockLabel) + ClockText(clock);
  // Without a longitude there is no solar reading, only the note that Beijing time was assumed.
  if (!birth.longitude) return line + std::string(kNoPlaceNote);
  const SolarTimeReading solar = TrueSolarTime(clock, *birth.longitude);
  // Under summer time the standard clock reading is added in parentheses.
  if (solar.summerTime) line += std::string(kSummerTimeOpen) + ClockText(solar.standard) + std::string(kCloseParen);
  if (!birth.place.empty()) line += std::string(kPlaceLabel) + birth.place;
  return line + std::string(kSeparator) + TrueSolarTimeText(birth);
}

std::string NaYinText(const std::array<std::string, 4>& pillars) {
  std::string joined;
  for (size_t i = 0; i < pillars.size(); ++i) {
    // Pillars are joined by single blanks; trimming removes a blank left at either end when the
    // first or last NaYin text is empty.
    if (i > 0) joined += ' ';
    joined += NaYin(pillars[i]);
  }
  return std::string(TrimBlanks(joined));
}

ChartLines ChartLinesOf(const BirthChart& chart, std::string_view animal) {
  using namespace words;
  const auto& p = chart.pillars;
  // Joins its pieces in order and ends the line with CR LF.
  const auto line = [](std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    text += kLineEnd;
    return text;
  };
  ChartLines lines;
  lines.zodiac = line({kZodiacLabel, animal});
  // An hour left unknown on a day the calendar placed says so where the hour pillar stands.
  if (p[3].empty() && !p[2].empty()) {
    lines.pillars = line({kPillarsLabel, p[0], kYearPillar, p[1], kMonthPillar, p[2], kDayPillar, kUnknownHourPillar});
  } else {
    lines.pillars = line({kPillarsLabel, p[0], kYearPillar, p[1], kMonthPillar, p[2], kDayPillar, p[3], kHourPillar});
  }
  // With the hour unknown, p[3] is empty, so this line ends in a blank before CR LF.
  lines.eightCharacters = line({kEightLabel, p[0], " ", p[1], " ", p[2], " ", p[3]});
  lines.pillarElements = line({kElementsLabel, chart.elementText});
  lines.nayin = line({kNaYinLabel, NaYinText(p)});
  lines.elementText = line({kElementTextLabel, chart.elementText});
  lines.counts = kCountsLabel;
  for (int i = 0; i < 5; ++i) {
    if (i > 0) lines.counts += "  ";
    lines.counts.append(kElements[i]).append(kCountColon).append(std::to_string(chart.counts[i])).append(kCountUnit);
  }
  lines.counts += kLineEnd;
  lines.missing = line({kMissingLabel, chart.missingText});
  // When nothing is missing there is no list of favourable elements, only the line that says so.
  lines.favourable = chart.missingText.empty() ? line({kNothingMissing}) : line({kFavourableLabel, chart.missingText});
  return lines;
}

ChartLines ComputeChartLines(const BirthTime& birth, const BirthChart& chart) {
  return ChartLinesOf(chart, ZodiacAnimal(ToCivil(birth)));
}

LunarDay LunarDateOf(const BirthTime& birth) {
  LunarDay lunar;
  // LunarDate writes its result into the four fields through references.
  LunarDate(ToCivil(birth), lunar.year, lunar.month, lunar.day, lunar.leap);
  return lunar;
}

std::string ZodiacAnimalOf(const BirthTime& birth) { return std::string(ZodiacAnimal(ToCivil(birth))); }

}  // namespace velmora
