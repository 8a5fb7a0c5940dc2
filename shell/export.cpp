/*
 * Turns favourites into CSV bytes and writes export files. Field escapes one cell, Csv joins the
 * rows behind a UTF-8 byte-order mark, and FavouritesCsv supplies the header and one row per
 * favourite. WriteExportFile writes through QSaveFile, so the target is replaced only on success.
 * WritePdf hands the document to the report PDF writer.
 */
#include "shell/export.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "report_pdf/report_pdf.h"

namespace velmora {

namespace {

QByteArray Field(const QString& text) {
  QString value = text;
  // A cell starting like a formula would be run by the spreadsheet.
  if (!value.isEmpty() && QStringLiteral("=+-@\t\r").contains(value.front())) value.prepend(QLatin1Char('\''));
  // Quoting is decided after the apostrophe is added, so the apostrophe ends up inside the quotes;
  // inner quotes are doubled, e.g. a"b becomes "a""b".
  const bool quote = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"')) ||
                     value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
  if (quote)
    value = QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  return value.toUtf8();
}

QByteArray Csv(const std::vector<QStringList>& lines) {
  QByteArray out("\xEF\xBB\xBF");
  for (const QStringList& line : lines) {
    for (int i = 0; i < line.size(); ++i) {
      if (i > 0) out.append(',');
      out.append(Field(line[i]));
    }
    out.append("\r\n");
  }
  return out;
}

QString BirthText(const FavouriteBirth& b) {
  // Each part is zero-padded, e.g. 2015-1-1 8:8 is written as "2015-01-01 08:08".
  return QStringLiteral("%1-%2-%3 %4:%5")
      .arg(b.year, 4, 10, QLatin1Char('0'))
      .arg(b.month, 2, 10, QLatin1Char('0'))
      .arg(b.day, 2, 10, QLatin1Char('0'))
      .arg(b.hour, 2, 10, QLatin1Char('0'))
      .arg(b.minute, 2, 10, QLatin1Char('0'));
}

}  // namespace

QByteArray FavouritesCsv(const std::vector<Favourite>& favourites) {
  std::vector<QStringList> lines;
  lines.reserve(favourites.size() + 1);
  lines.push_back({QStringLiteral("名字"), QStringLiteral("姓"), QStringLiteral("名"), QStringLiteral("性别"),
                   QStringLiteral("出生（阳历）"), QStringLiteral("收藏时间（UTC）"), QStringLiteral("备注")});
  for (const Favourite& f : favourites) {
    lines.push_back({f.FullName(), f.family, f.given, f.sex, BirthText(f.birth),
                     f.added.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), f.note});
  }
  return Csv(lines);
}

bool WriteExportFile(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  // A short write counts as a failure too; QSaveFile replaces the file at the path only when
  // commit succeeds.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (error) *error = QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), file.errorString());
    return false;
  }
  return true;
}

bool WritePdf(const QString& path, const QTextDocument& document, const QString& title, QString* error) {
  return WriteReportPdf(path, document, title, error);
}

}  // namespace velmora
