/*
 * Turns favourites into shortlist entries and writes them as an HTML page plus a PNG of the same
 * cards, with a QR code at the foot. ShortlistImage works in two passes: it first measures every
 * card's lines with LinesHeight to size the canvas. It then draws the title, each rounded card and
 * the QR image built from ShortlistQrText and QrCodeImage. WriteShortlist writes the page first,
 * renders the picture into memory, and writes the PNG beside the page only if rendering worked.
 */
#include "shell/shortlist_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <memory>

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
// A code denser than this is hard to scan off a phone's screen; about twenty
// names with their readings fit.
constexpr std::size_t kQrBytes = 1200;
// Each QR module is drawn as a 6 by 6 pixel square: a 45-module code with its quiet zone (53)
// becomes 318 pixels wide.
constexpr int kQrModulePixels = 6;

QFont Face(bool serif, int pixels, bool bold = false) {
  QFont font;
  font.setFamilies(serif ? QStringList{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Serif CJK TC")}
                         : QStringList{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans Mono CJK SC")});
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// One wrapped block of text. CardLines, LinesHeight and ShortlistImage's drawing all go by the
// same font and flags, so measured and drawn heights agree.
struct Line {
  QString text;
  QFont font;
  QColor colour;
  int flags = Qt::TextWordWrap;
};

// Rows whose value is empty are left out entirely, label included, and the rank and reading appear
// only when set.
std::vector<Line> CardLines(const ShortlistEntry& e) {
  const QColor ink(0x22, 0x22, 0x22);
  const QColor soft(0x66, 0x66, 0x66);
  std::vector<Line> lines;
  lines.push_back({ToQString(e.full), Face(true, 76, true), ink});
  if (e.rank)
    lines.push_back({QStringLiteral("综合 %1").arg(*e.rank), Face(false, 30, true), QColor(0xa4, 0x28, 0x2d)});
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
    // The box is 100000 pixels tall so wrapping, not the box, sets the height. The 6 added here
    // must match the step in ShortlistImage's draw.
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
    // The sex follows a full-width comma only when it is set.
    e.birth = ToGbk(FavouriteBirthText(f.birth) + (f.sex.isEmpty() ? QString() : QStringLiteral("，") + f.sex));
    e.note = ToGbk(f.note);
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string ShortlistQrText(const std::vector<ShortlistEntry>& entries) {
  std::string text = "名字候选";
  std::size_t listed = 0;
  for (const ShortlistEntry& e : entries) {
    std::string line = "\n" + ToQString(e.full).toStdString();
    if (!e.pinyin.empty()) line += " " + ToQString(e.pinyin).toStdString();
    // Room is kept for the closing line that counts what was left out.
    if (text.size() + line.size() + 40 > kQrBytes) break;
    text += line;
    ++listed;
  }
  if (listed < entries.size())
    text += QStringLiteral("\n（另有 %1 个名字见图片）").arg(entries.size() - listed).toStdString();
  return text;
}

QImage QrCodeImage(const std::string& text) {
  // The string call stops at a NUL byte; ours never holds one.
  if (text.find('\0') != std::string::npos) return {};
  // Version 0 lets the library choose the smallest code that fits at error-correction level M. The
  // unique_ptr frees the code on every return.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M),
                                                             &QRcode_free);
  if (!code) return {};
  constexpr int kQuiet = 4;
  const int side = code->width + 2 * kQuiet;
  QImage image(side, side, QImage::Format_Mono);
  image.setColor(0, qRgb(255, 255, 255));
  image.setColor(1, qRgb(0, 0, 0));
  image.fill(0);
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x)
      if (code->data[y * code->width + x] & 1) image.setPixel(x + kQuiet, y + kQuiet, 1);
  return image;
}

QImage ShortlistImage(const std::vector<ShortlistEntry>& entries) {
  // 928 pixels: 1080 minus two 40-pixel margins and two 36-pixel paddings.
  const int inner = kWidth - 2 * kMargin - 2 * kPadding;
  std::vector<std::vector<Line>> cards;
  int height = kMargin;
  const Line title{QStringLiteral("名字候选"), Face(false, 44, true), QColor(0x22, 0x22, 0x22)};
  height += LinesHeight({title}, inner) + kGap;
  for (const ShortlistEntry& e : entries) {
    cards.push_back(CardLines(e));
    height += LinesHeight(cards.back(), inner) + 2 * kPadding + kGap;
  }
  const QImage qr = entries.empty() ? QImage() : QrCodeImage(ShortlistQrText(entries));
  const Line qrCaption{QStringLiteral("用手机扫码，可把这份名单存为文字"), Face(false, 26), QColor(0x66, 0x66, 0x66),
                       Qt::AlignHCenter | Qt::TextWordWrap};
  const int qrSide = qr.isNull() ? 0 : qr.width() * kQrModulePixels;
  if (!qr.isNull()) height += qrSide + LinesHeight({qrCaption}, kWidth - 2 * kMargin) + kGap;
  height += kMargin;
  // At least 200 pixels tall, even with no entries and no QR code.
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
    // Measured the same way as in the sizing pass, so the cards fill exactly the height reserved
    // for them.
    const int cardHeight = LinesHeight(card, inner) + 2 * kPadding;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(kMargin, y, kWidth - 2 * kMargin, cardHeight), 24, 24);
    y += kPadding;
    for (const Line& l : card) draw(l, kMargin + kPadding, inner);
    y += kPadding + kGap;
  }
  if (!qr.isNull()) {
    // Scaled by whole pixels, without smoothing, so every module stays sharp.
    p.drawImage(QRect((kWidth - qrSide) / 2, y, qrSide, qrSide), qr);
    y += qrSide + 6;
    draw(qrCaption, kMargin, kWidth - 2 * kMargin);
  }
  return image;
}

bool WriteShortlist(const QString& htmlPath, const std::vector<ShortlistEntry>& entries, QString* error) {
  const std::string page = ShortlistHtml(entries);
  // If the page cannot be written, no picture is rendered or written.
  if (!WriteExportFile(htmlPath, QByteArray(page.data(), static_cast<qsizetype>(page.size())), error)) return false;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!ShortlistImage(entries).save(&buffer, "PNG")) {
    if (error) *error = QStringLiteral("图片没能生成。");
    return false;
  }
  const QFileInfo info(htmlPath);
  // completeBaseName keeps inner dots: "list.v2.html" gives "list.v2.png" in the same folder.
  return WriteExportFile(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".png"), png, error);
}

}  // namespace velmora
