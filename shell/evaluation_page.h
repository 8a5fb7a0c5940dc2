// The page 姓名评测: a name, its sex, birth time and birthplace, and the
// report 超级编辑框1 on them, with its star, the favourites and the PDF.
// Every control carries its name as objectName, so tests find it with findChild.
#pragma once
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <string_view>

#include "chart/birth_chart.h"
#include "evaluation/name_score.h"
#include "evaluation/result_row.h"
#include "shell/favourites_view.h"
#include "shell/message_sink.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace velmora {

class FavouritesController;
class PlacePicker;

// The page's five birth boxes (year, month, day, hour, minute) as typed.
using BirthTexts = std::array<QString, 5>;

struct EvaluationPageOptions {
  const RunFlags* flags = nullptr;  // the program's, read at each report
  FavouritesController* favourites = nullptr;
  MessageSink showMessage;
  SavePathChooser chooseSavePath;
};

class EvaluationPage final : public QWidget {
  Q_OBJECT

 public:
  explicit EvaluationPage(EvaluationPageOptions options, QWidget* parent = nullptr);

  void Analyse();            // 按钮_分析: the page's own name and birth time
  void StarEvaluatedName();  // 按钮_收藏, beside 开始分析
  void ExportReportPdf();    // 按钮_导出PDF
  // Takes a birth and place from elsewhere and shows the report of a row of
  // the generation page's lists; false when the row names no name.
  bool ShowListRow(const BirthTexts& birth, const QString& place, std::string_view familyName,
                   const std::optional<ParsedResultRow>& row, bool male);
  // Fills the boxes from a favourite and analyses it.
  void ShowFavourite(const Favourite& favourite);
  void SetPlaceText(const QString& text);
  void FocusFamilyName();

 private:
  void AddFavouriteControls();
  void UpdateStar();
  // Says beside the date boxes what is wrong with the date and clears the
  // report; true when the date is fit to evaluate.
  bool CheckBirth(const BirthTime& birth);
  // Sets the birthplace of the place box on the birth time; false (and a
  // notice beside the box) when the table has no such place.
  bool ApplyPlace(BirthTime& birth);
  // The boxes as typed (an empty hour is 时辰不详), without the place.
  BirthTime BirthTyped() const;
  // Shows a notice about the typed birth where the place's hint stands; empty hides it.
  void SetBirthNotice(const QString& text);
  void ShowEvaluation(std::string_view familyName, std::string_view givenName, const BirthTime& birth,
                      std::optional<std::string_view> rowScore, bool male);

  EvaluationPageOptions options_;
  QLineEdit* family_ = nullptr;    // 编辑框_性2
  QLineEdit* given_ = nullptr;     // 编辑框_名2
  QComboBox* sex_ = nullptr;       // 组合框_性别2
  QLineEdit* birth_[5] = {};       // 编辑框2, 3, 5, 12, 13
  QTextEdit* report_ = nullptr;    // 超级编辑框1
  QLabel* birthNotice_ = nullptr;  // 标签_日期提示: what is wrong with the date
  PlacePicker* place_ = nullptr;   // 编辑框_出生地 and its boxes: birthplace for true solar time, may stay empty
  QPushButton* star_ = nullptr;    // 按钮_收藏
};

}  // namespace velmora
