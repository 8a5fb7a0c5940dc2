#include "knowledge/radicals.h"

#include <array>
#include <vector>

#include "knowledge/knowledge_words.h"
#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kRadicalsText;
extern const std::string_view kRadicalFormsText;
extern const std::string_view kZodiacRadicalsText;
}  // namespace velmora::embedded

namespace velmora {

namespace {

// Splits a line at tabs into at most N fields; the count found.
template <size_t N>
size_t SplitTabs(std::string_view line, std::array<std::string_view, N>& fields) {
  size_t count = 0;
  while (count < N) {
    const size_t tab = line.find('\t');
    fields[count++] = line.substr(0, tab);
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return count;
}

int SmallNumber(std::string_view text) {
  if (text.empty() || text.size() > 3) return 0;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value <= kRadicalCount ? value : 0;
}

const std::vector<uint8_t>& RadicalsByCode() {
  static const std::vector<uint8_t> table = [] {
    std::vector<uint8_t> radicals(kGbkCodeCount, 0);
    ForEachDataLine(embedded::kRadicalsText, [&](std::string_view line) {
      std::array<std::string_view, 2> f;
      if (SplitTabs(line, f) != 2) return;
      const int index = GbkCodeIndex(f[0]);
      const int number = SmallNumber(f[1]);
      if (index >= 0 && number > 0 && radicals[static_cast<size_t>(index)] == 0) {
        radicals[static_cast<size_t>(index)] = static_cast<uint8_t>(number);
      }
    });
    return radicals;
  }();
  return table;
}

struct Forms {
  std::vector<uint8_t> byCode = std::vector<uint8_t>(kGbkCodeCount, 0);
  std::array<std::string_view, kRadicalCount + 1> names{};
};

const Forms& RadicalForms() {
  static const Forms forms = [] {
    Forms made;
    ForEachDataLine(embedded::kRadicalFormsText, [&](std::string_view line) {
      std::array<std::string_view, 3> f;
      if (SplitTabs(line, f) != 3) return;
      const int index = GbkCodeIndex(f[0]);
      const int number = SmallNumber(f[1]);
      if (index < 0 || number == 0) return;
      if (made.byCode[static_cast<size_t>(index)] == 0)
        made.byCode[static_cast<size_t>(index)] = static_cast<uint8_t>(number);
      if (made.names[static_cast<size_t>(number)].empty()) made.names[static_cast<size_t>(number)] = f[2];
    });
    return made;
  }();
  return forms;
}

// The twelve animals in the order of the earthly branches.
constexpr std::array<std::string_view, 12> kAnimals = {
    words::kAnimalRat,    words::kAnimalOx,      words::kAnimalTiger, words::kAnimalRabbit,
    words::kAnimalDragon, words::kAnimalSnake,   words::kAnimalHorse, words::kAnimalGoat,
    words::kAnimalMonkey, words::kAnimalRooster, words::kAnimalDog,   words::kAnimalPig};

int AnimalIndex(std::string_view animal) {
  for (size_t i = 0; i < kAnimals.size(); ++i) {
    if (kAnimals[i] == animal) return static_cast<int>(i);
  }
  return -1;
}

using Sayings = std::array<std::array<ZodiacSaying, kRadicalCount + 1>, 12>;

const Sayings& ZodiacSayings() {
  static const Sayings sayings = [] {
    Sayings made{};
    ForEachDataLine(embedded::kZodiacRadicalsText, [&](std::string_view line) {
      std::array<std::string_view, 5> f;
      const size_t count = SplitTabs(line, f);
      if (count < 4) return;
      const int animal = AnimalIndex(f[0]);
      const int radical = RadicalOfForm(f[2]);
      const ZodiacLean lean = f[1] == words::kZodiacFavoured  ? ZodiacLean::Favoured
                              : f[1] == words::kZodiacAvoided ? ZodiacLean::Avoided
                                                              : ZodiacLean::None;
      if (animal < 0 || radical == 0 || lean == ZodiacLean::None) return;
      ZodiacSaying& slot = made[static_cast<size_t>(animal)][static_cast<size_t>(radical)];
      if (slot.lean != ZodiacLean::None) return;  // the first saying of a radical wins
      slot = {lean, radical, f[2], f[3], count == 5 ? f[4] : std::string_view{}};
    });
    return made;
  }();
  return sayings;
}

}  // namespace

int LookUpRadical(std::string_view character) {
  const int index = GbkCodeIndex(character);
  return index < 0 ? 0 : RadicalsByCode()[static_cast<size_t>(index)];
}

int RadicalOfForm(std::string_view form) {
  const int index = GbkCodeIndex(form);
  return index < 0 ? 0 : RadicalForms().byCode[static_cast<size_t>(index)];
}

std::string_view RadicalName(int number) {
  if (number <= 0 || number > kRadicalCount) return {};
  return RadicalForms().names[static_cast<size_t>(number)];
}

ZodiacSaying LookUpZodiacSaying(std::string_view animal, std::string_view character) {
  const int index = AnimalIndex(animal);
  const int radical = LookUpRadical(character);
  if (index < 0 || radical == 0) return {};
  return ZodiacSayings()[static_cast<size_t>(index)][static_cast<size_t>(radical)];
}

}  // namespace velmora
