// The shortlist a family passes around: one self-contained HTML page that
// reads well on a phone (no scripts, no outside files, so it opens from a chat
// app offline). The page is written from plain entries the caller fills from
// a name's record; the shell also draws the same cards as an image.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "finder/name_profile.h"

namespace velmora {

// Every text is GBK, as elsewhere in the core; an empty field is left out.
struct ShortlistEntry {
  std::string full;                  // 林浩然
  std::string pinyin;                // lín hào rán
  std::string birth;                 // 2025-03-01 08:30，男
  std::string meaning;               // 浩：…；然：…
  std::string source;                // 《诗经·…》：line
  std::vector<std::string> reasons;  // the rank's reasons, best first
  std::optional<int> rank;           // 0..100 when a search ranked it
  std::string score;                 // the report's score
  std::string note;                  // the family's own note
};

// "浩：…；然：…" of characters and their glosses (GBK); a character without
// a gloss is left out.
std::string ShortlistMeaning(const std::vector<std::string>& characters, const std::vector<std::string>& glosses);

// A card from the name's one record: its reading in context, meanings, the
// source the rank counts, the rank and its reasons. Birth and note are the
// caller's to add.
ShortlistEntry ShortlistEntryOf(const NameProfile& profile);

// The page as UTF-8 bytes. `title` (GBK) heads it; empty gives a default.
// Every text is escaped, so a note can hold anything.
std::string ShortlistHtml(const std::vector<ShortlistEntry>& entries, const std::string& title = {});

}  // namespace velmora
