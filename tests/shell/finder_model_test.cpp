// The finder's table: sorting, the window's own filters, streamed batches,
// and the files it exports (CSV, PDF).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "shell/export.h"
#include "shell/finder_model.h"

namespace velmora::testing {
namespace {

FinderRow Row(const char* given, const char* pinyin, int rank, qint64 score, Commonness band,
              const char* source = "", bool soundWarning = false) {
  FinderRow r;
  r.family = QStringLiteral("林");
  r.given = QString::fromUtf8(given);
  r.pinyin = QString::fromUtf8(pinyin);
  r.rank = rank;
  r.score = score;
  r.band = band;
  r.source = QString::fromUtf8(source);
  r.soundWarning = soundWarning;
  r.reasons = {QStringLiteral("+6 平仄相间")};
  return r;
}

// Streamed in the finder's order: best first, ties in its own order.
std::vector<FinderRow> Sample() {
  return {
      Row("子轩", "lín zǐ xuān", 90, 98, Commonness::VeryCommon),
      Row("清扬", "lín qīng yáng", 88, 100, Commonness::Uncommon, "《诗经·郑风》：清扬婉兮"),
      Row("浩然", "lín hào rán", 88, 95, Commonness::Common, "《孟子》：浩然之气"),
      Row("思远", "lín sī yuǎn", 70, 100, Commonness::Rare, "", true),
      Row("安", "lín ān", 60, 90, Commonness::Unknown),
  };
}

std::vector<QString> Names(const QAbstractItemModel& model) {
  std::vector<QString> names;
  for (int row = 0; row < model.rowCount(); ++row) {
    names.push_back(model.index(row, FinderTableModel::kName).data().toString().mid(1));
  }
  return names;
}

std::vector<QString> Q(std::initializer_list<const char*> names) {
  std::vector<QString> out;
  for (const char* n : names) out.push_back(QString::fromUtf8(n));
  return out;
}

TEST(FinderTable, SortsEachColumnByItsValueAndKeepsTheFindersOrderInTies) {
  const struct {
    int column;
    Qt::SortOrder order;
    std::vector<QString> expected;
  } cases[] = {
      {FinderTableModel::kRank, Qt::DescendingOrder, Q({"子轩", "清扬", "浩然", "思远", "安"})},
      {FinderTableModel::kRank, Qt::AscendingOrder, Q({"安", "思远", "清扬", "浩然", "子轩"})},
      // 100 above 98 and 95: numbers, not texts.
      {FinderTableModel::kScore, Qt::DescendingOrder, Q({"清扬", "思远", "子轩", "浩然", "安"})},
      // By band order, unknown first.
      {FinderTableModel::kCommonness, Qt::AscendingOrder, Q({"安", "子轩", "浩然", "清扬", "思远"})},
      // By sound, tone marks aside: an, hao, qing, si, zi.
      {FinderTableModel::kName, Qt::AscendingOrder, Q({"安", "浩然", "清扬", "思远", "子轩"})},
  };
  FinderTableModel model;
  model.Append(Sample());
  FinderProxyModel proxy;
  proxy.setSourceModel(&model);
  for (const auto& c : cases) {
    proxy.sort(c.column, c.order);
    EXPECT_EQ(Names(proxy), c.expected) << "column " << c.column << " order " << c.order;
  }
}

TEST(FinderTable, ColumnsShowTheNameItsSoundAndFigures) {
  FinderTableModel model;
  model.Append(Sample());
  model.SetStarred({QStringLiteral("林浩然")});
  const QStringList headers{"★", "名字", "拼音", "综合", "数理分", "平仄", "常见度", "出处"};
  ASSERT_EQ(model.columnCount(), headers.size());
  for (int c = 0; c < headers.size(); ++c) EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::DisplayRole), headers[c]);
  const QStringList row{"★", "林浩然", "lín hào rán", "88", "95", "平仄平", "常见", "孟子"};
  for (int c = 0; c < row.size(); ++c) EXPECT_EQ(model.index(2, c).data().toString(), row[c]) << "column " << c;
  EXPECT_EQ(model.index(0, FinderTableModel::kStar).data().toString(), QStringLiteral("☆"));
  EXPECT_EQ(model.index(4, FinderTableModel::kCommonness).data().toString(), QStringLiteral("无资料"));
  // The narrow column names the book; the whole line is its tool tip.
  EXPECT_EQ(model.index(2, FinderTableModel::kSource).data(Qt::ToolTipRole).toString(), QStringLiteral("《孟子》：浩然之气"));
}

TEST(FinderTable, SourceColumnNamesTheBookOrThePoet) {
  const struct {
    const char* source;
    const char* book;
  } cases[] = {
      {"《诗经·邶风·柏舟》：泛彼柏舟", "诗经"}, {"《孟子》：浩然之气", "孟子"}, {"《》：空", "《》：空"},
      {"陈子昂《奉和皇帝上礼抚事述怀应制》：钟石和睿思", "陈子昂"}, {"张九龄《感遇十二首 十二》：浩思极中夜", "张九龄"},
      {"没有书名号", "没有书名号"},              {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SourceBook(QString::fromUtf8(c.source)), QString::fromUtf8(c.book)) << c.source;
}

TEST(FinderTable, LevelObliquePatternFollowsTheToneMarks) {
  const struct {
    const char* pinyin;
    const char* pattern;
  } cases[] = {
      {"lín zǐ xuān", "平仄平"}, {"ōu yáng mò", "平平仄"}, {"lǚ lüè", "仄仄"},
      {"lín zi", "平轻"},        {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelObliquePattern(QString::fromUtf8(c.pinyin)), QString::fromUtf8(c.pattern)) << c.pinyin;
  }
}

TEST(FinderTable, WindowFiltersNarrowTheHeldNames) {
  const auto filter = [](auto change) {
    FinderLocalFilter f;
    change(f);
    return f;
  };
  const struct {
    const char* what;
    FinderLocalFilter filter;
    std::vector<QString> expected;
  } cases[] = {
      {"none", {}, Q({"子轩", "清扬", "浩然", "思远", "安"})},
      {"sound warnings hidden", filter([](FinderLocalFilter& f) { f.hideSoundWarnings = true; }),
       Q({"子轩", "清扬", "浩然", "安"})},
      {"with a source", filter([](FinderLocalFilter& f) { f.withSourceOnly = true; }), Q({"清扬", "浩然"})},
      {"score at least 98", filter([](FinderLocalFilter& f) { f.minScore = 98; }), Q({"子轩", "清扬", "思远"})},
      // A band range never keeps a name without figures.
      {"common to uncommon", filter([](FinderLocalFilter& f) {
         f.mostCommon = Commonness::Common;
         f.rarest = Commonness::Uncommon;
       }),
       Q({"清扬", "浩然"})},
      {"very common only, open start", filter([](FinderLocalFilter& f) { f.rarest = Commonness::VeryCommon; }), Q({"子轩"})},
      {"excluded characters, blanks ignored", filter([](FinderLocalFilter& f) { f.excluded = QStringLiteral("然 子"); }),
       Q({"清扬", "思远", "安"})},
      {"combined", filter([](FinderLocalFilter& f) {
         f.withSourceOnly = true;
         f.excluded = QStringLiteral("清");
       }),
       Q({"浩然"})},
  };
  FinderTableModel model;
  model.Append(Sample());
  FinderProxyModel proxy;
  proxy.setSourceModel(&model);
  for (const auto& c : cases) {
    proxy.SetFilter(c.filter);
    EXPECT_EQ(Names(proxy), c.expected) << c.what;
  }
}

// Batches arrive while the view is sorted and filtered: each one lands in
// its place, and the source keeps the order they came in.
TEST(FinderTable, StreamedBatchesJoinTheSortedFilteredView) {
  FinderTableModel model;
  FinderProxyModel proxy;
  proxy.setSourceModel(&model);
  proxy.sort(FinderTableModel::kScore, Qt::DescendingOrder);
  proxy.SetFilter([] {
    FinderLocalFilter f;
    f.hideSoundWarnings = true;
    return f;
  }());
  int inserted = 0;
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
    inserted += last - first + 1;
  });
  std::vector<FinderRow> all = Sample();
  model.Append({all[0], all[1]});
  EXPECT_EQ(Names(proxy), Q({"清扬", "子轩"}));
  model.Append({all[2], all[3], all[4]});
  model.Append({});
  EXPECT_EQ(inserted, 5);
  EXPECT_EQ(Names(proxy), Q({"清扬", "子轩", "浩然", "安"}));
  EXPECT_EQ(Names(model), Q({"子轩", "清扬", "浩然", "思远", "安"}));
  model.Clear();
  EXPECT_EQ(proxy.rowCount(), 0);
}

TEST(Export, FinderCsvIsUtf8WithBomQuotedAndFormulaSafe) {
  std::vector<FinderRow> rows = {Row("清扬", "lín qīng yáng", 88, 100, Commonness::Uncommon, "《诗经》：清扬婉兮, \"美\"")};
  rows[0].reasons = {QStringLiteral("+6 平仄相间"), QStringLiteral("−30 谐音")};
  FinderRow formula = Row("子轩", "lín zǐ xuān", 90, 98, Commonness::Common, "=HYPERLINK(\"x\")");
  formula.reasons = {QStringLiteral("-5 笔画多"), QStringLiteral("line\nbreak")};
  rows.push_back(formula);
  const QByteArray csv = FinderRowsCsv(rows);
  ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
  const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4);  // header, two rows, the empty tail after the last CRLF
  EXPECT_EQ(lines[0], QStringLiteral("名字,姓,名,拼音,综合,数理分,平仄,常见度,出处,理由"));
  EXPECT_EQ(lines[1], QStringLiteral("林清扬,林,清扬,lín qīng yáng,88,100,平平平,少见,"
                                     "\"《诗经》：清扬婉兮, \"\"美\"\"\",'+6 平仄相间；−30 谐音"));
  EXPECT_EQ(lines[2], QStringLiteral("林子轩,林,子轩,lín zǐ xuān,90,98,平仄平,常见,"
                                     "\"'=HYPERLINK(\"\"x\"\")\",\"'-5 笔画多；line\nbreak\""));
  EXPECT_TRUE(lines[3].isEmpty());
}

TEST(Export, FavouritesCsvHoldsBirthTimeAndNote) {
  Favourite f;
  f.family = QStringLiteral("欧阳");
  f.given = QStringLiteral("明");
  f.sex = QStringLiteral("女");
  f.birth = {2016, 2, 9, 7, 5};
  f.added = QDateTime(QDate(2026, 12, 1), QTime(9, 30, 5), Qt::UTC);
  f.note = QStringLiteral("奶奶说好");
  const QByteArray csv = FavouritesCsv({f});
  EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF") +
                     QStringLiteral("名字,姓,名,性别,出生（阳历）,收藏时间（UTC）,备注\r\n"
                                    "欧阳明,欧阳,明,女,2016-02-09 07:05,2026-12-01 09:30:05,奶奶说好\r\n")
                         .toUtf8());
}

TEST(Export, WriteRefusesAMissingFolderAndLeavesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("no/such/folder/names.csv"));
  QString error;
  EXPECT_FALSE(WriteExportFile(path, "x", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(path));
  const QString good = dir.filePath(QStringLiteral("names.csv"));
  ASSERT_TRUE(WriteExportFile(good, "first", &error));
  ASSERT_TRUE(WriteExportFile(good, "second", &error));
  QFile file(good);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("second"));
}

QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(20000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF carries the report as text (searchable, copyable) in an embedded
// CJK face, so it reads the same on a computer without Chinese fonts.
TEST(Export, ReportPdfHoldsItsTextInAnEmbeddedFace) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  QTemporaryDir dir;
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat format;
  format.setFontFamilies({QStringLiteral("宋体")});
  cursor.insertText(QStringLiteral("林子轩 评分 96\n名字解读\n子：孩子；轩：高大的车\n"), format);
  for (int i = 0; i < 80; ++i) cursor.insertText(QStringLiteral("第%1行 填满一页以上\n").arg(i), format);
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  QString error;
  ASSERT_TRUE(WritePdf(path, document, QStringLiteral("林子轩"), &error)) << error.toStdString();
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
  const QString text = Output(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                                          QStringLiteral("-")});
  // The text layer reads as written: a face that draws 车 and the radical ⻋
  // with one glyph would give readers the radical.
  for (const char* line : {"林子轩 评分 96", "名字解读", "子：孩子；轩：高大的车", "第79行"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.left(200).toStdString();
  }
  for (const QChar c : text) EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << "radical U+" << std::hex << static_cast<int>(c.unicode());
  const QString fonts = Output(QStringLiteral("pdffonts"), {path});
  EXPECT_GE(fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3) << fonts.toStdString();
  for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2)) {
    if (line.trimmed().isEmpty()) continue;
    const QStringList fields = line.simplified().split(QLatin1Char(' '));
    // name type [type] encoding emb sub uni object ID: "emb" is the fifth field from the end.
    ASSERT_GE(fields.size(), 6);
    EXPECT_EQ(fields[fields.size() - 5], QStringLiteral("yes")) << line.toStdString();
  }
  EXPECT_FALSE(WritePdf(dir.filePath(QStringLiteral("missing/report.pdf")), document, QString(), &error));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/report.pdf"))));
}

}  // namespace
}  // namespace velmora::testing
