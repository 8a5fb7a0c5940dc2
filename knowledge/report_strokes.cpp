// Interim: the report stroke lists land next.
#include "knowledge/report_strokes.h"

namespace velmora {
int LookUpReportStrokeCount(std::string_view) { return 0; }
std::string StrokeCountsText(std::string_view) { return {}; }
}  // namespace velmora
