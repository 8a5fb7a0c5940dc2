#include "shell/finder_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>

#include "evaluation/name_insights.h"
#include "finder/name_profile.h"
#include "finder/names_csv.h"
#include "knowledge/name_insight_texts.h"
#include "platform/gbk.h"
#include "shell/export.h"
#include "shell/family_dialog.h"
#include "shell/gbk_qt.h"
#include "shell/place_picker.h"

namespace velmora {

namespace {

// The search tells the page of each batch at once; the timer keeps the
// counts moving while it scans and sees it end.
constexpr int kPollMilliseconds = 50;

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromUtf8(name));
  return widget;
}

QLabel* Caption(QWidget* parent, const char* text, int x, int y) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setGeometry(x, y, label->sizeHint().width(), 20);
  return label;
}

QLineEdit* Edit(QWidget* parent, const char* name, const char* text, int x, int y, int width) {
  auto* edit = Named(new QLineEdit(QString::fromUtf8(text), parent), name);
  edit->setGeometry(x, y, width, 20);
  return edit;
}

QComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<const char*> items, int x, int y, int width) {
  auto* combo = Named(new QComboBox(parent), name);
  for (const char* item : items) combo->addItem(QString::fromUtf8(item));
  combo->setGeometry(x, y, width, 20);
  return combo;
}

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value, int x, int y, int width,
               const char* special = nullptr) {
  auto* spin = Named(new QSpinBox(parent), name);
  spin->setRange(low, high);
  spin->setValue(value);
  if (special) spin->setSpecialValueText(QString::fromUtf8(special));
  spin->setGeometry(x, y, width, 20);
  return spin;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text, int x, int y) {
  auto* box = Named(new QCheckBox(QString::fromUtf8(text), parent), name);
  box->setGeometry(x, y, box->sizeHint().width(), 20);
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text, int x, int y, int width) {
  auto* button = Named(new QPushButton(QString::fromUtf8(text), parent), name);
  button->setGeometry(x, y, width, 24);
  button->setAutoDefault(false);
  return button;
}

QString Html(const QString& text) { return text.toHtmlEscaped(); }
QString Html(std::string_view gbk) { return ToQString(gbk).toHtmlEscaped(); }

// The detail pane: the row's rank and reasons (the search's own record) and
// the profile's sound, meaning and source.
QString ProfileHtml(const NameProfile& profile, const FinderRow& row) {
  QString html;
  html += QStringLiteral("<p><span style='font-size:16pt'>%1</span>&nbsp; %2</p>")
              .arg(Html(row.FullName()), Html(row.pinyin));
  html += QStringLiteral("<p>综合 <b>%1</b>　数理分 %2<br>平仄 %3　常见度 %4</p>")
              .arg(row.rank)
              .arg(row.score)
              .arg(Html(row.tones), Html(CommonnessText(row.band)));
  if (!row.talentLuck.isEmpty()) html += QStringLiteral("<p>三才 %1</p>").arg(Html(row.talentLuck));
  html += QStringLiteral("<p><b>得分理由</b><br>");
  for (size_t i = 0; i < row.reasonPoints.size(); ++i) {
    html += QStringLiteral("<span style='color:%1'>%2</span><br>")
                .arg(row.reasonPoints[i] < 0 ? "#b00000" : "#006000", Html(row.reasons[static_cast<qsizetype>(i)]));
  }
  // Which written form of the sound is listed, and why (梓涵 before 梓含).
  if (!row.name.soundForm.empty()) {
    html += QStringLiteral("<span style='color:#555'>%1</span><br>").arg(Html(row.name.soundForm));
  }
  html += QStringLiteral("</p>");
  const NameInsightRecord& insight = profile.insights;
  html += QStringLiteral("<p><b>字义</b><br>");
  for (const CharacterInsight& c : insight.given) {
    html +=
        QStringLiteral("<b>%1</b> %2　%3")
            .arg(Html(c.character), Html(c.reading), c.gloss.empty() ? QStringLiteral("（无释义）") : Html(c.gloss));
    if (!c.englishGloss.empty())
      html += QStringLiteral(" <span style='color:#666'>%1</span>").arg(Html(c.englishGloss));
    html += QStringLiteral("<br>");
  }
  html += QStringLiteral("</p><p><b>读音</b><br>");
  if (insight.sound.empty() && insight.homophones.empty()) html += QStringLiteral("没有发现读音问题。");
  for (const SoundWarning& w : insight.sound) {
    html += QStringLiteral("<span style='color:#b00000'>%1</span><br>").arg(Html(w.reason));
  }
  for (const HomophoneHit& h : insight.homophones) {
    html += QStringLiteral("<span style='color:#b00000'>听起来像“%1”：%2</span><br>")
                .arg(Html(h.soundsLike), Html(h.reason));
  }
  html += QStringLiteral("</p>");
  QString source = QStringLiteral("无");
  if (!row.source.isEmpty()) {
    source = Html(row.source);
    if (row.name.sourceApart) source += ToQString(NameInsightText("source_apart"));
  }
  html += QStringLiteral("<p><b>出处</b><br>%1</p>").arg(source);
  return html;
}

}  // namespace

FinderRow ToFinderRow(const FinderName& name, const std::string& family) {
  FinderRow row;
  row.family = ToQString(family);
  row.given = ToQString(name.given);
  row.pinyin = ToQString(name.pinyin);
  row.rank = name.rank;
  row.score = name.score;
  row.reasons.reserve(static_cast<qsizetype>(name.reasons.size()));
  for (const RankReason& reason : name.reasons) {
    row.reasons << ToQString(ReasonText(reason));
    row.reasonPoints.push_back(reason.points);
  }
  row.tones = ToQString(name.tones);
  row.band = name.band;
  row.source = ToQString(name.source);
  row.sourceBook = ToQString(name.sourceBook);
  row.name = name;
  row.talentLuck = ToQString(name.talentLuck);
  row.soundWarning = name.soundWarning;
  return row;
}

FinderPage::FinderPage(FinderPageOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  model_ = new FinderTableModel(this);
  proxy_ = new FinderProxyModel(this);
  proxy_->setSourceModel(model_);
  poll_ = new QTimer(this);
  poll_->setInterval(kPollMilliseconds);
  connect(poll_, &QTimer::timeout, this, [this] { Poll(); });
  BuildControls();
  if (options_.favourites) {
    connect(options_.favourites, &FavouritesKeeper::Changed, this, [this] { RefreshStars(); });
  }
}

FinderPage::~FinderPage() = default;

void FinderPage::BuildControls() {
  // Row 1: who the name is for.
  Caption(this, "姓：", 8, 8);
  family_edit_ = Edit(this, "精选_姓", "林", 32, 8, 44);
  Caption(this, "性别", 82, 8);
  sex_ = Combo(this, "精选_性别", {"男", "女"}, 110, 8, 42);
  Caption(this, "名", 158, 8);
  length_ = Combo(this, "精选_字数", {"1", "2", "3"}, 172, 8, 38);
  length_->setCurrentIndex(1);
  Caption(this, "字  出生", 212, 8);
  struct BirthBox {
    const char* name;
    const char* text;
    const char* unit;
    int x;
    int width;
  };
  const BirthBox boxes[] = {{"精选_年", "2015", "年", 262, 40},
                            {"精选_月", "1", "月", 318, 26},
                            {"精选_日", "1", "日", 360, 26},
                            {"精选_时", "8", "时", 402, 26},
                            {"精选_分", "0", "分", 444, 26}};
  for (int i = 0; i < 5; ++i) {
    birth_[i] = Edit(this, boxes[i].name, boxes[i].text, boxes[i].x, 8, boxes[i].width);
    Caption(this, boxes[i].unit, boxes[i].x + boxes[i].width + 2, 8);
  }
  start_ = Button(this, "精选_开始", "开始查找", 528, 6, 76);
  stop_ = Button(this, "精选_停止", "停  止", 610, 6, 70);
  stop_->setEnabled(false);

  // Row 2: the characters.
  Caption(this, "辈分字", 8, 36);
  fixed_ = Edit(this, "精选_辈分字", "", 50, 36, 28);
  Caption(this, "在第", 82, 36);
  fixedPosition_ = Combo(this, "精选_辈分位置", {"1", "2", "3"}, 110, 36, 38);
  Caption(this, "字  不用字", 152, 36);
  excluded_ = Edit(this, "精选_排除字", "", 222, 36, 80);
  excluded_->setPlaceholderText(QStringLiteral("如长辈名字"));
  excludeSound_ = Check(this, "精选_同音排除", "同音也不用", 308, 36);
  Caption(this, "笔画", 412, 36);
  minStrokes_ = Spin(this, "精选_最少笔画", 0, 99, 0, 442, 36, 50, "不限");
  Caption(this, "至", 496, 36);
  maxStrokes_ = Spin(this, "精选_最多笔画", 0, 99, 0, 512, 36, 50, "不限");
  Caption(this, "最低分", 570, 36);
  minScore_ = Spin(this, "精选_最低分", 0, 100, 0, 614, 36, 66, "不限");

  // Row 3: sound, meaning, popularity.
  Caption(this, "五行", 8, 64);
  for (int i = 0; i < 3; ++i) {
    element_[i] = Combo(this,
                        i == 0   ? "精选_五行1"
                        : i == 1 ? "精选_五行2"
                                 : "精选_五行3",
                        {"不限", "金", "木", "水", "火", "土"}, 36 + i * 52, 64, 50);
  }
  Caption(this, "常见度", 196, 64);
  const auto bands = {"不限", "很常见", "常见", "少见", "罕见"};
  mostCommon_ = Combo(this, "精选_最常见", bands, 240, 64, 66);
  Caption(this, "至", 310, 64);
  rarest_ = Combo(this, "精选_最罕见", bands, 326, 64, 66);
  withSource_ = Check(this, "精选_有出处", "要有出处", 400, 64);
  hideSound_ = Check(this, "精选_无读音问题", "读音无问题", 484, 64);
  // On by default: otherwise the best names crowd around a few favourite
  // characters (a dozen of 张's top thirty girls' names open with 艺).
  spread_ = Check(this, "精选_同字不扎堆", "同字不扎堆", 584, 64);
  spread_->setChecked(true);
  spread_->setToolTip(QStringLiteral("同一个字（不论在名字的哪个位置）列表中至多出现 %1 次，前 20 个名字中至多 2 次")
                          .arg(kPerCharacter));

  // Row 4: the birthplace, so the chart the names are weighed by reads true solar time.
  Caption(this, "出生地", 8, 92);
  place_ = new PlacePicker(QStringLiteral("精选_出生地"), this, this);
  place_->setGeometry(50, 91, 366, 22);
  place_->Hint()->setGeometry(422, 92, 258, 20);
  const auto followBirth = [this] {
    const FavouriteBirth b = Birth();
    const BirthTime birth{b.year, b.month, b.day, b.hour, b.minute};
    place_->SetBirth(BirthTimeProblem(birth) ? std::nullopt : std::optional<BirthTime>(birth));
  };
  for (QLineEdit* box : birth_) connect(box, &QLineEdit::textChanged, this, followBirth);
  followBirth();

  // The table and the detail pane.
  table_ = Named(new QTableView(this), "精选_名字表");
  table_->setGeometry(8, 118, 456, 360);
  table_->setModel(proxy_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(FinderTableModel::kRank, Qt::DescendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(20);
  table_->horizontalHeader()->setSectionResizeMode(FinderTableModel::kSource, QHeaderView::Stretch);
  // The source gets what is left (its full text is the cell's tool tip);
  // without a small default the last column would keep 100 pixels and push
  // the table into scrolling sideways.
  table_->horizontalHeader()->setDefaultSectionSize(40);
  const int widths[] = {22, 52, 94, 40, 48, 50, 50};
  for (int c = 0; c < static_cast<int>(std::size(widths)); ++c) table_->setColumnWidth(c, widths[c]);

  detail_ = Named(new QTextBrowser(this), "精选_详情");
  detail_->setGeometry(470, 118, 210, 360);
  detail_->setOpenLinks(false);

  statusLabel_ = Named(new QLabel(this), "精选_状态");
  statusLabel_->setGeometry(8, 484, 256, 24);
  auto* family = Button(this, "精选_家庭取名", "家庭取名…", 268, 484, 64);
  family->setToolTip(
      QStringLiteral("给弟弟妹妹配一个和哥哥姐姐相称的名字，或给双胞胎成对取名；也可按部首、首字母、生肖喜忌来找"));
  starButton_ = Button(this, "精选_收藏", "☆ 收藏", 336, 484, 78);
  auto* star = starButton_;
  auto* favourites = Button(this, "精选_收藏夹", "收藏夹…", 420, 484, 76);
  auto* exportCsv = Button(this, "精选_导出", "导出 CSV…", 502, 484, 84);
  auto* evaluate = Button(this, "精选_评测", "查看评测", 592, 484, 88);
  ShowDetail(nullptr);

  connect(start_, &QPushButton::clicked, this, [this] { StartSearch(); });
  connect(stop_, &QPushButton::clicked, this, [this] { StopSearch(); });
  connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { EvaluateRow(index.row()); });
  connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    if (index.column() == FinderTableModel::kStar) ToggleStar(index.row());
  });
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { ShowDetail(current.isValid() ? RowAt(current.row()) : nullptr); });
  connect(table_, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = table_->indexAt(at);
    if (!index.isValid()) return;
    const int row = index.row();
    QMenu menu(this);
    const bool starred = model_->IsStarred(proxy_->mapToSource(proxy_->index(row, 0)).row());
    menu.addAction(starred ? QStringLiteral("取消收藏") : QStringLiteral("收藏这个名字"), this,
                   [this, row] { ToggleStar(row); });
    menu.addAction(QStringLiteral("查看评测"), this, [this, row] { EvaluateRow(row); });
    menu.exec(table_->viewport()->mapToGlobal(at));
  });
  const auto current = [this] { return table_->currentIndex().isValid() ? table_->currentIndex().row() : -1; };
  connect(star, &QPushButton::clicked, this, [this, current] { ToggleStar(current()); });
  connect(evaluate, &QPushButton::clicked, this, [this, current] { EvaluateRow(current()); });
  connect(exportCsv, &QPushButton::clicked, this, [this] { ExportCsv(); });
  connect(family, &QPushButton::clicked, this, [this] { OpenFamilyDialog(); });
  connect(favourites, &QPushButton::clicked, this, [this] {
    if (options_.openFavourites) options_.openFavourites();
  });

  // Every filter is the search's own, so a change searches again (a search
  // takes a fraction of a second) and the counts are what the table lists.
  const auto researchIfShown = [this] { FiltersChanged(); };
  for (QCheckBox* box : {withSource_, hideSound_}) connect(box, &QCheckBox::toggled, this, researchIfShown);
  for (QComboBox* combo : {mostCommon_, rarest_})
    connect(combo, &QComboBox::currentIndexChanged, this, researchIfShown);
  connect(minScore_, &QSpinBox::valueChanged, this, researchIfShown);
  connect(excluded_, &QLineEdit::textChanged, this, researchIfShown);
  connect(excludeSound_, &QCheckBox::toggled, this, researchIfShown);
  connect(spread_, &QCheckBox::toggled, this, researchIfShown);
  for (QSpinBox* spin : {minStrokes_, maxStrokes_}) connect(spin, &QSpinBox::editingFinished, this, researchIfShown);
  for (QComboBox* combo : element_) connect(combo, &QComboBox::currentIndexChanged, this, researchIfShown);
}

void FinderPage::OpenFamilyDialog() {
  std::optional<FinderQuery> query = CurrentQuery();
  if (!query) return;
  FamilyDialog dialog(std::move(*query), {options_.libraries, options_.showMessage, options_.chooseSavePath}, this);
  if (options_.runDialog) {
    options_.runDialog(dialog);
  } else {
    dialog.exec();
  }
}

FavouriteBirth FinderPage::Birth() const {
  int values[5];
  for (int i = 0; i < 5; ++i) values[i] = IntegerFieldValue(ToGbk(birth_[i]->text()));
  return {values[0], values[1], values[2], values[3], values[4]};
}

QString FinderPage::SexText() const { return sex_->currentText(); }

std::optional<FinderQuery> FinderPage::ReadQuery() {
  FinderQuery query;
  query.family = ToGbk(family_edit_->text().trimmed());
  query.sex = sex_->currentIndex() == 1 ? Sex::Female : Sex::Male;
  query.length = length_->currentIndex() + 1;
  const FavouriteBirth b = Birth();
  query.birth = BirthTime{b.year, b.month, b.day, b.hour, b.minute};
  if (!place_->ApplyTo(query.birth)) {
    if (options_.showMessage) options_.showMessage(place_->Problem(), MessageIcon::Information);
    return std::nullopt;
  }
  const QString fixed = fixed_->text().trimmed();
  if (!fixed.isEmpty()) {
    query.fixed = ToGbk(fixed);
    query.fixedPosition = fixedPosition_->currentIndex() + 1;
  }
  FinderFilters& f = query.filters;
  for (const QChar c : excluded_->text()) {
    if (!c.isSpace()) f.excluded.push_back(ToGbk(QString(c)));
  }
  f.excludeSoundAlike = excludeSound_->isChecked();
  for (int i = 0; i < 3; ++i) {
    if (element_[i]->currentIndex() > 0) f.element[static_cast<size_t>(i)] = ToGbk(element_[i]->currentText());
  }
  if (minStrokes_->value() > 0) f.minStrokes = minStrokes_->value();
  if (maxStrokes_->value() > 0) f.maxStrokes = maxStrokes_->value();
  f.hideSoundWarnings = hideSound_->isChecked();
  f.withSourceOnly = withSource_->isChecked();
  if (minScore_->value() > 0) f.minScore = minScore_->value();
  f.mostCommon = static_cast<NameBand>(mostCommon_->currentIndex());
  f.rarest = static_cast<NameBand>(rarest_->currentIndex());
  if (f.mostCommon != NameBand::Unknown && f.rarest == NameBand::Unknown) f.rarest = NameBand::Rare;
  if (f.rarest != NameBand::Unknown && f.mostCommon == NameBand::Unknown) f.mostCommon = NameBand::VeryCommon;
  query.top = kHeldNames;
  query.perCharacter = spread_->isChecked() ? kPerCharacter : 0;
  if (f.withSourceOnly && query.length != 2) {
    // Nothing to scan for: the poetry index holds two-character names only.
    status_ = QStringLiteral("出处只收两字名：单字名、三字名没有可查的诗词出处。请取消“要有出处”，或改为两字名。");
    statusLabel_->setText(status_);
    return std::nullopt;
  }
  const std::string problem = CheckFinderQuery(query);
  if (!problem.empty()) {
    if (options_.showMessage) {
      options_.showMessage(QStringLiteral("查找条件有误：%1").arg(QString::fromStdString(problem)),
                           MessageIcon::Information);
    }
    return std::nullopt;
  }
  return query;
}

void FinderPage::StartSearch() {
  std::optional<FinderQuery> query = ReadQuery();
  if (!query) return;
  search_.reset();  // cancels the one before and waits for its worker
  model_->Clear();
  ShowDetail(nullptr);
  family_ = family_edit_->text().trimmed();
  searched_ = *query;
  searchedBirth_ = Birth();
  searchedPlace_ = place_->Text().trimmed();
  ++searchesStarted_;
  RefreshStars();
  search_ = std::make_unique<FinderSearch>(std::move(*query), options_.libraries, TellOfBatch());
  SetSearching(true);
  status_ = QStringLiteral("正在查找…");
  statusLabel_->setText(status_);
  poll_->start();
}

std::function<void()> FinderPage::TellOfBatch() {
  // Called on the search's thread: the page takes the names on its own. The
  // page outlives the search (its destructor waits for the worker), and a
  // call queued for a page already gone is dropped with it.
  return [this] {
    QMetaObject::invokeMethod(
        this, [this] { Poll(); }, Qt::QueuedConnection);
  };
}

void FinderPage::StopSearch() {
  if (!search_) return;
  search_->Cancel();
  Poll();
}

void FinderPage::SetSearching(bool searching) {
  start_->setEnabled(!searching);
  stop_->setEnabled(searching);
}

void FinderPage::Poll() {
  if (!search_) return;
  // The progress first: once it says the search is over, every name is
  // already waiting, so the take below gets the last of them.
  const FinderSearch::Progress progress = search_->CurrentProgress();
  std::vector<FinderName> ready = search_->TakeReady();
  if (!ready.empty()) {
    const std::string family = ToGbk(family_);
    std::vector<FinderRow> rows;
    rows.reserve(ready.size());
    for (const FinderName& name : ready) rows.push_back(ToFinderRow(name, family));
    const bool first = model_->rowCount() == 0;
    model_->Append(std::move(rows));
    if (first && proxy_->rowCount() > 0) table_->selectRow(0);
  }
  using Status = FinderSearch::Status;
  const QLocale numbers(QLocale::Chinese, QLocale::China);
  const QString counts = QStringLiteral("看过 %1 个名字，%2 个合条件，列出 %3 个")
                             .arg(numbers.toString(static_cast<qulonglong>(progress.considered)),
                                  numbers.toString(static_cast<qulonglong>(progress.kept)))
                             .arg(proxy_->rowCount());
  switch (progress.status) {
    case Status::Loading: status_ = QStringLiteral("正在读取字库…"); break;
    case Status::Scanning: status_ = QStringLiteral("正在查找：") + counts; break;
    case Status::Streaming: status_ = counts; break;
    case Status::Done: status_ = counts; break;
    case Status::Cancelled: status_ = QStringLiteral("已停止：") + counts; break;
    case Status::LibraryMissing:
      status_ = QStringLiteral("找不到字库文件，请检查程序目录里的 zm.fne / zw.fne。");
      break;
    case Status::LibraryUnreadable: status_ = QStringLiteral("字库文件无法读取。"); break;
    case Status::BadQuery: status_ = QStringLiteral("查找条件有误：") + QString::fromStdString(progress.message); break;
  }
  statusLabel_->setText(status_);
  const bool over =
      progress.status != Status::Loading && progress.status != Status::Scanning && progress.status != Status::Streaming;
  if (over) {
    poll_->stop();
    search_.reset();
    SetSearching(false);
  }
}

void FinderPage::FiltersChanged() {
  if (searchesStarted_ > 0) StartSearch();
}

const FinderRow* FinderPage::RowAt(int viewRow) const {
  if (viewRow < 0 || viewRow >= proxy_->rowCount()) return nullptr;
  const int source = proxy_->mapToSource(proxy_->index(viewRow, 0)).row();
  return source >= 0 ? &model_->Row(source) : nullptr;
}

void FinderPage::ToggleStar(int viewRow) {
  const FinderRow* row = RowAt(viewRow);
  if (!row || !options_.favourites) return;
  const int source = proxy_->mapToSource(proxy_->index(viewRow, 0)).row();
  if (model_->IsStarred(source)) {
    options_.favourites->Unstar(row->family, row->given);
  } else {
    options_.favourites->Star(SearchedFavourite(*row));
  }
}

void FinderPage::RefreshStars() {
  if (options_.favourites) model_->SetStarred(options_.favourites->StarredNames());
  UpdateStarButton();
}

void FinderPage::UpdateStarButton() {
  const QModelIndex current = table_->currentIndex();
  const bool starred = current.isValid() && model_->IsStarred(proxy_->mapToSource(current).row());
  starButton_->setText(starred ? QStringLiteral("★ 已收藏") : QStringLiteral("☆ 收藏"));
}

// The name with the query that ranked it: the birth and sex of the search,
// not whatever the boxes hold now.
Favourite FinderPage::SearchedFavourite(const FinderRow& row) const {
  Favourite f;
  f.family = row.family;
  f.given = row.given;
  f.sex = searched_.sex == Sex::Male ? QStringLiteral("男") : QStringLiteral("女");
  f.birth = searchedBirth_;
  f.fixed = ToQString(searched_.fixed);
  f.fixedPosition = searched_.fixedPosition;
  return f;
}

void FinderPage::EvaluateRow(int viewRow) {
  const FinderRow* row = RowAt(viewRow);
  if (!row || !options_.evaluate) return;
  const Favourite f = SearchedFavourite(*row);
  options_.evaluate(*row, f.birth, f.sex, searchedPlace_);
}

void FinderPage::ExportCsv() {
  if (!options_.chooseSavePath) return;
  if (proxy_->rowCount() == 0) {
    if (options_.showMessage)
      options_.showMessage(QStringLiteral("表里还没有名字可以导出。"), MessageIcon::Information);
    return;
  }
  const QString path = options_.chooseSavePath(QStringLiteral("导出名字"), family_ + QStringLiteral("-名字精选.csv"),
                                               QStringLiteral("CSV 文件 (*.csv)"));
  if (path.isEmpty()) return;
  // The rows as the table shows them: filtered and in its order.
  std::vector<FinderName> names;
  names.reserve(static_cast<size_t>(proxy_->rowCount()));
  for (int i = 0; i < proxy_->rowCount(); ++i) names.push_back(RowAt(i)->name);
  const std::string csv = FinderNamesCsv(names);
  QString error;
  if (!WriteExportFile(path, QByteArray(csv.data(), static_cast<qsizetype>(csv.size())), &error) &&
      options_.showMessage) {
    options_.showMessage(error, MessageIcon::Information);
  }
}

QString FinderPage::StatusText() const { return statusLabel_->text(); }

void FinderPage::ShowDetail(const FinderRow* row) {
  UpdateStarButton();
  if (!row) {
    detail_->setHtml(
        QStringLiteral("<p style='color:#666'>填好姓、性别和出生时间，按“开始查找”。"
                       "选中一个名字，这里说明它的得分理由、读音和出处；双击看完整评测；"
                       "点 ☆ 收藏。</p>"));
    return;
  }
  // The profile of the name for the query that ranked it: the same record
  // the comparison and the report read.
  const NameProfile profile = ProfileName(searched_, ToGbk(row->given));
  detail_->setHtml(ProfileHtml(profile, *row));
}

}  // namespace velmora
