/*
 * Sorts a settings file into absent, usable, unreadable or corrupt, and words the last two for the
 * status line. CheckSettingsFile screens the path on disk, then checks its bytes with
 * IsSettingsText, and only then lets QSettings parse it. So a file counts as Usable only when both
 * the text check and Qt's own reading accept it. SettingsFileProblem takes that state with the
 * same path.
 */
#include "shell/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

namespace velmora {

bool IsSettingsText(const QByteArray& text) {
  // Oversized text or any NUL byte is rejected before decoding.
  if (text.size() > kMaxSettingsFileBytes || text.contains('\0')) return false;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decoder(text);
  if (decoder.hasError()) return false;
  const QStringList lines = decoded.split(QLatin1Char('\n'));
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
    // A bare "[]" (size 2) is no section and falls through to rejection, while "[a]" passes.
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) && line.size() > 2) continue;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // The line is already trimmed, so a CRLF ending does not matter. "k=v" passes, while "=v"
    // (index 0) and a line with no '=' (-1) are rejected.
    if (equals > 0) continue;
    return false;
  }
  return true;
}

SettingsFileState CheckSettingsFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return SettingsFileState::Absent;
  if (!info.isFile()) return SettingsFileState::Unreadable;
  // Checked from the file's metadata, so an oversized file is never opened.
  if (info.size() > kMaxSettingsFileBytes) return SettingsFileState::Corrupt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return SettingsFileState::Unreadable;
  // Sized to the file (already checked against the limit), not a buffer of the limit each time.
  const QByteArray bytes = file.read(info.size() + 1);
  if (file.error() != QFileDevice::NoError) return SettingsFileState::Unreadable;
  if (!IsSettingsText(bytes)) return SettingsFileState::Corrupt;
  // Qt's own reading has the last word.
  const QSettings settings(path, QSettings::IniFormat);
  switch (settings.status()) {
    case QSettings::NoError: return SettingsFileState::Usable;
    case QSettings::AccessError: return SettingsFileState::Unreadable;
    case QSettings::FormatError: return SettingsFileState::Corrupt;
  }
  return SettingsFileState::Corrupt;
}

QString DefaultSettingsFilePath() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"), QStringLiteral("velmora"))
      .fileName();
}

QString SettingsFileProblem(SettingsFileState state, const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  switch (state) {
    case SettingsFileState::Absent:
    case SettingsFileState::Usable: return {};
    case SettingsFileState::Unreadable: return QStringLiteral("无法读取设置文件 %1，本次使用默认设置。").arg(shown);
    case SettingsFileState::Corrupt:
      return QStringLiteral("设置文件 %1 已损坏，本次使用默认设置，文件未改动。").arg(shown);
  }
  return {};
}

}  // namespace velmora
