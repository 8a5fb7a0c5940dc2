// The window's edges: report text runs, GBK conversion of typed text, the
// skin files, the link settings and the display check.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <map>

#include "platform/surroundings.h"
#include "shell/app_setup.h"
#include "shell/gbk_qt.h"
#include "shell/links.h"
#include "shell/report_text.h"
#include "shell/settings_file.h"
#include "shell/skin.h"
#include "tests/shell/shell_harness.h"
#include "velmora/version.h"

namespace velmora::testing {
namespace {

TEST(AppendReportText, AppendsOneRunInSongNinePointOfTheColour) {
  struct Case {
    uint32_t windows;
    QColor colour;
  };
  // A Windows colour value keeps red in its lowest byte and blue in its third byte. So 255 is red,
  // 16711680 (0xFF0000) is blue, and 0x00336699 reads as red 0x99, green 0x66, blue 0x33.
  const Case cases[] = {{255, QColor(255, 0, 0)},
                        {16711935, QColor(255, 0, 255)},
                        {16711680, QColor(0, 0, 255)},
                        {0x00336699, QColor(0x99, 0x66, 0x33)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windows);
    QTextEdit box;
    box.setPlainText(QStringLiteral("前文"));
    // The whole box is selected and bold underline is merged into the current format first. This
    // proves the appended run sets its own format instead of inheriting the cursor's, and that the
    // selection is dropped.
    QTextCursor select(box.document());
    select.select(QTextCursor::Document);
    box.setTextCursor(select);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontUnderline(true);
    box.mergeCurrentCharFormat(bold);

    // The GBK text ends in a CR LF pair, which must arrive as a single line break. Afterwards the
    // cursor must sit at the very end of the document.
    AppendReportText(box, G("林小明\r\n"), c.windows);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("前文林小明\n"));
    EXPECT_FALSE(box.textCursor().hasSelection());
    EXPECT_EQ(box.textCursor().position(), box.document()->characterCount() - 1);
    QTextCursor probe(box.document());
    probe.setPosition(3);  // inside 林小明
    const QTextCharFormat format = probe.charFormat();
    EXPECT_EQ(format.foreground().color(), c.colour);
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("宋体")});
    // The run must be 9-point Song with no underline and no bold, whatever format was active
    // before the append.
    EXPECT_EQ(format.fontPointSize(), 9.0);
    EXPECT_FALSE(format.fontUnderline());
    EXPECT_NE(format.fontWeight(), QFont::Bold);
  }
}

// CR LF, a lone CR and a lone LF each start a new block, so four pieces give four blocks. A CR LF
// pair must not count as two breaks.
TEST(AppendReportText, LineBreaksOfEveryKindEndALine) {
  QTextEdit box;
  AppendReportText(box, "a\r\nb\rc\nd", 0);
  EXPECT_EQ(box.document()->blockCount(), 4);
  EXPECT_EQ(box.toPlainText(), QStringLiteral("a\nb\nc\nd"));
}

// The result depends on the fonts installed on the test machine: both the Chinese and the Latin
// name of the Song face must resolve to a family whose name contains CJK.
TEST(Fonts, SongNamesResolveToAnInstalledCjkFace) {
  for (const char* family : {"宋体", "SimSun"}) {
    SCOPED_TRACE(family);
    const QFontInfo info(QFont(QString::fromUtf8(family), 9));
    EXPECT_TRUE(info.family().contains(QStringLiteral("CJK"))) << info.family().toStdString();
    // Every character of the captions and reports has a glyph (no boxes).
    const QFontMetrics metrics(QFont(QString::fromUtf8(family), 9));
    for (QChar ch : QStringLiteral("宝宝取名姓名评测数理吉凶喜用神纳音星座摩羯天秤》（）：，")) {
      EXPECT_TRUE(metrics.inFont(ch));
    }
  }
  // CaptionFont is checked on its own because captions are drawn in it rather than in the Song
  // face.
  const QFontMetrics caption(CaptionFont());
  for (QChar ch : QStringLiteral("候选名字列表双击可查看详细解释高于分加入到候选区特别申明")) {
    EXPECT_TRUE(caption.inFont(ch));
  }
}

TEST(Fonts, AMissingNotoFaceFallsBackToAnyFaceWithHan) {
  const QString serif = QStringLiteral("Noto Serif CJK SC");
  const QString tc = QStringLiteral("Noto Serif CJK TC");
  const QString wqy = QStringLiteral("WenQuanYi Zen Hei");
  const QString emoji = QStringLiteral("Noto Color Emoji");  // tagged zh by some builds, draws no 中
  struct Case {
    const char* what;
    QStringList installed;
    QString chosen;
  };
  // ChooseCjkFace tries the wanted faces in their order, then falls back to any installed face
  // that passes the Han check. It gives an empty string when no face passes, including when
  // nothing is installed.
  const Case cases[] = {
      {"the wanted face", {wqy, serif}, serif}, {"the second wanted face", {wqy, tc}, tc},
      {"any face with Han", {emoji, wqy}, wqy}, {"none draws Han", {emoji}, QString()},
      {"nothing installed", {}, QString()},
  };
  // In these cases every face except the emoji one counts as drawing Han.
  const auto hasHan = [&](const QString& face) { return face != emoji; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChooseCjkFace({serif, tc}, c.installed, hasHan), c.chosen);
  }
}

TEST(GbkEdge, CharactersWithoutGbkBecomeQuestionMarks) {
  struct Case {
    const char* typed;
    std::string gbk;
  };
  // Each character outside GBK becomes exactly one "?", whether it lies beyond the Basic
  // Multilingual Plane or is a Hangul syllable. The character é has a GBK code and passes through;
  // empty text stays empty.
  const Case cases[] = {
      {"林", G("林")}, {"林😀", G("林") + "?"}, {"𠀀", "?"}, {"", ""}, {"abc", "abc"}, {"é", G("é")}, {"한", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ToGbk(QString::fromUtf8(c.typed)), c.gbk);
  }
  EXPECT_EQ(ToGbk(QString(QChar(0xD800))), "?");  // a lone surrogate
  EXPECT_EQ(ToQString(G("林小明[92分]")), QStringLiteral("林小明[92分]"));
  // An undecodable byte 0x81 becomes the Unicode replacement character instead of vanishing.
  EXPECT_EQ(ToQString("\x81"), QString(QChar(QChar::ReplacementCharacter)));
}

// Text outside GBK typed into every edit box, then every action: nothing
// crashes and the text reaches the core with '?' in place of each such character.
TEST(GbkEdge, TypedTextOutsideGbkInEveryEditBox) {
  const QString odd = QStringLiteral("😀𠀀한") + QString(QChar(0xD800));
  Harness harness;
  for (QLineEdit* box : harness.Window().findChildren<QLineEdit*>()) {
    // Such a birthplace names no place: a run would refuse it (checked below).
    if (box->objectName().contains(QStringLiteral("出生地"))) continue;
    // The surname box keeps a real leading 林, so the generated row has a known prefix to check.
    if (box->objectName() == QStringLiteral("编辑框_姓")) {
      box->setText(QStringLiteral("林") + odd);
    } else {
      box->setText(odd);
    }
  }
  harness.Find<QCheckBox>("选择框1")->setChecked(true);
  // Stops generation as soon as the first row is appended, so the test need not wait for a whole
  // run. The single-shot connection drops itself after that one call.
  QObject::connect(
      &harness.Find<RowListView>("超级列表框1")->Rows(), &RowListModel::appended, &harness.Window(),
      [&] { harness.Window().StopGenerationRun(); }, Qt::SingleShotConnection);
  harness.Find<QPushButton>("按钮1")->click();
  auto* results = harness.Find<RowListView>("超级列表框1");
  ASSERT_GE(results->Rows().Count(), 1);
  EXPECT_TRUE(results->Rows().AllRows()[0].startsWith(QStringLiteral("林????")))
      << results->Rows().AllRows()[0].toStdString();
  // Opening the first row and pressing analyse runs the analysis while the date boxes hold the odd
  // text.
  DoubleClickRow(*results, 0);
  harness.Find<QPushButton>("按钮_分析")->click();
  // The date boxes hold no number: no report, and a word beside them instead.
  EXPECT_TRUE(harness.Find<QTextEdit>("超级编辑框1")->toPlainText().isEmpty());
  EXPECT_FALSE(harness.Find<QLabel>("标签_日期提示")->text().isEmpty());
  // Each small dialog that the toolbar buttons below open gets the odd text and is queried; any
  // answer label it has must stay empty.
  harness.onDialog = [&](QDialog& dialog) {
    if (auto* input = dialog.findChild<QLineEdit*>(QStringLiteral("编辑框1"))) input->setText(odd);
    if (auto* query = dialog.findChild<QPushButton*>(QStringLiteral("按钮1"))) query->click();
    if (auto* answer = dialog.findChild<QLabel*>(QStringLiteral("标签4"))) {
      EXPECT_TRUE(answer->text().isEmpty());
    }
  };
  harness.Find<QToolButton>("工具条1_汉字五行")->click();
  harness.Find<QToolButton>("工具条1_星座查询")->click();
  harness.Find<QToolButton>("工具条1_生辰八字")->click();
  // A hand-made favourite row whose name holds a "?" goes into the list before 按钮5 is pressed.
  harness.Find<RowListView>("列表框1")->AppendRow(QStringLiteral("林?[1分]"));
  harness.Find<QPushButton>("按钮5")->click();
  // The same text as the birthplace: the run says it knows no such place and lists nothing new.
  harness.Find<QLineEdit>("编辑框_出生地1")->setText(odd);
  // The count is taken before the second run, so the test can show that the refused birthplace
  // added no rows.
  const qsizetype listed = results->Rows().Count();
  harness.Find<QPushButton>("按钮1")->click();
  // harness.messages records the message boxes raised. The last one must carry the wording for a
  // birthplace that cannot be found.
  ASSERT_FALSE(harness.messages.empty());
  EXPECT_TRUE(harness.messages.back().text.contains(QStringLiteral("找不到出生地")))
      << harness.messages.back().text.toStdString();
  EXPECT_EQ(results->Rows().Count(), listed);
}

// Ten thousand characters and out-of-range numbers go through a run, a
// double-click and "开始分析" without trouble.
TEST(GbkEdge, LongTextAndOddNumbers) {
  Harness harness;
  const QString longText(10000, QChar(u'林'));
  for (const char* name : {"编辑框_姓", "编辑框_性2", "编辑框_名2"}) {
    // The length limit is raised above ten thousand, so no limit set by the window can cut the
    // text.
    harness.Find<QLineEdit>(name)->setMaxLength(100000);
    harness.Find<QLineEdit>(name)->setText(longText);
  }
  // Pairs of box name and text: numbers past both ends of int32, negatives, zero, 13 and 32 for a
  // month and a day that cannot exist, and a non-number.
  const char* numbers[][2] = {{"编辑框7", "99999999999"}, {"编辑框8", "-13"},         {"编辑框9", "0"},
                              {"编辑框11", "99"},         {"编辑框1", "-2147483649"}, {"编辑框2", "-99999999999"},
                              {"编辑框3", "13"},          {"编辑框5", "32"},          {"编辑框12", "x"}};
  for (const auto& number : numbers) harness.Find<QLineEdit>(number[0])->setText(QString::fromUtf8(number[1]));
  QObject::connect(
      &harness.Find<RowListView>("超级列表框1")->Rows(), &RowListModel::appended, &harness.Window(),
      [&] { harness.Window().StopGenerationRun(); }, Qt::SingleShotConnection);
  harness.Find<QPushButton>("按钮1")->click();
  auto* results = harness.Find<RowListView>("超级列表框1");
  ASSERT_GE(results->Rows().Count(), 1);
  DoubleClickRow(*results, 0);
  harness.Find<QPushButton>("按钮_分析")->click();
  // Month 13 and day 32 name no date: the page says so beside the boxes and makes no report.
  EXPECT_TRUE(harness.Find<QTextEdit>("超级编辑框1")->toPlainText().isEmpty());
  EXPECT_FALSE(harness.Find<QLabel>("标签_日期提示")->text().isEmpty());
}

TEST(Skin, SkinFilesAreMagicThenStyleSheet) {
  const QByteArray builtIn = BuiltInSkin();
  // A skin file is the four bytes ".SHE" followed by a style sheet. The built-in skin must carry a
  // sheet that is not empty.
  EXPECT_TRUE(builtIn.startsWith(".SHE"));
  ASSERT_TRUE(SkinStyleSheet(builtIn).has_value());
  EXPECT_FALSE(SkinStyleSheet(builtIn)->isEmpty());
  struct Case {
    const char* name;
    QByteArray bytes;
    bool valid;
  };
  // The magic alone is a valid skin. Rejected are: empty or shorter data, a magic that differs in
  // any byte or in case, a NUL anywhere, bytes that are not UTF-8, and a sheet longer than
  // kMaxSkinBytes.
  const Case cases[] = {
      {"magic only", QByteArray(".SHE"), true},
      {"sheet", QByteArray(".SHEQWidget { color: red; }"), true},
      {"empty", QByteArray(), false},
      {"short", QByteArray(".SH"), false},
      {"wrong magic", QByteArray("SHE.QWidget {}"), false},
      {"lower case magic", QByteArray(".sheQWidget {}"), false},
      {"NUL inside", QByteArray(".SHEQWidget {\0}", 15), false},
      {"not UTF-8", QByteArray(".SHE\xFF\xFE{}"), false},
      {"too long", QByteArray(".SHE") + QByteArray(kMaxSkinBytes, ' '), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SkinStyleSheet(c.bytes).has_value(), c.valid);
  }
}

TEST(Skin, BuiltInSkinIsWrittenOnlyIntoAnExistingSkinFolder) {
  QTemporaryDir dir;
  // Without a Skin subfolder the write fails and creates no folder. Once the folder exists, a
  // stale file at the written path is replaced by exactly the built-in bytes.
  EXPECT_FALSE(WriteBuiltInSkin(dir.path()));
  EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Skin"))).exists());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Skin")));
  QFile stale(WrittenSkinPath(dir.path()));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("old");
  stale.close();
  EXPECT_TRUE(WriteBuiltInSkin(dir.path()));
  QFile written(WrittenSkinPath(dir.path()));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), BuiltInSkin());
}

TEST(Skin, StartUpWritesOneSkinAndAttachesTheOther) {
  struct Case {
    const char* name;
    std::optional<QByteArray> attached;  // content of 纹条色.she, if any
    bool folder;                         // a folder named 纹条色.she instead
    bool applied;
    const char* said;  // in the status line; nullptr: nothing said
  };
  // Start-up writes the built-in skin in every case and applies the attached 纹条色.she only when it
  // is valid. An invalid file, or one that cannot be read, is reported in the status line together
  // with its native path.
  const Case cases[] = {
      {"no attached file", std::nullopt, false, false, nullptr},
      {"valid", QByteArray(".SHEQPushButton { color: #123456; }"), false, true, nullptr},
      {"invalid", QByteArray("QPushButton { color: #123456; }"), false, false, "格式不对，使用默认外观"},
      {"a folder in its place", std::nullopt, true, false, "无法读取皮肤文件"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The style sheet belongs to the whole application, so it is cleared before each case and at
    // the end. Otherwise one case's sheet would leak into the next.
    qApp->setStyleSheet(QString());
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Skin")));
    if (c.attached) {
      QFile file(AttachedSkinPath(dir.path()));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(*c.attached);
    }
    if (c.folder) {
      // A directory made at the attached skin's path makes reading it as a file fail.
      ASSERT_TRUE(QDir().mkpath(AttachedSkinPath(dir.path())));
    }
    ShellOptions options;
    options.programDirectory = dir.path();
    options.settingsFile = dir.filePath(QStringLiteral("velmora.conf"));
    MainWindow window(options);
    EXPECT_TRUE(QFile::exists(WrittenSkinPath(dir.path())));
    EXPECT_EQ(qApp->styleSheet().contains(QStringLiteral("#123456")), c.applied);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velmora v") + QString::fromLatin1(kVersion));
    auto* status = window.findChild<QLabel*>(QStringLiteral("状态行"));
    ASSERT_NE(status, nullptr);
    const QString skinPath = QDir::toNativeSeparators(AttachedSkinPath(dir.path()));
    if (c.said != nullptr) {
      EXPECT_FALSE(status->isHidden());
      EXPECT_TRUE(status->text().contains(skinPath)) << status->text().toStdString();
      EXPECT_TRUE(status->text().contains(QString::fromUtf8(c.said))) << status->text().toStdString();
    } else {
      // When nothing goes wrong, the status line must not name the attached skin's path.
      EXPECT_FALSE(status->text().contains(skinPath)) << status->text().toStdString();
    }
  }
  qApp->setStyleSheet(QString());
}

// Under the built-in skin an unticked box the user can tick must not look
// like one that cannot be ticked, and a ticked one shows its mark.
TEST(Skin, BuiltInSkinDrawsUsableCheckBoxesAsUsable) {
  QWidget host;
  host.setStyleSheet(*SkinStyleSheet(BuiltInSkin()));
  host.resize(120, 40);
  auto* box = new QCheckBox(&host);
  box->setGeometry(10, 10, 16, 16);
  host.show();
  // picture sets the box's state, lets pending events paint, and grabs the box as RGB32, so that
  // images can be compared pixel by pixel.
  const auto picture = [&](bool enabled, bool ticked) {
    box->setEnabled(enabled);
    box->setChecked(ticked);
    QCoreApplication::processEvents();
    return box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  // Returns the lowest gray level of any pixel, taken as how dark the box's edge is drawn.
  const auto darkest = [](const QImage& image) {
    int gray = 255;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) gray = std::min(gray, qGray(image.pixel(x, y)));
    }
    return gray;
  };
  const QImage usable = picture(true, false);
  const QImage unusable = picture(false, false);
  const QImage ticked = picture(true, true);
  EXPECT_NE(usable, unusable);
  // The usable box must be more than 40 gray levels darker than the disabled one and darker than
  // 140 outright. So a pale edge fails even when its image differs from the disabled one.
  EXPECT_LT(darkest(usable), darkest(unusable) - 40) << "the usable box's edge is as pale as a disabled one's";
  EXPECT_LT(darkest(usable), 140);
  EXPECT_NE(ticked, usable);
}

TEST(SettingsFile, OnlySettingsTextIsTaken) {
  struct Case {
    const char* name;
    QByteArray bytes;
    bool settings;
  };
  // Accepted are: empty text, comment lines starting with ; or #, blank lines, CRLF endings and
  // UTF-8 values. Refused are: binary headers, NUL, bytes that are not UTF-8, a line that is
  // neither a section nor key=value, an empty key or section name, and anything over
  // kMaxSettingsFileBytes.
  const Case cases[] = {
      {"empty", QByteArray(), true},
      {"links", QByteArray("[links]\nbutton4=https://example.org/\n"), true},
      {"comments and blanks", QByteArray("; note\n# note\n\n  \r\n[a]\r\nk = v\r\n"), true},
      {"Chinese value", QByteArray("[a]\nk=\xE4\xB8\xAD\n"), true},
      {"binary",
       QByteArray("\x7F"
                  "ELF\x02\x01",
                  6),
       false},
      {"NUL inside", QByteArray("[a]\nk=v\0", 8), false},
      {"not UTF-8", QByteArray("[a]\nk=\xD6\xD0\n"), false},
      {"a line that is no setting", QByteArray("[a]\nhello world\n"), false},
      {"a key without a name", QByteArray("=v\n"), false},
      {"an empty section", QByteArray("[]\n"), false},
      {"too large", QByteArray(kMaxSettingsFileBytes + 1, '#'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSettingsText(c.bytes), c.settings);
  }
}

TEST(SettingsFile, OneThatCannotBeUsedIsSaidAndTheBuiltInLinksOpen) {
  struct Case {
    const char* name;
    std::optional<QByteArray> bytes;  // nullopt: a folder in the file's place
    SettingsFileState state;
    const char* said;      // nullptr: nothing said
    bool configuredOpens;  // the configured page rather than the built-in one
  };
  // A corrupt file and a folder in the file's place give different states and wording. In both,
  // the configured link is ignored and 超级按钮4 opens its built-in address.
  const Case cases[] = {
      {"usable", QByteArray("[links]\nbutton4=https://example.org/four\n"), SettingsFileState::Usable, nullptr, true},
      {"corrupt", QByteArray("[links]\nbutton4=https://example.org/four\n\x01\x02garbage\xFF\n"),
       SettingsFileState::Corrupt, "已损坏，本次使用默认设置", false},
      {"a folder in its place", std::nullopt, SettingsFileState::Unreadable, "无法读取设置文件", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velmora.conf"));
    if (c.bytes) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(*c.bytes);
    } else {
      ASSERT_TRUE(QDir().mkpath(path));
    }
    EXPECT_EQ(CheckSettingsFile(path), c.state);
    std::vector<QUrl> opened;
    ShellOptions options;
    options.programDirectory = dir.path();
    options.settingsFile = path;
    // The seam records every address handed to it, so the test can see exactly what would be
    // opened.
    options.seams.openUrl = [&](const QUrl& url) { opened.push_back(url); };
    MainWindow window(options);
    auto* status = window.findChild<QLabel*>(QStringLiteral("状态行"));
    ASSERT_NE(status, nullptr);
    const QString shownPath = QDir::toNativeSeparators(path);
    if (c.said != nullptr) {
      EXPECT_FALSE(status->isHidden());
      EXPECT_TRUE(status->text().contains(shownPath));
      EXPECT_TRUE(status->text().contains(QString::fromUtf8(c.said))) << status->text().toStdString();
    } else {
      EXPECT_FALSE(status->text().contains(shownPath)) << status->text().toStdString();
    }
    // Exactly one address must be opened per click, whichever settings state the window started
    // from.
    window.findChild<QToolButton*>(QStringLiteral("超级按钮4"))->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], c.configuredOpens ? QUrl(QStringLiteral("https://example.org/four"))
                                           : QUrl(DefaultLinkAddress(LinkControl::Button4)));
    // The file is left as it was.
    if (c.bytes) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), *c.bytes);
    }
  }
}

// The status line lies over the bottom of the pages: a click puts it away,
// and only a problem not yet said brings it back.
TEST(StatusLine, AClickPutsItAwayUntilANewProblemIsMet) {
  Harness harness;
  auto* status = harness.Find<QLabel>("状态行");
  ASSERT_NE(status, nullptr);
  // Problems are reported as GBK text, and the status line shows them decoded.
  ReportSurroundingsProblem(G("第一个问题"));
  ASSERT_FALSE(status->isHidden());
  QTest::mouseClick(status, Qt::LeftButton);
  EXPECT_TRUE(status->isHidden());
  // Repeating a problem that was already said leaves the line hidden, because each problem is said
  // only once. A new problem shows the line again.
  ReportSurroundingsProblem(G("第一个问题"));
  EXPECT_TRUE(status->isHidden());
  ReportSurroundingsProblem(G("第二个问题"));
  EXPECT_FALSE(status->isHidden());
  EXPECT_TRUE(status->text().contains(QStringLiteral("第二个问题"))) << status->text().toStdString();
}

TEST(Links, OnlyHttpAndHttpsAddressesAreOpened) {
  QTemporaryDir dir;
  QSettings settings(dir.filePath(QStringLiteral("links.ini")), QSettings::IniFormat);
  // With an empty settings file, every link control falls back to a built-in https address.
  for (LinkControl control :
       {LinkControl::Button1, LinkControl::Button2, LinkControl::Button4, LinkControl::Button5, LinkControl::Label21}) {
    const auto address = LinkAddress(control, settings);
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(address->scheme(), QStringLiteral("https"));
  }
  struct Case {
    const char* configured;
    bool opened;
  };
  // Only http or https with a host is opened, and scheme case and surrounding blanks are
  // tolerated. Refused are: file, javascript, ftp and mailto addresses, a bare host, empty text
  // and a scheme with no host.
  const Case cases[] = {
      {"http://example.org/names", true},
      {"HTTPS://example.org/", true},
      {"  https://example.org/x  ", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {"example.org", false},
      {"", false},
      {"https://", false},
      {"mailto:someone@example.org", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configured);
    settings.setValue(LinkSettingKey(LinkControl::Button1), QString::fromUtf8(c.configured));
    EXPECT_EQ(LinkAddress(LinkControl::Button1, settings).has_value(), c.opened);
  }
}

TEST(Links, PictureButtonsAndTheDisclaimerOpenTheirPages) {
  Harness harness;
  {
    QSettings settings(harness.Directory() + QStringLiteral("/links.ini"), QSettings::IniFormat);
    settings.setValue(LinkSettingKey(LinkControl::Button4), QStringLiteral("https://example.org/four"));
    settings.setValue(LinkSettingKey(LinkControl::Button5), QStringLiteral("file:///etc/passwd"));
  }
  // 超级按钮3 opens nothing at all. 超级按钮5's file address is refused and not replaced by its default,
  // so neither button records a link.
  const std::map<std::string, std::optional<QUrl>> expected = {
      {"超级按钮1", QUrl(DefaultLinkAddress(LinkControl::Button1))},
      {"超级按钮2", QUrl(DefaultLinkAddress(LinkControl::Button2))},
      {"超级按钮3", std::nullopt},
      {"超级按钮4", QUrl(QStringLiteral("https://example.org/four"))},
      {"超级按钮5", std::nullopt},
  };
  for (const auto& [name, address] : expected) {
    SCOPED_TRACE(name);
    harness.openedLinks.clear();
    harness.Find<QToolButton>(name.c_str())->click();
    if (address) {
      ASSERT_EQ(harness.openedLinks.size(), 1u);
      EXPECT_EQ(harness.openedLinks[0], *address);
    } else {
      EXPECT_TRUE(harness.openedLinks.empty());
    }
  }
  harness.openedLinks.clear();
  auto* disclaimer = harness.Find<QLabel>("标签21");
  // The disclaimer label opens its own page when clicked at its centre.
  QTest::mouseClick(disclaimer, Qt::LeftButton, {}, disclaimer->rect().center());
  ASSERT_EQ(harness.openedLinks.size(), 1u);
  EXPECT_EQ(harness.openedLinks[0], QUrl(DefaultLinkAddress(LinkControl::Label21)));
}

TEST(Display, FoundWhenAPlatformOrDisplayIsNamed) {
  struct Case {
    std::map<std::string, std::string> environment;
    bool found;
  };
  // A display is found when DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM has a value. A DISPLAY set
  // to empty text counts as missing.
  const Case cases[] = {
      {{}, false},
      {{{"DISPLAY", ""}}, false},
      {{{"DISPLAY", ":99"}}, true},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
  };
  for (const Case& c : cases) {
    // Acts as getenv over the case's map, returning nullptr for a name the case does not set.
    const auto lookUp = [&](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(HasDisplay(lookUp), c.found);
  }
  // The message must name xvfb-run and velmora-cli as ways to go on, and it must fit on one line.
  const QString message = NoDisplayMessage();
  EXPECT_TRUE(message.contains(QStringLiteral("xvfb-run")));
  EXPECT_TRUE(message.contains(QStringLiteral("velmora-cli")));
  // Read by people who installed the package: no path of the source tree.
  EXPECT_FALSE(message.contains(QStringLiteral("build/")));
  EXPECT_FALSE(message.contains(QLatin1Char('\n')));
}

}  // namespace
}  // namespace velmora::testing
