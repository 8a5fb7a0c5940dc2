// What a reader of Chinese knows about the two-character words of name
// characters: whether a pair is a word, how it is read, how common it is and
// what kind of word it is. Built from the jieba dictionary, CC-CEDICT and the
// modern standard readings (tools/lexicon); loaded on first use, so a command
// that never asks pays nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "knowledge/name_readings.h"

namespace velmora {

enum class WordClass : uint8_t {
  None,      // no word: a free pair, judged by its characters
  NameWord,  // a word that reads as a name (浩然, 致远, 俊杰)
  Plain,     // an everyday word: reads as a word, not a name (高兴, 飞翔, 依然)
  Proper,    // a proper name: a place, a person, a rank at court, a brand, a god
  IllOmen,   // a word whose sense is of death, illness or grief
};

// Why a word has its class; the finder's and the report's reasons say it.
enum class WordKind : uint8_t {
  None,
  Word,      // a name word
  Given,     // a name word the word list knows mostly as a given name (志强)
  Function,  // an adverb, conjunction, pronoun, measure word…
  Verb,
  Adjective,
  Noun,
  Place,
  Person,
  Title,  // a rank or title at court (婕妤)
  Brand,
  Deity,
  Organisation,
  ProperName,  // any other proper name: a country, a firm, a book (越南, 奥迪)
  Ill,
  Reign,     // an emperor's reign title (乾隆)
  Religion,  // a word of a faith's books or rites (雅歌 as a book of the Bible)
  Creature,  // an animal, a bird, a beast of legend (麒麟)
  Book,      // a kind of book (韵书)
  People,    // a word for a kind of person (文豪)
  Wordlike,  // a word with no sense that makes a name (静心): reads as a word
  Poetic,    // a word of classical poetry (长风): reads as a name
  Modern,    // a good word of today's language the poets do not use (诚实): a name, plainly
};

struct LexiconWord {
  WordClass wordClass = WordClass::None;
  WordKind kind = WordKind::None;
  uint32_t frequency = 0;                                          // jieba count; 0 when only CC-CEDICT has the word
  SyllableCode reading[2] = {kUnknownSyllable, kUnknownSyllable};  // the word's reading
};

// A two-character GBK word (four bytes) made of name characters; nullopt for
// a pair the lexicon lacks and for any other input.
std::optional<LexiconWord> LookUpWord(std::string_view word);
// The same by the characters' GbkCodeIndex: O(1), no allocation.
const LexiconWord* LookUpWordByIndex(int firstGbkIndex, int secondGbkIndex);

// Whether a name word (WordClass::NameWord) starts, or ends, with the
// character of this GbkCodeIndex: lets a search rule out every middle
// character of a three-character name at once.
bool StartsNameWord(int gbkIndex);
bool EndsNameWord(int gbkIndex);

// Readings in context of a given name: where two neighbouring characters
// form a word, the word's reading (朝晖 zhāo huī, 重阳 chóng yáng); every other
// character its reading alone in a name. Writes one code per character of the
// text (unknown ones as 0; a stray byte is a character no table knows), at
// most `max`, and returns how many it wrote.
size_t ReadGivenName(std::string_view given, SyllableCode* out, size_t max);
// The same over characters already cut (one GBK character each): writes n codes.
void ReadGivenCharacters(const std::string_view* characters, size_t n, SyllableCode* out);

// The word class of a two-character given name, with the reason a parent
// reads (GBK; empty for a free pair): "是地名", "像词不像名"…
struct PairClass {
  WordClass wordClass = WordClass::None;
  WordKind kind = WordKind::None;
  std::string reason;
};
PairClass ClassifyPair(std::string_view twoCharacters);
// The reason of a kind alone (GBK), as ClassifyPair gives it.
std::string_view WordKindReason(WordKind kind);

// Number of words (for checks and benchmarks); builds the table.
size_t LexiconWordCount();
// Builds the table now (it is otherwise built on first use).
void LoadLexicon();

}  // namespace velmora
