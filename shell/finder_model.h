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

namespace velmora {

// How common a given name is, rarest last; the order sorts the column.
enum class Commonness : int { Unknown = 0, VeryCommon, Common, Uncommon, Rare };
QString CommonnessText(Commonness band);

// One name as the window shows it (UTF-16 texts, converted once).
struct FinderRow {
  QString family;
  QString given;
  QString pinyin;      // tone-marked, syllables separated by blanks
  int rank = 0;        // 0..100
  qint64 score = 0;    // the generation run's score
  QStringList reasons; // "+6 平仄相间", ...
  Commonness band = Commonness::Unknown;
  QString source;      // "《诗经·…》：line"; empty when none
  QString talentLuck;
  bool soundWarning = false;

  QString FullName() const { return family + given; }
};

// The book ("诗经") or poet ("陈子昂") a source line comes from, for the
// narrow table column; the whole source when it names neither.
QString SourceBook(const QString& source);

// 平 for the first and second tones, 仄 for the third and fourth, 轻 for a
// neutral syllable, read from the tone marks of a pinyin text.
QString LevelObliquePattern(const QString& pinyin);

class FinderTableModel final : public QAbstractTableModel {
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

// The filters the window applies to the names it holds.
struct FinderLocalFilter {
  QString excluded;  // characters no given name may hold
  bool hideSoundWarnings = false;
  bool withSourceOnly = false;
  std::optional<qint64> minScore;
  Commonness mostCommon = Commonness::Unknown;  // band range; Unknown at both ends: no band filter
  Commonness rarest = Commonness::Unknown;

  bool Accepts(const FinderRow& row) const;
  friend bool operator==(const FinderLocalFilter&, const FinderLocalFilter&) = default;
};

class FinderProxyModel final : public QSortFilterProxyModel {
 public:
  explicit FinderProxyModel(QObject* parent = nullptr);
  void SetFilter(const FinderLocalFilter& filter);
  const FinderLocalFilter& Filter() const { return filter_; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  FinderLocalFilter filter_;
};

}  // namespace velmora
