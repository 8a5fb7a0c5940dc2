// The "insights" object of velmora-cli evaluate --json.
#pragma once
#include <nlohmann/json.hpp>

#include "evaluation/name_insights.h"
#include "finder/name_profile.h"

namespace velmora::cli {

// UTF-8 throughout; a value nothing is known of is null.
nlohmann::json InsightsJson(const NameInsightRecord& record);

// The rank of a profile: {"rank", "score", "parts", "reasons"}; null when
// the name could not be ranked.
nlohmann::json RankJson(const NameProfile& profile);

}  // namespace velmora::cli
