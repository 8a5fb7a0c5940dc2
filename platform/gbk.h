// GBK text helpers. Text inside the core is GBK bytes in std::string: a
// Chinese character is two bytes, and every length and position is a byte
// count. UTF-8 appears only at the edges (CLI, window).
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The units of a text: a byte above 122 starts a two-byte unit with the byte
// after it, every other byte (blanks included) is a unit of its own. A text
// that is empty or only blanks has no units. A lead byte at the very end,
// with no partner, is a one-byte unit of its own (nothing is read past the end).
std::vector<std::string_view> CharacterUnits(std::string_view text);

// Non-overlapping occurrences of pattern in text, searching on after each
// hit. An empty pattern counts 0.
int CountOccurrences(std::string_view text, std::string_view pattern);

// Removes ASCII blanks (space) at both ends.
std::string_view TrimBlanks(std::string_view text);

// Calls visit(line) for each non-empty line of embedded data, without its
// "\n" or "\r\n" line end.
template <typename Visit>
void ForEachDataLine(std::string_view text, Visit&& visit) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) visit(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// The integer value of a field's text: leading blanks skipped, an optional
// sign, then the decimal digits up to the first other character. Empty or
// non-numeric text gives 0; values beyond the 32-bit range saturate.
// Full-width digits, signs and blanks (typed with a Chinese input method)
// count as the ASCII ones.
int32_t IntegerFieldValue(std::string_view text);

// Number of distinct two-byte GBK codes addressed by GbkCodeIndex.
inline constexpr int kGbkCodeCount = 126 * 191;

// Dense index of a two-byte GBK code (lead 0x81..0xFE, trail 0x40..0xFE),
// for O(1) tables; -1 for anything that is not exactly such a pair.
inline int GbkCodeIndex(std::string_view character) {
  if (character.size() != 2) return -1;
  const auto lead = static_cast<unsigned char>(character[0]);
  const auto trail = static_cast<unsigned char>(character[1]);
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return -1;
  return (lead - 0x81) * 191 + (trail - 0x40);
}

namespace gbk_detail {
// The UTF-8 form of each two-byte GBK code, filled as codes are met: a
// report converts the same few thousand characters over and over, and ICU's
// converter costs far more per call than the table per character. Entries
// are 0 until looked up, kUnmapped for a code ICU would substitute, else the
// length in the top byte and up to three UTF-8 bytes below it. Racing
// threads store the same value, so relaxed atomics suffice.
inline constexpr uint32_t kUnmapped = 0xFFFFFFFFu;
extern std::atomic<uint32_t> gUtf8OfCode[kGbkCodeCount];
uint32_t FillUtf8OfCode(int index);
}  // namespace gbk_detail

// The UTF-8 form of the two-byte GBK code of that GbkCodeIndex, packed: its
// length (1 to 3) in the top byte and its bytes from the lowest byte up; 0
// for a code that has none (GbkToUtf8Lossy substitutes it).
inline uint32_t Utf8OfGbkCode(int index) {
  uint32_t entry = gbk_detail::gUtf8OfCode[index].load(std::memory_order_relaxed);
  if (entry == 0) entry = gbk_detail::FillUtf8OfCode(index);
  return entry == gbk_detail::kUnmapped ? 0 : entry;
}

// Strict conversions: nullopt when the input is malformed or a character
// has no encoding on the other side.
std::optional<std::string> Utf8ToGbk(std::string_view utf8);
std::optional<std::string> GbkToUtf8(std::string_view gbk);

// Lossy conversions for places where an error cannot be shown: every
// character that cannot be converted becomes '?'.
std::string Utf8ToGbkLossy(std::string_view utf8);
std::string GbkToUtf8Lossy(std::string_view gbk);
// GbkToUtf8Lossy's text appended to out, without a string of its own.
void AppendGbkAsUtf8(std::string_view gbk, std::string& out);

}  // namespace velmora
