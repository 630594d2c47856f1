#pragma once
// A cook's text, pasted or read from a file, made storable where names and recipe lines are kept:
// Windows-1252 without the recipe file's marker characters (common/RecipeMarks.h).

#include "common/InputCheck.h"

#include <string>
#include <string_view>

namespace saporel {

// The plain text of a vulgar fraction character ("½" -> "1/2", "⅞" -> "7/8"), or nullptr.
const char* vulgarFraction(char32_t c);

// Characters that cannot be kept become plain equivalents ("⅓" -> "1/3", "ß" -> "ss", "¼" ->
// "1/4", "é" stays); `changed` tells whether any was replaced. Returns Windows-1252 bytes.
// `directions`: only the recipe-end mark is refused, line breaks stay.
std::string plainStorableText(std::string_view utf8, bool directions, bool* changed = nullptr);

// Windows-1252 text without the characters `field` cannot hold (the recipe file's marks, control
// characters), the rest as it was.
std::string withoutUnstorable(std::string_view cp1252, TextField field);

} // namespace saporel
