/*
 * Table tests for the GBK text helpers: cutting text into one- or two-byte character units,
 * counting matches without overlap, trimming spaces, reading a leading integer with clamping and
 * full-width forms, indexing two-byte codes, and converting between UTF-8 and GBK both strictly
 * and lossily. Most tests build a list of cases and check each one in a loop, so adding a case
 * takes one line.
 */
#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gbk_literal.h"

namespace velmora {
namespace {

// GBK bytes of a few characters used below.
const std::string kZhang = "\xD5\xC5";  // 张
const std::string kSan = "\xC8\xFD";    // 三
const std::string kMu = "\xC4\xBE";     // 木

using testing::G;

// Copies each view that CharacterUnits yields into an owned string, so the units can be compared
// by value with the expected vectors.
std::vector<std::string> Units(std::string_view text) {
  std::vector<std::string> out;
  for (auto unit : CharacterUnits(text)) out.emplace_back(unit);
  return out;
}

TEST(CharacterUnits, CutsTextIntoUnits) {
  struct Case {
    std::string text;
    std::vector<std::string> units;
  };
  // Text of only spaces gives no units, but a space beside other text stays a unit of its own. A
  // byte above 122 takes the next byte with it even when that byte is ASCII, so "~~x" gives "~~"
  // and then "x".
  const std::vector<Case> cases = {
      {"", {}},
      {"   ", {}},
      {kZhang, {kZhang}},
      {kZhang + kSan, {kZhang, kSan}},
      {"a" + kZhang + " b", {"a", kZhang, " ", "b"}},
      // "{", "|", "}", "~" and 127 are above 122 and take the next byte along.
      {"{a", {"{a"}},
      {"~~x", {"~~", "x"}},
      {std::string("\x7F") + "1", {std::string("\x7F") + "1"}},
      {"z1", {"z", "1"}},
      // A lead byte with no partner at the end stays a unit of its own.
      {kZhang + "\xD5", {kZhang, "\xD5"}},
      {"\xB0", {"\xB0"}},
      {" " + kZhang + " ", {" ", kZhang, " "}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Units(c.text), c.units) << "text of " << c.text.size() << " bytes";
  }
}

TEST(CountOccurrences, CountsWithoutOverlap) {
  struct Case {
    std::string text, pattern;
    int count;
  };
  // An empty pattern counts as zero rather than matching at every place. After a match the search
  // resumes past it, so "aaaa" holds two "aa" and "aaa" holds only one.
  const std::vector<Case> cases = {
      {"aaaa", "aa", 2}, {"aaa", "aa", 1}, {"", "a", 0}, {"abc", "", 0}, {kMu + "," + kMu + ",", kMu, 2},
      {"ab", "abc", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CountOccurrences(c.text, c.pattern), c.count) << c.text;
}

TEST(TrimBlanks, RemovesSpacesAtBothEndsOnly) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("    "), "");
  EXPECT_EQ(TrimBlanks(""), "");
  EXPECT_EQ(TrimBlanks(" " + kZhang), kZhang);
}

TEST(IntegerFieldValue, ReadsLeadingIntegerOrZero) {
  struct Case {
    std::string text;
    int32_t value;
  };
  // Parsing stops at the first character that is not a digit, so "12abc" gives 12. Values past the
  // int32_t range clamp to 2147483647 or -2147483648, even with ten thousand digits. A lone sign,
  // a lone byte like \xA3 or text with no number gives 0.
  const std::vector<Case> cases = {
      {"2015", 2015},
      {"", 0},
      {"abc", 0},
      {"-5", -5},
      {" 12", 12},
      {"12abc", 12},
      {"+7", 7},
      {"-", 0},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      {std::string(10000, '9'), 2147483647},
      // Full-width digits, signs and blanks from a Chinese input method.
      {G("２０１５"), 2015},
      {G("－５"), -5},
      {G("＋７"), 7},
      {G("　１２"), 12},
      {G("2０1５"), 2015},
      {G("１２年"), 12},
      {G("年"), 0},
      {"\xA3", 0},
      {"1\xA3", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(IntegerFieldValue(c.text), c.value) << c.text;
}

// The first code, 0x81 0x40, has index 0 and the last, 0xFE 0xFE, has index kGbkCodeCount - 1.
// Text of any other length, two characters at once, a trail below 0x40 or a lead of 0xFF gives -1.
TEST(GbkCodeIndex, AddressesOnlyTwoByteCodes) {
  EXPECT_EQ(GbkCodeIndex("\x81\x40"), 0);
  EXPECT_EQ(GbkCodeIndex("\xFE\xFE"), kGbkCodeCount - 1);
  EXPECT_EQ(GbkCodeIndex(""), -1);
  EXPECT_EQ(GbkCodeIndex("a"), -1);
  EXPECT_EQ(GbkCodeIndex("ab"), -1);
  EXPECT_EQ(GbkCodeIndex(kZhang + kSan), -1);
  EXPECT_EQ(GbkCodeIndex("\x81\x3F"), -1);
  EXPECT_EQ(GbkCodeIndex("\xFF\x40"), -1);
}

// The ASCII part passes through unchanged, and converting back gives exactly the UTF-8 text that
// went in.
TEST(Conversion, RoundTripsGbkText) {
  auto gbk = Utf8ToGbk("张三 abc");
  ASSERT_TRUE(gbk.has_value());
  EXPECT_EQ(*gbk, kZhang + kSan + " abc");
  auto back = GbkToUtf8(*gbk);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, "张三 abc");
  EXPECT_EQ(Utf8ToGbk("").value(), "");
}

// The strict converters return no value when any single character fails. The lossy encoder puts
// "?" in place of each such character, and the lossy decoder still returns some text for a cut-off
// lead byte.
TEST(Conversion, ReportsWhatCannotBeConverted) {
  // 😀 and the Korean 한 have no GBK code; "\xC3" alone is not UTF-8.
  EXPECT_FALSE(Utf8ToGbk("张😀").has_value());
  EXPECT_FALSE(Utf8ToGbk("한").has_value());
  EXPECT_FALSE(Utf8ToGbk("\xC3").has_value());
  EXPECT_FALSE(GbkToUtf8("\xD5").has_value());
  EXPECT_EQ(Utf8ToGbkLossy("张😀"), kZhang + "?");
  EXPECT_EQ(GbkToUtf8Lossy(kZhang), "张");
  EXPECT_FALSE(GbkToUtf8Lossy("\xD5").empty());
}

}  // namespace
}  // namespace velmora
