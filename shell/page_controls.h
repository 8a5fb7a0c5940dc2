// The controls of the window's pages stand at fixed places, each named by
// its objectName so that tests find it; these make one in a line.
#pragma once
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <initializer_list>

#include "shell/row_list.h"

namespace velmora {

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromUtf8(name));
  return widget;
}

// A caption at (x, y); without a width it takes the width its text needs.
inline QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, int x, int y, int width = -1,
                         int height = 20) {
  auto* label = Named(new QLabel(QString::fromUtf8(caption), parent), name);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  if (width < 0) width = label->sizeHint().width();
  label->setGeometry(x, y, width, height);
  return label;
}

inline QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text, int x, int y, int width,
                           int height = 20) {
  auto* edit = Named(new QLineEdit(QString::fromUtf8(text), parent), name);
  edit->setGeometry(x, y, width, height);
  return edit;
}

inline QComboBox* MakeList(QWidget* parent, const char* name, std::initializer_list<const char*> items, int selected,
                           int x, int y, int width, int height = 20) {
  auto* combo = Named(new QComboBox(parent), name);
  for (const char* item : items) combo->addItem(QString::fromUtf8(item));
  combo->setCurrentIndex(selected);
  combo->setGeometry(x, y, width, height);
  return combo;
}

inline QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int x, int y, int width,
                               int height) {
  auto* button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
  button->setGeometry(x, y, width, height);
  button->setAutoDefault(false);
  return button;
}

inline RowListView* MakeRowList(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* list = Named(new RowListView(parent), name);
  list->setGeometry(x, y, width, height);
  return list;
}

}  // namespace velmora
