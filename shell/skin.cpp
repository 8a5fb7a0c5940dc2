/*
 * Builds, writes, checks and applies skin files, which are kSkinMagic followed by a UTF-8 style
 * sheet. BuiltInSkin prefixes the embedded sheet with the magic, and WriteBuiltInSkin saves that
 * into an existing Skin folder. AttachSkin screens the file on disk, reads it, and applies the
 * sheet to the whole application only when SkinStyleSheet accepts the bytes. SkinProblem turns the
 * result into a status-line sentence.
 */
#include "shell/skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstring>

namespace velmora {

namespace {

// A light blue-grey look with glassy buttons.
constexpr char kLonghornSheet[] = R"(/* longhorn */
QWidget { background-color: #eef2f8; color: #1b2a3a; }
QTabWidget::pane { border: 1px solid #8ea3bf; background: #f7f9fc; }
QTabWidget::tab-bar { left: 8px; }
QTabBar::tab { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdff, stop:1 #d5deea);
               border: 1px solid #8ea3bf; border-bottom: none; padding: 3px 10px; margin-right: 1px; }
QTabBar::tab:selected { background: #f7f9fc; }
QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.5 #e6ecf5,
                                          stop:0.51 #d3dcea, stop:1 #e9eef6);
              border: 1px solid #7f93b0; border-radius: 3px; padding: 0 4px; }
QPushButton:hover { border-color: #3c7fb1; }
QPushButton:pressed { background: #c4d3e6; }
QPushButton:disabled { color: #8a96a5; border-color: #b5c0cf; }
QToolButton { background: transparent; border: 1px solid transparent; border-radius: 3px; }
QToolButton:hover { border-color: #8ea3bf; background: #e3ebf6; }
QToolButton:checked { border-color: #3c7fb1; background: #cfdef2; }
QLineEdit, QComboBox, QTableView, QTreeWidget, QTextEdit, QPlainTextEdit {
  background: #ffffff; border: 1px solid #8ea3bf; selection-background-color: #3c7fb1; }
/* The sheet's background colour also fills a check box's box, which then looks
   disabled: the box is drawn here, white with a dark edge while it can be used. */
QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #4f6584; border-radius: 2px; background: #ffffff; }
QCheckBox::indicator:hover { border-color: #3c7fb1; }
QCheckBox::indicator:checked { image: url(:/icons/check.svg); }
QCheckBox::indicator:disabled { border-color: #b5c0cf; background: #eef2f8; }
QHeaderView::section { background: #e3ebf6; border: 0; border-right: 1px solid #b5c0cf; padding: 2px 4px; }
/* The sheet's background would fill the scroll bar's handle lighter than its
   track, which then reads inverted: a dark handle on a pale track. */
QScrollBar { background: #dde4ee; border: 0; margin: 0; }
QScrollBar:vertical { width: 14px; }
QScrollBar:horizontal { height: 14px; }
QScrollBar::handle { background: #8a9db8; border: 1px solid #6f84a2; border-radius: 4px; }
QScrollBar::handle:vertical { min-height: 24px; margin: 1px 2px; }
QScrollBar::handle:horizontal { min-width: 24px; margin: 2px 1px; }
QScrollBar::handle:hover { background: #6f84a2; }
QScrollBar::handle:pressed { background: #4f6584; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: 0; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

}  // namespace

QByteArray BuiltInSkin() {
  // Built from a C string, so the magic's terminating NUL is not copied and the sheet follows it
  // directly.
  QByteArray bytes(kSkinMagic);
  bytes.append(kLonghornSheet);
  return bytes;
}

std::optional<QString> SkinStyleSheet(const QByteArray& bytes) {
  const qsizetype magicSize = static_cast<qsizetype>(std::strlen(kSkinMagic));
  // Length is checked before the prefix. A file holding only the magic passes and yields an empty
  // style sheet.
  if (bytes.size() < magicSize || bytes.size() > kMaxSkinBytes) return std::nullopt;
  if (!bytes.startsWith(kSkinMagic)) return std::nullopt;
  const QByteArray sheet = bytes.mid(magicSize);
  if (sheet.contains('\0')) return std::nullopt;
  // A stateless decoder treats the bytes as one whole, so any invalid UTF-8 sets hasError and
  // rejects the skin.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(sheet);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

// Only builds the path: WriteBuiltInSkin and AttachSkin check whether the folder or file is there.
QString WrittenSkinPath(const QString& programDirectory) {
  return QDir(programDirectory).filePath(QStringLiteral("Skin/longhorn.she"));
}

QString AttachedSkinPath(const QString& programDirectory) {
  return QDir(programDirectory).filePath(QStringLiteral("Skin/纹条色.she"));
}

bool WriteBuiltInSkin(const QString& programDirectory) {
  // The Skin folder is never created: without it nothing is written and the result is false.
  if (!QFileInfo(QDir(programDirectory).filePath(QStringLiteral("Skin"))).isDir()) return false;
  QSaveFile file(WrittenSkinPath(programDirectory));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = BuiltInSkin();
  // A short write discards the temporary file, so an existing longhorn.she is left as it was.
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  // commit replaces the target in one step, so readers see either the old file or the whole new
  // one.
  return file.commit();
}

SkinAttach AttachSkin(QApplication& app, const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return SkinAttach::Missing;
  if (!info.isFile()) return SkinAttach::Unreadable;
  QFile file(path);
  // Size comes from the file system before opening, so an oversized file is never read.
  if (file.size() > kMaxSkinBytes) return SkinAttach::NotASkin;
  if (!file.open(QIODevice::ReadOnly)) return SkinAttach::Unreadable;
  // One byte over the limit is read, so a file that grew past the limit after the size check still
  // fails SkinStyleSheet's length test.
  const QByteArray bytes = file.read(kMaxSkinBytes + 1);
  if (file.error() != QFileDevice::NoError) return SkinAttach::Unreadable;
  const auto sheet = SkinStyleSheet(bytes);
  if (!sheet) return SkinAttach::NotASkin;
  // Replaces any style sheet the application already has.
  app.setStyleSheet(*sheet);
  return SkinAttach::Applied;
}

QString SkinProblem(SkinAttach result, const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  switch (result) {
    case SkinAttach::Applied:
    // No file is the usual case and needs no sentence, just like a skin that was applied.
    case SkinAttach::Missing: return {};
    case SkinAttach::Unreadable: return QStringLiteral("无法读取皮肤文件 %1，使用默认外观。").arg(shown);
    case SkinAttach::NotASkin: return QStringLiteral("皮肤文件 %1 格式不对，使用默认外观。").arg(shown);
  }
  return {};
}

}  // namespace velmora
