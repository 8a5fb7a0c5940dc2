// Any bytes as a character-library file: straight through decryption and the
// loader, and, encrypted properly, as a decrypted library text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "generation/character_library.h"
#include "platform/decryption.h"

namespace {

constexpr velmora::KeyDerivationCost kCheap{1, 8};

const std::filesystem::path& Directory() {
  static const std::filesystem::path path = [] {
    auto p = std::filesystem::temp_directory_path() / ("velmora-library-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  return path;
}

void WriteMale(std::string_view bytes) {
  std::ofstream out(Directory() / "zm.fne", std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const velmora::LibrarySettings settings{Directory(), "pw", "pw"};

  // As a file: the header's cost is lowered to the cheapest one so that each
  // input costs microseconds; the loader must fail cleanly on everything the
  // fuzzer can make, since it cannot forge the tag.
  std::string file(bytes);
  if (file.size() >= 14 && file.compare(0, 4, "VMLB") == 0) {
    const unsigned char cheap[8] = {1, 0, 0, 0, 8, 0, 0, 0};
    std::memcpy(file.data() + 6, cheap, sizeof cheap);
  }
  if (velmora::DecryptData(file, "pw", velmora::kLibraryAlgorithm, {1, 8})) __builtin_trap();
  // Writing a file costs milliseconds here; inputs without the magic are
  // refused before the loader looks past it, so only the others go to disk.
  if (file.compare(0, 4, "VMLB") == 0) {
    WriteMale(file);
    const auto raw = velmora::LoadCharacterLibrary(velmora::Sex::Male, settings);
    if (raw.status == velmora::LibraryStatus::Loaded || !raw.library.empty()) __builtin_trap();
  }

  // As the decrypted text of a genuine file.
  const auto encrypted = velmora::EncryptData(bytes, "pw", velmora::kLibraryAlgorithm, kCheap);
  if (!encrypted) __builtin_trap();
  WriteMale(*encrypted);
  const auto loaded = velmora::LoadCharacterLibrary(velmora::Sex::Male, settings);
  const velmora::CharacterLibrary entries = velmora::SplitLibraryText(bytes);
  if (loaded.status == velmora::LibraryStatus::Loaded) {
    if (loaded.library != entries) __builtin_trap();
  } else if (loaded.status != velmora::LibraryStatus::NoEntries) {
    __builtin_trap();
  }
  size_t total = 0;
  for (const std::string& entry : entries) {
    if (entry.find("\r\n") != std::string::npos) __builtin_trap();
    total += entry.size();
  }
  if (total > size) __builtin_trap();
  return 0;
}
