// First pinyin reading of each character of a GBK text, without separators.
#pragma once
#include <string>
#include <string_view>

namespace velmora {

// The text is taken two bytes at a time; a last odd byte is ignored.
// Readings are GBK text (tone-marked vowels as GBK pinyin letters).
std::string PinyinText(std::string_view text);

}  // namespace velmora
