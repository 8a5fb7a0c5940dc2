// Cells too narrow for their text end in "…"; hovering such a cell shows
// the whole text as a tooltip. Cells whose text fits show none.
#pragma once
#include <QStyledItemDelegate>

namespace velmora {

class FullTextTipDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // True when the cell at `rect` cuts the index's text short.
  bool TextIsCut(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
};

}  // namespace velmora
