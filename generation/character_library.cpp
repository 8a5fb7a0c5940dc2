#include "generation/character_library.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/decryption.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

enum class ReadStatus { Ok, Missing, Failed, TooLarge };

ReadStatus ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return ReadStatus::Missing;
  if (error || std::filesystem::is_directory(status)) return ReadStatus::Failed;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxLibraryFileBytes) return ReadStatus::TooLarge;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReadStatus::Failed;
  bytes.clear();
  char buffer[16384];
  while (in) {
    in.read(buffer, sizeof buffer);
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    // The file grew after its size was taken.
    if (bytes.size() > kMaxLibraryFileBytes) return ReadStatus::TooLarge;
  }
  return in.bad() ? ReadStatus::Failed : ReadStatus::Ok;
}

}  // namespace

std::string_view LibraryFileName(Sex sex) { return sex == Sex::Male ? "zm.fne" : "zw.fne"; }

CharacterLibrary SplitLibraryText(std::string_view text) {
  text = TrimBlanks(text);
  CharacterLibrary entries;
  if (text.empty()) return entries;

  std::string joined;
  joined.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    if (text.compare(pos, 4, "\r\n\r\n") == 0) {
      joined += "\r\n";
      pos += 4;
    } else {
      joined += text[pos++];
    }
  }

  std::string_view rest = joined;
  while (true) {
    const size_t cut = rest.find("\r\n");
    if (cut == std::string_view::npos) {
      entries.emplace_back(rest);
      break;
    }
    entries.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut + 2);
  }
  return entries;
}

LibraryLoadResult LoadCharacterLibrary(Sex sex, const LibrarySettings& settings) {
  LibraryLoadResult result;
  std::string bytes;
  switch (ReadWholeFile(settings.directory / LibraryFileName(sex), bytes)) {
    case ReadStatus::Missing: result.status = LibraryStatus::MissingFile; return result;
    case ReadStatus::Failed: result.status = LibraryStatus::Unreadable; return result;
    case ReadStatus::TooLarge: result.status = LibraryStatus::TooLarge; return result;
    case ReadStatus::Ok: break;
  }
  const std::string& password = sex == Sex::Male ? settings.malePassword : settings.femalePassword;
  const auto text = DecryptData(bytes, password, kLibraryAlgorithm);
  if (!text) {
    result.status = LibraryStatus::Unreadable;
    return result;
  }
  result.library = SplitLibraryText(*text);
  const bool usable = std::any_of(result.library.begin(), result.library.end(),
                                  [](const std::string& entry) { return !entry.empty(); });
  if (!usable) {
    result.library.clear();
    result.status = LibraryStatus::NoEntries;
    return result;
  }
  result.status = LibraryStatus::Loaded;
  return result;
}

}  // namespace velmora
