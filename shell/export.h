// Writing what the window shows to files the user chose: the finder's
// names and the favourites as CSV, an evaluation report as PDF.
#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

#include "shell/favourites.h"
#include "shell/finder_model.h"

class QTextDocument;

namespace velmora {

// UTF-8 with a byte-order mark and CRLF line ends, so spreadsheet programs
// read the Chinese right; fields quoted as RFC 4180 asks. A field that a
// spreadsheet would run as a formula (it starts with = + - @) gets a leading
// apostrophe.
QByteArray FavouritesCsv(const std::vector<Favourite>& favourites);

// Writes the bytes whole or not at all (a failed write leaves any earlier
// file as it was). On failure `error` says why, for the user.
bool WriteExportFile(const QString& path, const QByteArray& bytes, QString* error);

// Prints the document to a PDF file (A4, the CJK faces embedded), whole or
// not at all.
bool WritePdf(const QString& path, const QTextDocument& document, const QString& title, QString* error);

}  // namespace velmora
