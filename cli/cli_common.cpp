#include "cli/cli_common.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <random>

#include "chart/day_master.h"
#include "platform/calendar.h"
#include "platform/calendar_places.h"
#include "platform/gbk.h"

namespace velmora::cli {

namespace {

// The argument as echoed in an error: a long one is cut (at a UTF-8
// character boundary) so the message stays one readable line.
std::string Excerpt(std::string_view utf8) {
  constexpr size_t kMaxBytes = 60;
  if (utf8.size() <= kMaxBytes) return std::string(utf8);
  size_t cut = kMaxBytes;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
  return std::string(utf8.substr(0, cut)) + "...";
}

}  // namespace

std::string ToGbkOrThrow(std::string_view utf8, std::string_view what) {
  auto gbk = Utf8ToGbk(utf8);
  if (!gbk) {
    throw BadInput{std::string(what) + " \"" + Excerpt(utf8) +
                   "\" contains a character that has no GBK encoding (or is not valid UTF-8)"};
  }
  return *gbk;
}

std::string ToUtf8(std::string_view gbk) { return GbkToUtf8Lossy(gbk); }

void PrintJson(const Json& value, bool oneLine) {
  // Every text reaches here through ToUtf8, so the replacement handler is a
  // guard only: a stray byte must not end a batch.
  std::cout << value.dump(oneLine ? -1 : 2, ' ', false, Json::error_handler_t::replace) << '\n';
}

std::string AsciiDigits(std::string utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    // U+FF10..U+FF19 are EF BC 90..99; U+FF0B and U+FF0D (＋, －) are EF BC 8B, 8D.
    if (i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i]) == 0xEF &&
        static_cast<unsigned char>(utf8[i + 1]) == 0xBC) {
      const auto last = static_cast<unsigned char>(utf8[i + 2]);
      if (last >= 0x90 && last <= 0x99) {
        out += static_cast<char>('0' + (last - 0x90));
        i += 2;
        continue;
      }
      if (last == 0x8B || last == 0x8D) {
        out += last == 0x8B ? '+' : '-';
        i += 2;
        continue;
      }
    }
    out += utf8[i];
  }
  return out;
}

void ParseDate(std::string_view original, int& year, int& month, int& day) {
  const std::string ascii = AsciiDigits(std::string(original));
  const std::string_view text = ascii;
  // Split at '-' that follow a digit, so "-5-1-1" reads as year -5.
  int values[3] = {0, 0, 0};
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    size_t end = pos;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    std::string_view piece = text.substr(pos, end - pos);
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), values[i]);
    if (ec != std::errc() || ptr != piece.data() + piece.size()) {
      throw BadInput{"date \"" + std::string(text) + "\" is not YYYY-MM-DD (integers within 32 bits)"};
    }
    pos = end;
    if (i < 2) {
      if (pos >= text.size() || text[pos] != '-') {
        throw BadInput{"date \"" + std::string(text) + "\" is not YYYY-MM-DD"};
      }
      ++pos;
    }
  }
  if (pos != text.size()) throw BadInput{"date \"" + std::string(text) + "\" is not YYYY-MM-DD"};
  year = values[0];
  month = values[1];
  day = values[2];
}

BirthTime ReadBirth(std::string_view date, int hour, int minute) {
  BirthTime birth;
  ParseDate(date, birth.year, birth.month, birth.day);
  birth.hour = hour;
  birth.minute = minute;
  const std::string shown = AsciiDigits(std::string(date));
  if (birth.month < 1 || birth.month > 12) {
    throw BadInput{"date \"" + Excerpt(shown) + "\" does not exist: month " + std::to_string(birth.month) +
                   " is not 1-12"};
  }
  const int days = DaysInMonth(birth.year, birth.month);
  if (birth.day < 1 || birth.day > days) {
    throw BadInput{"date \"" + Excerpt(shown) + "\" does not exist: that month has " + std::to_string(days) + " days"};
  }
  if (hour < 0 || hour > 23) throw BadInput{"hour " + std::to_string(hour) + " is not 0-23"};
  if (minute < 0 || minute > 59) throw BadInput{"minute " + std::to_string(minute) + " is not 0-59"};
  return birth;
}

void AddMinuteOption(CLI::App& command, int& minute) {
  command
      .add_option("--minute", minute,
                  "birth minute 0-59 (default 0): the month and year pillars change at "
                  "the minute of their solar term")
      ->transform(AsciiDigits);
}

void AddPlaceOptions(CLI::App& command, PlaceOptions& place) {
  command.add_option("--place", place.place,
                     "birthplace (a county, city or province of mainland China, e.g. 乌鲁木齐 or 新疆 天山区): the day "
                     "and hour pillars are read from true solar time there");
  command.add_option("--longitude", place.longitude,
                     "birthplace's east longitude in degrees (west negative), instead of --place");
  command.add_flag("--hour-unknown", place.hourUnknown,
                   "the birth hour is not known (时辰不详): three pillars; the score and elements use what is known");
}

void ApplyPlace(const PlaceOptions& options, BirthTime& birth) {
  birth.hourKnown = !options.hourUnknown;
  if (!options.place.empty() && options.longitude) throw BadInput{"give --place or --longitude, not both"};
  if (options.longitude) {
    const double degrees = *options.longitude;
    if (!(degrees >= -180.0 && degrees <= 180.0)) {
      throw BadInput{"longitude " + std::to_string(degrees) + " is not -180 to 180 degrees"};
    }
    birth.longitude = degrees;
    return;
  }
  if (options.place.empty()) return;
  const std::string name = ToGbkOrThrow(options.place, "place");
  const Place* place = ResolvePlace(name);
  if (place == nullptr) {
    const std::vector<PlaceMatch> found = FindPlaces(name, 6);
    std::string message = "place \"" + Excerpt(options.place) + "\" " +
                          (found.empty() ? "is not in the place table" : "names more than one place");
    if (!found.empty()) {
      message += "; did you mean:";
      for (const PlaceMatch& match : found) message += " \"" + ToUtf8(PlaceName(*match.place)) + "\"";
    }
    throw BadInput{message};
  }
  birth.longitude = place->longitude;
  birth.place = PlaceName(*place);
}

BirthTime ParseBirth(std::string_view date, int hour, int minute) {
  const BirthTime birth = ReadBirth(date, hour, minute);
  if (!InCalendarRange(CivilDateTime{birth.year, birth.month, birth.day, birth.hour, birth.minute})) {
    std::cerr << "velmora-cli: note: the birth date lies outside the calendar's range " << kCalendarFirstYear << "-"
              << kCalendarLastYear << "; the chart and the lunar date are left empty\n";
  }
  return birth;
}

int ParseInteger(std::string_view text, std::string_view what) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // from_chars would take the "-5" of "+-5".
    if (!digits.empty() && digits.front() == '-') digits = {};
  }
  int value = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) {
    throw BadInput{std::string(what) + " \"" + Excerpt(text) + "\" is not an integer within 32 bits"};
  }
  return value;
}

std::string ParseSex(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "男" || lower == "m" || lower == "male") return Utf8ToGbkLossy("男");
  if (lower == "女" || lower == "f" || lower == "female") return Utf8ToGbkLossy("女");
  throw BadInput{"sex \"" + Excerpt(text) + "\" is not one of 男, 女, m, f, male, female"};
}

RowParts SplitResultRow(std::string_view gbkRow) {
  // Walk by GBK characters: a trail byte may equal '[' (0x5B).
  size_t open = std::string_view::npos;
  for (size_t i = 0; i < gbkRow.size();) {
    const auto byte = static_cast<unsigned char>(gbkRow[i]);
    if (byte == '[') open = i;
    i += (byte >= 0x81 && i + 1 < gbkRow.size()) ? 2 : 1;
  }
  RowParts parts;
  if (open == std::string_view::npos) {
    parts.name = ToUtf8(gbkRow);
    return parts;
  }
  parts.name = ToUtf8(gbkRow.substr(0, open));
  const std::string_view rest = gbkRow.substr(open + 1);
  int64_t score = 0;
  auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), score);
  const std::string suffix = Utf8ToGbkLossy("分]");
  if (ec == std::errc() && std::string_view(ptr, rest.data() + rest.size()) == suffix) parts.score = score;
  return parts;
}

Json RowJson(std::string_view gbkRow) {
  RowParts parts = SplitResultRow(gbkRow);
  Json row = {{"name", std::move(parts.name)}, {"text", ToUtf8(gbkRow)}};
  row["score"] = parts.score >= 0 ? Json(parts.score) : Json(nullptr);
  return row;
}

void WriteDayMasterValue(JsonWriter& out, const DayMasterReading& reading) {
  if (!reading.known) {
    out.Null();
    return;
  }
  out.BeginObject();
  out.Key("element").Gbk(ElementWord(reading.element));
  out.Key("points").Int(reading.total);
  out.Key("reasons").BeginArray();
  for (const std::string& reason : reading.reasons) out.Gbk(reason);
  out.EndArray();
  out.Key("stem").Gbk(StemWord(reading.stem));
  out.Key("strength").Gbk(StrengthWord(reading.strength));
  out.Key("support").Int(reading.support);
  out.EndObject();
}

void WriteElementList(JsonWriter& out, const DayMasterReading& reading, bool favourable) {
  out.BeginArray();
  if (reading.known) {
    for (int e : favourable ? reading.favourable : reading.unfavourable) out.Gbk(ElementWord(e));
  }
  out.EndArray();
}

Json DayMasterJson(const BirthChart& chart) {
  const DayMasterReading reading = ReadDayMaster(chart);
  JsonWriter out(/*pretty=*/false);
  out.BeginObject();
  out.Key("day_master");
  WriteDayMasterValue(out, reading);
  out.Key("favourable");
  WriteElementList(out, reading, true);
  out.Key("unfavourable");
  WriteElementList(out, reading, false);
  out.EndObject();
  return Json::parse(out.Text());
}

std::string DayMasterText(const BirthTime& birth, const BirthChart& chart) {
  std::string text;
  for (const std::string& piece : BirthReadingBlock(birth, chart)) {
    text += ToUtf8(std::string_view(piece).substr(0, piece.size() - 2)) + "\n";  // CR LF as the terminal's LF
  }
  return text;
}

uint32_t FreshSeed() {
  std::random_device device;
  return device();
}

void ReportSeed(uint32_t seed) {
  std::cerr << "velmora-cli: seed " << seed << " (repeat with --seed " << seed << ")\n";
}

}  // namespace velmora::cli
