// What a given-name character means in a name: a short Chinese gloss of our
// own writing (寓意) and the English gloss of the Unihan database.
#pragma once
#include <string_view>

namespace velmora {

// GBK 寓意 of one character (two GBK bytes), at most 20 characters; empty
// when there is none or the input is not one character.
std::string_view LookUpGloss(std::string_view character);

// ASCII English gloss (Unihan kDefinition, shortened); empty when none.
std::string_view LookUpEnglishGloss(std::string_view character);

// Fast forms keyed by GbkCodeIndex; empty for an index out of range.
std::string_view GlossOfIndex(int gbkCodeIndex);
std::string_view EnglishGlossOfIndex(int gbkCodeIndex);

}  // namespace velmora
