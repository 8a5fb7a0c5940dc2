// Five-element class of characters: "金" "木" "水" "火" "土" (GBK), or empty.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace velmora {

// One built-in character set: its element word and its characters, two GBK
// bytes each, written one after the other (a character may repeat).
struct ElementSet {
  std::string_view element;
  std::string_view characters;
};

// The five sets in test order 土 木 火 水 金; a character held by two sets
// takes the later set's element.
const std::array<ElementSet, 5>& ElementSets();

// Element word (GBK) of exactly one two-byte character; empty otherwise.
std::string_view LookUpElement(std::string_view character);

// Elements of the character units of a text joined by "-" (金--水 when the
// middle character has none); empty text for a text without units.
std::string ElementsText(std::string_view text);

}  // namespace velmora
