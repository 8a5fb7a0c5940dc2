// velmora-cli char <characters...> [--json]: everything the knowledge base
// knows about single characters.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "knowledge/elements.h"
#include "knowledge/pinyin.h"
#include "knowledge/report_strokes.h"
#include "knowledge/strokes.h"
#include "platform/text_conversion.h"

namespace velmora::cli {
namespace {

struct CharOptions {
  std::vector<std::string> characters;
  bool json = false;
};

struct CharFacts {
  std::string character;  // UTF-8
  int strokes = -1;
  int reportStrokes = 0;
  std::string element;
  std::string pinyin;
  std::string traditional;
};

// Splits valid GBK text into its characters (two bytes from a lead byte on,
// one byte for ASCII), leaving out blanks between characters.
std::vector<std::string> GbkCharacters(const std::string& gbk) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < gbk.size()) {
    const auto byte = static_cast<unsigned char>(gbk[i]);
    const size_t width = (byte >= 0x81 && i + 1 < gbk.size()) ? 2 : 1;
    if (!(width == 1 && (gbk[i] == ' ' || gbk[i] == '\t'))) out.push_back(gbk.substr(i, width));
    i += width;
  }
  return out;
}

CharFacts Describe(const std::string& gbk) {
  CharFacts facts;
  facts.character = ToUtf8(gbk);
  facts.strokes = LookUpStrokeCount(gbk);
  facts.reportStrokes = LookUpReportStrokeCount(gbk);
  facts.element = ToUtf8(LookUpElement(gbk));
  facts.pinyin = ToUtf8(PinyinText(gbk));
  facts.traditional = ToUtf8(TextConversionService(gbk));
  return facts;
}

void Run(const CharOptions& options) {
  // Refuse the whole request before printing anything.
  std::vector<std::string> characters;
  for (const std::string& argument : options.characters) {
    for (std::string& c : GbkCharacters(ToGbkOrThrow(argument, "character"))) {
      characters.push_back(std::move(c));
    }
  }
  Json list = Json::array();
  for (const std::string& gbk : characters) {
    const CharFacts f = Describe(gbk);
    if (options.json) {
      list.push_back({{"character", f.character},
                      {"strokes", f.strokes},
                      {"report_strokes", f.reportStrokes},
                      {"element", f.element},
                      {"pinyin", f.pinyin},
                      {"traditional", f.traditional}});
    } else {
      std::cout << f.character << "  笔画 " << f.strokes << "  报告笔画 " << f.reportStrokes << "  五行 "
                << (f.element.empty() ? "-" : f.element) << "  拼音 " << (f.pinyin.empty() ? "-" : f.pinyin)
                << "  繁体 " << f.traditional << "\n";
    }
  }
  if (options.json) PrintJson(list);
}

}  // namespace

void AddCharCommand(CLI::App& app) {
  auto options = std::make_shared<CharOptions>();
  CLI::App* command =
      app.add_subcommand("char", "Stroke counts, element, pinyin and traditional form of each character");
  command->add_option("characters", options->characters, "one or more characters (UTF-8)")->required();
  command->add_flag("--json", options->json, "print a JSON array, one object per character");
  command->callback([options] { Run(*options); });
}

}  // namespace velmora::cli
