// The generation run and the candidate-list buttons, over a GenerationPage.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "chart/birth_chart.h"
#include "evaluation/name_score.h"
#include "generation/generation_page.h"

namespace velmora {

struct LibrarySettings {
  std::filesystem::path directory;  // where zm.fne and zw.fne stand
  std::string malePassword;         // GBK; never printed or logged
  std::string femalePassword;       // GBK; never printed or logged
};

// The program's own directory and the built-in password defaults.
LibrarySettings DefaultLibrarySettings();

// Click of 按钮1. `seed` replaces the clock-based seed (reproducible runs).
void RunGeneration(GenerationPage& page, RunFlags& flags, ChartWindowState& chart,
                   const LibrarySettings& libraries, std::optional<uint32_t> seed = std::nullopt);

// Click of 按钮2: only swaps the buttons; the running loop sees 按钮1 enabled.
void StopGeneration(GenerationPage& page);

// Click of 按钮5 and 按钮4.
void CopyCandidates(GenerationPage& page);
void ClearCandidates(GenerationPage& page);

}  // namespace velmora
