// Everything the program says about one name for one query, in one record:
// how it reads and sounds, what its characters mean, how common it is, its
// poetry source with the one verdict every view shows, the score by the
// generation run's rules and the finder's rank with its reasons. Every view
// (the finder's rows and detail pane, the comparison, the report's 名字解读,
// the CLI's JSON and CSV) renders from this record and works nothing out
// again.
//
// The knowledge layer's answers come in through NameInsights and RankName
// only; the record holds what they return, so new knowledge shows up here
// without the views learning about it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "evaluation/name_insights.h"
#include "finder/finder.h"

namespace velmora {

struct NameProfile {
  FinderQuery query;  // family, sex, birth and the fixed character that ranked it
  std::string given;  // GBK
  std::string full;   // GBK family + given
  // Readings, 平仄, sound warnings, homophones, glosses and the characters'
  // popularity. `insights.source` is the source the rank counts, or none:
  // a line that makes no name of the two characters is no source anywhere.
  NameInsightRecord insights;
  // How common the whole given name is; the finder's band.
  NameBand band = NameBand::Unknown;
  // The rank, score (数理分), parts and reasons; nullopt when the name cannot
  // be ranked (a character outside the GBK range, a bad family name).
  std::optional<FinderName> rank;
};

// `given` GBK; the query's filters, top and limit play no part.
NameProfile ProfileName(const FinderQuery& query, std::string_view given);

// The popularity band's word (很常见 常见 少见 罕见), GBK; empty for Unknown.
std::string_view NameBandText(NameBand band);

}  // namespace velmora
