#include "knowledge/sound_checks.h"

#include <algorithm>
#include <array>

#include "knowledge/name_insight_texts.h"
#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kSoundWordsText;
extern const std::string_view kLackableWordsText;
}  // namespace velmora::embedded

namespace velmora {
namespace {

constexpr size_t kMaxWindow = 4;

bool IsLevel(int tone) { return tone == 1 || tone == 2; }
bool IsOblique(int tone) { return tone == 3 || tone == 4; }
bool HasTone(int tone) { return tone >= 1 && tone <= 4; }

// A name is read in full tones, so a neutral tone (瘤子 liú zi) is heard as
// another tone than 刘子 liú zǐ; the match is then one in other tones.
bool TonesAgree(int a, int b) { return a == b; }

// Every pair of neighbours that involves the given name: the family name is
// not the parents' choice.
template <typename Visit>
void ForEachNeighbourPair(size_t count, size_t familyCount, Visit&& visit) {
  const size_t first = familyCount > 0 ? familyCount - 1 : 0;
  for (size_t i = first; i + 1 < count; ++i) visit(i);
}

uint32_t PairBits(SyllableCode a, SyllableCode b, size_t i, size_t familyCount) {
  if (a == kUnknownSyllable || b == kUnknownSyllable) return 0;
  const uint16_t ia = TonelessIdOf(a);
  const uint16_t ib = TonelessIdOf(b);
  if (ia == ib) return i + 1 == familyCount ? kSoundEchoesFamily : kSoundRepeated;
  const SyllableParts& pa = PartsOf(ia);
  const SyllableParts& pb = PartsOf(ib);
  uint32_t bits = 0;
  if (pa.initial != 0 && pa.initial == pb.initial) bits |= kSoundSameInitial;
  if (pa.final != 0 && pa.final == pb.final) bits |= kSoundSameFinal;
  return bits;
}

// Index of the first syllable of a run of three with one tone, or -1.
int ThreeEqualStart(const SyllableCode* codes, size_t count) {
  for (size_t i = 0; i + 2 < count; ++i) {
    const int t = ToneOf(codes[i]);
    if (codes[i] != kUnknownSyllable && HasTone(t) && codes[i + 1] != kUnknownSyllable && ToneOf(codes[i + 1]) == t &&
        codes[i + 2] != kUnknownSyllable && ToneOf(codes[i + 2]) == t) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

uint32_t ToneBits(const SyllableCode* codes, size_t count) {
  if (count < 3) return 0;
  if (ThreeEqualStart(codes, count) >= 0) return kSoundThreeEqual;
  bool allLevel = true, allOblique = true;
  for (size_t i = 0; i < count; ++i) {
    const int t = codes[i] == kUnknownSyllable ? 0 : ToneOf(codes[i]);
    allLevel = allLevel && IsLevel(t);
    allOblique = allOblique && IsOblique(t);
  }
  if (allLevel) return kSoundAllLevel;
  if (allOblique) return kSoundAllOblique;
  return 0;
}

// How a word's category is heard in a name. Swearing is heard whatever the
// tones; bodily, deathly and illness words nearly so; insults and teasing
// words when the tones mostly agree; misfortune only in its own tones.
// People are weighed apart: a namesake is no insult, but a villain or a
// figure children laugh at is.
enum class Harshness : uint8_t { Mild, Rude, Harsh, Vulgar, Bodily, Namesake, IllFame, Everyday };

Harshness HarshnessOf(std::string_view category) {
  if (category == "vulgar") return Harshness::Vulgar;
  if (category == "body") return Harshness::Bodily;
  if (category == "death" || category == "illness") return Harshness::Harsh;
  if (category == "insult" || category == "slang" || category == "teasing") return Harshness::Rude;
  if (category == "figure") return Harshness::Namesake;
  if (category == "villain" || category == "comic") return Harshness::IllFame;
  if (category == "everyday") return Harshness::Everyday;
  return Harshness::Mild;
}

// How much a category weighs when a word of it is heard plainly in a name
// by everyone.
int CategoryBase(std::string_view category) {
  if (category == "vulgar") return 34;
  if (category == "body" || category == "insult" || category == "teasing" || category == "death") return 30;
  if (category == "lack" || category == "illness") return 28;
  if (category == "slang") return 25;
  if (category == "unlucky" || category == "everyday") return 12;
  return 0;
}

// How a window's tones compare with the word's; finer than HomophoneMatch,
// since one tone off is heard far more readily than every tone off.
enum ToneFit : uint8_t { kNoFit = 0, kAccentFit = 1, kAllTonesOff = 2, kSomeTonesOff = 3, kTonesAgree = 4 };

// Percent factors: weight 0-4, then the tone fit for each harshness (none,
// accent, every tone off, some tones off, tones agree).
constexpr int kWeightPercent[5] = {30, 50, 75, 100, 100};
constexpr int kFitPercent[5][5] = {
    {0, 35, 60, 60, 100},  // Mild
    {0, 25, 35, 75, 100},  // Rude
    {0, 35, 55, 85, 100},  // Harsh
    {0, 45, 85, 95, 100},  // Vulgar
    {0, 35, 55, 85, 100},  // Bodily
};
// A tease children know (weight 4) is heard whatever the tones and the category.
constexpr int kKnownTeaseFitPercent[5] = {0, 50, 90, 90, 100};
// A dictionary word of a mild category nobody made a tease of is heard only
// in its own tones.
constexpr int kDictionaryMildFitPercent[5] = {0, 0, 35, 35, 100};
constexpr int kKnownTeaseWeight = 4;
// A plain word of every day (公寓, 畅通) is a comic coincidence only when the
// name says it in its tones; one tone off it is faint, further off nothing.
constexpr int kEverydayFitPercent[5] = {0, 0, 0, 30, 100};
// However plainly heard, such a word is a smile, not a wound: at most heard
// when one listens for it, never as strong as an insult.
constexpr int kEverydayMostStrength = kStrongStrength - 1;

HomophoneMatch MatchOf(ToneFit fit) {
  switch (fit) {
    case kTonesAgree: return HomophoneMatch::Toned;
    case kSomeTonesOff:
    case kAllTonesOff: return HomophoneMatch::Toneless;
    case kAccentFit: return HomophoneMatch::Accent;
    case kNoFit: break;
  }
  return HomophoneMatch::None;
}

// A name that sounds like a person. A namesake of the most famous is worth
// knowing, no more; a name that only begins with a person's name is a note.
// A villain's or a laughing-stock's name is a tease in any tones when it is
// the whole name (or the whole given name), and still plain when the name
// begins with it.
int PersonStrength(bool illFame, int weight, ToneFit fit, bool wholeName, bool wholeGiven, size_t start) {
  const bool toned = fit == kTonesAgree;
  const bool toneless = fit == kSomeTonesOff || fit == kAllTonesOff;
  if (illFame) {
    if (wholeName) return toned ? 40 : toneless ? 34 : fit == kAccentFit ? 20 : 0;
    if (wholeGiven) return toned ? 32 : toneless ? 24 : 0;
    return start == 0 && toned ? 20 : start == 0 && toneless ? 10 : 0;
  }
  if (wholeName || wholeGiven) {
    if (toned) return weight >= 3 ? 14 : 9;
    return toneless && weight >= 3 ? 12 : 0;
  }
  return start == 0 && toned ? 4 : 0;
}

// The strength of a hit (see SoundAlikeLevel), 0 when nobody would hear it.
int HitStrength(int base, Harshness harshness, bool dictionary, int weight, ToneFit fit, size_t start, size_t length,
                size_t count, size_t familyCount) {
  const bool wholeName = start == 0 && length == count && familyCount > 0;
  const bool wholeGiven = start == familyCount && start + length == count && familyCount > 0;
  if (harshness == Harshness::Namesake || harshness == Harshness::IllFame) {
    return PersonStrength(harshness == Harshness::IllFame, weight, fit, start == 0 && length == count, wholeGiven,
                          start);
  }
  // A full name that is the word itself (宋忠 送终, 关才 棺材) is heard by
  // every listener every time the name is called, however rarely the word
  // is written: at least as known as a common word. So, for any word but a
  // misfortune's, is a full name one tone off a word we chose, a bodily or
  // vulgar word (the playground's favourites, however seldom written) or
  // another word the dictionary shows in common use (a rarer one needs its
  // own tones: 刘紫 is not 瘤子, 林惟 not 临危).
  if (wholeName &&
      (fit == kTonesAgree ||
       (fit == kSomeTonesOff && harshness != Harshness::Mild &&
        weight >= (dictionary && harshness != Harshness::Bodily && harshness != Harshness::Vulgar ? 2 : 1)))) {
    weight = std::max(weight, 3);
  }
  const bool known = weight >= kKnownTeaseWeight;
  if (known) base = std::max(base, 30);
  const int* fits = known                                        ? kKnownTeaseFitPercent
                    : harshness == Harshness::Everyday           ? kEverydayFitPercent
                    : dictionary && harshness == Harshness::Mild ? kDictionaryMildFitPercent
                                                                 : kFitPercent[static_cast<int>(harshness)];
  int percent = kWeightPercent[std::clamp(weight, 0, kKnownTeaseWeight)] * fits[fit] / 100;
  // Where the word lies: a full name that is the word is heard whole every
  // time the name is called; a word the family name starts is heard first;
  // one that fills the given name is heard whenever the child is called; a
  // word inside the name blends into the rest. Heard in other tones, a harsh
  // word needs the full name to carry it, or the given name when only some
  // tones are off.
  if (wholeName)
    percent = percent * 135 / 100;
  else if (start == 0 && familyCount > 0)
    percent = percent * 125 / 100;
  else if (!wholeGiven)
    percent = percent * 60 / 100;
  if (!wholeName && !known && harshness != Harshness::Mild &&
      (fit == kAllTonesOff || (fit == kSomeTonesOff && !wholeGiven))) {
    percent = percent * 45 / 100;
  }
  if (length >= 3) percent = percent * 120 / 100;
  const int strength = std::min(base * percent / 100, harshness == Harshness::Everyday ? kEverydayMostStrength : 100);
  return strength >= kLeastStrength ? strength : 0;
}

// The list and an open-addressing index keyed by the accent form of its
// syllables, so one probe finds every entry a window could sound like.
struct HomophoneIndex {
  std::vector<HomophoneEntry> entries;
  std::vector<Harshness> harshness;
  std::vector<uint8_t> base;   // strength of the category, before the other factors
  std::vector<uint64_t> keys;  // 0 = empty slot
  std::vector<int32_t> heads;  // first entry of the slot's chain
  std::vector<int32_t> next;   // per entry: next entry with the same key, or -1
  uint64_t mask = 0;

  static uint64_t KeyOf(const SyllableCode* codes, size_t n) {
    uint64_t key = n;  // never 0 for n >= 1
    for (size_t i = 0; i < n; ++i) key = (key << 14) | (PartsOf(TonelessIdOf(codes[i])).accentId & 0x3FFF);
    return key;
  }
  static uint64_t Mix(uint64_t key) {
    key ^= key >> 31;
    key *= 0x9E3779B97F4A7C15ull;
    return key ^ (key >> 29);
  }
  int32_t Find(uint64_t key) const {
    for (uint64_t slot = Mix(key) & mask;; slot = (slot + 1) & mask) {
      if (keys[slot] == key) return heads[slot];
      if (keys[slot] == 0) return -1;
    }
  }

  static std::vector<SyllableCode> CodesOfReading(std::string_view reading) {
    std::vector<SyllableCode> codes;
    while (!reading.empty()) {
      const size_t blank = reading.find(' ');
      codes.push_back(NumberedSyllableCode(reading.substr(0, blank)));
      if (blank == std::string_view::npos) break;
      reading.remove_prefix(blank + 1);
    }
    return codes;
  }
  void Add(HomophoneEntry entry) {
    for (size_t i = 0; i + 1 < entry.word.size(); i += 2)
      entry.characters.push_back(GbkCodeIndex(entry.word.substr(i, 2)));
    const bool usable = entry.codes.size() >= 2 && entry.codes.size() <= kMaxWindow &&
                        entry.codes.size() * 2 == entry.word.size() &&
                        std::find(entry.codes.begin(), entry.codes.end(), kUnknownSyllable) == entry.codes.end();
    if (usable) entries.push_back(std::move(entry));
  }

  HomophoneIndex() {
    ForEachDataLine(embedded::kSoundWordsText, [&](std::string_view line) {
      std::array<std::string_view, 6> fields;
      size_t n = 0;
      while (n < fields.size()) {
        const size_t tab = line.find('\t');
        fields[n++] = line.substr(0, tab);
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
      }
      if (n < 5 || fields[3].size() != 1 || fields[3][0] < '0' || fields[3][0] > '4') return;
      HomophoneEntry entry{std::string(fields[0]),
                           std::string(fields[1]),
                           std::string(fields[2]),
                           std::string(fields[4]),
                           CodesOfReading(fields[1]),
                           fields[3][0] - '0',
                           false,
                           n >= 6 && fields[5] == "cedict",
                           {}};
      Add(std::move(entry));
    });
    // 吴 is heard as 无: a given name that is a word of looks, gifts or
    // virtue is then heard as lacking it. Only the whole name counts (吴 and
    // two given syllables), so 吴欣怡 is not 无心 by this rule.
    static const std::string wu = Utf8ToGbkLossy("无");
    const SyllableCode wuCode = NumberedSyllableCode("wu2");
    ForEachDataLine(embedded::kLackableWordsText, [&](std::string_view word) {
      if (word.size() != 4) return;
      const Syllable first = GivenCharacterSyllable(word.substr(0, 2));
      const Syllable second = GivenCharacterSyllable(word.substr(2, 2));
      HomophoneEntry entry{
          wu + std::string(word), {}, "lack", {}, {wuCode, CodeOf(first), CodeOf(second)}, 2, true, true, {}};
      Add(std::move(entry));
    });
    size_t size = 16;
    while (size < entries.size() * 2) size <<= 1;
    keys.assign(size, 0);
    heads.assign(size, -1);
    next.assign(entries.size(), -1);
    mask = size - 1;
    harshness.resize(entries.size());
    // Chains keep list order: walk backwards and push to the front.
    base.resize(entries.size());
    for (size_t e = entries.size(); e-- > 0;) {
      harshness[e] = HarshnessOf(entries[e].category);
      base[e] = static_cast<uint8_t>(CategoryBase(entries[e].category));
      const uint64_t key = KeyOf(entries[e].codes.data(), entries[e].codes.size());
      uint64_t slot = Mix(key) & mask;
      while (keys[slot] != 0 && keys[slot] != key) slot = (slot + 1) & mask;
      keys[slot] = key;
      next[e] = heads[slot];
      heads[slot] = static_cast<int32_t>(e);
    }
  }
};

const HomophoneIndex& Index() {
  static const HomophoneIndex index;
  return index;
}

ToneFit Compare(const SyllableCode* window, const std::vector<SyllableCode>& entry) {
  bool sameSyllables = true;
  size_t agree = 0;
  for (size_t i = 0; i < entry.size(); ++i) {
    sameSyllables = sameSyllables && TonelessIdOf(window[i]) == TonelessIdOf(entry[i]);
    agree += TonesAgree(ToneOf(window[i]), ToneOf(entry[i]));
  }
  if (sameSyllables) return agree == entry.size() ? kTonesAgree : agree > 0 ? kSomeTonesOff : kAllTonesOff;
  return agree == entry.size() ? kAccentFit : kNoFit;
}

// Whether the window's own characters (GbkCodeIndex, when known) are the
// plain word of every day it sounds like: then the name is that word.
bool WritesTheWord(const HomophoneEntry& entry, const int* characters, size_t start, size_t length) {
  if (characters == nullptr || entry.category != "everyday" || entry.characters.size() != length) return false;
  for (size_t i = 0; i < length; ++i) {
    if (characters[start + i] < 0 || characters[start + i] != entry.characters[i]) return false;
  }
  return true;
}

// Calls hit(entry, match, strength, start, length) for every entry some
// window is heard as.
template <typename Hit>
void ForEachHomophone(const SyllableCode* codes, size_t count, size_t familyCount, const int* characters, Hit&& hit) {
  const HomophoneIndex& index = Index();
  for (size_t start = 0; start < count; ++start) {
    for (size_t length = 2; length <= kMaxWindow && start + length <= count; ++length) {
      if (start + length <= familyCount) continue;  // inside the family name
      const SyllableCode* window = codes + start;
      if (std::find(window, window + length, kUnknownSyllable) != window + length) break;
      for (int32_t e = index.Find(HomophoneIndex::KeyOf(window, length)); e >= 0;
           e = index.next[static_cast<size_t>(e)]) {
        const HomophoneEntry& entry = index.entries[static_cast<size_t>(e)];
        if (entry.wholeName && !(start == 0 && length == count && familyCount == 1)) continue;
        if (WritesTheWord(entry, characters, start, length)) continue;
        const ToneFit fit = Compare(window, entry.codes);
        if (fit == kNoFit) continue;
        const int strength = HitStrength(index.base[static_cast<size_t>(e)], index.harshness[static_cast<size_t>(e)],
                                         entry.dictionary, entry.weight, fit, start, length, count, familyCount);
        if (strength > 0) hit(e, MatchOf(fit), strength, start, length);
      }
    }
  }
}

std::vector<SyllableCode> CodesOf(const std::vector<Syllable>& full) {
  std::vector<SyllableCode> codes;
  codes.reserve(full.size());
  for (const Syllable& s : full) codes.push_back(CodeOf(s));
  return codes;
}

std::string JoinedText(const std::vector<Syllable>& full, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    if (i > from) out += ' ';
    out += SyllableText(full[i]);
  }
  return out;
}

}  // namespace

std::string TonePattern(const std::vector<Syllable>& full) {
  static const std::string level = Utf8ToGbkLossy("平");
  static const std::string oblique = Utf8ToGbkLossy("仄");
  static const std::string unknown = Utf8ToGbkLossy("？");
  std::string out;
  for (const Syllable& s : full) {
    out += !IsKnown(s) ? unknown : IsLevel(s.tone) ? level : IsOblique(s.tone) ? oblique : unknown;
  }
  return out;
}

uint32_t CheckNameSoundCodes(const SyllableCode* codes, size_t count, size_t familyCount) {
  uint32_t bits = ToneBits(codes, count);
  ForEachNeighbourPair(count, familyCount, [&](size_t i) { bits |= PairBits(codes[i], codes[i + 1], i, familyCount); });
  return bits;
}

std::vector<SoundWarning> CheckNameSound(const std::vector<Syllable>& full, size_t familyCount) {
  const std::vector<SyllableCode> codes = CodesOf(full);
  std::vector<SoundWarning> warnings;
  const uint32_t tone = ToneBits(codes.data(), codes.size());
  if (tone & kSoundThreeEqual) {
    const size_t start = static_cast<size_t>(ThreeEqualStart(codes.data(), codes.size()));
    warnings.push_back(
        {"three_equal_tones", FillNameInsightText("three_equal_tones", JoinedText(full, start, start + 3),
                                                  std::to_string(full[start].tone))});
  } else if (tone & kSoundAllLevel) {
    warnings.push_back({"all_level", std::string(NameInsightText("all_level"))});
  } else if (tone & kSoundAllOblique) {
    warnings.push_back({"all_oblique", std::string(NameInsightText("all_oblique"))});
  }
  ForEachNeighbourPair(codes.size(), familyCount, [&](size_t i) {
    const uint32_t bits = PairBits(codes[i], codes[i + 1], i, familyCount);
    const std::string a = SyllableText(full[i]);
    const std::string b = SyllableText(full[i + 1]);
    static constexpr std::pair<uint32_t, std::string_view> kKinds[] = {
        {kSoundEchoesFamily, "echoes_family"},
        {kSoundRepeated, "repeated_syllable"},
        {kSoundSameInitial, "same_initial"},
        {kSoundSameFinal, "same_final"},
    };
    for (const auto& [bit, kind] : kKinds) {
      if (bits & bit) warnings.push_back({std::string(kind), FillNameInsightText(kind, a, b)});
    }
  });
  return warnings;
}

SoundAlikeLevel SoundAlikeLevelOf(int strength) {
  if (strength >= kTeaseStrength) return SoundAlikeLevel::Tease;
  if (strength >= kStrongStrength) return SoundAlikeLevel::Strong;
  if (strength >= kMildStrength) return SoundAlikeLevel::Mild;
  return strength > 0 ? SoundAlikeLevel::Note : SoundAlikeLevel::None;
}

int FindHomophoneCode(const SyllableCode* codes, size_t count, size_t familyCount, HomophoneMatch* match, int* strength,
                      const int* characters) {
  int best = -1;
  int bestStrength = 0;
  HomophoneMatch bestMatch = HomophoneMatch::None;
  ForEachHomophone(codes, count, familyCount, characters, [&](int32_t e, HomophoneMatch m, int s, size_t, size_t) {
    if (s > bestStrength || (s == bestStrength && m > bestMatch)) {
      best = e;
      bestMatch = m;
      bestStrength = s;
    }
  });
  if (match) *match = bestMatch;
  if (strength) *strength = bestStrength;
  return best;
}

namespace {

std::string LevelText(SoundAlikeLevel level) {
  switch (level) {
    case SoundAlikeLevel::Tease: return std::string(NameInsightText("level_tease"));
    case SoundAlikeLevel::Strong: return std::string(NameInsightText("level_strong"));
    case SoundAlikeLevel::Mild: return std::string(NameInsightText("level_mild"));
    case SoundAlikeLevel::Note: return std::string(NameInsightText("level_note"));
    case SoundAlikeLevel::None: break;
  }
  return {};
}

// "杨伟读作 yáng wěi，姓氏打头，最先被听到；指……；谐音明显……"
std::string HitReason(const std::vector<Syllable>& full, const std::string& nameText, const HomophoneEntry& entry,
                      const HomophoneHit& hit, size_t familyCount) {
  static const std::string semicolon = Utf8ToGbkLossy("；");
  std::string out = FillNameInsightText("alike_where", nameText, JoinedText(full, hit.start, hit.start + hit.length));
  if (hit.category == "lack") {
    out += semicolon + std::string(NameInsightText("why_lack"));
  } else if (hit.category == "figure" || hit.category == "villain" || hit.category == "comic") {
    out += semicolon + entry.reason;
    if (hit.match != HomophoneMatch::Toned) out += semicolon + std::string(NameInsightText("why_figure_toneless"));
    if (hit.length < full.size() && !(hit.start == familyCount && hit.start + hit.length == full.size())) {
      out += semicolon + std::string(NameInsightText("why_figure_prefix"));
    }
  } else {
    if (hit.category == "everyday") {
      static const std::string comma = Utf8ToGbkLossy("，");
      out += semicolon + FillNameInsightText("everyday_heard", entry.word) + comma + entry.reason;
    } else {
      out += semicolon + entry.reason;
    }
    if (hit.start == 0 && familyCount > 0) out += semicolon + std::string(NameInsightText("why_family"));
    if (entry.weight >= 3) out += semicolon + std::string(NameInsightText("why_well_known"));
  }
  return out + semicolon + LevelText(hit.level);
}

}  // namespace

std::vector<HomophoneHit> FindHomophones(const std::vector<Syllable>& full, size_t familyCount) {
  return FindHomophones(full, familyCount, {});
}

std::vector<HomophoneHit> FindHomophones(const std::vector<Syllable>& full, size_t familyCount,
                                         const std::vector<std::string>& characters) {
  const std::vector<SyllableCode> codes = CodesOf(full);
  std::vector<HomophoneHit> hits;
  const HomophoneIndex& index = Index();
  // A name whose own characters are a plain word of every day is that word,
  // not heard as it: how such a word reads in a name is another check's.
  std::vector<int> written;
  if (characters.size() == codes.size()) {
    for (const std::string& c : characters) written.push_back(GbkCodeIndex(c));
  }
  ForEachHomophone(codes.data(), codes.size(), familyCount, written.empty() ? nullptr : written.data(),
                   [&](int32_t e, HomophoneMatch m, int s, size_t start, size_t length) {
                     const HomophoneEntry& entry = index.entries[static_cast<size_t>(e)];
                     for (HomophoneHit& h : hits) {
                       if (h.soundsLike == entry.word) {
                         if (s > h.strength) {
                           h.strength = s;
                           h.match = m;
                           h.start = start;
                           h.length = length;
                         }
                         return;
                       }
                     }
                     HomophoneHit hit;
                     hit.soundsLike = entry.word;
                     hit.reason = entry.reason;  // index into entries kept below through soundsLike
                     hit.category = entry.category;
                     hit.match = m;
                     hit.strength = s;
                     hit.start = start;
                     hit.length = length;
                     hits.push_back(std::move(hit));
                   });
  std::stable_sort(hits.begin(), hits.end(), [](const HomophoneHit& a, const HomophoneHit& b) {
    return a.strength != b.strength ? a.strength > b.strength : a.match > b.match;
  });
  for (HomophoneHit& hit : hits) {
    hit.toned = hit.match == HomophoneMatch::Toned;
    hit.level = SoundAlikeLevelOf(hit.strength);
    const auto it = std::find_if(index.entries.begin(), index.entries.end(),
                                 [&](const HomophoneEntry& entry) { return entry.word == hit.soundsLike; });
    std::string nameText;
    for (size_t i = hit.start; i < hit.start + hit.length && i < characters.size(); ++i) nameText += characters[i];
    hit.reason = HitReason(full, nameText, *it, hit, familyCount);
  }
  return hits;
}

const std::vector<HomophoneEntry>& HomophoneList() { return Index().entries; }

std::string HomophoneShortText(const HomophoneEntry& entry) {
  return entry.category == "everyday" ? FillNameInsightText("everyday_word", entry.word) : entry.word;
}

void LoadSoundChecks() {
  LoadNameReadings();
  (void)Index();
  (void)NameInsightText("");
}

}  // namespace velmora
