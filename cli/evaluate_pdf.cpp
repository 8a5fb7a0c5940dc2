// velmora-cli evaluate --pdf: the report through the window's own PDF writer.
#include "cli/evaluate_pdf.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>
#include <memory>

#include "cli/cli_common.h"
#include "report_pdf/report_pdf.h"

namespace velmora::cli {

void WriteEvaluationPdf(const std::vector<ReportRun>& runs, const std::string& path, const std::string& title) {
  // Laying out text needs Qt's fonts, which need an application object; the
  // command never shows a window, so it needs no display either.
  std::unique_ptr<QGuiApplication> app;
  if (QCoreApplication::instance() == nullptr) {
    // Qt's notes about the session (no runtime folder, ...) are no business
    // of a script's; the command's own errors go through BadInput.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velmora-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  const std::unique_ptr<QTextDocument> document = ReportDocument(runs);
  QString error;
  if (!WriteReportPdf(QFile::decodeName(path.c_str()), *document, QString::fromUtf8(title.c_str()), &error)) {
    throw BadInput{"cannot write the PDF file " + path};
  }
}

}  // namespace velmora::cli
