/*
 * Maps positions of the fraction bar and the servings scroll bar to texts and values, and builds a
 * recipe line's quantity and display texts. A single table indexed by position gives both the
 * fraction text and its value, so fractionText and fractionValueAt agree. The servings functions
 * reuse it for positions 1 to 9 and count whole servings above.
 */
#include "store/QuantitySelector.h"

#include "common/Numbers.h"
#include "common/Text.h"

#include <algorithm>
#include <array>

namespace saporel {

namespace {

struct FractionStep {
    const char* text;
    float value;
};

// The index is the position; position 0 is the empty text with value 0.
constexpr std::array<FractionStep, FractionSteps + 1> fractionTable{{{"", 0.0f},
                                                                     {"1/8", 0.125f},
                                                                     {"1/4", 0.25f},
                                                                     {"1/3", 0.333f},
                                                                     {"3/8", 0.375f},
                                                                     {"1/2", 0.5f},
                                                                     {"5/8", 0.625f},
                                                                     {"2/3", 0.666f},
                                                                     {"3/4", 0.75f},
                                                                     {"7/8", 0.875f}}};

// Besides the empty box, only the exact text "0" counts as unset; "00" or " 0" count as set.
bool isSet(std::string_view box) {
    return !box.empty() && box != "0";
}

} // namespace

std::string fractionText(int position) {
    if (position < 0 || position > FractionSteps) return {};
    return fractionTable[static_cast<std::size_t>(position)].text;
}

float fractionValueAt(int position) {
    if (position < 0 || position > FractionSteps) return 0.0f;
    return fractionTable[static_cast<std::size_t>(position)].value;
}

std::string servingsLabelText(int scrollValue) {
    if (scrollValue >= 1 && scrollValue <= FractionSteps) return fractionText(scrollValue);
    return std::to_string(scrollValue - FractionSteps);
}

float servingsCountAt(int scrollValue) {
    if (scrollValue >= 1 && scrollValue <= FractionSteps) return fractionValueAt(scrollValue);
    return static_cast<float>(scrollValue - FractionSteps);
}

int servingsScrollValue(std::string_view servingsText, float servings) {
    const std::string text = trimSpaces(servingsText);
    // The loop starts at 1, so an empty servings text never maps to position 0 and falls through
    // to the number.
    for (int position = 1; position <= FractionSteps; ++position) {
        if (text == fractionTable[static_cast<std::size_t>(position)].text) return position;
    }
    // Whole servings sit 9 above their count. 3 servings gives 12, which servingsLabelText turns
    // back into "3"; 2.5 gives 11.5, rounded to 12.
    const std::int64_t value = roundHalfEven(static_cast<double>(servings) + FractionSteps);
    return static_cast<int>(std::clamp<std::int64_t>(value, 1, 1000));
}

std::string QuantityText(std::string_view wholeText, std::string_view fractionText, bool fractionsMode) {
    const bool whole = isSet(wholeText);
    const bool fraction = isSet(fractionText);
    if (!whole && !fraction) return "Error";
    if (fractionsMode) {
        if (!whole) return std::string(fractionText);
        if (!fraction) return std::string(wholeText);
        return std::string(wholeText) + " " + std::string(fractionText);
    }
    if (!fraction) return std::string(wholeText);
    // In decimals mode the fraction box is the tenths digit: whole "" and fraction "5" give "0.5".
    return std::string(whole ? wholeText : "0") + "." + std::string(fractionText);
}

std::string LineDisplayText(std::string_view quantityText, std::string_view measure, std::string_view name) {
    std::string text = std::string(quantityText) + "  " + std::string(measure);
    if (!equalsIgnoreCase(measure, name)) text += "     " + std::string(name);
    return text;
}

} // namespace saporel
