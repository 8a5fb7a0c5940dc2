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
    if (index.column() == kStar)
      return IsStarred(index.row()) ? QStringLiteral("已收藏") : QStringLiteral("点一下收藏");
    if (index.column() == kSource && !r.source.isEmpty()) return r.source;
    if (index.column() == kRank) return r.reasons.join(QLatin1Char('\n'));
  }
  return {};
}

namespace {

// The two scores stand side by side and differ by design: say what each is.
QVariant HeaderTip(int section) {
  switch (section) {
    case FinderTableModel::kRank: return QStringLiteral("综合：本页排序用，在数理分之外还看字义、读音、常见度和出处");
    case FinderTableModel::kScore:
      return QStringLiteral(
          "数理分：按“宝宝取名”的打分规则（五格数理、八字五行）算的分；"
          "“姓名评测”报告开头的总分按评测规则另算，两者可以不同");
    case FinderTableModel::kTones: return QStringLiteral("平仄：姓和名每个字的声调，一二声为平，三四声为仄");
    case FinderTableModel::kCommonness: return QStringLiteral("按同名人数分的常见程度");
    default: return {};
  }
}

}  // namespace

QVariant FinderTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) return HeaderTip(section);
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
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
