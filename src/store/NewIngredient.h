#pragma once
// The arithmetic of the new-ingredient wizard, kept apart from its window: how a typed figure
// is judged, the fraction selectors' table, the wording of the sample panel's fat and
// percentage captions, the check of fat, carbohydrate and protein against the calories, and
// the measure families worked out when the ingredient is stored. The window turns the answers
// into messages; nothing here speaks to the cook.

#include "store/IngredientRecord.h"
#include "store/IngredientTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {

// Every figure the wizard takes in ends up in a 32-bit field, and the panel works out nine
// times the fat grams and the percentages from it; below this bound none of them can overflow.
inline constexpr double LargestEntryFigure = 2147483647.0;

enum class NumberEntryCheck {
    Empty,    // nothing but blanks: not a refusal, Next simply stays off
    Accepted, // a number not below 0 that its field can hold
    Refused,  // not a number, negative, or too large
};

// Judges a nutrient box's text: optional blanks, an optional '+', digits with at most one
// decimal point and at least one digit. A minus sign is always refused (no figure is negative),
// and so is a figure whose whole-number rounding would not fit a 32-bit field. `value` gets
// the number when accepted.
NumberEntryCheck checkNumberText(std::string_view text, double* value = nullptr);

// The fraction a position of a quantity's fraction bar stands for in fractions mode (the texts
// are fractionText of store/QuantitySelector.h). The second quantity's third is 0.33, the
// first's 0.333, as the selectors have always worked.
float FractionValue(int barValue, bool secondQuantity);

// Fat grams in the panel when fat calories were typed: one decimal, halves away from zero,
// no digit before the point below 1 (5/9 g -> ".6", 0 -> ".0", 10 -> "10.0").
std::string fatGramsText(float fatGrams);

// Whole percentages of the daily values (halves to even), in 64 bits so no figure overflows.
// Fat and carbohydrate are worked out in 32-bit floats, cholesterol and sodium in doubles,
// like the other panels.
std::int64_t fatPercent(float fatGrams);
std::int64_t cholesterolPercent(std::int32_t milligrams);
std::int64_t sodiumPercent(float milligrams);
std::int64_t carbsPercent(float grams);

// Fat, carbohydrate and protein stand for 9, 4 and 4 calories a gram; their calories must
// agree with the total within 12 percent. The items come back in the order they are numbered.
enum class ConsistencyItem {
    FatOver,     // 9 x fat above the upper bound
    CarbsOver,   // 4 x carbohydrate above it
    ProteinOver, // 4 x protein above it
    SumOver,     // their sum above it
    SumUnder,    // their sum below the lower bound
};
std::vector<ConsistencyItem> findConsistencyProblems(const IngredientRecord& ingredient);

// MeasureKind from the trimmed Measure1 and Measure2.
void SetMeasureKind(IngredientRecord& ingredient);

// True when a stored ingredient's trimmed Name equals `name` exactly (letter case counts).
bool IngredientNameExists(const IngredientTable& table, std::string_view name);

} // namespace saporel
