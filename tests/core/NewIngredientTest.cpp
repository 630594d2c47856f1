// The new-ingredient wizard's arithmetic: entry check, panel captions, consistency check and
// duplicate names. Its fraction values are in the fraction table (QuantitySelectorTest.cpp),
// its measure kinds in the measure kind table (IngredientStoreTest.cpp).

#include "store/NewIngredient.h"
#include "store/QuantitySelector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace saporel;

namespace {

// One row of the entry-check table: the name becomes the instance's suffix, text is what was
// typed, expected is the verdict, and value is the figure written back, which is compared only
// when the verdict is Accepted.
struct NumberCase {
    const char* name;
    std::string text;
    NumberEntryCheck expected;
    double value;
};

const std::vector<NumberCase> numberCases = {
    {"Empty", "", NumberEntryCheck::Empty, 0},
    {"BlanksOnly", "   ", NumberEntryCheck::Empty, 0},
    {"Whole", "12", NumberEntryCheck::Accepted, 12},
    {"Zero", "0", NumberEntryCheck::Accepted, 0},
    {"ZeroThenPoint", "0.", NumberEntryCheck::Accepted, 0},
    {"Decimal", "0.5", NumberEntryCheck::Accepted, 0.5},
    {"PastedLeadingPoint", ".5", NumberEntryCheck::Accepted, 0.5},
    {"PlusSign", "+5", NumberEntryCheck::Accepted, 5},
    {"SurroundingBlanks", " 7.5 ", NumberEntryCheck::Accepted, 7.5},
    {"LoneFirstPoint", ".", NumberEntryCheck::Refused, 0},
    {"LoneMinus", "-", NumberEntryCheck::Refused, 0},
    {"LonePlus", "+", NumberEntryCheck::Refused, 0},
    {"PastedNegative", "-5", NumberEntryCheck::Refused, 0},
    {"NegativeZero", "-0", NumberEntryCheck::Refused, 0},
    {"LetterAfterDigits", "12a", NumberEntryCheck::Refused, 0},
    {"TwoPoints", "1.2.3", NumberEntryCheck::Refused, 0},
    {"InnerBlank", "1 2", NumberEntryCheck::Refused, 0},
    {"Exponent", "1e5", NumberEntryCheck::Refused, 0},
    {"ThousandsSeparator", "1,000", NumberEntryCheck::Refused, 0},
    {"Largest32Bit", "2147483647", NumberEntryCheck::Accepted, 2147483647.0},
    {"RoundsDownToLargest", "2147483647.4", NumberEntryCheck::Accepted, 2147483647.4},
    {"RoundsPastLargest", "2147483647.5", NumberEntryCheck::Refused, 0},
    {"Beyond32Bit", "2147483648", NumberEntryCheck::Refused, 0},
    {"HugeDigitRun", std::string(400, '9'), NumberEntryCheck::Refused, 0},
};

class NewIngredientNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NewIngredientNumberTest, JudgesTypedFigure) {
    const NumberCase& c = GetParam();
    // Starting at -1 means an accepted "0" or "0." proves that checkNumberText really wrote zero
    // through the pointer, rather than leaving the variable untouched.
    double value = -1;
    EXPECT_EQ(checkNumberText(c.text, &value), c.expected);
    if (c.expected == NumberEntryCheck::Accepted) {
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

// Each instance is named after its row, for example
// Table/NewIngredientNumberTest.JudgesTypedFigure/Whole, so the names must be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, NewIngredientNumberTest, ::testing::ValuesIn(numberCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// fatGramsText writes one decimal and drops the zero before the point below 1, so 0 gives ".0" and
// 5/9 gives ".6". It rounds 0.25f up to ".3", unlike the half-to-even percentages. A carry grows
// the digits, as 99.95f gives "100.0" and 9.96f gives "10.0".
TEST(NewIngredientCaptionTest, FatGramsFromFatCalories) {
    struct Row {
        float grams;
        const char* text;
    };
    const Row rows[] = {
        {0.0f, ".0"},      {5.0f / 9.0f, ".6"}, {90.0f / 9.0f, "10.0"},
        {0.35f, ".4"},     {0.25f, ".3"},       {9.96f, "10.0"},
        {99.95f, "100.0"}, {12.34f, "12.3"},    {1234567.0f, "1234567.0"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(fatGramsText(row.grams), row.text) << row.grams;
}

// Percentages round halves to the even neighbour and return a type wider than 16 bits. For
// cholesterol the rows fit one percent per 3 mg: 15 mg is exactly 5, 50 mg is 16.67 and gives 17,
// and 2147483647 mg is 715827882.33 and gives 715827882.
TEST(NewIngredientCaptionTest, PercentagesRoundHalvesToEvenWithoutOverflow) {
    EXPECT_EQ(fatPercent(10.0f), 15);
    EXPECT_EQ(fatPercent(0.0f), 0);
    EXPECT_EQ(cholesterolPercent(50), 17);
    EXPECT_EQ(cholesterolPercent(15), 5); // exactly 5
    EXPECT_EQ(sodiumPercent(350.0f), 15);
    EXPECT_EQ(sodiumPercent(60.0f), 2); // 2.5 goes to 2
    EXPECT_EQ(carbsPercent(20.0f), 7);
    // Figures whose percentages the 16-bit fields of old could not hold.
    EXPECT_EQ(cholesterolPercent(2147483647), 715827882);
    EXPECT_EQ(fatPercent(100000.0f), 153846);
}

namespace {

// Sets calories and the fat, carbohydrate and protein grams; every other field of the record keeps
// its default value.
IngredientRecord figures(int calories, float fat, float carbs, float protein) {
    IngredientRecord r;
    r.Calories = calories;
    r.FatGrams = fat;
    r.TotalCarbs = carbs;
    r.Protein = protein;
    return r;
}

} // namespace

// The rows fit 9 calories per gram of fat and 4 per gram of carbohydrate or protein. Each part and
// their sum may reach 112% of the calories, and the sum must reach 88%. So in 100 calories, 28 g
// carbs (112) passes, 28.25 g (113) fails, 22 g (88) passes and 21.9 g (87.6) is under. Items
// always come in the order fat, carbs, protein, then the sum. All-zero figures raise nothing.
TEST(NewIngredientConsistencyTest, ItemsInTheirOrder) {
    using I = ConsistencyItem;
    struct Row {
        const char* name;
        IngredientRecord record;
        std::vector<I> items;
    };
    const Row rows[] = {
        {"AgreeingFigures", figures(200, 10, 20, 7.5f), {}},
        {"NothingButCalories", figures(100, 0, 0, 0), {I::SumUnder}},
        {"FatWithoutCalories", figures(0, 1, 0, 0), {I::FatOver, I::SumOver}},
        {"AllZero", figures(0, 0, 0, 0), {}},
        {"CarbsAtUpperBound", figures(100, 0, 28, 0), {}},
        {"CarbsJustAbove", figures(100, 0, 28.25f, 0), {I::CarbsOver, I::SumOver}},
        {"ProteinOnly", figures(10, 0, 0, 5), {I::ProteinOver, I::SumOver}},
        {"AllThreeOver", figures(10, 5, 5, 5), {I::FatOver, I::CarbsOver, I::ProteinOver, I::SumOver}},
        {"LowerBoundHolds", figures(100, 0, 22, 0), {}},
        {"BelowLowerBound", figures(100, 0, 21.9f, 0), {I::SumUnder}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(findConsistencyProblems(row.record), row.items) << row.name;
}

// The comparison trims blanks on both the query and the stored name, so "  Apple  " finds "Apple"
// and "Pear" finds "  Pear". It is case-sensitive and treats '*' as an ordinary character, so "AB"
// does not match "A*". An empty table or an empty query finds nothing.
TEST(NewIngredientNameTest, ExactTrimmedComparison) {
    IngredientTable table;
    EXPECT_FALSE(IngredientNameExists(table, "Apple"));
    for (const char* name : {"Apple", "A*", "  Pear"}) {
        IngredientRecord r;
        r.Name = name;
        table.append(r);
    }
    EXPECT_TRUE(IngredientNameExists(table, "  Apple  "));
    EXPECT_FALSE(IngredientNameExists(table, "apple"));
    EXPECT_TRUE(IngredientNameExists(table, "A*"));
    EXPECT_FALSE(IngredientNameExists(table, "AB"));
    EXPECT_TRUE(IngredientNameExists(table, "Pear"));
    EXPECT_FALSE(IngredientNameExists(table, ""));
}
