// The evaluation report on paper: the coloured runs as a text document and
// that document as an A4 PDF whose text layer reads as the report does.
#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "evaluation/evaluation_report.h"

class QTextDocument;

namespace velmora {

inline constexpr const char* kReportFontFamily = "宋体";
inline constexpr double kReportFontPoints = 9.0;

// A Windows colour value 0x00BBGGRR as a QColor.
QColor WindowsColour(uint32_t bgr);

// One run of the report: "宋体" 9 pt in the colour, every other effect off.
QTextCharFormat ReportRunFormat(const QColor& colour);

// GBK report text as the document holds it: CR LF and a lone CR end a line.
QString ReportRunText(std::string_view gbk);

// The runs, in order, as the report box shows them.
std::unique_ptr<QTextDocument> ReportDocument(const std::vector<ReportRun>& runs);

// The faces the PDF is set in: a Song face whose character map gives each
// glyph one character, so a PDF reader copies and finds the text as written.
// (A face that draws 日 and the radical ⽇ with one glyph makes the PDF's
// text layer read the radical.) The faces the system lacks are skipped.
QStringList PdfFaces();

// Prints the document (A4, fonts embedded) to a PDF file, whole or not at
// all: a failure leaves any earlier file as it was and says why in `error`.
bool WriteReportPdf(const QString& path, const QTextDocument& document, const QString& title, QString* error);

}  // namespace velmora
