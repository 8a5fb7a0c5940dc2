// Test helpers shared by the core tests: GBK literals from UTF-8 source text.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/gbk.h"

namespace velmora::testing {

// GBK bytes of a UTF-8 literal; fails the test when it has no GBK form.
inline std::string G(std::string_view utf8) {
  auto gbk = Utf8ToGbk(utf8);
  EXPECT_TRUE(gbk.has_value()) << "no GBK form: " << utf8;
  return gbk.value_or(std::string());
}

// UTF-8 of GBK bytes, for readable failure messages and comparisons.
inline std::string U(std::string_view gbk) { return GbkToUtf8Lossy(gbk); }

}  // namespace velmora::testing
