#include "finder/finder.h"

#include <algorithm>
#include <map>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "chart/day_master.h"
#include "evaluation/five_grids.h"
#include "finder/name_facts.h"
#include "generation/candidate_score.h"
#include "knowledge/elements.h"
#include "knowledge/given_names.h"
#include "knowledge/lexicon.h"
#include "knowledge/name_readings.h"
#include "knowledge/popularity.h"
#include "knowledge/radicals.h"
#include "knowledge/strokes.h"
#include "knowledge/three_talent_luck.h"
#include "platform/gbk.h"

namespace velmora {
namespace embedded {
extern const std::string_view kFinderReasonWordsText;
}

namespace {

// ---------------------------------------------------------------------------
// Weights. For a two-character name the positive maxima add up to 105 (100
// before real given names earned a part of their own), so a name that earns
// every bonus and no penalty is kept at 100; no name comes near it, the best
// of a search ranking in the seventies and eighties. docs/finder.md lists them.
constexpr int kScoreMax = 30;      // the run's score: most names score 99 or 100, so it separates little
constexpr int kToneAlternate = 6;  // 平 and 仄 strictly alternate over the full name
constexpr int kToneVaried = 3;     // both 平 and 仄 occur
constexpr int kToneSame = -4;      // every syllable has the same tone
constexpr int kLevelEnd = 4;       // the last syllable is 平
constexpr int kSoundFloor = -30;
constexpr int kSameAsFamily = -20;
constexpr int kSameSoundAsFamily = -8;
constexpr int kRepeatedApart = -15;  // a three-character given name with the same first and last character
constexpr int kSource = 12;          // side by side as one word in a line of 诗经 or 楚辞
constexpr int kSourceLater = 10;     // ... of 唐诗 or 宋词
constexpr int kSourceApart = 4;      // both in one line of a well-known poem, apart
constexpr int kSexFit = 4;
constexpr int kSexClear = -12;   // each character borne almost only by the other sex
constexpr int kSexMisfit = -6;   // each character used mostly for the other sex
constexpr int kSexLeans = -3;    // ... more for the other sex than for this one
constexpr int kSexNeither = -4;  // no character borne mostly by this sex
constexpr int kWritingEasy = 4;
constexpr int kWritingFair = 2;
constexpr int kWritingHeavy = -3;
// 用字: the most one character can earn. Its use now, its raters' grade and
// its trend could give 13; held lower, so that fashionable characters cannot
// stack past a pair that means something together.
constexpr int kCharacterMax = 12;
// The pair of given characters as a word (knowledge/lexicon.h). Blind readers
// rejected more names the more a name word earned (+12, then +6): a good
// dictionary sense does not make 诚心 or 雄劲 a child's name. So the class
// only nudges; the source, the sound and the characters decide.
constexpr int kWordName = 2;  // a word that reads as a name (浩然)
// A name word known only by weaker evidence: the word list's guess that a
// pair is a given name, or a pair the classical poets use. Both let in
// titles, places and plain phrases (高祖, 扬子, 一梦), so they earn less than
// a word whose dictionary senses are a child's virtue or beauty.
constexpr int kWordNameLoose = 1;
static_assert(kWordNameLoose <= kWordName);
constexpr int kWordPlain = -12;   // an everyday word: reads as a word, not a name
constexpr int kWordProper = -25;  // a place, a person, a rank at court, a brand, a god
constexpr int kWordIll = -25;     // a word of ill omen
// The family name and the first given character read together as a word of
// today's talk (陶 and 艺: pottery): the name is heard as that word first.
constexpr int kFamilyWord = -8;
// A place or a person the two make counts only when today's talk names it
// often (金华, 江南); most such pairs are towns few have heard of (江丰).
constexpr uint32_t kFamilyProperFloor = 100;
constexpr int kThreeNoWord = -6;    // a three-character given name with no name word in it
constexpr int kZodiacFavoured = 2;  // per character, only when the query asks for the zodiac sayings
constexpr int kZodiacAvoided = -2;
constexpr int kElementFavourable = 2;  // per character, only when the query asks for the day master's elements
constexpr int kElementUnfavourable = -2;
// 人名: whether real people bear the two characters as a given name
// (knowledge/given_names.h). Two characters that each earn their full points
// side by side (婕欢, 扬迪) are not yet a name: blind readers shrugged at or
// rejected such pairs and gladly took the names people do give. The points
// follow the weight of the evidence; a name of the grandparents' time earns
// none (the characters' trend already dates it).
constexpr int kRealNameRecent = 5;  // among the most given names of the 1990s, the 2000s or the recent reports
constexpr int kRealNameListed = 4;  // among the most borne names, not dated to the grandparents
constexpr int kRealNameMany = 3;    // borne by three and more people of the jieba list
constexpr int kRealNameFew = 2;     // by two
constexpr int kRealNameOne = 1;     // by one: a real name, though one person of note may be all it has
// A character where real two-character given names (almost) never put it: the
// common fault of a pair made by machine. A real name that does is evidence
// enough against the rule, so an attested pair loses nothing.
constexpr int kPlaceNever = -5;
constexpr int kPlaceSeldom = -3;

constexpr int TalentPoints(TalentLuck luck) {
  switch (luck) {
    case TalentLuck::VeryGood: return 10;
    case TalentLuck::Good:
    case TalentLuck::FairlyGood: return 7;
    case TalentLuck::MoreGoodThanBad: return 4;
    case TalentLuck::Mixed: return 2;
    case TalentLuck::MoreBadThanGood: return -4;
    case TalentLuck::Bad: return -6;
    case TalentLuck::VeryBad: return -8;
    case TalentLuck::Unknown: return 0;
  }
  return 0;
}

// 重名: a name few share is best; one of the most common names loses a
// little. The rare band says nothing more than its characters do.
constexpr int BandPoints(NameBand band) {
  switch (band) {
    case NameBand::VeryCommon: return -2;
    case NameBand::Common: return 3;
    case NameBand::Uncommon: return 4;
    case NameBand::Rare:
    case NameBand::Unknown: return 0;
  }
  return 0;
}

std::string_view BandKey(NameBand band) {
  switch (band) {
    case NameBand::VeryCommon: return "band_very_common";
    case NameBand::Common: return "band_common";
    case NameBand::Uncommon: return "band_uncommon";
    case NameBand::Rare:
    case NameBand::Unknown: return "";
  }
  return "";
}

// 用字: whether parents choose the character for a child of this sex now
// (its level among names given in 2000-2008: half decades of its share, so
// level 8 is ten times as common as level 6), how raters judge it in a
// name, and whether it mostly stands as a function word. A character the
// figures lack is one parents have all but never chosen.
constexpr int kByLevel[10] = {-10, -10, -10, -6, -4, -2, 3, 5, 6, 6};
constexpr int kByGrade[5] = {4, 2, 0, -4, -8};
constexpr int kTrendRising = 3;
// The documented ceiling must stay what the tables can actually give.
static_assert(kByLevel[9] + kByGrade[0] + kTrendRising > kCharacterMax, "the ceiling must bind");
int RecentPoints(int level) { return level < 0 ? -6 : kByLevel[std::min(level, 9)]; }
int GradePoints(int grade) { return grade < 0 ? 0 : kByGrade[std::min(grade, 4)]; }
// A character of the grandparents' names dates a child's name.
int TrendPoints(int trend) { return trend > 0 ? kTrendRising : trend == -1 ? -4 : trend < -1 ? -8 : 0; }
// What the character earns before the function-word cost, at most the
// ceiling; `recent` is what its use now counts for (nothing when the name
// already loses points for being common).
int CharacterGain(const CharacterFacts& f, int recent) {
  return std::min(kCharacterMax, recent + GradePoints(f.grade) + TrendPoints(f.trend));
}
int CharacterPoints(const CharacterFacts& f) {
  return CharacterGain(f, RecentPoints(f.recentLevel)) + f.functionPoints;
}

// The components of the rank, one row each: its id, the most it can add to
// a name of one or two characters, and the range of its reason codes. The
// pruning bounds take every part they do not work out exactly from `most`,
// so a part that starts giving more raises its bound with it; the checks
// below tie each bound to the rule that gives the points.
struct RankComponent {
  RankPart part;
  std::string_view id;
  int most;
  ReasonCode firstReason;
  ReasonCode lastReason;
};
using R = ReasonCode;
constexpr std::array<RankComponent, kRankPartCount> kComponents = {{
    {RankPart::Score, "score", kScoreMax, R::RunScore, R::RunScore},
    {RankPart::Talents, "talents", 10, R::TalentLuck, R::TalentLuck},  // 大吉
    {RankPart::Tones, "tones", kToneAlternate + kLevelEnd, R::TonesAlternate, R::LevelEnd},
    {RankPart::Sound, "sound", 0, R::SoundWarning, R::SoundFloor},      // warnings only take away
    {RankPart::Homophone, "homophone", 0, R::Homophone, R::Homophone},  // only takes away
    {RankPart::Popularity, "popularity", 4, R::Band, R::Band},          // 少有重名
    {RankPart::Source, "source", kSource, R::PoetrySource, R::PoetrySource},
    {RankPart::SexFit, "sex", kSexFit, R::SexClear, R::SexFit},
    {RankPart::Writing, "strokes", kWritingEasy, R::Writing, R::Writing},
    // Two characters, and a name word.
    {RankPart::Characters, "characters", 2 * kCharacterMax + kWordName, R::CharacterNow, R::WordKind},
    // Every character favoured, and only when asked.
    {RankPart::Zodiac, "zodiac", 3 * kZodiacFavoured, R::ZodiacSaying, R::ZodiacSaying},
    // Every character of a 喜用 element, and only when asked.
    {RankPart::Favourable, "favourable", 3 * kElementFavourable, R::FavourableElement, R::FavourableElement},
    // Two-character given names only; the bounds work it out exactly.
    {RankPart::RealName, "real_name", kRealNameRecent, R::RealName, R::NamePlace},
}};

constexpr bool ComponentsInOrder() {
  for (size_t p = 0; p < kRankPartCount; ++p) {
    if (static_cast<size_t>(kComponents[p].part) != p) return false;
    if (kComponents[p].firstReason > kComponents[p].lastReason) return false;
    // The codes run on without a gap from one component to the next.
    if (p > 0 && static_cast<int>(kComponents[p].firstReason) != static_cast<int>(kComponents[p - 1].lastReason) + 1) {
      return false;
    }
  }
  return kComponents.back().lastReason == R::NamePlace;
}
static_assert(ComponentsInOrder());

constexpr int MostPoints(RankPart part) { return kComponents[static_cast<size_t>(part)].most; }
constexpr RankPart PartOfReason(ReasonCode code) {
  for (const RankComponent& c : kComponents) {
    if (code >= c.firstReason && code <= c.lastReason) return c.part;
  }
  return RankPart::Score;
}
static_assert(TalentPoints(TalentLuck::VeryGood) == MostPoints(RankPart::Talents));
static_assert(BandPoints(NameBand::Uncommon) == MostPoints(RankPart::Popularity));
static_assert(kSource >= kSourceLater && kSource >= kSourceApart);
static_assert(kWritingEasy > kWritingFair && kToneAlternate > kToneVaried);
static_assert(kRealNameRecent == MostPoints(RankPart::RealName) && kRealNameRecent > kRealNameListed &&
              kRealNameListed > kRealNameMany && kRealNameMany > kRealNameFew && kRealNameFew > kRealNameOne);

int ScorePoints(int64_t score) {
  return score <= 0 ? 0 : score >= 100 ? kScoreMax : static_cast<int>(score * kScoreMax / 100);
}

// ---------------------------------------------------------------------------
// Reason words, embedded from finder/data/reason_words.txt.
const std::unordered_map<std::string, std::string>& Words() {
  static const std::unordered_map<std::string, std::string> words = [] {
    std::unordered_map<std::string, std::string> w;
    ForEachDataLine(embedded::kFinderReasonWordsText, [&w](std::string_view line) {
      if (line.front() == '#') return;
      const size_t tab = line.find('\t');
      if (tab == std::string_view::npos) return;
      w.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
    });
    return w;
  }();
  return words;
}

// A key the file lacks gives empty text, as every word table of the core does.
const std::string& Word(std::string_view key) {
  static const std::string missing;
  const auto& words = Words();
  const auto it = words.find(std::string(key));
  return it == words.end() ? missing : it->second;
}

std::string Signed(int points) { return (points > 0 ? "+" : "") + std::to_string(points); }

// "近年男孩名常用": how much a character is used in names given now.
std::string RecentWord(int level, bool male) {
  const std::string sex = Word(male ? "recent_boys" : "recent_girls");
  if (level < 0) return Word("recent_unknown");
  if (level >= 8) return sex + Word("recent_8");
  if (level <= 2) return sex + Word("recent_2");
  return sex + Word("recent_" + std::to_string(level));
}

// ---------------------------------------------------------------------------
// Per-character data, prepared once per search.
struct CharInfo {
  std::string text;          // two GBK bytes
  int ordinal = 0;           // position in the sorted library (tie-break order)
  int gridStrokes = -1;      // numerology count (-1 unknown)
  std::string_view element;  // GBK element word, trimmed; empty when none
  int scoreClass = 0;        // index of (gridStrokes, element)
  CharacterFacts facts;
  int sexPoints = 0;    // kSexClear, kSexMisfit or kSexLeans when used more for the other sex
  int worth = 0;        // 用字 points, CharacterPoints(facts)
  bool sexOwn = false;  // most of its bearers are of the query's sex
  int radical = 0;      // Kangxi radical; 0 unknown
  char initial = 0;     // first letter of the toneless reading; 0 unknown
  ZodiacSaying zodiac;  // what the birth year's sayings say of it
  int favour = 0;       // points of its element against the day master's 喜用 and 忌, when asked
  int familyWord = 0;   // kFamilyWord when it makes a word with the family name, as the first given character
  std::span<const RealGivenName> realNames;  // the real given names it starts
  int placeFirst = 0;   // kPlaceNever or kPlaceSeldom: real given names (almost) never start with it
  int placeSecond = 0;  // ... end with it
};

int PlaceOfCharacter(NamePlace place, bool first) {
  if (place == (first ? NamePlace::NeverFirst : NamePlace::NeverSecond)) return kPlaceNever;
  if (place == (first ? NamePlace::SeldomFirst : NamePlace::SeldomSecond)) return kPlaceSeldom;
  return 0;
}

std::string_view PlaceKey(int points, bool first) {
  if (first) return points == kPlaceNever ? "place_never_first" : "place_seldom_first";
  return points == kPlaceNever ? "place_never_second" : "place_seldom_second";
}

// What real given names say of a two-character name: its points, the reason
// word, and whether real people bear it at all (then no place is faulted).
struct RealNameFound {
  int points = 0;
  std::string_view key;
  bool real = false;
};

bool IsLevel(uint8_t tone) { return tone == 1 || tone == 2; }
bool IsOblique(uint8_t tone) { return tone == 3 || tone == 4; }

// 平仄 of the whole name. Points and the reason keys that gave them.
struct TonePoints {
  int points = 0;
  int pattern = 0;  // 0 none, 1 alternate, 2 varied, 3 same tone
  bool levelEnd = false;
};

TonePoints ScoreTones(const uint8_t* tones, size_t count) {
  TonePoints t;
  for (size_t i = 0; i < count; ++i) {
    if (!IsLevel(tones[i]) && !IsOblique(tones[i])) return t;  // neutral or unknown: no judgement
  }
  bool alternate = true;
  bool level = false;
  bool oblique = false;
  bool same = true;
  for (size_t i = 0; i < count; ++i) {
    level |= IsLevel(tones[i]);
    oblique |= IsOblique(tones[i]);
    if (i > 0 && IsLevel(tones[i]) == IsLevel(tones[i - 1])) alternate = false;
    if (i > 0 && tones[i] != tones[0]) same = false;
  }
  if (alternate) {
    t.pattern = 1;
    t.points += kToneAlternate;
  } else if (level && oblique) {
    t.pattern = 2;
    t.points += kToneVaried;
  } else if (same) {
    t.pattern = 3;
    t.points += kToneSame;
  }
  // A level close rings only against an oblique tone before it: a name of
  // level tones alone reads flat, and is not praised for its close.
  if (IsLevel(tones[count - 1]) && oblique) {
    t.levelEnd = true;
    t.points += kLevelEnd;
  }
  return t;
}

int WordPoints(const LexiconWord* word) {
  if (!word) return 0;
  switch (word->wordClass) {
    case WordClass::NameWord:
      return word->kind == WordKind::Given || word->kind == WordKind::Poetic || word->kind == WordKind::Modern
                 ? kWordNameLoose
                 : kWordName;
    case WordClass::Plain: return kWordPlain;
    case WordClass::Proper: return kWordProper;
    case WordClass::IllOmen: return kWordIll;
    case WordClass::None: break;
  }
  return 0;
}

// The word a given name holds, read left to right as ReadGivenName does:
// the first pair that is a word, and where it starts; nullptr when none.
struct GivenWord {
  const LexiconWord* word = nullptr;
  int at = 0;
};

GivenWord FindGivenWord(const CharInfo* const* given, int length) {
  for (int i = 0; i + 1 < length; ++i) {
    if (const LexiconWord* w = LookUpWordByIndex(given[i]->facts.gbkIndex, given[i + 1]->facts.gbkIndex)) {
      return {w, i};
    }
  }
  return {};
}

bool HoldsNameWord(const CharInfo* const* given, int length) {
  for (int i = 0; i + 1 < length; ++i) {
    const LexiconWord* w = LookUpWordByIndex(given[i]->facts.gbkIndex, given[i + 1]->facts.gbkIndex);
    if (w && w->wordClass == WordClass::NameWord) return true;
  }
  return false;
}

// A word of the given name is read as the word (重阳 chóng yáng): its
// syllable codes and tones replace the characters' own, from `offset` on.
void ReadAsWord(const GivenWord& gw, size_t offset, uint16_t* codes, uint8_t* tones) {
  if (!gw.word || gw.word->reading[0] == kUnknownSyllable || gw.word->reading[1] == kUnknownSyllable) return;
  for (size_t k = 0; k < 2; ++k) {
    codes[offset + static_cast<size_t>(gw.at) + k] = gw.word->reading[k];
    tones[offset + static_cast<size_t>(gw.at) + k] = static_cast<uint8_t>(ToneOf(gw.word->reading[k]));
  }
}

int WritingPoints(int strokes, int length) {
  if (strokes <= 9 * length) return kWritingEasy;
  if (strokes <= 12 * length) return kWritingFair;
  if (strokes <= 15 * length) return 0;
  return kWritingHeavy;
}

std::string_view WritingKey(int points) {
  return points == kWritingEasy ? "writing_easy" : points == kWritingFair ? "writing_fair" : "writing_heavy";
}

// Score and three-talent luck of a (first, last) pair of score classes.
struct PairFacts {
  int64_t score = 0;
  TalentLuck luck = TalentLuck::Unknown;
  std::string talentElements;  // GBK "木火土"
  bool ready = false;
};

// 64-bit order key: rank, then score, then how familiar the characters are
// in names (the sum of their popularity levels), then the given name in
// library order (GBK code order, which for common characters is pinyin
// order). Larger is better, so the ordinals are stored inverted.
constexpr int kOrdinalBits = 12;
constexpr int kMaxLevel = 9;  // popularity levels run 0..9
constexpr uint64_t kOrdinalMask = (1u << kOrdinalBits) - 1;
constexpr size_t kMaxLibrary = kOrdinalMask;  // the inverted ordinal of a fixed slot stays 0

uint64_t OrderKey(int rank, int64_t score, int familiarity, const int* ordinals, int length) {
  const int64_t clamped = std::clamp<int64_t>(score, -1023, 1024) + 1023;
  uint64_t key = (static_cast<uint64_t>(rank) << 52) | (static_cast<uint64_t>(clamped) << 41) |
                 (static_cast<uint64_t>(std::clamp(familiarity, 0, 31)) << 36);
  for (int p = 0; p < 3; ++p) {
    const uint64_t inverted = p < length ? kOrdinalMask - static_cast<uint64_t>(ordinals[p]) : 0;
    key |= inverted << (kOrdinalBits * (2 - p));
  }
  return key;
}

// The rank an order key was made with.
int RankOfKey(uint64_t key) { return static_cast<int>(key >> 52); }

// The stored (inverted) ordinal of given-name position `p` in an order key.
size_t InvertedOrdinal(uint64_t key, int p) {
  return static_cast<size_t>((key >> (kOrdinalBits * (2 - p))) & kOrdinalMask);
}

// What a search found: order keys of the best names so far.
class Best {
 public:
  explicit Best(size_t top) : top_(std::max<size_t>(top, 1)) {}
  // The key a name must beat to be worth keeping.
  uint64_t Floor() const { return floor_; }
  void Add(uint64_t key) {
    if (key <= floor_ && keys_.size() >= top_) return;
    keys_.push_back(key);
    if (keys_.size() >= 2 * top_ + 1024) Trim();
  }
  std::vector<uint64_t> Sorted() {
    std::sort(keys_.begin(), keys_.end(), std::greater<>());
    if (keys_.size() > top_) keys_.resize(top_);
    return keys_;
  }
  bool Full() const { return keys_.size() >= top_; }

 private:
  void Trim() {
    std::nth_element(keys_.begin(), keys_.begin() + static_cast<ptrdiff_t>(top_ - 1), keys_.end(), std::greater<>());
    keys_.resize(top_);
    floor_ = *std::min_element(keys_.begin(), keys_.end());
  }
  size_t top_;
  uint64_t floor_ = 0;
  std::vector<uint64_t> keys_;
};

// ---------------------------------------------------------------------------
class Search {
 public:
  Search(const FinderQuery& query, const CharacterLibrary& library)
      : q_(query), facts_(query.sex == Sex::Male), length_(query.length) {
    Prepare(library);
  }

  // Runs the enumeration; `progress` is called after every row.
  template <typename Progress>
  void Run(Best& best, const std::atomic<bool>* cancel, Progress&& progress);

  uint64_t considered = 0;
  uint64_t kept = 0;
  bool bounded = false;
  bool cancelled = false;

  FinderName Materialize(uint64_t key);
  // The name of these characters (one a position) explained as Materialize
  // does; nullopt when one is not in the library.
  std::optional<FinderName> ExplainUnits(const std::vector<std::string_view>& units);
  // The given name's syllables and tones, one per place: two names with the
  // same key sound the same when called (吴艺心, 吴奕昕).
  uint64_t SoundKey(uint64_t key) const;
  // Which written form of a sound parents know: the recent reports' rank of
  // the name (0 when unlisted), and how much its characters are given now
  // (the sum of their levels among the searched sex's names of 2000-2008).
  int FormReportRank(uint64_t key) const;
  int FormFamiliarity(uint64_t key) const;
  // The order keys of the other names that sound like `key` and pass the
  // filters, among those a parent may know better: a recent report's name,
  // or characters at least `moreFamiliar` levels more given. Looked up in
  // the library, not in the pool, so the list is the same however deep.
  std::vector<uint64_t> KnownFormsOf(uint64_t key, int moreFamiliar);
  // Why `listed` stands for its sound though `other` ranked higher, or that
  // `other`, a recent report's name of the same sound, ranked too far below.
  std::string SoundFormText(uint64_t listed, uint64_t other) const;

 private:
  const CharInfo& CharOfKey(uint64_t key, int p) const {
    return fixed_ && p + 1 == q_.fixedPosition ? *fixed_ : chars_[kOrdinalMask - InvertedOrdinal(key, p)];
  }
  struct Evaluation {
    int rank = 0;
    int64_t score = 0;
    bool keep = false;
    std::array<int, kRankPartCount> points{};
  };

  void Prepare(const CharacterLibrary& library);
  FinderName Explain(const CharInfo* const* given);
  CharInfo MakeInfo(std::string_view text);
  const PairFacts& Pair(const CharInfo& first, const CharInfo& middle, const CharInfo& last);
  bool CharacterAllowed(const CharInfo& c, int position) const;
  bool HasRadicalAnywhere(const CharInfo* const* given) const;
  int ZodiacPoints(const CharInfo* const* given) const;
  int FavourPoints(const CharInfo* const* given) const {
    int points = 0;
    for (int i = 0; i < length_; ++i) points += given[i]->favour;
    return points;
  }
  template <bool kExplain>
  Evaluation Evaluate(const CharInfo* const* given, FinderName* explain);
  int SourcePoints(int32_t source, const CharInfo* const* given) const;
  RealNameFound RealName(const CharInfo& first, const CharInfo& second) const;
  // The 人名 part of a name, exactly as Evaluate gives it.
  int RealNamePoints(const CharInfo* const* given) const {
    if (length_ != 2) return 0;
    const RealNameFound found = RealName(*given[0], *given[1]);
    return found.real ? found.points : PlacePoints(given);
  }
  // Where the two characters stand against where real given names put them.
  // A name word keeps the order the language gave it (轩昂, 邦家): the places
  // that free pairs take do not bind it.
  static int PlacePoints(const CharInfo* const* given) {
    const int points = given[0]->placeFirst + given[1]->placeSecond;
    if (points == 0) return 0;
    const LexiconWord* word = LookUpWordByIndex(given[0]->facts.gbkIndex, given[1]->facts.gbkIndex);
    return word && word->wordClass == WordClass::NameWord ? 0 : points;
  }
  void Consider(const CharInfo* const* given, Best& best);
  void RunThree(Best& best, const std::atomic<bool>* cancel);

  FinderQuery q_;
  NameFacts facts_;
  bool canPrune_ = false;  // no filter needs the sound checks, the source or the 重名 band
  int length_;
  std::string missing_;
  std::string animal_;
  // The day master's 喜用 and 忌 elements as element words (GBK), when asked.
  std::vector<std::string> favourable_, unfavourable_;  // the birth year's zodiac animal, GBK
  std::vector<CharInfo> family_;
  int familyStrokes_ = 0;
  // A compound family name is rare: a common given name under it makes few
  // namesakes, so the given name's commonness costs nothing.
  int PopularityPoints(NameBand band) const {
    const int points = BandPoints(band);
    return family_.size() >= 2 ? std::max(points, 0) : points;
  }
  std::vector<CharInfo> chars_;
  std::optional<CharInfo> fixed_;
  std::array<std::vector<const CharInfo*>, 3> slots_;  // allowed characters per position
  // The allowed characters of each position by reading, for KnownFormsOf.
  std::array<std::unordered_map<uint16_t, std::vector<const CharInfo*>>, 3> bySound_;
  std::vector<uint16_t> excludedSyllables_;
  std::vector<std::string> excluded_;
  std::map<std::pair<int, int>, int> classIds_;
  std::vector<std::pair<const CharInfo*, int>> classReps_;  // representative character per class
  std::vector<PairFacts> pairs_;                            // classes x classes
};

CharInfo Search::MakeInfo(std::string_view text) {
  CharInfo c;
  c.text = std::string(text);
  c.gridStrokes = LookUpStrokeCount(text);
  c.element = TrimBlanks(LookUpElement(text));
  c.facts = facts_.Character(text);
  c.worth = CharacterPoints(c.facts);
  // A name word needs no penalty: the pair reads well either way (高明). A
  // compound family name is heard as one (欧阳山 is no 阳山).
  if (family_.size() == 1) {
    const LexiconWord* w = LookUpWordByIndex(family_.back().facts.gbkIndex, c.facts.gbkIndex);
    const bool heard = w && (w->wordClass == WordClass::Plain ||
                             ((w->wordClass == WordClass::Proper || w->wordClass == WordClass::IllOmen) &&
                              w->frequency >= kFamilyProperFloor));
    if (heard) c.familyWord = kFamilyWord;
  }
  c.realNames = RealGivenNamesStartingWith(c.facts.gbkIndex);
  const NamePlace place = LookUpNamePlace(c.facts.gbkIndex);
  c.placeFirst = PlaceOfCharacter(place, true);
  c.placeSecond = PlaceOfCharacter(place, false);
  c.radical = LookUpRadical(text);
  const std::string toneless = SyllableOf(c.facts.code).toneless;
  if (!toneless.empty()) c.initial = toneless[0];
  // Only a query that asks for the zodiac sayings reads them.
  if (q_.preferZodiac || q_.filters.avoidZodiac) c.zodiac = LookUpZodiacSaying(animal_, text);
  if (!c.element.empty()) {
    for (const std::string& e : favourable_) c.favour += c.element == e ? kElementFavourable : 0;
    for (const std::string& e : unfavourable_) c.favour += c.element == e ? kElementUnfavourable : 0;
  }
  if (c.facts.otherSexTenths >= 0) {
    // A character borne about as often by either sex (half and half, or a
    // tenth more of the other) takes nothing away, but a name of such
    // characters does not read as a girl's (or a boy's) either.
    c.sexOwn = c.facts.otherSexTenths <= 4;
    // Eight in ten of its bearers of the other sex: every reader takes the
    // character for theirs, and one such character outweighs any praise of
    // its sound; seven in ten: it reads as theirs; six in ten: it leans
    // their way.
    if (c.facts.otherSexTenths >= 8)
      c.sexPoints = kSexClear;
    else if (c.facts.otherSexTenths >= 7)
      c.sexPoints = kSexMisfit;
    else if (c.facts.otherSexTenths >= 6)
      c.sexPoints = kSexLeans;
  }
  return c;
}

void Search::Prepare(const CharacterLibrary& library) {
  const BirthChart chart = ComputeBirthChart(q_.birth);
  missing_ = chart.missingText.substr(0, std::min<size_t>(2, chart.missingText.size()));
  animal_ = ZodiacAnimalOf(q_.birth);
  if (q_.preferFavourable) {
    const DayMasterReading reading = ReadDayMaster(chart);
    if (reading.known) {
      for (int e : reading.favourable) favourable_.push_back(ElementWord(e));
      for (int e : reading.unfavourable) unfavourable_.push_back(ElementWord(e));
    }
  }

  const std::vector<CharacterFacts> familyFacts = facts_.Family(q_.family);
  for (std::string_view unit : CharacterUnits(q_.family)) {
    family_.push_back(MakeInfo(unit));
    // A family name is read as a family name (单 shàn, not dān).
    family_.back().facts = familyFacts[family_.size() - 1];
  }
  for (const CharInfo& f : family_) familyStrokes_ += f.gridStrokes;

  std::vector<std::string> texts;
  for (const std::string& entry : library) {
    if (GbkCodeIndex(entry) >= 0) texts.push_back(entry);
  }
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  if (texts.size() > kMaxLibrary) texts.resize(kMaxLibrary);
  chars_.reserve(texts.size());
  for (const std::string& t : texts) {
    chars_.push_back(MakeInfo(t));
    chars_.back().ordinal = static_cast<int>(chars_.size() - 1);
  }
  if (!q_.fixed.empty()) fixed_ = MakeInfo(q_.fixed);
  canPrune_ = !q_.filters.hideSoundWarnings && !q_.filters.withSourceOnly &&
              q_.filters.mostCommon == NameBand::Unknown && q_.filters.rarest == NameBand::Unknown;

  for (const std::string& x : q_.filters.excluded) {
    excluded_.push_back(x);
    if (q_.filters.excludeSoundAlike) {
      const CharacterFacts f = facts_.Character(x);
      if (f.syllable != 0) excludedSyllables_.push_back(f.syllable);
    }
  }

  auto classOf = [this](CharInfo& c) {
    const auto key = std::make_pair(c.gridStrokes, c.element.empty() ? -1
                                                                     : (static_cast<unsigned char>(c.element[0]) << 8) |
                                                                           static_cast<unsigned char>(c.element[1]));
    auto [it, added] = classIds_.try_emplace(key, static_cast<int>(classIds_.size()));
    if (added) classReps_.emplace_back(&c, it->second);
    c.scoreClass = it->second;
  };
  for (CharInfo& c : chars_) classOf(c);
  if (fixed_) classOf(*fixed_);
  pairs_.assign(classIds_.size() * classIds_.size(), PairFacts{});

  for (int p = 0; p < length_; ++p) {
    if (fixed_ && p + 1 == q_.fixedPosition) {
      if (CharacterAllowed(*fixed_, p)) slots_[static_cast<size_t>(p)].push_back(&*fixed_);
      continue;
    }
    for (const CharInfo& c : chars_) {
      if (CharacterAllowed(c, p)) slots_[static_cast<size_t>(p)].push_back(&c);
    }
  }
}

bool Search::CharacterAllowed(const CharInfo& c, int position) const {
  for (const std::string& x : excluded_) {
    if (c.text == x) return false;
  }
  for (uint16_t s : excludedSyllables_) {
    if (c.facts.syllable == s) return false;
  }
  const FinderFilters& f = q_.filters;
  const size_t p = static_cast<size_t>(position);
  if (f.radical[p] != 0 && c.radical != f.radical[p]) return false;
  if (f.initial[p] != 0 && c.initial != f.initial[p]) return false;
  if (f.avoidZodiac && c.zodiac.lean == ZodiacLean::Avoided) return false;
  const std::string& element = f.element[p];
  return element.empty() || c.element == element;
}

bool Search::HasRadicalAnywhere(const CharInfo* const* given) const {
  const int wanted = q_.filters.radicalAnywhere;
  if (wanted == 0) return true;
  for (int i = 0; i < length_; ++i) {
    if (given[i]->radical == wanted) return true;
  }
  return false;
}

int Search::ZodiacPoints(const CharInfo* const* given) const {
  if (!q_.preferZodiac) return 0;
  int points = 0;
  for (int i = 0; i < length_; ++i) {
    if (given[i]->zodiac.lean == ZodiacLean::Favoured) points += kZodiacFavoured;
    if (given[i]->zodiac.lean == ZodiacLean::Avoided) points += kZodiacAvoided;
  }
  return points;
}

const PairFacts& Search::Pair(const CharInfo& first, const CharInfo& middle, const CharInfo& last) {
  PairFacts& pair =
      pairs_[static_cast<size_t>(first.scoreClass) * classIds_.size() + static_cast<size_t>(last.scoreClass)];
  if (pair.ready) return pair;
  // The score depends on the characters only through their grid strokes
  // and elements (and, for three characters, not on the middle one), so one
  // call of the run's own rules serves every name of the class pair.
  std::string given = first.text;
  if (length_ == 3) given += middle.text;
  if (length_ >= 2) given += last.text;
  CandidateInputs inputs;
  inputs.familyName = q_.family;
  inputs.givenName = given;
  inputs.fixedCharacter = q_.fixed;
  inputs.missingElement = missing_;
  inputs.fixedOption = !q_.fixed.empty();
  inputs.givenLength = length_;
  inputs.year = q_.birth.year;
  inputs.month = q_.birth.month;
  inputs.day = q_.birth.day;
  pair.score = ScoreCandidate(inputs).score;
  const ThreeTalentNumbers talents = ComputeThreeTalents(ComputeFiveGrids(q_.family, given));
  pair.luck = LookUpThreeTalentLuck(talents.heaven, talents.person, talents.earth);
  for (int n : {talents.heaven, talents.person, talents.earth}) {
    pair.talentElements += TalentElementText(TalentElementIndex(n));
  }
  pair.ready = true;
  return pair;
}

template <bool kExplain>
Search::Evaluation Search::Evaluate(const CharInfo* const* given, FinderName* explain) {
  Evaluation e;
  const CharInfo& first = *given[0];
  const CharInfo& last = *given[length_ - 1];
  const PairFacts& pair = Pair(first, *given[length_ == 3 ? 1 : 0], last);
  e.score = pair.score;
  const FinderFilters& f = q_.filters;
  if (!kExplain) {
    if (f.minScore && e.score < *f.minScore) return e;
    int strokes = familyStrokes_;
    for (int i = 0; i < length_; ++i) strokes += given[i]->gridStrokes;
    if (strokes < f.minStrokes || strokes > f.maxStrokes) return e;
  }

  // Sound: syllable codes and tones of the full name, family first.
  uint16_t codes[5];
  uint8_t tones[5];
  int indices[5];  // a name that writes the word is not heard as it
  size_t count = 0;
  for (const CharInfo& c : family_) {
    codes[count] = c.facts.code;
    indices[count] = c.facts.gbkIndex;
    tones[count++] = c.facts.tone;
  }
  int levels[3];
  for (int i = 0; i < length_; ++i) {
    codes[count] = given[i]->facts.code;
    indices[count] = given[i]->facts.gbkIndex;
    tones[count++] = given[i]->facts.tone;
    levels[i] = given[i]->facts.level;
  }
  const GivenWord givenWord = FindGivenWord(given, length_);
  ReadAsWord(givenWord, family_.size(), codes, tones);
  const uint32_t soundBits = facts_.SoundBits(codes, count, family_.size());
  const HomophoneFound homophone = facts_.Homophone(codes, count, family_.size(), indices);
  NameBand band = facts_.GivenNameBand(levels, static_cast<size_t>(length_));
  // The figures behind the bands stop at 2008; a name the recent reports
  // list among the most given is very common today, whatever they say.
  if (length_ == 2 && facts_.RecentTopName(given[0]->facts.gbkIndex, given[1]->facts.gbkIndex)) {
    band = NameBand::VeryCommon;
  }
  int32_t source = length_ == 2 ? facts_.SourceId(given[0]->facts.gbkIndex, given[1]->facts.gbkIndex) : -1;
  const int sourcePoints = SourcePoints(source, given);
  if (sourcePoints == 0) source = -1;  // a line that does not make the two characters a name is no source
  if (!kExplain) {
    if (homophone.tease) return e;  // a tease children know is in no list
    if (f.hideSoundWarnings && (soundBits != 0 || homophone.id >= 0)) return e;
    if (f.withSourceOnly && source < 0) return e;
    if (f.mostCommon != NameBand::Unknown || f.rarest != NameBand::Unknown) {
      if (band == NameBand::Unknown) return e;
      if (f.mostCommon != NameBand::Unknown && band < f.mostCommon) return e;
      if (f.rarest != NameBand::Unknown && band > f.rarest) return e;
    }
  }
  e.keep = true;

  auto& pts = e.points;
  auto reason = [explain](ReasonCode code, int points, std::string text) {
    if (kExplain && points != 0)
      explain->reasons.push_back(RankReason{PartOfReason(code), points, std::move(text), code});
  };

  pts[static_cast<size_t>(RankPart::Score)] = ScorePoints(e.score);
  if (kExplain) reason(R::RunScore, ScorePoints(e.score), Word("score") + " " + std::to_string(e.score));

  pts[static_cast<size_t>(RankPart::Talents)] = TalentPoints(pair.luck);
  if (kExplain) {
    reason(R::TalentLuck, TalentPoints(pair.luck),
           Word("talents") + " " + pair.talentElements + " " + std::string(TalentLuckText(pair.luck)));
  }

  const TonePoints tp = ScoreTones(tones, count);
  pts[static_cast<size_t>(RankPart::Tones)] = tp.points;
  if (kExplain) {
    if (tp.pattern == 1) reason(R::TonesAlternate, kToneAlternate, Word("tones_alternate"));
    if (tp.pattern == 2) reason(R::TonesVaried, kToneVaried, Word("tones_varied"));
    if (tp.pattern == 3) reason(R::TonesSame, kToneSame, std::to_string(count) + Word("tones_same"));
    if (tp.levelEnd) reason(R::LevelEnd, kLevelEnd, Word("level_end"));
  }

  // Sound: the knowledge's warnings, and the plain faults the finder sees
  // itself: a given character equal to, or read like, a family character.
  const int soundPenalty = facts_.SoundPenalty(codes, count, family_.size());
  int sound = soundPenalty;
  if (kExplain && soundPenalty != 0) {
    static const std::vector<std::string> words = {Word("repeated_syllable"), Word("same_initial"), Word("same_final")};
    for (const SoundNote& note : facts_.SoundNotes(codes, count, family_.size(), words)) {
      reason(R::SoundWarning, note.points, note.text);
    }
  }
  for (int i = 0; i < length_; ++i) {
    for (const CharInfo& fc : family_) {
      if (given[i]->text == fc.text) {
        sound += kSameAsFamily;
        if (kExplain) reason(R::SameAsFamily, kSameAsFamily, given[i]->text + Word("same_as_family"));
      } else if (fc.facts.syllable != 0 && given[i]->facts.syllable == fc.facts.syllable) {
        sound += kSameSoundAsFamily;
        if (kExplain) reason(R::SameSoundAsFamily, kSameSoundAsFamily, given[i]->text + Word("same_sound_as_family"));
      }
    }
  }
  // The same character twice with another between (晨艺晨) is no style of
  // naming; side by side (婷婷) it is, and the sound checks weigh it.
  if (length_ == 3 && given[0]->text == given[2]->text) {
    sound += kRepeatedApart;
    if (kExplain) reason(R::RepeatedApart, kRepeatedApart, given[0]->text + Word("repeated_apart"));
  }
  if (sound < kSoundFloor) {
    if (kExplain) reason(R::SoundFloor, kSoundFloor - sound, Word("sound_floor"));
    sound = kSoundFloor;
  }
  pts[static_cast<size_t>(RankPart::Sound)] = sound;

  if (homophone.id >= 0) {
    pts[static_cast<size_t>(RankPart::Homophone)] = homophone.points;
    if (kExplain) reason(R::Homophone, homophone.points, Word("homophone") + " " + facts_.HomophoneText(homophone.id));
  }

  const int popularity = PopularityPoints(band);
  if (kExplain) {
    reason(R::Band, popularity,
           Word(popularity == BandPoints(band) ? BandKey(band) : std::string_view("band_rare_family")));
  }
  pts[static_cast<size_t>(RankPart::Popularity)] = popularity;

  int characters = 0;
  for (int i = 0; i < length_; ++i) {
    const CharacterFacts& c = given[i]->facts;
    // How much a character is used now makes the name common: when the name
    // already loses points for it, the same fact earns the character none.
    const int recentPoints = RecentPoints(c.recentLevel);
    const bool countedAsCommon = popularity < 0 && recentPoints > 0;
    const int recentCounted = countedAsCommon ? 0 : recentPoints;
    const int gain = CharacterGain(c, recentCounted);
    characters += gain + c.functionPoints;
    if (kExplain && !countedAsCommon) {
      reason(R::CharacterNow, recentPoints, given[i]->text + " " + RecentWord(c.recentLevel, q_.sex == Sex::Male));
    }
    if (kExplain) {
      reason(R::CharacterGrade, GradePoints(c.grade), given[i]->text + " " + Word("grade_" + std::to_string(c.grade)));
      reason(R::CharacterTrend, TrendPoints(c.trend),
             given[i]->text + " " + Word("trend_" + std::to_string(c.trend + 2)));
      reason(R::FunctionCharacter, c.functionPoints, given[i]->text + " " + c.functionWhy);
      const int uncapped = recentCounted + GradePoints(c.grade) + TrendPoints(c.trend);
      reason(R::CharacterCeiling, gain - uncapped, given[i]->text + " " + Word("character_ceiling"));
    }
  }
  bool handJudged = false;
  for (int i = 0; i + 1 < length_; ++i) {
    if (!given[i]->facts.startsUnfitWord) continue;
    const UnfitWord unfit = facts_.Unfit(given[i]->facts.gbkIndex, given[i + 1]->facts.gbkIndex);
    characters += unfit.points;
    handJudged |= unfit.points != 0;
    if (kExplain && unfit.why)
      reason(R::UnfitWord, unfit.points, given[i]->text + given[i + 1]->text + " " + *unfit.why);
  }
  // The word lists' class of the pair, unless the hand list has judged it.
  if (!handJudged && givenWord.word) {
    const int points = WordPoints(givenWord.word);
    characters += points;
    if (kExplain) {
      reason(R::WordKind, points,
             given[givenWord.at]->text + given[givenWord.at + 1]->text +
                 std::string(WordKindReason(givenWord.word->kind)));
    }
  }
  if (given[0]->familyWord != 0) {
    characters += given[0]->familyWord;
    if (kExplain) {
      reason(R::FamilyWord, given[0]->familyWord,
             Word("family_word") + family_.back().text + given[0]->text + Word("family_word_end"));
    }
  }
  // Three characters read as a name when two of them make a name word and
  // the third goes with it (浩然 and 之, 子衿 and 悦); three popular
  // characters strung together read as a list.
  if (length_ == 3 && !handJudged && !HoldsNameWord(given, length_)) {
    characters += kThreeNoWord;
    if (kExplain) reason(R::ThreeNoWord, kThreeNoWord, Word("three_no_word"));
  }
  pts[static_cast<size_t>(RankPart::Characters)] = characters;

  if (source >= 0) {
    pts[static_cast<size_t>(RankPart::Source)] = sourcePoints;
    if (kExplain) reason(R::PoetrySource, sourcePoints, Word("source_from") + facts_.SourceText(source));
  }

  int sexPoints = 0;
  bool allOwn = true;
  bool anyOwn = false;
  bool allKnown = true;
  for (int i = 0; i < length_; ++i) {
    sexPoints += given[i]->sexPoints;
    allOwn &= given[i]->sexOwn;
    anyOwn |= given[i]->sexOwn;
    allKnown &= given[i]->facts.otherSexTenths >= 0;
    if (kExplain && given[i]->sexPoints != 0) {
      const bool clear = given[i]->sexPoints == kSexClear;
      const bool misfit = given[i]->sexPoints == kSexMisfit;
      const char* key = q_.sex == Sex::Male ? (clear    ? "sex_clear_boy"
                                               : misfit ? "sex_misfit_boy"
                                                        : "sex_leans_boy")
                                            : (clear    ? "sex_clear_girl"
                                               : misfit ? "sex_misfit_girl"
                                                        : "sex_leans_girl");
      reason(clear    ? R::SexClear
             : misfit ? R::SexMisfit
                      : R::SexLeans,
             given[i]->sexPoints, given[i]->text + " " + Word(key));
    }
  }
  // Characters each borne as often by either sex make a name that reads as
  // neither a girl's nor a boy's: one character of the child's sex is enough.
  if (sexPoints == 0 && allKnown && !anyOwn) {
    sexPoints = kSexNeither;
    if (kExplain)
      reason(R::SexNeither, kSexNeither, Word(q_.sex == Sex::Male ? "sex_neither_boy" : "sex_neither_girl"));
  }
  if (sexPoints == 0 && allOwn) {
    sexPoints = kSexFit;
    if (kExplain) reason(R::SexFit, kSexFit, Word(q_.sex == Sex::Male ? "sex_fit_boy" : "sex_fit_girl"));
  }
  pts[static_cast<size_t>(RankPart::SexFit)] = sexPoints;

  int writing = 0;
  for (int i = 0; i < length_; ++i) writing += given[i]->facts.writingStrokes;
  const int writingPoints = WritingPoints(writing, length_);
  pts[static_cast<size_t>(RankPart::Writing)] = writingPoints;
  if (kExplain)
    reason(R::Writing, writingPoints, Word(WritingKey(writingPoints)) + "(" + std::to_string(writing) + ")");

  pts[static_cast<size_t>(RankPart::Favourable)] = FavourPoints(given);
  if (kExplain) {
    for (int i = 0; i < length_; ++i) {
      const int points = given[i]->favour;
      if (points == 0) continue;
      reason(R::FavourableElement, points,
             given[i]->text + " " + Word("element_prefix") + std::string(given[i]->element) +
                 Word(points > 0 ? "element_favourable" : "element_unfavourable"));
    }
  }
  pts[static_cast<size_t>(RankPart::Zodiac)] = ZodiacPoints(given);
  if (kExplain && q_.preferZodiac) {
    for (int i = 0; i < length_; ++i) {
      const ZodiacSaying& z = given[i]->zodiac;
      if (z.lean == ZodiacLean::None) continue;
      const bool favoured = z.lean == ZodiacLean::Favoured;
      // The table's reasons open with 旧说, which the reason word already says.
      std::string_view why = z.reason;
      const std::string& told = Word("zodiac_told");
      if (why.substr(0, told.size()) == told) why.remove_prefix(told.size());
      reason(R::ZodiacSaying, favoured ? kZodiacFavoured : kZodiacAvoided,
             given[i]->text + " " + Word(favoured ? "zodiac_favoured" : "zodiac_avoided") + std::string(z.form) +
                 Word("zodiac_colon") + std::string(why));
    }
  }

  pts[static_cast<size_t>(RankPart::RealName)] = RealNamePoints(given);
  if (kExplain && length_ == 2) {
    const RealNameFound found = RealName(*given[0], *given[1]);
    if (found.real) {
      reason(R::RealName, found.points, given[0]->text + given[1]->text + Word(found.key));
    } else if (PlacePoints(given) != 0) {
      for (int i = 0; i < 2; ++i) {
        const int points = i == 0 ? given[0]->placeFirst : given[1]->placeSecond;
        if (points != 0)
          reason(R::NamePlace, points, Word("place_open") + given[i]->text + Word(PlaceKey(points, i == 0)));
      }
    }
  }

  int sum = 0;
  for (int p : pts) sum += p;
  e.rank = std::clamp(sum, 0, 100);
  if (kExplain) {
    explain->soundWarning = soundBits != 0 || homophone.id >= 0;
    explain->band = band;
    explain->talentLuck = std::string(TalentLuckText(pair.luck));
    if (source >= 0) {
      explain->source = facts_.SourceText(source);
      explain->sourceBook = facts_.SourceBook(source);
      explain->sourceApart = !facts_.SourceIsAdjacent(source);
    }
    const std::string& level = Word("tone_level");
    const std::string& oblique = Word("tone_oblique");
    const std::string& unknown = Word("tone_unknown");
    for (size_t i = 0; i < count; ++i) {
      explain->tones += IsLevel(tones[i]) ? level : IsOblique(tones[i]) ? oblique : unknown;
    }
  }
  return e;
}

// A line counts only when it makes the two characters a name: side by side
// as one word (the index says whether the pair holds together as a word
// across the poems, so 日斯 of 我日斯迈 does not count), or both in one line
// of a well-known poem. A function word makes no name of a line either.
int Search::SourcePoints(int32_t source, const CharInfo* const* given) const {
  if (source < 0 || given[0]->facts.functionPoints != 0 || given[1]->facts.functionPoints != 0) return 0;
  if (!facts_.SourceIsAdjacent(source)) return kSourceApart;
  if (!facts_.SourceIsWordLike(source)) return 0;
  return facts_.SourceIsEarly(source) ? kSource : kSourceLater;
}

RealNameFound Search::RealName(const CharInfo& first, const CharInfo& second) const {
  RealNameFound found;
  const auto it = std::lower_bound(first.realNames.begin(), first.realNames.end(), second.facts.gbkIndex,
                                   [](const RealGivenName& n, int index) { return n.second < index; });
  if (it == first.realNames.end() || it->second != second.facts.gbkIndex) return found;
  found.real = true;
  // A name of the other sex, or of the grandparents' time, shows a real name
  // but no name to give now: its last decade among the most given names is
  // before the 1980s, or a character is now used a quarter as much as then;
  // with no decade to go by (the most borne names of 1930-2008, the jieba
  // list's people), a character used half as much already dates it (淑娟,
  // 振国, 晓明).
  const char own = q_.sex == Sex::Male ? 'm' : 'f';
  const int falling = it->decade != 0 ? -1 : 0;  // a character's trend below this dates the name
  if ((it->sex != 0 && it->sex != own) || (it->decade != 0 && it->decade < 1980) || first.facts.trend < falling ||
      second.facts.trend < falling) {
    return found;
  }
  if (it->listed && it->decade >= 1990) {
    found.points = kRealNameRecent;
    found.key = "real_name_recent";
  } else if (it->listed) {
    found.points = kRealNameListed;
    found.key = "real_name_listed";
  } else if (it->people >= 3) {
    found.points = kRealNameMany;
    found.key = "real_name_many";
  } else if (it->people >= 2) {
    found.points = kRealNameFew;
    found.key = "real_name_few";
  } else if (it->people == 1) {
    found.points = kRealNameOne;
    found.key = "real_name_one";
  }
  return found;
}

void Search::Consider(const CharInfo* const* given, Best& best) {
  if (!HasRadicalAnywhere(given)) return;
  int ordinals[3] = {0, 0, 0};
  int familiarity = 0;
  for (int i = 0; i < length_; ++i) {
    ordinals[i] = (fixed_ && given[i] == &*fixed_) ? 0 : given[i]->ordinal;
    familiarity += given[i]->facts.level + 1;
  }
  // Most names cannot reach the list once it is full. When no filter needs
  // the sound checks or the source, a bound from the parts that are plain
  // table lookups settles them without those lookups: sound and homophone
  // only take points away, and a source adds at most its most (kComponents).
  if (canPrune_ && best.Full()) {
    const PairFacts& pair = Pair(*given[0], *given[length_ == 3 ? 1 : 0], *given[length_ - 1]);
    const FinderFilters& f = q_.filters;
    if (f.minScore && pair.score < *f.minScore) return;
    int strokes = familyStrokes_;
    for (int i = 0; i < length_; ++i) strokes += given[i]->gridStrokes;
    if (strokes < f.minStrokes || strokes > f.maxStrokes) return;
    uint8_t tones[5];
    size_t count = 0;
    for (const CharInfo& c : family_) tones[count++] = c.facts.tone;
    int levels[3];
    int popularity = 0;
    int sex = 0;
    bool allOwn = true;
    int writing = 0;
    uint16_t codes[5] = {};
    for (int i = 0; i < length_; ++i) {
      tones[count++] = given[i]->facts.tone;
      levels[i] = given[i]->facts.level;
      popularity += given[i]->worth;
      sex += given[i]->sexPoints;
      allOwn &= given[i]->sexOwn;
      writing += given[i]->facts.writingStrokes;
    }
    popularity += PopularityPoints(facts_.GivenNameBand(levels, static_cast<size_t>(length_)));
    const GivenWord givenWord = FindGivenWord(given, length_);
    ReadAsWord(givenWord, family_.size(), codes, tones);
    popularity += std::max(0, WordPoints(givenWord.word));
    // A hand-judged pair costs more than the missing name word, so the
    // missing word's cost is a safe part of the bound.
    if (length_ == 3 && !HoldsNameWord(given, length_)) popularity += kThreeNoWord;
    if (sex == 0 && allOwn) sex = kSexFit;
    const int bound =
        std::clamp(ScorePoints(pair.score) + TalentPoints(pair.luck) + ScoreTones(tones, count).points + popularity +
                       sex + WritingPoints(writing, length_) + MostPoints(RankPart::Sound) +
                       MostPoints(RankPart::Homophone) + (length_ == 2 ? MostPoints(RankPart::Source) : 0) +
                       ZodiacPoints(given) + FavourPoints(given) + RealNamePoints(given),
                   0, 100);
    if (OrderKey(bound, pair.score, familiarity, ordinals, length_) <= best.Floor()) {
      ++kept;
      return;
    }
  }
  const Evaluation e = Evaluate<false>(given, nullptr);
  if (!e.keep) return;
  ++kept;
  best.Add(OrderKey(e.rank, e.score, familiarity, ordinals, length_));
}

template <typename Progress>
void Search::Run(Best& best, const std::atomic<bool>* cancel, Progress&& progress) {
  const uint64_t n = chars_.size();
  considered = length_ == 3 && !fixed_ ? 0 : 1;
  for (int p = 0; p < length_ && considered != 0; ++p) considered *= (fixed_ && p + 1 == q_.fixedPosition) ? 1 : n;
  auto stopped = [&] {
    if (cancel && cancel->load(std::memory_order_relaxed)) cancelled = true;
    return cancelled;
  };
  const CharInfo* given[3] = {nullptr, nullptr, nullptr};
  if (length_ == 1) {
    for (const CharInfo* a : slots_[0]) {
      given[0] = a;
      Consider(given, best);
    }
  } else if (length_ == 2) {
    for (const CharInfo* a : slots_[0]) {
      if (stopped()) return;
      given[0] = a;
      for (const CharInfo* b : slots_[1]) {
        given[1] = b;
        Consider(given, best);
      }
      progress();
    }
  } else if (fixed_) {
    for (const CharInfo* a : slots_[0]) {
      if (stopped()) return;
      given[0] = a;
      for (const CharInfo* b : slots_[1]) {
        given[1] = b;
        for (const CharInfo* c : slots_[2]) {
          given[2] = c;
          Consider(given, best);
        }
      }
      progress();
    }
  } else {
    RunThree(best, cancel);
  }
  progress();
}

// Three characters with no fixed one: n^3 names are too many to look at
// (700 million for a library of 900). The score and the three talents
// depend only on the first and last characters, and every other part has a
// best case over the middle characters that is cheap to know. So each
// (first, last) pair gets the order key its best conceivable name would
// have; pairs are visited in that order, and the search ends at the first
// pair whose bound cannot beat the worst name kept. The budget bounds the
// work when ranks crowd together.
void Search::RunThree(Best& best, const std::atomic<bool>* cancel) {
  uint32_t middleTones = 0;
  int fewestStrokes = 1 << 20;
  for (const CharInfo* b : slots_[1]) {
    middleTones |= 1u << b->facts.tone;
    fewestStrokes = std::min(fewestStrokes, b->facts.writingStrokes);
  }
  // Popularity estimates of whole names and poetry sources cover one- and
  // two-character given names only; a middle character adds its own 用字
  // points (and, when asked, its zodiac and element points).
  auto zodiacOf = [this](const CharInfo* c) {
    if (!q_.preferZodiac) return 0;
    return c->zodiac.lean == ZodiacLean::Favoured  ? kZodiacFavoured
           : c->zodiac.lean == ZodiacLean::Avoided ? kZodiacAvoided
                                                   : 0;
  };
  // What a middle character can add to its (first, last) pair's bound, best
  // first: once one cannot lift the pair's name above the floor, no later
  // one can, and the pair is done. Most middles end there, so a pair costs
  // a handful of names instead of the whole library.
  auto middleGain = [&](const CharInfo* b) { return b->worth + zodiacOf(b) + b->favour; };
  std::vector<const CharInfo*> middles(slots_[1].begin(), slots_[1].end());
  std::stable_sort(middles.begin(), middles.end(),
                   [&](const CharInfo* x, const CharInfo* y) { return middleGain(x) > middleGain(y); });
  const int middleBest = middles.empty() ? 0 : middleGain(middles.front());
  uint8_t tones[5];
  size_t count = 0;
  for (const CharInfo& f : family_) tones[count++] = f.facts.tone;
  count += 3;

  struct Outer {
    uint64_t bound;
    const CharInfo* first;
    const CharInfo* last;
    int rankBound;  // unclamped, with the best middle's gain in it
    int familiarity;
    int64_t score;
  };
  std::vector<Outer> outers;
  outers.reserve(slots_[0].size() * slots_[2].size());
  for (const CharInfo* a : slots_[0]) {
    for (const CharInfo* c : slots_[2]) {
      const PairFacts& pair = Pair(*a, *a, *c);
      if (q_.filters.minScore && pair.score < *q_.filters.minScore) continue;
      tones[count - 3] = a->facts.tone;
      tones[count - 1] = c->facts.tone;
      int toneBest = -100;
      for (uint8_t t = 0; t < 6; ++t) {
        if (!(middleTones & (1u << t))) continue;
        tones[count - 2] = t;
        toneBest = std::max(toneBest, ScoreTones(tones, count).points);
      }
      const int sexBest = a->sexPoints + c->sexPoints < 0 ? a->sexPoints + c->sexPoints
                          : a->sexOwn && c->sexOwn        ? kSexFit
                                                          : 0;
      const int writingBest = WritingPoints(a->facts.writingStrokes + fewestStrokes + c->facts.writingStrokes, 3);
      const int rankBound =
          ScorePoints(pair.score) + TalentPoints(pair.luck) + toneBest + sexBest + writingBest + a->worth + c->worth +
          middleBest + MostPoints(RankPart::Sound) + MostPoints(RankPart::Homophone) + zodiacOf(a) + zodiacOf(c) +
          a->favour + c->favour +
          // No middle character can make a name word of a
          // pair that starts none and ends none; one that can
          // may earn the name word's points.
          (StartsNameWord(a->facts.gbkIndex) || EndsNameWord(c->facts.gbkIndex) ? kWordName : kThreeNoWord);
      const int ordinals[3] = {a->ordinal, 0, c->ordinal};  // middle ordinal 0: the best any middle can be
      const int familiarity = a->facts.level + 1 + c->facts.level + 1 + kMaxLevel + 1;
      outers.push_back({OrderKey(std::clamp(rankBound, 0, 100), pair.score, familiarity, ordinals, 3), a, c, rankBound,
                        familiarity, pair.score});
    }
  }
  std::sort(outers.begin(), outers.end(), [](const Outer& x, const Outer& y) { return x.bound > y.bound; });
  uint64_t evaluated = 0;
  const CharInfo* given[3];
  for (const Outer& o : outers) {
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      cancelled = true;
      return;
    }
    if ((best.Full() && o.bound <= best.Floor()) || evaluated >= q_.budget) {
      bounded = true;
      break;
    }
    given[0] = o.first;
    given[2] = o.last;
    const int ordinals[3] = {o.first->ordinal, 0, o.last->ordinal};
    for (const CharInfo* b : middles) {
      if (best.Full()) {
        const int rank = std::clamp(o.rankBound - middleBest + middleGain(b), 0, 100);
        if (OrderKey(rank, o.score, o.familiarity, ordinals, 3) <= best.Floor()) break;
      }
      given[1] = b;
      Consider(given, best);
      ++evaluated;
    }
    considered = evaluated;
  }
}

uint64_t Search::SoundKey(uint64_t key) const {
  uint64_t sound = 0;
  for (int p = 0; p < length_; ++p) {
    const CharInfo& c = fixed_ && p + 1 == q_.fixedPosition ? *fixed_ : chars_[kOrdinalMask - InvertedOrdinal(key, p)];
    // An unknown reading sounds like nothing else: the character stands for itself.
    const uint64_t id = c.facts.code != 0 ? c.facts.code : 0x10000u | static_cast<uint64_t>(c.ordinal & 0xFFFF);
    sound = (sound << 20) | id;
  }
  return sound;
}

int Search::FormReportRank(uint64_t key) const {
  if (length_ != 2) return 0;
  const std::string given = CharOfKey(key, 0).text + CharOfKey(key, 1).text;
  return LookUpRecentName(given, q_.sex == Sex::Male).rank;
}

int Search::FormFamiliarity(uint64_t key) const {
  int sum = 0;
  for (int p = 0; p < length_; ++p) sum += std::max(CharOfKey(key, p).facts.recentLevel, 0);
  return sum;
}

std::vector<uint64_t> Search::KnownFormsOf(uint64_t key, int moreFamiliar) {
  if (bySound_[0].empty()) {
    for (size_t p = 0; p < slots_.size(); ++p) {
      for (const CharInfo* c : slots_[p]) {
        if (c->facts.code != 0) bySound_[p][c->facts.code].push_back(c);
      }
    }
  }
  std::array<std::vector<const CharInfo*>, 3> same;
  for (int p = 0; p < length_; ++p) {
    const CharInfo& c = CharOfKey(key, p);
    std::vector<const CharInfo*>& place = same[static_cast<size_t>(p)];
    const auto it = bySound_[static_cast<size_t>(p)].find(c.facts.code);
    if ((fixed_ && p + 1 == q_.fixedPosition) || c.facts.code == 0 || it == bySound_[static_cast<size_t>(p)].end()) {
      place = {&c};
      continue;
    }
    place = it->second;
  }
  const int least = FormFamiliarity(key) + moreFamiliar;
  std::vector<uint64_t> forms;
  const CharInfo* given[3] = {nullptr, nullptr, nullptr};
  const auto visit = [&](const auto& self, int p) -> void {
    if (p == length_) {
      int familiarity = 0, keyFamiliarity = 0, ordinals[3] = {0, 0, 0};
      // A form parents know better by its characters is written with ones
      // no less given in any place; only a recent report's name need not be.
      bool noLessGiven = true;
      for (int i = 0; i < length_; ++i) {
        familiarity += std::max(given[i]->facts.recentLevel, 0);
        noLessGiven &= std::max(given[i]->facts.recentLevel, 0) >= std::max(CharOfKey(key, i).facts.recentLevel, 0);
        keyFamiliarity += given[i]->facts.level + 1;
        ordinals[i] = (fixed_ && given[i] == &*fixed_) ? 0 : given[i]->ordinal;
      }
      const bool reported = length_ == 2 && facts_.RecentTopName(given[0]->facts.gbkIndex, given[1]->facts.gbkIndex);
      if (!reported && (!noLessGiven || familiarity < least)) return;
      if (!HasRadicalAnywhere(given)) return;
      const Evaluation e = Evaluate<false>(given, nullptr);
      if (!e.keep) return;
      const uint64_t form = OrderKey(e.rank, e.score, keyFamiliarity, ordinals, length_);
      if (form != key) forms.push_back(form);
      return;
    }
    for (const CharInfo* c : same[static_cast<size_t>(p)]) {
      given[p] = c;
      self(self, p + 1);
    }
  };
  visit(visit, 0);
  std::sort(forms.begin(), forms.end(), std::greater<>());
  return forms;
}

std::string Search::SoundFormText(uint64_t listed, uint64_t other) const {
  std::string otherText;
  for (int p = 0; p < length_; ++p) otherText += CharOfKey(other, p).text;
  const bool male = q_.sex == Sex::Male;
  std::string text = Word("sound_form_open") + otherText + Word("sound_form_rank") + " " +
                     std::to_string(RankOfKey(other)) + Word("sound_form_close");
  if (other < listed) {
    // A recent report's form ranked too far below to stand for the sound.
    return text + Word("sound_form_kept") + RecentNameText(LookUpRecentName(otherText, male), male) +
           Word("sound_form_kept_end");
  }
  std::string given;
  for (int p = 0; p < length_; ++p) given += CharOfKey(listed, p).text;
  const RecentNameMark mark = length_ == 2 ? LookUpRecentName(given, male) : RecentNameMark{};
  if (mark.year != 0) return text + Word("sound_form_recent") + RecentNameText(mark, male);
  return text + Word("sound_form_familiar");
}

FinderName Search::Materialize(uint64_t key) {
  const CharInfo* given[3] = {nullptr, nullptr, nullptr};
  for (int p = 0; p < length_; ++p) {
    if (fixed_ && p + 1 == q_.fixedPosition) {
      given[p] = &*fixed_;
    } else {
      given[p] = &chars_[kOrdinalMask - InvertedOrdinal(key, p)];
    }
  }
  return Explain(given);
}

std::optional<FinderName> Search::ExplainUnits(const std::vector<std::string_view>& units) {
  if (static_cast<int>(units.size()) != length_) return std::nullopt;
  const CharInfo* given[3] = {nullptr, nullptr, nullptr};
  for (int p = 0; p < length_; ++p) {
    if (fixed_ && p + 1 == q_.fixedPosition) {
      given[p] = &*fixed_;
      continue;
    }
    const auto it = std::lower_bound(chars_.begin(), chars_.end(), units[static_cast<size_t>(p)],
                                     [](const CharInfo& c, std::string_view t) { return c.text < t; });
    if (it == chars_.end() || it->text != units[static_cast<size_t>(p)]) return std::nullopt;
    given[p] = &*it;
  }
  return Explain(given);
}

FinderName Search::Explain(const CharInfo* const* given) {
  FinderName name;
  const Evaluation e = Evaluate<true>(given, &name);
  name.rank = e.rank;
  name.score = e.score;
  name.points = e.points;
  for (int i = 0; i < length_; ++i) name.given += given[i]->text;
  name.full = q_.family + name.given;
  for (const CharInfo& f : family_) name.pinyin += (name.pinyin.empty() ? "" : " ") + f.facts.pinyin;
  const GivenWord givenWord = FindGivenWord(given, length_);
  for (int i = 0; i < length_; ++i) {
    const bool inWord = givenWord.word && givenWord.word->reading[0] != kUnknownSyllable &&
                        givenWord.word->reading[1] != kUnknownSyllable && (i == givenWord.at || i == givenWord.at + 1);
    name.pinyin +=
        " " + (inWord ? SyllableText(SyllableOf(givenWord.word->reading[i - givenWord.at])) : given[i]->facts.pinyin);
  }
  return name;
}

}  // namespace

std::string ReasonText(const RankReason& reason) {
  return reason.text + Word("points_open") + Signed(reason.points) + Word("points_close");
}

std::optional<FinderName> RankName(const FinderQuery& query, std::string_view given) {
  const std::vector<std::string_view> units = CharacterUnits(given);
  if (units.empty() || units.size() > 3) return std::nullopt;
  FinderQuery q;
  q.family = query.family;
  q.sex = query.sex;
  q.birth = query.birth;
  q.preferZodiac = query.preferZodiac;
  q.preferFavourable = query.preferFavourable;
  q.length = static_cast<int>(units.size());
  if (!query.fixed.empty() && query.fixedPosition >= 1 && query.fixedPosition <= q.length &&
      units[static_cast<size_t>(query.fixedPosition - 1)] == query.fixed) {
    q.fixed = query.fixed;
    q.fixedPosition = query.fixedPosition;
  }
  if (!CheckFinderQuery(q).empty()) return std::nullopt;
  CharacterLibrary library;
  for (std::string_view u : units) {
    if (GbkCodeIndex(u) < 0) return std::nullopt;
    library.emplace_back(u);
  }
  Search search(q, library);
  return search.ExplainUnits(units);
}

std::string_view RankPartId(RankPart part) { return kComponents[static_cast<size_t>(part)].id; }

RankPart ReasonPart(ReasonCode code) { return PartOfReason(code); }

std::string CheckFinderQuery(const FinderQuery& q) {
  const auto units = CharacterUnits(q.family);
  if (units.empty() || units.size() > 2) return "family name: one or two Chinese characters";
  for (std::string_view u : units) {
    if (GbkCodeIndex(u) < 0) return "family name: one or two Chinese characters";
  }
  if (q.length < 1 || q.length > 3) return "length: 1, 2 or 3";
  if (!q.fixed.empty()) {
    if (GbkCodeIndex(q.fixed) < 0) return "fixed character: exactly one Chinese character";
    if (q.length < 2) return "fixed character: needs a length of 2 or 3";
    if (q.fixedPosition < 1 || q.fixedPosition > q.length) return "fixed position: 1 up to the length";
  } else if (q.fixedPosition != 0) {
    return "fixed position: given without a fixed character";
  }
  for (const std::string& x : q.filters.excluded) {
    if (GbkCodeIndex(x) < 0) return "excluded characters: Chinese characters only";
  }
  for (int p = 0; p < 3; ++p) {
    const std::string& e = q.filters.element[static_cast<size_t>(p)];
    if (e.empty()) continue;
    if (p >= q.length) return "element: position beyond the length";
    bool known = false;
    for (int i = 0; i < 5; ++i) known |= e == TalentElementText(i);
    if (!known) return "element: one of 金 木 水 火 土";
  }
  if (q.filters.minStrokes > q.filters.maxStrokes) return "strokes: the lower end is above the upper";
  if (q.filters.mostCommon != NameBand::Unknown && q.filters.rarest != NameBand::Unknown &&
      q.filters.mostCommon > q.filters.rarest) {
    return "popularity: the range runs from more common to rarer";
  }
  if (q.filters.withSourceOnly && q.length != 2) return std::string(kSourceTwoOnlyMessage);
  if (q.top == 0) return "top: at least 1";
  if (q.perCharacter < 0) return "per-character: 0 (no limit) or more";
  return {};
}

namespace {

// How many order keys a search keeps. With a limit per character the list
// skips names, so the search keeps a deeper pool to choose the list from.
// A deeper pool lowers the floor that prunes the search, so it costs time:
// eight times the list for two characters (about 40% more), only twice for
// the bounded three-character search, where every name costs more. One
// character stands in one name only, so nothing is ever skipped there.
constexpr size_t kMostPool = size_t{1} << 20;

size_t PoolSize(const FinderQuery& q) {
  // No two listed names sound the same, so even without a limit per
  // character a few names are skipped: keep some spare.
  if (q.perCharacter <= 0 || q.length < 2) {
    return !q.oneNamePerSound || q.top >= kMostPool ? q.top : q.top + std::min<size_t>(q.top, 256);
  }
  const size_t factor = q.length == 2 ? 8 : 2;
  const size_t least = q.length == 2 ? 4096 : 2048;
  return q.top >= kMostPool / factor ? std::max(kMostPool, q.top) : std::max(q.top * factor, least);
}

// A familiar written form may stand for its sound over a better-ranked one
// this many rank points above it, no more: further apart, the better one
// earned its place by more than strokes and numbers (a source, a name word,
// no sound-alike, the three talents) and keeps it.
constexpr int kFormMargin = 6;
// A name of the recent reports loses up to this much for being so common:
// 重名 −2 against up to +4, and its characters' use now (up to +6) not
// counted again. Called aloud, a form written otherwise is just as common,
// so those points are no reason to prefer it.
constexpr int kCommonCost = 12;
// Far more given: the forms' characters differ by two levels or more (a
// level is a half decade of a character's share, so two are ten times).
constexpr int kFarMoreFamiliar = 2;

// The names of a list, best first, and for each the other written form of
// its sound the list names beside it (0: none): the better-ranked one it
// stands in for, or a recent report's form ranked too far below to stand.
struct ListedKeys {
  std::vector<uint64_t> keys;
  std::vector<uint64_t> other;
};

// Which written form stands for a sound, decided when the walk meets its
// best-ranked form `best`: that one, unless one of `forms` (the others
// parents may know better, best first) lies close enough below it: a name
// of the recent national reports (the best report rank first: 沐宸 over
// 沐辰; 梓涵 over 梓含), else one whose characters are far more given today.
// `other` is the form the listed name names beside it: the better-ranked
// one it stands in for, or a recent report's form too far below to stand.
struct SoundForms {
  uint64_t chosen = 0;  // 0: whichever form comes first may stand
  uint64_t other = 0;
};

template <typename Form>
SoundForms ChooseForm(uint64_t best, const std::vector<uint64_t>& forms, Form&& form) {
  SoundForms choice{best, 0};
  auto [reportRank, familiarity] = form(best);
  const int bestFamiliarity = familiarity;
  uint64_t recentBeyond = 0;
  for (uint64_t key : forms) {
    const auto [rank, known] = form(key);
    const int gap = RankOfKey(best) - RankOfKey(key);
    if (rank > 0 && reportRank == 0 && gap > kFormMargin + kCommonCost) {
      if (recentBeyond == 0) recentBeyond = key;
      continue;
    }
    const bool better = rank > 0 ? reportRank == 0 || rank < reportRank
                                 : reportRank == 0 && gap <= kFormMargin &&
                                       known >= bestFamiliarity + kFarMoreFamiliar && known > familiarity;
    if (better) {
      choice = {key, best};
      reportRank = rank;
      familiarity = known;
    }
  }
  if (choice.chosen == best && recentBeyond != 0) choice.other = recentBeyond;
  return choice;
}

// The list itself: the keys best first, one written form per sound (the
// same syllables in the same tones: 王睿 and 王瑞, 李欣 and 李心 are one name
// when called; names a tone apart, 沐琛 and 沐宸, are told apart by ear and
// are two names to a parent), and no name that would make more than
// `perCharacter` listed names hold one character, in whichever place: a
// parent reads 卓 in 卓然 and 禹卓 alike, and a list with it six times in
// twenty (three first, three second) reads as one name in variants. Of the
// first kHeadNames, at most kHeadPerCharacter hold one character. The fixed
// character is left alone, since every name holds it. A chosen form below
// the best waits for its own place in the order, so the list stays best
// first and the same however deep the pool.
template <typename SoundOf, typename FormsOf, typename Form>
ListedKeys ListKeys(const FinderQuery& q, const std::vector<uint64_t>& sorted, SoundOf&& soundOf, FormsOf&& formsOf,
                    Form&& form) {
  std::vector<uint16_t> used(q.perCharacter > 0 ? static_cast<size_t>(kOrdinalMask) + 1 : 0, 0);
  std::unordered_set<uint64_t> heard;
  std::unordered_map<uint64_t, SoundForms> decided;
  ListedKeys list;
  for (uint64_t key : sorted) {
    if (list.keys.size() >= q.top) break;
    uint64_t sound = 0;
    SoundForms* choice = nullptr;
    if (q.oneNamePerSound) {
      sound = soundOf(key);
      if (heard.count(sound) != 0) continue;
      auto it = decided.find(sound);
      if (it == decided.end()) it = decided.emplace(sound, ChooseForm(key, formsOf(key), form)).first;
      choice = &it->second;
      if (choice->chosen != 0 && choice->chosen != key) continue;
    }
    size_t slots[3];
    int free = 0;
    bool crowded = false;
    if (q.perCharacter > 0) {
      const int limit = list.keys.size() < kHeadNames ? std::min(q.perCharacter, kHeadPerCharacter) : q.perCharacter;
      for (int p = 0; p < q.length && p < 3; ++p) {
        if (!q.fixed.empty() && p + 1 == q.fixedPosition) continue;
        slots[free] = InvertedOrdinal(key, p);
        // A doubled name (欣欣) holds its character once more than it shows.
        bool again = false;
        for (int i = 0; i < free; ++i) again |= slots[i] == slots[free];
        crowded |= used[slots[free]] + (again ? 1 : 0) >= limit;
        ++free;
      }
    }
    if (crowded) {
      // The chosen form is crowded out: a later form may stand instead.
      if (choice) *choice = SoundForms{};
      continue;
    }
    for (int i = 0; i < free; ++i) ++used[slots[i]];
    if (q.oneNamePerSound) heard.insert(sound);
    list.keys.push_back(key);
    list.other.push_back(choice ? choice->other : 0);
  }
  return list;
}

}  // namespace

// A pool that held fewer names than passed, cut short by the names the list
// skips (for their sound, or the limit per character): a deeper search lists
// what looking at every name would. Rare with a real library, where the pool
// has spare; a library of a few same-sounding characters needs it.
bool NeedsDeeperPool(const FinderQuery& query, const Search& search, size_t listed, size_t pool) {
  return listed < query.top && search.kept > pool && pool < kMostPool && !search.bounded && !search.cancelled;
}

FinderResult FindNames(const FinderQuery& query, const CharacterLibrary& library, const std::atomic<bool>* cancel) {
  FinderResult result;
  if (!CheckFinderQuery(query).empty()) return result;
  for (size_t pool = PoolSize(query);; pool = std::min(pool * 4, kMostPool)) {
    Search search(query, library);
    Best best(pool);
    search.Run(best, cancel, [] {});
    result.considered = search.considered;
    result.kept = search.kept;
    result.bounded = search.bounded;
    result.cancelled = search.cancelled;
    if (search.cancelled) return result;
    const ListedKeys list = ListKeys(
        query, best.Sorted(), [&](uint64_t k) { return search.SoundKey(k); },
        [&](uint64_t k) { return search.KnownFormsOf(k, kFarMoreFamiliar); },
        [&](uint64_t k) { return std::make_pair(search.FormReportRank(k), search.FormFamiliarity(k)); });
    if (NeedsDeeperPool(query, search, list.keys.size(), pool)) continue;
    for (size_t i = 0; i < list.keys.size(); ++i) {
      result.names.push_back(search.Materialize(list.keys[i]));
      if (list.other[i] != 0) result.names.back().soundForm = search.SoundFormText(list.keys[i], list.other[i]);
    }
    return result;
  }
}

// ---------------------------------------------------------------------------
struct FinderSearch::Shared {
  std::atomic<bool> cancel{false};
  mutable std::mutex mutex;
  std::condition_variable finished;
  Progress progress;
  std::vector<FinderName> ready;
  bool over = false;
  std::function<void()> onReady;

  // Ends the search: the last onReady runs before Wait returns, so a caller
  // that waits has seen every call.
  void Finish(FinderSearch::Status status) {
    {
      std::lock_guard lock(mutex);
      progress.status = status;
    }
    if (onReady) onReady();
    {
      std::lock_guard lock(mutex);
      over = true;
    }
    finished.notify_all();
  }

  void Update(const std::function<void(Progress&)>& change, bool notify) {
    {
      std::lock_guard lock(mutex);
      change(progress);
    }
    if (notify && onReady) onReady();
  }
};

// The worker: scan, then hand the names out in growing batches, best first,
// so a list view can show the first page at once and fill in the rest.
static void RunFinderWorker(const std::shared_ptr<FinderSearch::Shared>& shared, const FinderQuery& query,
                            const CharacterLibrary& library) {
  using Status = FinderSearch::Status;
  auto finish = [&shared](Status status) { shared->Finish(status); };
  const std::string problem = CheckFinderQuery(query);
  if (!problem.empty()) {
    shared->Update([&problem](FinderSearch::Progress& p) { p.message = problem; }, false);
    finish(Status::BadQuery);
    return;
  }
  shared->Update([](FinderSearch::Progress& p) { p.status = Status::Scanning; }, false);
  std::unique_ptr<Search> kept;
  ListedKeys list;
  for (size_t pool = PoolSize(query);; pool = std::min(pool * 4, kMostPool)) {
    auto search = std::make_unique<Search>(query, library);
    Best best(pool);
    search->Run(best, &shared->cancel, [&] {
      shared->Update(
          [&search](FinderSearch::Progress& p) {
            p.considered = search->considered;
            p.kept = search->kept;
          },
          false);
    });
    if (search->cancelled) {
      finish(Status::Cancelled);
      return;
    }
    list = ListKeys(
        query, best.Sorted(), [&](uint64_t k) { return search->SoundKey(k); },
        [&](uint64_t k) { return search->KnownFormsOf(k, kFarMoreFamiliar); },
        [&](uint64_t k) { return std::make_pair(search->FormReportRank(k), search->FormFamiliarity(k)); });
    if (NeedsDeeperPool(query, *search, list.keys.size(), pool)) continue;
    kept = std::move(search);
    break;
  }
  Search& search = *kept;
  shared->Update(
      [&search](FinderSearch::Progress& p) {
        p.considered = search.considered;
        p.kept = search.kept;
        p.bounded = search.bounded;
        p.status = Status::Streaming;
      },
      false);
  size_t next = 0;
  size_t batch = 50;
  while (next < list.keys.size()) {
    if (shared->cancel.load()) {
      finish(Status::Cancelled);
      return;
    }
    std::vector<FinderName> names;
    const size_t end = std::min(list.keys.size(), next + batch);
    for (; next < end; ++next) {
      names.push_back(search.Materialize(list.keys[next]));
      if (list.other[next] != 0) names.back().soundForm = search.SoundFormText(list.keys[next], list.other[next]);
    }
    {
      std::lock_guard lock(shared->mutex);
      shared->progress.handedOut += names.size();
      for (FinderName& n : names) shared->ready.push_back(std::move(n));
    }
    if (shared->onReady) shared->onReady();
    batch *= 4;
  }
  finish(Status::Done);
}

FinderSearch::FinderSearch(FinderQuery query, LibrarySettings libraries, std::function<void()> onReady)
    : shared_(std::make_shared<Shared>()) {
  shared_->onReady = std::move(onReady);
  worker_ = std::thread([shared = shared_, query = std::move(query), libraries = std::move(libraries)] {
    LibraryLoadResult loaded = LoadCharacterLibrary(query.sex, libraries);
    if (loaded.status != LibraryStatus::Loaded) {
      shared->Finish(loaded.status == LibraryStatus::MissingFile ? Status::LibraryMissing : Status::LibraryUnreadable);
      return;
    }
    RunFinderWorker(shared, query, loaded.library);
  });
}

FinderSearch::FinderSearch(FinderQuery query, CharacterLibrary library, std::function<void()> onReady)
    : shared_(std::make_shared<Shared>()) {
  shared_->onReady = std::move(onReady);
  worker_ = std::thread([shared = shared_, query = std::move(query), library = std::move(library)] {
    RunFinderWorker(shared, query, library);
  });
}

FinderSearch::~FinderSearch() {
  Cancel();
  if (worker_.joinable()) worker_.join();
}

void FinderSearch::Cancel() { shared_->cancel.store(true); }

std::vector<FinderName> FinderSearch::TakeReady() {
  std::lock_guard lock(shared_->mutex);
  std::vector<FinderName> out;
  out.swap(shared_->ready);
  return out;
}

FinderSearch::Progress FinderSearch::CurrentProgress() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->progress;
}

void FinderSearch::Wait() {
  std::unique_lock lock(shared_->mutex);
  shared_->finished.wait(lock, [this] { return shared_->over; });
}

}  // namespace velmora
