#include "shell/favourites_view.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "shell/export.h"
#include "shell/shortlist_export.h"

namespace velmora {

FavouritesKeeper::FavouritesKeeper(QString path, MessageSink showMessage, QObject* parent)
    : QObject(parent), path_(std::move(path)), showMessage_(std::move(showMessage)) {}

FavouritesKeeper::~FavouritesKeeper() = default;

FavouritesStore& FavouritesKeeper::Store() {
  if (!store_) {
    store_ = std::make_unique<FavouritesStore>(path_.isEmpty() ? FavouritesStore::DefaultPath() : path_);
    if (!store_->Notice().isEmpty() && showMessage_) showMessage_(store_->Notice(), MessageIcon::Information);
  }
  return *store_;
}

void FavouritesKeeper::Report(bool ok) {
  if (ok) {
    emit Changed();
  } else if (showMessage_ && !Store().LastError().isEmpty()) {
    showMessage_(Store().LastError(), MessageIcon::Information);
  }
}

bool FavouritesKeeper::Star(const Favourite& favourite) {
  const bool ok = Store().Add(favourite).has_value();
  Report(ok);
  return ok;
}

bool FavouritesKeeper::Unstar(const QString& family, const QString& given) {
  FavouritesStore& store = Store();
  bool ok = true;
  for (const Favourite& f : store.All()) {
    if (f.family == family && f.given == given) ok = store.Remove(f.id) && ok;
  }
  Report(ok);
  return ok;
}

bool FavouritesKeeper::SetNote(qint64 id, const QString& note) {
  const bool ok = Store().SetNote(id, note);
  Report(ok);
  return ok;
}

bool FavouritesKeeper::Remove(qint64 id) {
  const bool ok = Store().Remove(id);
  Report(ok);
  return ok;
}

QSet<QString> FavouritesKeeper::StarredNames() {
  QSet<QString> names;
  for (const Favourite& f : Store().All()) names.insert(f.FullName());
  return names;
}

std::vector<Favourite> FavouritesKeeper::All() { return Store().All(); }

QString FavouriteBirthText(const FavouriteBirth& b) {
  return QStringLiteral("%1年%2月%3日%4时%5分").arg(b.year).arg(b.month).arg(b.day).arg(b.hour).arg(b.minute);
}

FavouritesModel::FavouritesModel(FavouritesKeeper& keeper, QObject* parent)
    : QAbstractTableModel(parent), keeper_(keeper) {
  Reload();
}

void FavouritesModel::Reload() {
  // A note being saved from this model changes nothing else in it.
  if (savingNote_) return;
  beginResetModel();
  entries_ = keeper_.All();
  endResetModel();
}

int FavouritesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int FavouritesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant FavouritesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Favourite& f = entries_[static_cast<size_t>(index.row())];
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  switch (index.column()) {
    case kName: return f.FullName();
    case kSex: return f.sex;
    case kBirth: return FavouriteBirthText(f.birth);
    case kAdded: return f.added.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case kNote: return f.note;
    default: return {};
  }
}

QVariant FavouritesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  static const char* const kHeaders[kColumnCount] = {"名字", "性别", "出生（阳历）", "收藏时间", "备注（双击修改）"};
  return section >= 0 && section < kColumnCount ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

Qt::ItemFlags FavouritesModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.column() == kNote && keeper_.Store().Writable()) flags |= Qt::ItemIsEditable;
  return flags;
}

bool FavouritesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || index.column() != kNote || index.row() >= rowCount()) return false;
  Favourite& f = entries_[static_cast<size_t>(index.row())];
  const QString note = value.toString();
  if (note == f.note) return true;
  savingNote_ = true;
  const bool saved = keeper_.SetNote(f.id, note);
  savingNote_ = false;
  if (!saved) return false;
  f.note = note;
  emit dataChanged(index, index);
  return true;
}

FavouritesDialog::FavouritesDialog(FavouritesKeeper& keeper, FavouritesActions actions, QWidget* parent)
    : QDialog(parent), keeper_(keeper), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("收藏夹"));
  setWindowTitle(QStringLiteral("收藏夹"));
  resize(620, 400);
  model_ = new FavouritesModel(keeper_, this);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("收藏夹_表格"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  const int widths[] = {80, 40, 160, 120};
  for (int c = 0; c < 4; ++c) table_->setColumnWidth(c, widths[c]);

  auto* hint = new QLabel(QStringLiteral("选 2 至 5 个名字（按住 Ctrl 多选）可以并排对比。"), this);
  auto* evaluate = new QPushButton(QStringLiteral("查看评测"), this);
  auto* compare = new QPushButton(QStringLiteral("对比…"), this);
  auto* remove = new QPushButton(QStringLiteral("删除"), this);
  auto* exportCsv = new QPushButton(QStringLiteral("导出 CSV…"), this);
  auto* share = new QPushButton(QStringLiteral("分享页…"), this);
  share->setObjectName(QStringLiteral("收藏夹_分享页"));
  share->setToolTip(QStringLiteral("把选中的名字（不选就是全部）存成一个网页和一张图片，发给家人在手机上看"));
  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  evaluate->setObjectName(QStringLiteral("收藏夹_查看评测"));
  compare->setObjectName(QStringLiteral("收藏夹_对比"));
  remove->setObjectName(QStringLiteral("收藏夹_删除"));
  exportCsv->setObjectName(QStringLiteral("收藏夹_导出"));
  for (QPushButton* b : {evaluate, compare, remove, exportCsv, share, close}) b->setAutoDefault(false);
  remove->setEnabled(keeper_.Store().Writable());

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(evaluate);
  buttons->addWidget(compare);
  buttons->addWidget(remove);
  buttons->addWidget(exportCsv);
  buttons->addWidget(share);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(hint);
  layout->addLayout(buttons);

  connect(evaluate, &QPushButton::clicked, this, [this] { EvaluateSelected(); });
  connect(compare, &QPushButton::clicked, this, [this] { CompareSelected(); });
  connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  connect(exportCsv, &QPushButton::clicked, this, [this] { ExportCsv(); });
  connect(share, &QPushButton::clicked, this, [this] { ExportShortlist(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(&keeper_, &FavouritesKeeper::Changed, this, [this] { model_->Reload(); });
}

std::vector<Favourite> FavouritesDialog::Selected() const {
  std::vector<Favourite> chosen;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
    chosen.push_back(model_->Entries()[static_cast<size_t>(index.row())]);
  }
  std::sort(chosen.begin(), chosen.end(), [](const Favourite& a, const Favourite& b) { return a.id < b.id; });
  return chosen;
}

void FavouritesDialog::CompareSelected() {
  const std::vector<Favourite> chosen = Selected();
  if (chosen.size() < 2 || chosen.size() > 5) {
    if (actions_.showMessage) {
      actions_.showMessage(QStringLiteral("请选 2 至 5 个名字来对比（现在选了 %1 个）。").arg(chosen.size()),
                           MessageIcon::Information);
    }
    return;
  }
  if (actions_.compare) actions_.compare(chosen, this);
}

void FavouritesDialog::EvaluateSelected() {
  const std::vector<Favourite> chosen = Selected();
  if (chosen.empty() || !actions_.evaluate) return;
  actions_.evaluate(chosen.front());
  accept();
}

void FavouritesDialog::RemoveSelected() {
  for (const Favourite& f : Selected()) {
    if (!keeper_.Remove(f.id)) break;
  }
  model_->Reload();
}

void FavouritesDialog::ExportCsv() {
  if (!actions_.chooseSavePath) return;
  const QString path = actions_.chooseSavePath(QStringLiteral("导出收藏夹"), QStringLiteral("收藏的名字.csv"),
                                               QStringLiteral("CSV 文件 (*.csv)"));
  if (path.isEmpty()) return;
  QString error;
  if (!WriteExportFile(path, FavouritesCsv(model_->Entries()), &error) && actions_.showMessage) {
    actions_.showMessage(error, MessageIcon::Information);
  }
}

void FavouritesDialog::ExportShortlist() {
  if (!actions_.chooseSavePath) return;
  std::vector<Favourite> chosen = Selected();
  if (chosen.empty()) chosen = model_->Entries();
  const QString path = actions_.chooseSavePath(QStringLiteral("存成分享页"), QStringLiteral("名字候选.html"),
                                               QStringLiteral("网页 (*.html)"));
  if (path.isEmpty()) return;
  QString error;
  if (!WriteShortlist(path, ShortlistOfFavourites(chosen), &error) && actions_.showMessage) {
    actions_.showMessage(error, MessageIcon::Information);
  }
}

}  // namespace velmora
