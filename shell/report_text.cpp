#include "shell/report_text.h"

#include <QTextCursor>
#include <QTextEdit>

#include "shell/app_setup.h"
#include "shell/gbk_qt.h"

namespace velmora {

QColor WindowsColour(uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                static_cast<int>((bgr >> 16) & 0xFFu));
}

void AppendReportText(QTextEdit& box, std::string_view gbkText, uint32_t windowsColour) {
  QString text = ToQString(gbkText);
  // QTextCursor would make "\r\n" two paragraph breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

  QTextCharFormat format;
  format.setFontFamilies({QString::fromUtf8(kReportFontFamily)});
  format.setFontPointSize(kReportFontPoints);
  format.setFontWeight(QFont::Normal);
  format.setFontItalic(false);
  format.setFontUnderline(false);
  format.setFontStrikeOut(false);
  format.setForeground(WindowsColour(windowsColour));

  QTextCursor cursor(box.document());
  cursor.movePosition(QTextCursor::End);
  cursor.setCharFormat(format);
  cursor.insertText(text, format);
  cursor.clearSelection();
  box.setTextCursor(cursor);
}

}  // namespace velmora
