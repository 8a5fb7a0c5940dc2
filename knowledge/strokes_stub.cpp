// Placeholder until the stroke and pinyin tables land.
#include "knowledge/pinyin.h"
#include "knowledge/report_strokes.h"
#include "knowledge/strokes.h"
#include "platform/pinyin_service.h"
#include "platform/text_conversion.h"

namespace velmora {
int LookUpStrokeCount(std::string_view) { return -1; }
int LookUpReportStrokeCount(std::string_view) { return 0; }
std::string StrokeCountsText(std::string_view) { return {}; }
std::string PinyinText(std::string_view) { return {}; }
std::string TextConversionService(std::string_view gbk) { return std::string(gbk); }
std::string PinyinService(std::string_view, int) { return {}; }
}  // namespace velmora
