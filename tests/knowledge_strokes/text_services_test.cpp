/*
 * Checks the two platform text services on GBK input. TextConversionService maps simplified
 * characters to traditional ones and copies everything else unchanged. PinyinService returns the
 * tone-marked first reading of exactly one Chinese character, and only when asked for reading 1.
 * Inputs are built from UTF-8 literals with G, and results are compared in UTF-8 with U.
 */
#include <gtest/gtest.h>

#include <string>

#include "gbk_literal.h"
#include "platform/pinyin_service.h"
#include "platform/text_conversion.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

TEST(TextConversionService, SimplifiedToTraditional) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"张", "張"},       {"刘", "劉"},         {"陈", "陳"},         {"伟", "偉"},
      {"欧阳", "歐陽"},   {"张伟", "張偉"},     {"林小明", "林小明"},  // no other form: unchanged
      {"張", "張"},                                                    // already traditional
      {"", ""},           {"abc 12", "abc 12"},                        // ASCII passes through
      {"张a伟", "張a偉"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U(TextConversionService(G(c.in))), c.out) << c.in;
  }
}

TEST(TextConversionService, InvalidBytesPassThroughAroundConvertedText) {
  const std::string zhang = G("张");
  const std::string trad = G("張");
  struct Case {
    std::string in;
    std::string out;
  };
  // Bytes that form no GBK character are copied as they are and leave the conversion of
  // neighbouring characters intact. A lead byte followed by 0x7F is copied as two bytes, and the 张
  // after it still converts.
  const Case cases[] = {
      {"\xB0", "\xB0"},                 // lone lead byte
      {zhang + "\xB0", trad + "\xB0"},  // lead byte at the end
      {"\x80" + zhang, "\x80" + trad},  // never a lead byte
      {"\xFF" + zhang + "\xFF", "\xFF" + trad + "\xFF"},
      {"\x81\x7F" + zhang, "\x81\x7F" + trad},  // 0x7F is no trail byte
      {std::string("\x00", 1) + zhang, std::string("\x00", 1) + trad},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextConversionService(c.in), c.out) << U(c.in);
  }
}

TEST(TextConversionService, LongInputKeepsItsLength) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += G("张");
  const std::string converted = TextConversionService(text);
  // Each 张 becomes 張 with the same two bytes, so 5000 characters stay 10000 bytes long. A run of
  // 10000 lead bytes must come back byte for byte.
  EXPECT_EQ(converted.size(), text.size());
  EXPECT_EQ(converted.substr(0, 2), G("張"));
  const std::string leads(10000, '\xB0');
  EXPECT_EQ(TextConversionService(leads), leads);
}

TEST(PinyinService, FirstReadingWithToneMarks) {
  struct Case {
    const char* character;
    const char* reading;
  };
  const Case cases[] = {
      {"分", "fēn"},
      {"张", "zhāng"},
      {"欧", "ōu"},
      {"绿", "lǜ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U(PinyinService(G(c.character), 1)), c.reading) << c.character;
  }
}

TEST(PinyinService, OnlyTheFirstReadingOfOneChineseCharacter) {
  // Only reading index 1 is served, so both 0 and 2 give an empty string even for a known
  // character.
  EXPECT_EQ(PinyinService(G("分"), 2), "");
  EXPECT_EQ(PinyinService(G("分"), 0), "");
  // Anything but a single Chinese character gives empty. That covers two characters, GBK
  // punctuation, a full-width letter, ASCII and malformed bytes.
  const std::string cases[] = {
      "", "a", "ab", "\xB0", G("分分"), G("，"), G("Ａ"), "\x81\x7F", "\xFF\xFF", std::string(10000, '\xB0'),
  };
  for (const auto& text : cases) {
    EXPECT_EQ(PinyinService(text, 1), "") << U(text);
  }
}

}  // namespace
}  // namespace velmora
