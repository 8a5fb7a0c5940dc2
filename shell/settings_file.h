// The user's settings file (velmora.conf, INI). It only holds preferences, so
// one that cannot be used is set aside: the program takes the built-in values
// and says so in the status line.
#pragma once
#include <QString>

class QSettings;

namespace velmora {

enum class SettingsFileState {
  Absent,  // nothing there yet: the built-in values, nothing to say
  Usable,
  Unreadable,  // cannot be opened or read (permissions, a folder in its place)
  Corrupt,     // not a settings text: binary bytes, not UTF-8, lines that are no setting, too large
};

// Larger files are not settings files (ours is a few hundred bytes).
inline constexpr qint64 kMaxSettingsFileBytes = 1 << 20;

// Whether `text` reads as an INI settings text: UTF-8 without NUL, every
// line blank, a comment (; or #), a [section] or a key=value.
bool IsSettingsText(const QByteArray& text);

SettingsFileState CheckSettingsFile(const QString& path);

// The file the window reads when no other is named: ~/.config/Velmora/velmora.conf.
QString DefaultSettingsFilePath();

// The status-line sentence for a file that cannot be used; empty otherwise.
QString SettingsFileProblem(SettingsFileState state, const QString& path);

}  // namespace velmora
