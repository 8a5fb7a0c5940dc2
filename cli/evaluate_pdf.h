// The evaluation report as a PDF file (built only where Qt's GUI module is).
#pragma once
#include <string>
#include <vector>

#include "evaluation/evaluation_report.h"

namespace velmora::cli {

// Writes the runs as the window's PDF export does; throws BadInput when the
// file cannot be written.
void WriteEvaluationPdf(const std::vector<ReportRun>& runs, const std::string& path, const std::string& title);

}  // namespace velmora::cli
