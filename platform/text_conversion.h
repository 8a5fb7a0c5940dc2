// Simplified-to-traditional conversion of GBK text (OpenCC underneath).
#pragma once
#include <string>
#include <string_view>

namespace velmora {

// Converts every character that has a traditional form in GBK; characters
// without one, or whose traditional form is not in GBK, stay as they are.
// Bytes that are not valid GBK pass through unchanged.
std::string TextConversionService(std::string_view gbk);

}  // namespace velmora
