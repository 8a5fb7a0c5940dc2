#include "evaluation/result_row.h"

#include "evaluation/evaluation_words.h"

namespace velmora {

std::string ResultRow(std::string_view fullName, int64_t score) {
  std::string row;
  row.reserve(fullName.size() + 24);
  row.append(fullName).append("[").append(std::to_string(score)).append(words::kScoreUnit).append("]");
  return row;
}

namespace {

// Steps over a text by GBK characters so that a trail byte that happens to
// equal '[' or ']' (0x5B, 0x5D) is never taken for the ASCII sign.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const size_t width = (byte >= 0x81 && byte <= 0xFE && i + 1 < text.size()) ? 2 : 1;
    visit(text.substr(i, width), i);
    i += width;
  }
}

}  // namespace

std::optional<ParsedResultRow> ParseResultRow(std::string_view rowText, std::string_view givenLengthText) {
  size_t bracket = std::string_view::npos;
  int brackets = 0;
  ForEachCharacter(rowText, [&](std::string_view character, size_t position) {
    if (character == "[") {
      ++brackets;
      bracket = position;
    }
  });
  if (brackets != 1) return std::nullopt;

  ParsedResultRow row;
  row.fullName = std::string(rowText.substr(0, bracket));
  size_t givenBytes = 0;
  if (givenLengthText == "1") givenBytes = 2;
  if (givenLengthText == "2") givenBytes = 4;
  if (givenBytes > row.fullName.size()) givenBytes = row.fullName.size();
  row.givenName = row.fullName.substr(row.fullName.size() - givenBytes);
  ForEachCharacter(rowText.substr(bracket + 1), [&](std::string_view character, size_t) {
    if (character != "]") row.scoreText.append(character);
  });
  return row;
}

}  // namespace velmora
