// Any bytes through the graded sound-alike check: as a name (family, NUL,
// given), and as raw syllable codes of any value. The fast form must agree
// with the full one on the strongest hit, strengths stay in range, and the
// hits come strongest first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/name_readings.h"
#include "knowledge/sound_checks.h"

namespace {

void CheckHits(const std::vector<velmora::Syllable>& full, size_t familyCount) {
  std::vector<velmora::SyllableCode> codes;
  for (const velmora::Syllable& s : full) codes.push_back(velmora::CodeOf(s));
  int strength = -1;
  const int best = velmora::FindHomophoneCode(codes.data(), codes.size(), familyCount, nullptr, &strength);
  const std::vector<velmora::HomophoneHit> hits = velmora::FindHomophones(full, familyCount);
  if ((best < 0) != hits.empty()) __builtin_trap();
  if (hits.empty()) return;
  if (strength != hits.front().strength) __builtin_trap();
  int previous = 101;
  for (const velmora::HomophoneHit& hit : hits) {
    if (hit.strength <= 0 || hit.strength > 100 || hit.strength > previous) __builtin_trap();
    if (hit.level != velmora::SoundAlikeLevelOf(hit.strength) || hit.reason.empty()) __builtin_trap();
    if (hit.length < 2 || hit.start + hit.length > full.size()) __builtin_trap();
    previous = hit.strength;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    // Raw codes: whatever a caller hands the fast form must not crash it.
    std::vector<velmora::SyllableCode> codes;
    for (size_t i = 0; i + 1 < input.size() && codes.size() < 16; i += 2) {
      codes.push_back(
          static_cast<velmora::SyllableCode>(static_cast<uint8_t>(input[i]) | static_cast<uint8_t>(input[i + 1]) << 8));
    }
    const size_t familyCount = data[0] >> 5;
    (void)velmora::FindHomophoneCode(codes.data(), codes.size(), familyCount);
    return 0;
  }
  const size_t split = input.find('\0');
  const std::string_view family = input.substr(0, split);
  const std::string_view given = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  std::vector<velmora::Syllable> full = velmora::FamilyNameSyllables(family);
  const size_t familyCount = full.size();
  for (size_t i = 0; i + 1 < given.size() && full.size() < 12; i += 2) {
    full.push_back(velmora::GivenCharacterSyllable(given.substr(i, 2)));
  }
  CheckHits(full, familyCount);
  return 0;
}
