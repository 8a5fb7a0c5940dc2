// The text of a row of the result and candidate lists, and its reading back
// when a row is double-clicked. Writer and reader stand side by side so that
// a change to one is made to the other.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Full name, "[", the score in decimal, "分]" (GBK): 林小明[92分].
std::string ResultRow(std::string_view fullName, int64_t score);

// A result or candidate row taken apart for evaluation.
struct ParsedResultRow {
  std::string fullName;
  std::string givenName;  // last 2 or 4 bytes by the length combo's "1"/"2"; else empty
  std::string scoreText;  // the part after "[" with every "]" removed ("92分")
};
// nullopt when splitting at "[" does not give exactly two parts. The split
// and the removal of "]" go by GBK characters, so a double-byte character
// whose second byte is 0x5B or 0x5D stays whole.
std::optional<ParsedResultRow> ParseResultRow(std::string_view rowText, std::string_view givenLengthText);

}  // namespace velmora
