// velmora-cli evaluate: the coloured evaluation report of a name.
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cctype>
#include <cerrno>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "chart/day_master.h"
#include "cli/cli_common.h"
#include "cli/insights_json.h"
#include "evaluation/evaluation_report.h"
#include "evaluation/name_insights.h"
#include "finder/name_profile.h"
#include "platform/gbk.h"
#include "platform/text_conversion.h"
#ifdef VELMORA_CLI_PDF
#include "cli/evaluate_pdf.h"
#endif

namespace velmora::cli {
namespace {

struct EvaluateOptions {
  std::string surname;
  std::string given;
  std::string birth;
  int hour = 0;
  int minute = 0;
  PlaceOptions place;
  std::string sex = "男";
  bool plain = false;
  bool json = false;
  bool gbk = false;
  bool batch = false;
  bool fixedCharacterUsed = false;
  int lastRunGivenLength = 0;
  std::optional<std::string> fallback;
  std::optional<std::string> month;
  std::optional<std::string> day;
  std::string pdf;
};

std::string_view ColourName(ReportColour colour) {
  switch (colour) {
    case ReportColour::Red: return "red";
    case ReportColour::Magenta: return "magenta";
    case ReportColour::Blue: return "blue";
  }
  return "";
}

std::string_view AnsiColour(ReportColour colour) {
  switch (colour) {
    case ReportColour::Red: return "\x1b[31m";
    case ReportColour::Magenta: return "\x1b[35m";
    case ReportColour::Blue: return "\x1b[34m";
  }
  return "";
}

// Terminal lines end in "\n"; the report's own "\r\n" stays in --gbk and --json.
std::string TerminalText(std::string_view gbk) {
  std::string utf8 = ToUtf8(gbk);
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    out += utf8[i];
  }
  return out;
}

// The score as a number; the text it was shown as (a row's "92分") beside it.
std::optional<int> ScoreNumber(std::string_view gbkScore) {
  // The digits and sign are ASCII in GBK as in UTF-8.
  const std::string_view text = gbkScore;
  size_t digits = 0;
  while (digits < text.size() &&
         (std::isdigit(static_cast<unsigned char>(text[digits])) || (digits == 0 && text[0] == '-')))
    ++digits;
  if (digits > 0 && digits < 10 && !(digits == 1 && text[0] == '-'))
    return std::stoi(std::string(text.substr(0, digits)));
  return std::nullopt;
}

// The report with the name's insights and rank, keys in sorted order (see
// JsonWriter); `line` is the batch line's number, 0 outside a batch.
void WriteReport(JsonWriter& out, const EvaluationReport& report, const NameProfile& profile, size_t line) {
  const FiveGrids& g = report.grids;
  const ThreeTalentNumbers& t = report.talents;
  const DayMasterReading reading = ReadDayMaster(report.chart);
  out.BeginObject();
  out.Key("chart").BeginObject();
  {
    // Sorted as their UTF-8 bytes sort: 土 木 水 火 金, each with its index in 金 木 水 火 土.
    static constexpr std::pair<std::string_view, size_t> kCounts[] = {
        {"土", 4}, {"木", 1}, {"水", 2}, {"火", 3}, {"金", 0}};
    out.Key("counts").BeginObject();
    for (const auto& [word, index] : kCounts) {
      if (index < report.chart.counts.size()) out.Key(word).Int(report.chart.counts[index]);
    }
    out.EndObject();
  }
  out.Key("day_master");
  WriteDayMasterValue(out, reading);
  out.Key("element_text").Gbk(report.chart.elementText);
  out.Key("favourable");
  WriteElementList(out, reading, true);
  out.Key("missing_text").Gbk(report.chart.missingText);
  out.Key("pillars").BeginArray();
  for (const std::string& pillar : report.chart.pillars) out.Gbk(pillar);
  out.EndArray();
  out.Key("unfavourable");
  WriteElementList(out, reading, false);
  out.EndObject();
  out.Key("grids").BeginObject();
  out.Key("earth").Int(g.earth).Key("heaven").Int(g.heaven).Key("outer").Int(g.outer);
  out.Key("person").Int(g.person).Key("total").Int(g.total);
  out.EndObject();
  out.Key("insights");
  WriteInsights(out, profile.insights);
  if (line > 0) out.Key("line").Int(static_cast<int64_t>(line));
  out.Key("lunar").BeginObject();
  out.Key("day").Int(report.lunar.day).Key("leap").Bool(report.lunar.leap);
  out.Key("month").Int(report.lunar.month).Key("year").Int(report.lunar.year);
  out.EndObject();
  out.Key("rank");
  WriteRank(out, profile);
  out.Key("runs").BeginArray();
  for (const ReportRun& run : report.runs) {
    out.BeginObject();
    out.Key("colour").String(ColourName(run.colour));
    out.Key("text").Gbk(run.text);
    out.Key("value").Int(static_cast<uint32_t>(run.colour));
    out.EndObject();
  }
  out.EndArray();
  out.Key("score");
  if (const auto score = ScoreNumber(report.score)) {
    out.Int(*score);
  } else {
    out.Null();
  }
  out.Key("score_text").Gbk(report.score);
  out.Key("three_talents").BeginObject();
  out.Key("earth").Int(t.earth).Key("heaven").Int(t.heaven).Key("person").Int(t.person);
  out.EndObject();
  out.Key("zodiac").Gbk(report.zodiac);
  out.EndObject();
}

// What every evaluation of one call shares: the window-like context fields
// that do not come from the evaluated line.
struct SharedInputs {
  std::optional<std::string> month;  // GBK
  std::optional<std::string> day;    // GBK
  RunFlags flags;
  // With a row's score text the request is a list row's; without, the
  // analyse button's.
  std::optional<std::string> rowScore;  // GBK
  bool male = true;                     // whose name figures the popularity bands use
  PlaceOptions place;                   // every line's birthplace
};

SharedInputs ReadSharedInputs(const EvaluateOptions& options) {
  SharedInputs shared;
  shared.place = options.place;
  if (options.month) shared.month = ToGbkOrThrow(*options.month, "month");
  if (options.day) shared.day = ToGbkOrThrow(*options.day, "day");
  shared.flags.fixedCharacterUsed = options.fixedCharacterUsed;
  shared.flags.lastRunGivenLength = options.lastRunGivenLength;
  if (options.fallback) shared.rowScore = ToGbkOrThrow(*options.fallback, "row score");
  // ParseSex answers in GBK: compare in UTF-8, as the literal is written.
  shared.male = ToUtf8(ParseSex(options.sex)) == "男";
  return shared;
}

// One name and birth moment, as UTF-8 text from the command line or a batch line.
struct NameInput {
  std::string_view surname;
  std::string_view given;
  std::string_view birth;
  int hour = 0;
  int minute = 0;
};

// A name and birth moment in the core's terms: GBK text and the birth with
// its place applied, converted once for both the report and the profile.
struct GbkInput {
  std::string surname;
  std::string given;
  BirthTime birth;
};

GbkInput ToGbkInput(const NameInput& input, const SharedInputs& shared) {
  GbkInput gbk;
  gbk.surname = ToGbkOrThrow(input.surname, "surname");
  gbk.given = ToGbkOrThrow(input.given, "given name");
  gbk.birth = ReadBirth(input.birth, input.hour, input.minute);
  ApplyPlace(shared.place, gbk.birth);
  return gbk;
}

// The name's profile for this birth and sex: its insights and its rank.
NameProfile Profile(const GbkInput& input, const SharedInputs& shared) {
  FinderQuery query;
  query.family = input.surname;
  query.sex = shared.male ? Sex::Male : Sex::Female;
  query.birth = input.birth;
  return ProfileName(query, input.given);
}

EvaluationReport Evaluate(const GbkInput& input, const SharedInputs& shared) {
  EvaluationContext context;
  // The evaluation page shows the evaluated date unless told otherwise.
  context.evaluationMonth = shared.month ? *shared.month : std::to_string(input.birth.month);
  context.evaluationDay = shared.day ? *shared.day : std::to_string(input.birth.day);
  context.flags = shared.flags;
  std::optional<std::string_view> rowScore;
  if (shared.rowScore) rowScore = *shared.rowScore;
  return EvaluateName(input.surname, input.given, input.birth, rowScore, context);
}

// Splits a batch line at its tabs; a trailing CR (a file written on Windows) is dropped.
std::vector<std::string_view> TabFields(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> fields;
  while (true) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return fields;
}

// Appends the answer to one batch line, and a line break: the report as
// JSON, or an error object.
void WriteBatchAnswer(std::string_view line, size_t lineNumber, const SharedInputs& shared, JsonWriter& writer) {
  try {
    const std::vector<std::string_view> fields = TabFields(line);
    if (fields.size() < 3 || fields.size() > 5) {
      throw BadInput{"expected family name, given name, birth date, hour and minute separated by tabs; found " +
                     std::to_string(fields.size()) + " field(s)"};
    }
    if (fields[0].empty() || fields[1].empty()) throw BadInput{"the family name and the given name must not be empty"};
    NameInput input{fields[0], fields[1], fields[2], 0, 0};
    if (fields.size() >= 4 && !fields[3].empty()) input.hour = ParseInteger(fields[3], "hour");
    if (fields.size() == 5 && !fields[4].empty()) input.minute = ParseInteger(fields[4], "minute");
    const GbkInput gbk = ToGbkInput(input, shared);
    const EvaluationReport report = Evaluate(gbk, shared);
    const NameProfile profile = Profile(gbk, shared);
    // Everything that can refuse the line has run: the writing cannot.
    WriteReport(writer, report, profile, lineNumber);
  } catch (const BadInput& e) {
    writer.Value(Json{{"line", lineNumber}, {"error", e.message}});
  }
  writer.EndLine();
}

// Where one line's answer stands: which worker's writer, and its bytes there.
struct Answer {
  size_t worker = 0;
  size_t begin = 0;
  size_t end = 0;
};

// Writes the first `count` answers, in order, to stdout with as few calls as
// the system allows: a chunk's answers go out from the workers' buffers as
// they stand, without being gathered into one first.
void WriteAnswers(size_t count, const std::vector<Answer>& answers,
                  const std::vector<std::unique_ptr<JsonWriter>>& writers) {
  std::vector<iovec> pieces;
  for (size_t i = 0; i < count; ++i) {
    const Answer& a = answers[i];
    char* bytes = const_cast<char*>(writers[a.worker]->Text().data()) + a.begin;
    if (!pieces.empty() && static_cast<char*>(pieces.back().iov_base) + pieces.back().iov_len == bytes) {
      pieces.back().iov_len += a.end - a.begin;  // the same worker's next line
    } else {
      pieces.push_back({bytes, a.end - a.begin});
    }
  }
  size_t first = 0;
  while (first < pieces.size()) {
    const int most = static_cast<int>(std::min<size_t>(pieces.size() - first, IOV_MAX));
    const ssize_t written = ::writev(STDOUT_FILENO, pieces.data() + first, most);
    if (written <= 0) {
      if (written < 0 && errno == EINTR) continue;
      return;  // stdout is gone, as a stream would fail: the batch goes on unheard
    }
    // Past the pieces written whole, into the one written in part.
    for (size_t left = static_cast<size_t>(written); left > 0;) {
      iovec& piece = pieces[first];
      const size_t taken = std::min(left, piece.iov_len);
      piece.iov_base = static_cast<char*>(piece.iov_base) + taken;
      piece.iov_len -= taken;
      left -= taken;
      if (piece.iov_len == 0) ++first;
    }
    while (first < pieces.size() && pieces[first].iov_len == 0) ++first;
  }
}

// One JSON object per line of stdin, in order; a bad line gets an error
// object and the batch goes on. The lines are read a chunk at a time and
// answered by one worker per core (the main thread is one of them): each
// takes the chunk's next unanswered line, so a worker held up (by the
// machine, or waiting for a dictionary) leaves the lines to the others, and
// writes the answer into its own buffer; once the chunk is done the answers
// go out in the lines' order. The workers live as long as the batch, so
// what each keeps per thread (converters, the writer's converted
// paragraphs) is made once.
void RunBatch(const SharedInputs& shared) {
  std::ios::sync_with_stdio(false);
  constexpr size_t kChunk = 256;
  const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<std::string> lines;
  lines.reserve(kChunk);
  size_t firstLine = 0;  // the chunk's first line number, less one
  bool over = false;     // stdin is read to its end
  std::vector<std::unique_ptr<JsonWriter>> writers;
  for (size_t worker = 0; worker < workers; ++worker) writers.push_back(std::make_unique<JsonWriter>(/*pretty=*/false));
  std::vector<Answer> answers(kChunk);  // where each line's answer stands
  std::atomic<size_t> next{0};          // the chunk's next line to answer
  // noexcept: a fault past the per-line catch ends the program, as it would
  // without the workers, rather than leaving them waiting.
  const auto answerLines = [&](size_t worker) noexcept {
    JsonWriter& writer = *writers[worker];
    for (size_t i = next.fetch_add(1, std::memory_order_relaxed); i < lines.size();
         i = next.fetch_add(1, std::memory_order_relaxed)) {
      const size_t begin = writer.Text().size();
      WriteBatchAnswer(lines[i], firstLine + i + 1, shared, writer);
      answers[i] = {worker, begin, writer.Text().size()};
    }
  };
  // A batch of a chunk or more loads the phrase dictionary beside its first
  // names rather than in the way of the first worker that meets a name
  // needing it; a short one loads it only if a name needs it.
  std::jthread preparing;
  std::string line;
  while (lines.size() < kChunk && std::getline(std::cin, line)) lines.push_back(std::move(line));
  if (lines.size() == kChunk) preparing = std::jthread([] { PrepareTextConversion(); });
  bool read = true;  // the chunk in `lines` is read already
  std::barrier start(static_cast<std::ptrdiff_t>(workers));
  std::barrier finish(static_cast<std::ptrdiff_t>(workers));
  std::vector<std::jthread> helpers;
  for (size_t worker = 1; worker < workers; ++worker) {
    helpers.emplace_back([&, worker] {
      while (true) {
        start.arrive_and_wait();
        if (over && lines.empty()) return;
        answerLines(worker);
        finish.arrive_and_wait();
      }
    });
  }
  while (true) {
    if (!read) {
      lines.clear();
      while (lines.size() < kChunk && std::getline(std::cin, line)) lines.push_back(std::move(line));
    }
    read = false;
    over = lines.size() < kChunk;
    next.store(0, std::memory_order_relaxed);
    start.arrive_and_wait();
    if (over && lines.empty()) break;
    answerLines(0);
    finish.arrive_and_wait();
    WriteAnswers(lines.size(), answers, writers);
    for (const std::unique_ptr<JsonWriter>& writer : writers) writer->Clear();
    firstLine += lines.size();
    if (over) {
      lines.clear();
      start.arrive_and_wait();  // the helpers see the end
      break;
    }
  }
  std::cout.flush();
}

void Run(const EvaluateOptions& options) {
  const SharedInputs shared = ReadSharedInputs(options);
  if (options.batch) {
    if (!options.surname.empty() || !options.given.empty() || !options.birth.empty()) {
      throw BadInput{"--batch reads the names from stdin: leave out --surname, --given and --birth"};
    }
    RunBatch(shared);
    return;
  }
  if (options.surname.empty() || options.given.empty() || options.birth.empty()) {
    throw BadInput{"evaluate needs --surname, --given and --birth (or --batch)"};
  }
  const NameInput input{options.surname, options.given, options.birth, options.hour, options.minute};
  const GbkInput gbk = ToGbkInput(input, shared);
  const EvaluationReport report = Evaluate(gbk, shared);
  // The report of a date the calendar cannot place is still printed, but the reader must know why.
  BirthTime birth = ParseBirth(options.birth, options.hour, options.minute);
  ApplyPlace(options.place, birth);
  auto insights = [&] { return Profile(gbk, shared).insights; };
#ifdef VELMORA_CLI_PDF
  if (!options.pdf.empty()) {
    // What the window's report box holds: the notice of a date the calendar
    // cannot place, the report, the day master's reading, then the name's insights.
    std::vector<ReportRun> runs;
    if (const auto notice = BirthRangeNotice(birth)) runs.push_back({*notice, ReportColour::Red});
    runs.insert(runs.end(), report.runs.begin(), report.runs.end());
    for (std::string& piece : BirthReadingBlock(birth, report.chart))
      runs.push_back({std::move(piece), ReportColour::Blue});
    const std::vector<ReportRun> section = NameInsightRuns(insights());
    runs.insert(runs.end(), section.begin(), section.end());
    WriteEvaluationPdf(runs, options.pdf, options.surname + options.given);
    return;
  }
#endif
  if (options.json) {
    JsonWriter writer(/*pretty=*/true);
    WriteReport(writer, report, Profile(gbk, shared), /*line=*/0);
    writer.EndLine();
    std::cout << writer.Text();
  } else if (options.gbk) {
    // Raw bytes of the report's own rows, as other tools compare them.
    std::cout << ReportText(report);
  } else {
    std::vector<ReportRun> runs = report.runs;
    // The day master section stands after the report's own rows.
    for (std::string& piece : BirthReadingBlock(birth, report.chart))
      runs.push_back({std::move(piece), ReportColour::Blue});
    const std::vector<ReportRun> section = NameInsightRuns(insights());
    runs.insert(runs.end(), section.begin(), section.end());
    if (!options.plain && isatty(STDOUT_FILENO)) {
      for (const ReportRun& run : runs) std::cout << AnsiColour(run.colour) << TerminalText(run.text) << "\x1b[0m";
    } else {
      std::string text;
      for (const ReportRun& run : runs) text += run.text;
      std::cout << TerminalText(text);
    }
  }
  std::cout.flush();
}

}  // namespace

void AddEvaluateCommand(CLI::App& app) {
  auto options = std::make_shared<EvaluateOptions>();
  CLI::App* command = app.add_subcommand("evaluate", "The evaluation report of a name and birth moment");
  command->add_flag(
      "--batch", options->batch,
      "read lines \"family<TAB>given<TAB>YYYY-MM-DD<TAB>hour[<TAB>minute]\" from stdin; one JSON object per line "
      "on stdout");
  command->add_option("--surname", options->surname, "family name (UTF-8)");
  command->add_option("--given", options->given, "given name (UTF-8)");
  command->add_option("--birth", options->birth, "birth date YYYY-MM-DD");
  command->add_option("--hour", options->hour, "birth hour 0-23 (default 0)")->transform(AsciiDigits);
  AddMinuteOption(*command, options->minute);
  AddPlaceOptions(*command, options->place);
  command->add_option("--sex", options->sex, "男/女 (m/f, male/female): which sex's name figures the popularity uses")
      ->capture_default_str();
  command->add_flag("--plain", options->plain, "no colours, even on a terminal");
  command->add_flag("--json", options->json,
                    "score, grids, talents, chart, the coloured runs and the name's insights as JSON");
  command->add_flag("--gbk", options->gbk,
                    "the report's own rows as raw GBK bytes, CR LF line ends (no 名字解读 section)");
  command->add_flag("--fixed-character-used", options->fixedCharacterUsed,
                    "a run with a fixed character has happened: a row's score text stands for the score");
  command
      ->add_option("--last-run-given-length", options->lastRunGivenLength,
                   "given-name length of the latest run's candidates: 0 (no run), 1 or 2")
      ->check(CLI::Range(0, 2).description(""));
  command->add_option("--fallback", options->fallback,
                      "score text of the list row evaluated (\"92分\"); without it the request is the analyse "
                      "button's, which always shows the computed score");
  command->add_option("--month", options->month, "evaluation page's month text for the constellation");
  command->add_option("--day", options->day, "evaluation page's day text for the constellation");
#ifdef VELMORA_CLI_PDF
  command->add_option("--pdf", options->pdf, "write the report (as the window shows it) to this PDF file instead");
#endif
  command->callback([options] { Run(*options); });
}

}  // namespace velmora::cli
