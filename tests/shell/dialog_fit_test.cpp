// Every dialog of the window fits the screen's free area, with its buttons
// within reach. Run once on the machine's screen and again on small laptop
// screens at 150 % and 200 % (see CMakeLists.txt).
#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "shell/compare_dialog.h"
#include "shell/favourites_view.h"
#include "shell/screen_fit.h"
#include "tests/shell/shell_harness.h"

namespace velmora::testing {
namespace {

// The dialog with the frame a window manager puts round it lies inside the
// free area, and each of its buttons can be seen, or scrolled to.
void ExpectFitsAndButtonsReachable(QDialog& dialog, const QMargins& frame) {
  SCOPED_TRACE(dialog.windowTitle().toStdString());
  dialog.show();
  QCoreApplication::processEvents();
  const QRect available = dialog.screen()->availableGeometry();
  const QSize outer = dialog.size().grownBy(frame);
  EXPECT_LE(outer.width(), available.width()) << "dialog " << dialog.width() << "x" << dialog.height();
  EXPECT_LE(outer.height(), available.height()) << "dialog " << dialog.width() << "x" << dialog.height();
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&dialog) || button->parentWidget()->inherits("QScrollBar")) continue;
    SCOPED_TRACE(button->text().toStdString());
    QScrollArea* area = nullptr;
    for (QWidget* up = button->parentWidget(); up != nullptr && up != &dialog; up = up->parentWidget()) {
      if (auto* found = qobject_cast<QScrollArea*>(up)) area = found;
    }
    if (area != nullptr && area->widget()->isAncestorOf(button)) {
      area->ensureWidgetVisible(button, 0, 0);
      const QRect shown(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
      EXPECT_TRUE(area->viewport()->rect().contains(shown));
    } else {
      const QRect shown(button->mapTo(&dialog, QPoint(0, 0)), button->size());
      EXPECT_TRUE(dialog.rect().contains(shown))
          << "at " << shown.x() << "," << shown.y() << " in a dialog of " << dialog.width() << "x" << dialog.height();
    }
  }
  dialog.hide();
}

TEST(DialogFit, EveryDialogFitsTheScreen) {
  Harness harness;
  harness.Window().show();
  int checked = 0;
  // The main window's frame, as a window manager draws it round the dialogs too.
  const QMargins known = harness.Window().windowHandle()->frameMargins();
  const QMargins frame = known.isNull() ? kAssumedFrame : known;
  harness.onDialog = [&](QDialog& dialog) {
    ++checked;
    ExpectFitsAndButtonsReachable(dialog, frame);
    if (auto* favourites = dynamic_cast<FavouritesDialog*>(&dialog)) {
      QTableView* table = favourites->Table();
      table->selectAll();
      favourites->CompareSelected();  // five names side by side: the widest dialog
    }
  };
  for (const char* button : {"工具条1_汉字五行", "工具条1_星座查询", "工具条1_生辰八字"}) {
    harness.Find<QToolButton>(button)->click();
  }
  for (const char* given : {"清扬", "浩然", "子轩", "思源", "雨桐"}) {
    harness.Find<QLineEdit>("编辑框_性2")->setText(QStringLiteral("欧阳"));
    harness.Find<QLineEdit>("编辑框_名2")->setText(QString::fromUtf8(given));
    harness.Find<QPushButton>("按钮_收藏")->click();
  }
  harness.Find<QPushButton>("按钮_收藏夹")->click();
  EXPECT_EQ(checked, 5) << "three small windows, the favourites and the comparison";
}

TEST(DialogFit, AFixedDialogTooBigScrollsAndOneThatFitsIsLeftAlone) {
  struct Case {
    QSize size;
    bool scrolls;
  };
  for (const Case& c : {Case{QSize(300, 200), false}, Case{QSize(486, 356), true}, Case{QSize(300, 400), true}}) {
    SCOPED_TRACE(::testing::Message() << c.size.width() << "x" << c.size.height());
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("试验"));
    dialog.setFixedSize(c.size);
    auto* button = new QPushButton(QStringLiteral("关闭"), &dialog);
    button->setGeometry(c.size.width() - 70, c.size.height() - 30, 64, 24);
    FitDialogToScreen(dialog, nullptr, kAssumedFrame);
    const QRect free = dialog.screen()->availableGeometry();
    const QSize room = RoomInside(free, kAssumedFrame);
    EXPECT_EQ(dialog.findChild<QScrollArea*>() != nullptr,
              c.scrolls && !QRect(QPoint(), room).contains(QRect(QPoint(), c.size)));
    EXPECT_LE(dialog.width(), std::max(room.width(), 120));
    EXPECT_LE(dialog.height(), std::max(room.height(), 80));
    EXPECT_EQ(button->geometry(), QRect(c.size.width() - 70, c.size.height() - 30, 64, 24)) << "same place on its body";
  }
}

}  // namespace
}  // namespace velmora::testing
