// The import review's decisions: which ingredient each row's line names and which foods are
// stored under which names, so that what a row shows is what the builder counts; the cook's
// corrections and how they survive a text read anew; the rows that want a look.

#include "import/ImportReview.h"

#include "CoreTestSupport.h"
#include "common/SharedProcs.h"
#include "import/IngredientReader.h"
#include "import/RecipeMatch.h"
#include "nutrition/NutritionTotals.h"
#include "store/IngredientTable.h"
#include "store/QuantitySelector.h"
#include "store/RecipeStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace saporel {
namespace {

using coretest::storedIngredient;

const IngredientRecord LargeOnion = storedIngredient("Onions, raw", 1, "large", 150, "g", 60);
const IngredientRecord CupOfOnion = storedIngredient("Onions, raw", 1, "cup", 160, "g", 64);
const IngredientRecord CupOfOnionNoWeight = storedIngredient("Onions, raw", 1, "cup", 0, "", 64);

ReadRecipe recipeOf(const std::vector<std::string>& lines) {
    std::string text = "Ingredients\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return readRecipeText(text);
}

// What the builder counts for a line: its ingredient looked up by name in what will be stored.
int builderCalories(const RecipeLine& line, const IngredientTable& stored, const std::vector<IngredientRecord>& added) {
    IngredientTable all = stored;
    for (const IngredientRecord& r : added)
        all.append(r);
    const long i = all.findIgnoreCase(lineIngredientName(line.stored));
    EXPECT_GE(i, 0) << line.shown;
    if (i < 0) return -1;
    NutritionTotals totals;
    AccumulateLine(totals, all[static_cast<std::size_t>(i)], lineMeasure(line.stored),
                   QuantityValue(lineQuantityText(line.stored)), 1);
    return totals.Calories;
}

TEST(ImportReview, WhatARowShowsIsWhatTheBuilderCounts) {
    struct Case {
        const char* name;
        std::vector<IngredientRecord> stored;
        std::vector<std::string> lines;
        std::vector<const IngredientRecord*> usda; // chosen for the row of the same place (null: none)
        std::vector<std::string> sources;          // the Source cell of every row
        std::vector<std::string> amounts;          // the Amount cell of every row
        std::vector<std::string> newNames;         // the foods stored, in order
    };
    const IngredientRecord mediumOnion = storedIngredient("Onions, raw", 1, "medium", 110, "g", 44);
    const IngredientRecord onionByCount = storedIngredient("Onions, raw", 1, "medium", 0, "", 44);
    const Case cases[] = {
        {"a stored namesake holds the count through its weight",
         {mediumOnion},
         {"1 large onion"},
         {&LargeOnion},
         {"stored"},
         {"150 g"},
         {}},
        {"a stored namesake that cannot hold it: the food gets a name of its own",
         {onionByCount},
         {"1 large onion"},
         {&LargeOnion},
         {"USDA 11282, stored as Onions, raw (2)"},
         {"1 large"},
         {"Onions, raw (2)"}},
        {"two rows of one food: the first's record, through its weight",
         {},
         {"1 cup chopped onion", "1 large onion"},
         {&CupOfOnion, &LargeOnion},
         {"USDA 11282, new", "USDA 11282, new"},
         {"1 cup", "150 g"},
         {"Onions, raw"}},
        {"a count the first record cannot hold: a name of its own",
         {},
         {"1 cup chopped onion", "2 cups onion", "1 large onion"},
         {&CupOfOnionNoWeight, &CupOfOnionNoWeight, &LargeOnion},
         {"USDA 11282, new", "USDA 11282, new", "USDA 11282, stored as Onions, raw (2)"},
         {"1 cup", "2 cup", "1 large"},
         {"Onions, raw", "Onions, raw (2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IngredientTable stored;
        for (const IngredientRecord& r : c.stored)
            stored.append(r);
        const RecipeMatcher matcher(stored, nullptr, nullptr);
        ImportReview review(stored, matcher);
        review.setRecipe(recipeOf(c.lines));
        ASSERT_EQ(review.rowCount(), c.lines.size());
        for (std::size_t i = 0; i < c.usda.size(); ++i)
            if (c.usda[i]) review.choose(i, *c.usda[i], MatchSource::Usda, "11282");

        std::vector<std::string> sources, amounts, newNames;
        for (const ReviewRow& row : review.rows()) {
            sources.push_back(ImportReview::sourceText(row));
            amounts.push_back(ImportReview::amountText(row));
        }
        const std::vector<IngredientRecord> added = review.newFoods();
        for (const IngredientRecord& r : added)
            newNames.push_back(r.Name);
        EXPECT_EQ(sources, c.sources);
        EXPECT_EQ(amounts, c.amounts);
        EXPECT_EQ(newNames, c.newNames);

        // Line by line, the Calories cell is what the builder counts from the stored line.
        const std::vector<RecipeLine> lines = review.recipeLines();
        ASSERT_EQ(lines.size(), review.rowCount());
        long sum = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i].shown);
            EXPECT_EQ(review.row(i).result.calories, builderCalories(lines[i], stored, added));
            sum += review.row(i).result.calories;
        }
        EXPECT_EQ(review.totalCalories(), sum);
    }
}

TEST(ImportReview, CorrectionsAreWorkedOutAndKept) {
    IngredientTable stored;
    stored.append(storedIngredient("Flour", 1, "cup", 125, "g", 455));
    stored.append(storedIngredient("Butter", 1, "tbs", 14, "g", 102));
    const RecipeMatcher matcher(stored, nullptr, nullptr);
    ImportReview review(stored, matcher);
    review.setRecipe(recipeOf({"1 1/2 cups flour", "2 tbsp butter", "salt to taste", "3 eggs"}));
    ASSERT_EQ(review.rowCount(), 4u);
    EXPECT_EQ(ImportReview::quantityText(review.row(0)), "1 1/2");

    // A corrected Unit cell is worked out again, and a fraction stays a fraction.
    review.setUnit(0, "Grams");
    EXPECT_EQ(review.row(0).read.unit, "g");
    EXPECT_EQ(ImportReview::amountText(review.row(0)), "1 1/2 g");
    review.setUnit(0, "cups");
    EXPECT_EQ(ImportReview::amountText(review.row(0)), "1 1/2 cup");
    EXPECT_EQ(review.recipeLines()[0].stored, makeIngredientLine("Flour", true, "1 1/2", "cup"));
    // A quantity typed as a decimal is held in tenths; a text that is no amount changes nothing.
    EXPECT_TRUE(review.setQuantity(1, "2.5"));
    EXPECT_EQ(ImportReview::quantityText(review.row(1)), "2.5");
    EXPECT_EQ(review.row(1).result.calories, 255);
    EXPECT_FALSE(review.setQuantity(1, "lots"));
    EXPECT_EQ(review.row(1).result.calories, 255);

    // The ingredient the cook chose stays through later corrections of quantity and unit.
    review.choose(0, stored[1], MatchSource::Stored);
    EXPECT_TRUE(review.setQuantity(0, "3"));
    review.setUnit(0, "tbsp");
    EXPECT_EQ(review.row(0).name, "Butter");
    EXPECT_EQ(review.row(0).result.calories, 306);

    // Left out: not in the lines, not in the total; a row with no amount or food wants a look.
    review.toggleLeftOut(1);
    EXPECT_EQ(review.totalCalories(), 306);
    EXPECT_EQ(review.recipeLines().size(), 1u);
    EXPECT_EQ(review.rowsToCheck(), (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(review.row(2).look, LookReason::NoAmount);
    EXPECT_EQ(review.row(3).look, LookReason::NoFood);
    EXPECT_EQ(review.nextToCheck(2), std::optional<std::size_t>(3));
    EXPECT_EQ(review.nextToCheck(3), std::optional<std::size_t>(2)); // round to the first

    // The text read anew (a line changed, one added): the unchanged lines keep their corrections.
    review.setRecipe(recipeOf({"1 1/2 cups flour", "2 tbsp butter", "a pinch of salt", "3 eggs", "1 cup flour"}));
    EXPECT_EQ(review.row(0).name, "Butter");
    EXPECT_EQ(review.row(0).result.calories, 306);
    EXPECT_TRUE(review.row(1).leftOut());
    EXPECT_EQ(ImportReview::quantityText(review.row(1)), "2.5");
    EXPECT_FALSE(review.row(2).leftOut());
    EXPECT_EQ(review.row(4).name, "Flour");
}

TEST(ImportReview, RowsThatWantALook) {
    IngredientTable stored;
    stored.append(storedIngredient("Sugar", 1, "cup", 200, "g", 774));
    stored.append(storedIngredient("Eggs", 1, "large", 0, "", 72));
    const RecipeMatcher matcher(stored, nullptr, nullptr);
    struct Case {
        const char* line;
        const IngredientRecord* chosen; // the ingredient the cook chose, or none
        LookReason look;
    };
    const Case cases[] = {
        {"1 cup sugar", nullptr, LookReason::None},
        {"sugar", nullptr, LookReason::NoAmount},
        {"2 cups flour", nullptr, LookReason::NoFood},
        {"2 cloves garlic", &stored[0], LookReason::NoFittingPortion},
        {"1.03 large eggs", nullptr, LookReason::AmountOff},
        {"2 onions", &LargeOnion, LookReason::CountAsSize},
        {"Mix the sugar with the butter until it is pale and fluffy.", nullptr, LookReason::Prose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ImportReview review(stored, matcher);
        review.setRecipe(recipeOf({c.line}));
        ASSERT_EQ(review.rowCount(), 1u);
        if (c.chosen) review.choose(0, *c.chosen, c.chosen == &LargeOnion ? MatchSource::Usda : MatchSource::Stored);
        EXPECT_EQ(review.row(0).look, c.look) << ImportReview::lookText(review.row(0).look);
        review.toggleLeftOut(0);
        EXPECT_EQ(review.row(0).look, LookReason::None) << "a row left out wants no look";
    }
}

} // namespace
} // namespace saporel
