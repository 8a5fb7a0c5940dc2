/*
 * Builds one formatted run and inserts it at the document's end through a cursor. It then makes
 * that cursor the box's own, so the visible insertion point follows the new text.
 */
#include "shell/report_text.h"

#include <QTextCursor>
#include <QTextEdit>

#include "report_pdf/report_pdf.h"

namespace velmora {

void AppendReportText(QTextEdit& box, std::string_view gbkText, uint32_t windowsColour) {
  const QString text = ReportRunText(gbkText);
  const QTextCharFormat format = ReportRunFormat(WindowsColour(windowsColour));

  QTextCursor cursor(box.document());
  cursor.movePosition(QTextCursor::End);
  cursor.setCharFormat(format);
  cursor.insertText(text, format);
  cursor.clearSelection();
  box.setTextCursor(cursor);
}

}  // namespace velmora
