// Any bytes as the user's velmora.conf: the check that decides whether the
// window takes the file, and, when it does, Qt's reading of it and the link
// addresses drawn from it. A taken file never yields a link the window
// should not open.
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/links.h"
#include "shell/settings_file.h"

namespace {

const std::filesystem::path& Directory() {
  static const std::filesystem::path path = [] {
    auto p = std::filesystem::temp_directory_path() / ("velmora-settings-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return path;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const bool text = velmora::IsSettingsText(bytes);

  // One name throughout: Qt keeps the files it has read in a process-wide
  // cache, and a new name each time would grow it (and set off the leak
  // check on every input). The cache goes by size and modification time,
  // so a stale entry can only hide a case, never invent one.
  const std::filesystem::path file = Directory() / "velmora.conf";
  const QString path = QString::fromStdString(file.string());
  {
    QFile out(path);
    Check(out.open(QIODevice::WriteOnly));
    Check(out.write(bytes) == bytes.size());
  }
  const velmora::SettingsFileState state = velmora::CheckSettingsFile(path);
  Check(state != velmora::SettingsFileState::Absent && state != velmora::SettingsFileState::Unreadable);
  if (!text) Check(state == velmora::SettingsFileState::Corrupt);
  if (state == velmora::SettingsFileState::Usable) {
    const QSettings settings(path, QSettings::IniFormat);
    for (const auto control :
         {velmora::LinkControl::Button1, velmora::LinkControl::Button2, velmora::LinkControl::Button4,
          velmora::LinkControl::Button5, velmora::LinkControl::Label21}) {
      if (const auto address = velmora::LinkAddress(control, settings)) {
        Check(velmora::IsAcceptedLinkAddress(*address));
        const QString scheme = address->scheme().toLower();
        Check(scheme == QLatin1String("http") || scheme == QLatin1String("https"));
      }
    }
    for (const QString& key : settings.allKeys()) (void)settings.value(key).toString();
  } else {
    Check(!velmora::SettingsFileProblem(state, path).isEmpty());
  }
  return 0;
}
