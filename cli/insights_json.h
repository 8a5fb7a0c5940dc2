// The "insights" and "rank" objects of velmora-cli evaluate --json.
#pragma once
#include "cli/json_writer.h"
#include "evaluation/name_insights.h"
#include "finder/name_profile.h"

namespace velmora::cli {

// UTF-8 throughout; a value nothing is known of is null.
void WriteInsights(JsonWriter& out, const NameInsightRecord& record);

// The rank of a profile: {"rank", "score", "parts", "reasons"}; null when
// the name could not be ranked.
void WriteRank(JsonWriter& out, const NameProfile& profile);

}  // namespace velmora::cli
