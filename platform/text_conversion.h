// Simplified-to-traditional conversion of GBK text (OpenCC underneath).
#pragma once
#include <string>
#include <string_view>

namespace velmora {

// Converts every character that has a traditional form in GBK; characters
// without one, or whose traditional form is not in GBK, stay as they are.
// Bytes that are not valid GBK pass through unchanged.
std::string TextConversionService(std::string_view gbk);

// Loads OpenCC's phrase dictionary now, which TextConversionService
// otherwise loads when a text first needs it. A long batch calls it on a
// thread of its own, so that the loading, the costliest part of a batch's
// start, runs beside its first names. Safe to call from any thread, and
// again.
void PrepareTextConversion();

}  // namespace velmora
