/*
 * Looks up the factors between the builder's measures and brings other recipe units into those
 * measures. FactorTable has one row per chosen measure, with factors to the reference measures of
 * the same family. MeasureFactor scans it using trimmed, case-insensitive names, and
 * ResolveMeasure uses that lookup to pick one of an ingredient's two reference amounts. OtherUnits
 * maps each extra unit to a multiple of a builder measure. unitFamily, inBuilderMeasure,
 * mlOrGramsPerUnit and convertAmount go through that map before they consult the factors.
 */
#include "store/MeasureConversion.h"

#include "common/Text.h"

#include <array>
#include <cmath>

namespace saporel {

namespace {

struct FactorRow {
    const char* chosen;
    std::array<const char*, 6> references;
    std::array<float, 6> factors;
    // count is the number of columns in use, 6 for volume rows and 3 for weight rows; the empty
    // columns after it are never read.
    std::size_t count;
};

// Row: the chosen measure; columns: the reference measures. The figures are decimal numbers
// rounded to floats as written (0.3333, not a third).
const std::array<FactorRow, 9> FactorTable = {{
    {"tsp",
     {"tsp", "tbs", "cup", "pint", "quart", "ml"},
     {1.0f, 0.3333f, 0.0208333f, 0.01041666f, 0.005208333f, 5.0f},
     6},
    {"tbs", {"tsp", "tbs", "cup", "pint", "quart", "ml"}, {3.0f, 1.0f, 0.0625f, 0.03125f, 0.015625f, 15.0f}, 6},
    {"cup", {"tsp", "tbs", "cup", "pint", "quart", "ml"}, {48.0f, 16.0f, 1.0f, 0.5f, 0.25f, 240.0f}, 6},
    {"pint", {"tsp", "tbs", "cup", "pint", "quart", "ml"}, {96.0f, 32.0f, 2.0f, 1.0f, 0.5f, 480.0f}, 6},
    {"quart", {"tsp", "tbs", "cup", "pint", "quart", "ml"}, {192.0f, 64.0f, 4.0f, 2.0f, 1.0f, 960.0f}, 6},
    {"ml",
     {"tsp", "tbs", "cup", "pint", "quart", "ml"},
     {0.2f, 0.0666666f, 0.0041666f, 0.00208333f, 0.001041666f, 1.0f},
     6},
    {"oz", {"oz", "g", "lb", "", "", ""}, {1.0f, 28.35f, 0.0625f, 0, 0, 0}, 3},
    {"g", {"oz", "g", "lb", "", "", ""}, {0.035f, 1.0f, 0.0021875f, 0, 0, 0}, 3},
    {"lb", {"oz", "g", "lb", "", "", ""}, {16.0f, 453.6f, 1.0f, 0, 0, 0}, 3},
}};

} // namespace

// For example, ("cup", "tbs") finds the cup row and its tbs column and returns 16. For ("cup",
// "g") the row is found but has no g column, so the early return gives 0 without trying further
// rows.
float MeasureFactor(std::string_view chosen, std::string_view reference) {
    const std::string c = trimSpaces(chosen);
    const std::string r = trimSpaces(reference);
    for (const FactorRow& row : FactorTable) {
        if (!equalsIgnoreCase(c, row.chosen)) continue;
        for (std::size_t i = 0; i < row.count; ++i) {
            if (equalsIgnoreCase(r, row.references[i])) return row.factors[i];
        }
        return 0;
    }
    return 0;
}

// Take an ingredient with Qty1 1, Measure1 "cup", Qty2 240 and Measure2 "g". Choosing "tbs" gives
// {1, 0.0625}, choosing "oz" fails on cup and gives {240, 28.35}, and choosing "slice" gives {1,
// 1}.
MeasureReference ResolveMeasure(std::string_view chosen, const IngredientRecord& ingredient) {
    float factor = MeasureFactor(chosen, ingredient.Measure1);
    if (factor != 0) return {ingredient.Qty1, factor};
    factor = MeasureFactor(chosen, ingredient.Measure2);
    if (factor != 0) return {ingredient.Qty2, factor};
    // A measure of neither kind (the ingredient's own unit) counts units of the first measure.
    return {ingredient.Qty1, 1.0f};
}

namespace {

struct UnitInMeasure {
    std::string_view unit;
    std::string_view measure;
    double amount; // of `measure` in one `unit`
    MeasureFamily family;
};
// The units that are not the builder's own, in its measures.
constexpr UnitInMeasure OtherUnits[] = {
    {"l", "ml", 1000, MeasureFamily::Volume},          {"kg", "g", 1000, MeasureFamily::Weight},
    {"gallon", "quart", 4, MeasureFamily::Volume},     {"fl oz", "tbs", 2, MeasureFamily::Volume},
    {"pinch", "tsp", 0.125, MeasureFamily::Other},     {"dash", "tsp", 0.125, MeasureFamily::Other},
    {"cl", "ml", 10, MeasureFamily::Volume},           {"dl", "ml", 100, MeasureFamily::Volume},
    {"dessertspoon", "tsp", 2, MeasureFamily::Volume}, {"jigger", "tbs", 3, MeasureFamily::Volume},
};

// A linear, case-sensitive search. The builder's own measures and unknown units return nullptr.
const UnitInMeasure* otherUnit(std::string_view unit) {
    for (const UnitInMeasure& u : OtherUnits)
        if (u.unit == unit) return &u;
    return nullptr;
}

} // namespace

MeasureFamily unitFamily(std::string_view unit) {
    // OtherUnits is checked first, so each unit listed there takes its family from that table,
    // including Other for pinch and dash.
    if (const UnitInMeasure* u = otherUnit(unit)) return u->family;
    if (isVolumeMeasure(unit)) return MeasureFamily::Volume;
    if (isWeightMeasure(unit)) return MeasureFamily::Weight;
    return MeasureFamily::Other;
}

// For example, (2, "l") gives {"ml", 2000}. For any unit not listed, the returned view points into
// the caller's `unit`, so it lives only as long as that string.
AmountInMeasure inBuilderMeasure(double quantity, std::string_view unit) {
    if (const UnitInMeasure* u = otherUnit(unit)) return {u->measure, quantity * u->amount};
    return {unit, quantity};
}

double mlOrGramsPerUnit(std::string_view unit) {
    const MeasureFamily family = unitFamily(unit);
    if (family == MeasureFamily::Other) return 0;
    const AmountInMeasure in = inBuilderMeasure(1, unit);
    // For example, "fl oz" is Volume and becomes {"tbs", 2}, and MeasureFactor("tbs", "ml") is 15,
    // which gives 30. "kg" becomes {"g", 1000} with factor 1, which gives 1000.
    const float factor = MeasureFactor(in.measure, family == MeasureFamily::Volume ? "ml" : "g");
    // The figure as the table writes it (28.35, not the float's 28.3500004).
    return in.amount * (std::round(static_cast<double>(factor) * 1e4) / 1e4);
}

// For example, (2, "cup", "tbs") gives 2 × 16 = 32, and (1, "gallon", "cup") becomes 4 quart and
// gives 16. A pinch becomes 0.125 tsp, which is a volume measure, so it converts to tbs even
// though unitFamily reports it as Other.
double convertAmount(double quantity, std::string_view unit, std::string_view measure) {
    const AmountInMeasure in = inBuilderMeasure(quantity, unit);
    // Equal names return before the family check, so a unit outside the table, such as "clove" to
    // "clove", still converts one to one.
    if (in.measure == measure) return in.amount;
    const bool sameKind = (isVolumeMeasure(in.measure) && isVolumeMeasure(measure)) ||
                          (isWeightMeasure(in.measure) && isWeightMeasure(measure));
    if (!sameKind) return 0;
    return in.amount * static_cast<double>(MeasureFactor(in.measure, measure));
}

} // namespace saporel
