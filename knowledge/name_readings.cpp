#include "knowledge/name_readings.h"

#include <array>
#include <memory>
#include <unordered_map>

#include "knowledge/knowledge_words.h"
#include "knowledge/lexicon.h"
#include "knowledge/pinyin.h"
#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kFamilyReadingsText;
extern const std::string_view kGivenReadingsText;
extern const std::string_view kNameCharReadingsText;
}  // namespace velmora::embedded

namespace velmora {
namespace {

// Splits a toneless syllable into its initial and its final as a rhyme
// hears it: y- and w- are spelling, not sounds (you has the final iu, like
// liu), the u after j, q, x and y is ü, and the i after z, c, s and after
// zh, ch, sh, r is not the i of li but one of two buzzing vowels of their
// own: si and li do not rhyme, nor do si and shi; shi and ri do.
void SplitSyllable(std::string_view s, std::string& initial, std::string& final) {
  initial.clear();
  final.clear();
  if (s.empty()) return;
  if (s.front() == 'y') {
    std::string_view rest = s.substr(1);
    if (!rest.empty() && rest.front() == 'u') {
      final = "v" + std::string(rest.substr(1));
    } else if (!rest.empty() && rest.front() == 'i') {
      final = std::string(rest);
    } else {
      final = "i" + std::string(rest);
    }
    if (final == "iou") final = "iu";
    return;
  }
  if (s.front() == 'w') {
    std::string_view rest = s.substr(1);
    final = rest == "u" ? std::string("u") : "u" + std::string(rest);
    if (final == "uei") final = "ui";
    if (final == "uen") final = "un";
    return;
  }
  static constexpr std::string_view kTwoLetter[] = {"zh", "ch", "sh"};
  for (std::string_view two : kTwoLetter) {
    if (s.substr(0, 2) == two) {
      initial = two;
      final = s.substr(2);
      if (final == "i") final = "-ir";
      return;
    }
  }
  constexpr std::string_view kOneLetter = "bpmfdtnlgkhjqxrzcs";
  if (kOneLetter.find(s.front()) != std::string_view::npos && s.size() > 1) {
    initial = s.substr(0, 1);
    final = s.substr(1);
    if ((initial == "j" || initial == "q" || initial == "x") && final.front() == 'u') final.front() = 'v';
    if (final == "i" && initial == "r") final = "-ir";
    if (final == "i" && (initial == "z" || initial == "c" || initial == "s")) final = "-iz";
    return;
  }
  final = s;  // a, e, o, er, ...
}

// What a listener with a common regional accent hears: no retroflex
// initials, n and l merged, -ing/-eng as -in/-en.
std::string AccentForm(const std::string& initial, const std::string& final) {
  std::string i = initial;
  if (i == "zh" || i == "ch" || i == "sh") i.resize(1);
  if (i == "n") i = "l";
  std::string f = final == "-ir" ? std::string("-iz") : final;
  if (f.size() >= 3 && f.compare(f.size() - 3, 3, "ing") == 0)
    f.erase(f.size() - 1);
  else if (f.size() >= 3 && f.compare(f.size() - 3, 3, "eng") == 0)
    f.erase(f.size() - 1);
  return i + "|" + f;
}

struct Interner {
  std::vector<std::string> names{""};
  std::unordered_map<std::string, uint16_t> ids;
  uint16_t Intern(const std::string& name) {
    auto [it, added] = ids.emplace(name, static_cast<uint16_t>(names.size()));
    if (added) names.push_back(name);
    return it->second;
  }
};

struct Tables {
  Interner toneless, initials, finals, accents;
  std::vector<SyllableParts> parts{SyllableParts{}};
  std::array<SyllableCode, kGbkCodeCount> given{};
  // The full table's customary readings before the modern standard ones
  // replace them: the report's sounds row keeps these.
  std::array<SyllableCode, kGbkCodeCount> customary{};
  std::array<SyllableCode, kGbkCodeCount> singleFamily{};
  std::unordered_map<std::string, std::vector<SyllableCode>> families;

  // "zhong1" -> code; 0 when the text is not a numbered syllable.
  SyllableCode Parse(std::string_view numbered) {
    if (numbered.size() < 2) return kUnknownSyllable;
    const char digit = numbered.back();
    if (digit < '1' || digit > '5') return kUnknownSyllable;
    const std::string text(numbered.substr(0, numbered.size() - 1));
    for (char c : text) {
      if (c < 'a' || c > 'z') return kUnknownSyllable;
    }
    const uint16_t id = toneless.Intern(text);
    if (id == parts.size()) {
      std::string initial, final;
      SplitSyllable(text, initial, final);
      SyllableParts p;
      p.initial = initial.empty() ? 0 : static_cast<uint8_t>(initials.Intern(initial));
      p.final = finals.Intern(final);
      p.accentId = accents.Intern(AccentForm(initial, final));
      parts.push_back(p);
    }
    return static_cast<SyllableCode>((id << 3) | (digit - '0'));
  }

  Tables() {
    ForEachDataLine(embedded::kGivenReadingsText, [&](std::string_view line) {
      const size_t tab = line.find('\t');
      const int index = GbkCodeIndex(line.substr(0, tab));
      if (tab == std::string_view::npos || index < 0) return;
      given[static_cast<size_t>(index)] = Parse(line.substr(tab + 1));
    });
    customary = given;
    // The usual modern reading of the standard characters, as a name takes it
    // (长 cháng, 卓 zhuó), over the first dictionary value of the full table.
    ForEachDataLine(embedded::kNameCharReadingsText, [&](std::string_view line) {
      const size_t tab = line.find('\t');
      const int index = GbkCodeIndex(line.substr(0, tab));
      if (tab == std::string_view::npos || index < 0) return;
      const SyllableCode code = Parse(line.substr(tab + 1));
      if (code != kUnknownSyllable) given[static_cast<size_t>(index)] = code;
    });
    ForEachDataLine(embedded::kFamilyReadingsText, [&](std::string_view line) {
      const size_t tab = line.find('\t');
      if (tab == std::string_view::npos || tab == 0 || tab % 2 != 0) return;
      std::vector<SyllableCode> codes;
      std::string_view rest = line.substr(tab + 1);
      while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        codes.push_back(Parse(rest.substr(0, blank)));
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
      }
      const std::string key(line.substr(0, tab));
      if (codes.size() != key.size() / 2) return;
      if (codes.size() == 1) singleFamily[static_cast<size_t>(GbkCodeIndex(key))] = codes.front();
      families.emplace(key, std::move(codes));
    });
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

// Pieces of a text: a lead byte with its partner is one character, any
// other byte is a piece of its own that no table knows.
template <typename Visit>
void ForEachPiece(std::string_view text, Visit&& visit) {
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const size_t width = (byte >= 0x81 && byte <= 0xFE && i + 1 < text.size()) ? 2 : 1;
    visit(text.substr(i, width));
    i += width;
  }
}

SyllableCode PieceCode(const Tables& t, std::string_view piece, bool family) {
  const int index = GbkCodeIndex(piece);
  if (index < 0) return kUnknownSyllable;
  if (family && t.singleFamily[static_cast<size_t>(index)] != kUnknownSyllable) {
    return t.singleFamily[static_cast<size_t>(index)];
  }
  return t.given[static_cast<size_t>(index)];
}

// Tone-marked vowels in GBK, [vowel][tone-1], vowels a e i o u ü.
struct MarkedVowels {
  MarkedVowels() {
    static constexpr std::string_view kWords[6][4] = {
        {words::kVowelA1, words::kVowelA2, words::kVowelA3, words::kVowelA4},
        {words::kVowelE1, words::kVowelE2, words::kVowelE3, words::kVowelE4},
        {words::kVowelI1, words::kVowelI2, words::kVowelI3, words::kVowelI4},
        {words::kVowelO1, words::kVowelO2, words::kVowelO3, words::kVowelO4},
        {words::kVowelU1, words::kVowelU2, words::kVowelU3, words::kVowelU4},
        {words::kVowelV1, words::kVowelV2, words::kVowelV3, words::kVowelV4}};
    for (int v = 0; v < 6; ++v) {
      for (int t = 0; t < 4; ++t) marked[v][t] = std::string(kWords[v][t]);
    }
    plainU = std::string(words::kVowelUmlaut);
  }
  std::string marked[6][4];
  std::string plainU;
};

const MarkedVowels& Vowels() {
  static const MarkedVowels vowels;
  return vowels;
}

int VowelIndex(char c) {
  switch (c) {
    case 'a': return 0;
    case 'e': return 1;
    case 'i': return 2;
    case 'o': return 3;
    case 'u': return 4;
    case 'v': return 5;
    default: return -1;
  }
}

}  // namespace

bool IsKnown(const Syllable& syllable) { return !syllable.toneless.empty() && syllable.tone != 0; }

SyllableCode GivenCharacterCode(std::string_view character) {
  const int index = GbkCodeIndex(character);
  return index < 0 ? kUnknownSyllable : GetTables().given[static_cast<size_t>(index)];
}

size_t FamilyNameCodes(std::string_view family, SyllableCode* out) {
  const Tables& t = GetTables();
  if (const auto found = t.families.find(std::string(family)); found != t.families.end()) {
    const size_t n = std::min(found->second.size(), kMaxFamilySyllables);
    for (size_t i = 0; i < n; ++i) out[i] = found->second[i];
    return n;
  }
  size_t n = 0;
  ForEachPiece(family, [&](std::string_view piece) {
    if (n < kMaxFamilySyllables) out[n++] = PieceCode(t, piece, true);
  });
  return n;
}

SyllableCode CodeOf(const Syllable& syllable) {
  const Tables& t = GetTables();
  if (syllable.tone < 1 || syllable.tone > 5) return kUnknownSyllable;
  const auto found = t.toneless.ids.find(syllable.toneless);
  if (found == t.toneless.ids.end() || found->second == 0) return kUnknownSyllable;
  return static_cast<SyllableCode>((found->second << 3) | syllable.tone);
}

SyllableCode NumberedSyllableCode(std::string_view numbered) {
  if (numbered.size() < 2) return kUnknownSyllable;
  Syllable s;
  s.toneless = std::string(numbered.substr(0, numbered.size() - 1));
  s.tone = numbered.back() - '0';
  return CodeOf(s);
}

Syllable SyllableOf(SyllableCode code) {
  const Tables& t = GetTables();
  const uint16_t id = TonelessIdOf(code);
  if (code == kUnknownSyllable || id >= t.toneless.names.size()) return {};
  Syllable s;
  s.toneless = t.toneless.names[id];
  s.tone = ToneOf(code);
  SplitSyllable(s.toneless, s.initial, s.final);
  return s;
}

const SyllableParts& PartsOf(uint16_t tonelessId) {
  const Tables& t = GetTables();
  return tonelessId < t.parts.size() ? t.parts[tonelessId] : t.parts.front();
}

size_t TonelessSyllableCount() { return GetTables().toneless.names.size() - 1; }

void LoadNameReadings() {
  (void)GetTables();
  (void)Vowels();
}

std::vector<Syllable> FamilyNameSyllables(std::string_view family) {
  const Tables& t = GetTables();
  std::vector<Syllable> out;
  if (const auto found = t.families.find(std::string(family)); found != t.families.end()) {
    for (SyllableCode code : found->second) out.push_back(SyllableOf(code));
    return out;
  }
  ForEachPiece(family, [&](std::string_view piece) { out.push_back(SyllableOf(PieceCode(t, piece, true))); });
  return out;
}

Syllable GivenCharacterSyllable(std::string_view character) { return SyllableOf(GivenCharacterCode(character)); }

std::string SyllableText(const Syllable& syllable) {
  if (!IsKnown(syllable)) return {};
  const std::string& s = syllable.toneless;
  // The mark goes on a or e, on the o of ou, else on the last vowel.
  size_t mark = s.find('a');
  if (mark == std::string::npos) mark = s.find('e');
  if (mark == std::string::npos) mark = s.find("ou");
  if (mark == std::string::npos) mark = s.find_last_of("iouv");
  const MarkedVowels& vowels = Vowels();
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const int vowel = VowelIndex(s[i]);
    if (i == mark && vowel >= 0 && syllable.tone >= 1 && syllable.tone <= 4) {
      out += vowels.marked[vowel][syllable.tone - 1];
    } else if (s[i] == 'v') {
      out += vowels.plainU;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string FamilyNameReadingText(std::string_view family) {
  const std::vector<Syllable> syllables = FamilyNameSyllables(family);
  std::string out;
  size_t i = 0;
  ForEachPiece(family, [&](std::string_view piece) {
    const Syllable& s = syllables[i++];
    out += IsKnown(s) ? SyllableText(s) : PinyinText(piece);
  });
  return out;
}

std::string CustomaryReadingText(std::string_view character) {
  const int index = GbkCodeIndex(character);
  const Syllable s = SyllableOf(index < 0 ? kUnknownSyllable : GetTables().customary[static_cast<size_t>(index)]);
  return IsKnown(s) ? SyllableText(s) : PinyinText(character);
}

std::string GivenNameReadingText(std::string_view given) {
  // Read in context: a word of the name takes the word's reading.
  const std::vector<std::string_view> units = CharacterUnits(given);
  std::vector<SyllableCode> codes(units.size());
  ReadGivenCharacters(units.data(), units.size(), codes.data());
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    const Syllable s = SyllableOf(codes[i]);
    out += IsKnown(s) ? SyllableText(s) : PinyinText(units[i]);
  }
  return out;
}

}  // namespace velmora
