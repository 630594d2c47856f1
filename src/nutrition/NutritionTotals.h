#pragma once
// The Nutrition Facts arithmetic every window shares: the per-serving totals, the share one
// recipe line adds, the captions of the value labels, one ingredient's own figures, the
// Additional Information lines and the rescale to another servings count. The precision of
// each step (32-bit floats or doubles, halves to even) decides results and is kept exactly.
// Whole-number fields and percentages are computed in 64-bit integers so large recipes never
// overflow.

#include "store/IngredientRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace saporel {

inline constexpr float DailyFatGrams = 65;
inline constexpr double DailyCholesterol = 300;
inline constexpr double DailySodium = 2400;
inline constexpr float DailyCarbs = 300;

struct NutritionTotals {
    std::int64_t Calories = 0;
    std::int64_t FatCalories = 0;
    float FatGrams = 0; // one decimal
    std::int64_t Cholesterol = 0;
    std::int64_t Sodium = 0;
    float TotalCarbs = 0; // one decimal
    float Protein = 0;    // one decimal
    bool operator==(const NutritionTotals&) const = default;
};

// Adds one line's per-serving share. A reference quantity of 0 adds nothing (never divides by
// 0); so does a servings count of 0.
void AccumulateLine(NutritionTotals& totals, const IngredientRecord& ingredient, std::string_view measure,
                    float quantity, float servings);

// The eleven value captions ShowTotals writes (lblPP is never written).
struct PanelCaptions {
    std::string lblCals, lblFCals, lblFg, lblFP, lblCg, lblCP, lblSg, lblSP, lblTCg, lblTCP, lblPg;
};
PanelCaptions totalsCaptions(const NutritionTotals& totals);

// One ingredient's own figures for its reference amount (the browser's panel).
NutritionTotals ingredientFacts(const IngredientRecord& ingredient);
// "1 cup", "0.5 cup", "2 Bar": quantity text, a space, the trimmed measure.
std::string measureCaption(float quantity, std::string_view measure);

// The three lines under "Additional Information:", worked out from the captions shown.
struct AdditionalInformation {
    bool shown = false; // false when the calories caption is not above 0
    std::string fat;    // "56.4% of calories from Fat"
    std::string carbs;  // "37.6% from Carbohydrates"
    std::string protein; // "6% from Protein"
};
AdditionalInformation computeAdditionalInformation(std::string_view calsCaption, std::string_view fatCalsCaption,
                                                   std::string_view carbsCaption, std::string_view proteinCaption);

// The builder's rescale from `appliedServings` to `selectedServings` (the latter above 0).
NutritionTotals RescaleTotals(const NutritionTotals& totals, float appliedServings, float selectedServings);

} // namespace saporel
