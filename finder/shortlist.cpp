#include "finder/shortlist.h"

#include "finder/shortlist_words.h"
#include "platform/gbk.h"

namespace velmora {

namespace {

std::string Escaped(std::string_view gbk) {
  const std::string utf8 = GbkToUtf8Lossy(gbk);
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '\r': break;
      case '\n': out += "<br>"; break;
      default: out += c;
    }
  }
  return out;
}

void Row(std::string& html, std::string_view label, const std::string& value) {
  if (value.empty()) return;
  html += "<dt>" + Escaped(label) + "</dt><dd>" + Escaped(value) + "</dd>\n";
}

// Phone first: one column of cards, names large, system CJK fonts, light and
// dark schemes, nothing loaded from outside.
constexpr std::string_view kStyle = R"(<style>
:root{color-scheme:light dark;--bg:#faf7f2;--card:#fff;--ink:#222;--soft:#666;--accent:#a4282d}
@media (prefers-color-scheme:dark){:root{--bg:#1b1a18;--card:#262420;--ink:#eee;--soft:#aaa;--accent:#e07a6f}}
*{box-sizing:border-box}
body{margin:0;padding:16px;background:var(--bg);color:var(--ink);font:17px/1.6 "Noto Sans CJK SC","PingFang SC","Microsoft YaHei",sans-serif}
h1{font-size:1.3em;margin:0 0 12px}
article{background:var(--card);border-radius:14px;padding:16px 18px;margin:0 auto 14px;max-width:640px;box-shadow:0 1px 4px rgba(0,0,0,.12)}
.name{font:600 2.2em/1.2 "Noto Serif CJK SC","Songti SC",serif;letter-spacing:.08em;margin:0}
.pinyin{color:var(--soft);font-size:1.05em;margin:2px 0 8px}
.rank{float:right;color:var(--accent);font-weight:600;font-size:1.1em}
dl{margin:0}dt{color:var(--soft);font-size:.85em;margin-top:8px}dd{margin:0;overflow-wrap:anywhere}
ul{margin:0;padding-left:1.2em}
footer{color:var(--soft);font-size:.8em;text-align:center;max-width:640px;margin:0 auto}
</style>)";

}  // namespace

std::string ShortlistMeaning(const std::vector<std::string>& characters, const std::vector<std::string>& glosses) {
  std::string out;
  for (size_t i = 0; i < characters.size() && i < glosses.size(); ++i) {
    if (glosses[i].empty()) continue;
    if (!out.empty()) out += words::kShortlistGlossSeparator;
    out += characters[i] + std::string(words::kShortlistGlossColon) + glosses[i];
  }
  return out;
}

ShortlistEntry ShortlistEntryOf(const NameProfile& profile) {
  ShortlistEntry e;
  e.full = profile.full;
  for (const std::string& reading : profile.insights.readings) {
    e.pinyin += (e.pinyin.empty() ? "" : " ") + reading;
  }
  std::vector<std::string> characters, glosses;
  for (const CharacterInsight& c : profile.insights.given) {
    characters.push_back(c.character);
    glosses.push_back(c.gloss);
  }
  e.meaning = ShortlistMeaning(characters, glosses);
  if (profile.rank) {
    e.rank = profile.rank->rank;
    e.source = profile.rank->source;
    for (const RankReason& r : profile.rank->reasons) e.reasons.push_back(ReasonText(r));
  }
  return e;
}

std::string ShortlistHtml(const std::vector<ShortlistEntry>& entries, const std::string& title) {
  const std::string heading = Escaped(title.empty() ? std::string(words::kShortlistTitle) : title);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      heading + "</title>\n" + std::string(kStyle) + "\n</head>\n<body>\n<h1>" + heading + "</h1>\n";
  if (entries.empty()) html += "<p>" + Escaped(words::kShortlistEmpty) + "</p>\n";
  for (const ShortlistEntry& e : entries) {
    html += "<article>\n";
    if (e.rank) {
      html += "<span class=\"rank\">" + Escaped(words::kShortlistRank) + " " + std::to_string(*e.rank) + "</span>\n";
    }
    html += "<p class=\"name\">" + Escaped(e.full) + "</p>\n";
    if (!e.pinyin.empty()) html += "<p class=\"pinyin\">" + Escaped(e.pinyin) + "</p>\n";
    html += "<dl>\n";
    Row(html, words::kShortlistBirth, e.birth);
    Row(html, words::kShortlistMeaning, e.meaning);
    Row(html, words::kShortlistSource, e.source);
    Row(html, words::kShortlistScore, e.score);
    if (!e.reasons.empty()) {
      html += "<dt>" + Escaped(words::kShortlistReasons) + "</dt><dd><ul>";
      for (const std::string& reason : e.reasons) html += "<li>" + Escaped(reason) + "</li>";
      html += "</ul></dd>\n";
    }
    Row(html, words::kShortlistNote, e.note);
    html += "</dl>\n</article>\n";
  }
  html += "<footer>" + Escaped(words::kShortlistFooter) + "</footer>\n</body>\n</html>\n";
  return html;
}

}  // namespace velmora
