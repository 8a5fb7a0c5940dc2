// The skin layer. A skin file is the four bytes ".SHE" followed by a Qt
// style sheet in UTF-8. At start-up the built-in skin is written as
// <program dir>/Skin/longhorn.she (only when that folder exists; it is never
// created), and <program dir>/Skin/纹条色.she is applied when it is a valid
// skin. Nothing here ever stops the program.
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

// Applies the skin file at `path` to the application; false (and no change)
// when the file is missing, unreadable or not a valid skin.
bool AttachSkin(QApplication& app, const QString& path);

}  // namespace velmora
