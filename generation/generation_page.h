// What a generation run needs from its page. The Qt page implements it with
// widgets; tests and the CLI implement it with plain data.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generation/run_outcome.h"

namespace velmora {

enum class PageField {
  FamilyName,      // family name
  Sex,             // "男" selects the male library
  GivenLength,     // given-name length "1", "2" or "3"
  FixedPosition,   // position of the fixed character, "1", "2" or "3"
  FixedCharacter,  // the fixed character
  BirthYear,       // birth date and hour
  BirthMonth,
  BirthDay,
  BirthHour,
  BirthMinute,     // counts for the month and year pillars at a term
  BirthLongitude,  // the birthplace's east longitude in degrees, empty for Beijing time
  BirthPlace,      // the birthplace's name as the chart shows it, may be empty
  Threshold,       // the candidate list's threshold
};

enum class PageCheckBox {
  FixedCharacter,  // use the fixed character
  Candidates,      // put names at or above the threshold in the candidate list
};

enum class MessageIcon { None, Information };

class GenerationPage {
 public:
  virtual ~GenerationPage() = default;

  // Texts are GBK.
  virtual std::string FieldText(PageField field) const = 0;
  virtual bool IsChecked(PageCheckBox box) const = 0;

  virtual void ClearResultList() = 0;
  // Appends the row and brings it into view.
  virtual void AppendResultRow(std::string_view rowText) = 0;

  virtual std::vector<std::string> CandidateRows() const = 0;
  virtual void AppendCandidateRow(std::string_view rowText) = 0;
  virtual void ClearCandidateList() = 0;

  // The start button enabled doubles as the stop signal of a running loop.
  virtual bool StartButtonEnabled() const = 0;
  // running: start disabled and stop enabled; idle: the reverse.
  virtual void SetRunning(bool running) = 0;

  virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
  virtual void SetClipboardText(std::string_view gbkText) = 0;
  // The pause between two candidates, where the window handles the user's
  // actions. soFar is what the run has done up to now: an evaluation asked
  // for in the pause reads it.
  virtual void ProcessPendingEvents(const RunOutcome& soFar) = 0;
  virtual uint32_t TickCount() const = 0;
};

}  // namespace velmora
