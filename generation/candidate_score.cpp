#include "generation/candidate_score.h"

#include "evaluation/name_score.h"
#include "knowledge/elements.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

void CapAt100(int64_t& s) {
  if (s > 100) s = 100;
}

// e(Z) decides 100, else e(Y) decides 99, else at most 99.
void Match(int64_t& s, const CandidateElements& e) {
  if (e.last == e.missing) {
    s = 100;
  } else if (e.second == e.missing) {
    s = 99;
  } else if (s > 99) {
    s = 99;
  }
}

// Last two bytes, or the whole text when shorter.
std::string_view LastCharacter(std::string_view text) { return text.size() <= 2 ? text : text.substr(text.size() - 2); }

std::string_view SecondCharacter(std::string_view text) {
  return text.size() <= 2 ? std::string_view{} : text.substr(2, 2);
}

std::string_view ElementOf(std::string_view character) { return TrimBlanks(LookUpElement(character)); }

}  // namespace

FiveGrids CandidateGrids(std::string_view familyName, std::string_view givenName) {
  FiveGrids grids = ComputeFiveGrids(familyName, givenName);
  // The earth grid of a one-character given name is s(G) + 1, and the total
  // is family strokes + earth: take the +1 back out.
  if (givenName.size() == 2) grids.total -= 1;
  return grids;
}

int64_t RawCandidateScore(const FiveGrids& grids, int32_t year, int32_t month, int32_t day) {
  return static_cast<int64_t>(BaseScore(grids)) + BirthDateAdjustment(year, month, day);
}

int64_t FixedCharacterBoost(int64_t score) {
  if (score > 50) score += 15;
  if (score > 70) score += 15;
  CapAt100(score);
  return score;
}

int64_t ElementAdjustment(int64_t s, bool fixedOption, int givenLength, const CandidateElements& e) {
  const bool missing = !e.missing.empty();
  if (fixedOption) {
    if (!missing || e.fixed == e.missing) {
      CapAt100(s);
    } else {
      Match(s, e);
    }
  } else if (givenLength == 1) {
    if (!missing) {
      CapAt100(s);
    } else if (e.last == e.missing) {
      s = 100;
    } else if (s > 99) {
      s = 99;
    }
  } else if (givenLength == 2) {
    if (missing) {
      Match(s, e);
    } else if (s > 100) {
      s = 100;
    } else if (s > 99) {
      s = 99;
    }
  } else {
    if (missing) {
      Match(s, e);
    } else {
      CapAt100(s);
    }
  }
  return s;
}

CandidateScore ScoreCandidate(const CandidateInputs& in) {
  CandidateScore result;
  result.grids = CandidateGrids(in.familyName, in.givenName);
  result.raw = RawCandidateScore(result.grids, in.year, in.month, in.day);
  int64_t s = result.raw;
  if (in.fixedOption) s = FixedCharacterBoost(s);

  std::string fullName;
  fullName.reserve(in.familyName.size() + in.givenName.size());
  fullName.append(in.familyName).append(in.givenName);
  CandidateElements elements;
  elements.missing = in.missingElement;
  if (!elements.missing.empty()) {
    elements.fixed = ElementOf(TrimBlanks(in.fixedCharacter));
    elements.second = ElementOf(SecondCharacter(fullName));
    elements.last = ElementOf(LastCharacter(fullName));
  }
  result.score = ElementAdjustment(s, in.fixedOption, in.givenLength, elements);
  return result;
}

}  // namespace velmora
