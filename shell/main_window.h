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
#include "shell/program_state.h"

class QButtonGroup;
class QMessageBox;
class QScrollArea;
class QLabel;
class QTabWidget;

namespace velmora {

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
class EvaluationPage;
class FavouritesController;
class FinderPage;
class GenerationView;

// The program's message box, titled like the main window and wide enough
// for a window manager to show that title whole.
std::unique_ptr<QMessageBox> CreateMessageBox(const QString& text, MessageIcon icon, QWidget* parent);

// The window frame: the toolbar, the page control, the status line and the
// fit to the screen. The pages and the favourites are their own classes;
// the window hands them the seams and the program's state, and carries a
// choice from one page to another.
class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(ShellOptions options = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  ProgramState& State() { return state_; }
  bool Running() const;

  // The handlers, as the buttons, lists and toolbar call them; those of a
  // page pass the call on to it.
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
  void StarListRow(RowListView& list);  // context menu of 超级列表框1 and 列表框1
  void StarEvaluatedName();             // 按钮_收藏, beside 开始分析
  void OpenFavourites();                // 按钮_收藏夹
  void ExportReportPdf();               // 按钮_导出PDF
  FavouritesKeeper& Favourites();
  FavouritesController& FavouriteActions() { return *favourites_; }
  GenerationView& Generation() { return *generation_; }
  EvaluationPage& Evaluation() { return *evaluation_; }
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

  // Brings the evaluation page forward, its toolbar button pressed.
  void ShowEvaluationPage();
  QString ChooseSavePath(const QString& title, const QString& name, const QString& filter);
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

  QScrollArea* scrollArea_ = nullptr;  // holds content_, the page of fixed size
  QWidget* content_ = nullptr;
  bool screenWatched_ = false;
  bool fittedWithFrame_ = false;
  QTabWidget* pages_ = nullptr;
  QButtonGroup* toolbar_ = nullptr;
  FavouritesController* favourites_ = nullptr;
  GenerationView* generation_ = nullptr;  // 选择夹1_宝宝取名
  EvaluationPage* evaluation_ = nullptr;  // 选择夹1_姓名评测
  FinderPage* finder_ = nullptr;          // 选择夹1_名字精选
  QLabel* statusLine_ = nullptr;          // 状态行, shown only when there is something to say
  QStringList problems_;
};

}  // namespace velmora
