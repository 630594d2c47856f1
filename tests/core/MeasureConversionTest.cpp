#include "store/MeasureConversion.h"

#include <gtest/gtest.h>

#include <cmath>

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
    cupAndGrams.Measure2 = "g";
    IngredientRecord bar;
    bar.Qty1 = 1;
    bar.Measure1 = "Bar";
    bar.Qty2 = 100;
    bar.Measure2 = "g";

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

} // namespace
} // namespace saporel
