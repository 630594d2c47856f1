// The ingredient lookup's core: the committed food table, the search, the selectors' rounding
// and what a chosen portion becomes in an ingredient record.

#include "store/QuantitySetting.h"
#include "usda/FoodDatabase.h"
#include "usda/FoodSearch.h"
#include "usda/PortionMapping.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace saporel;

namespace {

const FoodDatabase& foodTable() {
    static const FoodDatabase database = [] {
        FoodDatabase d;
        std::string error;
        EXPECT_TRUE(d.Parse(coretest::readBytes(SAPOREL_FOOD_TABLE), &error)) << error;
        return d;
    }();
    return database;
}

const Food& food(const char* ndb) {
    const Food* f = foodTable().findByNdb(ndb);
    EXPECT_NE(f, nullptr) << ndb;
    return f ? *f : foodTable().foods().front();
}

// ---- the committed data file ----

TEST(FoodTable, HoldsEveryFoodOfTheRelease) {
    const FoodDatabase& d = foodTable();
    ASSERT_EQ(d.foods().size(), 8789u);
    std::size_t portions = 0;
    for (const Food& f : d.foods())
        portions += f.portionCount;
    EXPECT_EQ(portions, 15438u);
    EXPECT_EQ(d.foods().front().ndb, "01001");
}

struct FoodCase {
    const char* ndb;
    const char* description;
    std::array<Milli, NutrientCount> per100g; // kcal, fat, cholesterol, sodium, carbohydrate, protein
    std::vector<std::string> portions;
};

TEST(FoodTable, RealFoodsReadBackWithTheirValuesAndPortions) {
    const Milli absent = AbsentValue;
    const std::vector<FoodCase> cases = {
        {"01001",
         "Butter, salted",
         {717000, 81110, 215000, 643000, 60, 850},
         {"1 pat (1\" sq, 1/3\" high) (5 g)", "1 tbsp (14.2 g)", "1 cup (227 g)", "1 stick (113 g)", "100 g"}},
        {"01123",
         "Egg, whole, raw, fresh",
         {143000, 9510, 372000, 142000, 720, 12560},
         {"1 large (50 g)", "1 extra large (56 g)", "1 jumbo (63 g)", "1 cup (4.86 large eggs) (243 g)",
          "1 medium (44 g)", "1 small (38 g)", "100 g"}},
        {"01275",
         "Yogurt, Greek, nonfat, vanilla, CHOBANI",
         {71000, 220, absent, 36000, 8090, 9070},
         {"5.3 oz (150 g)", "100 g"}},
        {"14097",
         "Alcoholic Beverage, wine, table, red, Cabernet Sauvignon",
         {83000, 0, absent, absent, 2600, 70},
         {"1 fl oz (29.4 g)", "1 serving (5 fl oz) (147 g)", "100 g"}},
    };
    for (const FoodCase& c : cases) {
        SCOPED_TRACE(c.ndb);
        const Food& f = food(c.ndb);
        EXPECT_EQ(f.description, c.description);
        EXPECT_EQ(f.per100g, c.per100g);
        EXPECT_EQ(PortionTexts(foodTable(), f), c.portions);
    }
    // The one non-ASCII measure of the release keeps its Windows-1252 byte.
    bool entree = false;
    for (const std::string& m : foodTable().measures())
        entree = entree || m == "Entr\xE9"
                                "e";
    EXPECT_TRUE(entree);
}

TEST(FoodTable, DamagedFilesAreRefusedAndLeaveTheTableEmpty) {
    const std::string good = "SAPOREL-FOODS 1\n# note\nM 1\ntbsp\nF 1\n01001\tButter, salted\t717\t81.11\t215\t643\t"
                             "0.06\t0.85\t1:0:14.2\n";
    FoodDatabase d;
    ASSERT_TRUE(d.Parse(good));
    ASSERT_EQ(d.foods().size(), 1u);
    EXPECT_EQ(d.portionsBegin(d.foods()[0])->grams, 14200);

    const std::vector<std::pair<const char*, std::string>> bad = {
        {"OtherFile", "PK\x03\x04"},
        {"Empty", ""},
        {"FoodsMissing", good.substr(0, good.find("01001"))},
        {"UnknownMeasure", "SAPOREL-FOODS 1\nM 1\ntbsp\nF 1\n01\tX\t1\t1\t1\t1\t1\t1\t1:1:14\n"},
        {"LetterInValue", "SAPOREL-FOODS 1\nM 0\nF 1\n01\tX\t1a\t1\t1\t1\t1\t1\t\n"},
        {"FieldMissing", "SAPOREL-FOODS 1\nM 0\nF 1\n01\tX\t1\t1\t1\t1\t1\n"},
    };
    for (const auto& [name, bytes] : bad) {
        std::string error;
        EXPECT_FALSE(d.Parse(bytes, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_TRUE(d.foods().empty()) << name;
    }
}

// ---- search ----

std::vector<std::string> firstResults(const char* query, std::size_t count) {
    static const FoodSearch search(foodTable());
    std::vector<std::string> out;
    for (std::uint32_t i : search.Find(query)) {
        if (out.size() == count) break;
        out.push_back(foodTable().foods()[i].description);
    }
    return out;
}

TEST(FoodSearch, QueriesFindTheirBestMatchesFirst) {
    struct Case {
        const char* query;
        std::vector<std::string> first;
    };
    const std::vector<Case> cases = {
        // First word before the rest, then the shorter description.
        {"butter", {"Butter, salted", "Butterbur, canned", "Butter, without salt"}},
        // Words in any order, letter case ignored, each only beginning a word.
        {"ched sharp", {"Cheese, cheddar, sharp, sliced"}},
        {"SHARP ched", {"Cheese, cheddar, sharp, sliced"}},
        {"egg whole raw fresh", {"Egg, whole, raw, fresh"}},
        // Punctuation in the query separates words, like blanks.
        {"onions,raw", {"Onions, raw"}},
        // A repeated word asks nothing more.
        {"salted salted butter", {"Butter, salted"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstResults(c.query, c.first.size()), c.first) << c.query;

    // "utter" is inside "Butter" but begins no word; nothing matches a query of no words.
    for (const char* none : {"utter salted", "xyzzy", "", "  ,  "})
        EXPECT_TRUE(firstResults(none, 1).empty()) << none;

    // Every result holds every word at a word start: the shortest result of "b" is a food
    // whose first word begins with b.
    const auto b = firstResults("b", 8789);
    EXPECT_GT(b.size(), 1000u);
    EXPECT_EQ(b.front().front(), 'B');
}

// ---- the selectors ----

TEST(QuantitySetting, QuantitiesBecomeWhatTheSelectorsHold) {
    struct Case {
        const char* name;
        double quantity;
        bool fractionsAllowed;
        QuantitySetting setting;
        float first; // the quantity the first selector then gives
    };
    const std::vector<Case> cases = {
        {"Whole", 3, true, {3, 0, false}, 3},
        {"Quarter", 0.25, true, {0, 2, true}, 0.25f},
        {"UsdaThird", 0.333, true, {0, 3, true}, 0.333f},
        {"OneAndTwoThirds", 1.67, true, {1, 7, true}, 1.666f},
        {"HalfAsFraction", 1.5, true, {1, 5, true}, 1.5f},
        {"Tenths", 5.3, true, {5, 3, false}, 5.3f},
        {"TwelfthToATenth", 0.083, true, {0, 1, false}, 0.1f},
        {"GramsHalfAwayFromZero", 28.35, false, {28, 4, false}, 28.4f},
        {"GramsNoFractions", 14.5, false, {14, 5, false}, 14.5f},
        {"RoundsUpToWhole", 2.96, true, {3, 0, false}, 3},
        {"NeverZero", 0.02, true, {0, 1, false}, 0.1f},
        {"AtMostTheBars", 5717, false, {1000, 9, false}, 1000.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuantitySetting s = SettingForQuantity(c.quantity, c.fractionsAllowed);
        EXPECT_EQ(s, c.setting);
        EXPECT_EQ(QuantityOfSetting(s, false), c.first);
    }
    // The second selector's third is 0.33, and a stored quantity maps back to its own setting.
    EXPECT_EQ(QuantityOfSetting({1, 3, true}, true), 1.33f);
    for (int whole : {0, 1, 12})
        for (int fraction = 0; fraction <= 9; ++fraction)
            for (bool fractions : {false, true})
                for (bool second : {false, true}) {
                    const QuantitySetting s{whole, fraction, fractions && fraction != 0};
                    if (whole == 0 && fraction == 0) continue;
                    const QuantitySetting back = SettingForQuantity(QuantityOfSetting(s, second));
                    EXPECT_EQ(QuantityOfSetting(back, second), QuantityOfSetting(s, second))
                        << whole << " " << fraction << " " << fractions << " " << second;
                }
}

// ---- portions into records ----

TEST(PortionMapping, MeasuresSplitIntoTheWizardsMeasureAndAQualifier) {
    struct Case {
        const char* usda;
        const char* measure;
        bool standard;
        const char* qualifier;
    };
    const std::vector<Case> cases = {
        {"tbsp", "tbs", true, ""},
        {"Tbsp", "tbs", true, ""},
        {"tablespoon, chopped", "tbs", true, "chopped"},
        {"cup, chopped or diced", "cup", true, "chopped or diced"},
        {"cup (8 fl oz)", "cup", true, "(8 fl oz)"},
        {"cup(not packed)", "cup", true, "(not packed)"},
        {"fl oz", "ml", true, ""},
        {"oz, boneless", "oz", true, "boneless"},
        {"cupcake", "cupcake", false, ""},
        {"large", "large", false, ""},
        {"pat (1\" sq, 1/3\" high)", "pat (1\" sq, 1/3\" high)", false, ""},
        {"piece, cooked, excluding refuse (yield from 1 lb raw meat with refuse)", "piece, cooked, excluding", false,
         ""},
    };
    for (const Case& c : cases) {
        const PortionMeasure m = ClassifyMeasure(c.usda);
        EXPECT_EQ(m.measure, c.measure) << c.usda;
        EXPECT_EQ(m.standard, c.standard) << c.usda;
        EXPECT_EQ(m.qualifier, c.qualifier) << c.usda;
    }
    EXPECT_EQ(CutAtWord("Cheese, cheddar", 50), "Cheese, cheddar");
    EXPECT_EQ(CutAtWord("Cheese, cheddar, sharp", 15), "Cheese, cheddar");
    EXPECT_EQ(CutAtWord("Cheese, cheddar, sharp", 16), "Cheese, cheddar");
    EXPECT_EQ(CutAtWord("Supercalifragilistic", 5), "Super");
}

TEST(PortionMapping, PortionsBecomeRecordFields) {
    struct Case {
        const char* name;
        const char* ndb;
        const char* portion; // as the portion list shows it
        IngredientRecord expected;
        std::vector<Nutrient> missing;
    };
    auto rec = [](const char* name, float qty1, const char* m1, float qty2, const char* m2, int cal, float fat,
                  int chol, float sodium, float carbs, float protein, short kind, short unique) {
        IngredientRecord r;
        r.Name = name;
        r.Qty1 = qty1;
        r.Measure1 = m1;
        r.Qty2 = qty2;
        r.Measure2 = m2;
        r.Calories = cal;
        r.FatGrams = fat;
        r.Cholesterol = chol;
        r.Sodium = sodium;
        r.TotalCarbs = carbs;
        r.Protein = protein;
        r.MeasureKind = kind;
        r.UniqueMeasure = unique;
        return r;
    };
    const std::vector<Case> cases = {
        {"ButterByTheTablespoon",
         "01001",
         "1 tbsp (14.2 g)",
         rec("Butter, salted", 1, "tbs", 14.2f, "g", 102, 11.52f, 31, 91, 0.01f, 0.12f, 0, 0),
         {}},
        // Halves go away from zero: 71.5 kcal, 4.755 g fat.
        {"UniqueMeasure",
         "01123",
         "1 large (50 g)",
         rec("Egg, whole, raw, fresh", 1, "large", 50, "g", 72, 4.76f, 186, 71, 0.36f, 6.28f, 2, -1),
         {}},
        {"FluidOunceAsMl",
         "01077",
         "1 fl oz (30.5 g)",
         rec("Milk, whole, 3.25% milkfat, with added vitamin D", 29.6f, "ml", 30.5f, "g", 19, 0.99f, 3, 13, 1.46f,
             0.96f, 0, 0),
         {}},
        {"HundredGrams",
         "01001",
         "100 g",
         rec("Butter, salted", 100, "g", 0, "", 717, 81.11f, 215, 643, 0.06f, 0.85f, 2, 0),
         {}},
        // A weight portion has no second measure; the long description is cut at a word.
        {"WeightPortionLongName",
         "05062",
         "3 oz (85 g)",
         rec("Chicken, broiler or fryers, breast, skinless", 3, "oz", 0, "", 102, 2.23f, 62, 38, 0, 19.13f, 2, 0),
         {}},
        {"QualifierKeptInTheName",
         "11282",
         "1 cup, chopped (160 g)",
         rec("Onions, raw, chopped", 1, "cup", 160, "g", 64, 0.16f, 0, 6, 14.94f, 1.76f, 0, 0),
         {}},
        {"HeavierThanTheBarsInOunces",
         "01057",
         "1 quart (1016 g)",
         rec("Eggnog", 1, "quart", 35.8f, "oz", 894, 42.57f, 599, 549, 81.79f, 46.23f, 0, 0),
         {}},
        {"MissingNutrientsAreZero",
         "14097",
         "1 fl oz (29.4 g)",
         rec("Alcoholic Beverage, wine, table, red, Cabernet", 29.6f, "ml", 29.4f, "g", 24, 0, 0, 0, 0.76f, 0.02f, 0,
             0),
         {Nutrient::Cholesterol, Nutrient::Sodium}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Food& f = food(c.ndb);
        const std::vector<std::string> texts = PortionTexts(foodTable(), f);
        const auto at = std::find(texts.begin(), texts.end(), c.portion);
        ASSERT_NE(at, texts.end()) << c.portion;
        const LookedUpIngredient got = MapPortion(foodTable(), f, static_cast<std::size_t>(at - texts.begin()));
        // Byte for byte, as the record would be stored.
        EXPECT_EQ(EncodeIngredient(got.record), EncodeIngredient(c.expected));
        EXPECT_EQ(got.record.Name, c.expected.Name);
        EXPECT_EQ(got.record.Qty1, c.expected.Qty1);
        EXPECT_EQ(got.record.Qty2, c.expected.Qty2);
        EXPECT_EQ(got.record.Calories, c.expected.Calories);
        EXPECT_EQ(got.record.FatGrams, c.expected.FatGrams);
        EXPECT_EQ(got.missing, c.missing);
    }
}

TEST(PortionMapping, TheFirstStandardVolumeIsChosen) {
    EXPECT_EQ(DefaultPortion(foodTable(), food("01001")), 1u); // tbsp, after the pat
    EXPECT_EQ(DefaultPortion(foodTable(), food("01049")), 0u); // fl oz counts as a volume
    EXPECT_EQ(DefaultPortion(foodTable(), food("01123")), 3u); // "cup (4.86 large eggs)"
    EXPECT_EQ(DefaultPortion(foodTable(), food("05062")), 0u); // no volume: the first portion
    EXPECT_EQ(DefaultPortion(foodTable(), food("01275")), 0u);
}

} // namespace
