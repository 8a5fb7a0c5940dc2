// Any bytes through the GBK helpers and conversions.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::string_view unit : velmora::CharacterUnits(text)) {
    if (unit.empty() || unit.size() > 2) __builtin_trap();
    (void)velmora::GbkCodeIndex(unit);
  }
  const size_t half = size / 2;
  if (half > 0) (void)velmora::CountOccurrences(text, text.substr(0, half));
  (void)velmora::TrimBlanks(text);
  (void)velmora::IntegerFieldValue(text);
  auto utf8 = velmora::GbkToUtf8(text);
  if (utf8) {
    auto back = velmora::Utf8ToGbk(*utf8);
    if (!back || *back != text) __builtin_trap();
  }
  (void)velmora::GbkToUtf8Lossy(text);
  (void)velmora::Utf8ToGbkLossy(text);
  return 0;
}
