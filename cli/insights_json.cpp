#include "cli/insights_json.h"

#include "cli/cli_common.h"

namespace velmora::cli {
namespace {

nlohmann::json TextOrNull(std::string_view gbk) {
  return gbk.empty() ? nlohmann::json(nullptr) : nlohmann::json(ToUtf8(gbk));
}

std::string_view MatchName(HomophoneMatch match) {
  switch (match) {
    case HomophoneMatch::Toned: return "toned";
    case HomophoneMatch::Toneless: return "toneless";
    case HomophoneMatch::Accent: return "accent";
    case HomophoneMatch::None: break;
  }
  return "none";
}

std::string_view LevelName(SoundAlikeLevel level) {
  switch (level) {
    case SoundAlikeLevel::Tease: return "tease";
    case SoundAlikeLevel::Strong: return "strong";
    case SoundAlikeLevel::Mild: return "mild";
    case SoundAlikeLevel::Note: return "note";
    case SoundAlikeLevel::None: break;
  }
  return "none";
}

}  // namespace

nlohmann::json InsightsJson(const NameInsightRecord& record) {
  nlohmann::json readings = nlohmann::json::array();
  for (const Syllable& s : record.syllables) readings.push_back(TextOrNull(SyllableText(s)));

  nlohmann::json sound = nlohmann::json::array();
  for (const SoundWarning& w : record.sound) sound.push_back({{"kind", w.kind}, {"reason", ToUtf8(w.reason)}});

  nlohmann::json homophones = nlohmann::json::array();
  for (const HomophoneHit& hit : record.homophones) {
    homophones.push_back({{"sounds_like", ToUtf8(hit.soundsLike)},
                          {"reason", ToUtf8(hit.reason)},
                          {"category", hit.category},
                          {"match", MatchName(hit.match)},
                          {"level", LevelName(hit.level)},
                          {"strength", hit.strength}});
  }

  nlohmann::json glosses = nlohmann::json::array();
  nlohmann::json characters = nlohmann::json::array();
  for (const CharacterInsight& c : record.given) {
    glosses.push_back({{"character", ToUtf8(c.character)},
                       {"gloss", TextOrNull(c.gloss)},
                       {"english", TextOrNull(c.englishGloss)}});
    characters.push_back({{"character", ToUtf8(c.character)}, {"band", TextOrNull(c.popularity)}});
  }

  nlohmann::json source = nullptr;
  if (record.source) {
    source = {{"line", ToUtf8(record.source->line)},
              {"title", ToUtf8(record.source->title)},
              {"author", ToUtf8(record.source->author)},
              {"collection", ToUtf8(record.source->collection)},
              {"adjacent", record.source->adjacent},
              {"word_like", record.source->wordLike}};
  }

  return {{"readings", readings},
          {"tones", ToUtf8(record.tones)},
          {"sound", sound},
          {"homophones", homophones},
          {"glosses", glosses},
          {"popularity", {{"characters", characters}, {"given_name", TextOrNull(record.givenPopularity)}}},
          {"source", source}};
}

nlohmann::json RankJson(const NameProfile& profile) {
  if (!profile.rank) return nullptr;
  const FinderName& n = *profile.rank;
  nlohmann::json parts = nlohmann::json::object();
  for (size_t p = 0; p < kRankPartCount; ++p) parts[std::string(RankPartId(static_cast<RankPart>(p)))] = n.points[p];
  nlohmann::json reasons = nlohmann::json::array();
  for (const RankReason& r : n.reasons) {
    reasons.push_back({{"part", RankPartId(r.part)}, {"points", r.points}, {"text", ToUtf8(r.text)}});
  }
  return {{"rank", n.rank}, {"score", n.score}, {"parts", parts}, {"reasons", reasons}};
}

}  // namespace velmora::cli
