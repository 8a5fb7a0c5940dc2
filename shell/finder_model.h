// The finder's results as a Qt table: one row a name, filled while the
// search streams, sorted and narrowed by a proxy without a new search.
#pragma once
#include <QAbstractTableModel>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "finder/finder.h"

namespace velmora {

// How common a given name is, rarest last; the order sorts the column. The
// core's one band enum.
using Commonness = NameBand;
QString CommonnessText(Commonness band);

// One name as the window shows it: the finder's record, with its texts
// converted to UTF-16 once. Nothing here is worked out from a display text.
struct FinderRow {
  QString family;
  QString given;
  QString pinyin;                 // tone-marked, syllables separated by blanks
  int rank = 0;                   // 0..100
  qint64 score = 0;               // the generation run's score
  QStringList reasons;            // "平仄相间（+6）", ...
  std::vector<int> reasonPoints;  // the points of each reason, same order
  QString tones;                  // 平仄 of the full name
  Commonness band = Commonness::Unknown;
  QString source;      // "《诗经·…》：line"; empty when none
  QString sourceBook;  // the book (诗经) or the poet of the source
  QString talentLuck;
  bool soundWarning = false;
  FinderName name;  // the core's record, for exports

  QString FullName() const { return family + given; }
};

class FinderTableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kStar, kName, kPinyin, kRank, kScore, kTones, kCommonness, kSource, kColumnCount };
  // The value each column sorts by (numbers sort as numbers).
  static constexpr int kSortRole = Qt::UserRole + 1;

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void Clear();
  // Adds a streamed batch after the rows already there.
  void Append(std::vector<FinderRow> rows);
  const FinderRow& Row(int row) const { return rows_[static_cast<size_t>(row)]; }
  const std::vector<FinderRow>& Rows() const { return rows_; }

  // Full names shown with a filled star.
  void SetStarred(QSet<QString> fullNames);
  bool IsStarred(int row) const;

 private:
  std::vector<FinderRow> rows_;
  QSet<QString> starred_;
};

// Sorts the names. It filters nothing: every filter is the finder's own
// (FinderFilters), so the counts the search reports are what the table holds.
class FinderProxyModel final : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit FinderProxyModel(QObject* parent = nullptr);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace velmora
