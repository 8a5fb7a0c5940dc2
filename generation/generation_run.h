// The generation run and the candidate-list buttons, over a GenerationPage.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "generation/generation_page.h"
#include "generation/run_outcome.h"

namespace velmora {

struct LibrarySettings {
  std::filesystem::path directory;  // where zm.fne and zw.fne stand
  std::string malePassword;         // GBK; never printed or logged
  std::string femalePassword;       // GBK; never printed or logged
};

// The directory the libraries are read from: the program's own when they
// stand there, else the installed data directory relative to the program
// (bin/../share/velmora); the program's own when neither holds them.
std::filesystem::path ChooseLibraryDirectory(const std::filesystem::path& programDirectory);

// ChooseLibraryDirectory of the running program and the built-in password defaults.
LibrarySettings DefaultLibrarySettings();

// The start button. Draws names until 5000 candidates, 501 duplicates in a
// row or the stop button; `seed` replaces the clock-based seed (reproducible
// runs). The caller keeps what the run reports, between runs and during the
// pauses (GenerationPage::ProcessPendingEvents).
// The birth the page's boxes give: an empty hour is 时辰不详; a longitude
// (and the place's name) reads the chart in true solar time.
BirthTime PageBirthTime(const GenerationPage& page);

RunOutcome RunGeneration(GenerationPage& page, const LibrarySettings& libraries,
                         std::optional<uint32_t> seed = std::nullopt);

// The stop button: only swaps the buttons; the running loop sees the start
// button enabled.
void StopGeneration(GenerationPage& page);

// The candidate list's copy and clear buttons.
void CopyCandidates(GenerationPage& page);
void ClearCandidates(GenerationPage& page);

}  // namespace velmora
