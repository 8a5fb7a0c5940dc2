// Any bytes as names, field texts and result rows through the evaluation.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "evaluation/evaluation_report.h"
#include "evaluation/result_row.h"

namespace {

// Takes the next field up to a 0x00 byte (or the rest of the input).
std::string_view NextField(std::string_view& input) {
  const size_t end = input.find('\0');
  std::string_view field = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  // The first bytes pick the run flags, whether a row is asked about, and
  // the birth moment's fields.
  const uint8_t flags = data[0];
  int32_t numbers[4] = {};
  const size_t numberBytes = size >= 21 ? sizeof numbers : 0;
  if (numberBytes) std::memcpy(numbers, data + 1, numberBytes);
  std::string_view input(reinterpret_cast<const char*>(data) + 1 + numberBytes, size - 1 - numberBytes);

  const std::string_view family = NextField(input);
  const std::string_view given = NextField(input);
  const std::string_view rowScore = NextField(input);

  velmora::EvaluationContext context;
  context.evaluationMonth = std::string(NextField(input));
  context.evaluationDay = std::string(NextField(input));
  context.flags.fixedCharacterUsed = (flags & 1) != 0;
  context.flags.lastRunGivenLength = (flags >> 1) % 3;

  const velmora::BirthTime birth{numbers[0], numbers[1], numbers[2], numbers[3]};
  const bool fromRow = (flags & 16) != 0;
  const velmora::EvaluationReport report = velmora::EvaluateName(
      family, given, birth, fromRow ? std::optional<std::string_view>(rowScore) : std::nullopt, context);
  if (report.runs.size() != 29 && report.runs.size() != 32) __builtin_trap();
  if (context.flags.fixedCharacterUsed && fromRow && report.score != rowScore) __builtin_trap();
  if (!fromRow && (report.score.empty() || report.score.size() > 20)) __builtin_trap();

  const std::string_view row = NextField(input);
  if (auto parsed = velmora::ParseResultRow(row, (flags & 8) ? "1" : "2")) {
    if (parsed->givenName.size() > parsed->fullName.size()) __builtin_trap();
  }
  return 0;
}
