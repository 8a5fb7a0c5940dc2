// Appending coloured runs to the report and chart boxes.
#pragma once
#include <QColor>

#include <cstdint>
#include <string_view>

#include "report_pdf/report_pdf.h"

class QTextEdit;

namespace velmora {

// (WindowsColour, a Windows colour value as a QColor, comes with the PDF writer.)

// Appends the GBK text at the end of the box as one run in "宋体" 9 pt of the
// given Windows colour (no bold, italic, underline or strike-out), and leaves
// the insertion point after it with nothing selected. CR LF and lone CR end
// a line, like LF.
void AppendReportText(QTextEdit& box, std::string_view gbkText, uint32_t windowsColour);

}  // namespace velmora
