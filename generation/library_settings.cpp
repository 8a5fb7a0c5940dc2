#include <system_error>

#include "generation/generation_run.h"
#include "generation/library_passwords.h"  // generated from the build settings
#include "platform/gbk.h"
#include "platform/program_directory.h"

namespace velmora {

std::filesystem::path ChooseLibraryDirectory(const std::filesystem::path& programDirectory) {
  const auto holdsLibraries = [](const std::filesystem::path& directory) {
    std::error_code error;
    return std::filesystem::exists(directory / "zm.fne", error) || std::filesystem::exists(directory / "zw.fne", error);
  };
  // Beside the program first: a build tree, or a copy someone unpacked
  // together. Then where an installed package puts its data, found from the
  // program itself (bin/../share/velmora) so that a package unpacked under
  // another root, or installed under another prefix, works too.
  const std::filesystem::path candidates[] = {
      programDirectory,
      programDirectory / VELMORA_LIBRARY_DIR_FROM_PROGRAM,
  };
  for (const std::filesystem::path& candidate : candidates) {
    if (!candidate.empty() && holdsLibraries(candidate)) return candidate.lexically_normal();
  }
  // Nowhere: the run names the missing file, as it would beside the program.
  return programDirectory;
}

LibrarySettings DefaultLibrarySettings() {
  LibrarySettings settings;
  settings.directory = ChooseLibraryDirectory(ProgramDirectory());
  // The build refuses a password without a GBK form (the library maker
  // converts it strictly), so the lossy form never differs here.
  settings.malePassword = Utf8ToGbkLossy(generated::kMaleLibraryPasswordUtf8);
  settings.femalePassword = Utf8ToGbkLossy(generated::kFemaleLibraryPasswordUtf8);
  return settings;
}

}  // namespace velmora
