// Shared pieces of velmora-cli: the UTF-8/GBK edge, option checks, exit
// codes and JSON output.
#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chart/birth_chart.h"
#include "chart/day_master.h"
#include "cli/json_writer.h"

namespace velmora::cli {

// Exit codes, the same for every command (listed in --help and the README).
inline constexpr int kDone = 0;
// The run itself declined (a library missing, a field left empty): the
// message a window would show is printed on stderr.
inline constexpr int kRunRefused = 1;
// Input the program cannot take: an unknown option, a value out of range, a
// character without a GBK encoding.
inline constexpr int kBadInput = 2;

// Thrown by the commands; main prints the message on stderr and exits with kBadInput.
struct BadInput {
  std::string message;
};

// Thrown when a run declines; main exits with kRunRefused (messages already printed).
struct RunRefused {};

using Json = nlohmann::json;

// Writes one JSON value and a line break on stdout: indented for a person,
// or on one line (--batch answers, one per input line).
void PrintJson(const Json& value, bool oneLine = false);

// Converts a command-line argument to GBK, or throws BadInput naming `what`.
std::string ToGbkOrThrow(std::string_view utf8, std::string_view what);

// GBK to UTF-8 for output; undecodable bytes become U+FFFD.
std::string ToUtf8(std::string_view gbk);

// The text with full-width digits and signs (as a Chinese input method
// types them: ２０１５, －) turned into ASCII; everything else unchanged.
std::string AsciiDigits(std::string utf8);

// Parses "YYYY-MM-DD" into its three integers (any integers, signs allowed,
// full-width digits too);
// throws BadInput when the shape is wrong.
void ParseDate(std::string_view text, int& year, int& month, int& day);

// The birth moment of --birth, --hour and --minute; throws BadInput naming
// the date when it does not exist (2024-02-30, month 13, hour 24, minute 60).
BirthTime ReadBirth(std::string_view date, int hour, int minute = 0);

// ReadBirth, and a note on stderr when the date lies outside the calendar's
// years (it is kept; its chart and lunar date are empty).
BirthTime ParseBirth(std::string_view date, int hour, int minute = 0);

// Adds --minute (0-59, default 0) to a command that takes --birth and --hour.
void AddMinuteOption(CLI::App& command, int& minute);

// The birthplace options: --place NAME (a county, city or province of the
// place table) or --longitude DEG; with either the chart reads true solar time.
struct PlaceOptions {
  std::string place;
  std::optional<double> longitude;
  bool hourUnknown = false;  // --hour-unknown (时辰不详): three pillars, --hour and --minute unused
};
void AddPlaceOptions(CLI::App& command, PlaceOptions& place);
// Sets the birth time's longitude, place name and whether the hour is
// known; throws BadInput for a
// place the table does not know (naming the nearest spellings it does) or a
// longitude outside -180..180.
void ApplyPlace(const PlaceOptions& options, BirthTime& birth);

// Parses a whole decimal integer within 32 bits ("+5" and "-5" too); throws
// BadInput naming `what` otherwise.
int ParseInteger(std::string_view text, std::string_view what);

// 男 or 女 for the accepted spellings of a sex (男/女, m/f, male/female, any
// case); throws BadInput for anything else.
std::string ParseSex(std::string_view text);

// Splits one GBK row of the result or candidate list ("<name>[<score>分]")
// into its UTF-8 name and score; the score is -1 when the row has another shape.
struct RowParts {
  std::string name;
  int64_t score = -1;
};
RowParts SplitResultRow(std::string_view gbkRow);

// A row as JSON: {"name", "score", "text"}.
Json RowJson(std::string_view gbkRow);

// The day master reading of a chart as the JSON members "day_master"
// ({"stem", "element", "strength", "reasons"}), "favourable" and
// "unfavourable"; "day_master" is null when the day pillar is unknown.
Json DayMasterJson(const BirthChart& chart);

// The same members for a writer: the "day_master" value, and the
// "favourable" or "unfavourable" list.
void WriteDayMasterValue(JsonWriter& out, const DayMasterReading& reading);
void WriteElementList(JsonWriter& out, const DayMasterReading& reading, bool favourable);

// The day master section as report lines (UTF-8, each ending in "\n"),
// after a blank line; empty when the day pillar is unknown.
std::string DayMasterText(const BirthTime& birth, const BirthChart& chart);

// A seed for a run the user did not seed: fresh each call, reported so that
// the run can be repeated with --seed.
uint32_t FreshSeed();

// The text printed on stderr for a fresh seed.
void ReportSeed(uint32_t seed);

// One registration function per subcommand.
void AddCharCommand(CLI::App& app);
void AddConstellationCommand(CLI::App& app);
void AddChartCommand(CLI::App& app);
void AddEvaluateCommand(CLI::App& app);
void AddGenerateCommand(CLI::App& app);
void AddFindCommand(CLI::App& app);

}  // namespace velmora::cli
