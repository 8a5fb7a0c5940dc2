/*
 * Builds the generation page's controls at fixed pixel positions and hands them to a
 * QtGenerationPage, which runs generation through free functions such as RunGeneration and
 * StopGeneration. Buttons, Enter in the input boxes, and double-clicks in the lists all reach that
 * page object. StartGeneration calls RunGeneration and keeps the final outcome once it returns.
 * While the run is in progress, onRunPause copies each partial outcome into the program state
 * through KeepRunOutcome. Both result lists get a delegate that marks starred names from a cached
 * set, and the cache is dropped whenever the favourites keeper reports a change.
 */
#include "shell/generation_view.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "platform/gbk.h"
#include "shell/favourites_controller.h"
#include "shell/full_text_tips.h"
#include "shell/gbk_qt.h"
#include "shell/links.h"
#include "shell/page_controls.h"
#include "shell/place_picker.h"
#include "shell/row_list.h"

namespace velmora {

namespace {

// A label that acts on a click, for the disclaimer link.
class ClickableLabel final : public QLabel {
  Q_OBJECT

 public:
  ClickableLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
      : QLabel(text, parent), onClick_(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts only on a left-button release inside the label, so a press that is dragged off the
    // label and released elsewhere does nothing. The base handler still runs in every case.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick_) onClick_();
    QLabel::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> onClick_;
};

// Draws a gold ★ at the right end of the rows whose name is starred (and,
// as the lists' own delegate does, shows a cut row whole as a tooltip).
class StarMarkDelegate final : public FullTextTipDelegate {
  Q_OBJECT

 public:
  StarMarkDelegate(std::function<bool(const QString&)> starred, QObject* parent)
      : FullTextTipDelegate(parent), starred_(std::move(starred)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    FullTextTipDelegate::paint(painter, option, index);
    // index.data() is the row's display text, and the callback parses it as a result row. The star
    // is drawn over the already painted text, only on rows the callback reports as starred.
    if (!starred_(index.data().toString())) return;
    // save and restore keep the pen change from reaching later painting done with the same
    // painter.
    painter->save();
    // A selected row takes the palette's highlighted-text colour so the star stays readable on the
    // highlight; any other row gets a fixed gold.
    painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                          : QColor(0xc0, 0x80, 0x00));
    painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("★"));
    painter->restore();
  }

 private:
  std::function<bool(const QString&)> starred_;
};

}  // namespace

// May be called many times in one run. Flags are only ever set to true, and the length is only
// taken when it is nonzero, so a later outcome with nothing new keeps the earlier values.
// birthHandedOver lets the birth time reach the chart at most once per run.
void KeepRunOutcome(ProgramState& state, const RunOutcome& soFar, bool& birthHandedOver) {
  if (soFar.fixedCharacterUsed) state.flags.fixedCharacterUsed = true;
  if (soFar.lastGivenLength != 0) state.flags.lastRunGivenLength = soFar.lastGivenLength;
  if (soFar.birthTime && !birthHandedOver) {
    StoreChartBirthTime(state.chart, *soFar.birthTime);
    birthHandedOver = true;
  }
}

GenerationView::GenerationView(GenerationViewOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  QWidget* page = this;
  GenerationWidgets& w = widgets_;

  MakeLabel(page, "标签1", "姓：", 8, 8);
  w.familyName = MakeEdit(page, "编辑框_姓", "林", 35, 8, 48);
  MakeLabel(page, "标签2", "性别", 89, 8);
  w.sex = MakeList(page, "组合框_性别", {"男", "女"}, 0, 118, 8, 42);
  // The lists sit in the blanks of these captions, so the captions go first.
  MakeLabel(page, "标签3", "名：       字", 168, 8);
  w.givenLength = MakeList(page, "组合框_个数", {"1", "2", "3"}, 1, 192, 8, 40);
  w.fixedOption = Named(new QCheckBox(page), "选择框1");
  w.fixedOption->setGeometry(284, 10, 16, 16);
  MakeLabel(page, "标签4", "第：       个字,辈分字为：          字", 304, 8);
  w.fixedPosition = MakeList(page, "组合框_第几个字", {"1", "2", "3"}, 0, 328, 8, 40);
  w.fixedCharacter = MakeEdit(page, "编辑框_固定字", "", 456, 8, 56);
  w.start = MakeButton(page, "按钮1", "开  始", 536, 8, 64, 24);
  w.stop = MakeButton(page, "按钮2", "停  止", 616, 8, 64, 24);
  // Nothing runs yet, so Stop starts out disabled.
  w.stop->setEnabled(false);

  // No member keeps this list; the Tab order below finds it again by its object name.
  MakeList(page, "组合框1", {"出生日期", "预产期"}, 0, 8, 40, 80);
  struct BirthBox {
    const char* name;
    const char* text;
    const char* unitName;
    const char* unit;
    int x;
    int width;
    QLineEdit** field;
  };
  // Each unit caption sits two pixels right of its box. For example, the year box at x 120 with
  // width 48 puts 年 at x 170.
  const BirthBox boxes[] = {
      {"编辑框7", "2015", "标签_年", "年", 120, 48, &w.birthYear},
      {"编辑框8", "1", "标签_月", "月", 200, 30, &w.birthMonth},
      {"编辑框9", "1", "标签_日", "日", 256, 30, &w.birthDay},
      {"编辑框11", "8", "标签_时", "时", 312, 30, &w.birthHour},
      {"编辑框10", "8", "标签_分", "分", 368, 30, &w.birthMinute},
  };
  for (const BirthBox& box : boxes) {
    *box.field = MakeEdit(page, box.name, box.text, box.x, 40, box.width);
    MakeLabel(page, box.unitName, box.unit, box.x + box.width + 2, 40);
  }
  MakeLabel(page, "标签37", "（阳历）", 424, 40);
  w.candidateOption = Named(new QCheckBox(QStringLiteral("高于           分加入到候选区"), page), "选择框_候选");
  w.candidateOption->setGeometry(480, 40, 200, 16);
  w.candidateOption->setChecked(true);
  w.threshold = MakeEdit(page, "编辑框1", "75", 525, 40, 57);

  // Third row: the birthplace, so the run's charts read true solar time too.
  MakeLabel(page, "标签_出生地1", "出生地：", 8, 66);
  w.place = new PlacePicker(QStringLiteral("编辑框_出生地1"), page, page);
  w.place->setGeometry(56, 65, 360, 22);
  w.place->Hint()->setGeometry(422, 66, 258, 20);

  // The results list and the candidate list are the two lists that later get the star delegate and
  // the right-click menu.
  w.results = MakeRowList(page, "超级列表框1", 8, 90, 384, 350);
  auto* caption = MakeLabel(page, "标签10", "候选名字列表 双击可查看详细解释：", 416, 106, 32, 302);
  caption->setWordWrap(true);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  w.candidates = MakeRowList(page, "列表框1", 464, 90, 144, 350);
  auto* clear = MakeButton(page, "按钮4", "清空候选名字", 392, 444, 96, 29);
  auto* copy = MakeButton(page, "按钮5", "复制候选名字", 512, 444, 96, 29);

  struct PictureButton {
    const char* name;
    const char* icon;
    int y;
    int link;  // LinkControl, or -1 for none
  };
  // Link numbers are LinkControl values stored as ints. 超级按钮3 has -1 and so gets no click handler.
  const PictureButton pictures[] = {
      {"超级按钮1", "link_book", 94, static_cast<int>(LinkControl::Button1)},
      {"超级按钮2", "link_scroll", 382, static_cast<int>(LinkControl::Button2)},
      {"超级按钮3", "link_seal", 310, -1},
      {"超级按钮4", "link_brush", 166, static_cast<int>(LinkControl::Button4)},
      {"超级按钮5", "link_lantern", 238, static_cast<int>(LinkControl::Button5)},
  };
  for (const PictureButton& picture : pictures) {
    auto* button = Named(new QToolButton(page), picture.name);
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(picture.icon))));
    button->setIconSize(QSize(48, 48));
    button->setAutoRaise(true);
    button->setGeometry(616, picture.y, 56, 56);
    if (picture.link >= 0) {
      const int link = picture.link;
      connect(button, &QToolButton::clicked, this, [this, link] { options_.openLink(link); });
    }
  }

  MakeLabel(page, "标签23", "取名方法：", 16, 480);
  MakeLabel(page, "标签24", "输入姓和出生日期》》生成高分名字》》双击高分名字看测评》》选择好名！", 120, 472, -1, 32);
  MakeLabel(page, "标签25", "特别申明：", 16, 512);
  auto* disclaimer = new ClickableLabel(QStringLiteral("取名软件结合周易易经五格等原理综合取名，名字仅供参考！"), page,
                                        [this] { options_.openLink(static_cast<int>(LinkControl::Label21)); });
  disclaimer->setObjectName(QStringLiteral("标签21"));
  disclaimer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The label is sized to its own text, so the clickable area ends where the sentence does;
  // mouseReleaseEvent only accepts releases inside that rect.
  disclaimer->setGeometry(120, 504, disclaimer->sizeHint().width(), 32);

  // Must be built after every widget exists and before followBirth runs just below, because
  // followBirth and every handler go through page_.
  page_ = std::make_unique<QtGenerationPage>(widgets_, options_.showMessage);

  // Gives the place picker the typed birth time only when BirthTimeProblem finds nothing wrong
  // with it, and nullopt otherwise, so a half-typed date clears the picker's birth. It is called
  // once right away, which matches the defaults 2015-1-1 8:08.
  const auto followBirth = [this] {
    const BirthTime birth = PageBirthTime(*page_);
    widgets_.place->SetBirth(BirthTimeProblem(birth) ? std::nullopt : std::optional<BirthTime>(birth));
  };
  for (QLineEdit* box : {w.birthYear, w.birthMonth, w.birthDay, w.birthHour, w.birthMinute}) {
    connect(box, &QLineEdit::textChanged, this, followBirth);
  }
  followBirth();

  connect(w.start, &QPushButton::clicked, this, [this] { StartGeneration(); });
  connect(w.stop, &QPushButton::clicked, this, [this] { StopGenerationRun(); });
  connect(copy, &QPushButton::clicked, this, [this] { CopyCandidateList(); });
  connect(clear, &QPushButton::clicked, this, [this] { ClearCandidateList(); });
  connect(w.results, &QAbstractItemView::doubleClicked, this, [this] { EvaluateListRow(*widgets_.results); });
  connect(w.candidates, &QAbstractItemView::doubleClicked, this, [this] { EvaluateListRow(*widgets_.candidates); });
  AddStarMenu(*w.results);
  AddStarMenu(*w.candidates);

  // Tab goes through the inputs as they read, row by row, then to 开始; Enter
  // in any box of the two rows starts the run, as the button does.
  QWidget* const order[] = {w.familyName,
                            w.sex,
                            w.givenLength,
                            w.fixedOption,
                            w.fixedPosition,
                            w.fixedCharacter,
                            page->findChild<QComboBox*>(QStringLiteral("组合框1")),
                            w.birthYear,
                            w.birthMonth,
                            w.birthDay,
                            w.birthHour,
                            w.birthMinute,
                            w.candidateOption,
                            w.threshold,
                            w.place->Edit(),
                            w.place->Province(),
                            w.place->City(),
                            w.start,
                            w.stop,
                            w.results,
                            w.candidates,
                            clear,
                            copy};
  // Each consecutive pair is chained, so focus moves from every control to the next one in the
  // array.
  for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  for (QLineEdit* box : {w.familyName, w.fixedCharacter, w.birthYear, w.birthMonth, w.birthDay, w.birthHour,
                         w.birthMinute, w.threshold, w.place->Edit()}) {
    connect(box, &QLineEdit::returnPressed, this, [this] {
      // Same guard as the button: Enter does nothing while Start is disabled.
      if (widgets_.start->isEnabled()) StartGeneration();
    });
  }
}

GenerationView::~GenerationView() = default;

BirthTime GenerationView::BirthTyped() const { return PageBirthTime(*page_); }

void GenerationView::StartGeneration() {
  // A second start while running_ is set returns at once.
  if (running_) return;
  // A place that names no single county would quietly be Beijing time.
  if (const QString problem = widgets_.place->Problem(); !problem.isEmpty()) {
    options_.showMessage(problem, MessageIcon::Information);
    return;
  }
  running_ = true;
  // Without library settings from the window, the defaults are used.
  const LibrarySettings libraries = options_.libraries ? *options_.libraries : DefaultLibrarySettings();
  bool birthHandedOver = false;
  ProgramState& state = *options_.state;
  // state and birthHandedOver are captured by reference from this stack frame. That is why
  // onRunPause is cleared as soon as RunGeneration returns.
  page_->onRunPause = [&state, &birthHandedOver](const RunOutcome& soFar) {
    KeepRunOutcome(state, soFar, birthHandedOver);
  };
  const RunOutcome outcome = RunGeneration(*page_, libraries, options_.runSeed);
  page_->onRunPause = nullptr;
  // The final outcome is kept with the same flag, so a birth time already stored at a pause is not
  // stored again.
  KeepRunOutcome(state, outcome, birthHandedOver);
  running_ = false;
}

void GenerationView::StopGenerationRun() { StopGeneration(*page_); }

void GenerationView::CopyCandidateList() { CopyCandidates(*page_); }

void GenerationView::ClearCandidateList() { ClearCandidates(*page_); }

// Builds the evaluation from the page's current inputs, including birth, place, family name,
// length and sex, not from those in force when the row was produced.
void GenerationView::EvaluateListRow(RowListView& list) {
  const std::optional<QString> selected = list.SelectedRowText();
  if (!selected) return;
  const GenerationWidgets& w = widgets_;
  ListRowChoice choice;
  choice.birth = {w.birthYear->text(), w.birthMonth->text(), w.birthDay->text(), w.birthHour->text(),
                  w.birthMinute->text()};
  choice.place = w.place->Text();
  choice.familyName = ToGbk(w.familyName->text());
  choice.row = ParseResultRow(ToGbk(*selected), ToGbk(w.givenLength->currentText()));
  // male is true only when the text is exactly 男.
  choice.male = w.sex->currentText() == QString::fromUtf8("男");
  options_.evaluate(choice);
}

// The row is parsed with the current given-name length, and a row with no given name is never
// starred. The lookup key is the trimmed family name plus the given name; for example, 林 and 一凡
// give 林一凡.
bool GenerationView::ListRowStarred(const QString& rowText) const {
  const auto row = ParseResultRow(ToGbk(rowText), ToGbk(widgets_.givenLength->currentText()));
  if (!row || row->givenName.empty()) return false;
  // The favourites are opened at their first use, not to paint a list.
  if (!starredNames_) {
    FavouritesKeeper& keeper = options_.favourites->Keeper();
    // While the keeper is unopened, nothing is cached, so this check repeats on every paint and no
    // star is drawn.
    if (!keeper.Opened()) return false;
    starredNames_ = keeper.StarredNames();
  }
  return starredNames_->contains(widgets_.familyName->text().trimmed() + ToQString(row->givenName));
}

void GenerationView::AddStarMenu(RowListView& list) {
  // The delegate is parented to the list, so it lives exactly as long as the list.
  list.setItemDelegate(new StarMarkDelegate([this](const QString& text) { return ListRowStarred(text); }, &list));
  // The lists repaint at every frame of a run: they read the names from here,
  // not from the database.
  connect(&options_.favourites->Keeper(), &FavouritesKeeper::Changed, list.viewport(), [this, &list] {
    // Dropping the cache makes the next paint reread StarredNames. Using the viewport as context
    // ends the connection when the list goes.
    starredNames_.reset();
    list.viewport()->update();
  });
  list.setToolTip(QStringLiteral("双击名字看评测；右键单击可收藏（收藏的名字标 ★）"));
  list.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&list, &QWidget::customContextMenuRequested, this, [this, &list](const QPoint& at) {
    const QModelIndex index = list.indexAt(at);
    if (!index.isValid()) return;
    // The row under the cursor is selected first, because both menu actions work on the selected
    // row.
    list.selectRow(index.row());
    QMenu menu(this);
    menu.addAction(QStringLiteral("收藏 / 取消收藏这个名字"), this, [this, &list] { StarListRow(list); });
    menu.addAction(QStringLiteral("查看评测"), this, [this, &list] { EvaluateListRow(list); });
    menu.exec(list.viewport()->mapToGlobal(at));
  });
}

// Stars the selected row using the page's current family name, sex and typed birth time, minute
// included. Rows that fail to parse, or that have no given name, are ignored.
void GenerationView::StarListRow(RowListView& list) {
  const std::optional<QString> selected = list.SelectedRowText();
  if (!selected) return;
  const GenerationWidgets& w = widgets_;
  const auto row = ParseResultRow(ToGbk(*selected), ToGbk(w.givenLength->currentText()));
  if (!row || row->givenName.empty()) return;
  Favourite f;
  f.family = w.familyName->text().trimmed();
  f.given = ToQString(row->givenName);
  f.sex = w.sex->currentText();
  const BirthTime birth = PageBirthTime(*page_);
  f.birth = {birth.year, birth.month, birth.day, birth.hour, birth.minute};
  options_.favourites->ToggleStar(f);
}

}  // namespace velmora

#include "generation_view.moc"
