// What every window benchmark program shares: an offscreen application set
// up as the program sets itself up, and a program folder of its own, so that
// no settings, skin or favourites of the user are read or written.
#pragma once
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench/shell/process_memory.h"
#include "shell/app_setup.h"

namespace velmora {

inline QTemporaryDir& ProgramDirectory() {
  static QTemporaryDir dir;
  return dir;
}

inline int RunWindowBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SetUpApplication(app);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace velmora
