#include "shell/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "chart/day_master.h"
#include "evaluation/name_insights.h"
#include "knowledge/cycle_elements.h"
#include "knowledge/numerology.h"
#include "platform/gbk.h"
#include "platform/surroundings.h"
#include "shell/evaluation_page.h"
#include "shell/favourites_controller.h"
#include "shell/finder_page.h"
#include "shell/finder_tips.h"
#include "shell/full_text_tips.h"
#include "shell/gbk_qt.h"
#include "shell/generation_view.h"
#include "shell/links.h"
#include "shell/page_controls.h"
#include "shell/query_windows.h"
#include "shell/row_list.h"
#include "shell/screen_fit.h"
#include "shell/settings_file.h"
#include "shell/skin.h"
#include "velmora/version.h"

namespace velmora {

namespace {

const QString& Title() {
  static const QString title = QStringLiteral("Velmora v") + QString::fromLatin1(kVersion);
  return title;
}
// Room for a title bar's icon and its close, maximise and minimise buttons.
constexpr int kTitleBarButtonsWidth = 120;

// A message box is as wide as its text and buttons, and a window manager
// cuts a title that does not fit its title bar ("V…" for a short message):
// a blank row as wide as the title plus the title bar's buttons keeps it whole.
void WidenForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 3 / 2 + kTitleBarButtonsWidth;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

QString ResourceText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QString ProgramDirectory(const ShellOptions& options) {
  return options.programDirectory.isEmpty() ? QCoreApplication::applicationDirPath() : options.programDirectory;
}

// The status line lies over the bottom of the pages (the disclaimer and its
// link on the generation page), so a click puts it away once it has been read.
class HideOnClick final : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    static_cast<QWidget*>(watched)->hide();
    return true;
  }
};

}  // namespace

MainWindow::MainWindow(ShellOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("启动窗口"));
  setWindowTitle(Title());

  // The controls stand at fixed places on a page of the window's full size.
  // On a screen too small for it (a laptop at 200 %), the window takes what
  // the screen has and the page scrolls, so that every control stays within
  // reach.
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("窗口内容"));
  content_->setFixedSize(kMainWindowWidth, kMainWindowHeight);
  scrollArea_ = Named(new QScrollArea(this), "窗口滚动区");
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setWidget(content_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollArea_);
  setMinimumSize(kMinimumWindowSize);
  setMaximumSize(kMainWindowWidth, kMainWindowHeight);
  resize(kMainWindowWidth, kMainWindowHeight);

  // The skin: write the built-in one, then attach the user's. Neither stops
  // the start-up; a user's skin that is there but unusable is said.
  const QString directory = ProgramDirectory(options_);
  WriteBuiltInSkin(directory);
  QString skinProblem;
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    const QString path = AttachedSkinPath(directory);
    skinProblem = SkinProblem(AttachSkin(*app, path), path);
  }

  FavouritesSeams favourites;
  favourites.showMessage = [this](const QString& text, MessageIcon icon) { ShowMessage(text, icon); };
  favourites.runDialog = [this](QDialog& dialog) { RunDialog(dialog); };
  favourites.chooseSavePath = [this](const QString& title, const QString& name, const QString& filter) {
    return ChooseSavePath(title, name, filter);
  };
  favourites.evaluate = [this](const Favourite& f) {
    evaluation_->ShowFavourite(f);
    ShowEvaluationPage();
  };
  favourites_ = new FavouritesController(options_.favouritesFile, std::move(favourites), this);
  pages_ = Named(new QTabWidget(content_), "选择夹1");
  pages_->setGeometry(64, 0, 696, 592);
  // Keeps the first tab clear of the toolbar, which overlaps the page control's left edge.
  auto* gap = new QWidget(pages_);
  gap->setFixedWidth(10);
  pages_->setCornerWidget(gap, Qt::TopLeftCorner);
  pages_->addTab(BuildGenerationPage(), QStringLiteral("宝宝取名"));
  pages_->addTab(BuildEvaluationPage(), QStringLiteral("姓名评测"));
  // The tabs read as the toolbar does; the pages keep their names.
  pages_->addTab(BuildNumerologyPage(), QStringLiteral("81数理"));
  pages_->addTab(BuildTextPage("编辑框6", QStringLiteral(":/resources/sancai.txt"), 8, 8, 680, 456),
                 QStringLiteral("三才表"));
  pages_->addTab(BuildTextPage("编辑框4", QStringLiteral(":/resources/help.txt"), 8, 0, 680, 464),
                 QStringLiteral("使用帮助"));
  pages_->addTab(BuildFinderPage(), QStringLiteral("名字精选"));
  static constexpr const char* kPageNames[] = {"宝宝取名", "姓名评测", "81树立", "三才表", "ww", "名字精选"};
  for (int i = 0; i < pages_->count(); ++i) {
    pages_->widget(i)->setObjectName(QStringLiteral("选择夹1_") + QString::fromUtf8(kPageNames[i]));
  }

  BuildToolbar()->raise();
  // The pressed toolbar button follows the page shown, also when a tab is clicked.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    static constexpr int kButtonOfPage[] = {0, 1, 2, 3, 7, 8};
    if (page >= 0 && page < static_cast<int>(std::size(kButtonOfPage))) {
      toolbar_->button(kButtonOfPage[page])->setChecked(true);
    }
  });
  LoadCycleElementTable();

  // The status line sits over the bottom edge of the pages, clear of their controls.
  statusLine_ = Named(new QLabel(this), "状态行");
  statusLine_->setGeometry(72, kMainWindowHeight - 22, kMainWindowWidth - 80, 20);
  statusLine_->setStyleSheet(
      QStringLiteral("QLabel { background: #fff6d5; color: #5a4300; border: 1px solid #e0c870; padding: 0 4px; }"));
  statusLine_->hide();
  statusLine_->installEventFilter(new HideOnClick(statusLine_));
  if (!skinProblem.isEmpty()) ReportSurroundingsProblem(ToGbk(skinProblem));
  const QString settingsPath = SettingsFilePath();
  const QString settingsProblem = SettingsFileProblem(CheckSettingsFile(settingsPath), settingsPath);
  if (!settingsProblem.isEmpty()) ReportSurroundingsProblem(ToGbk(settingsProblem));
  // Problems are met on any thread (the report is made off the UI thread);
  // the line is changed on the window's own.
  SetSurroundingsListener([this](const std::string& gbk) {
    const QString text = ToQString(gbk);
    if (QThread::currentThread() == thread()) {
      SayProblem(text);
    } else {
      QMetaObject::invokeMethod(
          this, [this, text] { SayProblem(text); }, Qt::QueuedConnection);
    }
  });
  if (QScreen* screen = this->screen()) FitTo(screen->availableGeometry());
}

MainWindow::~MainWindow() { SetSurroundingsListener(nullptr); }

QSize MainWindowSizeFor(const QRect& available, const QMargins& frame, int scrollBarExtent) {
  const QSize room = available.size().shrunkBy(frame);
  QSize size(kMainWindowWidth, kMainWindowHeight);
  // A page that scrolls one way needs the other way the room of its scroll
  // bar too, or it scrolls both ways while the screen has room to spare.
  if (room.height() < size.height()) size.rwidth() += scrollBarExtent;
  if (room.width() < size.width()) size.rheight() += scrollBarExtent;
  return size.boundedTo(room).expandedTo(kMinimumWindowSize);
}

QMargins MainWindow::DialogFrame() const {
  const QWindow* window = windowHandle();
  return window != nullptr && !window->frameMargins().isNull() ? window->frameMargins() : kAssumedFrame;
}

void MainWindow::FitTo(const QRect& available) {
  const QWindow* window = windowHandle();
  const QMargins frame = window != nullptr ? window->frameMargins() : QMargins();
  if (!frame.isNull()) fittedWithFrame_ = true;
  setMaximumSize(QSize(kMainWindowWidth, kMainWindowHeight) + QSize(ScrollBarExtent(), ScrollBarExtent()));
  resize(MainWindowSizeFor(available, frame, ScrollBarExtent()));
  if (isVisible()) {
    // Keep the title bar on the screen, where the user can take hold of it.
    const QRect outer = frameGeometry();
    QPoint corner = outer.topLeft();
    if (outer.right() > available.right())
      corner.setX(std::max(available.left(), available.right() - outer.width() + 1));
    if (outer.bottom() > available.bottom())
      corner.setY(std::max(available.top(), available.bottom() - outer.height() + 1));
    if (corner != outer.topLeft()) move(corner);
  }
}

int MainWindow::ScrollBarExtent() const { return scrollArea_->verticalScrollBar()->sizeHint().width(); }

void MainWindow::FitToScreen() {
  if (QScreen* screen = this->screen()) FitTo(screen->availableGeometry());
}

bool MainWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
      if (!screenWatched_ && windowHandle() != nullptr) {
        screenWatched_ = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { FitToScreen(); });
      }
      FitToScreen();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      // A window manager tells the size of its frame only once the window is
      // on the screen: fit again the first time it is known.
      if (!fittedWithFrame_ && isVisible() && windowHandle() != nullptr && !windowHandle()->frameMargins().isNull()) {
        fittedWithFrame_ = true;
        FitToScreen();
      }
      break;
    default: break;
  }
  return handled;
}

QWidget* MainWindow::BuildToolbar() {
  static constexpr const char* kCaptions[] = {"宝宝取名", "姓名评测", "81数理表", "三才表",  "汉字五行",
                                              "星座查询", "生辰八字", "使用帮助", "名字精选"};
  static constexpr const char* kIcons[] = {"baby",  "evaluate", "numbers", "talents", "element",
                                           "stars", "chart",    "help",    "finder"};
  static constexpr const char* kTips[] = {"宝宝取名：按姓和出生时间随机组名并打分",
                                          "姓名评测：输入姓名和出生时间，看完整的评测报告",
                                          "81数理表：1 至 81 各数的传统释义",
                                          "三才表：天、人、地三才五行组合的传统说法",
                                          "汉字五行：查一个汉字的五行属性",
                                          "星座查询：查某月某日的星座",
                                          "生辰八字：看“宝宝取名”页所填出生时间的八字",
                                          "使用帮助：常见问题和取名提示",
                                          "名字精选：在整理过的名字中按条件筛选、排序"};
  constexpr int kButtons = static_cast<int>(std::size(kCaptions));
  auto* bar = Named(new QWidget(content_), "工具条1");
  // Nine buttons share the height eight had, so the bar ends where it always did.
  bar->setGeometry(8, 6, 64, 480);
  const int buttonHeight = 480 / kButtons;
  toolbar_ = new QButtonGroup(bar);
  toolbar_->setExclusive(true);
  for (int i = 0; i < kButtons; ++i) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("工具条1_") + QString::fromUtf8(kCaptions[i]));
    button->setText(QString::fromUtf8(kCaptions[i]));
    button->setToolTip(QString::fromUtf8(kTips[i]));
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(kIcons[i]))));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setGeometry(0, i * buttonHeight, 64, buttonHeight);
    toolbar_->addButton(button, i);
  }
  toolbar_->button(0)->setChecked(true);
  connect(toolbar_, &QButtonGroup::idClicked, this, [this](int id) { ToolbarClicked(id); });
  return bar;
}

QWidget* MainWindow::BuildGenerationPage() {
  GenerationViewOptions options;
  options.state = &state_;
  options.libraries = options_.libraries;
  options.runSeed = options_.runSeed;
  options.favourites = favourites_;
  options.showMessage = [this](const QString& text, MessageIcon icon) { ShowMessage(text, icon); };
  options.openLink = [this](int control) { OpenLink(control); };
  options.evaluate = [this](const ListRowChoice& choice) {
    if (evaluation_->ShowListRow(choice.birth, choice.place, choice.familyName, choice.row, choice.male)) {
      ShowEvaluationPage();
    }
  };
  generation_ = new GenerationView(std::move(options));
  return generation_;
}

QWidget* MainWindow::BuildEvaluationPage() {
  EvaluationPageOptions options;
  options.flags = &state_.flags;
  options.favourites = favourites_;
  options.showMessage = [this](const QString& text, MessageIcon icon) { ShowMessage(text, icon); };
  options.chooseSavePath = [this](const QString& title, const QString& name, const QString& filter) {
    return ChooseSavePath(title, name, filter);
  };
  evaluation_ = new EvaluationPage(std::move(options));
  return evaluation_;
}

QWidget* MainWindow::BuildFinderPage() {
  FinderPageOptions options;
  options.libraries = options_.libraries ? *options_.libraries : DefaultLibrarySettings();
  options.favourites = &favourites_->Keeper();
  options.showMessage = [this](const QString& text, MessageIcon icon) { ShowMessage(text, icon); };
  // The finder's names open their report as the generation page's lists do:
  // the birth fields go to the evaluation page with the name.
  options.evaluate = [this](const FinderRow& row, const FavouriteBirth& birth, const QString& sex,
                            const QString& place) {
    evaluation_->SetPlaceText(place);
    Favourite f;
    f.family = row.family;
    f.given = row.given;
    f.sex = sex;
    f.birth = birth;
    favourites_->Evaluate(f);
  };
  options.openFavourites = [this] { favourites_->Open(); };
  options.chooseSavePath = [this](const QString& title, const QString& name, const QString& filter) {
    return ChooseSavePath(title, name, filter);
  };
  options.runDialog = [this](QDialog& dialog) { RunDialog(dialog); };
  finder_ = new FinderPage(std::move(options));
  PolishFinderPage(*finder_);
  return finder_;
}

QWidget* MainWindow::BuildNumerologyPage() {
  auto* page = new QWidget;
  // Parents read these rows about their own baby's name: the line above the list says what kind of
  // text they are. The list keeps its size and moves down to make room.
  MakeLabel(page, "标签_数理说明", "以下内容为传统姓名学的说法，属文化参考，并非对健康或命运的预测。", 8, 6);
  auto* list = Named(new QTreeWidget(page), "超级列表框81");
  list->setGeometry(8, 28, 680, 456);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setColumnCount(6);
  list->setHeaderLabels({QStringLiteral("数理"), QStringLiteral("吉凶"), QStringLiteral("基业"), QStringLiteral("家庭"),
                         QStringLiteral("健康"), QStringLiteral("含义")});
  const int widths[] = {80, 70, 150, 150, 150, 250};
  for (int column = 0; column < 6; ++column) list->setColumnWidth(column, widths[column]);
  list->header()->setStretchLastSection(false);
  // Most texts are longer than their column: hovering one shows it whole.
  list->setItemDelegate(new FullTextTipDelegate(list));

  QList<QTreeWidgetItem*> rows;
  for (const NumerologyEntry& entry : LoadNumerologyTable()) {
    rows.append(
        new QTreeWidgetItem(QStringList{ToQString(entry.title), ToQString(entry.luckClass), ToQString(entry.foundation),
                                        ToQString(entry.family), ToQString(entry.health), ToQString(entry.meaning)}));
  }
  list->addTopLevelItems(rows);
  return page;
}

QWidget* MainWindow::BuildTextPage(const char* boxName, const QString& resource, int x, int y, int width, int height) {
  auto* page = new QWidget;
  auto* box = Named(new QPlainTextEdit(page), boxName);
  box->setGeometry(x, y, width, height);
  box->setReadOnly(true);
  box->setPlainText(ResourceText(resource));
  return page;
}

bool MainWindow::Running() const { return generation_->Running(); }

void MainWindow::StartGeneration() { generation_->StartGeneration(); }

void MainWindow::StopGenerationRun() { generation_->StopGenerationRun(); }

void MainWindow::CopyCandidateList() { generation_->CopyCandidateList(); }

void MainWindow::ClearCandidateList() { generation_->ClearCandidateList(); }

void MainWindow::EvaluateListRow(RowListView& list) { generation_->EvaluateListRow(list); }

void MainWindow::StarListRow(RowListView& list) { generation_->StarListRow(list); }

void MainWindow::Analyse() { evaluation_->Analyse(); }

void MainWindow::StarEvaluatedName() { evaluation_->StarEvaluatedName(); }

void MainWindow::ExportReportPdf() { evaluation_->ExportReportPdf(); }

void MainWindow::OpenFavourites() { favourites_->Open(); }

FavouritesKeeper& MainWindow::Favourites() { return favourites_->Keeper(); }

void MainWindow::ShowEvaluationPage() {
  pages_->setCurrentIndex(kEvaluationPage);
  toolbar_->button(1)->setChecked(true);
}

QString MainWindow::ChooseSavePath(const QString& title, const QString& name, const QString& filter) {
  if (options_.seams.chooseSavePath) return options_.seams.chooseSavePath(title, name, filter);
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QFileDialog dialog(this, title, QDir(folder).filePath(name), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  FitDialogToScreen(dialog, this, DialogFrame());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

void MainWindow::ToolbarClicked(int index) {
  switch (index) {
    case 0: pages_->setCurrentIndex(kGenerationPage); break;
    case 1:
      pages_->setCurrentIndex(kEvaluationPage);
      evaluation_->FocusFamilyName();
      break;
    case 2: pages_->setCurrentIndex(kNumerologyPage); break;
    case 3: pages_->setCurrentIndex(kTalentsPage); break;
    case 4: {
      auto dialog = CreateElementQueryWindow(this);
      RunDialog(*dialog);
      break;
    }
    case 5: {
      auto dialog = CreateConstellationQueryWindow(this);
      RunDialog(*dialog);
      break;
    }
    case 6: {
      // The window shows the chart of the birth time on the generation page
      // as it stands; a run in progress keeps the moment it handed over.
      state_.chart.chartOpened = true;
      // Boxes that make no date the calendar can place keep the chart shown before.
      if (!generation_->Running()) {
        const BirthTime birth = generation_->BirthTyped();
        if (!BirthTimeProblem(birth) && !BirthRangeNotice(birth)) {
          StoreChartBirthTime(state_.chart, birth);
        }
      }
      OpenChartWindow(state_.chart, this, [this](QDialog& dialog) { RunDialog(dialog); });
      break;
    }
    case 7: pages_->setCurrentIndex(kHelpPage); break;
    case 8: pages_->setCurrentIndex(kFinderPage); break;
    default: break;
  }
}

void MainWindow::RunDialog(QDialog& dialog) {
  FitDialogToScreen(dialog, this, DialogFrame());
  if (options_.seams.runDialog) {
    options_.seams.runDialog(dialog);
  } else {
    dialog.exec();
  }
}

void MainWindow::ShowMessage(const QString& text, MessageIcon icon) {
  if (options_.seams.showMessage) {
    options_.seams.showMessage(text, icon);
    return;
  }
  CreateMessageBox(text, icon, this)->exec();
}

std::unique_ptr<QMessageBox> CreateMessageBox(const QString& text, MessageIcon icon, QWidget* parent) {
  auto box =
      std::make_unique<QMessageBox>(icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon,
                                    Title(), text, QMessageBox::Ok, parent);
  WidenForTitle(*box);
  return box;
}

QString MainWindow::SettingsFilePath() const {
  return options_.settingsFile.isEmpty() ? DefaultSettingsFilePath() : options_.settingsFile;
}

void MainWindow::SayProblem(const QString& text) {
  if (problems_.contains(text)) return;
  problems_.append(text);
  statusLine_->setText(problems_.join(QStringLiteral("　")));
  statusLine_->setToolTip(problems_.join(QLatin1Char('\n')) + QStringLiteral("\n（单击此行将其收起）"));
  statusLine_->show();
  statusLine_->raise();
}

void MainWindow::OpenLink(int control) {
  const auto link = static_cast<LinkControl>(control);
  const QString path = SettingsFilePath();
  const SettingsFileState state = CheckSettingsFile(path);
  std::optional<QUrl> address;
  if (state == SettingsFileState::Absent || state == SettingsFileState::Usable) {
    const QSettings settings(path, QSettings::IniFormat);
    address = LinkAddress(link, settings);
  } else {
    // A file that cannot be used is left alone, and the built-in page opens.
    ReportSurroundingsProblem(ToGbk(SettingsFileProblem(state, path)));
    address = QUrl(DefaultLinkAddress(link));
  }
  if (!address) return;
  if (options_.seams.openUrl) {
    options_.seams.openUrl(*address);
  } else {
    QDesktopServices::openUrl(*address);  // a missing browser leaves the click without effect
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A run in progress ends after its next candidate; the window must not be
  // torn down under it.
  if (generation_->Running()) generation_->StopGenerationRun();
  event->accept();
}

}  // namespace velmora

#include "main_window.moc"
