#include "platform/calendar.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/gbk.h"
#include "platform/platform_words.h"

namespace velmora {
namespace embedded {
extern const std::string_view calendar_solar_terms;
extern const std::string_view calendar_lunar_months;
}  // namespace embedded

namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// algorithm; no loop, so any year costs the same).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

const int64_t kFirstDay = DaysFromCivil(kCalendarFirstYear, 1, 1);
const int64_t kLastDay = DaysFromCivil(kCalendarLastYear, 12, 31);
// 1949-10-01 was a 甲子 day.
const int64_t kJiaZiDay = DaysFromCivil(1949, 10, 1);

// Cycle position 0..59 (0 = 甲子) of the term with the given stem 0..9 and
// branch 0..11 (of the same parity).
int CyclePosition(int stem, int branch) { return static_cast<int>(FloorMod(6 * stem - 5 * branch, 60)); }

// GBK bytes of the ten stems and the twelve branches, two bytes each. The
// sixty terms are spelt out at compile time, so CycleTerm costs no more than
// an index: the chart walks it up to 240 times a chart.
constexpr std::string_view kStemBytes = words::kStems;
constexpr std::string_view kBranchBytes = words::kBranches;
static_assert(kStemBytes.size() == 20 && kBranchBytes.size() == 24, "two GBK bytes a stem or branch");

struct TermBytes {
  char bytes[60][4];
};

constexpr TermBytes MakeTermBytes() {
  TermBytes t{};
  for (int i = 0; i < 60; ++i) {
    for (int k = 0; k < 2; ++k) {
      t.bytes[i][k] = kStemBytes[static_cast<size_t>(i % 10 * 2 + k)];
      t.bytes[i][2 + k] = kBranchBytes[static_cast<size_t>(i % 12 * 2 + k)];
    }
  }
  return t;
}

constexpr TermBytes kTerms = MakeTermBytes();

std::string_view TermAt(int position) { return {kTerms.bytes[position], 4}; }

struct Texts {
  std::array<std::string, 60> nayin;
  std::array<std::string, 12> animals;
};

const Texts& CalendarTexts() {
  static const Texts texts = [] {
    static constexpr std::array<std::string_view, 12> kAnimals = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                                                  "马", "羊", "猴", "鸡", "狗", "猪"};
    // One NaYin for each pair of consecutive terms, from 甲子乙丑.
    static constexpr std::array<std::string_view, 30> kNaYin = {
        "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "涧下水", "城头土", "白蜡金", "杨柳木",
        "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金", "山下火", "平地木", "壁上土", "金箔金",
        "覆灯火", "天河水", "大驿土", "钗钏金", "桑柘木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};
    Texts t;
    for (int i = 0; i < 60; ++i) t.nayin[i] = Utf8ToGbkLossy(kNaYin[i / 2]);
    for (int i = 0; i < 12; ++i) t.animals[i] = Utf8ToGbkLossy(kAnimals[i]);
    return t;
  }();
  return texts;
}

// Reads an unsigned decimal field and moves past it and one separator.
int64_t TakeNumber(std::string_view& line) {
  int64_t value = 0;
  size_t i = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') value = value * 10 + (line[i++] - '0');
  line.remove_prefix(std::min(line.size(), i + 1));
  return value;
}

template <typename Function>
void ForEachLine(std::string_view text, Function function) {
  ForEachDataLine(text, [&](std::string_view line) {
    if (line.front() != '#') function(line);
  });
}

struct Tables {
  std::vector<SolarTermInstant> terms;
  // The 节 only (the terms that open a month of the year pillar's calendar):
  // the instant in Beijing seconds since 1970-01-01, and the month serial,
  // solar year * 12 + months since 立春 (0 = 寅 month).
  std::vector<int64_t> jieSeconds;
  std::vector<int64_t> jieSerial;
  // Lunar months: first day (day number), lunar year, number, leap flag.
  std::vector<int64_t> monthStart;
  struct LunarMonth {
    int year;
    int month;
    bool leap;
  };
  std::vector<LunarMonth> months;
};

const Tables& CalendarTables() {
  static const Tables tables = [] {
    Tables t;
    ForEachLine(embedded::calendar_solar_terms, [&](std::string_view line) {
      SolarTermInstant term;
      term.year = static_cast<int>(TakeNumber(line));
      term.month = static_cast<int>(TakeNumber(line));
      term.day = static_cast<int>(TakeNumber(line));
      term.hour = static_cast<int>(TakeNumber(line));
      term.minute = static_cast<int>(TakeNumber(line));
      term.second = static_cast<int>(TakeNumber(line));
      term.longitude = static_cast<int>(TakeNumber(line));
      t.terms.push_back(term);
      if (term.longitude % 30 != 15) return;
      const int offset = static_cast<int>(FloorMod(term.longitude - 315, 360) / 30);
      // 小寒 (offset 11) falls in January and closes the solar year before.
      const int64_t solarYear = term.year - (offset == 11 ? 1 : 0);
      t.jieSeconds.push_back(DaysFromCivil(term.year, term.month, term.day) * 86400 + term.hour * 3600 +
                             term.minute * 60 + term.second);
      t.jieSerial.push_back(solarYear * 12 + offset);
    });
    ForEachLine(embedded::calendar_lunar_months, [&](std::string_view line) {
      const int64_t y = TakeNumber(line);
      const int64_t m = TakeNumber(line);
      const int64_t d = TakeNumber(line);
      Tables::LunarMonth month;
      month.year = static_cast<int>(TakeNumber(line));
      month.month = static_cast<int>(TakeNumber(line));
      month.leap = TakeNumber(line) != 0;
      t.monthStart.push_back(DaysFromCivil(y, m, d));
      t.months.push_back(month);
    });
    return t;
  }();
  return tables;
}

// Index of the last entry at or before `value` in an ascending table whose
// entries are spaced nearly evenly (solar terms, new moons), or -1. It starts
// at the linear estimate, which is off by a step at most, instead of halving
// the table a dozen times.
int64_t LastAtOrBefore(const std::vector<int64_t>& table, int64_t value) {
  if (table.empty() || value < table.front()) return -1;
  const int64_t last = static_cast<int64_t>(table.size()) - 1;
  if (value >= table.back() || last == 0) return last;
  int64_t i = (value - table.front()) * last / (table.back() - table.front());
  while (i < last && table[static_cast<size_t>(i + 1)] <= value) ++i;
  while (table[static_cast<size_t>(i)] > value) --i;
  return i;
}

// The normalised moment when it lies inside the tables' range.
bool InRange(const CivilMoment& moment) { return moment.day >= kFirstDay && moment.day <= kLastDay; }

// Cycle position (0..59) of the year and month pillars at the moment; false
// when no 节 precedes it.
bool YearAndMonthPositions(const CivilMoment& moment, int& year, int& month) {
  const Tables& t = CalendarTables();
  const int64_t seconds = moment.day * 86400 + moment.hour * 3600 + moment.minute * 60;
  const int64_t i = LastAtOrBefore(t.jieSeconds, seconds);
  if (i < 0) return false;
  const int64_t serial = t.jieSerial[static_cast<size_t>(i)];
  const int64_t solarYear = FloorDiv(serial, 12);
  year = static_cast<int>(FloorMod(solarYear - 4, 60));  // 1984 was 甲子
  // Month pillars run on through the cycle without a break; 1899's 寅 month
  // was 丙寅 (position 2) and 1899 * 12 ≡ 48 (mod 60).
  month = static_cast<int>(FloorMod(serial + 14, 60));
  return true;
}

}  // namespace

CivilMoment NormalizeDateTime(const CivilDateTime& when) {
  const int64_t months = static_cast<int64_t>(when.month) - 1;
  const int64_t year = static_cast<int64_t>(when.year) + FloorDiv(months, 12);
  const int64_t month = FloorMod(months, 12) + 1;
  const int64_t day = DaysFromCivil(year, month, 1) + (static_cast<int64_t>(when.day) - 1);
  const int64_t minutes = (day * 24 + when.hour) * 60 + when.minute;
  const int64_t hours = FloorDiv(minutes, 60);
  return {FloorDiv(hours, 24), static_cast<int>(FloorMod(hours, 24)), static_cast<int>(FloorMod(minutes, 60))};
}

CivilDateTime CivilOfMoment(const CivilMoment& moment) {
  int64_t year = 0;
  int month = 0, day = 0;
  CivilDateOfDay(moment.day, year, month, day);
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  return {static_cast<int32_t>(std::clamp(year, kMin, kMax)), month, day, moment.hour, moment.minute};
}

int DaysInMonth(int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = FloorMod(year, 4) == 0 && (FloorMod(year, 100) != 0 || FloorMod(year, 400) == 0);
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsRealDateTime(const CivilDateTime& when) {
  return when.month >= 1 && when.month <= 12 && when.day >= 1 && when.day <= DaysInMonth(when.year, when.month) &&
         when.hour >= 0 && when.hour <= 23 && when.minute >= 0 && when.minute <= 59;
}

void CivilDateOfDay(int64_t z, int64_t& year, int& month, int& day) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = yoe + era * 400 + (month <= 2);
}

bool InCalendarRange(const CivilDateTime& when) { return InRange(NormalizeDateTime(when)); }

void FourPillars(const CivilDateTime& when, std::string& year, std::string& month, std::string& day,
                 std::string& hour) {
  FourPillarsAt(when, when, year, month, day, hour);
}

void FourPillarsAt(const CivilDateTime& when, const CivilDateTime& local, std::string& year, std::string& month,
                   std::string& day, std::string& hour) {
  const CivilMoment moment = NormalizeDateTime(when);
  const CivilMoment localMoment = NormalizeDateTime(local);
  int yearPosition = 0, monthPosition = 0;
  if (!InRange(moment) || !InRange(localMoment) || !YearAndMonthPositions(moment, yearPosition, monthPosition)) {
    year.clear();
    month.clear();
    day.clear();
    hour.clear();
    return;
  }
  // From 23:00 the 子 hour belongs to the next day.
  const int64_t pillarDay = localMoment.day + (localMoment.hour == 23 ? 1 : 0);
  const int dayPosition = static_cast<int>(FloorMod(pillarDay - kJiaZiDay, 60));
  const int branch = (localMoment.hour + 1) / 2 % 12;
  const int stem = (dayPosition % 10 % 5 * 2 + branch) % 10;
  year.assign(TermAt(yearPosition));
  month.assign(TermAt(monthPosition));
  day.assign(TermAt(dayPosition));
  hour.assign(TermAt(CyclePosition(stem, branch)));
}

std::string_view CycleTerm(int n) {
  if (n < 1 || n > 60) return {};
  return TermAt(n - 1);
}

std::string_view NaYin(std::string_view term) {
  for (int i = 0; i < 60; ++i)
    if (TermAt(i) == term) return CalendarTexts().nayin[i];
  return {};
}

std::string_view ZodiacAnimal(const CivilDateTime& when) {
  const CivilMoment moment = NormalizeDateTime(when);
  int yearPosition = 0, monthPosition = 0;
  if (!InRange(moment) || !YearAndMonthPositions(moment, yearPosition, monthPosition)) return {};
  return CalendarTexts().animals[yearPosition % 12];
}

void LunarDate(const CivilDateTime& when, int& year, int& month, int& day, bool& leap) {
  year = month = day = 0;
  leap = false;
  const CivilMoment moment = NormalizeDateTime(when);
  if (!InRange(moment)) return;
  const Tables& t = CalendarTables();
  const int64_t found = LastAtOrBefore(t.monthStart, moment.day);
  if (found < 0) return;
  const size_t i = static_cast<size_t>(found);
  year = t.months[i].year;
  month = t.months[i].month;
  day = static_cast<int>(moment.day - t.monthStart[i] + 1);
  leap = t.months[i].leap;
}

const std::vector<SolarTermInstant>& SolarTermTable() { return CalendarTables().terms; }

}  // namespace velmora
