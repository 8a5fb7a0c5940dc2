/*
 * Builds the twelve signs in GBK once from a UTF-8 source table, and answers lookups by scanning
 * them in fixed order. The first sign whose range holds the date wins. LookUpConstellation formats
 * the date followed by that sign's name and description.
 */
#include "knowledge/constellation.h"

#include "knowledge/knowledge_words.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

struct SignSource {
  const char* name;
  int firstMonth;
  int firstDay;
  int lastMonth;
  int lastDay;
  const char* description;
};

// UTF-8 here, GBK at run time. The dates inside the descriptions are text
// the user sees; the ranges beside them decide the sign (金牛座 says 4月20日
// but 20 April stays with 白羊座). Blanks are kept exactly as shown.
constexpr SignSource kSigns[12] = {
    {"白羊座", 3, 21, 4, 20,
     "勇敢\r\n\r\n3月21日～4月20日 主宰行星：火星 属性：火相星座 \r\n\r\n是一个：感情起伏较快的人"},
    {"金牛座", 4, 21, 5, 21,
     "古典\r\n\r\n4月20日～5月20日 守护星：金星 "
     "属性：土相星座\r\n\r\n是一个：忠诚踏实能吃苦，就是有些憨憨的，喜欢稍平淡的生活。"},
    {"双子座", 5, 22, 6, 21, "敏捷\r\n\r\n5月22日～6月21日 主宰行星：水星 属性：风相星座\r\n\r\n是一个：喜欢玩的人"},
    {"巨蟹座", 6, 22, 7, 22,
     "家庭\r\n\r\n6月22日～7月22日 主宰行星：月亮 属性：水相星座\r\n\r\n是一个：注重感情的人。"},
    {"狮子座", 7, 23, 8, 23, "阳光\r\n\r\n7月23日～8月23日 主宰星：太阳 属性：火相星座\r\n\r\n是一个：才华出众的人"},
    {"处女座", 8, 24, 9, 23,
     "干净\r\n\r\n8月24日～9月23日 主宰行星：水星 属性：地相星座\r\n\r\n是一个：慎重而可靠的人"},
    {"天秤座", 9, 24, 10, 23,
     "公平\r\n\r\n9月24日～10月23日 主宰行星：金星 属性：风相星座\r\n\r\n是一个：一心想使人满意的人"},
    {"天蝎座", 10, 24, 11, 22,
     "占有\r\n\r\n10月24日～11月22日主宰行星：火星和冥王星属性：水相星座\r\n\r\n是一个：有强烈欲望的人"},
    {"射手座", 11, 23, 12, 21,
     "乐观\r\n\r\n11月23日～12月21日 主宰行星：木星 属性：火相星座\r\n\r\n是一个：热情洋溢的人"},
    {"摩羯座", 12, 22, 1, 20,
     "耐心\r\n\r\n12月22日～1月20日 主宰行星：土星 属性：地相星座\r\n\r\n是一个：喜欢从容不迫、深思熟虑的人"},
    {"水瓶座", 1, 21, 2, 19,
     "多变\r\n\r\n1月21日～2月19日 主宰行星：天王星 属性：风相星座 \r\n\r\n是一个：反应多变的人"},
    {"双鱼座", 2, 20, 3, 20,
     "善良\r\n\r\n2月20日～3月20日 主宰行星：海王星 属性：水相星座\r\n\r\n是一个：感情纯真的人"},
};

}  // namespace

const std::array<ConstellationSign, 12>& ConstellationSigns() {
  // Built on the first call, so every name and description is converted only once and every later
  // call returns the same array.
  static const std::array<ConstellationSign, 12> signs = [] {
    std::array<ConstellationSign, 12> built;
    for (size_t i = 0; i < built.size(); ++i) {
      const SignSource& s = kSigns[i];
      // ConstellationSign takes the name and description first and the four numbers after them, in
      // a different order from SignSource.
      built[i] = ConstellationSign{
          Utf8ToGbkLossy(s.name), Utf8ToGbkLossy(s.description), s.firstMonth, s.firstDay, s.lastMonth, s.lastDay};
    }
    return built;
  }();
  return signs;
}

const ConstellationSign* FindConstellationSign(int month, int day) {
  for (const ConstellationSign& sign : ConstellationSigns()) {
    // Each half of a range is tested on its own, which lets 摩羯座 span December and January. For
    // example, (4, 20) fails 白羊座's first half but passes its second half (4 ≤ 20). (4, 21) fails
    // both halves of 白羊座 and matches 金牛座 through firstMonth 4. Month 13 matches no sign.
    if ((month == sign.firstMonth && day >= sign.firstDay) || (month == sign.lastMonth && day <= sign.lastDay)) {
      return &sign;
    }
  }
  return nullptr;
}

std::string LookUpConstellation(int month, int day) {
  // Month and day are printed as given, even when no sign matches.
  std::string out = std::to_string(month);
  out += words::kDateMonth;
  out += std::to_string(day);
  out += words::kDateDay;
  out += "\r\n";
  if (const ConstellationSign* sign = FindConstellationSign(month, day)) {
    out += sign->name;
    out += "\r\n";
    out += sign->description;
  } else {
    // The empty name leaves "<date>\r\n\r\n" with nothing after it.
    out += "\r\n";
  }
  return out;
}

}  // namespace velmora
