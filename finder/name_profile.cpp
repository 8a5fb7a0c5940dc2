#include "finder/name_profile.h"

#include "knowledge/name_insight_texts.h"
#include "knowledge/popularity.h"

namespace velmora {

NameProfile ProfileName(const FinderQuery& query, std::string_view given) {
  NameProfile profile;
  profile.query = query;
  profile.given = std::string(given);
  profile.full = query.family + profile.given;
  profile.insights = NameInsights(query.family, given, query.sex == Sex::Male);
  AddZodiacSayings(profile.insights, ZodiacAnimalOf(query.birth));
  profile.rank = RankName(query, given);
  if (profile.rank) {
    profile.band = profile.rank->band;
    // One verdict: the source the rank counts. The line stays in the record
    // only when the rank gave it points.
    if (profile.rank->points[static_cast<size_t>(RankPart::Source)] == 0 && profile.insights.source) {
      profile.insights.source.reset();
      profile.insights.sourceUnfit = true;
    }
    // The rank's band (it knows the family name and the recent reports),
    // with the recent reports' mark the insights found.
    std::string popularity(NameBandText(profile.band));
    const bool male = query.sex == Sex::Male;
    if (const std::string recent = RecentNameText(LookUpRecentName(given, male), male); !recent.empty()) {
      if (!popularity.empty()) popularity += NameInsightText("list_separator");
      popularity += recent;
    }
    profile.insights.givenPopularity = std::move(popularity);
  }
  return profile;
}

std::string_view NameBandText(NameBand band) {
  return band == NameBand::Unknown ? std::string_view() : PopularityBandText(band);
}

}  // namespace velmora
