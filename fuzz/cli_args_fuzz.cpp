// Any bytes as a velmora-cli argument: the date, integer and sex parsers,
// the full-width digit folding and the result-row splitter. Each parser
// either throws BadInput or gives what a plain reading of the text gives.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_common.h"
#include "platform/gbk.h"

namespace {

using velmora::cli::BadInput;

// A signed decimal integer ("+5", "-5", "007"), or nullopt when the text is
// anything else or leaves 32 bits.
std::optional<int> Integer(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > int64_t{1} << 32) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Three integers joined by '-': a '-' right after a digit separates, any
// other is a sign.
std::optional<std::array<int, 3>> Date(std::string_view text) {
  std::array<int, 3> out{};
  for (int i = 0; i < 3; ++i) {
    size_t end = 0;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    const auto value = Integer(text.substr(0, end));
    if (!value) return std::nullopt;
    out[static_cast<size_t>(i)] = *value;
    text.remove_prefix(end);
    if (i < 2) {
      if (text.empty() || text.front() != '-') return std::nullopt;
      text.remove_prefix(1);
    }
  }
  if (!text.empty()) return std::nullopt;
  return out;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string ascii = velmora::cli::AsciiDigits(text);
  Check(ascii.size() <= text.size());
  if (text.find('\xEF') == std::string::npos) Check(ascii == text);

  const auto expectedDate = Date(ascii);
  try {
    int year = 0, month = 0, day = 0;
    velmora::cli::ParseDate(text, year, month, day);
    Check(expectedDate && (*expectedDate == std::array<int, 3>{year, month, day}));
  } catch (const BadInput& bad) {
    Check(!expectedDate && !bad.message.empty());
  }

  // The integer options take the text as typed; the batch hour folds it first.
  for (const std::string* argument : {&text, &ascii}) {
    const auto expected = Integer(*argument);
    try {
      const int value = velmora::cli::ParseInteger(*argument, "hour");
      Check(expected && *expected == value);
    } catch (const BadInput& bad) {
      Check(!expected && bad.message.size() < 200);
    }
  }

  try {
    const std::string sex = velmora::cli::ParseSex(text);
    Check(sex == velmora::Utf8ToGbkLossy("男") || sex == velmora::Utf8ToGbkLossy("女"));
  } catch (const BadInput& bad) {
    Check(bad.message.size() < 200);
  }

  try {
    const std::string gbk = velmora::cli::ToGbkOrThrow(text, "name");
    // A row as the lists hold it: the name, then maybe a score.
    const velmora::cli::RowParts parts = velmora::cli::SplitResultRow(gbk);
    if (parts.score >= 0) Check(gbk.size() >= 3 && gbk.substr(gbk.size() - 3) == velmora::Utf8ToGbkLossy("分]"));
    (void)velmora::cli::RowJson(gbk).dump(-1, ' ', false, velmora::cli::Json::error_handler_t::strict);
  } catch (const BadInput& bad) {
    Check(bad.message.size() < 400);
  }
  // Any bytes as a list row, whatever their encoding: the JSON is always valid UTF-8.
  (void)velmora::cli::RowJson(text).dump(-1, ' ', false, velmora::cli::Json::error_handler_t::strict);
  return 0;
}
