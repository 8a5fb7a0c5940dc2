// The male and female character libraries: encrypted GBK lists of one
// character a line, standing beside the program as zm.fne and zw.fne.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generation/generation_run.h"

namespace velmora {

enum class Sex { Male, Female };

// The entries in file order; each one is used exactly as it stands.
using CharacterLibrary = std::vector<std::string>;

enum class LibraryStatus {
  Loaded,
  MissingFile,  // no file at the path
  Unreadable,   // cannot be read, does not decrypt (wrong password, truncated, altered)
  NoEntries,    // decrypts, but holds no usable entry
  TooLarge,     // larger than any library could be (kMaxLibraryFileBytes); left unread
};

// A real library is a few kilobytes; anything far larger is not one, and
// reading it whole would only waste memory.
inline constexpr std::uintmax_t kMaxLibraryFileBytes = 16U * 1024U * 1024U;

struct LibraryLoadResult {
  LibraryStatus status = LibraryStatus::MissingFile;
  CharacterLibrary library;  // filled only when Loaded
};

// "zm.fne" or "zw.fne".
std::string_view LibraryFileName(Sex sex);

// The entries of a decrypted library text: blanks trimmed from both ends of
// the whole text, one left-to-right pass of "\r\n\r\n" -> "\r\n", then a
// split at every "\r\n". An empty text has no entries.
CharacterLibrary SplitLibraryText(std::string_view text);

// Reads, decrypts and splits the library of `sex` from settings.directory.
// A library whose entries are all empty counts as NoEntries: drawing from it
// could only repeat the bare family name.
LibraryLoadResult LoadCharacterLibrary(Sex sex, const LibrarySettings& settings);

}  // namespace velmora
