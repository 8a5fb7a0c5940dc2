// The name finder: every given name a character library can make, scored by
// the generation run's own rules and by sound, source, popularity and ease
// of writing, filtered, ranked 0-100 with a reason for every point, and
// handed out best first.
#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "chart/birth_chart.h"
#include "generation/character_library.h"
#include "generation/generation_run.h"
#include "knowledge/popularity.h"

namespace velmora {

// How common a given name is (重名), from very common to rare. Unknown when
// there are no figures for it; a band filter never keeps Unknown. The
// knowledge's own bands: one enum from the tables to the window.
using NameBand = PopularityBand;

struct FinderFilters {
  std::vector<std::string> excluded;   // single GBK characters no given name may hold
  bool excludeSoundAlike = false;      // ...nor any character read with the same syllable
  std::array<std::string, 3> element;  // GBK element word required at given position 1..3; empty: any
  int minStrokes = 0;                  // stroke range of the whole name (numerology counts)
  int maxStrokes = 1 << 20;
  NameBand mostCommon = NameBand::Unknown;  // band range; Unknown on both ends: no band filter
  NameBand rarest = NameBand::Unknown;
  bool hideSoundWarnings = false;   // drop names with a sound warning or a homophone
  bool withSourceOnly = false;      // keep only names with a poetry source
  std::optional<int64_t> minScore;  // minimum score by the generation run's rules
  std::array<int, 3> radical{};     // Kangxi radical required at given position 1..3; 0: any
  int radicalAnywhere = 0;          // a radical at least one given character must have; 0: none
  std::array<char, 3> initial{};    // first pinyin letter (a-z) required at given position 1..3; 0: any
  bool avoidZodiac = false;         // drop names with a radical the birth year's zodiac sayings avoid
};

struct FinderQuery {
  std::string family;  // GBK, one or two characters
  Sex sex = Sex::Male;
  int length = 2;  // given-name characters, 1 to 3
  BirthTime birth{2015, 1, 1, 8};
  std::string fixed;      // GBK character every name holds; empty: none
  int fixedPosition = 0;  // 1-based position of `fixed`, at most `length`
  FinderFilters filters;
  size_t top = 50;  // how many names to hand out at most
  // At most this many of the names handed out hold one character, in
  // whichever place (the fixed character aside), and at most two of the
  // first 20 (kHeadNames); 0: no limit. The best names otherwise crowd
  // around a few favourite characters, in both places at once.
  int perCharacter = 0;
  // List no two names with the same syllables and tones (吴艺心, 吴奕昕):
  // one written form stands for the sound, the better-ranked unless another
  // within a few points is the form parents know (a recent report's name,
  // characters far more given today); `soundForm` then says so.
  bool oneNamePerSound = true;
  // Three-character names without a fixed character: the most names the
  // bounded search evaluates before it settles for the best found.
  uint64_t budget = 40'000'000;
  // Rank by the old zodiac sayings of the birth year too (生肖喜忌): off
  // unless asked, as the sayings are folklore and schools differ.
  bool preferZodiac = false;
  // Rank by the day master's favourable (喜用) and unfavourable (忌)
  // elements too: a reading of the birth chart by one school, so off unless asked.
  bool preferFavourable = false;
};

// The rank's components, in the order they are listed.
enum class RankPart : uint8_t {
  Score,
  Talents,
  Tones,
  Sound,
  Homophone,
  Popularity,
  Source,
  SexFit,
  Writing,
  Characters,
  Zodiac,
  Favourable,
  RealName
};
inline constexpr size_t kRankPartCount = 13;

// ASCII id of a component ("score", "talents", ...), for JSON and CSV.
std::string_view RankPartId(RankPart part);

// What kind of change a reason is, finer than its component: a view can
// pick out every homophone or every unfit word without reading the words.
// Grouped by component, in RankPart order; each belongs to one component.
enum class ReasonCode : uint8_t {
  RunScore,    // Score
  TalentLuck,  // Talents
  TonesAlternate,
  TonesVaried,
  TonesSame,
  LevelEnd,  // Tones
  SoundWarning,
  SameAsFamily,
  SameSoundAsFamily,
  RepeatedApart,
  SoundFloor,    // Sound
  Homophone,     // Homophone
  Band,          // Popularity
  PoetrySource,  // Source
  SexClear,
  SexMisfit,
  SexLeans,
  SexNeither,
  SexFit,   // SexFit
  Writing,  // Writing
  CharacterNow,
  CharacterGrade,
  CharacterTrend,
  CharacterCeiling,
  FunctionCharacter,
  UnfitWord,
  ThreeNoWord,
  FamilyWord,
  WordKind,           // Characters
  ZodiacSaying,       // Zodiac
  FavourableElement,  // Favourable
  RealName,
  NamePlace,  // RealName
};

// The component a reason code belongs to.
RankPart ReasonPart(ReasonCode code);

// One change of the rank: which component, by how much, and why.
struct RankReason {
  RankPart part = RankPart::Score;
  int points = 0;    // never 0
  std::string text;  // GBK, without the points: "平仄相间"
  ReasonCode code = ReasonCode::RunScore;
};

// "平仄相间（+6）": the points after the words, so no text starts with a
// sign (a spreadsheet would read "+6 …" as a formula). GBK.
std::string ReasonText(const RankReason& reason);

struct FinderName {
  std::string given;                         // GBK
  std::string full;                          // GBK: family + given
  int rank = 0;                              // 0..100: the sum of `points`, clamped
  int64_t score = 0;                         // the generation run's score of this name
  std::array<int, kRankPartCount> points{};  // by RankPart
  std::vector<RankReason> reasons;           // one per non-zero point change
  std::string pinyin;                        // GBK tone-marked, syllables separated by blanks
  std::string tones;       // GBK 平仄 of the full name, family first: 平, 仄, or ？ for a neutral or unknown tone
  std::string source;      // GBK "《诗经·…》：line", empty when none (a line that makes no name is none)
  std::string sourceBook;  // GBK: the book (诗经, 楚辞) or the poet of `source`; empty when none
  bool sourceApart = false;  // the two characters share the line but do not stand side by side
  std::string talentLuck;    // GBK luck word of the three talents
  NameBand band = NameBand::Unknown;
  bool soundWarning = false;  // any sound warning or homophone
  // GBK, when a better-ranked name of the same sound was passed over for
  // this written form: which, and why this one ("与“梓含”同音（综合 80），
  // 列出更常用的写法，近年热门：…"). Empty otherwise.
  std::string soundForm;
};

// The first names of a list, where a character may stand at most twice
// whatever the limit per character: the part a parent reads first.
inline constexpr size_t kHeadNames = 20;
inline constexpr int kHeadPerCharacter = 2;

// CheckFinderQuery's answer when only names with a source are asked for
// and the names are not two characters long: the poetry index holds pairs.
inline constexpr std::string_view kSourceTwoOnlyMessage =
    "with source: poetry sources are looked up for two-character names only";

// Empty when the query can be searched; otherwise a plain English message
// naming the bad field.
std::string CheckFinderQuery(const FinderQuery& query);

// Ranks one given name (GBK) for the query's family name, sex, birth and
// fixed character, with exactly the points and reasons a search gives it;
// the filters, `top` and the limit per character play no part. The fixed
// character counts only when `given` holds it at its position. nullopt when
// `given` is not one to three Chinese characters or the family name is bad.
std::optional<FinderName> RankName(const FinderQuery& query, std::string_view given);

struct FinderResult {
  uint64_t considered = 0;  // names made from the library
  uint64_t kept = 0;        // of those, names that passed every filter
  bool bounded = false;     // the three-character search stopped at its bound
  bool cancelled = false;
  std::vector<FinderName> names;  // best first, at most query.top
};

// Searches on the caller's thread. `library` is the sex's library as loaded;
// entries that are not one two-byte character and repeats are skipped.
// `cancel`, when given, is polled between rows of the enumeration.
// The query must pass CheckFinderQuery (an unchecked one gives no names).
FinderResult FindNames(const FinderQuery& query, const CharacterLibrary& library,
                       const std::atomic<bool>* cancel = nullptr);

// A search on a thread of its own. The caller polls TakeReady (from a timer,
// say) or passes `onReady`, which the worker calls after each new batch; a
// window forwards that to its own thread and then polls. Names arrive best
// first, in batches that continue one another: the first batch holds the
// best names as soon as the whole library has been scanned.
class FinderSearch {
 public:
  enum class Status { Loading, Scanning, Streaming, Done, Cancelled, LibraryMissing, LibraryUnreadable, BadQuery };

  struct Progress {
    Status status = Status::Loading;
    uint64_t considered = 0;  // so far
    uint64_t kept = 0;        // so far
    uint64_t handedOut = 0;   // names taken or waiting
    bool bounded = false;
    std::string message;  // for BadQuery: CheckFinderQuery's text
  };

  // Loads the sex's library on the worker, then searches.
  FinderSearch(FinderQuery query, LibrarySettings libraries, std::function<void()> onReady = {});
  // Searches the given library.
  FinderSearch(FinderQuery query, CharacterLibrary library, std::function<void()> onReady = {});
  ~FinderSearch();  // cancels and waits for the worker
  FinderSearch(const FinderSearch&) = delete;
  FinderSearch& operator=(const FinderSearch&) = delete;

  // Asks the worker to stop; it stops within one row of the enumeration.
  void Cancel();
  // The names that became ready since the last call, best first.
  std::vector<FinderName> TakeReady();
  Progress CurrentProgress() const;
  // Waits until the search is over (Done, Cancelled or a failure).
  void Wait();

  struct Shared;  // the worker's and the caller's common state

 private:
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace velmora
