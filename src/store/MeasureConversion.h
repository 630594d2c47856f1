#pragma once
// Conversion between the six volume and three weight measures, and how a recipe line's
// measure relates to an ingredient's reference amount.

#include "store/IngredientRecord.h"

#include <array>
#include <string_view>

namespace saporel {

// The measures a recipe line may use, in the order the builder lists them.
inline constexpr std::array<std::string_view, 6> VolumeMeasures = {"ml", "tsp", "tbs", "cup", "pint", "quart"};
inline constexpr std::array<std::string_view, 3> WeightMeasures = {"oz", "g", "lb"};

// How many units of `reference` make one unit of `chosen` (names trimmed, letter case
// ignored); 0 when they cannot be converted. Table values are the decimal figures as floats.
float MeasureFactor(std::string_view chosen, std::string_view reference);

struct MeasureReference {
    float referenceQuantity; // Qty1 or Qty2
    float factor;
};

// Against Measure1 when it converts, else Measure2, else the chosen measure counts units of
// Measure1 (reference Qty1, factor 1).
MeasureReference ResolveMeasure(std::string_view chosen, const IngredientRecord& ingredient);

} // namespace saporel
