// Helpers shared by the generation tests: GBK literals and library files
// in a private temporary directory.
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "gbk_literal.h"
#include "generation/generation_run.h"
#include "platform/decryption.h"
#include "platform/gbk.h"

namespace velmora::testing {

// The cheapest key derivation libsodium allows: the cost lives in each file,
// so the tests' files decrypt in microseconds.
inline constexpr KeyDerivationCost kCheapCost{1, 8};

inline constexpr std::string_view kMalePassword = "male-test";
inline constexpr std::string_view kFemalePassword = "female-test";

class LibraryDirectory {
 public:
  LibraryDirectory() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("velmora-generation-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~LibraryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  LibraryDirectory(const LibraryDirectory&) = delete;
  LibraryDirectory& operator=(const LibraryDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  LibrarySettings Settings() const {
    return LibrarySettings{path_, std::string(kMalePassword), std::string(kFemalePassword)};
  }

  void WriteBytes(std::string_view fileName, std::string_view bytes) const {
    std::ofstream out(path_ / fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Encrypts a GBK text as the library file of that name.
  void WriteLibrary(std::string_view fileName, std::string_view gbkText, std::string_view password) const {
    WriteBytes(fileName, EncryptData(gbkText, password, kLibraryAlgorithm, kCheapCost).value());
  }
  void WriteMale(std::string_view gbkText) const { WriteLibrary("zm.fne", gbkText, kMalePassword); }
  void WriteFemale(std::string_view gbkText) const { WriteLibrary("zw.fne", gbkText, kFemalePassword); }

 private:
  std::filesystem::path path_;
};

}  // namespace velmora::testing
