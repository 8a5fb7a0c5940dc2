#include "knowledge/elements.h"

#include <cstdint>
#include <memory>

#include "knowledge/knowledge_words.h"
#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kElementSetsText;
}  // namespace velmora::embedded

namespace velmora {
namespace {

// GBK words in test order; a table slot holds 1 + the index of its word.
constexpr std::array<std::string_view, 5> kTestOrder = {words::kEarth, words::kWood, words::kFire, words::kWater,
                                                        words::kMetal};

// Each data line is "<element>\t<characters>"; lines may come in any order,
// the test order is fixed here because it decides shared characters.
std::array<ElementSet, 5> ParseSets(std::string_view text) {
  std::array<ElementSet, 5> sets;
  for (size_t i = 0; i < sets.size(); ++i) sets[i].element = kTestOrder[i];
  ForEachDataLine(text, [&](std::string_view line) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return;
    const std::string_view word = line.substr(0, tab);
    for (auto& set : sets) {
      if (set.element == word) set.characters = line.substr(tab + 1);
    }
  });
  return sets;
}

struct ElementIndex {
  std::array<uint8_t, kGbkCodeCount> slot{};
};

const ElementIndex& Index() {
  static const std::unique_ptr<ElementIndex> index = [] {
    auto built = std::make_unique<ElementIndex>();
    const auto& sets = ElementSets();
    for (size_t i = 0; i < sets.size(); ++i) {
      std::string_view chars = sets[i].characters;
      // Walk whole two-byte characters so no pair straddles two of them.
      for (size_t pos = 0; pos + 1 < chars.size(); pos += 2) {
        int code = GbkCodeIndex(chars.substr(pos, 2));
        if (code >= 0) built->slot[static_cast<size_t>(code)] = static_cast<uint8_t>(i + 1);
      }
    }
    return built;
  }();
  return *index;
}

}  // namespace

const std::array<ElementSet, 5>& ElementSets() {
  static const std::array<ElementSet, 5> sets = ParseSets(embedded::kElementSetsText);
  return sets;
}

std::string_view LookUpElement(std::string_view character) {
  const int code = GbkCodeIndex(character);
  if (code < 0) return {};
  const uint8_t slot = Index().slot[static_cast<size_t>(code)];
  return slot == 0 ? std::string_view() : kTestOrder[slot - 1];
}

std::string ElementsText(std::string_view text) {
  std::string out;
  bool first = true;
  for (std::string_view unit : CharacterUnits(text)) {
    if (!first) out += '-';
    first = false;
    out += LookUpElement(unit);
  }
  return out;
}

}  // namespace velmora
