// What a generation run needs from its page. The Qt page implements it with
// widgets; tests and the CLI implement it with plain data.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class PageField {
  FamilyName,      // 编辑框_姓
  Sex,             // 组合框_性别
  GivenLength,     // 组合框_个数
  FixedPosition,   // 组合框_第几个字
  FixedCharacter,  // 编辑框_固定字
  BirthYear,       // 编辑框7
  BirthMonth,      // 编辑框8
  BirthDay,        // 编辑框9
  BirthHour,       // 编辑框11
  Threshold,       // 编辑框1
};

enum class PageCheckBox {
  FixedCharacter,  // 选择框1
  Candidates,      // 选择框_候选
};

enum class MessageIcon { None, Information };

class GenerationPage {
 public:
  virtual ~GenerationPage() = default;

  // Texts are GBK.
  virtual std::string FieldText(PageField field) const = 0;
  virtual bool IsChecked(PageCheckBox box) const = 0;

  virtual void ClearResultList() = 0;
  // True when a row appended since the last clear was for fullName. O(1): the
  // names are kept beside the list, so a name holding "[" is still found.
  virtual bool ResultListHasName(std::string_view fullName) const = 0;
  // Appends the row and brings it into view.
  virtual void AppendResultRow(std::string_view rowText, std::string_view fullName) = 0;

  virtual std::vector<std::string> CandidateRows() const = 0;
  virtual void AppendCandidateRow(std::string_view rowText) = 0;
  virtual void ClearCandidateList() = 0;

  // 按钮1 enabled doubles as the stop signal of a running loop.
  virtual bool StartButtonEnabled() const = 0;
  // running: 按钮1 disabled and 按钮2 enabled; idle: the reverse.
  virtual void SetRunning(bool running) = 0;

  virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
  virtual void SetClipboardText(std::string_view gbkText) = 0;
  virtual void ProcessPendingEvents() = 0;
  virtual uint32_t TickCount() const = 0;
};

}  // namespace velmora
