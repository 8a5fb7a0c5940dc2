// A GenerationPage held in plain data: the command line and the tests drive
// runs through it. Hooks let the owner react where a window would process
// events or show a row.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/generation_page.h"

namespace velmora {

class PlainGenerationPage : public GenerationPage {
 public:
  // The window's initial texts: 林, 男, 2, position 1, 2015-1-1 hour 8,
  // threshold 75, candidate box ticked.
  PlainGenerationPage();

  std::string FieldText(PageField field) const override;
  bool IsChecked(PageCheckBox box) const override;
  void ClearResultList() override;
  void AppendResultRow(std::string_view rowText) override;
  std::vector<std::string> CandidateRows() const override;
  void AppendCandidateRow(std::string_view rowText) override;
  void ClearCandidateList() override;
  bool StartButtonEnabled() const override;
  void SetRunning(bool running) override;
  void ShowMessage(std::string_view text, MessageIcon icon) override;
  void SetClipboardText(std::string_view gbkText) override;
  void ProcessPendingEvents(const RunOutcome& soFar) override;
  uint32_t TickCount() const override;

  void SetField(PageField field, std::string gbkText);
  void SetChecked(PageCheckBox box, bool checked);
  void SetTickCount(uint32_t ticks) { ticks_ = ticks; }

  struct Message {
    std::string text;
    MessageIcon icon = MessageIcon::None;
  };

  const std::vector<std::string>& ResultRows() const { return resultRows_; }
  const std::vector<std::string>& Candidates() const { return candidateRows_; }
  const std::vector<Message>& Messages() const { return messages_; }
  const std::string& Clipboard() const { return clipboard_; }
  bool StopButtonEnabled() const { return stopEnabled_; }
  int EventPasses() const { return eventPasses_; }
  // What the run had done at the latest pause.
  const RunOutcome& SoFar() const { return soFar_; }

  // Called inside ProcessPendingEvents, as a window would run user actions there.
  std::function<void(PlainGenerationPage&)> onEvents;
  // Called after a result row is appended.
  std::function<void(std::string_view rowText)> onResultRow;

 private:
  std::array<std::string, static_cast<size_t>(PageField::Threshold) + 1> fields_;
  std::array<bool, 2> checks_{};
  std::vector<std::string> resultRows_;
  std::vector<std::string> candidateRows_;
  std::vector<Message> messages_;
  std::string clipboard_;
  bool startEnabled_ = true;
  bool stopEnabled_ = false;
  uint32_t ticks_ = 0;
  int eventPasses_ = 0;
  RunOutcome soFar_;
};

}  // namespace velmora
