#pragma once
// The texts and values behind the builder's quantity selector and servings scroll bar. Both
// share the nine-step fraction table: positions 1 to 9 stand for 1/8 ... 7/8 (the thirds as
// 0.333 and 0.666, not exact thirds); above 9 the servings bar counts whole servings.
// A recipe line shows its quantity as QuantityText builds it and stores the same text.

#include <string>
#include <string_view>

namespace saporel {

inline constexpr int FractionSteps = 9;

// Fraction table, position 0..9: "" and 0 at 0, "1/8" and 0.125 at 1, ... "7/8" and 0.875 at 9.
// Positions outside the table give "" and 0.
std::string fractionText(int position);
float fractionValueAt(int position);

// Servings scroll bar, value 1..1000: "1/8" .. "7/8" for 1..9, then v - 9 as a whole number.
std::string servingsLabelText(int scrollValue);
float servingsCountAt(int scrollValue);

// Where the servings scroll bar stands for a stored recipe's servings text: a fraction text of
// the table gives its position; anything else gives `servings` + 9 rounded half to even, kept
// within 1..1000.
int servingsScrollValue(std::string_view servingsText, float servings);

// The quantity text of a recipe line from the texts of the whole-part and fraction boxes; a
// box counts as set when it is neither empty nor "0". "Error" when nothing is set.
//   fractions: "2", "3/4", "1 1/2";  decimals: "2", "2.5", "0.5"
std::string QuantityText(std::string_view wholeText, std::string_view fractionText, bool fractionsMode);

// How the builder lists an ingredient line: quantity, two blanks, measure, five blanks, name;
// only quantity and measure when the measure is the ingredient's own name (letter case ignored).
std::string LineDisplayText(std::string_view quantityText, std::string_view measure, std::string_view name);

} // namespace saporel
