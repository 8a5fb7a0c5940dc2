// The generation run's view of the "宝宝取名" page, over the real widgets.
#pragma once
#include <QString>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "generation/generation_page.h"
#include "shell/message_sink.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora {

class RowListView;

class PlacePicker;

struct GenerationWidgets {
  QLineEdit* familyName = nullptr;       // 编辑框_姓
  QComboBox* sex = nullptr;              // 组合框_性别
  QComboBox* givenLength = nullptr;      // 组合框_个数
  QComboBox* fixedPosition = nullptr;    // 组合框_第几个字
  QLineEdit* fixedCharacter = nullptr;   // 编辑框_固定字
  QLineEdit* birthYear = nullptr;        // 编辑框7
  QLineEdit* birthMonth = nullptr;       // 编辑框8
  QLineEdit* birthDay = nullptr;         // 编辑框9
  QLineEdit* birthHour = nullptr;        // 编辑框11
  QLineEdit* birthMinute = nullptr;      // 编辑框10
  QLineEdit* threshold = nullptr;        // 编辑框1
  QCheckBox* fixedOption = nullptr;      // 选择框1
  QCheckBox* candidateOption = nullptr;  // 选择框_候选
  RowListView* results = nullptr;        // 超级列表框1
  RowListView* candidates = nullptr;     // 列表框1
  QPushButton* start = nullptr;          // 按钮1
  QPushButton* stop = nullptr;           // 按钮2
  PlacePicker* place = nullptr;          // 编辑框_出生地1 and its boxes
};

class QtGenerationPage final : public GenerationPage {
 public:
  QtGenerationPage(GenerationWidgets widgets, MessageSink showMessage);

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

  // Told what the run has done at every pause, before the events run.
  std::function<void(const RunOutcome& soFar)> onRunPause;

 private:
  // Tells the lists of their new rows and scrolls each to its newest row.
  void ShowLatestRows();

  GenerationWidgets w_;
  MessageSink showMessage_;

  // While a run goes on, the lists hear of new rows at most once a frame:
  // each insertion costs a view a pass over its rows, which after each of
  // 5000 candidates would cost seconds. Events are still processed after
  // every candidate.
  bool running_ = false;
  std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace velmora
