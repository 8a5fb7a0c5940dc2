// The running program's own directory, where the character libraries stand.
#pragma once
#include <filesystem>

namespace velmora {

// Directory of the running executable; empty when the system cannot tell.
std::filesystem::path ProgramDirectory();

}  // namespace velmora
