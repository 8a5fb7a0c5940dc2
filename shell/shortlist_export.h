// The favourites as a page and a picture a family passes around on phones:
// the same cards in an HTML file and a PNG image beside it.
#pragma once
#include <QImage>
#include <QString>

#include <vector>

#include "finder/shortlist.h"
#include "shell/favourites.h"

namespace velmora {

// One card per favourite: reading, meaning and source from the name's
// insights, the birth it was kept for, and the family's note.
std::vector<ShortlistEntry> ShortlistOfFavourites(const std::vector<Favourite>& favourites);

// The cards drawn one under another, a phone's width (1080 px) wide.
QImage ShortlistImage(const std::vector<ShortlistEntry>& entries);

// Writes the page to `htmlPath` and the picture beside it (same name, .png),
// each whole or not at all. On failure `error` says why, for the user.
bool WriteShortlist(const QString& htmlPath, const std::vector<ShortlistEntry>& entries, QString* error);

}  // namespace velmora
