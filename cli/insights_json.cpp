#include "cli/insights_json.h"

#include <algorithm>
#include <array>

#include "cli/cli_common.h"

namespace velmora::cli {
namespace {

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

// The parts by their ids' order, the order a JSON object keeps its keys in.
const std::array<RankPart, kRankPartCount>& PartsById() {
  static const std::array<RankPart, kRankPartCount> parts = [] {
    std::array<RankPart, kRankPartCount> order{};
    for (size_t p = 0; p < kRankPartCount; ++p) order[p] = static_cast<RankPart>(p);
    std::sort(order.begin(), order.end(), [](RankPart a, RankPart b) { return RankPartId(a) < RankPartId(b); });
    return order;
  }();
  return parts;
}

}  // namespace

// Keys in sorted order throughout: see JsonWriter.
void WriteInsights(JsonWriter& out, const NameInsightRecord& record) {
  out.BeginObject();
  out.Key("glosses").BeginArray();
  for (const CharacterInsight& c : record.given) {
    out.BeginObject();
    out.Key("character").Gbk(c.character);
    out.Key("english").GbkOrNull(c.englishGloss);
    out.Key("gloss").GbkOrNull(c.gloss);
    out.EndObject();
  }
  out.EndArray();
  out.Key("homophones").BeginArray();
  for (const HomophoneHit& hit : record.homophones) {
    out.BeginObject();
    out.Key("category").String(hit.category);
    out.Key("level").String(LevelName(hit.level));
    out.Key("match").String(MatchName(hit.match));
    out.Key("reason").Gbk(hit.reason);
    out.Key("sounds_like").Gbk(hit.soundsLike);
    out.Key("strength").Int(hit.strength);
    out.EndObject();
  }
  out.EndArray();
  out.Key("popularity").BeginObject();
  out.Key("characters").BeginArray();
  for (const CharacterInsight& c : record.given) {
    out.BeginObject().Key("band").GbkOrNull(c.popularity).Key("character").Gbk(c.character).EndObject();
  }
  out.EndArray();
  out.Key("given_name").GbkOrNull(record.givenPopularity);
  out.EndObject();
  out.Key("readings").BeginArray();
  for (const Syllable& s : record.syllables) out.GbkOrNull(SyllableText(s));
  out.EndArray();
  out.Key("sound").BeginArray();
  for (const SoundWarning& w : record.sound)
    out.BeginObject().Key("kind").String(w.kind).Key("reason").Gbk(w.reason).EndObject();
  out.EndArray();
  out.Key("source");
  if (record.source) {
    out.BeginObject();
    out.Key("adjacent").Bool(record.source->adjacent);
    out.Key("author").Gbk(record.source->author);
    out.Key("collection").Gbk(record.source->collection);
    out.Key("line").Gbk(record.source->line);
    out.Key("title").Gbk(record.source->title);
    out.Key("word_like").Bool(record.source->wordLike);
    out.EndObject();
  } else {
    out.Null();
  }
  out.Key("tones").Gbk(record.tones);
  out.EndObject();
}

void WriteRank(JsonWriter& out, const NameProfile& profile) {
  if (!profile.rank) {
    out.Null();
    return;
  }
  const FinderName& n = *profile.rank;
  out.BeginObject();
  out.Key("parts").BeginObject();
  for (const RankPart part : PartsById()) out.Key(RankPartId(part)).Int(n.points[static_cast<size_t>(part)]);
  out.EndObject();
  out.Key("rank").Int(n.rank);
  out.Key("reasons").BeginArray();
  for (const RankReason& r : n.reasons) {
    out.BeginObject()
        .Key("part")
        .String(RankPartId(r.part))
        .Key("points")
        .Int(r.points)
        .Key("text")
        .Gbk(r.text)
        .EndObject();
  }
  out.EndArray();
  out.Key("score").Int(n.score);
  out.EndObject();
}

}  // namespace velmora::cli
