// The text services with VELMORA_OPENCC_CONFIG and VELMORA_HAN_LATIN naming
// things that do not exist: they go on without them and say so once each.
// A process of its own, since the services are set up once per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gbk.h"
#include "platform/pinyin_service.h"
#include "platform/platform_words.h"
#include "platform/surroundings.h"
#include "platform/text_conversion.h"

namespace velmora {
namespace {

std::string G(const char* utf8) { return Utf8ToGbk(utf8).value(); }

TEST(BrokenSurroundings, ServicesGoOnAndSayWhyOnce) {
  // Before the first use of either service in this process.
  ::setenv("VELMORA_OPENCC_CONFIG", "/nonexistent/velmora/s2t.json", 1);
  ::setenv("VELMORA_HAN_LATIN", "Velmora-Missing", 1);
  std::vector<std::string> heard;
  SetSurroundingsListener([&](const std::string& message) { heard.push_back(message); });
  for (int i = 0; i < 3; ++i) {
    // Text stays as it is rather than taking its traditional form 發.
    EXPECT_EQ(TextConversionService(G("发财")), G("发财"));
    EXPECT_EQ(PinyinService(G("亍"), 1), "");
  }
  SetSurroundingsListener(nullptr);
  const std::vector<std::string> expected = {std::string(words::kNoTraditionalForms), std::string(words::kNoHanLatin)};
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(SurroundingsProblems(), expected);
}

TEST(SurroundingsProblems, AreSaidOnceInOrderAndReplayedToALateListener) {
  ReportSurroundingsProblem("b");
  ReportSurroundingsProblem("a");
  ReportSurroundingsProblem("b");
  std::vector<std::string> heard;
  SetSurroundingsListener([&](const std::string& message) { heard.push_back(message); });
  ReportSurroundingsProblem("c");
  ReportSurroundingsProblem("a");
  SetSurroundingsListener(nullptr);
  ReportSurroundingsProblem("d");
  // Earlier problems (the services' own) may precede these.
  ASSERT_GE(heard.size(), 3U);
  EXPECT_EQ(std::vector<std::string>(heard.end() - 3, heard.end()), (std::vector<std::string>{"b", "a", "c"}));
  const std::vector<std::string> all = SurroundingsProblems();
  EXPECT_EQ(std::vector<std::string>(all.end() - 4, all.end()), (std::vector<std::string>{"b", "a", "c", "d"}));
}

}  // namespace
}  // namespace velmora
