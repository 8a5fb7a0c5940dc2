#include "cli/find_family.h"

#include <cctype>
#include <fstream>
#include <iostream>

#include "cli/cli_common.h"
#include "evaluation/name_insights.h"
#include "finder/family_names.h"
#include "finder/shortlist.h"
#include "knowledge/name_readings.h"
#include "knowledge/radicals.h"
#include "platform/gbk.h"

namespace velmora::cli {

namespace {

// "木" (any given character) or "木@2" (the second).
void ParseRadical(std::string_view text, FinderQuery& query) {
  const size_t at = text.find('@');
  const std::string gbk = ToGbkOrThrow(text.substr(0, at), "--radical");
  const int radical = RadicalOfForm(gbk);
  if (radical == 0) {
    throw BadInput{"--radical: \"" + std::string(text.substr(0, at)) +
                   "\" is no radical the program knows (write it as 木, 氵, 王, 艹 ...; 阝 as 阜 or 邑)"};
  }
  if (at == std::string_view::npos) {
    query.filters.radicalAnywhere = radical;
    return;
  }
  const int position = ParseInteger(text.substr(at + 1), "--radical position");
  if (position < 1 || position > query.length) {
    throw BadInput{"--radical: the position after @ must be 1 up to the length (" + std::to_string(query.length) + ")"};
  }
  query.filters.radical[static_cast<size_t>(position - 1)] = radical;
}

// Letters of the given name ("ZY"), or of the full name when there is one
// more letter per family character; dots and blanks are skipped.
void ParseInitials(std::string_view text, FinderQuery& query) {
  std::string letters;
  for (const char c : text) {
    if (c == '.' || c == ' ') continue;
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      throw BadInput{"--initials: \"" + std::string(text) + "\" holds something other than letters"};
    }
    letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const std::vector<Syllable> family = FamilyNameSyllables(query.family);
  const size_t length = static_cast<size_t>(query.length);
  if (letters.size() == family.size() + length) {
    for (size_t i = 0; i < family.size(); ++i) {
      if (family[i].toneless.empty() || family[i].toneless[0] != letters[i]) {
        throw BadInput{"--initials: the family name does not start with \"" + letters.substr(0, family.size()) + "\""};
      }
    }
    letters.erase(0, family.size());
  }
  if (letters.size() != length) {
    throw BadInput{"--initials: give one letter per given-name character (" + std::to_string(length) + ")"};
  }
  for (size_t i = 0; i < length; ++i) query.filters.initial[i] = letters[i];
}

std::string Joined(const std::vector<std::string>& gbk, std::string_view separator) {
  std::string out;
  for (const std::string& s : gbk) out += (out.empty() ? "" : std::string(separator)) + ToUtf8(s);
  return out;
}

std::vector<std::string> ReasonTexts(const FinderName& n) {
  std::vector<std::string> out;
  for (const RankReason& r : n.reasons) out.push_back(ReasonText(r));
  return out;
}

Json NameBrief(const FinderName& n) {
  Json reasons = Json::array();
  for (const RankReason& r : n.reasons) reasons.push_back(ToUtf8(ReasonText(r)));
  return {{"name", ToUtf8(n.full)},     {"given", ToUtf8(n.given)},   {"rank", n.rank},
          {"pinyin", ToUtf8(n.pinyin)}, {"source", ToUtf8(n.source)}, {"reasons", reasons}};
}

Json Strings(const std::vector<std::string>& gbk) {
  Json out = Json::array();
  for (const std::string& s : gbk) out.push_back(ToUtf8(s));
  return out;
}

}  // namespace

void AddFamilyOptions(CLI::App& c, FamilyOptions& o) {
  c.add_option("--radical", o.radical, "a radical a given character must have, e.g. 木 or 氵@2 (position); repeatable");
  c.add_option("--initials", o.initials, "pinyin initials of the given name, e.g. ZY (or of the full name, LZY)");
  c.add_flag("--zodiac", o.zodiac, "rank by the old zodiac sayings of the birth year too (生肖喜忌, folklore)");
  c.add_flag("--avoid-zodiac", o.avoidZodiac, "leave out characters the zodiac sayings avoid");
  c.add_flag("--favourable", o.favourable,
             "rank by the day master's favourable and unfavourable elements too (喜用 and 忌, one school's reading)");
  c.add_option("--sibling", o.sibling, "an elder sibling's full name: rank names that go with it");
  c.add_flag("--twins", o.twins, "rank pairs of names for twins");
  c.add_option("--second-sex", o.secondSex, "with --twins: the second twin's sex (default: the same)");
  c.add_option("--html", o.html, "also write the listed names as a shortlist page (HTML) to this file");
}

void ApplyFamilyConstraints(const FamilyOptions& o, FinderQuery& query) {
  for (const std::string& r : o.radical) ParseRadical(r, query);
  if (o.initials) ParseInitials(*o.initials, query);
  query.preferZodiac = o.zodiac;
  query.preferFavourable = o.favourable;
  query.filters.avoidZodiac = o.avoidZodiac;
  if (o.sibling && o.twins) throw BadInput{"--sibling and --twins: choose one"};
  if (o.secondSex && !o.twins) throw BadInput{"--second-sex: needs --twins"};
}

bool RunFamilySearch(const FamilyOptions& o, const FinderQuery& query, const CharacterLibrary& library,
                     const std::string& libraryDir, bool json) {
  if (o.sibling) {
    const std::string full = std::string(TrimBlanks(ToGbkOrThrow(*o.sibling, "--sibling")));
    if (full.size() <= query.family.size() || full.compare(0, query.family.size(), query.family) != 0) {
      throw BadInput{"--sibling: give the sibling's full name, starting with the family name"};
    }
    const std::string given = full.substr(query.family.size());
    const std::vector<SiblingName> names = FindSiblingNames(query, given, library);
    if (json) {
      Json out = {{"sibling", ToUtf8(full)}, {"names", Json::array()}};
      for (const SiblingName& s : names) {
        Json n = NameBrief(s.name);
        n["sibling_rank"] = s.rank;
        n["sibling_points"] = s.points;
        n["sibling_reasons"] = Strings(s.reasons);
        out["names"].push_back(n);
      }
      PrintJson(out);
    } else {
      int place = 0;
      for (const SiblingName& s : names) {
        std::cout << ++place << ". " << ToUtf8(s.name.full) << "  " << s.rank << "  (" << ToUtf8(s.name.pinyin) << ")  "
                  << Joined(s.reasons, "，") << (s.reasons.empty() ? "" : "；") << Joined(ReasonTexts(s.name), "，")
                  << '\n';
      }
    }
    return true;
  }
  if (!o.twins) return false;
  std::optional<Sex> second;
  LibraryLoadResult other;
  if (o.secondSex) {
    second = ParseSex(*o.secondSex) == Utf8ToGbkLossy("男") ? Sex::Male : Sex::Female;
    if (*second != query.sex) {
      LibrarySettings libraries = DefaultLibrarySettings();
      if (!libraryDir.empty()) libraries.directory = libraryDir;
      other = LoadCharacterLibrary(*second, libraries);
      if (other.status != LibraryStatus::Loaded) {
        std::cerr << "velmora-cli: the second twin's character library cannot be read\n";
        throw RunRefused{};
      }
    }
  }
  const std::vector<TwinPair> pairs =
      FindTwinNames(query, library, second, other.status == LibraryStatus::Loaded ? &other.library : nullptr);
  if (json) {
    Json out = {{"pairs", Json::array()}};
    for (const TwinPair& p : pairs) {
      out["pairs"].push_back({{"rank", p.rank},
                              {"points", p.points},
                              {"reasons", Strings(p.reasons)},
                              {"first", NameBrief(p.first)},
                              {"second", NameBrief(p.second)}});
    }
    PrintJson(out);
  } else {
    int place = 0;
    for (const TwinPair& p : pairs) {
      std::cout << ++place << ". " << ToUtf8(p.first.full) << " / " << ToUtf8(p.second.full) << "  " << p.rank << "  ("
                << ToUtf8(p.first.pinyin) << " / " << ToUtf8(p.second.pinyin) << ")  " << Joined(p.reasons, "，")
                << '\n';
    }
  }
  return true;
}

void WriteShortlistIfAsked(const FamilyOptions& o, const FinderQuery& query, const std::vector<FinderName>& names) {
  if (!o.html) return;
  std::vector<ShortlistEntry> entries;
  for (const FinderName& n : names) entries.push_back(ShortlistEntryOf(ProfileName(query, n.given)));
  const std::string page = ShortlistHtml(entries);
  std::ofstream out(*o.html, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(page.data(), static_cast<std::streamsize>(page.size())) || !out.flush()) {
    std::cerr << "velmora-cli: cannot write " << *o.html << '\n';
    throw RunRefused{};
  }
}

}  // namespace velmora::cli
