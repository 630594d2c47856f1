#pragma once
// Today's full food label beside the design's panel: fourteen lines per serving (calories;
// total, saturated and trans fat; cholesterol; sodium; total carbohydrate, fibre and sugars;
// protein; vitamin D, calcium, iron and potassium), each rounded by the label's own rules and
// with its percent of today's daily values.
//
// The sums are worked out afresh from the recipe's lines in double precision, so they never
// depend on the design panel's running, per-line-rounded totals (which stay exactly as they
// are). The six nutrients of Ing.dat are always known; the eight others may be unknown for an
// ingredient, and unknown is never zero: a line then shows the known part as "at least", and
// names the ingredients that lack it; a nutrient no ingredient has is "–".

#include "store/IngredientRecord.h"
#include "store/NutrientFigures.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {

class IngredientTable;

enum class LabelNutrient {
    Calories,
    TotalFat,
    SaturatedFat,
    TransFat,
    Cholesterol,
    Sodium,
    TotalCarbs,
    Fibre,
    Sugars,
    Protein,
    VitaminD,
    Calcium,
    Iron,
    Potassium
};
inline constexpr std::size_t LabelNutrientCount = 14;

// Today's daily values (a 2,000-calorie diet); nothing for calories, trans fat, sugars and
// protein, which the label gives no percentage.
std::optional<double> dailyValue(LabelNutrient n);

struct LabelAmount {
    double known = 0;                 // the sum of the ingredients that have a figure
    bool anyKnown = false;            // at least one ingredient line had one
    std::vector<std::string> lacking; // trimmed names of the ingredients without it, in line order
    bool complete() const { return anyKnown && lacking.empty(); }
};

struct LabelTotals {
    std::array<LabelAmount, LabelNutrientCount> amounts{};
    bool anyLine = false; // at least one ingredient line was added
    LabelAmount& operator[](LabelNutrient n) { return amounts[static_cast<std::size_t>(n)]; }
    const LabelAmount& operator[](LabelNutrient n) const { return amounts[static_cast<std::size_t>(n)]; }
};

// Adds one line's per-serving share: `quantity` `measure` of `ingredient` (related to its
// reference amount as AccumulateLine does), divided by `servings`. `extras` may be nullptr
// (nothing of the eight known). A reference quantity or servings of 0 adds nothing.
void addLabelLine(LabelTotals& totals, const IngredientRecord& ingredient, const ExtraNutrients* extras,
                  std::string_view measure, double quantity, double servings);

// The label of stored recipe lines (Recipe.Dat's form), each ingredient looked up by trimmed
// name ignoring letter case as the builder and viewer do; lines of ingredients no longer
// stored, sub headings and spacer lines add nothing.
LabelTotals labelOfLines(const std::vector<std::string>& storedLines, const IngredientTable& ingredients,
                         const NutrientFigures& figures, double servings);
// One ingredient's own figures for its reference amount (the browser).
LabelTotals labelOfIngredient(const IngredientRecord& ingredient, const ExtraNutrients* extras);

// ---- rounding (21 CFR 101.9(c) and (d)) -------------------------------------------------
// The declared amount of a line, as the label writes it (unit after a space): "8 g", "0 g",
// "less than 1 g", "less than 5 mg", "160", "2.1 µg". Texts are Windows-1252 (µ is 0xB5).
std::string declaredAmount(LabelNutrient n, double amount);
// The percent of the daily value, "12%"; empty for a line without one.
std::string dailyValuePercent(LabelNutrient n, double amount);

// What a label line shows: "8 g", "at least 3 g" when some ingredient lacks the figure, and
// "\x96" (an en dash) when no ingredient has it.
struct LabelLineText {
    std::string amount;
    std::string percent; // empty when the line has no daily value or nothing is known
};
LabelLineText labelLineText(LabelNutrient n, const LabelAmount& amount);

// The note under the label naming the ingredients that lack a figure of some line, "" when
// every figure is known. At most `maxNames` names, then "and N more".
std::string lackingNote(const LabelTotals& totals, std::size_t maxNames = 6);

} // namespace saporel
