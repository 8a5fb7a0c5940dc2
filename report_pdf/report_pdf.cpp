#include "report_pdf/report_pdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

#include "platform/gbk.h"

namespace velmora {

QColor WindowsColour(uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                static_cast<int>((bgr >> 16) & 0xFFu));
}

QTextCharFormat ReportRunFormat(const QColor& colour) {
  QTextCharFormat format;
  format.setFontFamilies({QString::fromUtf8(kReportFontFamily)});
  format.setFontPointSize(kReportFontPoints);
  format.setFontWeight(QFont::Normal);
  format.setFontItalic(false);
  format.setFontUnderline(false);
  format.setFontStrikeOut(false);
  format.setForeground(colour);
  return format;
}

QString ReportRunText(std::string_view gbk) {
  const std::string utf8 = GbkToUtf8Lossy(gbk);
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  // QTextCursor would make "\r\n" two paragraph breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

std::unique_ptr<QTextDocument> ReportDocument(const std::vector<ReportRun>& runs) {
  auto document = std::make_unique<QTextDocument>();
  QTextCursor cursor(document.get());
  for (const ReportRun& run : runs) {
    const QTextCharFormat format = ReportRunFormat(WindowsColour(static_cast<uint32_t>(run.colour)));
    cursor.movePosition(QTextCursor::End);
    cursor.setCharFormat(format);
    cursor.insertText(ReportRunText(run.text), format);
  }
  return document;
}

QStringList PdfFaces() {
  // AR PL UMing maps the radicals to glyphs of their own; the Noto faces
  // after it cover what it lacks.
  static const char* const kFaces[] = {"AR PL UMing CN", "AR PL UMing TW", "Noto Serif CJK SC", "Noto Serif CJK TC"};
  QStringList faces;
  const QStringList installed = QFontDatabase::families();
  for (const char* face : kFaces) {
    if (installed.contains(QString::fromUtf8(face))) faces << QString::fromUtf8(face);
  }
  faces << QString::fromUtf8(kReportFontFamily);
  return faces;
}

bool WriteReportPdf(const QString& path, const QTextDocument& document, const QString& title, QString* error) {
  const auto fail = [&] {
    if (error) *error = QStringLiteral("无法写入 PDF 文件 %1。").arg(QDir::toNativeSeparators(path));
    return false;
  };
  // The writer writes a neighbour first, so a failure cannot leave half a
  // PDF where an older one stood.
  const QString partial = path + QStringLiteral(".part");
  {
    std::unique_ptr<QTextDocument> copy(document.clone());
    QTextCursor all(copy.get());
    all.select(QTextCursor::Document);
    const QStringList families = PdfFaces();
    QTextCharFormat faces;
    faces.setFontFamilies(families);
    all.mergeCharFormat(faces);
    QFont base = copy->defaultFont();
    base.setFamilies(families);
    copy->setDefaultFont(base);

    QPdfWriter writer(partial);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Velmora"));
    copy->print(&writer);
  }
  if (!QFileInfo(partial).exists() || QFileInfo(partial).size() == 0 ||
      std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(partial);
    return fail();
  }
  return true;
}

}  // namespace velmora
