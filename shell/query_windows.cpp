/*
 * Builds the two query dialogs by hand, with widgets at fixed pixel places and names that callers
 * look up with findChild. Each dialog owns its widgets through Qt parenting and is returned as a
 * unique_ptr. Its query button's click handler reads the inputs, asks the knowledge layer, and
 * writes the answer label.
 */
#include "shell/query_windows.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "knowledge/constellation.h"
#include "knowledge/elements.h"
#include "platform/gbk.h"
#include "shell/gbk_qt.h"

namespace velmora {

namespace {

// Names the widget and sets its geometry in parent coordinates. It returns the same pointer, so
// creating, naming and placing fit into one expression.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, int x, int y, int width, int height) {
  widget->setObjectName(QString::fromUtf8(name));
  widget->setGeometry(x, y, width, height);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, int x, int y, int width, int height) {
  auto* label = Place(new QLabel(QString::fromUtf8(caption), parent), name, x, y, width, height);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

// The size is fixed, so the fixed-place controls never have to reflow.
std::unique_ptr<QDialog> MakeDialog(QWidget* parent, const char* title, int width, int height) {
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setWindowTitle(QString::fromUtf8(title));
  dialog->setFixedSize(width, height);
  dialog->setModal(true);
  return dialog;
}

}  // namespace

std::unique_ptr<QDialog> CreateElementQueryWindow(QWidget* parent) {
  auto dialog = MakeDialog(parent, "汉字五行查询", 292, 131);
  dialog->setObjectName(QStringLiteral("汉字五行查询"));
  QDialog* d = dialog.get();
  MakeLabel(d, "标签1", "请输入要查询的汉字", 8, 16, 112, 20);
  auto* input = Place(new QLineEdit(d), "编辑框1", 128, 8, 72, 24);
  auto* query = Place(new QPushButton(QStringLiteral("查询"), d), "按钮1", 208, 8, 64, 24);
  // With auto-default off, Enter does not press this button as the dialog's default on top of the
  // returnPressed connection below. That would run the query twice.
  query->setAutoDefault(false);
  MakeLabel(d, "标签3", "此汉字属性为：", 16, 40, 88, 24);
  auto* answer = MakeLabel(d, "标签4", "木", 104, 40, 48, 24);
  MakeLabel(d, "标签2", "八字喜用神是什么，取名应用相应属性补之。", 8, 72, 248, 24);
  QObject::connect(query, &QPushButton::clicked, d, [input, answer] {
    // The whole text, as typed: several characters or none simply find no element.
    answer->setText(ToQString(LookUpElement(ToGbk(input->text()))));
  });
  // Enter in the input runs the query the same way a click does.
  QObject::connect(input, &QLineEdit::returnPressed, query, &QPushButton::click);
  return dialog;
}

std::unique_ptr<QDialog> CreateConstellationQueryWindow(QWidget* parent) {
  auto dialog = MakeDialog(parent, "星座查询", 203, 270);
  dialog->setObjectName(QStringLiteral("星座查询"));
  QDialog* d = dialog.get();
  // The caption goes first so the two lists sit on top of its blanks.
  MakeLabel(d, "标签2", "           月          日", 8, 2, 184, 32);
  auto* months = Place(new QComboBox(d), "组合框1", 16, 8, 56, 20);
  auto* days = Place(new QComboBox(d), "组合框2", 88, 8, 56, 20);
  for (int month = 1; month <= 12; ++month) months->addItem(QString::number(month));
  for (int day = 1; day <= 31; ++day) days->addItem(QString::number(day));
  // Days run to 31 for every month, and the chosen pair goes to LookUpConstellation as it stands.
  months->setCurrentIndex(0);
  days->setCurrentIndex(0);
  // The answer runs to more lines than its 168 x 120 place holds; the place
  // scrolls instead of cutting the description off.
  auto* place = Place(new QScrollArea(d), "标签1_区域", 16, 56, 168, 120);
  place->setFrameShape(QFrame::NoFrame);
  // A resizable widget keeps the label as wide as the viewport, so word wrap follows the width and
  // only the height scrolls.
  place->setWidgetResizable(true);
  place->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* answer = new QLabel;
  answer->setObjectName(QStringLiteral("标签1"));
  answer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  answer->setWordWrap(true);
  place->setWidget(answer);
  // Neither the viewport nor the label fills its background, so the dialog's own ground shows
  // behind the text.
  place->viewport()->setAutoFillBackground(false);
  answer->setAutoFillBackground(false);
  auto* query = Place(new QPushButton(QStringLiteral("查询"), d), "按钮1", 32, 184, 128, 40);
  query->setAutoDefault(false);
  QObject::connect(query, &QPushButton::clicked, d, [months, days, answer] {
    // The item texts are read back as numbers, so the item "12" gives 12.
    const int month = IntegerFieldValue(ToGbk(months->currentText()));
    const int day = IntegerFieldValue(ToGbk(days->currentText()));
    QString text = ToQString(LookUpConstellation(month, day));
    // Each CR LF pair in the lookup's text becomes a single LF before the label shows it.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    answer->setText(text);
  });
  return dialog;
}

}  // namespace velmora
