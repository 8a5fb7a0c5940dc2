// Where a two-character given name comes from: a line of classical poetry
// holding both characters in the name's order, adjacent where such a line
// exists. Built from a generated index of chosen lines (tools/poetry).
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// GBK views into the embedded index; collection is "诗经", "楚辞", "唐诗" or
// "宋词". Shijing poems have the author "佚名".
struct PoetrySource {
  std::string_view line;
  std::string_view title;
  std::string_view author;
  std::string_view collection;
};

// The line for a two-character given name (four GBK bytes); nullopt for a
// name without one and for any other input.
std::optional<PoetrySource> LookUpPoetrySource(std::string_view twoCharacters);

// Fast forms for bulk scoring, keyed by GbkCodeIndex: an id of the name's
// line, or -1 when there is none (also for indexes out of range).
int32_t FindPoetrySourceId(int firstGbkCodeIndex, int secondGbkCodeIndex);
// The line of an id from FindPoetrySourceId.
PoetrySource PoetrySourceOfId(int32_t id);
// Rank of the line's collection, 0 (诗经) to 3 (宋词); -1 for an invalid id.
int PoetrySourceCollectionRank(int32_t id);
// Whether the two characters stand next to each other in the line.
bool PoetrySourceIsAdjacent(int32_t id);
// Whether they stand next to each other as a word: the pair recurs side by
// side across the poems more often than its characters' frequency explains,
// rather than meeting once across a word boundary (日斯 of 我日斯迈).
bool PoetrySourceIsWordLike(int32_t id);

// Number of names with a line (for checks and benchmarks).
size_t PoetrySourcePairCount();

}  // namespace velmora
