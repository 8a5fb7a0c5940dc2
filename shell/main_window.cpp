#include "shell/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QSpacerItem>
#include <QSettings>
#include <QTabWidget>
#include <QThread>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "chart/day_master.h"
#include "evaluation/evaluation_report.h"
#include "evaluation/result_row.h"
#include "evaluation/name_insights.h"
#include "finder/name_profile.h"
#include "knowledge/cycle_elements.h"
#include "knowledge/numerology.h"
#include "platform/gbk.h"
#include "platform/surroundings.h"
#include "shell/gbk_qt.h"
#include "shell/full_text_tips.h"
#include "shell/links.h"
#include "shell/place_picker.h"
#include "shell/query_windows.h"
#include "shell/report_text.h"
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

// A label that acts on a click, for the disclaimer link.
class ClickableLabel final : public QLabel {
 public:
  ClickableLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
      : QLabel(text, parent), onClick_(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick_) onClick_();
    QLabel::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> onClick_;
};

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromUtf8(name));
  return widget;
}

// A caption at (x, y); without a width it takes the width its text needs.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, int x, int y, int width = -1,
                  int height = 20) {
  auto* label = Named(new QLabel(QString::fromUtf8(caption), parent), name);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  if (width < 0) width = label->sizeHint().width();
  label->setGeometry(x, y, width, height);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text, int x, int y, int width, int height = 20) {
  auto* edit = Named(new QLineEdit(QString::fromUtf8(text), parent), name);
  edit->setGeometry(x, y, width, height);
  return edit;
}

QComboBox* MakeList(QWidget* parent, const char* name, std::initializer_list<const char*> items, int selected,
                    int x, int y, int width, int height = 20) {
  auto* combo = Named(new QComboBox(parent), name);
  for (const char* item : items) combo->addItem(QString::fromUtf8(item));
  combo->setCurrentIndex(selected);
  combo->setGeometry(x, y, width, height);
  return combo;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int x, int y, int width,
                        int height) {
  auto* button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
  button->setGeometry(x, y, width, height);
  button->setAutoDefault(false);
  return button;
}

RowListView* MakeRowList(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* list = Named(new RowListView(parent), name);
  list->setGeometry(x, y, width, height);
  return list;
}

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

  favourites_ = new FavouritesKeeper(options_.favouritesFile,
                                     [this](const QString& text, MessageIcon icon) { ShowMessage(text, icon); }, this);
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
      QMetaObject::invokeMethod(this, [this, text] { SayProblem(text); }, Qt::QueuedConnection);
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
    if (outer.right() > available.right()) corner.setX(std::max(available.left(), available.right() - outer.width() + 1));
    if (outer.bottom() > available.bottom()) corner.setY(std::max(available.top(), available.bottom() - outer.height() + 1));
    if (corner != outer.topLeft()) move(corner);
  }
}

int MainWindow::ScrollBarExtent() const {
  return scrollArea_->verticalScrollBar()->sizeHint().width();
}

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
  static constexpr const char* kCaptions[] = {"宝宝取名", "姓名评测", "81数理表", "三才表", "汉字五行",
                                              "星座查询", "生辰八字", "使用帮助", "名字精选"};
  static constexpr const char* kIcons[] = {"baby", "evaluate", "numbers", "talents", "element",
                                           "stars", "chart", "help", "finder"};
  static constexpr const char* kTips[] = {
      "宝宝取名：按姓和出生时间随机组名并打分",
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
  auto* page = new QWidget;
  GenerationWidgets& w = generation_;

  MakeLabel(page, "标签1", "姓：", 8, 8);
  w.familyName = MakeEdit(page, "编辑框_姓", "林", 35, 8, 48);
  MakeLabel(page, "标签2", "性别", 89, 8);
  w.sex = MakeList(page, "组合框_性别", {"男", "女"}, 0, 118, 8, 42);
  // The lists sit in the blanks of these captions, so the captions go first.
  MakeLabel(page, "标签3", "名：       字", 168, 8);
  w.givenLength = MakeList(page, "组合框_个数", {"1", "2", "3"}, 1, 192, 8, 40);
  w.fixedOption = Named(new QCheckBox(page), "选择框1");
  w.fixedOption->setGeometry(284, 10, 16, 16);
  MakeLabel(page, "标签4", "第：       个字,辈分字为：          字", 304, 8);
  w.fixedPosition = MakeList(page, "组合框_第几个字", {"1", "2", "3"}, 0, 328, 8, 40);
  w.fixedCharacter = MakeEdit(page, "编辑框_固定字", "", 456, 8, 56);
  w.start = MakeButton(page, "按钮1", "开  始", 536, 8, 64, 24);
  w.stop = MakeButton(page, "按钮2", "停  止", 616, 8, 64, 24);
  w.stop->setEnabled(false);

  MakeList(page, "组合框1", {"出生日期", "预产期"}, 0, 8, 40, 80);
  struct BirthBox {
    const char* name;
    const char* text;
    const char* unitName;
    const char* unit;
    int x;
    int width;
    QLineEdit** field;
  };
  const BirthBox boxes[] = {
      {"编辑框7", "2015", "标签_年", "年", 120, 48, &w.birthYear},
      {"编辑框8", "1", "标签_月", "月", 200, 30, &w.birthMonth},
      {"编辑框9", "1", "标签_日", "日", 256, 30, &w.birthDay},
      {"编辑框11", "8", "标签_时", "时", 312, 30, &w.birthHour},
      {"编辑框10", "8", "标签_分", "分", 368, 30, &w.birthMinute},
  };
  for (const BirthBox& box : boxes) {
    *box.field = MakeEdit(page, box.name, box.text, box.x, 40, box.width);
    MakeLabel(page, box.unitName, box.unit, box.x + box.width + 2, 40);
  }
  MakeLabel(page, "标签37", "（阳历）", 424, 40);
  w.candidateOption = Named(new QCheckBox(QStringLiteral("高于           分加入到候选区"), page), "选择框_候选");
  w.candidateOption->setGeometry(480, 40, 200, 16);
  w.candidateOption->setChecked(true);
  w.threshold = MakeEdit(page, "编辑框1", "75", 525, 40, 57);

  // Third row: the birthplace, so the run's charts read true solar time too.
  MakeLabel(page, "标签_出生地1", "出生地：", 8, 66);
  w.place = new PlacePicker(QStringLiteral("编辑框_出生地1"), page, page);
  w.place->setGeometry(56, 65, 360, 22);
  w.place->Hint()->setGeometry(422, 66, 258, 20);

  w.results = MakeRowList(page, "超级列表框1", 8, 90, 384, 350);
  auto* caption = MakeLabel(page, "标签10", "候选名字列表 双击可查看详细解释：", 416, 106, 32, 302);
  caption->setWordWrap(true);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  w.candidates = MakeRowList(page, "列表框1", 464, 90, 144, 350);
  auto* clear = MakeButton(page, "按钮4", "清空候选名字", 392, 444, 96, 29);
  auto* copy = MakeButton(page, "按钮5", "复制候选名字", 512, 444, 96, 29);

  struct PictureButton {
    const char* name;
    const char* icon;
    int y;
    int link;  // LinkControl, or -1 for none
  };
  const PictureButton pictures[] = {
      {"超级按钮1", "link_book", 94, static_cast<int>(LinkControl::Button1)},
      {"超级按钮2", "link_scroll", 382, static_cast<int>(LinkControl::Button2)},
      {"超级按钮3", "link_seal", 310, -1},
      {"超级按钮4", "link_brush", 166, static_cast<int>(LinkControl::Button4)},
      {"超级按钮5", "link_lantern", 238, static_cast<int>(LinkControl::Button5)},
  };
  for (const PictureButton& picture : pictures) {
    auto* button = Named(new QToolButton(page), picture.name);
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(picture.icon))));
    button->setIconSize(QSize(48, 48));
    button->setAutoRaise(true);
    button->setGeometry(616, picture.y, 56, 56);
    if (picture.link >= 0) {
      const int link = picture.link;
      connect(button, &QToolButton::clicked, this, [this, link] { OpenLink(link); });
    }
  }

  MakeLabel(page, "标签23", "取名方法：", 16, 480);
  MakeLabel(page, "标签24", "输入姓和出生日期》》生成高分名字》》双击高分名字看测评》》选择好名！", 120, 472, -1, 32);
  MakeLabel(page, "标签25", "特别申明：", 16, 512);
  auto* disclaimer = new ClickableLabel(QStringLiteral("取名软件结合周易易经五格等原理综合取名，名字仅供参考！"), page,
                                        [this] { OpenLink(static_cast<int>(LinkControl::Label21)); });
  disclaimer->setObjectName(QStringLiteral("标签21"));
  disclaimer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  disclaimer->setGeometry(120, 504, disclaimer->sizeHint().width(), 32);

  page_ = std::make_unique<QtGenerationPage>(
      generation_, [this](const QString& text, MessageIcon icon) { ShowMessage(text, icon); });

  const auto followBirth = [this] {
    const BirthTime birth = PageBirthTime(*page_);
    generation_.place->SetBirth(BirthTimeProblem(birth) ? std::nullopt : std::optional<BirthTime>(birth));
  };
  for (QLineEdit* box : {w.birthYear, w.birthMonth, w.birthDay, w.birthHour, w.birthMinute}) {
    connect(box, &QLineEdit::textChanged, this, followBirth);
  }
  followBirth();

  connect(w.start, &QPushButton::clicked, this, [this] { StartGeneration(); });
  connect(w.stop, &QPushButton::clicked, this, [this] { StopGenerationRun(); });
  connect(copy, &QPushButton::clicked, this, [this] { CopyCandidateList(); });
  connect(clear, &QPushButton::clicked, this, [this] { ClearCandidateList(); });
  connect(w.results, &QAbstractItemView::doubleClicked, this, [this] { EvaluateListRow(*generation_.results); });
  connect(w.candidates, &QAbstractItemView::doubleClicked, this, [this] { EvaluateListRow(*generation_.candidates); });
  AddStarMenu(*w.results);
  AddStarMenu(*w.candidates);

  // Tab goes through the inputs as they read, row by row, then to 开始; Enter
  // in any box of the two rows starts the run, as the button does.
  QWidget* const order[] = {w.familyName, w.sex, w.givenLength, w.fixedOption, w.fixedPosition, w.fixedCharacter,
                            page->findChild<QComboBox*>(QStringLiteral("组合框1")), w.birthYear, w.birthMonth,
                            w.birthDay, w.birthHour, w.birthMinute, w.candidateOption, w.threshold,
                            w.place->Edit(), w.place->Province(), w.place->City(), w.start,
                            w.stop, w.results, w.candidates, clear, copy};
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  for (QLineEdit* box : {w.familyName, w.fixedCharacter, w.birthYear, w.birthMonth, w.birthDay, w.birthHour,
                         w.birthMinute, w.threshold, w.place->Edit()}) {
    connect(box, &QLineEdit::returnPressed, this, [this] {
      if (generation_.start->isEnabled()) StartGeneration();
    });
  }
  return page;
}

QWidget* MainWindow::BuildEvaluationPage() {
  auto* page = new QWidget;
  MakeLabel(page, "标签7", "姓：", 8, 8);
  evaluationFamily_ = MakeEdit(page, "编辑框_性2", "", 32, 8, 48);
  MakeLabel(page, "标签9", "名", 88, 8);
  evaluationGiven_ = MakeEdit(page, "编辑框_名2", "", 104, 8, 56);
  MakeLabel(page, "标签8", "性别", 168, 8);
  MakeList(page, "组合框_性别2", {"男", "女"}, 0, 196, 8, 42);
  MakeLabel(page, "标签29", "出生日期：", 248, 8);
  struct BirthBox {
    const char* name;
    const char* unitName;
    const char* unit;
    int x;
    int width;
  };
  const BirthBox boxes[] = {
      {"编辑框2", "标签_年2", "年", 312, 40}, {"编辑框3", "标签_月2", "月", 368, 30},
      {"编辑框5", "标签_日2", "日", 414, 30}, {"编辑框12", "标签_时2", "时", 460, 30},
      {"编辑框13", "标签_分2", "分", 506, 30},
  };
  // The page starts with the generation page's starting date: an empty date
  // made a report of year 0 that no one could use.
  const char* const startTexts[5] = {"2015", "1", "1", "8", "8"};
  for (int i = 0; i < 5; ++i) {
    const BirthBox& box = boxes[i];
    evaluationBirth_[i] = MakeEdit(page, box.name, startTexts[i], box.x, 8, box.width);
    MakeLabel(page, box.unitName, box.unit, box.x + box.width + 2, 8);
  }
  evaluationBirth_[3]->setToolTip(QStringLiteral("出生的时（0–23）；不知道时辰就空着：按“时辰不详”只排三柱"));
  // Second row: the birthplace (true solar time); the third says what the
  // place does to the clock, or what is wrong with the date.
  MakeLabel(page, "标签_出生地", "出生地：", 8, 34);
  evaluationPlace_ = new PlacePicker(QStringLiteral("编辑框_出生地"), page, page);
  evaluationPlace_->setGeometry(56, 33, 420, 22);
  evaluationPlace_->Hint()->setGeometry(56, 58, 624, 20);
  birthNotice_ = MakeLabel(page, "标签_日期提示", "", 56, 58, 624, 20);
  birthNotice_->setStyleSheet(QStringLiteral("color: #c00000;"));
  birthNotice_->hide();
  const auto followBirth = [this] {
    const BirthTime birth = EvaluationBirthTyped();
    evaluationPlace_->SetBirth(BirthTimeProblem(birth) ? std::nullopt : std::optional<BirthTime>(birth));
  };
  for (QLineEdit* box : evaluationBirth_) {
    connect(box, &QLineEdit::textChanged, this, followBirth);
    connect(box, &QLineEdit::textEdited, this, [this] { SetBirthNotice({}); });
  }
  followBirth();
  // A notice stands where the hint does until the date or the place is changed.
  connect(evaluationPlace_, &PlacePicker::PlaceChanged, this, [this] { SetBirthNotice({}); });
  auto* analyse = MakeButton(page, "按钮_分析", "开始分析", 584, 6, 96, 24);
  connect(analyse, &QPushButton::clicked, this, [this] { Analyse(); });
  // Enter in any box of the row asks for the analysis, as the button does.
  for (QLineEdit* box : {evaluationFamily_, evaluationGiven_, evaluationBirth_[0], evaluationBirth_[1],
                         evaluationBirth_[2], evaluationBirth_[3], evaluationBirth_[4], evaluationPlace_->Edit()}) {
    connect(box, &QLineEdit::returnPressed, analyse, &QPushButton::click);
  }

  report_ = Named(new QTextEdit(page), "超级编辑框1");
  report_->setGeometry(8, 82, 680, 382);
  AddFavouriteControls(page);
  report_->setReadOnly(true);
  report_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return page;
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
  list->setHeaderLabels({QStringLiteral("数理"), QStringLiteral("吉凶"), QStringLiteral("基业"),
                         QStringLiteral("家庭"), QStringLiteral("健康"), QStringLiteral("含义")});
  const int widths[] = {80, 70, 150, 150, 150, 250};
  for (int column = 0; column < 6; ++column) list->setColumnWidth(column, widths[column]);
  list->header()->setStretchLastSection(false);
  // Most texts are longer than their column: hovering one shows it whole.
  list->setItemDelegate(new FullTextTipDelegate(list));

  QList<QTreeWidgetItem*> rows;
  for (const NumerologyEntry& entry : LoadNumerologyTable()) {
    rows.append(new QTreeWidgetItem(QStringList{ToQString(entry.title), ToQString(entry.luckClass),
                                                ToQString(entry.foundation), ToQString(entry.family),
                                                ToQString(entry.health), ToQString(entry.meaning)}));
  }
  list->addTopLevelItems(rows);
  return page;
}

QWidget* MainWindow::BuildTextPage(const char* boxName, const QString& resource, int x, int y, int width,
                                   int height) {
  auto* page = new QWidget;
  auto* box = Named(new QPlainTextEdit(page), boxName);
  box->setGeometry(x, y, width, height);
  box->setReadOnly(true);
  box->setPlainText(ResourceText(resource));
  return page;
}

void KeepRunOutcome(ProgramState& state, const RunOutcome& soFar, bool& birthHandedOver) {
  if (soFar.fixedCharacterUsed) state.flags.fixedCharacterUsed = true;
  if (soFar.lastGivenLength != 0) state.flags.lastRunGivenLength = soFar.lastGivenLength;
  if (soFar.birthTime && !birthHandedOver) {
    StoreChartBirthTime(state.chart, *soFar.birthTime);
    birthHandedOver = true;
  }
}

void MainWindow::StartGeneration() {
  if (running_) return;
  // A place that names no single county would quietly be Beijing time.
  if (const QString problem = generation_.place->Problem(); !problem.isEmpty()) {
    ShowMessage(problem, MessageIcon::Information);
    return;
  }
  running_ = true;
  const LibrarySettings libraries = options_.libraries ? *options_.libraries : DefaultLibrarySettings();
  bool birthHandedOver = false;
  page_->onRunPause = [this, &birthHandedOver](const RunOutcome& soFar) {
    KeepRunOutcome(state_, soFar, birthHandedOver);
  };
  const RunOutcome outcome = RunGeneration(*page_, libraries, options_.runSeed);
  page_->onRunPause = nullptr;
  KeepRunOutcome(state_, outcome, birthHandedOver);
  running_ = false;
}

void MainWindow::StopGenerationRun() { StopGeneration(*page_); }

void MainWindow::CopyCandidateList() { CopyCandidates(*page_); }

void MainWindow::ClearCandidateList() { ClearCandidates(*page_); }

void MainWindow::Analyse() {
  const std::string family = ToGbk(evaluationFamily_->text());
  const std::string given = ToGbk(evaluationGiven_->text());
  if (family.empty() || given.empty()) return;
  // An empty year, month or day is a date not yet given, not year 0; an
  // empty hour is an hour not known (时辰不详).
  QStringList missing;
  const char* const boxWords[3] = {"年", "月", "日"};
  for (int i = 0; i < 3; ++i) {
    if (evaluationBirth_[i]->text().trimmed().isEmpty()) missing << QString::fromUtf8(boxWords[i]);
  }
  if (!missing.isEmpty()) {
    SetBirthNotice(QString::fromUtf8("请填写出生日期：") + missing.join(QString::fromUtf8("、")) +
                   QString::fromUtf8("还空着"));
    report_->clear();
    return;
  }
  const BirthTime birth = EvaluationBirthTyped();
  // No row, so no score text of a run to show: the report gives the score
  // computed for this page's name and birth date.
  const auto* sex = findChild<QComboBox*>(QString::fromUtf8("组合框_性别2"));
  ShowEvaluation(family, given, birth, std::nullopt, sex == nullptr || sex->currentText() == QString::fromUtf8("男"));
}

void MainWindow::EvaluateListRow(RowListView& list) {
  const std::optional<QString> selected = list.SelectedRowText();
  if (!selected) return;
  const GenerationWidgets& w = generation_;
  // The evaluation page takes the birth as typed, place included, and reads it as the run did.
  QLineEdit* const from[5] = {w.birthYear, w.birthMonth, w.birthDay, w.birthHour, w.birthMinute};
  for (int i = 0; i < 5; ++i) evaluationBirth_[i]->setText(from[i]->text());
  evaluationPlace_->SetText(w.place->Text());
  const BirthTime birth = EvaluationBirthTyped();

  const auto row = ParseResultRow(ToGbk(*selected), ToGbk(w.givenLength->currentText()));
  if (!row) return;
  ShowEvaluation(ToGbk(w.familyName->text()), row->givenName, birth, row->scoreText,
                 w.sex->currentText() == QString::fromUtf8("男"));
  pages_->setCurrentIndex(kEvaluationPage);
  toolbar_->button(1)->setChecked(true);
}

bool MainWindow::CheckEvaluationBirth(const BirthTime& birth) {
  const std::optional<std::string> problem = BirthTimeProblem(birth);
  SetBirthNotice(problem ? ToQString(*problem) : QString());
  if (!problem) return true;
  report_->clear();
  return false;
}

BirthTime MainWindow::EvaluationBirthTyped() const {
  BirthTime birth{IntegerFieldValue(ToGbk(evaluationBirth_[0]->text())),
                  IntegerFieldValue(ToGbk(evaluationBirth_[1]->text())),
                  IntegerFieldValue(ToGbk(evaluationBirth_[2]->text())),
                  IntegerFieldValue(ToGbk(evaluationBirth_[3]->text())),
                  IntegerFieldValue(ToGbk(evaluationBirth_[4]->text()))};
  birth.hourKnown = !evaluationBirth_[3]->text().trimmed().isEmpty();
  return birth;
}

void MainWindow::SetBirthNotice(const QString& text) {
  birthNotice_->setText(text);
  birthNotice_->setVisible(!text.isEmpty());
  evaluationPlace_->Hint()->setVisible(text.isEmpty());
}

bool MainWindow::ApplyEvaluationPlace(BirthTime& birth) {
  if (evaluationPlace_->ApplyTo(birth)) return true;
  SetBirthNotice(evaluationPlace_->Problem());
  report_->clear();
  return false;
}

void MainWindow::ShowEvaluation(std::string_view familyName, std::string_view givenName, const BirthTime& typed,
                                std::optional<std::string_view> rowScore, bool male) {
  // No report, score or chart is made from a date that does not exist.
  if (!CheckEvaluationBirth(typed)) return;
  BirthTime birth = typed;
  if (!ApplyEvaluationPlace(birth)) return;
  EvaluationContext context;
  context.evaluationMonth = ToGbk(evaluationBirth_[1]->text());
  context.evaluationDay = ToGbk(evaluationBirth_[2]->text());
  context.flags = state_.flags;
  const EvaluationReport report = EvaluateName(familyName, givenName, birth, rowScore, context);
  report_->clear();
  // A date the calendar cannot place leaves the chart empty: say so first.
  if (const auto notice = BirthRangeNotice(birth)) {
    AppendReportText(*report_, *notice, static_cast<uint32_t>(ReportColour::Red));
  }
  for (const ReportRun& run : report.runs) AppendReportText(*report_, run.text, static_cast<uint32_t>(run.colour));
  // The day master's reading stands as a section of its own after the report's rows.
  for (const std::string& piece : BirthReadingBlock(birth, report.chart)) {
    AppendReportText(*report_, piece, static_cast<uint32_t>(ReportColour::Blue));
  }
  // The section renders the name's profile, as the finder and the
  // comparison do, so its source carries the same verdict.
  FinderQuery query;
  query.family = std::string(familyName);
  query.sex = male ? Sex::Male : Sex::Female;
  query.birth = birth;
  for (const ReportRun& run : NameInsightRuns(ProfileName(query, givenName).insights)) {
    AppendReportText(*report_, run.text, static_cast<uint32_t>(run.colour));
  }
  // The report is read from its head, where the score stands.
  report_->moveCursor(QTextCursor::Start);
}

void MainWindow::ToolbarClicked(int index) {
  switch (index) {
    case 0: pages_->setCurrentIndex(kGenerationPage); break;
    case 1:
      pages_->setCurrentIndex(kEvaluationPage);
      evaluationFamily_->setFocus(Qt::OtherFocusReason);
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
      if (!running_) {
        const BirthTime birth = PageBirthTime(*page_);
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
  auto box = std::make_unique<QMessageBox>(
      icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::NoIcon, Title(),
      text, QMessageBox::Ok, parent);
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
  if (running_) StopGeneration(*page_);
  event->accept();
}

}  // namespace velmora
