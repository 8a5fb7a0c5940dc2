// The main window's favourites and exports: the stars on the generation
// page's lists and on the evaluation page, the favourites dialog, the
// comparison and the report as PDF.
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>

#include "evaluation/result_row.h"
#include "platform/gbk.h"
#include "shell/finder_tips.h"
#include "shell/full_text_tips.h"
#include "shell/screen_fit.h"
#include "shell/compare_dialog.h"
#include "shell/export.h"
#include "shell/finder_page.h"
#include "shell/gbk_qt.h"
#include "shell/place_picker.h"
#include "shell/main_window.h"
#include "shell/row_list.h"

namespace velmora {

namespace {

// A 24-pixel-high button at a fixed place, named by objectName so tests can find it, with
// autoDefault off so it does not take the default-button role when it gets focus.
QPushButton* SmallButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int width) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setGeometry(x, y, width, 24);
  button->setAutoDefault(false);
  return button;
}

// Draws a gold ★ at the right end of the rows whose name is starred (and,
// as the lists' own delegate does, shows a cut row whole as a tooltip).
class StarMarkDelegate final : public FullTextTipDelegate {
 public:
  // The predicate gets a row's displayed text and answers whether its name is starred; it runs on
  // every paint of every row, so it has to be cheap.
  StarMarkDelegate(std::function<bool(const QString&)> starred, QObject* parent)
      : FullTextTipDelegate(parent), starred_(std::move(starred)) {}

  // The base delegate paints the row first, then the star goes on top, right-aligned 4 pixels in
  // from the cell's edge; a selected row takes the palette's highlighted-text colour so the star
  // stays visible on the selection.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    FullTextTipDelegate::paint(painter, option, index);
    if (!starred_(index.data().toString())) return;
    painter->save();
    painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                           : QColor(0xc0, 0x80, 0x00));
    painter->drawText(option.rect.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("★"));
    painter->restore();
  }

 private:
  std::function<bool(const QString&)> starred_;
};

}  // namespace

// Parses the row with the chosen given-name length to recover the given name, then puts the
// generation page's trimmed family name in front of it to form the full name looked up in the
// cached set; rows that do not parse or have no given name are never starred.
bool MainWindow::ListRowStarred(const QString& rowText) const {
  const auto row = ParseResultRow(ToGbk(rowText), ToGbk(generation_.givenLength->currentText()));
  if (!row || row->givenName.empty()) return false;
  // The favourites are opened at their first use, not to paint a list.
  if (!starredNames_) {
    // A store not yet opened makes every row read as unstarred; once it is open, the names are
    // fetched once into starredNames_ and reused until a change clears them.
    if (!favourites_->Opened()) return false;
    starredNames_ = favourites_->StarredNames();
  }
  return starredNames_->contains(generation_.familyName->text().trimmed() + ToQString(row->givenName));
}

void MainWindow::AddStarMenu(RowListView& list) {
  // The delegate is parented to the list, so it goes when the list does.
  list.setItemDelegate(new StarMarkDelegate([this](const QString& text) { return ListRowStarred(text); }, &list));
  // The lists repaint at every frame of a run: they read the names from here,
  // not from the database.
  connect(favourites_, &FavouritesKeeper::Changed, list.viewport(), [this, &list] {
    // Dropping the cache makes the next paint fetch the names again; updating the viewport asks
    // for that paint.
    starredNames_.reset();
    list.viewport()->update();
  });
  list.setToolTip(QStringLiteral("双击名字看评测；右键单击可收藏（收藏的名字标 ★）"));
  list.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&list, &QWidget::customContextMenuRequested, this, [this, &list](const QPoint& at) {
    // A right-click outside any row shows no menu; a click on a row selects it first, because
    // starring reads the selected row.
    const QModelIndex index = list.indexAt(at);
    if (!index.isValid()) return;
    list.selectRow(index.row());
    QMenu menu(this);
    menu.addAction(QStringLiteral("收藏 / 取消收藏这个名字"), this, [this, &list] { StarListRow(list); });
    menu.addAction(QStringLiteral("查看评测"), this, [this, &list] { EvaluateListRow(list); });
    // exec blocks until the menu closes; the point arrives in viewport coordinates and is mapped
    // from there.
    menu.exec(list.viewport()->mapToGlobal(at));
  });
}

// Toggles the selected row's name: a full name already in the store is unstarred, otherwise it is
// starred with the page's sex and birth time. With family 李 and a parsed given name 明华 the key is
// 李明华.
void MainWindow::StarListRow(RowListView& list) {
  const std::optional<QString> selected = list.SelectedRowText();
  if (!selected) return;
  const GenerationWidgets& w = generation_;
  const auto row = ParseResultRow(ToGbk(*selected), ToGbk(w.givenLength->currentText()));
  if (!row || row->givenName.empty()) return;
  Favourite f;
  f.family = w.familyName->text().trimmed();
  f.given = ToQString(row->givenName);
  if (favourites_->StarredNames().contains(f.FullName())) {
    favourites_->Unstar(f.family, f.given);
    return;
  }
  f.sex = w.sex->currentText();
  // The birth time comes from the generation page's own fields; only year through minute go into
  // the favourite.
  const BirthTime birth = PageBirthTime(*page_);
  f.birth = {birth.year, birth.month, birth.day, birth.hour, birth.minute};
  favourites_->Star(f);
}

// Adds the star toggle beside the evaluation name plus the favourites and PDF buttons, and keeps
// the star's look in step with both name fields and with every change to the favourites.
void MainWindow::AddFavouriteControls(QWidget* page) {
  // ☆ stands in the gap between the minute box and 开始分析.
  evaluationStar_ = SmallButton(page, "按钮_收藏", QStringLiteral("☆"), 556, 6, 24);
  evaluationStar_->setToolTip(QStringLiteral("收藏这个名字"));
  auto* open = SmallButton(page, "按钮_收藏夹", QStringLiteral("收藏夹…"), 480, 470, 96);
  auto* pdf = SmallButton(page, "按钮_导出PDF", QStringLiteral("导出 PDF…"), 584, 470, 96);
  connect(evaluationStar_, &QPushButton::clicked, this, [this] { StarEvaluatedName(); });
  connect(open, &QPushButton::clicked, this, [this] { OpenFavourites(); });
  connect(pdf, &QPushButton::clicked, this, [this] { ExportReportPdf(); });
  connect(evaluationFamily_, &QLineEdit::textChanged, this, [this] { UpdateEvaluationStar(); });
  connect(evaluationGiven_, &QLineEdit::textChanged, this, [this] { UpdateEvaluationStar(); });
  connect(favourites_, &FavouritesKeeper::Changed, this, [this] { UpdateEvaluationStar(); });
}

// Shows ★ only when both trimmed fields are filled and family plus given, joined with no
// separator, is in the store; otherwise ☆.
void MainWindow::UpdateEvaluationStar() {
  const QString family = evaluationFamily_->text().trimmed();
  const QString given = evaluationGiven_->text().trimmed();
  // Only once the store is open: typing must not touch the disk.
  const bool starred = !family.isEmpty() && !given.isEmpty() && favourites_->Opened() &&
                       favourites_->StarredNames().contains(family + given);
  evaluationStar_->setText(starred ? QStringLiteral("★") : QStringLiteral("☆"));
  evaluationStar_->setToolTip(starred ? QStringLiteral("已收藏；再点一下取消") : QStringLiteral("收藏这个名字"));
}

// With either name field empty it only shows a message. Otherwise it unstars a known name or stars
// a new one, reading the birth fields as integers from their GBK text and taking the sex from the
// box found by objectName, left out if there is no such box.
void MainWindow::StarEvaluatedName() {
  Favourite f;
  f.family = evaluationFamily_->text().trimmed();
  f.given = evaluationGiven_->text().trimmed();
  if (f.family.isEmpty() || f.given.isEmpty()) {
    ShowMessage(QStringLiteral("先填好姓和名，再收藏。"), MessageIcon::Information);
    return;
  }
  if (favourites_->StarredNames().contains(f.FullName())) {
    favourites_->Unstar(f.family, f.given);
  } else {
    if (auto* sex = findChild<QComboBox*>(QStringLiteral("组合框_性别2"))) f.sex = sex->currentText();
    f.birth = {IntegerFieldValue(ToGbk(evaluationBirth_[0]->text())), IntegerFieldValue(ToGbk(evaluationBirth_[1]->text())),
               IntegerFieldValue(ToGbk(evaluationBirth_[2]->text())), IntegerFieldValue(ToGbk(evaluationBirth_[3]->text())),
               IntegerFieldValue(ToGbk(evaluationBirth_[4]->text()))};
    favourites_->Star(f);
  }
  UpdateEvaluationStar();
}

// The fields are filled before Analyse because it reads the name and birth time from them; a
// favourite without a sex keeps the box's current choice. Toolbar button 1 is checked so the
// toolbar matches the page shown.
void MainWindow::EvaluateFavourite(const Favourite& f) {
  evaluationFamily_->setText(f.family);
  evaluationGiven_->setText(f.given);
  const int values[5] = {f.birth.year, f.birth.month, f.birth.day, f.birth.hour, f.birth.minute};
  for (int i = 0; i < 5; ++i) evaluationBirth_[i]->setText(QString::number(values[i]));
  if (auto* sex = findChild<QComboBox*>(QStringLiteral("组合框_性别2")); sex && !f.sex.isEmpty()) {
    sex->setCurrentText(f.sex);
  }
  Analyse();
  pages_->setCurrentIndex(kEvaluationPage);
  toolbar_->button(1)->setChecked(true);
}

QWidget* MainWindow::BuildFinderPage() {
  FinderPageOptions options;
  // The finder uses the libraries given in the options, or the defaults when none were given.
  options.libraries = options_.libraries ? *options_.libraries : DefaultLibrarySettings();
  options.favourites = favourites_;
  options.showMessage = [this](const QString& text, MessageIcon icon) { ShowMessage(text, icon); };
  // The finder's names open their report as the generation page's lists do:
  // the birth fields go to the evaluation page with the name.
  options.evaluate = [this](const FinderRow& row, const FavouriteBirth& birth, const QString& sex,
                            const QString& place) {
    // The place goes into the evaluation page's picker before EvaluateFavourite, so the analysis
    // it runs sees it.
    evaluationPlace_->SetText(place);
    Favourite f;
    f.family = row.family;
    f.given = row.given;
    f.sex = sex;
    f.birth = birth;
    EvaluateFavourite(f);
  };
  options.openFavourites = [this] { OpenFavourites(); };
  options.chooseSavePath = [this](const QString& title, const QString& name, const QString& filter) {
    return ChooseSavePath(title, name, filter);
  };
  options.runDialog = [this](QDialog& dialog) { RunDialog(dialog); };
  finder_ = new FinderPage(std::move(options));
  PolishFinderPage(*finder_);
  return finder_;
}

// One column per chosen favourite, in the order given, shown in a modal comparison dialog.
void MainWindow::CompareFavourites(const std::vector<Favourite>& chosen) {
  std::vector<CompareColumn> columns;
  columns.reserve(chosen.size());
  for (const Favourite& f : chosen) {
    // Ranked again for its own saved query: right after a restart too.
    columns.push_back(DescribeFavourite(f));
  }
  CompareDialog dialog(columns, this);
  // RunDialog goes through the runDialog seam when one is set, so tests can answer the dialog.
  RunDialog(dialog);
}

void MainWindow::OpenFavourites() {
  FavouritesActions actions;
  actions.evaluate = [this](const Favourite& f) { EvaluateFavourite(f); };
  actions.compare = [this](const std::vector<Favourite>& chosen, QWidget*) { CompareFavourites(chosen); };
  actions.chooseSavePath = [this](const QString& title, const QString& name, const QString& filter) {
    return ChooseSavePath(title, name, filter);
  };
  actions.showMessage = [this](const QString& text, MessageIcon icon) { ShowMessage(text, icon); };
  FavouritesDialog dialog(*favourites_, std::move(actions), this);
  RunDialog(dialog);
  // The star beside the evaluation name is refreshed once the dialog closes, since names may have
  // been starred or unstarred in it.
  UpdateEvaluationStar();
}

void MainWindow::ExportReportPdf() {
  // An empty report means nothing has been analysed yet, so there is nothing to export.
  if (report_->document()->isEmpty()) {
    ShowMessage(QStringLiteral("先分析一个名字，再导出它的评测。"), MessageIcon::Information);
    return;
  }
  const QString name = evaluationFamily_->text().trimmed() + evaluationGiven_->text().trimmed();
  const QString path =
      ChooseSavePath(QStringLiteral("导出评测为 PDF"), name + QStringLiteral("-评测.pdf"), QStringLiteral("PDF 文件 (*.pdf)"));
  // An empty path means the choice was cancelled; a failed write shows its error text.
  if (path.isEmpty()) return;
  QString error;
  if (!WritePdf(path, *report_->document(), name, &error)) ShowMessage(error, MessageIcon::Information);
}

// A chooseSavePath seam decides alone; otherwise a save dialog opens in the documents folder with
// the suggested name, fitted to the screen with the window's frame. A rejected dialog or no
// selection gives an empty string, which callers take as cancel.
QString MainWindow::ChooseSavePath(const QString& title, const QString& name, const QString& filter) {
  if (options_.seams.chooseSavePath) return options_.seams.chooseSavePath(title, name, filter);
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QFileDialog dialog(this, title, QDir(folder).filePath(name), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  FitDialogToScreen(dialog, this, DialogFrame());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace velmora
