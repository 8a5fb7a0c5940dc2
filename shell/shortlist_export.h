// The favourites as a page and a picture a family passes around on phones:
// the same cards in an HTML file and a PNG image beside it.
#pragma once
#include <QImage>
#include <QString>

#include <string>
#include <vector>

#include "finder/shortlist.h"
#include "shell/favourites.h"

namespace velmora {

// One card per favourite: reading, meaning and source from the name's
// insights, the birth it was kept for, and the family's note.
std::vector<ShortlistEntry> ShortlistOfFavourites(const std::vector<Favourite>& favourites);

// What the picture's QR code holds (UTF-8): the heading and one line per
// name with its reading, so a phone that scans the picture off a screen keeps
// the list as text. Names past what one code can hold are left out, and the
// last line says how many.
std::string ShortlistQrText(const std::vector<ShortlistEntry>& entries);

// The QR code of `text`, one pixel a module with a four-module quiet zone;
// a null image when the text cannot be encoded.
QImage QrCodeImage(const std::string& text);

// The cards drawn one under another, a phone's width (1080 px) wide, with
// the list's QR code at the foot.
QImage ShortlistImage(const std::vector<ShortlistEntry>& entries);

// Writes the page to `htmlPath` and the picture beside it (same name, .png),
// each whole or not at all. On failure `error` says why, for the user.
bool WriteShortlist(const QString& htmlPath, const std::vector<ShortlistEntry>& entries, QString* error);

}  // namespace velmora
