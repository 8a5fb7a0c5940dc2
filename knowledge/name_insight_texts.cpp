#include "knowledge/name_insight_texts.h"

#include <map>

#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kNameInsightTextsText;
}

namespace velmora {
namespace {

const std::map<std::string, std::string, std::less<>>& Texts() {
  static const auto texts = [] {
    std::map<std::string, std::string, std::less<>> map;
    ForEachDataLine(embedded::kNameInsightTextsText, [&](std::string_view line) {
      const size_t tab = line.find('\t');
      if (tab != std::string_view::npos) map.emplace(line.substr(0, tab), line.substr(tab + 1));
    });
    return map;
  }();
  return texts;
}

}  // namespace

std::string_view NameInsightText(std::string_view key) {
  const auto& texts = Texts();
  const auto found = texts.find(key);
  return found == texts.end() ? std::string_view() : std::string_view(found->second);
}

std::string FillNameInsightText(std::string_view key, std::string_view first, std::string_view second) {
  const std::string_view pattern = NameInsightText(key);
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // '%' never occurs as a GBK trail byte (0x40..0xFE excludes 0x25).
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      out += pattern[i + 1] == '1' ? first : second;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace velmora
