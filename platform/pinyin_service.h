// Fallback pinyin for characters outside the built-in table (ICU Han-Latin).
#pragma once
#include <string>
#include <string_view>

namespace velmora {

// Reading `readingNumber` (1 = first) of one GBK character, tone-marked, in
// GBK; empty when unknown.
std::string PinyinService(std::string_view character, int readingNumber);

}  // namespace velmora
