/*
 * The family-naming dialog starts from the finder page's query and adds the radical, initial and
 * zodiac choices from its own controls. It then searches on a worker thread in one of three modes:
 * names for a younger sibling, pairs for twins, or the plain finder search. Start builds the query
 * and a shared Outcome, the worker fills it, and on the thread's finished signal Show fills the
 * table and shown_. ExportShortlist writes shown_ as a share page. One search runs at a time:
 * worker_ stays non-null until the finished handler clears it.
 */
#include "shell/family_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include "finder/family_names.h"
#include "generation/character_library.h"
#include "knowledge/name_readings.h"
#include "knowledge/radicals.h"
#include "shell/gbk_qt.h"
#include "shell/shortlist_export.h"

namespace velmora {

namespace {

// The values follow the order of the items in mode_, whose current index Start casts straight to
// Mode.
enum Mode { kSibling, kTwins, kPlain };

QString Reasons(const std::vector<std::string>& reasons) {
  QStringList out;
  for (const std::string& r : reasons) out << ToQString(r);
  return out.join(QStringLiteral("，"));
}

QString Reasons(const std::vector<RankReason>& reasons) {
  QStringList out;
  for (const RankReason& r : reasons) out << ToQString(ReasonText(r));
  return out.join(QStringLiteral("，"));
}

// The given reasons come first, followed by the text of the name's own rank reasons.
ShortlistEntry EntryOf(const FinderName& n, int rank, const std::vector<std::string>& extra) {
  ShortlistEntry e;
  e.full = n.full;
  e.pinyin = n.pinyin;
  e.source = n.source;
  e.rank = rank;
  e.reasons = extra;
  for (const RankReason& r : n.reasons) e.reasons.push_back(ReasonText(r));
  return e;
}

}  // namespace

// Start and the worker each hold a shared pointer to this record. The worker writes it, and the
// finished handler reads it only after the thread has ended.
struct FamilyDialog::Outcome {
  bool libraryMissing = false;
  std::vector<SiblingName> siblings;
  std::vector<TwinPair> twins;
  std::vector<FinderName> plain;
  Mode mode = kSibling;
};

FamilyDialog::FamilyDialog(FinderQuery base, FamilyDialogOptions options, QWidget* parent)
    : QDialog(parent), base_(std::move(base)), options_(std::move(options)) {
  setObjectName(QStringLiteral("家庭取名"));
  setWindowTitle(QStringLiteral("家庭取名"));
  mode_ = new QComboBox(this);
  mode_->setObjectName(QStringLiteral("家庭_方式"));
  mode_->addItems({QStringLiteral("给弟弟妹妹取名"), QStringLiteral("双胞胎"), QStringLiteral("只按下面的条件")});
  sibling_ = new QLineEdit(this);
  sibling_->setObjectName(QStringLiteral("家庭_兄姐"));
  sibling_->setPlaceholderText(QStringLiteral("哥哥或姐姐的全名，如 %1浩然").arg(ToQString(base_.family)));
  secondSex_ = new QComboBox(this);
  secondSex_->setObjectName(QStringLiteral("家庭_另一个"));
  secondSex_->addItems({QStringLiteral("与第一个相同"), QStringLiteral("男"), QStringLiteral("女")});
  radical_ = new QLineEdit(this);
  radical_->setObjectName(QStringLiteral("家庭_部首"));
  radical_->setPlaceholderText(QStringLiteral("如 木、氵、王"));
  radical_->setMaxLength(2);
  radicalPosition_ = new QComboBox(this);
  radicalPosition_->setObjectName(QStringLiteral("家庭_部首位置"));
  radicalPosition_->addItems(
      {QStringLiteral("任一字"), QStringLiteral("第1字"), QStringLiteral("第2字"), QStringLiteral("第3字")});
  initials_ = new QLineEdit(this);
  initials_->setObjectName(QStringLiteral("家庭_首字母"));
  initials_->setPlaceholderText(QStringLiteral("名的拼音首字母，如 ZY"));
  zodiac_ = new QCheckBox(QStringLiteral("参考生肖喜忌排序"), this);
  zodiac_->setObjectName(QStringLiteral("家庭_生肖"));
  zodiac_->setToolTip(QStringLiteral("按民间旧说，属相喜用的部首加分、忌用的减分；各家说法不一，只作参考"));
  avoidZodiac_ = new QCheckBox(QStringLiteral("不用生肖忌用的字"), this);
  avoidZodiac_->setObjectName(QStringLiteral("家庭_避生肖"));
  start_ = new QPushButton(QStringLiteral("开始"), this);
  start_->setObjectName(QStringLiteral("家庭_开始"));
  start_->setDefault(true);
  auto* share = new QPushButton(QStringLiteral("存成分享页…"), this);
  share->setObjectName(QStringLiteral("家庭_分享页"));
  share->setAutoDefault(false);
  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  close->setAutoDefault(false);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("家庭_状态"));
  status_->setWordWrap(true);
  table_ = new QTableWidget(0, 4, this);
  table_->setObjectName(QStringLiteral("家庭_名字表"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setWordWrap(false);
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("名字"), QStringLiteral("拼音"), QStringLiteral("综合"), QStringLiteral("理由")});

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("方式"), mode_);
  form->addRow(QStringLiteral("兄姐的名字"), sibling_);
  form->addRow(QStringLiteral("另一个孩子"), secondSex_);
  auto* radicalRow = new QHBoxLayout;
  radicalRow->addWidget(radical_);
  radicalRow->addWidget(radicalPosition_);
  form->addRow(QStringLiteral("要含部首"), radicalRow);
  form->addRow(QStringLiteral("首字母"), initials_);
  auto* zodiacRow = new QHBoxLayout;
  zodiacRow->addWidget(zodiac_);
  zodiacRow->addWidget(avoidZodiac_);
  form->addRow(QStringLiteral("生肖"), zodiacRow);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(share);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("姓、性别、字数、出生和筛选条件取自名字精选页。"), this));
  layout->addLayout(form);
  layout->addWidget(status_);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);

  connect(mode_, &QComboBox::currentIndexChanged, this, [this] { ModeChanged(); });
  connect(start_, &QPushButton::clicked, this, [this] { Start(); });
  connect(share, &QPushButton::clicked, this, [this] { ExportShortlist(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Called once here so the enabled fields match the first mode before any change signal arrives.
  ModeChanged();
  resize(640, 560);
}

FamilyDialog::~FamilyDialog() {
  // A search takes well under a second; its answer has nowhere to go now.
  if (worker_) {
    // Waiting keeps the QThread from being deleted while its search still runs.
    worker_->wait();
    delete worker_;
  }
}

// Blocks until a running search ends. It then delivers the events posted to the dialog, so the
// queued finished handler has filled the table by the time this returns.
void FamilyDialog::Wait() {
  if (!worker_) return;
  worker_->wait();
  QCoreApplication::sendPostedEvents(this);
}

QString FamilyDialog::StatusText() const { return status_->text(); }

void FamilyDialog::ModeChanged() {
  const int mode = mode_->currentIndex();
  // Each mode enables only the field it reads: the sibling's name for kSibling, the second child's
  // sex for kTwins.
  sibling_->setEnabled(mode == kSibling);
  secondSex_->setEnabled(mode == kTwins);
}

std::optional<FinderQuery> FamilyDialog::ReadQuery() {
  FinderQuery query = base_;
  // The base query is copied and its top count is set to 50. The filters below are added to the
  // ones the finder page already had.
  query.top = 50;
  // Puts the reason in the status line and returns an empty optional, which Start takes as a
  // refusal.
  auto refuse = [this](const QString& why) {
    status_->setText(why);
    return std::nullopt;
  };
  const QString radical = radical_->text().trimmed();
  if (!radical.isEmpty()) {
    const int number = RadicalOfForm(ToGbk(radical));
    // 0 means the form is not a radical the table knows.
    if (number == 0)
      return refuse(
          QStringLiteral("不认识部首“%1”：请写 木、氵、王、艹 这样的偏旁（阝 请写 阜 或 邑）。").arg(radical));
    const int position = radicalPosition_->currentIndex();
    // Index 0 means any character and 1 to 3 name a character position, so 第3字 is refused for a
    // two-character given name.
    if (position > query.length) return refuse(QStringLiteral("名字只有 %1 个字。").arg(query.length));
    if (position == 0)
      query.filters.radicalAnywhere = number;
    else
      query.filters.radical[static_cast<size_t>(position - 1)] = number;
  }
  QString letters;
  // ASCII letters are kept in lower case, and spaces and dots are skipped, so "Z. Y." reads as
  // "zy". Any other character refuses the whole entry.
  for (const QChar c : initials_->text()) {
    if (c.isLetter() && c.unicode() < 128)
      letters += c.toLower();
    else if (!c.isSpace() && c != QLatin1Char('.'))
      return refuse(QStringLiteral("首字母只写拉丁字母，如 ZY。"));
  }
  if (!letters.isEmpty()) {
    // One letter per character of the given name: "ZY" fits a two-character name and "Z" does not.
    if (letters.size() != query.length) {
      return refuse(QStringLiteral("首字母要一字一个：名有 %1 个字。").arg(query.length));
    }
    for (int i = 0; i < query.length; ++i) query.filters.initial[static_cast<size_t>(i)] = letters[i].toLatin1();
  }
  query.preferZodiac = zodiac_->isChecked();
  query.filters.avoidZodiac = avoidZodiac_->isChecked();
  return query;
}

void FamilyDialog::Start() {
  // A second click while a search runs is ignored.
  if (worker_) return;
  std::optional<FinderQuery> query = ReadQuery();
  if (!query) return;
  const Mode mode = static_cast<Mode>(mode_->currentIndex());
  std::string siblingGiven;
  if (mode == kSibling) {
    const std::string full = ToGbk(sibling_->text().trimmed());
    // The comparison is on GBK bytes. The full name must be longer than the family name and start
    // with it, e.g. family 李 and "李浩然" leave "浩然" as the sibling's given name.
    if (full.size() <= query->family.size() || full.compare(0, query->family.size(), query->family) != 0) {
      status_->setText(
          QStringLiteral("请写哥哥或姐姐的全名，姓要和名字精选页上的“%1”相同。").arg(ToQString(query->family)));
      return;
    }
    siblingGiven = full.substr(query->family.size());
  }
  std::optional<Sex> second;
  // Index 0, the same sex as the first child, leaves second empty; 1 is male and 2 is female.
  if (mode == kTwins && secondSex_->currentIndex() > 0)
    second = secondSex_->currentIndex() == 1 ? Sex::Male : Sex::Female;

  status_->setText(QStringLiteral("正在查找…"));
  start_->setEnabled(false);
  auto outcome = std::make_shared<Outcome>();
  outcome->mode = mode;
  pending_ = outcome;
  // The settings are copied, so the worker never reads options_ from its own thread.
  const LibrarySettings libraries = options_.libraries;
  worker_ = QThread::create([outcome, query = *query, siblingGiven, second, libraries] {
    const LibraryLoadResult first = LoadCharacterLibrary(query.sex, libraries);
    if (first.status != LibraryStatus::Loaded) {
      outcome->libraryMissing = true;
      return;
    }
    if (outcome->mode == kSibling) {
      outcome->siblings = FindSiblingNames(query, siblingGiven, first.library);
    } else if (outcome->mode == kTwins) {
      LibraryLoadResult other;
      // A second library is loaded only when a different sex was chosen for the other child;
      // failing to load it counts as a missing library.
      if (second && *second != query.sex) {
        other = LoadCharacterLibrary(*second, libraries);
        if (other.status != LibraryStatus::Loaded) {
          outcome->libraryMissing = true;
          return;
        }
      }
      outcome->twins =
          FindTwinNames(query, first.library, second, other.status == LibraryStatus::Loaded ? &other.library : nullptr);
    } else {
      outcome->plain = FindNames(query, first.library).names;
    }
  });
  // The handler runs on the dialog's thread. Clearing worker_ lets Start run again, and
  // deleteLater frees the finished thread object once control is back in the event loop.
  connect(worker_, &QThread::finished, this, [this, outcome] {
    worker_->deleteLater();
    worker_ = nullptr;
    start_->setEnabled(true);
    Show(*outcome);
  });
  worker_->start();
}

void FamilyDialog::Show(const Outcome& outcome) {
  // The table and shown_ are cleared first, so a failed load leaves nothing for the share page.
  table_->setRowCount(0);
  shown_.clear();
  if (outcome.libraryMissing) {
    status_->setText(QStringLiteral("字库文件读不出来，无法查找。"));
    return;
  }
  const bool twins = outcome.mode == kTwins;
  table_->setColumnCount(4);
  table_->setHorizontalHeaderLabels(twins ? QStringList{QStringLiteral("名字"), QStringLiteral("另一个"),
                                                        QStringLiteral("综合"), QStringLiteral("两名相配")}
                                          : QStringList{QStringLiteral("名字"), QStringLiteral("拼音"),
                                                        QStringLiteral("综合"), QStringLiteral("理由")});
  auto add = [this](const QStringList& cells, const QString& tip) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    for (int c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setToolTip(tip);
      table_->setItem(row, c, item);
    }
  };
  if (outcome.mode == kSibling) {
    for (const SiblingName& s : outcome.siblings) {
      // The reasons cell prefers the sibling-specific reasons and falls back to the name's own;
      // the tooltip shows both lists.
      add({ToQString(s.name.full), ToQString(s.name.pinyin), QString::number(s.rank),
           Reasons(s.reasons).isEmpty() ? Reasons(s.name.reasons) : Reasons(s.reasons)},
          Reasons(s.reasons) + QStringLiteral("\n") + Reasons(s.name.reasons));
      shown_.push_back(EntryOf(s.name, s.rank, s.reasons));
    }
  } else if (twins) {
    for (const TwinPair& p : outcome.twins) {
      add({ToQString(p.first.full), ToQString(p.second.full), QString::number(p.rank), Reasons(p.reasons)},
          ToQString(p.first.pinyin) + QStringLiteral(" / ") + ToQString(p.second.pinyin));
      // Both names of a pair go to shown_, so the share page has two entries for each row of the
      // table.
      shown_.push_back(EntryOf(p.first, p.rank, p.reasons));
      shown_.push_back(EntryOf(p.second, p.rank, p.reasons));
    }
  } else {
    for (const FinderName& n : outcome.plain) {
      add({ToQString(n.full), ToQString(n.pinyin), QString::number(n.rank), Reasons(n.reasons)}, Reasons(n.reasons));
      shown_.push_back(EntryOf(n, n.rank, {}));
    }
  }
  table_->resizeColumnsToContents();
  const int found = table_->rowCount();
  status_->setText(found == 0 ? QStringLiteral("没有合条件的名字：放宽部首、首字母或精选页上的筛选再试。")
                   : twins ? QStringLiteral("列出 %1 对名字。").arg(found)
                           : QStringLiteral("列出 %1 个名字。").arg(found));
}

void FamilyDialog::ExportShortlist() {
  if (shown_.empty()) {
    status_->setText(QStringLiteral("先查找，再存成分享页。"));
    return;
  }
  // Without a path chooser, the export does nothing.
  if (!options_.chooseSavePath) return;
  const QString path = options_.chooseSavePath(QStringLiteral("存成分享页"), QStringLiteral("名字候选.html"),
                                               QStringLiteral("网页 (*.html)"));
  if (path.isEmpty()) return;
  QString error;
  // A write failure is reported only when a message sink was given.
  if (!WriteShortlist(path, shown_, &error) && options_.showMessage)
    options_.showMessage(error, MessageIcon::Information);
}

}  // namespace velmora
