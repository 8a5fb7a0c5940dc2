// velmora: the desktop program.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "shell/app_setup.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
  // Qt aborts without a display; say what to do instead.
  if (!velmora::HasDisplay([](const char* name) { return std::getenv(name); })) {
    std::fprintf(stderr, "%s\n", velmora::NoDisplayMessage().toUtf8().constData());
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Velmora"));
  QApplication::setApplicationName(QStringLiteral("velmora"));
  velmora::SetUpApplication(app);
  velmora::QuitOnTerminationSignals(app);

  velmora::MainWindow window;
  window.show();
  return QApplication::exec();
}
