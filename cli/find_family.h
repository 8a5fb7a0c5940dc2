// The finder's options for families: constraints on radicals, initials and
// the zodiac sayings; names for a younger sibling or for twins; the shortlist
// page. Kept apart from the plain search's options so that each stays short.
#pragma once
#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

#include "finder/finder.h"
#include "generation/character_library.h"

namespace velmora::cli {

struct FamilyOptions {
  std::vector<std::string> radical;     // "木", "氵@2"
  std::optional<std::string> initials;  // "ZY", "Z.Y.", or with the family name's
  bool zodiac = false;
  bool avoidZodiac = false;
  bool favourable = false;
  std::optional<std::string> sibling;  // the elder child's full name
  bool twins = false;
  std::optional<std::string> secondSex;
  std::optional<std::string> html;  // file for the shortlist page
};

void AddFamilyOptions(CLI::App& command, FamilyOptions& options);

// Puts the constraints into the query; throws BadInput for a bad value.
void ApplyFamilyConstraints(const FamilyOptions& options, FinderQuery& query);

// Runs the sibling or twin search when one was asked for, prints it (as
// text, or JSON with `json`) and returns true; false for a plain search.
bool RunFamilySearch(const FamilyOptions& options, const FinderQuery& query, const CharacterLibrary& library,
                     const std::string& libraryDir, bool json);

// Writes the shortlist page of the listed names to --html's file, if given.
void WriteShortlistIfAsked(const FamilyOptions& options, const FinderQuery& query,
                           const std::vector<FinderName>& names);

}  // namespace velmora::cli
