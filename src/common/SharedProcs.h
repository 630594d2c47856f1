#pragma once
// Small procedures several windows share: taking a field out of a recipe line and turning a
// quantity or servings text into a number.

#include <string>
#include <string_view>

namespace saporel {

// The text between the first `open` and the first `close` of `text` (both searched from the
// start, after trimming spaces from all three); "" for any irregular input.
std::string TextBetween(std::string_view text, char open, char close);

// "3/4" -> 0.75, "1 1/2" -> 1.5, "10 2/3" -> 10.666667f, "2.5" -> 2.5, "4" -> 4.
// Text the program did not build itself gives 0 (never a crash).
float QuantityValue(std::string_view text);

} // namespace saporel
