// The page "名字精选": the finder's inputs as controls, its names streaming
// into a sortable table, and a pane that explains the chosen name.
#pragma once
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "finder/finder.h"
#include "shell/favourites_view.h"
#include "shell/finder_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QTextBrowser;
class QTimer;

class QDialog;

namespace velmora {

struct FinderPageOptions {
  LibrarySettings libraries;
  FavouritesKeeper* favourites = nullptr;
  MessageSink showMessage;
  // Shows the evaluation report of a name (double-click, 查看评测).
  // `place` is the birthplace box's text of the search, empty for Beijing time.
  std::function<void(const FinderRow& row, const FavouriteBirth& birth, const QString& sex, const QString& place)>
      evaluate;
  // Opens the favourites dialog.
  std::function<void()> openFavourites;
  SavePathChooser chooseSavePath;
  // Shows a dialog modally (the window's own way, which tests replace).
  std::function<void(QDialog&)> runDialog;
};

// A finder row from the finder's own record.
FinderRow ToFinderRow(const FinderName& name, const std::string& family);

class PlacePicker;

class FinderPage final : public QWidget {
  Q_OBJECT

 public:
  // How many names a search hands out.
  static constexpr size_t kHeldNames = 1000;
  // With "同字不扎堆" on: how many names may share a character in one place.
  static constexpr int kPerCharacter = 3;

  explicit FinderPage(FinderPageOptions options, QWidget* parent = nullptr);
  ~FinderPage() override;

  void StartSearch();
  void StopSearch();
  bool Searching() const { return search_ != nullptr; }
  // Takes what the search has ready into the table (the timer calls it).
  void Poll();
  // A filter changed: searches again once a search has been made.
  void FiltersChanged();

  FinderTableModel& Model() { return *model_; }
  FinderProxyModel& Proxy() { return *proxy_; }
  QTableView* Table() const { return table_; }
  QString StatusText() const;
  int SearchesStarted() const { return searchesStarted_; }

  // The name of a table row (a row of the sorted, filtered view).
  const FinderRow* RowAt(int viewRow) const;
  void ToggleStar(int viewRow);
  void EvaluateRow(int viewRow);
  void ExportCsv();

  FavouriteBirth Birth() const;
  // The page's inputs and filters as a query; nullopt (the user told why)
  // when they cannot be searched.
  std::optional<FinderQuery> CurrentQuery() { return ReadQuery(); }
  // 家庭取名: a younger sibling's or twins' names from the page's inputs.
  void OpenFamilyDialog();
  QString SexText() const;

 private:
  void BuildControls();
  std::optional<FinderQuery> ReadQuery();
  Favourite SearchedFavourite(const FinderRow& row) const;
  void ShowDetail(const FinderRow* row);
  void RefreshStars();
  void UpdateStarButton();
  void SetSearching(bool searching);
  std::function<void()> TellOfBatch();

  FinderPageOptions options_;
  FinderTableModel* model_ = nullptr;
  FinderProxyModel* proxy_ = nullptr;
  std::unique_ptr<FinderSearch> search_;
  QTimer* poll_ = nullptr;
  QString family_;
  FinderQuery searched_;          // the query of the names listed
  FavouriteBirth searchedBirth_;  // ... with its minute, which the query has no place for
  QString searchedPlace_;         // ... and the birthplace as typed
  int searchesStarted_ = 0;
  QString status_;

  QLineEdit* family_edit_ = nullptr;
  QComboBox* sex_ = nullptr;
  QComboBox* length_ = nullptr;
  QLineEdit* birth_[5] = {};
  PlacePicker* place_ = nullptr;  // 精选_出生地 and its boxes
  QLineEdit* fixed_ = nullptr;
  QComboBox* fixedPosition_ = nullptr;
  QLineEdit* excluded_ = nullptr;
  QCheckBox* excludeSound_ = nullptr;
  QSpinBox* minStrokes_ = nullptr;
  QSpinBox* maxStrokes_ = nullptr;
  QComboBox* element_[3] = {};
  QComboBox* mostCommon_ = nullptr;
  QComboBox* rarest_ = nullptr;
  QCheckBox* withSource_ = nullptr;
  QCheckBox* hideSound_ = nullptr;
  QCheckBox* spread_ = nullptr;
  QSpinBox* minScore_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPushButton* starButton_ = nullptr;
  QTableView* table_ = nullptr;
  QTextBrowser* detail_ = nullptr;
  QLabel* statusLabel_ = nullptr;
};

}  // namespace velmora
