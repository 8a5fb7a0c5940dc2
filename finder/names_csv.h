// The one CSV writer of the program: the window's and the CLI's exports of
// finder names (and any other table) go through it, so both read the same
// in a spreadsheet. UTF-8 with a byte-order mark (spreadsheets otherwise
// guess a legacy code page), CRLF line ends, RFC 4180 quoting.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "finder/finder.h"

namespace velmora {

struct CsvCell {
  std::string text;     // UTF-8
  bool number = false;  // written as it is: "-6" is a number, not a formula
};

// A text cell starting with = + - @ (or a tab or CR) would be run as a
// formula; the program's own texts never start so, and a text that does
// (a note a user typed) gets a leading apostrophe, the spreadsheets' own
// mark for "this is text".
std::string CsvDocument(const std::vector<std::vector<CsvCell>>& rows);

// The finder's names: a header line, then one line a name in the order
// given. Reasons are written "平仄相间（+6）", separated by "；".
std::string FinderNamesCsv(const std::vector<FinderName>& names);

}  // namespace velmora
