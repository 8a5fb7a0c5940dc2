// Appending coloured runs to the report and chart boxes.
#pragma once
#include <QColor>

#include <cstdint>
#include <string_view>

class QTextEdit;

namespace velmora {

// A Windows colour value 0x00BBGGRR as a QColor.
QColor WindowsColour(uint32_t bgr);

// Appends the GBK text at the end of the box as one run in "宋体" 9 pt of the
// given Windows colour (no bold, italic, underline or strike-out), and leaves
// the insertion point after it with nothing selected. CR LF and lone CR end
// a line, like LF.
void AppendReportText(QTextEdit& box, std::string_view gbkText, uint32_t windowsColour);

}  // namespace velmora
