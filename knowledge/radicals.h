// Radicals of characters (from Unihan), the forms parents type for them
// (木, 氵, 王...), and the old zodiac sayings that favour or avoid some
// radicals for a child of a given birth year. All text is GBK.
#pragma once
#include <cstdint>
#include <string_view>

namespace velmora {

inline constexpr int kRadicalCount = 214;  // Kangxi radicals, numbered 1..214

// Kangxi radical number of one GBK character; 0 when unknown or not one
// character.
int LookUpRadical(std::string_view character);

// The radical a typed form stands for (木, 氵 and 水 alike); 0 when the form
// is no radical the program knows.
int RadicalOfForm(std::string_view form);

// The name a parent says for a radical ("木字旁"); empty when unknown.
std::string_view RadicalName(int number);

enum class ZodiacLean : uint8_t { None, Favoured, Avoided };

struct ZodiacSaying {
  ZodiacLean lean = ZodiacLean::None;
  int radical = 0;
  std::string_view form;     // the radical as the saying writes it
  std::string_view reason;   // "旧说…"
  std::string_view differs;  // where schools differ; empty when they agree
};

// What the sayings of `animal` (GBK "龙") say of the radical of `character`;
// lean None when nothing, or when the animal or character is unknown.
ZodiacSaying LookUpZodiacSaying(std::string_view animal, std::string_view character);

}  // namespace velmora
