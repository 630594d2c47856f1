/*
 * Builds the design panel's per-serving nutrition figures and their caption texts. AccumulateLine
 * adds one recipe line at a time into a NutritionTotals, mostly in float arithmetic and always
 * rounding halves to even. Whole-number fields round each line's share and then add it without
 * overflowing. One-decimal fields round the running sum again after every line, so the result
 * depends on line order. totalsCaptions turns the totals into panel texts, and RescaleTotals moves
 * them to another servings count. computeAdditionalInformation works only from those caption texts
 * and reads the numbers back out of them.
 */
#include "nutrition/NutritionTotals.h"

#include "common/Numbers.h"
#include "common/Text.h"
#include "store/MeasureConversion.h"

#include <limits>
#include <string>

namespace saporel {

namespace {

// A field held to one decimal: times 10, rounded, over 10, every step in a float.
float oneDecimal(float value) {
    // Example: 1.25f gives exactly 12.5, which rounds half to even to 12, so the result is 1.2 and
    // not 1.3.
    float tenths = value * 10.0f;
    const float rounded = static_cast<float>(roundHalfEven(tenths));
    tenths = rounded / 10.0f;
    return tenths;
}

// The number at the start of a caption ("7.5" of "7.5g" once the unit is cut off); a caption
// that does not start with a number reads as 0.
double captionNumber(std::string_view caption) {
    // Only leading spaces are skipped. Scanning stops at the first character that is not a digit
    // or the one decimal point, so " -7.5g" gives the text "7.5", which is then negated to -7.5.
    std::size_t i = 0;
    while (i < caption.size() && caption[i] == ' ')
        ++i;
    bool negative = false;
    if (i < caption.size() && (caption[i] == '-' || caption[i] == '+')) {
        negative = caption[i] == '-';
        ++i;
    }
    std::size_t end = i;
    while (end < caption.size() && caption[end] >= '0' && caption[end] <= '9')
        ++end;
    if (end < caption.size() && caption[end] == '.') {
        ++end;
        while (end < caption.size() && caption[end] >= '0' && caption[end] <= '9')
            ++end;
    }
    double value = 0;
    std::string number(caption.substr(i, end - i));
    if (!parseNumber(number, value)) return 0;
    return negative ? -value : value;
}

// Whole-number totals saturate instead of wrapping: a record with absurd figures (a damaged
// file) must not turn a panel negative or trap.
void addSaturating(std::int64_t& total, std::int64_t share) {
    std::int64_t sum = 0;
    // An overflow can only happen in the direction of the share's sign, so the total is clamped to
    // that end of the range.
    if (__builtin_add_overflow(total, share, &sum))
        sum = share > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    total = sum;
}

std::string withoutLastChar(std::string_view text) {
    // An empty text stays empty. Otherwise the last character goes, which is the "g" unit of the
    // carbohydrate and protein captions.
    return std::string(text.empty() ? text : text.substr(0, text.size() - 1));
}

} // namespace

void AccumulateLine(NutritionTotals& totals, const IngredientRecord& ingredient, std::string_view measure,
                    float quantity, float servings) {
    const MeasureReference reference = ResolveMeasure(measure, ingredient);
    // Both values are divisors below, so a zero here would divide by zero; returning keeps the
    // totals as they were.
    if (reference.referenceQuantity == 0 || servings == 0) return;

    // k relates the line's quantity to the record's reference amount, scaled by the measure's
    // factor. For example, 2 against a reference quantity of 1 with factor 1 gives k = 2.
    float k = quantity / reference.referenceQuantity;
    k = k * reference.factor;

    // Whole-number fields: each line's share is rounded on its own before it is added.
    addSaturating(totals.Calories, roundHalfEven(static_cast<double>(k) * ingredient.Calories / servings));
    // Example: k = 2, 3.5 fat grams and 4 servings give 1.75 g per serving, times 9 is 15.75,
    // which is added as 16.
    float fatCalories = k * ingredient.FatGrams;
    fatCalories = fatCalories / servings;
    fatCalories = fatCalories * 9.0f;
    addSaturating(totals.FatCalories, roundHalfEven(fatCalories));
    addSaturating(totals.Cholesterol, roundHalfEven(static_cast<double>(k) * ingredient.Cholesterol / servings));
    float sodium = k * ingredient.Sodium;
    sodium = sodium / servings;
    addSaturating(totals.Sodium, roundHalfEven(sodium));

    // One-decimal fields: the running sum is re-rounded after every line.
    auto addShare = [&](float& field, float nutrient) {
        // Example: a field at 1.0 plus a share of 0.25 sums to 1.25 and is held as 1.2. Another
        // line of 0.25 then gives 1.45, not 1.5 as the unrounded sum would.
        float share = k * nutrient;
        share = share / servings;
        const float sum = field + share;
        field = oneDecimal(sum);
    };
    addShare(totals.FatGrams, ingredient.FatGrams);
    addShare(totals.TotalCarbs, ingredient.TotalCarbs);
    addShare(totals.Protein, ingredient.Protein);
}

PanelCaptions totalsCaptions(const NutritionTotals& t) {
    PanelCaptions c;
    c.lblCals = numberText(t.Calories);
    c.lblFCals = numberText(t.FatCalories);
    c.lblFg = numberText(t.FatGrams) + "g";
    // Fat and carbohydrate percentages are worked out in float from the one-decimal totals.
    // Cholesterol and sodium are worked out in double from whole numbers. Every percentage is
    // rounded half to even.
    float fatShare = t.FatGrams / DailyFatGrams;
    fatShare = fatShare * 100.0f;
    c.lblFP = numberText(roundHalfEven(fatShare)) + "%";
    c.lblCg = numberText(t.Cholesterol) + "mg";
    c.lblCP = numberText(roundHalfEven(static_cast<double>(t.Cholesterol) / DailyCholesterol * 100.0)) + "%";
    c.lblSg = numberText(t.Sodium) + "mg";
    c.lblSP = numberText(roundHalfEven(static_cast<double>(t.Sodium) / DailySodium * 100.0)) + "%";
    c.lblTCg = numberText(t.TotalCarbs) + "g";
    float carbShare = t.TotalCarbs / DailyCarbs;
    carbShare = carbShare * 100.0f;
    c.lblTCP = numberText(roundHalfEven(carbShare)) + "%";
    c.lblPg = numberText(t.Protein) + "g";
    return c;
}

NutritionTotals ingredientFacts(const IngredientRecord& r) {
    NutritionTotals t;
    // The record's figures are taken for its reference amount, with no servings applied. Calories
    // and cholesterol are copied as they stand.
    t.Calories = r.Calories;
    float fatCalories = r.FatGrams * 9.0f;
    t.FatCalories = roundHalfEven(fatCalories);
    t.FatGrams = oneDecimal(r.FatGrams);
    t.Cholesterol = r.Cholesterol;
    t.Sodium = roundHalfEven(r.Sodium);
    t.TotalCarbs = oneDecimal(r.TotalCarbs);
    t.Protein = oneDecimal(r.Protein);
    return t;
}

std::string measureCaption(float quantity, std::string_view measure) {
    return numberText(quantity) + " " + trimSpaces(measure);
}

AdditionalInformation computeAdditionalInformation(std::string_view calsCaption, std::string_view fatCalsCaption,
                                                   std::string_view carbsCaption, std::string_view proteinCaption) {
    AdditionalInformation info;
    const std::int64_t calories = roundHalfEven(captionNumber(calsCaption));
    // A calories caption that reads as zero or below, including one that is not a number, leaves
    // every text empty and shown false.
    if (calories <= 0) return info;
    info.shown = true;

    const float fatCal = static_cast<float>(captionNumber(fatCalsCaption));
    const float carbs = static_cast<float>(captionNumber(withoutLastChar(carbsCaption)));
    const float protein = static_cast<float>(captionNumber(withoutLastChar(proteinCaption)));

    // The shares are of the energy the three captions account for, not of the calories shown.
    float carbEnergy = carbs * 4.0f;
    float energy = fatCal + carbEnergy;
    float proteinEnergy = protein * 4.0f;
    energy = energy + proteinEnergy;
    // The !(> 0) test also catches NaN, which then falls back to the calories shown.
    if (!(energy > 0)) energy = static_cast<float>(calories);

    // Dividing by the energy and multiplying by 1000 gives tenths of a percent. Carbohydrate and
    // protein grams are first turned into calories at 4 each. Example: 90 fat calories, 30 g of
    // carbohydrate and 10 g of protein make 250 calories, which gives 36%, 48% and 16%.
    auto percent = [energy](float part, bool timesFour) {
        float x = part / energy;
        x = x * 1000.0f;
        if (timesFour) x = x * 4.0f;
        float tenths = static_cast<float>(roundHalfEven(x));
        tenths = tenths / 10.0f;
        return tenths;
    };
    const float fatPercent = percent(fatCal, false);
    float carbPercent = percent(carbs, true);
    // Only the carbohydrate and protein percentages are capped at 100.
    if (carbPercent > 100.0f) carbPercent = 100.0f;
    float proteinPercent = percent(protein, true);
    if (proteinPercent > 100.0f) proteinPercent = 100.0f;

    info.fat = numberText(fatPercent) + "% of calories from Fat";
    info.carbs = numberText(carbPercent) + "% from Carbohydrates";
    info.protein = numberText(proteinPercent) + "% from Protein";
    return info;
}

NutritionTotals RescaleTotals(const NutritionTotals& totals, float appliedServings, float selectedServings) {
    // Zero selected servings would divide by zero, so the totals come back unchanged.
    if (selectedServings == 0) return totals;
    // Example: totals for 4 servings viewed as 2 give m = 2, so each per-serving figure doubles
    // and is rounded again.
    const float m = appliedServings / selectedServings;
    NutritionTotals t;
    t.Calories = roundHalfEven(static_cast<double>(totals.Calories) * m);
    t.FatCalories = roundHalfEven(static_cast<double>(totals.FatCalories) * m);
    t.Cholesterol = roundHalfEven(static_cast<double>(totals.Cholesterol) * m);
    t.Sodium = roundHalfEven(static_cast<double>(totals.Sodium) * m);
    auto rescale = [m](float grams) {
        float x = grams * m;
        x = x * 10.0f;
        float tenths = static_cast<float>(roundHalfEven(x));
        tenths = tenths / 10.0f;
        return tenths;
    };
    t.FatGrams = rescale(totals.FatGrams);
    t.TotalCarbs = rescale(totals.TotalCarbs);
    t.Protein = rescale(totals.Protein);
    return t;
}

} // namespace saporel
