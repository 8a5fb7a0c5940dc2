#include "shell/finder_model.h"

#include <QChar>

#include "finder/name_profile.h"
#include "shell/gbk_qt.h"

namespace velmora {

namespace {

// Pinyin without its tone marks, for sorting by sound.
QString PlainPinyin(const QString& pinyin) {
  QString out;
  for (const QChar c : pinyin.normalized(QString::NormalizationForm_D)) {
    if (c.category() != QChar::Mark_NonSpacing) out.append(c);
  }
  return out;
}

}  // namespace

QString CommonnessText(Commonness band) {
  const std::string_view text = NameBandText(band);
  return text.empty() ? QStringLiteral("无资料") : ToQString(text);
}

int FinderTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FinderTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant FinderTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const FinderRow& r = rows_[static_cast<size_t>(index.row())];
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case kStar: return IsStarred(index.row()) ? QStringLiteral("★") : QStringLiteral("☆");
      case kName: return r.FullName();
      case kPinyin: return r.pinyin;
      case kRank: return r.rank;
      case kScore: return r.score;
      case kTones: return r.tones;
      case kCommonness: return CommonnessText(r.band);
      case kSource: return r.sourceBook;
      default: return {};
    }
  }
  if (role == kSortRole) {
    switch (index.column()) {
      case kStar: return IsStarred(index.row()) ? 1 : 0;
      case kName: return PlainPinyin(r.pinyin);
      case kPinyin: return PlainPinyin(r.pinyin);
      case kRank: return r.rank;
      case kScore: return r.score;
      case kTones: return r.tones;
      case kCommonness: return static_cast<int>(r.band);
      case kSource: return r.source;
      default: return {};
    }
  }
  if (role == Qt::TextAlignmentRole && (index.column() == kRank || index.column() == kScore)) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  if (role == Qt::TextAlignmentRole && index.column() == kStar) return Qt::AlignCenter;
  if (role == Qt::ToolTipRole) {
    if (index.column() == kStar) return IsStarred(index.row()) ? QStringLiteral("已收藏") : QStringLiteral("点一下收藏");
    if (index.column() == kSource && !r.source.isEmpty()) return r.source;
    if (index.column() == kRank) return r.reasons.join(QLatin1Char('\n'));
  }
  return {};
}

QVariant FinderTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
    // The two scores stand side by side: say which is which.
    if (section == kRank) return QStringLiteral("综合：0–100，数理分之外还看读音、用字、出处、常见度和书写；表按它排序");
    if (section == kScore) return QStringLiteral("数理分：按宝宝取名的规则算的分（五格数理、所缺五行），大多数名字是 99 或 100");
    if (section == kTones) return QStringLiteral("平仄：姓和名每个字的声调，一二声为平，三四声为仄");
  }
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  static const char* const kHeaders[kColumnCount] = {"★", "名字", "拼音", "综合", "数理分", "平仄", "常见度", "出处"};
  return section >= 0 && section < kColumnCount ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

void FinderTableModel::Clear() {
  beginResetModel();
  rows_.clear();
  rows_.shrink_to_fit();
  endResetModel();
}

void FinderTableModel::Append(std::vector<FinderRow> rows) {
  if (rows.empty()) return;
  const int first = rowCount();
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  endInsertRows();
}

void FinderTableModel::SetStarred(QSet<QString> fullNames) {
  starred_ = std::move(fullNames);
  if (!rows_.empty()) emit dataChanged(index(0, kStar), index(rowCount() - 1, kStar));
}

bool FinderTableModel::IsStarred(int row) const {
  return starred_.contains(rows_[static_cast<size_t>(row)].FullName());
}

FinderProxyModel::FinderProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(FinderTableModel::kSortRole);
  setDynamicSortFilter(true);
}

bool FinderProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QVariant a = left.data(sortRole());
  const QVariant b = right.data(sortRole());
  if (a.typeId() == QMetaType::QString) {
    if (a.toString() != b.toString()) return a.toString() < b.toString();
  } else if (a.toLongLong() != b.toLongLong()) {
    return a.toLongLong() < b.toLongLong();
  }
  // Ties keep the order the names came in (the finder's own tie-break),
  // whichever way the column is sorted.
  return sortOrder() == Qt::DescendingOrder ? left.row() > right.row() : left.row() < right.row();
}

}  // namespace velmora
