/*
 * RowListModel keeps every appended row but reports only the first published_ of them to views.
 * Publish turns the unpublished tail into one insertion. RowListView shows the model as a
 * one-column table without headers, with fixed-height rows sized from the font and style.
 */
#include "shell/row_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "shell/full_text_tips.h"

namespace velmora {

int RowListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(published_);
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
  // Rows past published_ stay hidden even from a direct index.
  if (!index.isValid() || index.column() != 0 || static_cast<size_t>(index.row()) >= published_) return {};
  if (role == Qt::DisplayRole) return rows_[static_cast<size_t>(index.row())];
  return {};
}

void RowListModel::Append(QString text) {
  rows_.push_back(std::move(text));
  // The count includes unpublished rows, so a listener can react before any view sees the row.
  emit appended(Count());
}

void RowListModel::Publish() {
  if (!HasUnpublishedRows()) return;
  // Example: with 10 published and 25 held, one insertion covers rows 10 to 24, and then
  // published_ is 25.
  beginInsertRows({}, static_cast<int>(published_), Count() - 1);
  published_ = rows_.size();
  endInsertRows();
}

// A reset drops every row from the views in one step.
void RowListModel::Clear() {
  beginResetModel();
  rows_.clear();
  published_ = 0;
  endResetModel();
}

RowListView::RowListView(QWidget* parent) : QTableView(parent), rows_(new RowListModel(this)) {
  setModel(rows_);
  setItemDelegate(new FullTextTipDelegate(this));
  horizontalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // At a fractional scale factor (1.5) the viewport's rounded-out background
  // covered the frame's top and right edges. The white ground is painted by
  // the view itself, under its frame, and the viewport paints only the rows.
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(false);
  UpdateRowHeight();
}

void RowListView::AppendRow(const QString& text) {
  rows_->Append(text);
  // Publishing here also flushes any rows a run left waiting.
  rows_->Publish();
}

std::optional<QString> RowListView::SelectedRowText() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return std::nullopt;
  return rows_->data(selected.first(), Qt::DisplayRole).toString();
}

void RowListView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) UpdateRowHeight();
}

void RowListView::UpdateRowHeight() {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.features |= QStyleOptionViewItem::HasDisplay;
  // The sample mixes a CJK character with ASCII, so the height fits both kinds of glyph.
  option.text = QStringLiteral("林[1分]");
  const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
  verticalHeader()->setMinimumSectionSize(1);
  // The minimum goes down to 1 first, so the header cannot hold rows taller than this height. The
  // taller of the item height and the font's line height wins.
  verticalHeader()->setDefaultSectionSize(std::max(height, fontMetrics().height()));
}

}  // namespace velmora
