// The ingredient lookup's core: the committed food table, the search, the selectors' rounding
// and what a chosen portion becomes in an ingredient record.

#include "common/Text.h"
#include "store/QuantitySetting.h"
#include "usda/FoodDatabase.h"
#include "usda/FoodSearch.h"
#include "usda/PortionMapping.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace saporel;

namespace {

const FoodDatabase& foodTable() {
    static const FoodDatabase database = [] {
        FoodDatabase d;
        std::string error;
        EXPECT_TRUE(d.parse(coretest::readBytes(SAPOREL_FOOD_TABLE), &error)) << error;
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
        EXPECT_EQ(portionTexts(foodTable(), f), c.portions);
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
    ASSERT_TRUE(d.parse(good));
    ASSERT_EQ(d.foods().size(), 1u);
    EXPECT_EQ(d.portionsBegin(d.foods()[0])->grams, 14200);

    const std::vector<std::pair<const char*, std::string>> bad = {
        {"OtherFile", "PK\x03\x04"},
        {"Empty", ""},
        {"FoodsMissing", good.substr(0, good.find("01001"))},
        {"UnknownMeasure", "SAPOREL-FOODS 1\nM 1\ntbsp\nF 1\n01\tX\t1\t1\t1\t1\t1\t1\t1:1:14\n"},
        {"LetterInValue", "SAPOREL-FOODS 1\nM 0\nF 1\n01\tX\t1a\t1\t1\t1\t1\t1\t\n"},
        {"FieldMissing", "SAPOREL-FOODS 1\nM 0\nF 1\n01\tX\t1\t1\t1\t1\t1\n"},
        {"OneNameMissing", "SAPOREL-FOODS 1\nM 0\nF 2\n01\tX\t1\t1\t1\t1\t1\t1\t\t0100\tY\n"
                           "02\tZ\t1\t1\t1\t1\t1\t1\t\t0100\n"},
        {"NameTooLong", "SAPOREL-FOODS 1\nM 0\nF 1\n01\tX\t1\t1\t1\t1\t1\t1\t\t0100\t" + std::string(51, 'n') + "\n"},
    };
    for (const auto& [name, bytes] : bad) {
        std::string error;
        EXPECT_FALSE(d.parse(bytes, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_TRUE(d.foods().empty()) << name;
    }
}

// ---- search ----

const CookingSynonyms& synonyms() {
    static const CookingSynonyms table = [] {
        CookingSynonyms t;
        std::string error;
        EXPECT_TRUE(t.parse(coretest::readBytes(SAPOREL_COOKING_SYNONYMS), &error)) << error;
        return t;
    }();
    return table;
}

const FoodSearch& cookSearch() {
    static const FoodSearch search(foodTable(), &synonyms());
    return search;
}

std::vector<std::string> firstResults(const char* query, std::size_t count) {
    static const FoodSearch search(foodTable());
    std::vector<std::string> out;
    for (std::uint32_t i : search.find(query)) {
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
        // The whole word before a word it only begins ("Butterbur"); more portions before fewer.
        {"butter", {"Butter, salted", "Butter, without salt", "Butter, whipped, with salt"}},
        // Plural and singular forms meet; a number matches only the whole number.
        {"egg whites raw fresh", {"Egg, white, raw, fresh"}},
        {"milk 2% fluid vitamin a and d", {"Milk, reduced fat, fluid, 2% milkfat, with added vitamin A and vitamin D"}},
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

    EXPECT_GT(firstResults("b", 8789).size(), 1000u);
    // "2" is not the beginning of "25": no whole milk of 3.25% is found for "milk 2".
    for (const std::string& d : firstResults("milk 2", 8789))
        EXPECT_EQ(d.find("3.25%"), std::string::npos) << d;
}

// The ranking's rules on a small table where each rule alone decides the order: without it,
// the food it puts later would come first (shorter, or the query's word first).
TEST(FoodSearch, RankingRulesEachDecide) {
    const std::string bytes = "SAPOREL-FOODS 1\nM 0\nF 6\n"
                              "01\tPeas, green, raw, all varieties\t1\t1\t1\t1\t1\t1\t\t1100\n"
                              "02\tPeas, green, canned\t1\t1\t1\t1\t1\t1\t\t1100\n"
                              "03\tPeas, strained\t1\t1\t1\t1\t1\t1\t\t0300\n"
                              "04\tPeas, FASTCO\t1\t1\t1\t1\t1\t1\t\t1100\n"
                              "05\tPeas, fast\t1\t1\t1\t1\t1\t1\t\t2100\n"
                              "06\tBerry, mixed, raw\t1\t1\t1\t1\t1\t1\t\t0900\n";
    FoodDatabase d;
    ASSERT_TRUE(d.parse(bytes));
    const FoodSearch search(d);
    const auto ndbs = [&](const char* query) {
        std::vector<std::string> out;
        for (std::uint32_t i : search.find(query))
            out.push_back(d.foods()[i].ndb);
        return out;
    };
    // Raw before a process the query does not name; baby, branded and fast foods last.
    EXPECT_EQ(ndbs("peas"), (std::vector<std::string>{"01", "02", "05", "04", "03"}));
    EXPECT_EQ(ndbs("canned peas").front(), "02");
    // A plural meets its singular: "-ies" is "-y".
    EXPECT_EQ(ndbs("berries"), std::vector<std::string>{"06"});
    const std::vector<std::pair<const char*, const char*>> singulars = {
        {"BERRIES", "BERRY"}, {"TOMATOES", "TOMATO"}, {"CLOVES", "CLOVE"},  {"OLIVES", "OLIVE"},
        {"PEACHES", "PEACH"}, {"GLASS", "GLASS"},     {"HUMMUS", "HUMMUS"}, {"PIES", "PIE"},
    };
    for (const auto& [plural, one] : singulars)
        EXPECT_EQ(FoodSearch::singular(plural), one) << plural;
}

// Queries a cook types or a recipe names, each with the food(s) a cook means by it.
struct MeantFood {
    const char* query;
    std::vector<const char*> meant; // NDB numbers; any of them counts
};
const std::vector<MeantFood>& queryTable() {
    static const std::vector<MeantFood> table = {
        {"flour", {"20081", "20581"}},
        {"all-purpose flour", {"20081", "20581"}},
        {"plain flour", {"20081", "20581"}},
        {"self-raising flour", {"20082"}},
        {"milk", {"01077"}},
        {"2% milk", {"01079"}},
        {"milk 1%", {"01082"}},
        {"skim milk", {"01085", "01151"}},
        {"egg", {"01123"}},
        {"eggs", {"01123"}},
        {"egg whites", {"01124"}},
        {"egg yolk", {"01125"}},
        {"rice", {"20044", "20444"}},
        {"cooked rice", {"20045", "20445"}},
        {"brown rice", {"20036"}},
        {"bread", {"18069"}},
        {"tomato", {"11529"}},
        {"tomatoes canned", {"11531", "11885"}},
        {"cinnamon", {"02010"}},
        {"chicken breasts", {"05062"}},
        {"chicken breast roasted", {"05064"}},
        {"chicken thighs", {"05096", "05091"}},
        {"ketchup", {"11935"}},
        {"chocolate chips", {"19080"}},
        {"confectioners sugar", {"19336"}},
        {"icing sugar", {"19336"}},
        {"caster sugar", {"19335"}},
        {"sugar", {"19335"}},
        {"brown sugar", {"19334"}},
        {"bell pepper", {"11333"}},
        {"red bell pepper", {"11821"}},
        {"cilantro", {"11165"}},
        {"coriander leaves", {"11165"}},
        {"scallions", {"11291"}},
        {"spring onions", {"11291"}},
        {"double cream", {"01053"}},
        {"courgette", {"11477"}},
        {"zucchini", {"11477"}},
        {"aubergine", {"11209"}},
        {"butter", {"01001"}},
        {"unsalted butter", {"01145"}},
        {"onion", {"11282"}},
        {"onions raw", {"11282"}},
        {"garlic cloves", {"11215"}},
        {"ground beef 90%", {"23562"}},
        {"ground beef", {"23572", "23567"}},
        {"frozen spinach", {"11463"}},
        {"spinach", {"11457"}},
        {"bacon", {"10123"}},
        {"bananas", {"09040"}},
        {"apple", {"09003"}},
        {"blueberries", {"09050"}},
        {"strawberries", {"09316"}},
        {"lemon juice", {"09152"}},
        {"chunky peanut butter", {"16097"}},
        {"peanut butter", {"16098"}},
        {"cheddar cheese", {"01009"}},
        {"sharp cheddar", {"01270"}},
        {"parmesan", {"01032", "01033"}},
        {"cream cheese", {"01017"}},
        {"sour cream", {"01056"}},
        {"baking powder", {"18369"}},
        {"baking soda", {"18372"}},
        {"vanilla extract", {"02050"}},
        {"honey", {"19296"}},
        {"maple syrup", {"19353"}},
        {"olive oil", {"04053"}},
        {"vegetable oil", {"04044"}},
        {"salt", {"02047"}},
        {"black pepper", {"02030"}},
        {"oats", {"08120"}},
        {"potatoes", {"11352"}},
        {"baked potato", {"11674", "11828"}},
        {"carrots", {"11124"}},
        {"celery", {"11143"}},
        {"broccoli", {"11090"}},
        {"frozen peas", {"11312"}},
        {"black beans", {"16014", "16316"}},
        {"chickpeas", {"16359", "16358", "16056"}},
        {"salmon", {"15236", "15076"}},
        {"canned tuna", {"15121"}},
        {"shrimp", {"15270"}},
        {"almonds", {"12061"}},
        {"walnuts", {"12155"}},
        {"pasta", {"20120"}},
        {"spaghetti cooked", {"20121"}},
        {"soy sauce", {"16123"}},
        {"mayonnaise", {"04025"}},
        {"yogurt plain", {"01116"}},
        {"greek yogurt", {"01293"}},
    };
    return table;
}

TEST(FoodSearch, TheFoodACookMeansComesFirst) {
    const auto& foods = foodTable().foods();
    std::size_t first = 0;
    std::size_t topThree = 0;
    std::string missed;
    for (const MeantFood& q : queryTable()) {
        const std::vector<std::uint32_t> found = cookSearch().find(q.query);
        std::size_t place = found.size();
        for (std::size_t i = 0; i < found.size() && i < 3 && place == found.size(); ++i)
            for (const char* ndb : q.meant)
                if (foods[found[i]].ndb == ndb) place = i;
        first += place == 0;
        topThree += place < 3;
        if (place != 0)
            missed += std::string("\n  ") + q.query + " -> " +
                      (found.empty() ? std::string("nothing") : foods[found[0]].description);
    }
    const std::size_t n = queryTable().size();
    // A point or two below what the table measures (87 and 89 of 90), so that a regression shows.
    EXPECT_GE(first * 100, n * 94) << first << " of " << n << " first; not first:" << missed;
    EXPECT_GE(topThree * 100, n * 97) << topThree << " of " << n << " in the top three; not first:" << missed;
    std::printf("query table: %zu of %zu first, %zu in the top three\n", first, n, topThree);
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
        const QuantitySetting s = settingForQuantity(c.quantity, c.fractionsAllowed);
        EXPECT_EQ(s, c.setting);
        EXPECT_EQ(quantityOfSetting(s, false), c.first);
    }
    // The second selector's third is 0.33, and a stored quantity maps back to its own setting.
    EXPECT_EQ(quantityOfSetting({1, 3, true}, true), 1.33f);
    for (int whole : {0, 1, 12})
        for (int fraction = 0; fraction <= 9; ++fraction)
            for (bool fractions : {false, true})
                for (bool second : {false, true}) {
                    const QuantitySetting s{whole, fraction, fractions && fraction != 0};
                    if (whole == 0 && fraction == 0) continue;
                    const QuantitySetting back = settingForQuantity(quantityOfSetting(s, second));
                    EXPECT_EQ(quantityOfSetting(back, second), quantityOfSetting(s, second))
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
        const PortionMeasure m = classifyMeasure(c.usda);
        EXPECT_EQ(m.measure, c.measure) << c.usda;
        EXPECT_EQ(m.standard, c.standard) << c.usda;
        EXPECT_EQ(m.qualifier, c.qualifier) << c.usda;
    }
    EXPECT_EQ(cutAtWord("Cheese, cheddar", 50), "Cheese, cheddar");
    EXPECT_EQ(cutAtWord("Cheese, cheddar, sharp", 15), "Cheese, cheddar");
    EXPECT_EQ(cutAtWord("Cheese, cheddar, sharp", 16), "Cheese, cheddar");
    EXPECT_EQ(cutAtWord("Supercalifragilistic", 5), "Super");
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
        {"FluidOunceAsMl", // 30 ml, an eighth of the 240 ml cup
         "01077",
         "1 fl oz (30.5 g)",
         rec("Milk, whole, 3.25% milkfat, with added vitamin D", 30, "ml", 30.5f, "g", 19, 0.99f, 3, 13, 1.46f, 0.96f,
             0, 0),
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
         rec("Chicken, breast, skinless boneless, meat only, raw", 3, "oz", 0, "", 102, 2.23f, 62, 38, 0, 19.13f, 2, 0),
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
         rec("wine, table, red, Cabernet Sauvignon", 30, "ml", 29.4f, "g", 24, 0, 0, 0, 0.76f, 0.02f, 0, 0),
         {Nutrient::Cholesterol, Nutrient::Sodium}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Food& f = food(c.ndb);
        const std::vector<std::string> texts = portionTexts(foodTable(), f);
        const auto at = std::find(texts.begin(), texts.end(), c.portion);
        ASSERT_NE(at, texts.end()) << c.portion;
        const LookedUpIngredient got = mapPortion(foodTable(), f, static_cast<std::size_t>(at - texts.begin()));
        // Byte for byte, as the record would be stored.
        EXPECT_EQ(encodeIngredient(got.record), encodeIngredient(c.expected));
        EXPECT_EQ(got.record.Name, c.expected.Name);
        EXPECT_EQ(got.record.Qty1, c.expected.Qty1);
        EXPECT_EQ(got.record.Qty2, c.expected.Qty2);
        EXPECT_EQ(got.record.Calories, c.expected.Calories);
        EXPECT_EQ(got.record.FatGrams, c.expected.FatGrams);
        EXPECT_EQ(got.missing, c.missing);
    }
}

TEST(PortionMapping, RecordsAgreeWithUsdasGrams) {
    struct Case {
        const char* name;
        const char* ndb;
        const char* portion;
        float qty1;
        const char* measure1;
        float qty2;
        const char* measure2;
        int calories;
    };
    const std::vector<Case> cases = {
        // A weight that is really a yield: its grams are the second measure, not a weight.
        {"YieldOunces", "20094", "2 oz (128 g)", 2, "oz serving", 128, "g", 168},
        {"YieldPound", "15157", "1 lb (with shell), yield after shell removed (68 g)", 1,
         "lb, yield after shell removed", 68, "g", 58},
        {"TrueWeightStaysAWeight", "23562", "4 oz (113 g)", 4, "oz", 0, "", 199},
        // 1/12 package cannot be held: 1 package, grams and nutrients scaled alike.
        {"TwelfthOfAPackage", "19230", "0.083 package (38 g)", 1, "package", 457.8f, "g", 1914},
        {"ThirdCupHeldAsAFraction", "01036", "0.5 cup (124 g)", 0.5f, "cup", 124, "g", 216},
        // Two cups of one food with different grams: the one whose words the name cannot carry
        // keeps them as a unique measure.
        {"YieldCupBesideACup", "12036", "1 cup, with hulls, edible yield (46 g)", 1, "cup, with hulls, edible yield",
         46, "g", 269},
        {"PlainCup", "12036", "1 cup (140 g)", 1, "cup", 140, "g", 818},
        // A long unique measure ends on a whole word with its parentheses closed.
        {"LongMeasure", "05029", "1 unit (yield from 1 lb ready-to-cook chicken) (116 g)", 1, "unit", 116, "g", 216},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Food& f = food(c.ndb);
        const std::vector<std::string> texts = portionTexts(foodTable(), f);
        const auto at = std::find(texts.begin(), texts.end(), c.portion);
        ASSERT_NE(at, texts.end()) << c.portion;
        const IngredientRecord r = mapPortion(foodTable(), f, static_cast<std::size_t>(at - texts.begin())).record;
        EXPECT_EQ(r.Qty1, c.qty1);
        EXPECT_EQ(r.Measure1, c.measure1);
        EXPECT_EQ(r.Qty2, c.qty2);
        EXPECT_EQ(r.Measure2, c.measure2);
        EXPECT_EQ(r.Calories, c.calories);
    }

    // Over every portion of every food: no two portions of a food share a name and measure with
    // different grams, every measure fits with balanced parentheses, and a weight measure
    // weighs what its grams say.
    for (const Food& f : foodTable().foods()) {
        std::map<std::string, std::pair<float, std::string>> gramsOf; // and USDA's measure
        for (std::size_t i = 0; i < f.portionCount; ++i) {
            const IngredientRecord r = mapPortion(foodTable(), f, i).record;
            const std::string& usdaMeasure = foodTable().measureOf(foodTable().portionsBegin(f)[i]);
            SCOPED_TRACE(f.ndb + " " + r.Measure1);
            EXPECT_LE(r.Measure1.size(), 30u);
            EXPECT_EQ(std::count(r.Measure1.begin(), r.Measure1.end(), '('),
                      std::count(r.Measure1.begin(), r.Measure1.end(), ')'));
            const float grams = r.Measure2 == "g" ? r.Qty2 : 0;
            const auto [it, fresh] = gramsOf.emplace(foldCase(r.Name + "|" + std::to_string(r.Qty1) + "|" + r.Measure1),
                                                     std::pair(grams, usdaMeasure));
            // (USDA itself lists a few measures twice with different grams.)
            if (!fresh && r.Measure2 == "g" && it->second.second != usdaMeasure) {
                EXPECT_NEAR(it->second.first, grams, grams * 0.02f);
            }
            if (isWeightMeasure(r.Measure1) && r.UniqueMeasure == 0) {
                const double perUnit = r.Measure1 == "g" ? 1 : r.Measure1 == "oz" ? 28.35 : 453.6;
                const double own = r.Qty1 * perUnit;
                // USDA's grams, scaled with the amount when the selectors could not hold it.
                const FoodPortion& p = foodTable().portionsBegin(f)[i];
                const double usda = static_cast<double>(p.grams) / static_cast<double>(p.amount) * r.Qty1;
                EXPECT_NEAR(usda, own, own * 0.021);
            }
        }
    }
}

TEST(PortionMapping, TheFirstPortionIsTheOneACookMeans) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"01123", "1 large (50 g)"}, // an egg by the egg
        {"11215", "1 clove (3 g)"},  // garlic by the clove
        {"18069", "1 slice (29 g)"}, // bread by the slice
        {"09003", "1 medium (3\" dia) (182 g)"},
        {"19335", "1 cup (200 g)"},   // sugar by the cup
        {"02010", "1 tsp (2.6 g)"},   // a spice by the teaspoon
        {"01001", "1 tbsp (14.2 g)"}, // butter by the tablespoon
        {"05062", "3 oz (85 g)"},     // no count or volume: USDA's first
    };
    for (const auto& [ndb, portion] : cases) {
        const Food& f = food(ndb);
        EXPECT_EQ(portionTexts(foodTable(), f)[defaultPortion(foodTable(), f)], portion) << ndb;
    }
}

// Typical weights of counted things: a bay leaf weighs the same one or many; a stock cube is of
// the dry food only.
TEST(PortionMapping, TypicalWeightsOfCountedThings) {
    const struct {
        const char* word;
        const char* ndb;
        double grams;
    } cases[] = {
        {"leaf", "02004", 0.2},                        // bay leaf
        {"", "02004", 0.2},     {"cube", "06080", 10}, // chicken broth or bouillon, dry
        {"cube", "06008", 0},                          // beef broth, canned: no cube of it
        {"cube", "06480", 0},                          // dry broth prepared with water
        {"cube", "06172", 0},                          // chicken stock
        {"cube", "14411", 30},                         // ice
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(typicalCountWeight(c.word, food(c.ndb)), c.grams) << c.word << " " << c.ndb;
}

} // namespace

namespace {

// ---- suggested names ----

// The table carries the names (so that the lookup does not work them out when it opens), and
// they are the names the rules give; an empty name field is the description itself.
TEST(SuggestedNames, TheTableCarriesTheNamesTheRulesGive) {
    const std::string bytes = coretest::readBytes(SAPOREL_FOOD_TABLE);
    EXPECT_TRUE(foodTableWithNames(bytes) == bytes)
        << "the food table's names are not those of suggestNames: run build/name_usda_foods on it";

    const std::string unnamed = "SAPOREL-FOODS 1\nM 1\nF of a measure\nF 2\n"
                                "01\tButter, salted\t717\t81.11\t215\t643\t0.06\t0.85\t\n"
                                "02\t" +
                                std::string(60, 'B') + "\t1\t1\t1\t1\t1\t1\t\t0100\n";
    const std::string named = foodTableWithNames(unnamed);
    EXPECT_EQ(named, "SAPOREL-FOODS 1\nM 1\nF of a measure\nF 2\n"
                     "01\tButter, salted\t717\t81.11\t215\t643\t0.06\t0.85\t\t\t\n"
                     "02\t" +
                         std::string(60, 'B') + "\t1\t1\t1\t1\t1\t1\t\t0100\t" + std::string(50, 'B') + "\n");
    FoodDatabase d;
    ASSERT_TRUE(d.parse(named));
    EXPECT_EQ(d.foods()[0].name, "Butter, salted");
    EXPECT_EQ(d.foods()[1].name, std::string(50, 'B'));
    EXPECT_EQ(d.foods()[1].group, "0100");
    // Named again, the names are replaced, not added.
    EXPECT_EQ(foodTableWithNames(named), named);
}

TEST(SuggestedNames, EveryFoodHasAUniqueWholeName) {
    std::map<std::string, std::string> seen; // folded name -> description
    std::size_t numbered = 0;
    const std::vector<std::string> dangling = {"and", "or", "with", "without", "from", "of", "to", "in"};
    for (const Food& f : foodTable().foods()) {
        SCOPED_TRACE(f.description);
        const std::string& n = f.name;
        ASSERT_FALSE(n.empty());
        EXPECT_LE(n.size(), 50u) << n;
        EXPECT_TRUE(seen.emplace(foldCase(n), f.description).second) << n << " also names " << seen[foldCase(n)];
        EXPECT_EQ(std::count(n.begin(), n.end(), '('), std::count(n.begin(), n.end(), ')')) << n;
        EXPECT_NE(n.back(), ',') << n;
        const std::string last = n.substr(n.find_last_of(" ,(") + 1);
        EXPECT_EQ(std::find(dangling.begin(), dangling.end(), last), dangling.end()) << n;
        // The name is the description's own words, cut at a whole word.
        if (f.description.size() <= 50) {
            EXPECT_EQ(n.substr(0, n.find(" #")), f.description);
        }
        if (n.find(" #") != std::string::npos) std::printf("%s\n   %s\n", f.description.c_str(), n.c_str());
        numbered += n.find(" #") != std::string::npos;
    }
    std::printf("suggested names: %zu numbered to stay unique\n", numbered);

    // Neighbours keep what tells them apart: raw and fried chicken, fat percentages.
    const std::vector<std::pair<const char*, const char*>> named = {
        {"05029", "Chicken, broiler, light meat, meat and skin, raw"},
        {"23562", "Beef, ground, 90% lean meat / 10% fat, raw"},
    };
    for (const auto& [ndb, name] : named)
        EXPECT_EQ(food(ndb).name, name);
}

} // namespace
