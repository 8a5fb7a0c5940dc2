#include "finder/shortlist.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "gbk_literal.h"

namespace velmora {
namespace {

using testing::G;

std::vector<ShortlistEntry> Entries() {
  ShortlistEntry a;
  a.full = G("林浩然");
  a.pinyin = G("lín hào rán");
  a.meaning = G("浩：水势盛大；然：如此");
  a.reasons = {G("+30 命理评分 100"), G("-3 双声")};
  a.rank = 88;
  a.note = G("奶奶喜欢 <b>\"这个\"</b> & 'that'\n第二行");
  ShortlistEntry b;
  b.full = G("诸葛思远");
  return {a, b};
}

// The page is opened on phones straight from a chat app: nothing may load
// from elsewhere or run, and whatever a family typed in a note stays text.
TEST(Shortlist, SelfContainedAndEscaped) {
  const std::string html = ShortlistHtml(Entries());
  for (const char* outside : {"http:", "https:", "<script", "<link", "src=", "url(", "@import"}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  EXPECT_NE(html.find("name=\"viewport\""), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("奶奶喜欢 &lt;b&gt;&quot;这个&quot;&lt;/b&gt; &amp; &#39;that&#39;<br>第二行"),
            std::string::npos);
  EXPECT_NE(html.find("+30 命理评分 100"), std::string::npos);
  EXPECT_NE(html.find(">综合 88<"), std::string::npos);
}

TEST(Shortlist, EveryNameComesBackInOrder) {
  const std::string html = ShortlistHtml(Entries(), G("给爷爷奶奶看"));
  const std::regex name("<p class=\"name\">([^<]*)</p>");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), name); it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1]);
  }
  EXPECT_EQ(found, (std::vector<std::string>{"林浩然", "诸葛思远"}));
  EXPECT_NE(html.find("<title>给爷爷奶奶看</title>"), std::string::npos);
  // An entry without a rank shows none, and empty fields make no rows.
  EXPECT_EQ(html.find(">综合 0<"), std::string::npos);
  EXPECT_EQ(html.find("<dt>出处</dt>"), std::string::npos);
}

TEST(Shortlist, EmptyListAndBrokenBytesStillMakeAPage) {
  EXPECT_NE(ShortlistHtml({}).find("还没有名字"), std::string::npos);
  ShortlistEntry odd;
  odd.full = std::string("\x81\xff\x00<", 4);
  const std::string html = ShortlistHtml({odd});
  EXPECT_NE(html.find("</html>"), std::string::npos);
  EXPECT_EQ(html.find("\x81\xff"), std::string::npos);
}

}  // namespace
}  // namespace velmora
