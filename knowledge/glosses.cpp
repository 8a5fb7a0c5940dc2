#include "knowledge/glosses.h"

#include <vector>

#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kGlossesText;
extern const std::string_view kEnglishGlossesText;
}  // namespace velmora::embedded

namespace velmora {

namespace {

// "<character>\t<gloss>" lines; a malformed line is skipped and the first
// entry of a character wins.
std::vector<std::string_view> ParseGlosses(std::string_view text) {
  std::vector<std::string_view> glosses(kGbkCodeCount);
  ForEachDataLine(text, [&](std::string_view line) {
    if (line.size() < 4 || line[2] != '\t') return;
    const int index = GbkCodeIndex(line.substr(0, 2));
    if (index >= 0 && glosses[static_cast<size_t>(index)].empty()) {
      glosses[static_cast<size_t>(index)] = line.substr(3);
    }
  });
  return glosses;
}

std::string_view At(const std::vector<std::string_view>& glosses, int index) {
  if (index < 0 || index >= kGbkCodeCount) return {};
  return glosses[static_cast<size_t>(index)];
}

}  // namespace

std::string_view GlossOfIndex(int gbkCodeIndex) {
  static const std::vector<std::string_view> glosses = ParseGlosses(embedded::kGlossesText);
  return At(glosses, gbkCodeIndex);
}

std::string_view EnglishGlossOfIndex(int gbkCodeIndex) {
  static const std::vector<std::string_view> glosses = ParseGlosses(embedded::kEnglishGlossesText);
  return At(glosses, gbkCodeIndex);
}

std::string_view LookUpGloss(std::string_view character) { return GlossOfIndex(GbkCodeIndex(character)); }

std::string_view LookUpEnglishGloss(std::string_view character) { return EnglishGlossOfIndex(GbkCodeIndex(character)); }

}  // namespace velmora
