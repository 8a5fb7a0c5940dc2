/*
 * Carries a generation run's reads and writes onto the page's real widgets. Field texts go back as
 * GBK strings, and rows go into the two RowListViews. While a run is on, appended rows stay
 * unpublished, and ProcessPendingEvents publishes them at most once per kFrameInterval. Outside a
 * run, and when SetRunning(false) ends one, rows are published at once.
 */
#include "shell/qt_generation_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>

#include "shell/gbk_qt.h"
#include "shell/place_picker.h"
#include "shell/row_list.h"

namespace velmora {

namespace {

// With 30 ms the lists hear of new rows at most about 33 times a second during a run.
constexpr std::chrono::milliseconds kFrameInterval{30};

}  // namespace

QtGenerationPage::QtGenerationPage(GenerationWidgets widgets, MessageSink showMessage)
    : w_(widgets), showMessage_(std::move(showMessage)) {}

std::string QtGenerationPage::FieldText(PageField field) const {
  switch (field) {
    case PageField::FamilyName: return ToGbk(w_.familyName->text());
    case PageField::Sex: return ToGbk(w_.sex->currentText());
    case PageField::GivenLength: return ToGbk(w_.givenLength->currentText());
    case PageField::FixedPosition: return ToGbk(w_.fixedPosition->currentText());
    case PageField::FixedCharacter: return ToGbk(w_.fixedCharacter->text());
    case PageField::BirthYear: return ToGbk(w_.birthYear->text());
    case PageField::BirthMonth: return ToGbk(w_.birthMonth->text());
    case PageField::BirthDay: return ToGbk(w_.birthDay->text());
    case PageField::BirthHour: return ToGbk(w_.birthHour->text());
    case PageField::BirthMinute: return w_.birthMinute ? ToGbk(w_.birthMinute->text()) : std::string();
    case PageField::BirthLongitude:
    case PageField::BirthPlace: {
      // An empty picker, a text naming no single place, or a birth left without a longitude all
      // give an empty string.
      BirthTime birth;
      if (w_.place == nullptr || !w_.place->ApplyTo(birth) || !birth.longitude) return {};
      return field == PageField::BirthPlace ? birth.place : std::to_string(*birth.longitude);
    }
    case PageField::Threshold: return ToGbk(w_.threshold->text());
  }
  // Only a value outside the listed fields reaches here, and it reads as empty.
  return {};
}

bool QtGenerationPage::IsChecked(PageCheckBox box) const {
  switch (box) {
    case PageCheckBox::FixedCharacter: return w_.fixedOption->isChecked();
    case PageCheckBox::Candidates: return w_.candidateOption->isChecked();
  }
  return false;
}

void QtGenerationPage::ClearResultList() { w_.results->Rows().Clear(); }

void QtGenerationPage::AppendResultRow(std::string_view rowText) {
  w_.results->Rows().Append(ToQString(rowText));
  // During a run the row waits for the next frame in ProcessPendingEvents or for the run's end.
  if (!running_) ShowLatestRows();
}

void QtGenerationPage::ShowLatestRows() {
  for (RowListView* list : {w_.results, w_.candidates}) {
    // A list with nothing new is neither published nor scrolled, so a user scrolled up in it stays
    // where they are.
    if (!list->Rows().HasUnpublishedRows()) continue;
    list->Rows().Publish();
    list->scrollToBottom();
  }
}

std::vector<std::string> QtGenerationPage::CandidateRows() const {
  // AllRows includes rows not yet published, so candidates appended within the current frame are
  // returned too.
  const std::vector<QString>& rows = w_.candidates->Rows().AllRows();
  std::vector<std::string> gbkRows;
  gbkRows.reserve(rows.size());
  for (const QString& row : rows) gbkRows.push_back(ToGbk(row));
  return gbkRows;
}

void QtGenerationPage::AppendCandidateRow(std::string_view rowText) {
  w_.candidates->Rows().Append(ToQString(rowText));
  if (!running_) ShowLatestRows();
}

void QtGenerationPage::ClearCandidateList() { w_.candidates->Rows().Clear(); }

bool QtGenerationPage::StartButtonEnabled() const { return w_.start->isEnabled(); }

void QtGenerationPage::SetRunning(bool running) {
  w_.start->setEnabled(!running);
  w_.stop->setEnabled(running);
  running_ = running;
  if (running) {
    // With lastFrame_ at the clock's epoch, the run's first pause is at least 30 ms after it, so
    // that pause publishes at once.
    lastFrame_ = {};
  } else {
    ShowLatestRows();
  }
}

void QtGenerationPage::ShowMessage(std::string_view text, MessageIcon icon) {
  if (showMessage_) showMessage_(ToQString(text), icon);
}

void QtGenerationPage::SetClipboardText(std::string_view gbkText) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    clipboard->clear();
    clipboard->setText(ToQString(gbkText));
  }
}

void QtGenerationPage::ProcessPendingEvents(const RunOutcome& soFar) {
  // The hook runs on every pause, even one that publishes nothing.
  if (onRunPause) onRunPause(soFar);
  if (running_) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastFrame_ >= kFrameInterval) {
      lastFrame_ = now;
      ShowLatestRows();
    }
  }
  // Events are processed at every pause, whatever the frame timer says.
  QCoreApplication::processEvents();
}

// The steady clock in milliseconds, cut to 32 bits, so the count wraps after about 49.7 days.
uint32_t QtGenerationPage::TickCount() const {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace velmora
