/*
 * Decides for each cell whether the width the delegate asks for is more than the cell's rect.
 * Tooltip events on such cut cells show the full display text; on any other cell they hide the
 * tooltip.
 */
#include "shell/full_text_tips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace velmora {

bool FullTextTipDelegate::TextIsCut(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  // An empty cell counts as fitting, so it never gets a tooltip.
  if (cell.text.isEmpty()) return false;
  // The width the text asks for, padding included, against the cell's.
  return sizeHint(cell, index).width() > option.rect.width();
}

bool FullTextTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
  if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip || !index.isValid()) {
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
  if (TextIsCut(option, index)) {
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(), option.rect);
  } else {
    QToolTip::hideText();
  }
  // Returns true even after hiding, so the base delegate never shows its own ToolTipRole tip for a
  // cell that fits.
  return true;
}

}  // namespace velmora
