// Five-element class of characters: "金" "木" "水" "火" "土" (GBK), or empty.
#pragma once
#include <string>
#include <string_view>

namespace velmora {

// Element word (GBK) of exactly one two-byte character; empty otherwise.
std::string_view LookUpElement(std::string_view character);

// Elements of the character units of a text joined by "-" (金--水 when the
// middle character has none); empty text for a text without units.
std::string ElementsText(std::string_view text);

}  // namespace velmora
