// Program-wide setup of the desktop program: fonts, style, the display check
// and a clean exit on SIGTERM/SIGINT.
#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class QApplication;

namespace velmora {

// The Song face the report and the chart lines ask for by name.
inline constexpr const char* kReportFontFamily = "宋体";
inline constexpr int kReportFontPoints = 9;

// "宋体" and "SimSun" resolve to Noto Serif CJK SC; captions use a CJK face
// whose Latin letters and blanks are half a character wide, as the Windows
// Song face has them, so captions that hold controls in their blanks line up.
// When those faces are missing, the first installed face with Chinese
// characters stands in for them.
QFont CaptionFont();
void InstallFonts(QApplication& app);

// The first of `wanted` that is installed and has Han characters, else the
// first of `installedCjk` that has them, else empty. `hasHan` tells whether a
// face draws 中 itself rather than through a fallback.
QString ChooseCjkFace(const QStringList& wanted, const QStringList& installedCjk,
                      const std::function<bool(const QString&)>& hasHan);

// Fonts and the widget style; call once after the QApplication exists.
void SetUpApplication(QApplication& app);

// Whether Qt can be expected to find a display: a platform was chosen
// explicitly, or an X11 or Wayland display is named. `lookUp` reads an
// environment variable (nullptr or empty when unset).
bool HasDisplay(const std::function<const char*(const char*)>& lookUp);

// The one line printed when there is no display.
QString NoDisplayMessage();

// Makes SIGTERM and SIGINT end the event loop normally (the window closes,
// the program exits 0) instead of killing the process.
void QuitOnTerminationSignals(QApplication& app);

}  // namespace velmora
