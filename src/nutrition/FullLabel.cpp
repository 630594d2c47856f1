#include "nutrition/FullLabel.h"

#include "common/Numbers.h"
#include "common/SharedProcs.h"
#include "common/Text.h"
#include "store/IngredientTable.h"
#include "store/MeasureConversion.h"
#include "store/RecipeStore.h"

#include <algorithm>
#include <cmath>

namespace saporel {

namespace {

// Label rounding takes halves up (the usual rule on labels, unlike the design panel's halves
// to even); the tiny nudge keeps decimal halves such as 0.15 / 0.1 on the side they mean.
double nearest(double value, double step) {
    return std::floor(value / step + 0.5 + 1e-9) * step;
}

std::string grams(double value) {
    return numberText(value) + " g";
}
std::string milligrams(double value) {
    return numberText(value) + " mg";
}

bool hasPercent(LabelNutrient n) {
    return dailyValue(n).has_value();
}

bool isVitaminOrMineral(LabelNutrient n) {
    return n == LabelNutrient::VitaminD || n == LabelNutrient::Calcium || n == LabelNutrient::Iron ||
           n == LabelNutrient::Potassium;
}

std::optional<Extra> extraOf(LabelNutrient n) {
    switch (n) {
    case LabelNutrient::SaturatedFat:
        return Extra::SaturatedFat;
    case LabelNutrient::TransFat:
        return Extra::TransFat;
    case LabelNutrient::Fibre:
        return Extra::Fibre;
    case LabelNutrient::Sugars:
        return Extra::Sugars;
    case LabelNutrient::VitaminD:
        return Extra::VitaminD;
    case LabelNutrient::Calcium:
        return Extra::Calcium;
    case LabelNutrient::Iron:
        return Extra::Iron;
    case LabelNutrient::Potassium:
        return Extra::Potassium;
    default:
        return std::nullopt;
    }
}

// The rounded amount the label declares, or nothing when it declares "less than".
std::optional<double> declaredValue(LabelNutrient n, double a) {
    switch (n) {
    case LabelNutrient::Calories: // (c)(1): below 5 as 0, to 5 up to 50, to 10 above
        return a < 5 ? 0 : a <= 50 ? nearest(a, 5) : nearest(a, 10);
    case LabelNutrient::TotalFat:
    case LabelNutrient::SaturatedFat:
    case LabelNutrient::TransFat: // (c)(2): below 0.5 g as 0, to 0.5 g up to 5 g, to 1 g above
        return a < 0.5 ? 0 : a <= 5 ? nearest(a, 0.5) : nearest(a, 1);
    case LabelNutrient::Cholesterol: // (c)(3): below 2 mg as 0, 2 to 5 mg "less than 5 mg", to 5 mg above
        if (a < 2) return 0;
        if (a <= 5) return std::nullopt;
        return nearest(a, 5);
    case LabelNutrient::Sodium:
    case LabelNutrient::Potassium: // (c)(4), and Appendix H for potassium: 0 below 5, to 5 up to 140, to 10 above
        return a < 5 ? 0 : a <= 140 ? nearest(a, 5) : nearest(a, 10);
    case LabelNutrient::TotalCarbs:
    case LabelNutrient::Fibre:
    case LabelNutrient::Sugars:
    case LabelNutrient::Protein: // (c)(6), (c)(7): below 0.5 g as 0, below 1 g "less than 1 g", to 1 g
        if (a < 0.5) return 0;
        if (a < 1) return std::nullopt;
        return nearest(a, 1);
    case LabelNutrient::VitaminD:
    case LabelNutrient::Iron: // (c)(8)(iv): to 0.1 mcg and 0.1 mg
        return nearest(a, 0.1);
    case LabelNutrient::Calcium: // (c)(8)(iv): to 10 mg
        return nearest(a, 10);
    }
    return a;
}

std::string withUnit(LabelNutrient n, double value) {
    switch (n) {
    case LabelNutrient::Calories:
        return numberText(value);
    case LabelNutrient::Cholesterol:
    case LabelNutrient::Sodium:
    case LabelNutrient::Calcium:
    case LabelNutrient::Iron:
    case LabelNutrient::Potassium:
        return milligrams(value);
    case LabelNutrient::VitaminD:
        return numberText(value) + " mcg";
    default:
        return grams(value);
    }
}

} // namespace

std::optional<double> dailyValue(LabelNutrient n) {
    // Today's reference amounts (21 CFR 101.9(c)(8)(iv) and (c)(9)), for a 2,000-calorie diet.
    switch (n) {
    case LabelNutrient::TotalFat:
        return 78;
    case LabelNutrient::SaturatedFat:
        return 20;
    case LabelNutrient::Cholesterol:
        return 300;
    case LabelNutrient::Sodium:
        return 2300;
    case LabelNutrient::TotalCarbs:
        return 275;
    case LabelNutrient::Fibre:
        return 28;
    case LabelNutrient::VitaminD:
        return 20;
    case LabelNutrient::Calcium:
        return 1300;
    case LabelNutrient::Iron:
        return 18;
    case LabelNutrient::Potassium:
        return 4700;
    default:
        return std::nullopt;
    }
}

void addLabelLine(LabelTotals& totals, const IngredientRecord& ingredient, const ExtraNutrients* extras,
                  std::string_view measure, double quantity, double servings) {
    const MeasureReference reference = ResolveMeasure(measure, ingredient);
    if (reference.referenceQuantity == 0 || servings == 0) return;
    const double k = quantity / reference.referenceQuantity * reference.factor / servings;
    totals.anyLine = true;

    auto add = [&](LabelNutrient n, std::optional<double> value) {
        LabelAmount& amount = totals[n];
        if (value) {
            amount.known += k * *value;
            amount.anyKnown = true;
            return;
        }
        std::string name = trimSpaces(ingredient.Name);
        if (std::find(amount.lacking.begin(), amount.lacking.end(), name) == amount.lacking.end())
            amount.lacking.push_back(std::move(name));
    };
    add(LabelNutrient::Calories, ingredient.Calories);
    add(LabelNutrient::TotalFat, ingredient.FatGrams);
    add(LabelNutrient::Cholesterol, ingredient.Cholesterol);
    add(LabelNutrient::Sodium, ingredient.Sodium);
    add(LabelNutrient::TotalCarbs, ingredient.TotalCarbs);
    add(LabelNutrient::Protein, ingredient.Protein);
    for (std::size_t i = 0; i < LabelNutrientCount; ++i) {
        const auto n = static_cast<LabelNutrient>(i);
        if (const std::optional<Extra> e = extraOf(n)) add(n, extras ? (*extras)[*e] : std::nullopt);
    }
}

LabelTotals labelOfLines(const std::vector<std::string>& storedLines, const IngredientTable& ingredients,
                         const NutrientFigures& figures, double servings) {
    LabelTotals totals;
    for (const std::string& stored : storedLines) {
        const std::string quantity = lineQuantityText(stored);
        if (quantity.empty()) continue; // a sub heading or the blank line before one
        const long i = ingredients.findIgnoreCase(lineIngredientName(stored));
        if (i < 0) continue;
        const IngredientRecord& record = ingredients[static_cast<std::size_t>(i)];
        addLabelLine(totals, record, figures.find(record.Name), lineMeasure(stored), QuantityValue(quantity), servings);
    }
    return totals;
}

LabelTotals labelOfIngredient(const IngredientRecord& ingredient, const ExtraNutrients* extras) {
    LabelTotals totals;
    addLabelLine(totals, ingredient, extras, ingredient.Measure1, ingredient.Qty1, 1);
    return totals;
}

std::string declaredAmount(LabelNutrient n, double amount) {
    if (const std::optional<double> value = declaredValue(n, amount)) return withUnit(n, *value);
    return n == LabelNutrient::Cholesterol ? "less than 5 mg" : "less than 1 g";
}

std::string dailyValuePercent(LabelNutrient n, double amount) {
    const std::optional<double> reference = dailyValue(n);
    if (!reference) return {};
    if (isVitaminOrMineral(n)) {
        // (c)(8)(iii): below 2 % as 0, to 2 % up to 10 %, to 5 % up to 50 %, to 10 % above.
        const double p = amount / *reference * 100;
        const double shown = p < 2 ? 0 : p <= 10 ? nearest(p, 2) : p <= 50 ? nearest(p, 5) : nearest(p, 10);
        return numberText(shown) + "%";
    }
    // (d)(7)(ii): the declared amount over the daily value, to the nearest whole percent; the
    // actual amount where the label declares "less than".
    const std::optional<double> declared = declaredValue(n, amount);
    return numberText(nearest((declared ? *declared : amount) / *reference * 100, 1)) + "%";
}

LabelLineText labelLineText(LabelNutrient n, const LabelAmount& amount) {
    // An en dash (Windows-1252) when no ingredient has this figure.
    if (!amount.anyKnown) return {std::string(1, '\x96'), {}};
    LabelLineText text;
    text.amount = declaredAmount(n, amount.known);
    if (hasPercent(n)) text.percent = dailyValuePercent(n, amount.known);
    if (!amount.lacking.empty()) {
        // Only a lower bound: "less than" of a part would say nothing of the whole.
        if (text.amount.starts_with("less than")) text.amount = withUnit(n, 0);
        text.amount = "at least " + text.amount;
        if (!text.percent.empty()) text.percent += "+";
    }
    return text;
}

std::string lackingNote(const LabelTotals& totals, std::size_t maxNames) {
    std::vector<std::string> names;
    for (const LabelAmount& amount : totals.amounts) {
        if (!amount.anyKnown) continue; // shown as a dash, needs no note
        for (const std::string& name : amount.lacking)
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    if (names.empty()) return {};
    std::string note = "\"at least\": no figure for ";
    for (std::size_t i = 0; i < names.size() && i < maxNames; ++i) {
        if (i > 0) note += ", ";
        note += names[i];
    }
    if (names.size() > maxNames) note += " and " + std::to_string(names.size() - maxNames) + " more";
    note += ".";
    return note;
}

} // namespace saporel
