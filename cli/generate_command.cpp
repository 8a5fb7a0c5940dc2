// velmora-cli generate: a whole generation run in the terminal. Each new
// result row is printed as it comes, then the candidate list. Ctrl-C acts
// as the stop button: one more candidate, then both lists are printed.
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>

#include "cli/cli_common.h"
#include "generation/generation_run.h"
#include "generation/plain_page.h"

namespace velmora::cli {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

struct GenerateOptions {
  // No defaults for what the names are scored for (see find).
  std::string surname;
  std::string sex;
  int length = 2;
  std::string birth;
  int hour = 8;
  int minute = 0;
  PlaceOptions place;
  int threshold = 75;
  std::optional<std::string> fixed;
  int fixedPosition = 1;
  std::optional<uint32_t> seed;
  bool noCandidates = false;
  bool json = false;
  std::string libraryDir;
};

Json RowsJson(const std::vector<std::string>& rows) {
  Json list = Json::array();
  for (const std::string& row : rows) list.push_back(RowJson(row));
  return list;
}

void RunGenerateCommand(const GenerateOptions& options) {
  std::string missing;
  for (const auto& [value, name] :
       {std::pair{&options.surname, "--surname"}, {&options.sex, "--sex"}, {&options.birth, "--birth"}}) {
    if (value->empty()) missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (!missing.empty()) throw BadInput{"generate needs " + missing + " (the names are scored for them)"};
  BirthTime birth = ReadBirth(options.birth, options.hour, options.minute);
  ApplyPlace(options.place, birth);
  const int year = birth.year, month = birth.month, day = birth.day;

  PlainGenerationPage page;
  page.SetField(PageField::FamilyName, ToGbkOrThrow(options.surname, "surname"));
  page.SetField(PageField::Sex, ParseSex(options.sex));
  page.SetField(PageField::GivenLength, std::to_string(options.length));
  page.SetField(PageField::BirthYear, std::to_string(year));
  page.SetField(PageField::BirthMonth, std::to_string(month));
  page.SetField(PageField::BirthDay, std::to_string(day));
  page.SetField(PageField::BirthHour, std::to_string(options.hour));
  page.SetField(PageField::BirthMinute, std::to_string(options.minute));
  if (!birth.hourKnown) page.SetField(PageField::BirthHour, "");
  if (birth.longitude) page.SetField(PageField::BirthLongitude, std::to_string(*birth.longitude));
  page.SetField(PageField::BirthPlace, birth.place);
  page.SetField(PageField::Threshold, std::to_string(options.threshold));
  page.SetField(PageField::FixedPosition, std::to_string(options.fixedPosition));
  page.SetChecked(PageCheckBox::FixedCharacter, options.fixed.has_value());
  if (options.fixed) page.SetField(PageField::FixedCharacter, ToGbkOrThrow(*options.fixed, "fixed character"));
  page.SetChecked(PageCheckBox::Candidates, !options.noCandidates);
  page.SetTickCount(static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count()));

  page.onEvents = [](PlainGenerationPage& p) {
    if (stopRequested) {
      stopRequested = 0;
      StopGeneration(p);
    }
  };
  if (!options.json) {
    page.onResultRow = [](std::string_view row) { std::cout << ToUtf8(row) << '\n'; };
  }

  LibrarySettings libraries = DefaultLibrarySettings();
  if (!options.libraryDir.empty()) libraries.directory = options.libraryDir;
  const uint32_t seed = options.seed ? *options.seed : FreshSeed();
  if (!options.seed) ReportSeed(seed);

  stopRequested = 0;
  auto* previous = std::signal(SIGINT, RequestStop);
  RunGeneration(page, libraries, seed);
  std::signal(SIGINT, previous == SIG_ERR ? SIG_DFL : previous);

  if (!page.Messages().empty()) {
    // The run did not start: the message box's text is the whole answer.
    for (const auto& message : page.Messages()) std::cerr << "velmora-cli: " << ToUtf8(message.text) << '\n';
    throw RunRefused{};
  }
  if (options.json) {
    PrintJson({{"seed", seed}, {"results", RowsJson(page.ResultRows())}, {"candidates", RowsJson(page.Candidates())}});
  } else {
    std::cout << "\n候选名字 (" << page.Candidates().size() << "):\n";
    for (const auto& row : page.Candidates()) std::cout << ToUtf8(row) << '\n';
  }
  std::cout.flush();
}

}  // namespace

void AddGenerateCommand(CLI::App& app) {
  auto options = std::make_shared<GenerateOptions>();
  CLI::App* command = app.add_subcommand("generate", "Run a name generation (宝宝取名) and list the names");
  command->add_option("--surname", options->surname, "family name (required)");
  command->add_option("--sex", options->sex, "男 or 女, also m/f, male/female (required)");
  command->add_option("--length", options->length, "given-name characters: 1, 2 or 3")
      ->check(CLI::Range(1, 3).description(""))
      ->capture_default_str();
  command->add_option("--birth", options->birth, "birth date YYYY-MM-DD, civil calendar (required)");
  command->add_option("--hour", options->hour, "birth hour")->capture_default_str()->transform(AsciiDigits);
  AddMinuteOption(*command, options->minute);
  AddPlaceOptions(*command, options->place);
  command->add_option("--threshold", options->threshold, "score at or above which a name is a candidate")
      ->capture_default_str();
  command->add_flag("--no-candidates", options->noCandidates, "leave the candidate box unticked");
  command->add_option("--fixed", options->fixed, "fixed generation character (ticks the fixed-character box)");
  command->add_option("--fixed-position", options->fixedPosition, "position of the fixed character: 1, 2 or 3")
      ->check(CLI::Range(1, 3).description(""))
      ->capture_default_str();
  command->add_option("--seed", options->seed,
                      "seed of the draws (same output every time); without it a fresh seed is used and printed");
  command->add_flag("--json", options->json, "print both lists as one JSON object at the end");
  command->add_option("--library-dir", options->libraryDir, "directory of zm.fne and zw.fne (default: the program's)");
  command->callback([options] { RunGenerateCommand(*options); });
}

}  // namespace velmora::cli
