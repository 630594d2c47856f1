/*
 * Checks the pieces the quantity selectors share: the text built from a whole box and a fraction
 * box, the fraction table, and the servings scroll bar. The bar has fractions at positions 1 to 9,
 * one serving at 10 and a whole serving per step beyond that. servingsScrollValue maps stored
 * servings back to a bar position. LineDisplayText lays out a recipe line from its quantity,
 * measure and name.
 */
#include "store/QuantitySelector.h"
#include "store/NewIngredient.h"

#include <gtest/gtest.h>

#include <string>

using namespace saporel;

namespace {

// whole and fraction are the two boxes' texts. fractionsMode chooses between the "whole fraction"
// form and the "whole.digit" form.
struct QuantityCase {
    const char* name;
    const char* whole;
    const char* fraction;
    bool fractionsMode;
    const char* expected;
};

class QuantityTextTable : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(QuantityTextTable, BuildsTheLineQuantity) {
    const QuantityCase& c = GetParam();
    EXPECT_EQ(QuantityText(c.whole, c.fraction, c.fractionsMode), c.expected);
}

// In both modes an empty or "0" box counts as unset, and with both unset the text is "Error".
// Fractions join with a blank, as in "1 1/2". Decimals join with a point, and an empty whole box
// reads as 0, so "" and "5" give "0.5".
INSTANTIATE_TEST_SUITE_P(QuantitySelector, QuantityTextTable,
                         ::testing::Values(QuantityCase{"FractionsNothingSet", "", "", true, "Error"},
                                           QuantityCase{"FractionsZeroBoxesCountAsUnset", "0", "0", true, "Error"},
                                           QuantityCase{"FractionsFractionOnly", "", "3/4", true, "3/4"},
                                           QuantityCase{"FractionsWholeOnly", "2", "", true, "2"},
                                           QuantityCase{"FractionsWholeAndFraction", "1", "1/2", true, "1 1/2"},
                                           QuantityCase{"DecimalsWholeOnly", "2", "0", false, "2"},
                                           QuantityCase{"DecimalsWholeAndDigit", "2", "5", false, "2.5"},
                                           QuantityCase{"DecimalsDigitOnly", "0", "5", false, "0.5"},
                                           QuantityCase{"DecimalsEmptyWholeBox", "", "5", false, "0.5"},
                                           QuantityCase{"DecimalsNothingSet", "0", "0", false, "Error"},
                                           QuantityCase{"TopValues", "1000", "7/8", true, "1000 7/8"}),
                         [](const ::testing::TestParamInfo<QuantityCase>& info) {
                             return std::string(info.param.name);
                         });

// The one fraction table: the texts and values both quantity selectors read, and the values
// the new-ingredient wizard takes from its bars (its second quantity's third is 0.33).
TEST(QuantitySelectorTables, FractionTableKeepsTheDesignedThirds) {
    struct Row {
        const char* text;
        float value;
        float wizardSecond;
    };
    const Row rows[] = {
        {"", 0, 0},
        {"1/8", 0.125f, 0.125f},
        {"1/4", 0.25f, 0.25f},
        {"1/3", 0.333f, 0.33f},
        {"3/8", 0.375f, 0.375f},
        {"1/2", 0.5f, 0.5f},
        {"5/8", 0.625f, 0.625f},
        {"2/3", 0.666f, 0.666f},
        {"3/4", 0.75f, 0.75f},
        {"7/8", 0.875f, 0.875f},
    };
    // Indices 0 to 9 cover the table. Index 10 gives empty text and index -1 gives 0, so indices
    // outside the table are not rejected.
    for (int i = 0; i <= 9; ++i) {
        EXPECT_EQ(fractionText(i), rows[i].text) << i;
        EXPECT_EQ(fractionValueAt(i), rows[i].value) << i;
        EXPECT_EQ(FractionValue(i, false), rows[i].value) << i;
        EXPECT_EQ(FractionValue(i, true), rows[i].wizardSecond) << i;
    }
    EXPECT_EQ(fractionText(10), "");
    EXPECT_EQ(fractionValueAt(-1), 0.0f);
}

// Positions 1 to 9 show the fraction texts and 10 shows "1". Each step past 10 adds one serving,
// so position p shows p - 9: 11 gives "2" and 1000 gives "991". servingsCountAt returns the same
// amount as a float, such as 0.333 at position 3.
TEST(QuantitySelectorTables, ServingsBarBelowAndAboveTen) {
    EXPECT_EQ(servingsLabelText(1), "1/8");
    EXPECT_EQ(servingsLabelText(3), "1/3");
    EXPECT_EQ(servingsCountAt(3), 0.333f);
    EXPECT_EQ(servingsLabelText(9), "7/8");
    EXPECT_EQ(servingsLabelText(10), "1");
    EXPECT_EQ(servingsCountAt(10), 1.0f);
    EXPECT_EQ(servingsLabelText(11), "2");
    EXPECT_EQ(servingsLabelText(1000), "991");
    EXPECT_EQ(servingsCountAt(1000), 991.0f);
}

// A table text maps to its own position, so "1/2" gives 5 and "4" gives 13. "1/3" still gives 3
// even though its value 1/3 differs from the table's 0.333. Other texts use servings + 9 with
// halves to even: 11.5 and 12.5 both give 12. Results are held between 1 and 1000.
TEST(QuantitySelectorTables, ServingsScrollValueForStoredServings) {
    EXPECT_EQ(servingsScrollValue("4", 4.0f), 13);
    EXPECT_EQ(servingsScrollValue("1/2", 0.5f), 5);
    EXPECT_EQ(servingsScrollValue("1/3", 1.0f / 3.0f), 3);
    EXPECT_EQ(servingsScrollValue("1", 1.0f), 10);
    // Not a table text: servings + 9, halves to even.
    EXPECT_EQ(servingsScrollValue("2.5", 2.5f), 12);
    EXPECT_EQ(servingsScrollValue("3.5", 3.5f), 12);
    // Out of the bar's range is kept on the bar.
    EXPECT_EQ(servingsScrollValue("5000", 5000.0f), 1000);
    EXPECT_EQ(servingsScrollValue("", -20.0f), 1);
}

// The layout is the quantity, two blanks, the measure, five blanks, then the name. The name is
// left out when it equals the measure without regard to case, as with "egg" and "EGG".
TEST(QuantitySelectorTables, LineDisplayText) {
    EXPECT_EQ(LineDisplayText("1 1/2", "cup", "Flour"), "1 1/2  cup     Flour");
    EXPECT_EQ(LineDisplayText("2", "Egg", "Egg"), "2  Egg");
    EXPECT_EQ(LineDisplayText("2", "egg", "EGG"), "2  egg");
    EXPECT_EQ(LineDisplayText("0.5", "Bar", "Chocolate Bar"), "0.5  Bar     Chocolate Bar");
}

} // namespace
