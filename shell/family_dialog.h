// 家庭取名: names for a younger sibling beside an elder one's, and pairs of
// names for twins, from the finder page's inputs; with the constraints
// families ask for (a radical, initials, the zodiac sayings) and a shortlist
// page of what it found.
#pragma once
#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "finder/finder.h"
#include "finder/shortlist.h"
#include "generation/generation_run.h"
#include "shell/favourites_view.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QThread;

namespace velmora {

struct FamilyDialogOptions {
  LibrarySettings libraries;
  MessageSink showMessage;
  SavePathChooser chooseSavePath;
};

class FamilyDialog final : public QDialog {
  Q_OBJECT

 public:
  // `base`: the finder page's query (family name, sex, length, birth, filters).
  FamilyDialog(FinderQuery base, FamilyDialogOptions options, QWidget* parent = nullptr);
  ~FamilyDialog() override;

  void Start();
  bool Running() const { return worker_ != nullptr; }
  // Waits for a search under way (tests; the dialog's end).
  void Wait();
  QTableWidget* Table() const { return table_; }
  QString StatusText() const;
  void ExportShortlist();

 private:
  struct Outcome;
  std::optional<FinderQuery> ReadQuery();
  void Show(const Outcome& outcome);
  void ModeChanged();

  FinderQuery base_;
  FamilyDialogOptions options_;
  QComboBox* mode_ = nullptr;
  QLineEdit* sibling_ = nullptr;
  QComboBox* secondSex_ = nullptr;
  QLineEdit* radical_ = nullptr;
  QComboBox* radicalPosition_ = nullptr;
  QLineEdit* initials_ = nullptr;
  QCheckBox* zodiac_ = nullptr;
  QCheckBox* avoidZodiac_ = nullptr;
  QPushButton* start_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* table_ = nullptr;
  QThread* worker_ = nullptr;
  std::shared_ptr<Outcome> pending_;
  std::vector<ShortlistEntry> shown_;
};

}  // namespace velmora
