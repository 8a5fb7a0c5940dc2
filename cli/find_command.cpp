// velmora-cli find: every name of the chosen length the sex's library can
// make, filtered, ranked 0-100 and explained, best first.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/find_family.h"
#include "finder/finder.h"
#include "finder/name_profile.h"
#include "finder/names_csv.h"
#include "generation/generation_words.h"
#include "platform/gbk.h"

namespace velmora::cli {
namespace {

std::atomic<bool> cancelRequested{false};

extern "C" void RequestCancel(int) { cancelRequested.store(true); }

struct FindOptions {
  // No defaults: a list ranked for a family name, sex or birth the user
  // never gave would look right and be wrong.
  std::string surname;
  std::string sex;
  int length = 2;
  std::string birth;
  int hour = 8;
  int minute = 0;
  PlaceOptions place;
  int top = 50;
  int perCharacter = 3;
  std::vector<std::string> exclude;
  bool excludeSound = false;
  std::optional<std::string> fixed;
  std::optional<int> fixedPosition;
  std::vector<std::string> element;
  std::optional<std::string> strokes;
  std::optional<std::string> popularity;
  bool withSource = false;
  bool hideSoundWarnings = false;
  std::optional<int64_t> minScore;
  bool json = false;
  bool csv = false;
  std::string libraryDir;
  FamilyOptions family;
};

int ParseWhole(std::string_view text, std::string_view what) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
    throw BadInput{std::string(what) + ": \"" + std::string(text) + "\" is not a whole number"};
  }
  return value;
}

// "20-40", "20-" or "-40".
void ParseStrokeRange(std::string_view text, FinderFilters& filters) {
  if (std::count(text.begin(), text.end(), '-') > 1) {
    throw BadInput{"--strokes: \"" + std::string(text) + "\" is not a range such as 20-40"};
  }
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    filters.minStrokes = filters.maxStrokes = ParseWhole(text, "--strokes");
    return;
  }
  if (dash > 0) filters.minStrokes = ParseWhole(text.substr(0, dash), "--strokes");
  if (dash + 1 < text.size()) filters.maxStrokes = ParseWhole(text.substr(dash + 1), "--strokes");
  if (dash == 0 && dash + 1 == text.size()) throw BadInput{"--strokes: give a range such as 20-40"};
}

NameBand ParseBand(std::string_view utf8) {
  if (utf8 == "很常见") return NameBand::VeryCommon;
  if (utf8 == "常见") return NameBand::Common;
  if (utf8 == "少见") return NameBand::Uncommon;
  if (utf8 == "罕见") return NameBand::Rare;
  throw BadInput{"--popularity: \"" + std::string(utf8) + "\" is not one of 很常见 常见 少见 罕见"};
}

// "常见-少见", or one band alone.
void ParsePopularity(std::string_view text, FinderFilters& filters) {
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    filters.mostCommon = filters.rarest = ParseBand(text);
  } else {
    filters.mostCommon = ParseBand(text.substr(0, dash));
    filters.rarest = ParseBand(text.substr(dash + 1));
  }
}

// "2=水": position, then an element word.
void ParseElement(std::string_view text, FinderFilters& filters) {
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) throw BadInput{"--element: \"" + std::string(text) + "\" is not POSITION=ELEMENT"};
  const int position = ParseWhole(text.substr(0, eq), "--element position");
  if (position < 1 || position > 3) throw BadInput{"--element: position must be 1, 2 or 3"};
  if (eq + 1 == text.size()) throw BadInput{"--element: give an element after \"=\": one of 金 木 水 火 土"};
  filters.element[static_cast<size_t>(position - 1)] = ToGbkOrThrow(text.substr(eq + 1), "--element");
}

FinderQuery BuildQuery(const FindOptions& o) {
  std::string missing;
  for (const auto& [value, name] : {std::pair{&o.surname, "--surname"}, {&o.sex, "--sex"}, {&o.birth, "--birth"}}) {
    if (value->empty()) missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (!missing.empty()) throw BadInput{"find needs " + missing + " (the names are ranked for them)"};
  FinderQuery q;
  q.family = std::string(TrimBlanks(ToGbkOrThrow(o.surname, "--surname")));
  q.sex = ParseSex(o.sex) == Utf8ToGbkLossy("男") ? Sex::Male : Sex::Female;
  q.length = o.length;
  q.birth = ReadBirth(o.birth, o.hour, o.minute);
  ApplyPlace(o.place, q.birth);
  if (o.top < 1) throw BadInput{"--top: at least 1"};
  q.top = static_cast<size_t>(o.top);
  q.perCharacter = o.perCharacter;
  for (const std::string& text : o.exclude) {
    // The units view into the converted text, so it must outlive the loop.
    const std::string gbk = ToGbkOrThrow(text, "--exclude");
    for (std::string_view unit : CharacterUnits(gbk)) {
      if (unit == " " || unit == ",") continue;
      q.filters.excluded.emplace_back(unit);
    }
  }
  q.filters.excludeSoundAlike = o.excludeSound;
  if (o.excludeSound && o.exclude.empty()) throw BadInput{"--exclude-sound: needs --exclude"};
  if (o.fixed) {
    q.fixed = ToGbkOrThrow(*o.fixed, "--fixed");
    q.fixedPosition = o.fixedPosition.value_or(1);
  } else if (o.fixedPosition) {
    throw BadInput{"--fixed-position: needs --fixed"};
  }
  for (const std::string& e : o.element) ParseElement(e, q.filters);
  if (o.strokes) ParseStrokeRange(*o.strokes, q.filters);
  if (o.popularity) ParsePopularity(*o.popularity, q.filters);
  q.filters.withSourceOnly = o.withSource;
  q.filters.hideSoundWarnings = o.hideSoundWarnings;
  q.filters.minScore = o.minScore;
  ApplyFamilyConstraints(o.family, q);
  const std::string problem = CheckFinderQuery(q);
  if (!problem.empty()) throw BadInput{problem};
  return q;
}

std::string Utf8Join(const std::vector<RankReason>& reasons, std::string_view separator) {
  std::string out;
  for (const RankReason& r : reasons) out += (out.empty() ? "" : std::string(separator)) + ToUtf8(ReasonText(r));
  return out;
}

nlohmann::ordered_json NameJson(const FinderName& n) {
  nlohmann::ordered_json parts = nlohmann::ordered_json::object();
  for (size_t p = 0; p < kRankPartCount; ++p) parts[std::string(RankPartId(static_cast<RankPart>(p)))] = n.points[p];
  nlohmann::ordered_json reasons = nlohmann::ordered_json::array();
  for (const RankReason& r : n.reasons) {
    reasons.push_back({{"part", RankPartId(r.part)}, {"points", r.points}, {"text", ToUtf8(r.text)}});
  }
  const std::string_view band = NameBandText(n.band);
  nlohmann::ordered_json out = {
      {"name", ToUtf8(n.full)},
      {"given", ToUtf8(n.given)},
      {"rank", n.rank},
      {"score", n.score},
      {"parts", parts},
      {"reasons", reasons},
      {"pinyin", ToUtf8(n.pinyin)},
      {"tones", ToUtf8(n.tones)},
      {"band", band.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(ToUtf8(band))},
      {"source", n.source.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(ToUtf8(n.source))},
      {"source_book",
       n.sourceBook.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(ToUtf8(n.sourceBook))},
      {"talents", ToUtf8(n.talentLuck)}};
  // Only where a better-ranked name of the same sound was passed over.
  if (!n.soundForm.empty()) out["sound_form"] = ToUtf8(n.soundForm);
  return out;
}

void RunFindCommand(const FindOptions& options) {
  if (options.json && options.csv) throw BadInput{"--json and --csv: choose one"};
  const FinderQuery query = BuildQuery(options);
  LibrarySettings libraries = DefaultLibrarySettings();
  if (!options.libraryDir.empty()) libraries.directory = options.libraryDir;
  const LibraryLoadResult loaded = LoadCharacterLibrary(query.sex, libraries);
  if (loaded.status != LibraryStatus::Loaded) {
    // The generation run's own messages, so both commands say the same.
    const bool male = query.sex == Sex::Male;
    std::string_view message;
    switch (loaded.status) {
      case LibraryStatus::MissingFile: message = male ? words::kMaleMissing : words::kFemaleMissing; break;
      case LibraryStatus::TooLarge: message = male ? words::kMaleTooLarge : words::kFemaleTooLarge; break;
      case LibraryStatus::Unreadable:
      case LibraryStatus::NoEntries:
      case LibraryStatus::Loaded: message = male ? words::kMaleUnreadable : words::kFemaleUnreadable; break;
    }
    std::cerr << "velmora-cli: " << ToUtf8(message) << '\n';
    throw RunRefused{};
  }

  if (RunFamilySearch(options.family, query, loaded.library, options.libraryDir, options.json)) return;
  cancelRequested.store(false);
  auto* previous = std::signal(SIGINT, RequestCancel);
  const FinderResult result = FindNames(query, loaded.library, &cancelRequested);
  std::signal(SIGINT, previous == SIG_ERR ? SIG_DFL : previous);
  if (result.cancelled) {
    std::cerr << "velmora-cli: search cancelled\n";
    throw RunRefused{};
  }

  if (options.json) {
    nlohmann::ordered_json out = {{"considered", result.considered}, {"kept", result.kept}};
    if (query.length == 3 && query.fixed.empty()) out["bounded"] = result.bounded;
    out["names"] = nlohmann::ordered_json::array();
    for (const FinderName& n : result.names) out["names"].push_back(NameJson(n));
    std::cout << out.dump(2) << '\n';
  } else if (options.csv) {
    std::cout << FinderNamesCsv(result.names);
  } else {
    std::cout << "considered " << result.considered << ", kept " << result.kept
              << (result.bounded ? " (bounded search)" : "") << "\n";
    int place = 0;
    for (const FinderName& n : result.names) {
      std::cout << ++place << ". " << ToUtf8(n.full) << "  " << n.rank << "  (" << ToUtf8(n.pinyin) << ")  "
                << Utf8Join(n.reasons, "，") << (n.soundForm.empty() ? "" : "；" + ToUtf8(n.soundForm)) << '\n';
    }
  }
  std::cout.flush();
  WriteShortlistIfAsked(options.family, query, result.names);
}

}  // namespace

void AddFindCommand(CLI::App& app) {
  auto o = std::make_shared<FindOptions>();
  CLI::App* c = app.add_subcommand("find", "Find the best names: every name considered, filtered, ranked, explained");
  c->add_option("--surname", o->surname, "family name (required)");
  c->add_option("--sex", o->sex, "男 or 女 (required)");
  c->add_option("--length", o->length, "given-name characters: 1, 2 or 3")->capture_default_str();
  c->add_option("--birth", o->birth, "birth date YYYY-MM-DD, civil calendar (required)");
  c->add_option("--hour", o->hour, "birth hour")->capture_default_str()->transform(AsciiDigits);
  AddMinuteOption(*c, o->minute);
  AddPlaceOptions(*c, o->place);
  c->add_option("--top", o->top, "how many names to list")->capture_default_str();
  c->add_option("--per-character", o->perCharacter,
                "at most N listed names hold one character, in any place, and 2 of the first 20 (0: no limit)")
      ->capture_default_str();
  c->add_option("--exclude", o->exclude, "characters no name may hold (e.g. elders' names); repeatable");
  c->add_flag("--exclude-sound", o->excludeSound, "also exclude characters read like the excluded ones");
  c->add_option("--fixed", o->fixed, "a character every name holds (generation character)");
  c->add_option("--fixed-position", o->fixedPosition, "its position: 1 up to the length (default 1)");
  c->add_option("--element", o->element, "POSITION=ELEMENT, e.g. 2=水; repeatable");
  c->add_option("--strokes", o->strokes, "stroke range of the whole name (numerology counts), e.g. 20-40");
  c->add_option("--popularity", o->popularity, "band or range of bands: 很常见 常见 少见 罕见, e.g. 常见-少见");
  c->add_flag("--with-source", o->withSource, "only names with a poetry source");
  c->add_flag("--no-sound-warnings", o->hideSoundWarnings, "hide names with a sound warning or homophone");
  c->add_option("--min-score", o->minScore, "minimum score by the generation run's rules");
  c->add_flag("--json", o->json, "print one JSON object");
  c->add_flag("--csv", o->csv, "print CSV with a header line (UTF-8 with BOM, CRLF), as the window exports it");
  c->add_option("--library-dir", o->libraryDir, "directory of zm.fne and zw.fne (default: the program's)");
  AddFamilyOptions(*c, o->family);
  c->callback([o] { RunFindCommand(*o); });
}

}  // namespace velmora::cli
