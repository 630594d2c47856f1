// Today's full label: the rounding of each line at its thresholds, the percent daily values,
// and how unknown figures show ("at least", the note, the dash).

#include "CoreTestSupport.h"

#include "nutrition/FullLabel.h"
#include "store/IngredientTable.h"
#include "draft/RecipeDraft.h"
#include "usda/PortionMapping.h"

#include <gtest/gtest.h>

namespace saporel {
namespace {

using N = LabelNutrient;

struct RoundingRow {
    N nutrient;
    double amount;
    const char* declared;
    const char* percent;
};

TEST(FullLabel, RoundsEachLineByTheLabelRulesAtItsThresholds) {
    const RoundingRow rows[] = {
        // calories: below 5 is 0, to 5 up to and including 50, to 10 above
        {N::Calories, 4.9, "0", ""},
        {N::Calories, 5, "5", ""},
        {N::Calories, 47.5, "50", ""},
        {N::Calories, 50, "50", ""},
        {N::Calories, 54.9, "50", ""},
        {N::Calories, 55, "60", ""},
        // fats: below 0.5 g is 0, halves of a gram up to 5 g, whole grams above
        {N::TotalFat, 0.49, "0 g", "0%"},
        {N::TotalFat, 0.5, "0.5 g", "1%"},
        {N::TotalFat, 4.74, "4.5 g", "6%"},
        {N::TotalFat, 4.75, "5 g", "6%"},
        {N::TotalFat, 5.4, "5 g", "6%"},
        {N::TotalFat, 5.5, "6 g", "8%"},
        {N::SaturatedFat, 2.3, "2.5 g", "13%"},
        {N::TransFat, 0.3, "0 g", ""},
        // cholesterol: below 2 mg is 0, 2 to 5 mg "less than 5 mg", fives above
        {N::Cholesterol, 1.9, "0 mg", "0%"},
        {N::Cholesterol, 2, "less than 5 mg", "1%"},
        {N::Cholesterol, 5, "less than 5 mg", "2%"},
        {N::Cholesterol, 7.6, "10 mg", "3%"},
        // sodium and potassium: below 5 mg is 0, fives up to 140 mg, tens above
        {N::Sodium, 4.9, "0 mg", "0%"},
        {N::Sodium, 137.5, "140 mg", "6%"},
        {N::Sodium, 140.1, "140 mg", "6%"},
        {N::Sodium, 145, "150 mg", "7%"},
        {N::Potassium, 142, "140 mg", "4%"},
        // carbohydrate, fibre, sugars, protein: below 0.5 g is 0, below 1 g "less than 1 g"
        {N::TotalCarbs, 0.49, "0 g", "0%"},
        {N::TotalCarbs, 0.5, "less than 1 g", "0%"},
        {N::TotalCarbs, 1.5, "2 g", "1%"},
        {N::Fibre, 0.99, "less than 1 g", "4%"},
        {N::Fibre, 3.5, "4 g", "14%"},
        {N::Sugars, 12.4, "12 g", ""},
        {N::Protein, 0.7, "less than 1 g", ""},
        // vitamins and minerals: their own steps; percents to 2 up to 10, to 5 up to 50, to 10 above
        {N::VitaminD, 0.35, "0.4 mcg", "0%"},
        {N::VitaminD, 0.4, "0.4 mcg", "2%"},
        {N::VitaminD, 0.3, "0.3 mcg", "0%"},
        {N::Calcium, 134, "130 mg", "10%"},
        {N::Calcium, 135, "140 mg", "10%"},
        {N::Calcium, 169, "170 mg", "15%"},
        {N::Iron, 10, "10 mg", "60%"},
        {N::Iron, 1.26, "1.3 mg", "8%"},
    };
    for (const RoundingRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "nutrient " << static_cast<int>(row.nutrient) << " amount " << row.amount);
        EXPECT_EQ(declaredAmount(row.nutrient, row.amount), row.declared);
        EXPECT_EQ(dailyValuePercent(row.nutrient, row.amount), row.percent);
    }
}

IngredientRecord record(const char* name, float qty, const char* measure, int calories, float fat) {
    IngredientRecord r;
    r.Name = name;
    r.Qty1 = qty;
    r.Measure1 = measure;
    r.Calories = calories;
    r.FatGrams = fat;
    r.TotalCarbs = 10;
    r.Protein = 2;
    r.Sodium = 100;
    r.Cholesterol = 20;
    r.MeasureKind = 1;
    return r;
}

TEST(FullLabel, UnknownFiguresAreNeverZero) {
    IngredientTable table;
    table.append(record("Oat flour", 1, "cup", 400, 8));
    table.append(record("House syrup", 1, "tbs", 60, 0));
    NutrientFigures figures;
    ExtraNutrients oats;
    oats[Extra::Fibre] = 12;
    oats[Extra::SaturatedFat] = 1.5;
    oats[Extra::Iron] = 4;
    figures.set("Oat flour", oats);

    const std::vector<std::string> lines = {ingredientLine("Oat flour", true, "1", "cup").stored,
                                            ingredientLine("house syrup", true, "2", "tbs").stored};
    const LabelTotals label = labelOfLines(lines, table, figures, 2);

    // Known parts with the mark, a dash where nobody knows, and the note naming the syrup.
    EXPECT_EQ(labelLineText(N::Fibre, label[N::Fibre]).amount, "at least 6 g");
    EXPECT_EQ(labelLineText(N::Fibre, label[N::Fibre]).percent, "21%+");
    EXPECT_EQ(labelLineText(N::SaturatedFat, label[N::SaturatedFat]).amount, "at least 1 g");
    EXPECT_EQ(labelLineText(N::Sugars, label[N::Sugars]).amount, "\x96");
    EXPECT_EQ(labelLineText(N::Sugars, label[N::Sugars]).percent, "");
    EXPECT_EQ(labelLineText(N::Iron, label[N::Iron]).amount, "at least 2 mg");
    EXPECT_EQ(lackingNote(label), "\"at least\": no figure for House syrup.");

    // The six of the record are always known: 200 + 60 calories, 4 g fat a serving.
    EXPECT_EQ(labelLineText(N::Calories, label[N::Calories]).amount, "260");
    EXPECT_EQ(labelLineText(N::TotalFat, label[N::TotalFat]).amount, "4 g");
    EXPECT_EQ(labelLineText(N::TotalFat, label[N::TotalFat]).percent, "5%");

    // Once the syrup has figures (none of iron), the fibre line is whole, iron still a bound.
    ExtraNutrients syrup;
    syrup[Extra::Fibre] = 0;
    syrup[Extra::SaturatedFat] = 0;
    figures.set("House syrup", syrup);
    const LabelTotals known = labelOfLines(lines, table, figures, 2);
    EXPECT_EQ(labelLineText(N::Fibre, known[N::Fibre]).amount, "6 g");
    EXPECT_EQ(labelLineText(N::Iron, known[N::Iron]).amount, "at least 2 mg");
    EXPECT_EQ(lackingNote(known), "\"at least\": no figure for House syrup.");
}

TEST(FullLabel, ANoteNamesAtMostAFewIngredients) {
    LabelTotals label;
    label[N::Fibre].anyKnown = true;
    label[N::Fibre].lacking = {"A", "B", "C"};
    label[N::Iron].lacking = {"D"}; // a dash: not in the note
    EXPECT_EQ(lackingNote(label, 2), "\"at least\": no figure for A, B and 1 more.");
    EXPECT_EQ(lackingNote(LabelTotals{}), "");
}

// A batter of five USDA foods for 4 servings, every line worked out by hand from SR28's
// figures per 100 g. Each record holds its portion (the six rounded as the lookup rounds
// them, the eight to hundredths), each line's share is quantity / 4 of it:
//   flour 1 cup 125 g: 455 kcal, fat 1.23, sodium 3, carbs 95.39, protein 12.91; sat 0.19,
//     trans unknown, fibre 3.38, sugars 0.34, vit D 0, calcium 18.75, iron 5.8, potassium 133.75
//   milk 1 cup 244 g: 149 kcal, fat 7.93, chol 24, sodium 105, carbs 11.71, protein 7.69;
//     sat 4.55, trans unknown, fibre 0, sugars 12.32, vit D 3.17, calcium 275.72, iron 0.07,
//     potassium 322.08
//   egg 1 large 50 g: 72 kcal, fat 4.76, chol 186, sodium 71, carbs 0.36, protein 6.28; sat 1.56,
//     trans 0.02, fibre 0, sugars 0.19, vit D 1, calcium 28, iron 0.88, potassium 69
//   butter 1 tbs 14.2 g (2 tbs in the recipe): 102 kcal, fat 11.52, chol 31, sodium 91,
//     carbs 0.01, protein 0.12; sat 7.29, trans 0.47, sugars 0.01, calcium 3.41, potassium 3.41
//   sugar 1 tsp 4.2 g (2 tsp): 16 kcal, carbs 4.2; trans unknown, sugars 4.19, calcium 0.04,
//     potassium 0.08
TEST(FullLabel, ARecipeOfUsdaFoodsWorkedOutByHand) {
    FoodDatabase database;
    std::string error;
    ASSERT_TRUE(database.parse(coretest::readBytes(SAPOREL_FOOD_TABLE), &error)) << error;
    struct Part {
        const char* ndb;
        std::size_t portion;
        const char* quantity;
        const char* measure;
    };
    const Part parts[] = {{"20081", 0, "1", "cup"},
                          {"01077", 0, "1", "cup"},
                          {"01123", 0, "1", "large"},
                          {"01001", 1, "2", "tbs"},
                          {"19335", 1, "2", "tsp"}};
    IngredientTable table;
    NutrientFigures figures;
    std::vector<std::string> lines;
    std::vector<std::string> names;
    for (const Part& part : parts) {
        const Food* food = database.findByNdb(part.ndb);
        ASSERT_NE(food, nullptr) << part.ndb;
        const LookedUpIngredient looked = mapPortion(database, *food, part.portion);
        ASSERT_EQ(looked.record.Measure1, part.measure) << part.ndb;
        table.append(looked.record);
        figures.set(looked.record.Name, looked.extras);
        lines.push_back(ingredientLine(looked.record.Name, true, part.quantity, part.measure).stored);
        names.push_back(looked.record.Name);
    }
    const LabelTotals label = labelOfLines(lines, table, figures, 4);

    struct Expected {
        N nutrient;
        const char* amount; // per serving (known sum before rounding in the comment)
        const char* percent;
    };
    const Expected expected[] = {
        {N::Calories, "230", ""},          // 228
        {N::TotalFat, "9 g", "12%"},       // 9.24
        {N::SaturatedFat, "5 g", "25%"},   // 5.22
        {N::TransFat, "at least 0 g", ""}, // 0.24 of egg and butter
        {N::Cholesterol, "70 mg", "23%"},  // 68
        {N::Sodium, "90 mg", "4%"},        // 90.25
        {N::TotalCarbs, "29 g", "11%"},    // 28.97
        {N::Fibre, "less than 1 g", "3%"}, // 0.845
        {N::Sugars, "5 g", ""},            // 5.31
        {N::Protein, "7 g", ""},           // 6.78
        {N::VitaminD, "1 mcg", "6%"},      // 1.04 (5.2 %)
        {N::Calcium, "80 mg", "6%"},       // 82.34 (6.3 %)
        {N::Iron, "1.7 mg", "10%"},        // 1.69 (9.4 %)
        {N::Potassium, "135 mg", "2%"},    // 132.95 (2.8 %)
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(static_cast<int>(e.nutrient));
        const LabelLineText text = labelLineText(e.nutrient, label[e.nutrient]);
        EXPECT_EQ(text.amount, e.amount);
        EXPECT_EQ(text.percent, e.percent);
    }
    // SR28 has no trans fat for the flour, the milk and the sugar.
    EXPECT_EQ(lackingNote(label), "\"at least\": no figure for " + names[0] + ", " + names[1] + ", " + names[4] + ".");
}

} // namespace
} // namespace saporel
