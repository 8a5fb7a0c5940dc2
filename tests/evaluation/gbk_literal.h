// Test helper: a UTF-8 literal turned into the GBK bytes the core works with.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/gbk.h"

namespace velmora::testing {

inline std::string G(std::string_view utf8) {
  auto gbk = Utf8ToGbk(utf8);
  EXPECT_TRUE(gbk.has_value()) << "no GBK form: " << utf8;
  return gbk.value_or(std::string());
}

inline std::string U(std::string_view gbk) { return GbkToUtf8Lossy(gbk); }

}  // namespace velmora::testing
