#pragma once
// The program's one measure vocabulary: the builder's six volume and three weight measures, the
// conversion table between them, how a recipe line's measure relates to an ingredient's
// reference amount, and the other units recipes are written in, in the builder's measures.
// Every conversion in the program (the builder's arithmetic, the import's matching, the lookup's
// portions) reads its figures here, so a cup is 240 ml and a fluid ounce 30 ml everywhere.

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

// ---- the units recipes are written in ----
// Units by the names the recipe reader gives them ("cup", "fl oz", "kg"): the builder's nine
// measures, "fl oz", "gallon", "l", "cl", "dl", "dessertspoon" (two teaspoons), "jigger" (three
// tablespoons, a bar's 1 1/2 fl oz) and "kg", which are measures of the same families, and "pinch"
// and "dash", a little of a spoon that belongs to no family.

enum class MeasureFamily { Other, Volume, Weight };
// Volume: ml tsp tbs cup pint quart fl oz gallon l cl dl dessertspoon jigger; weight: g oz lb kg;
// anything else (a pinch, a clove, a can, an ingredient's own unit) is Other.
MeasureFamily unitFamily(std::string_view unit);

struct AmountInMeasure {
    std::string_view measure; // one of the builder's measures, or the unit itself
    double amount;
};
// `quantity` of `unit` as the builder measure that holds it exactly: 2 l is 2000 ml, 1 kg 1000 g,
// 1 gallon 4 quart, 1 fl oz 2 tbs, 4 cl 40 ml, 1 dessertspoon 2 tsp, a pinch or a dash 1/8 tsp. The builder's own
// measures and every other unit come back as they are.
AmountInMeasure inBuilderMeasure(double quantity, std::string_view unit);

// Millilitres in one unit of a volume, grams in one unit of a weight, by the table of
// MeasureFactor to the decimals it is written with (240 for a cup, 30 for a fluid ounce, 28.35
// for an ounce); 0 for a unit of no family.
double mlOrGramsPerUnit(std::string_view unit);

// `quantity` of `unit` in `measure` (a builder measure of the same family, or the unit itself),
// through MeasureFactor; 0 when they cannot be converted.
double convertAmount(double quantity, std::string_view unit, std::string_view measure);

} // namespace saporel
