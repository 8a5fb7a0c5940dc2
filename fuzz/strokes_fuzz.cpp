// Any bytes through every stroke and pinyin lookup and both text services:
// no crash, no read past the input, and the answers stay in their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "knowledge/pinyin.h"
#include "knowledge/report_strokes.h"
#include "knowledge/strokes.h"
#include "platform/pinyin_service.h"
#include "platform/text_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const int strokes = velmora::LookUpStrokeCount(text);
  if (strokes != -1 && (strokes < 1 || strokes > 27)) std::abort();
  if (velmora::LookUpReportStrokeCount(text) < 0) std::abort();
  // The report counts of each unit, and the readings of each two-byte piece.
  (void)velmora::StrokeCountsText(text);
  (void)velmora::PinyinText(text);
  if (size <= 2) (void)velmora::PinyinService(text, 1);
  // Conversion keeps every byte it cannot convert, so it never loses text.
  if (velmora::TextConversionService(text).empty() != text.empty()) std::abort();
  return 0;
}
