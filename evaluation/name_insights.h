// What a parent asks about a name beyond its score: how it sounds with the
// family name, what it could be heard as, what its characters mean, how
// common it is and where it comes from. All texts are GBK.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/evaluation_report.h"
#include "knowledge/name_readings.h"
#include "knowledge/sound_checks.h"

namespace velmora {

struct CharacterInsight {
  std::string character;     // one given-name character (or a stray byte)
  std::string reading;       // tone-marked pinyin; empty when unknown
  std::string gloss;         // short Chinese gloss; empty when none
  std::string englishGloss;  // ASCII; empty when none
  std::string popularity;    // band text (很常见 …); empty when unknown
};

struct NameSource {
  std::string line, title, author, collection;
  bool adjacent = false;  // the two characters stand side by side in the line
  bool wordLike = false;  // ...and there make a word, not two words' edges
};

// What the old zodiac sayings say of one given character's radical.
struct ZodiacNote {
  std::string character;
  bool favoured = false;  // else avoided
  std::string form;       // the radical as the saying writes it
  std::string reason;     // "旧说…"
};

struct NameInsightRecord {
  std::vector<Syllable> syllables;  // the family name's, then the given name's
  size_t familyCount = 0;
  std::vector<std::string> readings;  // per syllable; 无资料 when unknown
  std::string tones;                  // 平仄 pattern, ？ for an unknown tone
  std::vector<SoundWarning> sound;
  std::vector<HomophoneHit> homophones;
  std::vector<CharacterInsight> given;  // per given-name character
  std::string givenPopularity;          // how often the whole given name occurs, as a band; empty when unknown
  std::optional<NameSource> source;
  // A line holds both characters but does not make them a name (they only
  // meet across a word's edge, or one stands as a function word): no source,
  // and the report says why rather than that no line holds them.
  bool sourceUnfit = false;
  // The birth year's animal and what its sayings say of the characters; the
  // row is left out while no animal is known.
  std::string zodiacAnimal;
  std::vector<ZodiacNote> zodiac;
};

// Any bytes are accepted: what is not known is left empty (or 无资料 in the
// readings), never an error.
NameInsightRecord NameInsights(std::string_view family, std::string_view given, bool male);

// Adds what the zodiac sayings of `animal` (GBK "龙") say of the given
// characters; an empty animal (a date outside the calendar) adds nothing.
void AddZodiacSayings(NameInsightRecord& record, std::string_view animal);

// The report section "名字解读": a heading, the framing sentence and one
// row per topic, for appending after the evaluation report's last row.
std::vector<ReportRun> NameInsightRuns(const NameInsightRecord& record);

// A one-line notice (GBK, ending in "\r\n") when the birth moment lies
// outside the calendar's years, whose chart and lunar date are then empty;
// nullopt inside them.
std::optional<std::string> BirthRangeNotice(const BirthTime& birth);

}  // namespace velmora
