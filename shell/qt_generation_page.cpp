#include "shell/qt_generation_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <chrono>

#include "shell/gbk_qt.h"

namespace velmora {

namespace {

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
    case PageField::Threshold: return ToGbk(w_.threshold->text());
  }
  return {};
}

bool QtGenerationPage::IsChecked(PageCheckBox box) const {
  switch (box) {
    case PageCheckBox::FixedCharacter: return w_.fixedOption->isChecked();
    case PageCheckBox::Candidates: return w_.candidateOption->isChecked();
  }
  return false;
}

void QtGenerationPage::ClearResultList() {
  w_.results->clear();
  newResultRow_ = false;
}

void QtGenerationPage::AppendResultRow(std::string_view rowText) {
  w_.results->addItem(ToQString(rowText));
  newResultRow_ = true;
  if (!running_) ShowLatestRows();
}

void QtGenerationPage::ShowLatestRows() {
  w_.results->setUpdatesEnabled(true);
  w_.candidates->setUpdatesEnabled(true);
  if (newResultRow_ && w_.results->count() > 0) w_.results->scrollToItem(w_.results->item(w_.results->count() - 1));
  newResultRow_ = false;
}

std::vector<std::string> QtGenerationPage::CandidateRows() const {
  std::vector<std::string> rows;
  rows.reserve(static_cast<size_t>(w_.candidates->count()));
  for (int i = 0; i < w_.candidates->count(); ++i) rows.push_back(ToGbk(w_.candidates->item(i)->text()));
  return rows;
}

void QtGenerationPage::AppendCandidateRow(std::string_view rowText) {
  w_.candidates->addItem(ToQString(rowText));
}

void QtGenerationPage::ClearCandidateList() { w_.candidates->clear(); }

bool QtGenerationPage::StartButtonEnabled() const { return w_.start->isEnabled(); }

void QtGenerationPage::SetRunning(bool running) {
  w_.start->setEnabled(!running);
  w_.stop->setEnabled(running);
  running_ = running;
  if (running) {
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
  if (onRunPause) onRunPause(soFar);
  if (running_) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastFrame_ >= kFrameInterval) {
      lastFrame_ = now;
      ShowLatestRows();
    }
  }
  QCoreApplication::processEvents();
  // The events may have stopped the run (按钮2), which shows the lists for good.
  if (running_) {
    w_.results->setUpdatesEnabled(false);
    w_.candidates->setUpdatesEnabled(false);
  }
}

uint32_t QtGenerationPage::TickCount() const {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace velmora
