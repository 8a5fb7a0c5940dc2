// GBK literals for the tests, written in UTF-8.
#pragma once
#include <string>
#include <string_view>

#include "platform/gbk.h"

namespace velmora::test {

inline std::string G(std::string_view utf8) { return Utf8ToGbk(utf8).value(); }

inline std::string U(std::string_view gbk) { return GbkToUtf8Lossy(gbk); }

}  // namespace velmora::test
