// Stars, the favourites dialog, the comparison and the PDF of a report,
// through the real main window.
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>

#include "shell/compare_dialog.h"
#include "shell/favourites_view.h"
#include "shell/gbk_qt.h"
#include "shell/row_list.h"
#include "shell/shortlist_export.h"
#include "tests/shell/shell_harness.h"

namespace velmora::testing {
namespace {

void FillEvaluationPage(Harness& harness, const char* family, const char* given) {
  harness.Find<QLineEdit>("编辑框_性2")->setText(QString::fromUtf8(family));
  harness.Find<QLineEdit>("编辑框_名2")->setText(QString::fromUtf8(given));
  const char* birth[][2] = {
      {"编辑框2", "2016"}, {"编辑框3", "2"}, {"编辑框5", "9"}, {"编辑框12", "7"}, {"编辑框13", "5"}};
  for (const auto& box : birth) harness.Find<QLineEdit>(box[0])->setText(QString::fromUtf8(box[1]));
}

TEST(FavouritesInTheWindow, EvaluationStarKeepsTheNameWithItsBirthAndTogglesBack) {
  Harness harness;
  auto* star = harness.Find<QPushButton>("按钮_收藏");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->geometry(), QRect(556, 6, 24, 24));
  EXPECT_FALSE(harness.Window().Favourites().Opened()) << "nothing opened before the first use";

  star->click();  // no name yet
  ASSERT_EQ(harness.messages.size(), 1u);
  EXPECT_TRUE(harness.Window().Favourites().All().empty());

  FillEvaluationPage(harness, "林", "清扬");
  harness.Find<QComboBox>("组合框_性别2")->setCurrentIndex(1);
  star->click();
  const std::vector<Favourite> kept = harness.Window().Favourites().All();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].FullName(), QStringLiteral("林清扬"));
  EXPECT_EQ(kept[0].sex, QStringLiteral("女"));
  EXPECT_EQ(kept[0].birth, (FavouriteBirth{2016, 2, 9, 7, 5}));
  EXPECT_EQ(star->text(), QStringLiteral("★"));
  harness.Find<QLineEdit>("编辑框_名2")->setText(QStringLiteral("浩然"));
  EXPECT_EQ(star->text(), QStringLiteral("☆"));
  harness.Find<QLineEdit>("编辑框_名2")->setText(QStringLiteral("清扬"));
  EXPECT_EQ(star->text(), QStringLiteral("★"));
  star->click();
  EXPECT_TRUE(harness.Window().Favourites().All().empty());
  EXPECT_EQ(star->text(), QStringLiteral("☆"));
}

TEST(FavouritesInTheWindow, GenerationListRowsCanBeStarred) {
  Harness harness;
  harness.Window().StartGeneration();
  auto* results = harness.Find<RowListView>("超级列表框1");
  ASSERT_GT(results->Rows().rowCount(), 1);
  results->selectRow(1);
  harness.Window().StarListRow(*results);
  const std::vector<Favourite> kept = harness.Window().Favourites().All();
  ASSERT_EQ(kept.size(), 1u);
  const QString text = results->Rows().AllRows()[1];
  EXPECT_TRUE(text.startsWith(kept[0].FullName())) << text.toStdString();
  EXPECT_EQ(kept[0].family, QStringLiteral("林"));
  EXPECT_EQ(kept[0].birth, (FavouriteBirth{2015, 1, 1, 8, 8}));
  EXPECT_EQ(results->contextMenuPolicy(), Qt::CustomContextMenu);
  EXPECT_EQ(harness.Find<RowListView>("列表框1")->contextMenuPolicy(), Qt::CustomContextMenu);
  harness.Window().StarListRow(*results);  // again: taken back
  EXPECT_TRUE(harness.Window().Favourites().All().empty());
}

// The dialog lists the names; two picked compare side by side, one alone is
// refused with a message, and the CSV goes only where the save dialog says.
TEST(FavouritesInTheWindow, DialogComparesPickedNamesAndExportsOnlyWithAPath) {
  Harness harness;
  for (const char* given : {"清扬", "浩然", "子轩"}) {
    FillEvaluationPage(harness, "林", given);
    harness.Find<QPushButton>("按钮_收藏")->click();
  }
  std::vector<QString> compared;
  const QString csv = harness.Directory() + QStringLiteral("/kept.csv");
  harness.onDialog = [&](QDialog& dialog) {
    if (auto* compare = dynamic_cast<CompareDialog*>(&dialog)) {
      for (int c = 0; c < compare->Table()->columnCount(); ++c) {
        compared.push_back(compare->Table()->horizontalHeaderItem(c)->text());
      }
      return;
    }
    auto* favourites = dynamic_cast<FavouritesDialog*>(&dialog);
    ASSERT_NE(favourites, nullptr);
    QTableView* table = favourites->Table();
    ASSERT_EQ(table->model()->rowCount(), 3);
    table->selectRow(0);
    favourites->CompareSelected();  // one name: refused
    EXPECT_TRUE(compared.empty());
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    favourites->CompareSelected();
    favourites->ExportCsv();  // the save dialog is cancelled
    EXPECT_FALSE(QFile::exists(csv));
    harness.savePath = csv;
    favourites->ExportCsv();
  };
  harness.Find<QPushButton>("按钮_收藏夹")->click();
  EXPECT_EQ(compared, (std::vector<QString>{QStringLiteral("林清扬"), QStringLiteral("林子轩")}));
  ASSERT_FALSE(harness.messages.empty());
  EXPECT_TRUE(harness.messages.back().text.contains(QStringLiteral("2 至 5")));
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), 4);
  EXPECT_TRUE(text.contains(QStringLiteral("林浩然,林,浩然,男,2016-02-09 07:05")));
}

// The shortlist for the family: the chosen names (all when none is chosen)
// as a page and a picture beside it, with the note as the family typed it.
TEST(FavouritesInTheWindow, ShortlistPageAndPictureOfTheChosenNames) {
  Harness harness;
  for (const char* given : {"清扬", "浩然"}) {
    FillEvaluationPage(harness, "林", given);
    harness.Find<QPushButton>("按钮_收藏")->click();
  }
  const QString html = harness.Directory() + QStringLiteral("/share.html");
  harness.onDialog = [&](QDialog& dialog) {
    auto* favourites = dynamic_cast<FavouritesDialog*>(&dialog);
    ASSERT_NE(favourites, nullptr);
    const QAbstractItemModelTester tester(favourites->Table()->model(),
                                          QAbstractItemModelTester::FailureReportingMode::Fatal);
    favourites->Table()->model()->setData(favourites->Table()->model()->index(1, FavouritesModel::kNote),
                                          QStringLiteral("外婆说<好>"), Qt::EditRole);
    harness.savePath = html;
    favourites->ExportShortlist();
  };
  harness.Find<QPushButton>("按钮_收藏夹")->click();
  QFile page(html);
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(page.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral(">林清扬<")));
  EXPECT_TRUE(text.contains(QStringLiteral(">林浩然<")));
  EXPECT_TRUE(text.contains(QStringLiteral("外婆说&lt;好&gt;")));
  const QImage picture(harness.Directory() + QStringLiteral("/share.png"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), 1080);
  EXPECT_GT(picture.height(), 600);
}

// The picture's QR code holds the list as text; a list too long for one
// code that a phone can scan keeps its first names and says how many are
// left out, and text no code can hold leaves the picture without one.
TEST(FavouritesInTheWindow, ShortlistQrCodeHoldsTheNamesWithinWhatOneCodeCanTake) {
  auto entries = [](int count) {
    std::vector<ShortlistEntry> list;
    ShortlistEntry entry;
    entry.full = ToGbk(QStringLiteral("林浩然"));
    entry.pinyin = ToGbk(QStringLiteral("lín hào rán"));
    for (int i = 0; i < count; ++i) list.push_back(entry);
    return list;
  };
  const std::string few = ShortlistQrText(entries(2));
  EXPECT_EQ(few, "名字候选\n林浩然 lín hào rán\n林浩然 lín hào rán");
  const std::string many = ShortlistQrText(entries(300));
  EXPECT_LE(many.size(), 1200u);
  EXPECT_NE(many.find("见图片"), std::string::npos) << many;
  for (const std::string& text : {few, many}) {
    const QImage code = QrCodeImage(text);
    ASSERT_FALSE(code.isNull());
    EXPECT_EQ(code.width(), code.height());
    EXPECT_EQ(code.pixelColor(0, 0), QColor(Qt::white)) << "quiet zone";
    EXPECT_EQ(code.pixelColor(4, 4), QColor(Qt::black)) << "finder pattern";
  }
  EXPECT_TRUE(QrCodeImage(std::string(5000, 'x')).isNull());
  EXPECT_TRUE(QrCodeImage(std::string("a\0b", 3)).isNull());
  EXPECT_GT(ShortlistImage(entries(2)).height(), ShortlistImage({}).height() + 300) << "the code sits under the cards";
}

TEST(FavouritesInTheWindow, ComparisonShowsGridsAndScoreOfEachName) {
  Favourite f;
  f.family = QStringLiteral("林");
  f.given = QStringLiteral("清扬");
  f.birth = {2016, 2, 9, 7, 5};
  f.sex = QStringLiteral("女");
  const CompareColumn column = DescribeFavourite(f);
  EXPECT_EQ(column.name, QStringLiteral("林清扬"));
  EXPECT_EQ(column.grids.count(QLatin1Char('\n')), 4);
  for (const char* grid : {"天格", "人格", "地格", "外格", "总格"})
    EXPECT_TRUE(column.grids.contains(QString::fromUtf8(grid)));
  bool number = false;
  column.score.toInt(&number);
  EXPECT_TRUE(number) << column.score.toStdString();
  EXPECT_TRUE(column.pinyin.startsWith(QStringLiteral("lín qīng"))) << column.pinyin.toStdString();
  EXPECT_TRUE(column.meaning.startsWith(QStringLiteral("清："))) << column.meaning.toStdString();
  EXPECT_EQ(column.meaning.count(QLatin1Char('\n')), 1);
  EXPECT_FALSE(column.sound.isEmpty());
  // The rank is the core's for the favourite's own saved query: what a
  // search for that birth and sex gave the name, with nothing held in the
  // window (as after a restart).
  const std::optional<FinderName> ranked = RankName(FavouriteQuery(f), ToGbk(f.given));
  ASSERT_TRUE(ranked);
  EXPECT_EQ(column.rank, QString::number(ranked->rank));
  EXPECT_EQ(column.runScore, QString::number(ranked->score));
  QStringList reasons;
  for (const RankReason& r : ranked->reasons) reasons << ToQString(ReasonText(r));
  EXPECT_EQ(column.reasons, reasons.join(QLatin1Char('\n')));
  // Another birth is another query: the rank follows the saved one.
  Favourite other = f;
  other.sex = QStringLiteral("男");
  EXPECT_EQ(DescribeFavourite(other).rank, QString::number(RankName(FavouriteQuery(other), ToGbk(f.given))->rank));
}

TEST(FavouritesInTheWindow, ReportPdfIsWrittenOnlyToTheChosenPath) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  Harness harness;
  auto* pdf = harness.Find<QPushButton>("按钮_导出PDF");
  pdf->click();  // no report yet
  EXPECT_EQ(harness.messages.size(), 1u);
  EXPECT_TRUE(harness.saveDialogTitles.empty());
  FillEvaluationPage(harness, "林", "清扬");
  harness.Find<QPushButton>("按钮_分析")->click();
  pdf->click();  // cancelled
  EXPECT_EQ(harness.saveDialogTitles.size(), 1u);
  const QString path = harness.Directory() + QStringLiteral("/report.pdf");
  EXPECT_FALSE(QFile::exists(path));
  harness.savePath = path;
  pdf->click();
  ASSERT_TRUE(QFile::exists(path));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(20000));
  // The text as written, not read back through NFKC: a reader searching the
  // PDF finds only what its text layer holds.
  const QString body =
      QString::fromUtf8(text.readAllStandardOutput()).remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
  const QString report = harness.Find<QTextEdit>("超级编辑框1")->toPlainText();
  // Every line of the report's head is in the PDF's text.
  for (const QString& line : report.split(QLatin1Char('\n')).mid(0, 8)) {
    const QString plain = QString(line).remove(QLatin1Char(' ')).remove(QLatin1Char('-')).trimmed();
    EXPECT_TRUE(body.contains(plain)) << line.toStdString();
  }
  // The name's insights come with it, at the end of the report.
  ASSERT_TRUE(report.contains(QStringLiteral("名字解读")));
  EXPECT_TRUE(body.contains(QStringLiteral("名字解读")));
  for (const char* row : {"读音：", "字义：", "出处："}) {
    EXPECT_TRUE(body.section(QStringLiteral("名字解读"), 1).contains(QString::fromUtf8(row))) << row;
  }
}

// The favourites' folder cannot be made (a file stands where it should be,
// as on a full or locked-down disk): the first star says so plainly, the
// program goes on without favourites and the file in the way is untouched.
TEST(FavouritesInTheWindow, NoPlaceForTheDatabaseIsToldOnceAndTheWindowGoesOn) {
  HarnessOptions options;
  options.favouritesFile = "blocked/favourites.sqlite";
  Harness harness(options);
  const QString blocker = harness.Directory() + QStringLiteral("/blocked");
  {
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a folder");
  }
  FillEvaluationPage(harness, "林", "清扬");
  harness.Find<QPushButton>("按钮_收藏")->click();
  ASSERT_FALSE(harness.messages.empty());
  EXPECT_TRUE(harness.messages.front().text.contains(QStringLiteral("不能使用收藏夹")))
      << harness.messages.front().text.toStdString();
  EXPECT_TRUE(harness.Window().Favourites().All().empty());
  EXPECT_EQ(harness.Find<QPushButton>("按钮_收藏")->text(), QStringLiteral("☆"));

  // Everything else works as before.
  harness.Window().Analyse();
  EXPECT_TRUE(harness.Find<QTextEdit>("超级编辑框1")->toPlainText().contains(QStringLiteral("林清扬")));
  harness.Window().StartGeneration();
  EXPECT_GT(Rows(*harness.Find<RowListView>("超级列表框1")).size(), 0u);
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("not a folder"));
}

}  // namespace
}  // namespace velmora::testing
