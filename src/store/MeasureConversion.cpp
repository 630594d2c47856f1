#include "store/MeasureConversion.h"

#include "common/Text.h"

#include <array>

namespace saporel {

namespace {

struct FactorRow {
    const char* chosen;
    std::array<const char*, 6> references;
    std::array<float, 6> factors;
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

MeasureReference ResolveMeasure(std::string_view chosen, const IngredientRecord& ingredient) {
    float factor = MeasureFactor(chosen, ingredient.Measure1);
    if (factor != 0) return {ingredient.Qty1, factor};
    factor = MeasureFactor(chosen, ingredient.Measure2);
    if (factor != 0) return {ingredient.Qty2, factor};
    // A measure of neither kind (the ingredient's own unit) counts units of the first measure.
    return {ingredient.Qty1, 1.0f};
}

} // namespace saporel
