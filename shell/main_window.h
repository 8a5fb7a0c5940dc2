// The main window: the vertical toolbar 工具条1 and the page control 选择夹1
// with the pages 宝宝取名, 姓名评测, 81树立, 三才表, ww and 名字精选 (the tabs of
// 81树立 and ww read "81数理" and "使用帮助", as the toolbar does). Every
// control carries its name as objectName, so tests find it with findChild.
#pragma once
#include <QMargins>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "chart/birth_chart.h"
#include "evaluation/name_score.h"
#include "generation/generation_run.h"
#include "shell/chart_window.h"
#include "shell/favourites_view.h"
#include "shell/qt_generation_page.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QMessageBox;
class QScrollArea;
class QPushButton;
class QLabel;
class QTabWidget;
class QTextEdit;

namespace velmora {

// The program-wide values, alive from start-up to exit.
struct ProgramState {
  RunFlags flags;
  ChartWindowState chart;
};

// Takes in what a run has done so far: at each of its pauses and once more
// when it ends. The run hands its birth time to the chart window once, at
// its start, so the first report carrying one stores it and sets
// birthHandedOver; a chart window opened later in the run keeps its moment.
void KeepRunOutcome(ProgramState& state, const RunOutcome& soFar, bool& birthHandedOver);

// What the window does with the world outside it. Empty members take the
// real thing: a QMessageBox, QDialog::exec, the desktop's browser.
struct ShellSeams {
  MessageSink showMessage;
  DialogRunner runDialog;
  std::function<void(const QUrl&)> openUrl;
  SavePathChooser chooseSavePath;  // empty: a QFileDialog
};

struct ShellOptions {
  QString programDirectory;                  // empty: the program's own directory
  std::optional<LibrarySettings> libraries;  // empty: DefaultLibrarySettings()
  std::optional<uint32_t> runSeed;           // empty: seeded from the clock as usual
  QString settingsFile;                      // link settings (INI); empty: the user's Velmora settings
  QString favouritesFile;                    // empty: favourites.sqlite in the user's application data
  ShellSeams seams;
};

inline constexpr int kMainWindowWidth = 769;
inline constexpr int kMainWindowHeight = 572;
// The smallest the user can make the window; its page then scrolls.
inline constexpr QSize kMinimumWindowSize{240, 160};

// The window's own size (without the window manager's frame) on a screen
// whose free area is `available`: the full size when it fits, else what fits.
// `scrollBarExtent` is the breadth of the page's scroll bars.
QSize MainWindowSizeFor(const QRect& available, const QMargins& frame, int scrollBarExtent);

class RowListView;
class FinderPage;

// The program's message box, titled like the main window and wide enough
// for a window manager to show that title whole.
std::unique_ptr<QMessageBox> CreateMessageBox(const QString& text, MessageIcon icon, QWidget* parent);

class PlacePicker;
class MainWindow final : public QWidget {
 public:
  explicit MainWindow(ShellOptions options = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  ProgramState& State() { return state_; }
  bool Running() const { return running_; }

  // The handlers, as the buttons, lists and toolbar call them.
  void StartGeneration();                   // 按钮1
  void StopGenerationRun();                 // 按钮2
  void CopyCandidateList();                 // 按钮5
  void ClearCandidateList();                // 按钮4
  void Analyse();                           // 按钮_分析: the evaluation page's own name and birth time
  void EvaluateListRow(RowListView& list);  // double-click on 超级列表框1 or 列表框1
  void ToolbarClicked(int index);           // 工具条1, buttons 0..8

  // Sizes the window to fit `available` (a screen's free area), frame
  // included, and keeps its title bar on it.
  void FitTo(const QRect& available);
  void FitToScreen();
  // Favourites and export (main_window_favourites.cpp).
  void StarListRow(RowListView& list);  // context menu of 超级列表框1 and 列表框1
  void StarEvaluatedName();             // 按钮_收藏, beside 开始分析
  void OpenFavourites();                // 按钮_收藏夹
  void ExportReportPdf();               // 按钮_导出PDF
  FavouritesKeeper& Favourites() { return *favourites_; }
  FinderPage& Finder() { return *finder_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  enum Page { kGenerationPage, kEvaluationPage, kNumerologyPage, kTalentsPage, kHelpPage, kFinderPage };

  QWidget* BuildGenerationPage();
  QWidget* BuildEvaluationPage();
  QWidget* BuildNumerologyPage();
  QWidget* BuildTextPage(const char* boxName, const QString& resource, int x, int y, int width, int height);
  QWidget* BuildToolbar();
  QWidget* BuildFinderPage();

  void AddStarMenu(RowListView& list);
  // Whether the name of a row of the generation page's lists is starred.
  bool ListRowStarred(const QString& rowText) const;
  void AddFavouriteControls(QWidget* evaluationPage);
  void UpdateEvaluationStar();
  void EvaluateFavourite(const Favourite& favourite);
  void CompareFavourites(const std::vector<Favourite>& chosen);
  QString ChooseSavePath(const QString& title, const QString& name, const QString& filter);
  // Says beside the evaluation page's date boxes what is wrong with the date
  // and clears the report; true when the date is fit to evaluate.
  bool CheckEvaluationBirth(const BirthTime& birth);
  // Sets the birthplace of the evaluation page's place box on the birth
  // time; false (and a notice beside the box) when the table has no such place.
  bool ApplyEvaluationPlace(BirthTime& birth);
  // The evaluation page's boxes as typed (an empty hour is 时辰不详), without the place.
  BirthTime EvaluationBirthTyped() const;
  // Shows a notice about the typed birth where the place's hint stands; empty hides it.
  void SetBirthNotice(const QString& text);
  void ShowEvaluation(std::string_view familyName, std::string_view givenName, const BirthTime& birth,
                      std::optional<std::string_view> rowScore, bool male);
  void RunDialog(QDialog& dialog);
  // The window manager's frame round this window, or a likely one before it is known.
  QMargins DialogFrame() const;
  int ScrollBarExtent() const;
  void ShowMessage(const QString& text, MessageIcon icon);
  void OpenLink(int control);
  // Adds a problem with the surroundings to the status line 状态行.
  void SayProblem(const QString& text);
  QString SettingsFilePath() const;

  ShellOptions options_;
  ProgramState state_;
  bool running_ = false;

  QScrollArea* scrollArea_ = nullptr;  // holds content_, the page of fixed size
  QWidget* content_ = nullptr;
  bool screenWatched_ = false;
  bool fittedWithFrame_ = false;
  QTabWidget* pages_ = nullptr;
  QButtonGroup* toolbar_ = nullptr;
  GenerationWidgets generation_;
  std::unique_ptr<QtGenerationPage> page_;
  QLineEdit* evaluationFamily_ = nullptr;  // 编辑框_性2
  QLineEdit* evaluationGiven_ = nullptr;   // 编辑框_名2
  QLineEdit* evaluationBirth_[5] = {};     // 编辑框2, 3, 5, 12, 13
  QTextEdit* report_ = nullptr;            // 超级编辑框1
  QLabel* birthNotice_ = nullptr;          // 标签_日期提示: what is wrong with the evaluation page's date
  PlacePicker* evaluationPlace_ = nullptr;  // 编辑框_出生地 and its boxes: birthplace for true solar time, may stay empty
  FavouritesKeeper* favourites_ = nullptr;
  QPushButton* evaluationStar_ = nullptr;  // 按钮_收藏
  // The starred full names, read once the favourites are open (the lists repaint at every frame of a run).
  mutable std::optional<QSet<QString>> starredNames_;
  QLabel* statusLine_ = nullptr;           // 状态行, shown only when there is something to say
  QStringList problems_;
  FinderPage* finder_ = nullptr;           // 选择夹1_名字精选
};

}  // namespace velmora
