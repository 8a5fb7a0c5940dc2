#include "shell/evaluation_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>

#include "chart/day_master.h"
#include "evaluation/evaluation_report.h"
#include "evaluation/name_insights.h"
#include "finder/name_profile.h"
#include "platform/gbk.h"
#include "shell/export.h"
#include "shell/favourites_controller.h"
#include "shell/gbk_qt.h"
#include "shell/page_controls.h"
#include "shell/place_picker.h"
#include "shell/report_text.h"

namespace velmora {

EvaluationPage::EvaluationPage(EvaluationPageOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  QWidget* page = this;
  MakeLabel(page, "标签7", "姓：", 8, 8);
  family_ = MakeEdit(page, "编辑框_性2", "", 32, 8, 48);
  MakeLabel(page, "标签9", "名", 88, 8);
  given_ = MakeEdit(page, "编辑框_名2", "", 104, 8, 56);
  MakeLabel(page, "标签8", "性别", 168, 8);
  sex_ = MakeList(page, "组合框_性别2", {"男", "女"}, 0, 196, 8, 42);
  MakeLabel(page, "标签29", "出生日期：", 248, 8);
  struct BirthBox {
    const char* name;
    const char* unitName;
    const char* unit;
    int x;
    int width;
  };
  const BirthBox boxes[] = {
      {"编辑框2", "标签_年2", "年", 312, 40},  {"编辑框3", "标签_月2", "月", 368, 30},
      {"编辑框5", "标签_日2", "日", 414, 30},  {"编辑框12", "标签_时2", "时", 460, 30},
      {"编辑框13", "标签_分2", "分", 506, 30},
  };
  // The page starts with the generation page's starting date: an empty date
  // made a report of year 0 that no one could use.
  const char* const startTexts[5] = {"2015", "1", "1", "8", "8"};
  for (int i = 0; i < 5; ++i) {
    const BirthBox& box = boxes[i];
    birth_[i] = MakeEdit(page, box.name, startTexts[i], box.x, 8, box.width);
    MakeLabel(page, box.unitName, box.unit, box.x + box.width + 2, 8);
  }
  birth_[3]->setToolTip(QStringLiteral("出生的时（0–23）；不知道时辰就空着：按“时辰不详”只排三柱"));
  // Second row: the birthplace (true solar time); the third says what the
  // place does to the clock, or what is wrong with the date.
  MakeLabel(page, "标签_出生地", "出生地：", 8, 34);
  place_ = new PlacePicker(QStringLiteral("编辑框_出生地"), page, page);
  place_->setGeometry(56, 33, 420, 22);
  place_->Hint()->setGeometry(56, 58, 624, 20);
  birthNotice_ = MakeLabel(page, "标签_日期提示", "", 56, 58, 624, 20);
  birthNotice_->setStyleSheet(QStringLiteral("color: #c00000;"));
  birthNotice_->hide();
  const auto followBirth = [this] {
    const BirthTime birth = BirthTyped();
    place_->SetBirth(BirthTimeProblem(birth) ? std::nullopt : std::optional<BirthTime>(birth));
  };
  for (QLineEdit* box : birth_) {
    connect(box, &QLineEdit::textChanged, this, followBirth);
    connect(box, &QLineEdit::textEdited, this, [this] { SetBirthNotice({}); });
  }
  followBirth();
  // A notice stands where the hint does until the date or the place is changed.
  connect(place_, &PlacePicker::PlaceChanged, this, [this] { SetBirthNotice({}); });
  auto* analyse = MakeButton(page, "按钮_分析", "开始分析", 584, 6, 96, 24);
  connect(analyse, &QPushButton::clicked, this, [this] { Analyse(); });
  // Enter in any box of the row asks for the analysis, as the button does.
  for (QLineEdit* box : {family_, given_, birth_[0], birth_[1], birth_[2], birth_[3], birth_[4], place_->Edit()}) {
    connect(box, &QLineEdit::returnPressed, analyse, &QPushButton::click);
  }

  report_ = Named(new QTextEdit(page), "超级编辑框1");
  report_->setGeometry(8, 82, 680, 382);
  AddFavouriteControls();
  report_->setReadOnly(true);
  report_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void EvaluationPage::AddFavouriteControls() {
  const auto smallButton = [this](const char* name, const QString& caption, int x, int y, int width) {
    auto* button = Named(new QPushButton(caption, this), name);
    button->setGeometry(x, y, width, 24);
    button->setAutoDefault(false);
    return button;
  };
  // ☆ stands in the gap between the minute box and 开始分析.
  star_ = smallButton("按钮_收藏", QStringLiteral("☆"), 556, 6, 24);
  star_->setToolTip(QStringLiteral("收藏这个名字"));
  auto* open = smallButton("按钮_收藏夹", QStringLiteral("收藏夹…"), 480, 470, 96);
  auto* pdf = smallButton("按钮_导出PDF", QStringLiteral("导出 PDF…"), 584, 470, 96);
  FavouritesController* favourites = options_.favourites;
  connect(star_, &QPushButton::clicked, this, [this] { StarEvaluatedName(); });
  connect(open, &QPushButton::clicked, this, [favourites] { favourites->Open(); });
  connect(pdf, &QPushButton::clicked, this, [this] { ExportReportPdf(); });
  connect(family_, &QLineEdit::textChanged, this, [this] { UpdateStar(); });
  connect(given_, &QLineEdit::textChanged, this, [this] { UpdateStar(); });
  connect(&favourites->Keeper(), &FavouritesKeeper::Changed, this, [this] { UpdateStar(); });
  connect(favourites, &FavouritesController::DialogClosed, this, [this] { UpdateStar(); });
}

void EvaluationPage::UpdateStar() {
  const QString family = family_->text().trimmed();
  const QString given = given_->text().trimmed();
  const bool starred = !family.isEmpty() && !given.isEmpty() && options_.favourites->StarredIfOpen(family + given);
  star_->setText(starred ? QStringLiteral("★") : QStringLiteral("☆"));
  star_->setToolTip(starred ? QStringLiteral("已收藏；再点一下取消") : QStringLiteral("收藏这个名字"));
}

void EvaluationPage::StarEvaluatedName() {
  Favourite f;
  f.family = family_->text().trimmed();
  f.given = given_->text().trimmed();
  if (f.family.isEmpty() || f.given.isEmpty()) {
    options_.showMessage(QStringLiteral("先填好姓和名，再收藏。"), MessageIcon::Information);
    return;
  }
  f.sex = sex_->currentText();
  f.birth = {IntegerFieldValue(ToGbk(birth_[0]->text())), IntegerFieldValue(ToGbk(birth_[1]->text())),
             IntegerFieldValue(ToGbk(birth_[2]->text())), IntegerFieldValue(ToGbk(birth_[3]->text())),
             IntegerFieldValue(ToGbk(birth_[4]->text()))};
  options_.favourites->ToggleStar(f);
  UpdateStar();
}

void EvaluationPage::ShowFavourite(const Favourite& f) {
  family_->setText(f.family);
  given_->setText(f.given);
  const int values[5] = {f.birth.year, f.birth.month, f.birth.day, f.birth.hour, f.birth.minute};
  for (int i = 0; i < 5; ++i) birth_[i]->setText(QString::number(values[i]));
  if (!f.sex.isEmpty()) sex_->setCurrentText(f.sex);
  Analyse();
}

void EvaluationPage::SetPlaceText(const QString& text) { place_->SetText(text); }

void EvaluationPage::FocusFamilyName() { family_->setFocus(Qt::OtherFocusReason); }

void EvaluationPage::ExportReportPdf() {
  if (report_->document()->isEmpty()) {
    options_.showMessage(QStringLiteral("先分析一个名字，再导出它的评测。"), MessageIcon::Information);
    return;
  }
  const QString name = family_->text().trimmed() + given_->text().trimmed();
  const QString path = options_.chooseSavePath(QStringLiteral("导出评测为 PDF"), name + QStringLiteral("-评测.pdf"),
                                               QStringLiteral("PDF 文件 (*.pdf)"));
  if (path.isEmpty()) return;
  QString error;
  if (!WritePdf(path, *report_->document(), name, &error)) options_.showMessage(error, MessageIcon::Information);
}

void EvaluationPage::Analyse() {
  const std::string family = ToGbk(family_->text());
  const std::string given = ToGbk(given_->text());
  if (family.empty() || given.empty()) return;
  // An empty year, month or day is a date not yet given, not year 0; an
  // empty hour is an hour not known (时辰不详).
  QStringList missing;
  const char* const boxWords[3] = {"年", "月", "日"};
  for (int i = 0; i < 3; ++i) {
    if (birth_[i]->text().trimmed().isEmpty()) missing << QString::fromUtf8(boxWords[i]);
  }
  if (!missing.isEmpty()) {
    SetBirthNotice(QString::fromUtf8("请填写出生日期：") + missing.join(QString::fromUtf8("、")) +
                   QString::fromUtf8("还空着"));
    report_->clear();
    return;
  }
  const BirthTime birth = BirthTyped();
  // No row, so no score text of a run to show: the report gives the score
  // computed for this page's name and birth date.
  ShowEvaluation(family, given, birth, std::nullopt, sex_->currentText() == QString::fromUtf8("男"));
}

bool EvaluationPage::ShowListRow(const BirthTexts& birth, const QString& place, std::string_view familyName,
                                 const std::optional<ParsedResultRow>& row, bool male) {
  // The page takes the birth as typed, place included, and reads it as the run did.
  for (int i = 0; i < 5; ++i) birth_[i]->setText(birth[i]);
  place_->SetText(place);
  const BirthTime typed = BirthTyped();
  if (!row) return false;
  ShowEvaluation(familyName, row->givenName, typed, row->scoreText, male);
  return true;
}

bool EvaluationPage::CheckBirth(const BirthTime& birth) {
  const std::optional<std::string> problem = BirthTimeProblem(birth);
  SetBirthNotice(problem ? ToQString(*problem) : QString());
  if (!problem) return true;
  report_->clear();
  return false;
}

BirthTime EvaluationPage::BirthTyped() const {
  BirthTime birth{IntegerFieldValue(ToGbk(birth_[0]->text())), IntegerFieldValue(ToGbk(birth_[1]->text())),
                  IntegerFieldValue(ToGbk(birth_[2]->text())), IntegerFieldValue(ToGbk(birth_[3]->text())),
                  IntegerFieldValue(ToGbk(birth_[4]->text()))};
  birth.hourKnown = !birth_[3]->text().trimmed().isEmpty();
  return birth;
}

void EvaluationPage::SetBirthNotice(const QString& text) {
  birthNotice_->setText(text);
  birthNotice_->setVisible(!text.isEmpty());
  place_->Hint()->setVisible(text.isEmpty());
}

bool EvaluationPage::ApplyPlace(BirthTime& birth) {
  if (place_->ApplyTo(birth)) return true;
  SetBirthNotice(place_->Problem());
  report_->clear();
  return false;
}

void EvaluationPage::ShowEvaluation(std::string_view familyName, std::string_view givenName, const BirthTime& typed,
                                    std::optional<std::string_view> rowScore, bool male) {
  // No report, score or chart is made from a date that does not exist.
  if (!CheckBirth(typed)) return;
  BirthTime birth = typed;
  if (!ApplyPlace(birth)) return;
  EvaluationContext context;
  context.evaluationMonth = ToGbk(birth_[1]->text());
  context.evaluationDay = ToGbk(birth_[2]->text());
  context.flags = *options_.flags;
  const EvaluationReport report = EvaluateName(familyName, givenName, birth, rowScore, context);
  report_->clear();
  // A date the calendar cannot place leaves the chart empty: say so first.
  if (const auto notice = BirthRangeNotice(birth)) {
    AppendReportText(*report_, *notice, static_cast<uint32_t>(ReportColour::Red));
  }
  for (const ReportRun& run : report.runs) AppendReportText(*report_, run.text, static_cast<uint32_t>(run.colour));
  // The day master's reading stands as a section of its own after the report's rows.
  for (const std::string& piece : BirthReadingBlock(birth, report.chart)) {
    AppendReportText(*report_, piece, static_cast<uint32_t>(ReportColour::Blue));
  }
  // The section renders the name's profile, as the finder and the
  // comparison do, so its source carries the same verdict.
  FinderQuery query;
  query.family = std::string(familyName);
  query.sex = male ? Sex::Male : Sex::Female;
  query.birth = birth;
  for (const ReportRun& run : NameInsightRuns(ProfileName(query, givenName).insights)) {
    AppendReportText(*report_, run.text, static_cast<uint32_t>(run.colour));
  }
  // The report is read from its head, where the score stands.
  report_->moveCursor(QTextCursor::Start);
}

}  // namespace velmora
