// Start-up, the controls of the pages and the toolbar.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>

#include "tests/shell/shell_harness.h"
#include "velmora/version.h"

namespace velmora::testing {
namespace {

TEST(MainWindow, StartsWithTitleSizeAndFirstPage) {
  Harness harness;
  MainWindow& window = harness.Window();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Velmora v") + QString::fromLatin1(kVersion));
  // The window's own area; a window manager's frame comes on top of it.
  EXPECT_EQ(window.size(), QSize(769, 572));
  auto* pages = harness.Find<QTabWidget>("选择夹1");
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->geometry(), QRect(64, 0, 696, 592));
  const QStringList tabs{"宝宝取名", "姓名评测", "81数理", "三才表", "使用帮助", "名字精选"};
  ASSERT_EQ(pages->count(), tabs.size());
  for (int i = 0; i < tabs.size(); ++i) {
    EXPECT_EQ(pages->tabText(i), tabs[i]);
  }
  EXPECT_EQ(pages->currentIndex(), 0);
}

TEST(MainWindow, FillsTheNumerologyListAtStartUp) {
  Harness harness;
  auto* list = harness.Find<QTreeWidget>("超级列表框81");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->geometry(), QRect(8, 28, 680, 456));
  auto* framing = harness.Find<QLabel>("标签_数理说明");
  ASSERT_NE(framing, nullptr);
  EXPECT_EQ(framing->text(), QStringLiteral("以下内容为传统姓名学的说法，属文化参考，并非对健康或命运的预测。"));
  EXPECT_LE(framing->geometry().bottom(), list->geometry().top()) << "the line stands above the rows it speaks of";
  ASSERT_EQ(list->topLevelItemCount(), 81);
  EXPECT_TRUE(list->topLevelItem(0)->text(0).startsWith(QStringLiteral("第1数理")));
  EXPECT_TRUE(list->topLevelItem(80)->text(0).startsWith(QStringLiteral("第81数理")));
  for (int row = 0; row < 81; ++row) {
    const QString luck = list->topLevelItem(row)->text(1);
    EXPECT_TRUE(luck == QStringLiteral("吉") || luck == QStringLiteral("半吉") || luck == QStringLiteral("凶"))
        << "row " << row << ": " << luck.toStdString();
    EXPECT_FALSE(list->topLevelItem(row)->text(5).isEmpty()) << "row " << row;
  }
  const QStringList headers{"数理", "吉凶", "基业", "家庭", "健康", "含义"};
  const int widths[] = {80, 70, 150, 150, 150, 250};
  ASSERT_EQ(list->columnCount(), 6);
  for (int column = 0; column < 6; ++column) {
    EXPECT_EQ(list->headerItem()->text(column), headers[column]);
    EXPECT_EQ(list->columnWidth(column), widths[column]) << "column " << column;
  }
}

// Every control with its kind, caption or initial text, and place.
TEST(MainWindow, ControlsHaveTheirKindTextAndPlace) {
  enum Kind { Label, Edit, Combo, Check, Button, List, Picture, Rich, Plain };
  struct Control {
    const char* name;
    Kind kind;
    const char* text;         // caption, initial text, or selected item; nullptr: not checked
    int x, y, width, height;  // -1: not checked
  };
  const Control controls[] = {
      {"标签1", Label, "姓：", 8, 8, -1, -1},
      {"编辑框_姓", Edit, "林", 35, 8, 48, 20},
      {"标签2", Label, "性别", 89, 8, -1, -1},
      {"组合框_性别", Combo, "男", 118, 8, 42, 20},
      {"标签3", Label, "名：       字", 168, 8, -1, -1},
      {"组合框_个数", Combo, "2", 192, 8, 40, 20},
      {"选择框1", Check, nullptr, 284, 10, 16, 16},
      {"标签4", Label, "第：       个字,辈分字为：          字", 304, 8, -1, -1},
      {"组合框_第几个字", Combo, "1", 328, 8, 40, 20},
      {"编辑框_固定字", Edit, "", 456, 8, 56, 20},
      {"按钮1", Button, "开  始", 536, 8, 64, 24},
      {"按钮2", Button, "停  止", 616, 8, 64, 24},
      {"组合框1", Combo, "出生日期", 8, 40, 80, 20},
      {"编辑框7", Edit, "2015", 120, 40, 48, 20},
      {"编辑框8", Edit, "1", 200, 40, 30, 20},
      {"编辑框9", Edit, "1", 256, 40, 30, 20},
      {"编辑框11", Edit, "8", 312, 40, 30, 20},
      {"编辑框10", Edit, "8", 368, 40, 30, 20},
      {"标签37", Label, "（阳历）", 424, 40, -1, -1},
      {"选择框_候选", Check, "高于           分加入到候选区", 480, 40, 200, 16},
      {"编辑框1", Edit, "75", 525, 40, 57, 20},
      {"标签_出生地1", Label, "出生地：", 8, 66, -1, -1},
      {"编辑框_出生地1", Edit, "", -1, -1, -1, -1},
      {"超级列表框1", List, nullptr, 8, 90, 384, 350},
      {"标签10", Label, "候选名字列表 双击可查看详细解释：", 416, 106, 32, 302},
      {"列表框1", List, nullptr, 464, 90, 144, 350},
      {"按钮4", Button, "清空候选名字", 392, 444, 96, 29},
      {"按钮5", Button, "复制候选名字", 512, 444, 96, 29},
      {"超级按钮1", Picture, nullptr, 616, 94, 56, 56},
      {"超级按钮2", Picture, nullptr, 616, 382, 56, 56},
      {"超级按钮3", Picture, nullptr, 616, 310, 56, 56},
      {"超级按钮4", Picture, nullptr, 616, 166, 56, 56},
      {"超级按钮5", Picture, nullptr, 616, 238, 56, 56},
      {"标签23", Label, "取名方法：", 16, 480, -1, -1},
      {"标签24", Label, "输入姓和出生日期》》生成高分名字》》双击高分名字看测评》》选择好名！", 120, 472, -1, -1},
      {"标签25", Label, "特别申明：", 16, 512, -1, -1},
      {"标签21", Label, "取名软件结合周易易经五格等原理综合取名，名字仅供参考！", 120, 504, -1, -1},
      {"标签7", Label, "姓：", -1, -1, -1, -1},
      {"编辑框_性2", Edit, "", -1, -1, -1, -1},
      {"标签9", Label, "名", -1, -1, -1, -1},
      {"编辑框_名2", Edit, "", -1, -1, -1, -1},
      {"标签8", Label, "性别", -1, -1, -1, -1},
      {"组合框_性别2", Combo, "男", -1, -1, -1, -1},
      {"标签29", Label, "出生日期：", -1, -1, -1, -1},
      // The evaluation page starts with the generation page's date, not empty boxes.
      {"编辑框2", Edit, "2015", -1, -1, -1, -1},
      {"编辑框3", Edit, "1", -1, -1, -1, -1},
      {"编辑框5", Edit, "1", -1, -1, -1, -1},
      {"编辑框12", Edit, "8", -1, -1, -1, -1},
      {"编辑框13", Edit, "8", -1, -1, -1, -1},
      {"按钮_分析", Button, "开始分析", -1, -1, -1, -1},
      {"标签_出生地", Label, "出生地：", -1, -1, -1, -1},
      {"编辑框_出生地", Edit, "", -1, -1, -1, -1},
      {"超级编辑框1", Rich, "", 8, 82, 680, 382},
      {"编辑框6", Plain, nullptr, 8, 8, 680, 456},
      {"编辑框4", Plain, nullptr, 8, 0, 680, 464},
  };
  Harness harness;
  for (const Control& control : controls) {
    SCOPED_TRACE(control.name);
    QWidget* widget = harness.Find<QWidget>(control.name);
    if (widget == nullptr) continue;
    QString text;
    switch (control.kind) {
      case Label:
        ASSERT_NE(qobject_cast<QLabel*>(widget), nullptr);
        text = qobject_cast<QLabel*>(widget)->text();
        break;
      case Edit:
        ASSERT_NE(qobject_cast<QLineEdit*>(widget), nullptr);
        text = qobject_cast<QLineEdit*>(widget)->text();
        break;
      case Combo:
        ASSERT_NE(qobject_cast<QComboBox*>(widget), nullptr);
        EXPECT_FALSE(qobject_cast<QComboBox*>(widget)->isEditable());
        text = qobject_cast<QComboBox*>(widget)->currentText();
        break;
      case Check:
        ASSERT_NE(qobject_cast<QCheckBox*>(widget), nullptr);
        text = qobject_cast<QCheckBox*>(widget)->text();
        break;
      case Button:
        ASSERT_NE(qobject_cast<QPushButton*>(widget), nullptr);
        text = qobject_cast<QPushButton*>(widget)->text();
        break;
      case List:
        ASSERT_NE(qobject_cast<RowListView*>(widget), nullptr);
        EXPECT_EQ(qobject_cast<RowListView*>(widget)->Rows().Count(), 0);
        break;
      case Picture:
        ASSERT_NE(qobject_cast<QToolButton*>(widget), nullptr);
        EXPECT_FALSE(qobject_cast<QToolButton*>(widget)->icon().pixmap(48, 48).isNull());
        break;
      case Rich:
        ASSERT_NE(qobject_cast<QTextEdit*>(widget), nullptr);
        text = qobject_cast<QTextEdit*>(widget)->toPlainText();
        break;
      case Plain:
        ASSERT_NE(qobject_cast<QPlainTextEdit*>(widget), nullptr);
        EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(widget)->isReadOnly());
        break;
    }
    if (control.text != nullptr) {
      EXPECT_EQ(text, QString::fromUtf8(control.text));
    }
    if (control.x >= 0) {
      EXPECT_EQ(widget->pos(), QPoint(control.x, control.y));
    }
    if (control.width >= 0) {
      EXPECT_EQ(widget->size(), QSize(control.width, control.height));
    }
  }
  // Start state of the check boxes, the buttons and the lists' contents.
  EXPECT_FALSE(harness.Find<QCheckBox>("选择框1")->isChecked());
  EXPECT_TRUE(harness.Find<QCheckBox>("选择框_候选")->isChecked());
  EXPECT_TRUE(harness.Find<QPushButton>("按钮1")->isEnabled());
  EXPECT_FALSE(harness.Find<QPushButton>("按钮2")->isEnabled());
  const QStringList lengthItems{"1", "2", "3"};
  auto* length = harness.Find<QComboBox>("组合框_个数");
  ASSERT_EQ(length->count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(length->itemText(i), lengthItems[i]);
  }
  EXPECT_EQ(harness.Find<QComboBox>("组合框1")->itemText(1), QStringLiteral("预产期"));
  EXPECT_EQ(harness.Find<QComboBox>("组合框_性别")->itemText(1), QStringLiteral("女"));
}

// A caption must fit in its place in the fonts the program uses.
TEST(MainWindow, CaptionsFitTheirControls) {
  Harness harness;
  for (QLabel* label : harness.Window().findChildren<QLabel*>()) {
    if (label->wordWrap() || label->text().isEmpty()) continue;
    SCOPED_TRACE(label->objectName().toStdString());
    const QSize needed = label->fontMetrics().size(0, label->text());
    EXPECT_LE(needed.width(), label->width());
    EXPECT_LE(needed.height(), label->height());
  }
  for (QAbstractButton* button : harness.Window().findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty()) continue;
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
  }
}

TEST(Toolbar, HasNineButtonsOneGroupFirstPressed) {
  Harness harness;
  auto* bar = harness.Find<QWidget>("工具条1");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry(), QRect(8, 6, 64, 480));
  const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
  const QStringList captions{"宝宝取名", "姓名评测", "81数理表", "三才表",  "汉字五行",
                             "星座查询", "生辰八字", "使用帮助", "名字精选"};
  ASSERT_EQ(buttons.size(), captions.size());
  for (int i = 0; i < captions.size(); ++i) {
    QToolButton* button = harness.Find<QToolButton>(("工具条1_" + captions[i]).toUtf8().constData());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), captions[i]);
    // Drawn pictures need the SVG plugins of qt6-svg-dev at run time.
    EXPECT_FALSE(button->icon().pixmap(32, 32).isNull());
    EXPECT_EQ(button->isChecked(), i == 0);
    EXPECT_TRUE(bar->rect().contains(button->geometry())) << "below the bar's end";
  }
}

TEST(Toolbar, EachButtonDoesItsActionAndStaysPressed) {
  struct Case {
    const char* caption;
    int page;            // page shown afterwards
    const char* dialog;  // title of the modal window opened, or nullptr
  };
  const Case cases[] = {
      {"姓名评测", 1, nullptr},        {"81数理表", 2, nullptr},    {"三才表", 3, nullptr},
      {"使用帮助", 4, nullptr},        {"名字精选", 5, nullptr},    {"宝宝取名", 0, nullptr},
      {"汉字五行", 0, "汉字五行查询"}, {"星座查询", 0, "星座查询"}, {"生辰八字", 0, "生辰八字"},
  };
  Harness harness;
  auto* pages = harness.Find<QTabWidget>("选择夹1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    harness.dialogTitles.clear();
    auto* button =
        harness.Find<QToolButton>((QStringLiteral("工具条1_") + QString::fromUtf8(c.caption)).toUtf8().constData());
    button->click();
    EXPECT_EQ(pages->currentIndex(), c.page);
    EXPECT_TRUE(button->isChecked());
    int pressed = 0;
    for (QToolButton* other : harness.Find<QWidget>("工具条1")->findChildren<QToolButton*>())
      pressed += other->isChecked();
    EXPECT_EQ(pressed, 1);
    if (c.dialog != nullptr) {
      ASSERT_EQ(harness.dialogTitles.size(), 1u);
      EXPECT_EQ(harness.dialogTitles[0], QString::fromUtf8(c.dialog));
    } else {
      EXPECT_TRUE(harness.dialogTitles.empty());
    }
  }
}

TEST(Toolbar, EvaluationButtonPutsFocusInTheFamilyNameBox) {
  Harness harness;
  harness.Window().activateWindow();
  harness.Find<QLineEdit>("编辑框_姓")->setFocus();
  harness.Find<QToolButton>("工具条1_姓名评测")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(harness.Window().focusWidget(), harness.Find<QLineEdit>("编辑框_性2"));
}

// The pressed button tells which page is shown, however the page was chosen.
TEST(Toolbar, ClickingATabPressesTheButtonOfItsPage) {
  struct Case {
    int tab;
    const char* button;
  };
  const Case cases[] = {{2, "81数理表"}, {4, "使用帮助"}, {1, "姓名评测"}, {3, "三才表"}, {0, "宝宝取名"}};
  Harness harness;
  auto* pages = harness.Find<QTabWidget>("选择夹1");
  harness.Find<QToolButton>("工具条1_汉字五行")->click();  // a dialog button pressed last
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    QTabBar* tabs = pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.tab).center());
    ASSERT_EQ(pages->currentIndex(), c.tab);
    for (QToolButton* button : harness.Find<QWidget>("工具条1")->findChildren<QToolButton*>()) {
      EXPECT_EQ(button->isChecked(), button->text() == QString::fromUtf8(c.button)) << button->text().toStdString();
    }
  }
}

TEST(EvaluationPage, EnterInABoxRunsTheAnalysis) {
  for (const char* box : {"编辑框_性2", "编辑框_名2", "编辑框2", "编辑框13"}) {
    SCOPED_TRACE(box);
    Harness harness;
    harness.Find<QLineEdit>("编辑框_性2")->setText(QStringLiteral("林"));
    harness.Find<QLineEdit>("编辑框_名2")->setText(QStringLiteral("小明"));
    QTest::keyClick(harness.Find<QLineEdit>(box), Qt::Key_Return);
    EXPECT_TRUE(harness.Find<QTextEdit>("超级编辑框1")->toPlainText().contains(QStringLiteral("林小明")));
  }
}

// A cell whose text its column cuts short shows the whole text on hover; a
// cell whose text fits shows no tooltip.
TEST(NumerologyPage, CutTextsShowWholeAsTooltip) {
  Harness harness;
  harness.Find<QToolButton>("工具条1_81数理表")->click();
  auto* list = harness.Find<QTreeWidget>("超级列表框81");
  QCoreApplication::processEvents();
  // The tooltip text after hovering a cell; a hidden tooltip fades out, so
  // its old text may linger, and a cell that shows none must not show its own.
  const auto tipAt = [list](int row, int column) {
    const QModelIndex index = list->model()->index(row, column);
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &event);
    return QToolTip::text();
  };
  int cut = 0;
  for (int row : {0, 40, 80}) {
    for (int column : {2, 3, 4, 5}) {
      SCOPED_TRACE(::testing::Message() << "row " << row << " column " << column);
      const QString text = list->topLevelItem(row)->text(column);
      const int needed = list->fontMetrics().horizontalAdvance(text);
      if (needed > list->columnWidth(column)) {
        ++cut;
        EXPECT_EQ(tipAt(row, column), text);
      } else if (needed < list->columnWidth(column) / 2) {
        EXPECT_NE(tipAt(row, column), text);
      }
    }
  }
  EXPECT_GT(cut, 3);                                       // the meanings at least are longer than their column
  EXPECT_NE(tipAt(0, 1), list->topLevelItem(0)->text(1));  // "吉" fits
  QToolTip::hideText();
}

TEST(MessageBox, IsWideEnoughForItsTitle) {
  for (const char* text : {"请填写姓氏", "候选名字已经复制到剪辑板"}) {
    SCOPED_TRACE(text);
    auto box = CreateMessageBox(QString::fromUtf8(text), MessageIcon::Information, nullptr);
    box->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Velmora v20.0"));
    // The title, half as wide again for a window manager's bolder font, and its buttons.
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->windowTitle()) * 3 / 2 + 100);
    box->hide();
  }
}

// Qt's own buttons speak Chinese where Debian's translations are installed.
TEST(MessageBox, QtsOwnButtonsAreInChinese) {
  const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
  if (!QFile::exists(file)) GTEST_SKIP() << "qt6-translations-l10n missing";
  Harness harness;  // sets the program up as main() does
  auto box = CreateMessageBox(QStringLiteral("请填写姓氏"), MessageIcon::Information, nullptr);
  ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
  EXPECT_EQ(box->button(QMessageBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("确定"));
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  const QStringList texts = [&] {
    QStringList all;
    for (QLabel* label : dialog.findChildren<QLabel*>()) all << label->text();
    return all;
  }();
  EXPECT_FALSE(texts.contains(QStringLiteral("Look in:"))) << texts.join(QLatin1Char('|')).toStdString();
}

// The controls that a user must reach on each page, by page index.
std::vector<std::pair<int, const char*>> ControlsToReach() {
  return {{0, "编辑框_姓"},   {0, "按钮1"},        {0, "按钮2"},           {0, "编辑框1"},   {0, "超级列表框1"},
          {0, "列表框1"},     {0, "按钮4"},        {0, "按钮5"},           {0, "超级按钮1"}, {0, "超级按钮5"},
          {0, "超级按钮2"},   {0, "标签21"},       {1, "按钮_分析"},       {1, "编辑框13"},  {1, "编辑框_出生地"},
          {1, "超级编辑框1"}, {2, "超级列表框81"}, {3, "编辑框6"},         {4, "编辑框4"},   {5, "精选_姓"},
          {5, "精选_停止"},   {5, "精选_名字表"},  {5, "精选_无读音问题"}, {5, "精选_评测"}, {5, "工具条1_名字精选"}};
}

// Scrolls to each control and checks that it then lies whole in the view.
void ExpectEveryControlCanBeScrolledTo(Harness& harness) {
  auto* area = harness.Find<QScrollArea>("窗口滚动区");
  auto* pages = harness.Find<QTabWidget>("选择夹1");
  for (const auto& [page, name] : ControlsToReach()) {
    SCOPED_TRACE(name);
    pages->setCurrentIndex(page);
    QWidget* control = harness.Find<QWidget>(name);
    area->ensureWidgetVisible(control, 0, 0);
    const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
    // A control larger than the view needs only to be in it; the others whole.
    const bool fitsInView =
        control->width() <= area->viewport()->width() && control->height() <= area->viewport()->height();
    // (A box at the very top of its page may keep a few pixels of its border above the view.)
    const QRect view = area->viewport()->rect().adjusted(-4, -4, 4, 4);
    EXPECT_TRUE(fitsInView ? view.contains(shown) : view.intersects(shown))
        << "shown at " << shown.x() << "," << shown.y() << " in a view of " << area->viewport()->width() << "x"
        << area->viewport()->height();
  }
}

// On whatever screen the tests run (a second run uses a 1280 x 1024 screen at
// scale factor 2, as a laptop at 200 %), the window with its frame fits the
// screen's free area and every control can be reached.
TEST(ScreenFit, TheWindowFitsTheScreenAndEveryControlCanBeReached) {
  Harness harness;
  MainWindow& window = harness.Window();
  QCoreApplication::processEvents();
  const QRect available = window.screen()->availableGeometry();
  EXPECT_LE(window.frameGeometry().width(), available.width());
  EXPECT_LE(window.frameGeometry().height(), available.height());
  EXPECT_TRUE(available.contains(window.frameGeometry().topLeft()));
  const bool fits = available.width() >= 769 + 40 && available.height() >= 572 + 40;
  if (fits) {
    EXPECT_EQ(window.size(), QSize(769, 572));
  }
  // Wide enough for the page and its scroll bar: the page never scrolls across.
  auto* area = harness.Find<QScrollArea>("窗口滚动区");
  if (available.width() >= 769 + 40 + area->verticalScrollBar()->sizeHint().width()) {
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  }
  ExpectEveryControlCanBeScrolledTo(harness);
}

TEST(ScreenFit, OnASmallAreaThePageScrolls) {
  struct Case {
    QRect available;
    QSize size;  // the window's own size afterwards (no frame offscreen), less any scroll bar
    bool scrollsDown;
    bool scrollsAcross;
  };
  // A page that must scroll down takes the width of its scroll bar too, so
  // that it does not scroll across while the screen has room to spare.
  const Case cases[] = {
      {QRect(0, 0, 640, 480), QSize(640, 480), true, true},  {QRect(0, 0, 1280, 1024), QSize(769, 572), false, false},
      {QRect(0, 0, 910, 480), QSize(769, 480), true, false}, {QRect(0, 0, 800, 500), QSize(769, 500), true, false},
      {QRect(0, 0, 100, 80), QSize(240, 160), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.available.width() << "x" << c.available.height());
    Harness harness;
    MainWindow& window = harness.Window();
    const QMargins frame = window.windowHandle()->frameMargins();
    window.FitTo(c.available);
    QCoreApplication::processEvents();
    auto* area = harness.Find<QScrollArea>("窗口滚动区");
    const int bar = area->verticalScrollBar()->sizeHint().width();
    const QSize size =
        c.size + QSize(c.scrollsDown && !c.scrollsAcross ? bar : 0, c.scrollsAcross && !c.scrollsDown ? bar : 0);
    EXPECT_EQ(window.size(), size.boundedTo(c.available.size().shrunkBy(frame)).expandedTo(QSize(240, 160)));
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.scrollsDown);
    EXPECT_EQ(area->horizontalScrollBar()->isVisible(), c.scrollsAcross);
    ExpectEveryControlCanBeScrolledTo(harness);
  }
}

TEST(TextPages, ShowTheirTextsReadOnly) {
  Harness harness;
  auto* talents = harness.Find<QPlainTextEdit>("编辑框6");
  auto* help = harness.Find<QPlainTextEdit>("编辑框4");
  ASSERT_NE(talents, nullptr);
  ASSERT_NE(help, nullptr);
  // 125 combinations of four lines each, in the order 木 木 木 first and 水 水 水 last.
  const QStringList lines = talents->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_GE(lines.size(), 500);
  EXPECT_TRUE(talents->toPlainText().contains(QStringLiteral("木木木")));
  EXPECT_TRUE(talents->toPlainText().contains(QStringLiteral("水水水")));
  EXPECT_LT(talents->toPlainText().indexOf(QStringLiteral("木木木")),
            talents->toPlainText().indexOf(QStringLiteral("水水水")));
  EXPECT_FALSE(help->toPlainText().isEmpty());
  EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("停  止")) ||
              help->toPlainText().contains(QStringLiteral("停止")));
}

}  // namespace
}  // namespace velmora::testing
