// The result list 超级列表框1 and the candidate list 列表框1: one text per
// row, in the order appended. A run appends thousands of rows and the
// candidate list keeps them across runs, so appending must cost the same
// whether the list holds ten rows or fifty thousand.
#pragma once
#include <QAbstractListModel>
#include <QString>
#include <QTableView>

#include <optional>
#include <vector>

namespace velmora {

// The rows, with the views told of new ones in batches: every insertion a
// view hears of costs it a pass over its layout, so a run publishes the rows
// it appended once a frame instead of after every candidate.
class RowListModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // The rows the views know of.
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Every row appended so far, the unpublished ones included.
  const std::vector<QString>& AllRows() const { return rows_; }
  int Count() const { return static_cast<int>(rows_.size()); }
  bool HasUnpublishedRows() const { return published_ < rows_.size(); }

  // Appends a row; the views learn of it at the next Publish().
  void Append(QString text);
  // Tells the views of all rows appended since the last call, as one insertion.
  void Publish();
  void Clear();

 signals:
  // After every Append, with the number of rows now held (published or not).
  void appended(int count);

 private:
  std::vector<QString> rows_;
  size_t published_ = 0;
};

// A list view over a RowListModel. A table view with one column and no
// headers: its rows are sections of a fixed height, so adding rows to a long
// list does not lay out the rows already there, as a QListView does.
class RowListView final : public QTableView {
  Q_OBJECT

 public:
  explicit RowListView(QWidget* parent = nullptr);

  RowListModel& Rows() { return *rows_; }
  const RowListModel& Rows() const { return *rows_; }

  // Appends a row and shows it at once (outside a run).
  void AppendRow(const QString& text);
  // The text of the selected row, if a row is selected.
  std::optional<QString> SelectedRowText() const;
  // The index of a row the views know of.
  QModelIndex RowIndex(int row) const { return rows_->index(row, 0); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Rows as tall as a list's item in the current font and style.
  void UpdateRowHeight();

  RowListModel* rows_;  // a child of the view
};

}  // namespace velmora
