#include "store/MeasureConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {
namespace {

TEST(MeasureConversionFactor, ReadsTheTablesIgnoringCaseAndBlanks) {
    struct Case {
        const char* chosen;
        const char* reference;
        float factor;
    };
    const Case cases[] = {
        {"cup", "tsp", 48.0f},
        {"tsp", "cup", 0.0208333f},
        {"TBS", "Cup", 0.0625f},
        {"cup", "g", 0.0f},
        {"Bar", "Bar", 0.0f},
        {"quart", "ml", 960.0f},
        {"ml", "quart", 0.001041666f},
        {"tsp", "tbs", 0.3333f},
        {"ml", "tbs", 0.0666666f},
        {"g", "oz", 0.035f},
        {" lb ", "G", 453.6f},
        {"oz", "lb", 0.0625f},
        {"g", "lb", 0.0021875f},
        {"kg", "g", 0.0f},
        {"l", "ml", 0.0f},
        {"", "", 0.0f},
        {"pint", "pint", 1.0f},
        {"oz", "ml", 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeasureFactor(c.chosen, c.reference), c.factor) << c.chosen << " -> " << c.reference;
    // The table holds the decimal figures, not exact thirds.
    EXPECT_NE(MeasureFactor("tsp", "tbs"), 1.0f / 3.0f);
}

TEST(MeasureConversionFactor, VolumePairsAreReciprocalsToTheDigitsGiven) {
    const char* volumes[] = {"tsp", "tbs", "cup", "pint", "quart", "ml"};
    for (const char* a : volumes) {
        for (const char* b : volumes) {
            const double product = static_cast<double>(MeasureFactor(a, b)) * MeasureFactor(b, a);
            EXPECT_NEAR(product, 1.0, 1.5e-4) << a << " / " << b;
        }
    }
}

// The weight table keeps the figures as given (g to oz is 0.035, not 1/28.35): a pair with grams
// and its way back agree to within 1%, ounces and pounds exactly.
TEST(MeasureConversionFactor, WeightPairsAreReciprocals) {
    const std::string weights[] = {"oz", "g", "lb"};
    for (const std::string& a : weights) {
        for (const std::string& b : weights) {
            const double product = static_cast<double>(MeasureFactor(a, b)) * MeasureFactor(b, a);
            EXPECT_NEAR(product, 1.0, a == "g" || b == "g" ? 0.01 : 1e-9) << a << " / " << b;
        }
    }
}

TEST(MeasureConversionResolve, PicksTheReferenceAmount) {
    IngredientRecord cupOnly;
    cupOnly.Qty1 = 1;
    cupOnly.Measure1 = "cup";
    IngredientRecord cupAndGrams = cupOnly;
    cupAndGrams.Qty2 = 240;
    cupAndGrams.Measure2.assign(1, 'g'); // not = "g": GCC 12 at -O3 warns of an overlap (-Wrestrict) that cannot happen
    IngredientRecord bar;
    bar.Qty1 = 1;
    bar.Measure1 = "Bar";
    bar.Qty2 = 100;
    bar.Measure2.assign(1, 'g');

    struct Case {
        const char* what;
        const IngredientRecord* ingredient;
        const char* chosen;
        float reference;
        float factor;
    };
    const Case cases[] = {
        {"tbs against cup", &cupOnly, "tbs", 1.0f, 0.0625f},
        {"g falls through to the second measure", &cupAndGrams, "g", 240.0f, 1.0f},
        {"oz against the second measure", &cupAndGrams, "oz", 240.0f, 28.35f},
        {"oz converts to neither: units of the first", &cupOnly, "oz", 1.0f, 1.0f},
        {"the ingredient's own unit", &bar, "Bar", 1.0f, 1.0f},
        {"lb against grams of a bar", &bar, "lb", 100.0f, 453.6f},
        {"cup of a bar converts to neither", &bar, "cup", 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const MeasureReference r = ResolveMeasure(c.chosen, *c.ingredient);
        EXPECT_EQ(r.referenceQuantity, c.reference) << c.what;
        EXPECT_EQ(r.factor, c.factor) << c.what;
    }
    // 2 tbs of an ingredient described per 1 cup count 0.125 of it.
    const MeasureReference r = ResolveMeasure("tbs", cupOnly);
    EXPECT_EQ(2.0f / r.referenceQuantity * r.factor, 0.125f);
}

// The units recipes are written in: each one's family and its size in millilitres or grams, all
// from the builder's table (a cup is 240 ml, so a fluid ounce, an eighth of it, is 30 ml).
TEST(MeasureVocabulary, EveryUnitHasOneFamilyAndOneSize) {
    struct Case {
        const char* unit;
        MeasureFamily family;
        double size; // ml or g in one unit
    };
    const Case cases[] = {
        {"ml", MeasureFamily::Volume, 1},      {"tsp", MeasureFamily::Volume, 5},
        {"tbs", MeasureFamily::Volume, 15},    {"fl oz", MeasureFamily::Volume, 30},
        {"cup", MeasureFamily::Volume, 240},   {"pint", MeasureFamily::Volume, 480},
        {"quart", MeasureFamily::Volume, 960}, {"gallon", MeasureFamily::Volume, 3840},
        {"l", MeasureFamily::Volume, 1000},    {"g", MeasureFamily::Weight, 1},
        {"oz", MeasureFamily::Weight, 28.35},  {"lb", MeasureFamily::Weight, 453.6},
        {"kg", MeasureFamily::Weight, 1000},   {"cl", MeasureFamily::Volume, 10},
        {"dl", MeasureFamily::Volume, 100},    {"dessertspoon", MeasureFamily::Volume, 10},
        {"jigger", MeasureFamily::Volume, 45}, {"pinch", MeasureFamily::Other, 0},
        {"dash", MeasureFamily::Other, 0},     {"clove", MeasureFamily::Other, 0},
        {"Cup", MeasureFamily::Other, 0},      {"", MeasureFamily::Other, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unitFamily(c.unit), c.family) << c.unit;
        EXPECT_DOUBLE_EQ(mlOrGramsPerUnit(c.unit), c.size) << c.unit;
    }
}

// Converting between any two units of a family agrees with their sizes (to the table's four
// digits), so no conversion of the program can hold a cup or an ounce of its own.
TEST(MeasureVocabulary, ConversionsAgreeWithTheSizes) {
    const std::vector<const char*> units = {"ml",     "tsp",    "tbs", "fl oz", "cup", "pint",
                                            "quart",  "gallon", "l",   "cl",    "dl",  "dessertspoon",
                                            "jigger", "g",      "oz",  "lb",    "kg"};
    std::vector<std::string> builderMeasures(VolumeMeasures.begin(), VolumeMeasures.end());
    builderMeasures.insert(builderMeasures.end(), WeightMeasures.begin(), WeightMeasures.end());
    for (const char* unit : units) {
        for (const std::string& measure : builderMeasures) {
            const double converted = convertAmount(3, unit, measure);
            if (unitFamily(unit) != unitFamily(measure)) {
                EXPECT_EQ(converted, 0) << unit << " -> " << measure;
                continue;
            }
            const double expected = 3 * mlOrGramsPerUnit(unit) / mlOrGramsPerUnit(measure);
            // g to oz is 0.035 in the table, not 1/28.35.
            const double share = unit == std::string_view("g") || unit == std::string_view("kg") ? 8e-3 : 2e-4;
            EXPECT_NEAR(converted, expected, share * expected) << unit << " -> " << measure;
        }
    }
    // The exact ones a cook checks: 8 fl oz are a cup, a gallon 16 cups, a pinch 1/8 tsp.
    EXPECT_DOUBLE_EQ(convertAmount(8, "fl oz", "cup"), 1);
    EXPECT_DOUBLE_EQ(convertAmount(1, "gallon", "cup"), 16);
    EXPECT_DOUBLE_EQ(convertAmount(1, "pinch", "tsp"), 0.125);
    EXPECT_EQ(convertAmount(1, "pinch", "g"), 0);
    EXPECT_DOUBLE_EQ(convertAmount(2, "Bar", "Bar"), 2); // an ingredient's own unit counts itself
}

} // namespace
} // namespace saporel
