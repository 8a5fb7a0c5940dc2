// Interim: the pinyin table lands next.
#include "knowledge/pinyin.h"

namespace velmora {
std::string PinyinText(std::string_view) { return {}; }
}  // namespace velmora
