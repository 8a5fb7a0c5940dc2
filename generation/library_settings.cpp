#include "generation/generation_run.h"
#include "generation/library_passwords.h"  // generated from the build settings
#include "platform/gbk.h"
#include "platform/program_directory.h"

namespace velmora {

LibrarySettings DefaultLibrarySettings() {
  LibrarySettings settings;
  settings.directory = ProgramDirectory();
  // The build refuses a password without a GBK form (the library maker
  // converts it strictly), so the lossy form never differs here.
  settings.malePassword = Utf8ToGbkLossy(generated::kMaleLibraryPasswordUtf8);
  settings.femalePassword = Utf8ToGbkLossy(generated::kFemaleLibraryPasswordUtf8);
  return settings;
}

}  // namespace velmora
