#include "shell/shortlist_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QPainter>

#include <algorithm>

#include "shell/compare_dialog.h"
#include "shell/export.h"
#include "shell/favourites_view.h"
#include "shell/gbk_qt.h"

namespace velmora {

namespace {

constexpr int kWidth = 1080;
constexpr int kMargin = 40;
constexpr int kPadding = 36;
constexpr int kGap = 28;

QFont Face(bool serif, int pixels, bool bold = false) {
  QFont font;
  font.setFamilies(serif ? QStringList{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Serif CJK TC")}
                         : QStringList{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans Mono CJK SC")});
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

struct Line {
  QString text;
  QFont font;
  QColor colour;
  int flags = Qt::TextWordWrap;
};

std::vector<Line> CardLines(const ShortlistEntry& e) {
  const QColor ink(0x22, 0x22, 0x22);
  const QColor soft(0x66, 0x66, 0x66);
  std::vector<Line> lines;
  lines.push_back({ToQString(e.full), Face(true, 76, true), ink});
  if (e.rank) lines.push_back({QStringLiteral("综合 %1").arg(*e.rank), Face(false, 30, true), QColor(0xa4, 0x28, 0x2d)});
  if (!e.pinyin.empty()) lines.push_back({ToQString(e.pinyin), Face(false, 34), soft});
  auto row = [&](const char* label, const std::string& value) {
    if (value.empty()) return;
    lines.push_back({QString::fromUtf8(label), Face(false, 26), soft});
    lines.push_back({ToQString(value), Face(false, 34), ink});
  };
  row("出生", e.birth);
  row("寓意", e.meaning);
  row("出处", e.source);
  row("评测分", e.score);
  if (!e.reasons.empty()) {
    QStringList reasons;
    for (const std::string& r : e.reasons) reasons << ToQString(r);
    lines.push_back({QStringLiteral("为什么排在这里"), Face(false, 26), soft});
    lines.push_back({reasons.join(QLatin1Char('\n')), Face(false, 30), ink});
  }
  row("备注", e.note);
  return lines;
}

int LinesHeight(const std::vector<Line>& lines, int width) {
  QImage probe(1, 1, QImage::Format_ARGB32);
  QPainter p(&probe);
  int height = 0;
  for (const Line& l : lines) {
    p.setFont(l.font);
    height += p.boundingRect(QRect(0, 0, width, 100000), l.flags, l.text).height() + 6;
  }
  return height;
}

}  // namespace

std::vector<ShortlistEntry> ShortlistOfFavourites(const std::vector<Favourite>& favourites) {
  std::vector<ShortlistEntry> entries;
  for (const Favourite& f : favourites) {
    // Ranked for the birth and sex it was kept with, as the comparison does.
    ShortlistEntry e = ShortlistEntryOf(ProfileName(FavouriteQuery(f), ToGbk(f.given)));
    e.birth = ToGbk(FavouriteBirthText(f.birth) + (f.sex.isEmpty() ? QString() : QStringLiteral("，") + f.sex));
    e.note = ToGbk(f.note);
    entries.push_back(std::move(e));
  }
  return entries;
}

QImage ShortlistImage(const std::vector<ShortlistEntry>& entries) {
  const int inner = kWidth - 2 * kMargin - 2 * kPadding;
  std::vector<std::vector<Line>> cards;
  int height = kMargin;
  const Line title{QStringLiteral("名字候选"), Face(false, 44, true), QColor(0x22, 0x22, 0x22)};
  height += LinesHeight({title}, inner) + kGap;
  for (const ShortlistEntry& e : entries) {
    cards.push_back(CardLines(e));
    height += LinesHeight(cards.back(), inner) + 2 * kPadding + kGap;
  }
  height += kMargin;
  QImage image(kWidth, std::max(height, 200), QImage::Format_RGB32);
  image.fill(QColor(0xfa, 0xf7, 0xf2));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  int y = kMargin;
  auto draw = [&](const Line& l, int x, int width) {
    p.setFont(l.font);
    p.setPen(l.colour);
    const QRect box = p.boundingRect(QRect(x, y, width, 100000), l.flags, l.text);
    p.drawText(QRect(x, y, width, box.height()), l.flags, l.text);
    y += box.height() + 6;
  };
  draw(title, kMargin, kWidth - 2 * kMargin);
  y += kGap;
  for (const std::vector<Line>& card : cards) {
    const int cardHeight = LinesHeight(card, inner) + 2 * kPadding;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(kMargin, y, kWidth - 2 * kMargin, cardHeight), 24, 24);
    y += kPadding;
    for (const Line& l : card) draw(l, kMargin + kPadding, inner);
    y += kPadding + kGap;
  }
  return image;
}

bool WriteShortlist(const QString& htmlPath, const std::vector<ShortlistEntry>& entries, QString* error) {
  const std::string page = ShortlistHtml(entries);
  if (!WriteExportFile(htmlPath, QByteArray(page.data(), static_cast<qsizetype>(page.size())), error)) return false;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!ShortlistImage(entries).save(&buffer, "PNG")) {
    if (error) *error = QStringLiteral("图片没能生成。");
    return false;
  }
  const QFileInfo info(htmlPath);
  return WriteExportFile(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".png"), png, error);
}

}  // namespace velmora
