/*
 * Keeps each page field's text in an array slot chosen by the PageField value and each box's tick
 * in a bool slot, with the window's starting texts filled in by the constructor. Result rows,
 * candidate rows, messages and the clipboard text pile up in members that the owner reads after a
 * run. SetRunning flips the start and stop flags, so a run stops once an onEvents hook calls
 * StopGeneration and StartButtonEnabled turns true. ProcessPendingEvents counts its passes and
 * stores the latest RunOutcome before calling onEvents.
 */
#include "generation/plain_page.h"

#include "generation/generation_words.h"

namespace velmora {
namespace {

size_t Slot(PageField field) { return static_cast<size_t>(field); }
// Slot depends on Threshold being the last field. Pinning its value at 12 stops the build when a
// field is inserted before it.
static_assert(static_cast<size_t>(PageField::Threshold) + 1 == 13, "one text slot per page field");
size_t Slot(PageCheckBox box) { return static_cast<size_t>(box); }

}  // namespace

// FixedCharacter, BirthLongitude and BirthPlace stay empty. An empty longitude keeps the chart on
// Beijing time, and ticking the fixed box without setting a character makes a run refuse to start.
PlainGenerationPage::PlainGenerationPage() {
  fields_[Slot(PageField::FamilyName)] = words::kStartFamilyName;
  fields_[Slot(PageField::Sex)] = words::kMale;
  fields_[Slot(PageField::GivenLength)] = "2";
  fields_[Slot(PageField::FixedPosition)] = "1";
  fields_[Slot(PageField::BirthYear)] = "2015";
  fields_[Slot(PageField::BirthMonth)] = "1";
  fields_[Slot(PageField::BirthDay)] = "1";
  fields_[Slot(PageField::BirthHour)] = "8";
  fields_[Slot(PageField::BirthMinute)] = "8";
  fields_[Slot(PageField::Threshold)] = "75";
  // The fixed-character box stays unticked, since checks_ starts all false.
  checks_[Slot(PageCheckBox::Candidates)] = true;
}

std::string PlainGenerationPage::FieldText(PageField field) const { return fields_[Slot(field)]; }
bool PlainGenerationPage::IsChecked(PageCheckBox box) const { return checks_[Slot(box)]; }

void PlainGenerationPage::ClearResultList() { resultRows_.clear(); }

void PlainGenerationPage::AppendResultRow(std::string_view rowText) {
  resultRows_.emplace_back(rowText);
  // The row is stored before the hook runs, so the hook already sees it in ResultRows.
  if (onResultRow) onResultRow(rowText);
}

std::vector<std::string> PlainGenerationPage::CandidateRows() const { return candidateRows_; }
void PlainGenerationPage::AppendCandidateRow(std::string_view rowText) { candidateRows_.emplace_back(rowText); }
void PlainGenerationPage::ClearCandidateList() { candidateRows_.clear(); }

bool PlainGenerationPage::StartButtonEnabled() const { return startEnabled_; }

void PlainGenerationPage::SetRunning(bool running) {
  startEnabled_ = !running;
  stopEnabled_ = running;
}

void PlainGenerationPage::ShowMessage(std::string_view text, MessageIcon icon) {
  messages_.push_back(Message{std::string(text), icon});
}

void PlainGenerationPage::SetClipboardText(std::string_view gbkText) { clipboard_ = std::string(gbkText); }

void PlainGenerationPage::ProcessPendingEvents(const RunOutcome& soFar) {
  ++eventPasses_;
  // Stored before onEvents so that a hook calling SoFar reads this pause's values.
  soFar_ = soFar;
  if (onEvents) onEvents(*this);
}

// Stays 0 unless SetTickCount is used. The unseeded default page then seeds from the date alone: 0
// + 201511.
uint32_t PlainGenerationPage::TickCount() const { return ticks_; }

void PlainGenerationPage::SetField(PageField field, std::string gbkText) { fields_[Slot(field)] = std::move(gbkText); }
void PlainGenerationPage::SetChecked(PageCheckBox box, bool checked) { checks_[Slot(box)] = checked; }

}  // namespace velmora
