#include "platform/text_conversion.h"

#include <opencc/Config.hpp>
#include <opencc/Converter.hpp>
#include <opencc/SimpleConverter.hpp>

#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gbk.h"
#include "platform/platform_words.h"
#include "platform/surroundings.h"

namespace velmora {

namespace embedded {
extern const std::string_view kPhraseCharactersText;
}  // namespace embedded

namespace {

// Looks a text up without making a string of it.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// s2t.json is OpenCC's plain mainland-simplified to traditional conversion
// (phrases first, then single characters), without the Taiwan or Hong Kong
// regional variants: the report wants the classical traditional form that
// stroke counts are based on, not a regional spelling.
// VELMORA_OPENCC_CONFIG names another configuration file, for an OpenCC
// installed outside its usual place.
// The converter is never destroyed: freeing the phrase dictionary's tens of
// thousands of entries at exit cost a batch about a tenth of its loading,
// and the process is ending anyway.
const opencc::SimpleConverter* Converter() {
  static const opencc::SimpleConverter* const converter = []() -> const opencc::SimpleConverter* {
    const char* configured = std::getenv("VELMORA_OPENCC_CONFIG");
    const std::string config = configured != nullptr && *configured != '\0' ? configured : "s2t.json";
    try {
      return new opencc::SimpleConverter(config);
    } catch (const std::exception&) {
      // Without its dictionaries the service leaves text unchanged rather
      // than stopping the program, and the user learns why the report's
      // strokes may differ from the traditional ones.
      ReportSurroundingsProblem(words::kNoTraditionalForms);
      return nullptr;
    }
  }();
  return converter;
}

// s2t without its phrases: the characters dictionary alone, a tenth of the
// loading. Null when OpenCC's dictionaries cannot be read.
const opencc::Converter* CharactersConverter() {
  static const opencc::ConverterPtr converter = []() -> opencc::ConverterPtr {
    static constexpr const char* kConfig =
        R"({"name": "s2t characters",
            "segmentation": {"type": "mmseg", "dict": {"type": "ocd2", "file": "STCharacters.ocd2"}},
            "conversion_chain": [{"dict": {"type": "ocd2", "file": "STCharacters.ocd2"}}]})";
    try {
      opencc::Config config;
      return config.NewFromString(kConfig, "");
    } catch (const std::exception&) {
      return nullptr;
    }
  }();
  return converter.get();
}

// Whether the phrases could change the text: only a character of
// phrase_characters.txt has another traditional form in a phrase than alone,
// so a text without one converts the same by its characters. Bytes that are
// not a GBK character say nothing either way.
bool PhrasesMatter(std::string_view gbk) {
  static const std::vector<bool> listed = [] {
    std::vector<bool> set(kGbkCodeCount, false);
    ForEachDataLine(embedded::kPhraseCharactersText, [&set](std::string_view line) {
      const int index = GbkCodeIndex(line.substr(0, 2));
      if (index >= 0) set[static_cast<size_t>(index)] = true;
    });
    return set;
  }();
  for (size_t i = 0; i + 1 < gbk.size();) {
    if (static_cast<unsigned char>(gbk[i]) < 0x80) {
      ++i;
      continue;
    }
    const int index = GbkCodeIndex(gbk.substr(i, 2));
    if (index >= 0 && listed[static_cast<size_t>(index)]) return true;
    i += 2;
  }
  return false;
}

// One character of the input: its original GBK bytes and, when they are a
// valid GBK character, its UTF-8 form.
struct Piece {
  std::string_view gbk;
  std::string utf8;
};

// Splits UTF-8 text into code points (the text comes from OpenCC, so it is
// well formed; a stray byte is taken as a code point of its own).
std::vector<std::string_view> CodePoints(std::string_view utf8) {
  std::vector<std::string_view> points;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    size_t width = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (i + width > utf8.size()) width = utf8.size() - i;
    points.push_back(utf8.substr(i, width));
    i += width;
  }
  return points;
}

template <typename AnyConverter>
std::string ConvertUtf8(const AnyConverter& converter, const std::string& utf8) {
  try {
    return converter.Convert(utf8);
  } catch (const std::exception&) {
    return utf8;
  }
}

// Converts a run of valid characters and writes the GBK result. OpenCC maps
// character for character; should a phrase ever change the length, each
// character is converted on its own so the alignment stays right.
template <typename AnyConverter>
void ConvertRun(const AnyConverter& converter, const std::vector<Piece>& run, std::string& out) {
  if (run.empty()) return;
  std::string utf8;
  for (const Piece& piece : run) utf8 += piece.utf8;
  const std::string converted = ConvertUtf8(converter, utf8);
  std::vector<std::string_view> points = CodePoints(converted);
  std::vector<std::string> single;
  if (points.size() != run.size()) {
    points.clear();
    for (const Piece& piece : run) single.push_back(ConvertUtf8(converter, piece.utf8));
    for (const std::string& s : single) points.push_back(s);
  }
  for (size_t i = 0; i < run.size(); ++i) {
    if (points[i] == run[i].utf8) {
      out += run[i].gbk;
      continue;
    }
    // A traditional form outside GBK cannot be written: keep the original.
    auto gbk = Utf8ToGbk(points[i]);
    out += gbk ? *gbk : std::string(run[i].gbk);
  }
}

// The usual input, a name of valid GBK characters, is decoded in one call;
// empty when the text holds anything that must pass through on its own.
std::vector<Piece> WholeTextPieces(std::string_view gbk) {
  if (gbk.find('\0') != std::string_view::npos) return {};
  auto utf8 = GbkToUtf8(gbk);
  if (!utf8) return {};
  const std::vector<std::string_view> points = CodePoints(*utf8);
  std::vector<Piece> pieces;
  pieces.reserve(points.size());
  size_t i = 0;
  for (std::string_view point : points) {
    if (i >= gbk.size()) return {};
    size_t width = 1;
    if (static_cast<unsigned char>(gbk[i]) >= 0x80) {
      if (GbkCodeIndex(gbk.substr(i, 2)) < 0) return {};
      width = 2;
    }
    pieces.push_back({gbk.substr(i, width), std::string(point)});
    i += width;
  }
  if (i != gbk.size()) return {};
  return pieces;
}

}  // namespace

namespace {

template <typename AnyConverter>
std::string ConvertText(const AnyConverter* converter, std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size());
  std::vector<Piece> run = WholeTextPieces(gbk);
  if (!run.empty()) {
    ConvertRun(*converter, run, out);
    return out;
  }
  size_t i = 0;
  while (i < gbk.size()) {
    const auto byte = static_cast<unsigned char>(gbk[i]);
    // OpenCC reads C strings: a NUL byte would end the text, so it passes
    // through between runs like a byte that is not GBK.
    if (byte < 0x80 && byte != 0) {
      run.push_back({gbk.substr(i, 1), std::string(1, gbk[i])});
      ++i;
      continue;
    }
    if (GbkCodeIndex(gbk.substr(i, 2)) >= 0) {
      if (auto utf8 = GbkToUtf8(gbk.substr(i, 2))) {
        run.push_back({gbk.substr(i, 2), std::move(*utf8)});
        i += 2;
        continue;
      }
    }
    // Not a GBK character: the byte passes through and ends the run.
    ConvertRun(*converter, run, out);
    run.clear();
    out += gbk[i];
    ++i;
  }
  ConvertRun(*converter, run, out);
  return out;
}

}  // namespace

std::string TextConversionService(std::string_view gbk) {
  if (gbk.empty()) return std::string();
  // A batch of names meets the same family names and characters again and
  // again; OpenCC's segmentation is the cost, so each text is converted once.
  // The cache is per thread and forgets everything when it grows large.
  thread_local std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> converted;
  if (const auto found = converted.find(gbk); found != converted.end()) return found->second;
  if (converted.size() >= 4096) converted.clear();
  std::string out;
  // Another configuration than s2t's is taken as it is, phrases or not.
  const char* configured = std::getenv("VELMORA_OPENCC_CONFIG");
  const opencc::Converter* characters =
      (configured == nullptr || *configured == '\0') && !PhrasesMatter(gbk) ? CharactersConverter() : nullptr;
  if (characters != nullptr) {
    out = ConvertText(characters, gbk);
  } else if (const opencc::SimpleConverter* converter = Converter()) {
    out = ConvertText(converter, gbk);
  } else {
    return std::string(gbk);
  }
  converted.emplace(gbk, out);
  return out;
}

void PrepareTextConversion() {
  const char* configured = std::getenv("VELMORA_OPENCC_CONFIG");
  if (configured == nullptr || *configured == '\0') CharactersConverter();
  Converter();
}

}  // namespace velmora
