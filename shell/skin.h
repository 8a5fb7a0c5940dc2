// The skin layer. A skin file is the four bytes ".SHE" followed by a Qt
// style sheet in UTF-8. At start-up the built-in skin is written as
// <program dir>/Skin/longhorn.she (only when that folder exists; it is never
// created), and <program dir>/Skin/纹条色.she is applied when it is a valid
// skin. Nothing here ever stops the program; a skin file that is there
// but cannot be used is said once in the status line.
#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

class QApplication;

namespace velmora {

inline constexpr char kSkinMagic[] = ".SHE";
// Larger files are not taken for skins (a style sheet is a few kilobytes).
inline constexpr qint64 kMaxSkinBytes = 1 << 20;

// The built-in skin file, magic included.
QByteArray BuiltInSkin();

// The style sheet of a skin file's bytes, or nullopt when they are not a
// skin: too short or too long, wrong magic, not UTF-8, or holding NUL.
std::optional<QString> SkinStyleSheet(const QByteArray& bytes);

// <dir>/Skin/longhorn.she; true when written.
QString WrittenSkinPath(const QString& programDirectory);
bool WriteBuiltInSkin(const QString& programDirectory);

// <dir>/Skin/纹条色.she.
QString AttachedSkinPath(const QString& programDirectory);

enum class SkinAttach {
  Applied,
  Missing,     // no file: the usual case, the program's own look
  Unreadable,  // there, but cannot be read (permissions, a folder in its place)
  NotASkin,    // read, but not a skin file (see SkinStyleSheet)
};

// Applies the skin file at `path` to the application; anything but Applied
// leaves the look unchanged.
SkinAttach AttachSkin(QApplication& app, const QString& path);

// The status-line sentence for a skin file that is there but cannot be used;
// empty otherwise.
QString SkinProblem(SkinAttach result, const QString& path);

}  // namespace velmora
