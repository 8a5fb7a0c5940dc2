// Any bytes as family and given names through the name insights, their
// report section and the fast sound checks.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "evaluation/name_insights.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool male = (data[0] & 1) != 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = input.find('\0');
  const std::string_view family = input.substr(0, split);
  const std::string_view given = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  const velmora::NameInsightRecord record = velmora::NameInsights(family, given, male);
  if (record.readings.size() != record.syllables.size()) __builtin_trap();
  if (record.familyCount + record.given.size() != record.syllables.size()) __builtin_trap();
  if (velmora::NameInsightRuns(record).size() < 3) __builtin_trap();

  // The fast forms see what the full ones see.
  std::vector<velmora::SyllableCode> codes;
  for (const velmora::Syllable& s : record.syllables) codes.push_back(velmora::CodeOf(s));
  const uint32_t bits = velmora::CheckNameSoundCodes(codes.data(), codes.size(), record.familyCount);
  if ((bits == 0) != record.sound.empty()) __builtin_trap();
  // Without the characters, the fast form also hears a name that writes an
  // everyday word (小米) as that word; the full form, which has them, does not.
  const int hit = velmora::FindHomophoneCode(codes.data(), codes.size(), record.familyCount);
  if (hit < 0 && !record.homophones.empty()) __builtin_trap();
  if (hit >= 0 && record.homophones.empty() &&
      velmora::HomophoneList()[static_cast<size_t>(hit)].category != "everyday") {
    __builtin_trap();
  }
  return 0;
}
