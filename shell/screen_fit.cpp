#include "shell/screen_fit.h"

#include <QDialog>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace velmora {

QSize RoomInside(const QRect& available, const QMargins& frame) {
  return available.size().shrunkBy(frame).expandedTo(QSize(120, 80));
}

namespace {

// Moves the controls of a dialog laid out at fixed places onto a body of
// the dialog's old size, inside a scroll area that fills the dialog.
void ScrollFixedBody(QDialog& dialog) {
  const QSize full = dialog.size();
  auto* body = new QWidget;
  body->setObjectName(dialog.objectName() + QStringLiteral("_内容"));
  body->setFixedSize(full);
  const QObjectList children = dialog.children();
  for (QObject* child : children) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow()) continue;
    const QRect place = widget->geometry();
    widget->setParent(body);
    widget->setGeometry(place);
  }
  auto* area = new QScrollArea(&dialog);
  area->setObjectName(dialog.objectName() + QStringLiteral("_滚动区"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(body);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area);
  dialog.setMinimumSize(120, 80);
  dialog.setMaximumSize(full);
}

}  // namespace

void FitDialogToScreen(QDialog& dialog, const QWidget* anchor, const QMargins& frame) {
  if (anchor == nullptr) anchor = dialog.parentWidget();
  QScreen* screen = anchor != nullptr ? anchor->screen() : dialog.screen();
  if (screen == nullptr) return;
  const QSize room = RoomInside(screen->availableGeometry(), frame);
  dialog.ensurePolished();
  if (dialog.layout() != nullptr) dialog.layout()->activate();
  // A dialog that was never sized takes its size hint when it is shown.
  const QSize wanted = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
  if (wanted.width() <= room.width() && wanted.height() <= room.height()) return;
  if (dialog.layout() == nullptr) {
    dialog.resize(wanted);
    ScrollFixedBody(dialog);
  }
  // A laid-out dialog shrinks its lists and tables, which scroll, and keeps
  // its buttons.
  dialog.setMinimumSize(dialog.minimumSize().boundedTo(room));
  dialog.resize(wanted.boundedTo(room).expandedTo(dialog.minimumSizeHint().boundedTo(room)));
}

}  // namespace velmora
