// The finder's table: sorting, the window's own filters, streamed batches,
// and the files it exports (CSV, PDF).
#include <QAbstractItemModelTester>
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

FinderRow Row(const char* given, const char* pinyin, const char* tones, int rank, qint64 score, Commonness band,
              const char* source = "", const char* book = "", bool soundWarning = false) {
  FinderRow r;
  r.family = QStringLiteral("林");
  r.given = QString::fromUtf8(given);
  r.pinyin = QString::fromUtf8(pinyin);
  r.rank = rank;
  r.score = score;
  r.band = band;
  r.source = QString::fromUtf8(source);
  r.soundWarning = soundWarning;
  r.tones = QString::fromUtf8(tones);
  r.sourceBook = QString::fromUtf8(book);
  r.reasons = {QStringLiteral("平仄相间（+6）")};
  r.reasonPoints = {6};
  return r;
}

// Streamed in the finder's order: best first, ties in its own order.
std::vector<FinderRow> Sample() {
  return {
      Row("子轩", "lín zǐ xuān", "平仄平", 90, 98, Commonness::VeryCommon),
      Row("清扬", "lín qīng yáng", "平平平", 88, 100, Commonness::Uncommon, "《诗经·郑风》：清扬婉兮", "诗经"),
      Row("浩然", "lín hào rán", "平仄平", 88, 95, Commonness::Common, "《孟子》：浩然之气", "孟子"),
      Row("思远", "lín sī yuǎn", "平平仄", 70, 100, Commonness::Rare, "", "", true),
      Row("安", "lín ān", "平平", 60, 90, Commonness::Unknown),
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
  // The two scores side by side each say what they are.
  for (int c : {FinderTableModel::kRank, FinderTableModel::kScore}) {
    EXPECT_TRUE(
        model.headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString().startsWith(headers[c] + QStringLiteral("：")));
  }
  EXPECT_EQ(model.index(4, FinderTableModel::kCommonness).data().toString(), QStringLiteral("无资料"));
  // The narrow column names the book; the whole line is its tool tip.
  EXPECT_EQ(model.index(2, FinderTableModel::kSource).data(Qt::ToolTipRole).toString(),
            QStringLiteral("《孟子》：浩然之气"));
}

// Batches arrive while the view is sorted: each one lands in its place, and
// the source keeps the order they came in. Qt's model tester watches both
// models through every change and aborts on a broken contract.
TEST(FinderTable, StreamedBatchesJoinTheSortedView) {
  FinderTableModel model;
  FinderProxyModel proxy;
  proxy.setSourceModel(&model);
  const QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  proxy.sort(FinderTableModel::kScore, Qt::DescendingOrder);
  int inserted = 0;
  QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                   [&](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
  std::vector<FinderRow> all = Sample();
  model.Append({all[0], all[1]});
  EXPECT_EQ(Names(proxy), Q({"清扬", "子轩"}));
  model.Append({all[2], all[3], all[4]});
  model.Append({});
  EXPECT_EQ(inserted, 5);
  EXPECT_EQ(Names(proxy), Q({"清扬", "思远", "子轩", "浩然", "安"}));
  EXPECT_EQ(Names(model), Q({"子轩", "清扬", "浩然", "思远", "安"}));
  model.SetStarred({QStringLiteral("林清扬")});
  model.Clear();
  EXPECT_EQ(proxy.rowCount(), 0);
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
  const QString text =
      Output(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  // The text layer reads as written: a face that draws 车 and the radical ⻋
  // with one glyph would give readers the radical.
  for (const char* line : {"林子轩 评分 96", "名字解读", "子：孩子；轩：高大的车", "第79行"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.left(200).toStdString();
  }
  for (const QChar c : text)
    EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
        << "radical U+" << std::hex << static_cast<int>(c.unicode());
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
