/*
 * Checks how recipe lines add up into nutrition totals and how those totals become panel captions.
 * AccumulateLine adds one line's share per serving, rounding each line separately, and a negative
 * quantity takes a line away again. totalsCaptions turns the totals into caption texts.
 * computeAdditionalInformation works the calorie shares out from those caption strings.
 * RescaleTotals converts totals made for one serving count to another, and ingredientFacts and
 * measureCaption describe a single ingredient's reference amount.
 */
#include "nutrition/NutritionTotals.h"

#include <gtest/gtest.h>

#include <limits>

namespace saporel {
namespace {

// The record's reference amount is one "cup", so a line in cups scales every figure by quantity
// divided by servings.
IngredientRecord perCup(std::int32_t calories, float fat, std::int32_t cholesterol, float sodium, float carbs,
                        float protein) {
    IngredientRecord r;
    r.Name = "Test";
    r.Qty1 = 1;
    r.Measure1 = "cup";
    r.Calories = calories;
    r.FatGrams = fat;
    r.Cholesterol = cholesterol;
    r.Sodium = sodium;
    r.TotalCarbs = carbs;
    r.Protein = protein;
    return r;
}

// As a line of 2 cups for 4 servings, each figure is halved: 100 calories, 5 g fat (45 fat
// calories), 10 mg cholesterol, 75 mg sodium, 7.5 g carbohydrates and 1.25 g protein. The protein
// shows as "1.2g" because 12.5 tenths goes to the even 12.
IngredientRecord exampleIngredient() {
    return perCup(200, 10, 20, 150, 15, 2.5f);
}

// Puts the captions in one fixed order: calories, fat calories, fat grams and percent, cholesterol
// and percent, sodium and percent, carbohydrates and percent, then protein. A whole panel then
// compares as a single vector.
std::vector<std::string> captionList(const PanelCaptions& c) {
    return {c.lblCals, c.lblFCals, c.lblFg, c.lblFP, c.lblCg, c.lblCP, c.lblSg, c.lblSP, c.lblTCg, c.lblTCP, c.lblPg};
}

// Passes the same strings the panel shows, so the shares come from the rounded captions rather
// than from the totals.
AdditionalInformation infoFor(const PanelCaptions& c) {
    return computeAdditionalInformation(c.lblCals, c.lblFCals, c.lblTCg, c.lblPg);
}

TEST(NutritionPanelExample, OneAndTwoLinesOfTwoCupsForFourServings) {
    NutritionTotals t;
    AccumulateLine(t, exampleIngredient(), "cup", 2, 4);
    EXPECT_EQ(captionList(totalsCaptions(t)),
              (std::vector<std::string>{"100", "45", "5g", "8%", "10mg", "3%", "75mg", "3%", "7.5g", "2%", "1.2g"}));
    // The shares are of the energy in the parts, not of the 100 calories. That energy is 45 + 7.5
    // × 4 + 1.2 × 4 = 79.8, so fat is 45 / 79.8 = 56.4% and carbohydrates 30 / 79.8 = 37.6%.
    // Protein is 4.8 / 79.8 = 6.0%, written "6%".
    AdditionalInformation info = infoFor(totalsCaptions(t));
    EXPECT_TRUE(info.shown);
    EXPECT_EQ(info.fat, "56.4% of calories from Fat");
    EXPECT_EQ(info.carbs, "37.6% from Carbohydrates");
    EXPECT_EQ(info.protein, "6% from Protein");

    // 1.2 + 1.25 is 2.45 as a float, times 10 exactly 24.5, which goes to 24.
    AccumulateLine(t, exampleIngredient(), "cup", 2, 4);
    EXPECT_EQ(captionList(totalsCaptions(t)),
              (std::vector<std::string>{"200", "90", "10g", "15%", "20mg", "7%", "150mg", "6%", "15g", "5%", "2.4g"}));
    info = infoFor(totalsCaptions(t));
    // Doubling every part leaves the ratios as they were: fat is 90 / 159.6, still 56.4%.
    EXPECT_EQ(info.fat, "56.4% of calories from Fat");
    EXPECT_EQ(info.carbs, "37.6% from Carbohydrates");
    EXPECT_EQ(info.protein, "6% from Protein");

    // Taking both lines away again brings every caption to zero, never to "-0".
    AccumulateLine(t, exampleIngredient(), "cup", -2, 4);
    AccumulateLine(t, exampleIngredient(), "cup", -2, 4);
    EXPECT_EQ(captionList(totalsCaptions(t)),
              (std::vector<std::string>{"0", "0", "0g", "0%", "0mg", "0%", "0mg", "0%", "0g", "0%", "0g"}));
    // With zero calories the extra lines are hidden.
    EXPECT_FALSE(infoFor(totalsCaptions(t)).shown);
}

// Cases where the precision of a step decides on which side of a half a share falls.
TEST(NutritionAccumulate, EachFieldKeepsItsOwnPrecision) {
    {
        SCOPED_TRACE("1/3 cup (0.333) for 1/4 serving of 125 per cup: 166.5 in floats, 166.500002 in doubles");
        NutritionTotals t;
        AccumulateLine(t, perCup(125, 0, 125, 125, 0, 0), "cup", 0.333f, 0.25f);
        EXPECT_EQ(t.Calories, 167);    // double precision
        EXPECT_EQ(t.Cholesterol, 167); // double precision
        EXPECT_EQ(t.Sodium, 166);      // 32-bit floats
    }
    {
        SCOPED_TRACE("fat calories in floats: 87.50001 in doubles, 87.5 would go down");
        NutritionTotals t;
        AccumulateLine(t, perCup(0, 25.9f, 0, 0, 0, 0), "cup", 0.125f, 0.333f);
        EXPECT_EQ(t.FatCalories, 88);
    }
}

TEST(NutritionAccumulate, SharesAreRoundedPerLineAndReferencesResolved) {
    {
        SCOPED_TRACE("two lines of 0.25 calories add nothing");
        NutritionTotals t;
        AccumulateLine(t, perCup(1, 0, 0, 0, 0, 0), "cup", 1, 4);
        AccumulateLine(t, perCup(1, 0, 0, 0, 0, 0), "cup", 1, 4);
        EXPECT_EQ(t.Calories, 0);
    }
    IngredientRecord bar = perCup(200, 10, 50, 350, 20, 7.5f);
    bar.Measure1 = "Bar";
    bar.Qty2 = 100;
    bar.Measure2 = "g";
    {
        SCOPED_TRACE("the ingredient's own unit counts units of the first measure");
        NutritionTotals t;
        AccumulateLine(t, bar, "Bar", 2, 1);
        EXPECT_EQ(t.Calories, 400);
        EXPECT_EQ(t.Protein, 15.0f);
    }
    {
        SCOPED_TRACE("grams resolve against the second measure");
        // 50 g is half of the bar's 100 g second measure, so each figure is halved: 200 calories
        // become 100, 5 g fat gives 45 fat calories, and 350 mg sodium becomes 175.
        NutritionTotals t;
        AccumulateLine(t, bar, "g", 50, 1);
        EXPECT_EQ(t.Calories, 100);
        EXPECT_EQ(t.FatCalories, 45);
        EXPECT_EQ(t.Sodium, 175);
        EXPECT_EQ(t.Protein, 3.8f); // 37.5 tenths go to 38
    }
    {
        SCOPED_TRACE("a pound of an ingredient described per ounce counts 16 of it");
        IngredientRecord perOunce = perCup(100, 2, 5, 40, 3, 2.5f);
        perOunce.Measure1 = "oz";
        // A pound is counted as 16 ounces and split over 2 servings: 100 × 16 / 2 = 800 calories,
        // 40 × 8 = 320 mg sodium and 2.5 × 8 = 20 g protein.
        NutritionTotals t;
        AccumulateLine(t, perOunce, "lb", 1, 2);
        EXPECT_EQ(t.Calories, 800);
        EXPECT_EQ(t.Sodium, 320);
        EXPECT_EQ(t.Protein, 20.0f);
    }
    {
        SCOPED_TRACE("a zero reference amount or zero servings adds nothing");
        NutritionTotals t;
        IngredientRecord empty = perCup(100, 1, 1, 1, 1, 1);
        empty.Qty1 = 0;
        AccumulateLine(t, empty, "cup", 1, 1);
        AccumulateLine(t, exampleIngredient(), "cup", 1, 0);
        // The totals still equal a fresh NutritionTotals, so neither call leaves an infinity or
        // NaN behind.
        EXPECT_EQ(t, NutritionTotals{});
    }
    {
        SCOPED_TRACE("beyond the old 16-bit range nothing overflows");
        NutritionTotals t;
        // Two cups give 4000000000 calories and milligrams, beyond 32 bits. The percentages stay
        // whole numbers: 8000 g fat gives 12308%, 4000000000 mg cholesterol gives 1333333333% at 3
        // mg per percent, and 10000 g carbohydrates gives 3333%.
        AccumulateLine(t, perCup(2000000000, 4000, 2000000000, 3000000, 5000, 4000), "cup", 2, 1);
        const PanelCaptions c = totalsCaptions(t);
        EXPECT_EQ(c.lblCals, "4000000000");
        EXPECT_EQ(c.lblFg, "8000g");
        EXPECT_EQ(c.lblFP, "12308%");
        EXPECT_EQ(c.lblCg, "4000000000mg");
        EXPECT_EQ(c.lblCP, "1333333333%");
        EXPECT_EQ(c.lblSg, "6000000mg");
        EXPECT_EQ(c.lblSP, "250000%");
        EXPECT_EQ(c.lblTCg, "10000g");
        EXPECT_EQ(c.lblTCP, "3333%");
        EXPECT_EQ(c.lblPg, "8000g");
    }
}

// Calories and Sodium are 64-bit fields that clamp at their limits. Adding 100 to max - 1 stops at
// the maximum. A line of -2 cups removes 200 mg, which pushes min + 1 down to the minimum instead
// of wrapping round to a large positive value.
TEST(NutritionAccumulate, WholeFieldsSaturateInsteadOfWrapping) {
    NutritionTotals t;
    t.Calories = std::numeric_limits<std::int64_t>::max() - 1;
    t.Sodium = std::numeric_limits<std::int64_t>::min() + 1;
    AccumulateLine(t, perCup(100, 0, 0, 100, 0, 0), "cup", 1, 1);
    EXPECT_EQ(t.Calories, std::numeric_limits<std::int64_t>::max());
    AccumulateLine(t, perCup(0, 0, 0, 100, 0, 0), "cup", -2, 1);
    EXPECT_EQ(t.Sodium, std::numeric_limits<std::int64_t>::min());
}

// The figures are for the record's own reference amount, with no scaling, but rounded the way the
// panel rounds: 10 g fat gives 90 fat calories and 15%.
TEST(NutritionIngredientFacts, ValuesOfTheReferenceAmount) {
    IngredientRecord bar = perCup(200, 10, 50, 350, 20, 7.5f);
    NutritionTotals t = ingredientFacts(bar);
    EXPECT_EQ(captionList(totalsCaptions(t)), (std::vector<std::string>{"200", "90", "10g", "15%", "50mg", "17%",
                                                                        "350mg", "15%", "20g", "7%", "7.5g"}));
    // Halves go to even: 2.25 g fat is 22.5 tenths (2.2) and 20.25 fat calories (20); 2.5 mg sodium is 2.
    t = ingredientFacts(perCup(10, 2.25f, 0, 2.5f, 0.05f, 0.15f));
    EXPECT_EQ(t.FatGrams, 2.2f);
    EXPECT_EQ(t.FatCalories, 20);
    EXPECT_EQ(t.Sodium, 2);
    EXPECT_EQ(t.TotalCarbs, 0.0f); // 0.05f is just below a half tenth
    EXPECT_EQ(t.Protein, 0.2f);    // 0.15f times 10 is 1.5 as a float, which goes to 2
}

// The quantity is written as numberText writes it, followed by one blank and the measure with its
// blanks trimmed. A measure of blanks only still leaves the separating blank, as in "100 ".
TEST(NutritionIngredientFacts, MeasureCaptions) {
    EXPECT_EQ(measureCaption(1, "cup"), "1 cup");
    EXPECT_EQ(measureCaption(0.5f, "cup "), "0.5 cup");
    EXPECT_EQ(measureCaption(2, "Bar"), "2 Bar");
    EXPECT_EQ(measureCaption(0.333f, "cup"), "0.333 cup");
    EXPECT_EQ(measureCaption(100, "  "), "100 "); // a second amount without a measure
}

// The shares are taken of fat calories plus 4 × carbohydrate grams plus 4 × protein grams, with
// one decimal and no trailing ".0". If the calories are empty, zero or negative, nothing is shown.
// If the parts hold no energy, the shares are taken of the calories instead, so 0 / 50 gives 0%.
// With -5 fat calories and 10 g carbohydrates the parts sum to 35, so fat is -14.3% and
// carbohydrates 114%, which is limited to 100.
TEST(NutritionAdditionalInformation, WorkedOutFromTheCaptions) {
    struct Case {
        const char* what;
        const char* cals;
        const char* fatCals;
        const char* carbs;
        const char* protein;
        bool shown;
        const char* fat;
        const char* carbLine;
        const char* proteinLine;
    };
    const Case cases[] = {
        {"the panel example", "100", "45", "7.5g", "1.2g", true, "56.4% of calories from Fat",
         "37.6% from Carbohydrates", "6% from Protein"},
        {"empty calories", "", "45", "7.5g", "1.2g", false, "", "", ""},
        {"zero calories", "0", "45", "7.5g", "1.2g", false, "", "", ""},
        {"negative calories", "-3", "45", "7.5g", "1.2g", false, "", "", ""},
        {"no energy in the parts: shares of the calories", "50", "0", "0g", "0g", true, "0% of calories from Fat",
         "0% from Carbohydrates", "0% from Protein"},
        {"carbohydrate share limited to 100", "10", "-5", "10g", "0g", true, "-14.3% of calories from Fat",
         "100% from Carbohydrates", "0% from Protein"},
        {"protein share limited to 100", "10", "-5", "0g", "10g", true, "-14.3% of calories from Fat",
         "0% from Carbohydrates", "100% from Protein"},
        {"only fat", "90", "90", "0g", "0g", true, "100% of calories from Fat", "0% from Carbohydrates",
         "0% from Protein"},
        {"thirds", "30", "10", "2.5g", "2.5g", true, "33.3% of calories from Fat", "33.3% from Carbohydrates",
         "33.3% from Protein"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AdditionalInformation info = computeAdditionalInformation(c.cals, c.fatCals, c.carbs, c.protein);
        EXPECT_EQ(info.shown, c.shown);
        EXPECT_EQ(info.fat, c.fat);
        EXPECT_EQ(info.carbs, c.carbLine);
        EXPECT_EQ(info.protein, c.proteinLine);
    }
}

// The totals are multiplied by applied / selected. The 25 calories made for 4 servings become 50
// for 2, and the panel example becomes 4 times larger for 1 serving.
TEST(NutritionRescale, FromAppliedToSelectedServings) {
    NutritionTotals t;
    AccumulateLine(t, perCup(100, 0, 0, 0, 0, 0), "cup", 1, 4);
    EXPECT_EQ(t.Calories, 25);
    EXPECT_EQ(RescaleTotals(t, 4, 2).Calories, 50);

    struct Case {
        const char* what;
        NutritionTotals before;
        float applied;
        float selected;
        NutritionTotals after;
    };
    // The braced totals list the fields in the order Calories, FatCalories, FatGrams, Cholesterol,
    // Sodium, TotalCarbs, Protein.
    const Case cases[] = {
        // m = 0.125 / 0.75 = 0.16666667f; 15 m is 2.50000007 in doubles (3), 2.5 in floats (2).
        {"whole fields in double precision", {15, 15, 0, 15, 15, 0, 0}, 0.125f, 0.75f, {3, 3, 0, 3, 3, 0, 0}},
        // m = 0.5: 0.7f m 10 is 3.5 in floats (4), 3.49999994 in doubles.
        {"grams in floats, halves to even",
         {0, 0, 0.7f, 0, 0, 0.1f, 1.7f},
         0.125f,
         0.25f,
         {0, 0, 0.4f, 0, 0, 0.0f, 0.8f}},
        {"the panel example to 1 serving", {100, 45, 5, 10, 75, 7.5f, 1.2f}, 4, 1, {400, 180, 20, 40, 300, 30, 4.8f}},
        {"nothing selected leaves the totals",
         {100, 45, 5, 10, 75, 7.5f, 1.2f},
         4,
         0,
         {100, 45, 5, 10, 75, 7.5f, 1.2f}},
    };
    // Fields are compared one by one so that a failure names the field that differs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NutritionTotals r = RescaleTotals(c.before, c.applied, c.selected);
        EXPECT_EQ(r.Calories, c.after.Calories);
        EXPECT_EQ(r.FatCalories, c.after.FatCalories);
        EXPECT_EQ(r.FatGrams, c.after.FatGrams);
        EXPECT_EQ(r.Cholesterol, c.after.Cholesterol);
        EXPECT_EQ(r.Sodium, c.after.Sodium);
        EXPECT_EQ(r.TotalCarbs, c.after.TotalCarbs);
        EXPECT_EQ(r.Protein, c.after.Protein);
    }
}

} // namespace
} // namespace saporel
