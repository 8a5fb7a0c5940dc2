#include "shell/app_setup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QTranslator>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace velmora {

namespace {

constexpr const char* kSongFace = "Noto Serif CJK SC";
constexpr const char* kCaptionFace = "Noto Sans Mono CJK SC";

int signalPipe[2] = {-1, -1};

void WriteSignalByte(int) {
  const char byte = 1;
  // Nothing useful can be done about a failed write inside a signal handler.
  [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

}  // namespace

QFont CaptionFont() {
  QFont font(QString::fromUtf8(kCaptionFace), 9);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

QString ChooseCjkFace(const QStringList& wanted, const QStringList& installedCjk,
                      const std::function<bool(const QString&)>& hasHan) {
  for (const QString& face : wanted) {
    if (installedCjk.contains(face) && hasHan(face)) return face;
  }
  for (const QString& face : installedCjk) {
    if (hasHan(face)) return face;
  }
  return {};
}

namespace {

// Faces fontconfig says cover Chinese, Simplified first; Japanese and Korean
// faces carry the common Han characters too and beat empty boxes.
QStringList InstalledCjkFaces() {
  QStringList faces;
  for (const auto system : {QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese,
                            QFontDatabase::Japanese, QFontDatabase::Korean}) {
    for (const QString& face : QFontDatabase::families(system)) {
      if (!faces.contains(face)) faces.append(face);
    }
  }
  return faces;
}

bool FaceHasHan(const QString& face) {
  // 中: a face that lacks it is no Chinese face, whatever its language tags say.
  return QFontDatabase::families().contains(face) && QFontMetrics(QFont(face)).inFontUcs4(0x4E2D);
}

}  // namespace

void InstallFonts(QApplication& app) {
  // The Noto CJK faces are what the layout was made with; when they are not
  // installed, any face with Chinese characters stands in, so that a missing
  // font package gives a slightly different look instead of empty boxes.
  const QStringList installed = InstalledCjkFaces();
  const QStringList songWanted{QString::fromUtf8(kSongFace), QStringLiteral("Noto Serif CJK TC")};
  QStringList song = songWanted;
  const QString songFace = ChooseCjkFace(songWanted, installed, FaceHasHan);
  if (!songFace.isEmpty() && !song.contains(songFace)) song.append(songFace);
  QFont::insertSubstitutions(QString::fromUtf8(kReportFontFamily), song);
  QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
  const QString captionFace =
      ChooseCjkFace({QString::fromUtf8(kCaptionFace), QStringLiteral("Noto Sans CJK SC"), QString::fromUtf8(kSongFace)},
                    installed, FaceHasHan);
  if (!captionFace.isEmpty() && captionFace != QString::fromUtf8(kCaptionFace)) {
    QFont::insertSubstitution(QString::fromUtf8(kCaptionFace), captionFace);
  }
  app.setFont(CaptionFont());
}

bool InstallQtTranslations(QApplication& app) {
  // The program speaks Chinese whatever the desktop's language, and so do
  // Qt's own file dialogs and message box buttons.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

void SetUpApplication(QApplication& app) {
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
  InstallFonts(app);
  InstallQtTranslations(app);
}

bool HasDisplay(const std::function<const char*(const char*)>& lookUp) {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = lookUp(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

QString NoDisplayMessage() {
  return QStringLiteral(
      "velmora: no display found (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session, "
      "or without one under a virtual display (xvfb-run velmora), or use the command-line program velmora-cli");
}

void QuitOnTerminationSignals(QApplication& app) {
  if (signalPipe[0] != -1) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
    char byte = 0;
    [[maybe_unused]] const auto got = ::read(signalPipe[1], &byte, 1);
    app.closeAllWindows();
    app.quit();
  });
  struct sigaction action {};
  action.sa_handler = WriteSignalByte;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace velmora
