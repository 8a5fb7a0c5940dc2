/*
 * Builds the side-by-side comparison of kept names. FavouriteQuery turns a favourite into the
 * finder query it is ranked by. DescribeFavourite runs the evaluation report and the name profile
 * on that favourite and flattens both into the text cells of one CompareColumn. CompareDialog lays
 * the columns out as a read-only table with one row per field. Row heights are measured again
 * after every resize, once the stretched columns have their widths.
 */
#include "shell/compare_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "evaluation/evaluation_report.h"
#include "evaluation/name_insights.h"
#include "finder/name_profile.h"
#include "knowledge/name_insight_texts.h"
#include "knowledge/numerology.h"
#include "shell/favourites_view.h"
#include "shell/gbk_qt.h"

namespace velmora {

namespace {

// Formats one of the five grids as title, number and luck class in full-width brackets, e.g. "人格
// 23（吉）". When the numerology table gives the number no luck class, a dash stands in the brackets
// instead.
QString GridLine(const char* title, int number) {
  const QString luck = ToQString(LookUpNumerology(number).luckClass);
  return QStringLiteral("%1 %2（%3）")
      .arg(QString::fromUtf8(title))
      .arg(number)
      .arg(luck.isEmpty() ? QStringLiteral("—") : luck);
}

}  // namespace

FinderQuery FavouriteQuery(const Favourite& f) {
  FinderQuery query;
  query.family = ToGbk(f.family);
  // Any sex text other than exactly "女", an empty one included, is ranked as male.
  query.sex = f.sex == QStringLiteral("女") ? Sex::Female : Sex::Male;
  // Only year, month, day and hour go into the query's birth time; the minute is passed only to
  // the report below.
  query.birth = BirthTime{f.birth.year, f.birth.month, f.birth.day, f.birth.hour};
  // The fixed character is set only when both a character and a position above zero were kept;
  // otherwise the query keeps its defaults.
  if (!f.fixed.isEmpty() && f.fixedPosition > 0) {
    query.fixed = ToGbk(f.fixed);
    query.fixedPosition = f.fixedPosition;
  }
  return query;
}

CompareColumn DescribeFavourite(const Favourite& f) {
  CompareColumn c;
  c.name = f.FullName();
  // The sex follows the birth text after a full-width comma only when one was kept.
  c.birth = FavouriteBirthText(f.birth) + (f.sex.isEmpty() ? QString() : QStringLiteral("，") + f.sex);
  EvaluationContext context;
  // The favourite's own month and day are passed as decimal text, e.g. month 3 becomes "3".
  context.evaluationMonth = std::to_string(f.birth.month);
  context.evaluationDay = std::to_string(f.birth.day);
  const BirthTime birth{f.birth.year, f.birth.month, f.birth.day, f.birth.hour, f.birth.minute};
  // No row score is passed, so the report computes its own score, as the evaluation page does for
  // a name typed there.
  const EvaluationReport report = EvaluateName(ToGbk(f.family), ToGbk(f.given), birth, std::nullopt, context);
  const FiveGrids& g = report.grids;
  c.grids = QStringList{GridLine("天格", g.heaven), GridLine("人格", g.person), GridLine("地格", g.earth),
                        GridLine("外格", g.outer), GridLine("总格", g.total)}
                .join(QLatin1Char('\n'));
  c.score = ToQString(report.score);
  const QString dash = QStringLiteral("—");
  // The profile is ranked by the query the favourite was kept with, so its rank and reasons follow
  // that sex, birth and fixed character.
  const NameProfile profile = ProfileName(FavouriteQuery(f), ToGbk(f.given));
  const NameInsightRecord& insight = profile.insights;
  QStringList readings;
  for (const std::string& reading : insight.readings) readings << ToQString(reading);
  c.pinyin = readings.join(QLatin1Char(' '));
  QStringList sound;
  for (const SoundWarning& w : insight.sound) sound << ToQString(w.reason);
  for (const HomophoneHit& h : insight.homophones) {
    sound << QStringLiteral("听起来像“%1”：%2").arg(ToQString(h.soundsLike), ToQString(h.reason));
  }
  // "无" is shown only when there are neither sound warnings nor homophones.
  c.sound = sound.isEmpty() ? QStringLiteral("无") : sound.join(QLatin1Char('\n'));
  QStringList meaning;
  QStringList popularity;
  for (const CharacterInsight& ch : insight.given) {
    meaning << QStringLiteral("%1：%2").arg(ToQString(ch.character), ch.gloss.empty() ? dash : ToQString(ch.gloss));
    if (!ch.popularity.empty())
      popularity << QStringLiteral("%1字%2").arg(ToQString(ch.character), ToQString(ch.popularity));
  }
  c.meaning = meaning.join(QLatin1Char('\n'));
  // The whole name's commonness goes first, ahead of the per-character lines, and is left out when
  // the band is unknown.
  if (profile.band != NameBand::Unknown) popularity.prepend(QStringLiteral("名字") + CommonnessText(profile.band));
  c.popularity = popularity.isEmpty() ? dash : popularity.join(QLatin1Char('\n'));
  // The source the rank counts, as the finder shows it, with the same caveat.
  c.source = dash;
  if (profile.rank && !profile.rank->source.empty()) {
    c.source = ToQString(profile.rank->source);
    if (profile.rank->sourceApart) c.source += ToQString(NameInsightText("source_apart"));
  }
  if (profile.rank) {
    c.runScore = QString::number(profile.rank->score);
    c.rank = QString::number(profile.rank->rank);
    QStringList reasons;
    for (const RankReason& r : profile.rank->reasons) reasons << ToQString(ReasonText(r));
    c.reasons = reasons.join(QLatin1Char('\n'));
  } else {
    // A name the profile cannot rank gets a dash in all three rank cells.
    c.runScore = c.rank = c.reasons = dash;
  }
  return c;
}

CompareDialog::CompareDialog(const std::vector<CompareColumn>& columns, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("名字对比"));
  setWindowTitle(QStringLiteral("名字对比"));
  // The order of these rows must match the values array below and the header indexes 3, 4 and 5
  // used for the tooltips.
  const char* const kRows[] = {"出生", "拼音", "五格", "评测分", "数理分", "综合",
                               "理由", "读音", "字义", "常见度", "出处"};
  const int rowCount = static_cast<int>(std::size(kRows));
  table_ = new QTableWidget(rowCount, static_cast<int>(columns.size()), this);
  table_->setObjectName(QStringLiteral("名字对比_表格"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(true);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  QStringList rowHeaders;
  for (const char* row : kRows) rowHeaders << QString::fromUtf8(row);
  table_->setVerticalHeaderLabels(rowHeaders);
  // The two scores differ by design: say which is which.
  table_->verticalHeaderItem(3)->setToolTip(QStringLiteral("评测报告开头的总分（双击名字看到的那一个）"));
  table_->verticalHeaderItem(4)->setToolTip(QStringLiteral("按宝宝取名的规则算的分，和名字精选表中的数理分相同"));
  table_->verticalHeaderItem(5)->setToolTip(
      QStringLiteral("名字精选的 0–100 分：数理分之外还看读音、用字、出处、常见度和书写；按收藏时的出生和性别算"));
  QStringList names;
  for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
    const CompareColumn& c = columns[static_cast<size_t>(col)];
    names << c.name;
    // One entry per row of kRows, in the same order; adding a row means adding it in both places.
    const QString values[] = {c.birth,   c.pinyin, c.grids,   c.score,      c.runScore, c.rank,
                              c.reasons, c.sound,  c.meaning, c.popularity, c.source};
    for (int row = 0; row < rowCount; ++row) {
      auto* item = new QTableWidgetItem(values[row]);
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
      table_->setItem(row, col, item);
    }
  }
  table_->setHorizontalHeaderLabels(names);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Row heights follow the wrapped text once the columns have their width
  // (resizeEvent); measured earlier, every line would wrap at a few pixels.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table_->setFocusPolicy(Qt::NoFocus);
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

  auto* close = new QPushButton(QStringLiteral("关闭"), this);
  // The button does not become the default, so Enter pressed in the dialog does not press it.
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(close, 0, Qt::AlignRight);
  // The width grows with the number of names, e.g. three columns give 160 + 3 × 170 = 670 pixels
  // by 640.
  resize(160 + 170 * static_cast<int>(columns.size()), 640);
}

void CompareDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The header stretches its sections only after this event: measure then.
  QTimer::singleShot(0, this, [this] { table_->resizeRowsToContents(); });
}

}  // namespace velmora
