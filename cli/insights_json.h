// The "insights" object of velmora-cli evaluate --json.
#pragma once
#include <nlohmann/json.hpp>

#include "evaluation/name_insights.h"

namespace velmora::cli {

// UTF-8 throughout; a value nothing is known of is null.
nlohmann::json InsightsJson(const NameInsightRecord& record);

}  // namespace velmora::cli
