// The birthplace picker: province → city/county boxes from the places table,
// typed search, the notice for a place that is not one, and empty for
// Beijing time; then the pages that use it read true solar time.
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "shell/finder_page.h"
#include "shell/place_picker.h"
#include "shell_harness.h"

namespace velmora::testing {
namespace {

TEST(PlacePicker, ChoosesTypesAndRefusesPlaces) {
  struct Case {
    const char* what;
    const char* province;  // chosen in the province box, or null
    const char* city;      // then chosen in the city box, or null
    const char* typed;     // typed into the search box, or null
    PlacePicker::State state;
    const char* text;  // the search box afterwards (null: as typed)
    const char* shownProvince;
    const char* hint;
  };
  const Case cases[] = {
      {"province then county", "新疆维吾尔自治区", "乌鲁木齐市 天山区", nullptr, PlacePicker::State::Found,
       "新疆维吾尔自治区 乌鲁木齐市 天山区", "新疆维吾尔自治区", "真太阳时 2月10日 22:06（经度 87."},
      {"a municipality's district", "北京市", "海淀区", nullptr, PlacePicker::State::Found, "北京市 海淀区", "北京市",
       "（经度 116.3°，均时差 -14 分）"},
      {"typed county", nullptr, nullptr, "凯里", PlacePicker::State::Found, nullptr, "贵州省", "真太阳时 2月10日 23:"},
      {"typed city", nullptr, nullptr, "乌鲁木齐", PlacePicker::State::Found, nullptr, "新疆维吾尔自治区",
       "真太阳时 2月10日 22:06（经度 87.6°，均时差 -14 分）"},
      {"unknown", nullptr, nullptr, "火星基地", PlacePicker::State::Unknown, nullptr, "省份", "找不到出生地“火星基地”"},
      {"more than one", nullptr, nullptr, "朝阳", PlacePicker::State::Ambiguous, nullptr, "省份", "不止一处"},
      {"empty", nullptr, nullptr, "", PlacePicker::State::Empty, nullptr, "省份", "按北京时间"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget page;
    PlacePicker picker(QStringLiteral("出生地"), &page, &page);
    picker.Hint()->resize(2000, 20);
    picker.SetBirth(BirthTime{2024, 2, 11, 0, 30});
    if (c.province != nullptr) {
      picker.LoadProvinces();
      const int province = picker.Province()->findText(QString::fromUtf8(c.province));
      ASSERT_GT(province, 0);
      picker.Province()->setCurrentIndex(province);
      EXPECT_TRUE(picker.City()->isEnabled());
      EXPECT_GT(picker.City()->count(), 2);
      const int city = picker.City()->findText(QString::fromUtf8(c.city));
      ASSERT_GT(city, 0);
      picker.City()->setCurrentIndex(city);
    }
    if (c.typed != nullptr) {
      picker.Edit()->setFocus();
      // Typed a character at a time, as an input method hands them over.
      for (const QChar ch : QString::fromUtf8(c.typed)) {
        QTest::sendKeyEvent(QTest::Click, picker.Edit(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
      if (*c.typed != '\0') {
        EXPECT_NE(picker.Edit()->completer(), nullptr);
      }
    }
    EXPECT_EQ(picker.Resolve(), c.state);
    if (c.text != nullptr) {
      EXPECT_EQ(picker.Text(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(picker.Province()->currentText(), QString::fromUtf8(c.shownProvince));
    EXPECT_TRUE(picker.Hint()->text().contains(QString::fromUtf8(c.hint))) << picker.Hint()->text().toStdString();
    BirthTime birth;
    const bool usable = c.state == PlacePicker::State::Found || c.state == PlacePicker::State::Empty;
    EXPECT_EQ(picker.ApplyTo(birth), usable);
    EXPECT_EQ(birth.longitude.has_value(), c.state == PlacePicker::State::Found);
    EXPECT_EQ(picker.Problem().isEmpty(), usable);
  }
}

// Another province drops a place of the one before; the hint follows the birth.
TEST(PlacePicker, ProvinceChangeAndBirthFollow) {
  QWidget page;
  PlacePicker picker(QStringLiteral("出生地"), &page, &page);
  picker.Hint()->resize(2000, 20);
  picker.SetText(QStringLiteral("乌鲁木齐"));
  EXPECT_EQ(picker.City()->currentText(), QStringLiteral("乌鲁木齐市"));
  picker.SetBirth(std::nullopt);
  EXPECT_EQ(picker.Hint()->text(), QStringLiteral("经度 87.6°"));
  BirthTime unknownHour{2024, 2, 11, 0, 30};
  unknownHour.hourKnown = false;
  picker.SetBirth(unknownHour);
  EXPECT_TRUE(picker.Hint()->text().contains(QStringLiteral("时辰不详"))) << picker.Hint()->text().toStdString();
  picker.Province()->setCurrentIndex(picker.Province()->findText(QStringLiteral("广东省")));
  EXPECT_EQ(picker.Resolve(), PlacePicker::State::Empty);
  EXPECT_EQ(picker.City()->currentIndex(), 0);
  EXPECT_GT(picker.City()->findText(QStringLiteral("广州市 天河区")), 0);
}

// The generation page's chart and the finder's query read the place too.
TEST(PlacePicker, GenerationAndFinderPagesReadThePlace) {
  Harness harness;
  QString chart;
  harness.onDialog = [&](QDialog& dialog) {
    chart = dialog.findChild<QTextEdit*>(QStringLiteral("生辰八字超级编辑框"))->toPlainText();
  };
  const char* generation[][2] = {{"编辑框7", "2024"}, {"编辑框8", "2"},   {"编辑框9", "11"},
                                 {"编辑框11", "0"},   {"编辑框10", "30"}, {"编辑框_出生地1", "乌鲁木齐"}};
  for (const auto& field : generation) harness.Find<QLineEdit>(field[0])->setText(QString::fromUtf8(field[1]));
  EXPECT_TRUE(harness.Find<QLabel>("编辑框_出生地1_提示")->text().startsWith(QStringLiteral("真太阳时 2月10日 22:06")));
  harness.Find<QToolButton>("工具条1_生辰八字")->click();
  EXPECT_TRUE(chart.contains(QStringLiteral("甲辰日 乙亥时"))) << chart.toStdString();
  EXPECT_TRUE(chart.contains(QStringLiteral("出生地：新疆维吾尔自治区 乌鲁木齐市"))) << chart.toStdString();

  // A run refuses a place that is not one, rather than reading Beijing time.
  harness.Find<QLineEdit>("编辑框_出生地1")->setText(QStringLiteral("朝阳"));
  harness.Find<QPushButton>("按钮1")->click();
  ASSERT_FALSE(harness.messages.empty());
  EXPECT_TRUE(harness.messages.back().text.contains(QStringLiteral("不止一处")));

  FinderPage* finder = &harness.Window().Finder();
  harness.Find<QLineEdit>("精选_出生地")->setText(QStringLiteral("喀什市"));
  const std::optional<FinderQuery> query = finder->CurrentQuery();
  ASSERT_TRUE(query.has_value());
  ASSERT_TRUE(query->birth.longitude.has_value());
  EXPECT_NEAR(*query->birth.longitude, 76.0, 0.5);
  harness.Find<QLineEdit>("精选_出生地")->clear();
  EXPECT_FALSE(finder->CurrentQuery()->birth.longitude.has_value());
}

}  // namespace
}  // namespace velmora::testing
