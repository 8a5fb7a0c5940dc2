// Any bytes through the lexicon's lookups: a word, a given name read in
// context, and a pair's class.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "knowledge/lexicon.h"
#include "platform/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto word = velmora::LookUpWord(input);
  if (word && input.size() != 4) __builtin_trap();
  const velmora::PairClass pair = velmora::ClassifyPair(input);
  if (word.has_value() != (pair.wordClass != velmora::WordClass::None)) __builtin_trap();
  if (pair.wordClass != velmora::WordClass::None && pair.reason.empty()) __builtin_trap();

  // One code per character, never more than asked for.
  const size_t units = velmora::CharacterUnits(input).size();
  std::vector<velmora::SyllableCode> codes(units + 1, 0xFFFF);
  const size_t n = velmora::ReadGivenName(input, codes.data(), units);
  if (n != units || codes[units] != 0xFFFF) __builtin_trap();
  if (size >= 2) {
    const int first = static_cast<int>(data[0]) * 97 + data[1];
    (void)velmora::LookUpWordByIndex(first, -first);
    (void)velmora::LookUpWordByIndex(first, first);
  }
  return 0;
}
