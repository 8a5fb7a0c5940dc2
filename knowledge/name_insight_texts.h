// Wording of the sound checks and of the report's name-insight section,
// written once in knowledge/data/name_insight_texts.txt (GBK here).
#pragma once
#include <string>
#include <string_view>

namespace velmora {

// The text of a key; empty for a key the file lacks.
std::string_view NameInsightText(std::string_view key);

// The text of a key with %1 and %2 replaced.
std::string FillNameInsightText(std::string_view key, std::string_view first, std::string_view second = {});

}  // namespace velmora
