#include "knowledge/sound_checks.h"

#include <algorithm>
#include <array>

#include "knowledge/name_insight_texts.h"
#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kHomophonesText;
}

namespace velmora {
namespace {

constexpr size_t kMaxWindow = 4;

bool IsLevel(int tone) { return tone == 1 || tone == 2; }
bool IsOblique(int tone) { return tone == 3 || tone == 4; }
bool HasTone(int tone) { return tone >= 1 && tone <= 4; }

// A neutral tone in either place agrees with anything.
bool TonesAgree(int a, int b) { return a == 5 || b == 5 || a == b; }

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

// The list and an open-addressing index keyed by the accent form of its
// syllables, so one probe finds every entry a window could sound like.
struct HomophoneIndex {
  std::vector<HomophoneEntry> entries;
  std::vector<uint8_t> isFigure;
  std::vector<uint64_t> keys;     // 0 = empty slot
  std::vector<int32_t> heads;     // first entry of the slot's chain
  std::vector<int32_t> next;      // per entry: next entry with the same key, or -1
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

  HomophoneIndex() {
    ForEachDataLine(embedded::kHomophonesText, [&](std::string_view line) {
      std::array<std::string_view, 4> fields;
      size_t n = 0;
      while (n < 4) {
        const size_t tab = line.find('\t');
        fields[n++] = line.substr(0, tab);
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
      }
      if (n != 4) return;
      HomophoneEntry entry{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                           std::string(fields[3]), {}};
      std::string_view reading = fields[1];
      while (!reading.empty()) {
        const size_t blank = reading.find(' ');
        entry.codes.push_back(NumberedSyllableCode(reading.substr(0, blank)));
        if (blank == std::string_view::npos) break;
        reading.remove_prefix(blank + 1);
      }
      const bool usable = entry.codes.size() >= 2 && entry.codes.size() <= kMaxWindow &&
                          entry.codes.size() * 2 == entry.word.size() &&
                          std::find(entry.codes.begin(), entry.codes.end(), kUnknownSyllable) == entry.codes.end();
      if (usable) entries.push_back(std::move(entry));
    });
    size_t size = 16;
    while (size < entries.size() * 2) size <<= 1;
    keys.assign(size, 0);
    heads.assign(size, -1);
    next.assign(entries.size(), -1);
    mask = size - 1;
    isFigure.resize(entries.size());
    // Chains keep list order: walk backwards and push to the front.
    for (size_t e = entries.size(); e-- > 0;) {
      isFigure[e] = entries[e].category == "figure";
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

HomophoneMatch Compare(const SyllableCode* window, const std::vector<SyllableCode>& entry) {
  bool sameSyllables = true, tonesAgree = true;
  for (size_t i = 0; i < entry.size(); ++i) {
    sameSyllables = sameSyllables && TonelessIdOf(window[i]) == TonelessIdOf(entry[i]);
    tonesAgree = tonesAgree && TonesAgree(ToneOf(window[i]), ToneOf(entry[i]));
  }
  if (sameSyllables) return tonesAgree ? HomophoneMatch::Toned : HomophoneMatch::Toneless;
  return tonesAgree ? HomophoneMatch::Accent : HomophoneMatch::None;
}

// Calls hit(entry, match) for every entry some window sounds like.
template <typename Hit>
void ForEachHomophone(const SyllableCode* codes, size_t count, size_t familyCount, Hit&& hit) {
  const HomophoneIndex& index = Index();
  for (size_t start = 0; start < count; ++start) {
    for (size_t length = 2; length <= kMaxWindow && start + length <= count; ++length) {
      if (start + length <= familyCount) continue;  // inside the family name
      const SyllableCode* window = codes + start;
      if (std::find(window, window + length, kUnknownSyllable) != window + length) break;
      for (int32_t e = index.Find(HomophoneIndex::KeyOf(window, length)); e >= 0;
           e = index.next[static_cast<size_t>(e)]) {
        const bool figure = index.isFigure[static_cast<size_t>(e)];
        // A person is heard in a name that starts with their name, or in a
        // given name that is their whole name (王张飞).
        if (figure && start != 0 && !(start == familyCount && start + length == count)) continue;
        const HomophoneMatch match = Compare(window, index.entries[static_cast<size_t>(e)].codes);
        // A name is taken for a person's only when it sounds exactly the same.
        if (match == HomophoneMatch::Toned || (match != HomophoneMatch::None && !figure)) hit(e, match);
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
    warnings.push_back({"three_equal_tones", FillNameInsightText("three_equal_tones", JoinedText(full, start, start + 3),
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

int FindHomophoneCode(const SyllableCode* codes, size_t count, size_t familyCount, HomophoneMatch* match) {
  int best = -1;
  HomophoneMatch bestMatch = HomophoneMatch::None;
  ForEachHomophone(codes, count, familyCount, [&](int32_t e, HomophoneMatch m) {
    if (m > bestMatch) {
      best = e;
      bestMatch = m;
    }
  });
  if (match) *match = bestMatch;
  return best;
}

std::vector<HomophoneHit> FindHomophones(const std::vector<Syllable>& full, size_t familyCount) {
  const std::vector<SyllableCode> codes = CodesOf(full);
  std::vector<std::pair<int32_t, HomophoneMatch>> found;
  ForEachHomophone(codes.data(), codes.size(), familyCount, [&](int32_t e, HomophoneMatch m) {
    for (auto& [entry, match] : found) {
      if (entry == e) {
        match = std::max(match, m);
        return;
      }
    }
    found.emplace_back(e, m);
  });
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<HomophoneHit> hits;
  const HomophoneIndex& index = Index();
  for (const auto& [e, match] : found) {
    const HomophoneEntry& entry = index.entries[static_cast<size_t>(e)];
    hits.push_back({entry.word, entry.reason, entry.category, match == HomophoneMatch::Toned, match});
  }
  return hits;
}

const std::vector<HomophoneEntry>& HomophoneList() { return Index().entries; }

void LoadSoundChecks() {
  LoadNameReadings();
  (void)Index();
  (void)NameInsightText("");
}

}  // namespace velmora
