#include "import/IngredientReader.h"

#include <gtest/gtest.h>

#include <string>

namespace saporel {
namespace {

struct LineCase {
    const char* line;
    const char* quantity; // as the Quantity column shows it; "" for none
    const char* unit;
    const char* food;
};

// US and UK ways of writing an ingredient line.
const LineCase LineCases[] = {
    {"2 cups all-purpose flour, sifted", "2", "cup", "all-purpose flour"},
    {"1 1/2 cups whole milk", "1.5", "cup", "whole milk"},
    {"1½ tsp baking soda", "1.5", "tsp", "baking soda"},
    {"⅓ cup honey", "0.333", "cup", "honey"},
    {"¾ c. sugar", "0.75", "cup", "sugar"},
    {"1-1/2 C brown sugar", "1.5", "cup", "brown sugar"},
    {"2-3 cloves garlic, minced", "2.5", "clove", "garlic"},
    {"2 to 3 tbsp lemon juice", "2.5", "tbs", "lemon juice"},
    {"2–3 tablespoons olive oil", "2.5", "tbs", "olive oil"},
    {"1 T butter", "1", "tbs", "butter"},
    {"1 t vanilla extract", "1", "tsp", "vanilla extract"},
    {"0.5 tsp. salt", "0.5", "tsp", "salt"},
    {"one onion, diced", "1", "", "onion"},
    {"a handful of basil leaves", "1", "handful", "basil leaves"},
    {"half a lemon, juiced", "0.5", "", "lemon"},
    {"a dozen eggs", "12", "", "eggs"},
    {"3 eggs, beaten", "3", "", "eggs"},
    {"1 large onion, finely chopped", "1", "large", "onion"},
    {"2 medium carrots (about 200g), grated", "2", "medium", "carrots"},
    {"100g/3½oz caster sugar", "100", "g", "caster sugar"},
    {"1 cup (240 ml) heavy cream", "1", "cup", "heavy cream"},
    {"3 tbsp cornstarch 45 mL", "3", "tbs", "cornstarch"},
    {"2 x 400g cans chopped tomatoes", "800", "g", "chopped tomatoes"},
    {"2 (14-ounce) cans coconut milk", "28", "oz", "coconut milk"},
    {"1 (14.5 oz) can diced tomatoes", "14.5", "oz", "diced tomatoes"},
    {"1 8-ounce can tomato sauce", "8", "oz", "tomato sauce"},
    {"1 lb 2 oz potatoes", "1.125", "lb", "potatoes"},
    {"a pinch of salt", "1", "pinch", "salt"},
    {"a dash of Worcestershire sauce", "1", "dash", "Worcestershire sauce"},
    {"salt and pepper to taste", "", "", "salt and pepper"},
    {"olive oil, for frying", "", "", "olive oil"},
    {"250ml/9fl oz double cream", "250", "ml", "double cream"},
    {"1 litre chicken stock", "1", "l", "chicken stock"},
    {"500 mL water", "500", "ml", "water"},
    {"1kg/2lb 4oz lamb shoulder", "1", "kg", "lamb shoulder"},
    {"2 pints milk", "2", "pint", "milk"},
    {"1 qt buttermilk", "1", "quart", "buttermilk"},
    {"4 fl oz orange juice", "4", "fl oz", "orange juice"},
    {"8 ounces cream cheese, softened", "8", "oz", "cream cheese"},
    {"2 lbs ground beef", "2", "lb", "ground beef"},
    {"1 stick butter", "1", "stick", "butter"},
    {"2 heaped tbsp cocoa powder", "2", "tbs", "cocoa powder"},
    {"4 slices bacon", "4", "slice", "bacon"},
    {"2.5 kg turkey crown", "2.5", "kg", "turkey crown"},
    {"- 1 tsp ground cinnamon", "1", "tsp", "ground cinnamon"},
    {"1 x 400g tin chickpeas, drained", "400", "g", "chickpeas"},
    {"3 rashers streaky bacon", "3", "rasher", "streaky bacon"},
};

TEST(IngredientReader, ReadsQuantityUnitAndFood) {
    for (const LineCase& c : LineCases) {
        SCOPED_TRACE(c.line);
        const ReadIngredient r = readIngredientLine(c.line);
        EXPECT_FALSE(r.heading);
        EXPECT_EQ(r.hasQuantity ? quantityColumnText(r.quantity) : std::string(), c.quantity);
        EXPECT_EQ(r.unit, c.unit);
        EXPECT_EQ(r.food, c.food);
    }
}

TEST(IngredientReader, NotesSayWhatWasAssumed) {
    EXPECT_EQ(readIngredientLine("2-3 eggs").note, "range 2\u20133: 2 1/2 counted");
    EXPECT_EQ(readIngredientLine("100g/3½oz plain flour").note, "100 g read; 3 1/2 oz ignored");
    EXPECT_EQ(readIngredientLine("1 (14.5 oz) can diced tomatoes").note, "can of 14.5 oz");
    EXPECT_EQ(readIngredientLine("2 (14-ounce) cans coconut milk").note, "2 cans of 14 oz");
    EXPECT_EQ(readIngredientLine("a pinch of salt").note, "pinch counted as 1/8 tsp");
}

// A weight written in brackets beside a count or a volume is kept for the matcher, in grams for
// the whole line; the amount read stays what the line counts.
TEST(IngredientReader, StatedWeightInBrackets) {
    const struct {
        const char* line;
        double grams;
    } cases[] = {
        {"8 boneless, skinless chicken thighs (about 2 lb/900 g)", 900},
        {"2 cups shredded cheddar (8 oz)", 226.8},
        {"3 shallots (about 70 g)", 70},
        {"4 cod fillets (about 150g each)", 600},
        {"1 pork shoulder (1 lb 4 oz), boned", 453.6 + 4 * 28.35},
        {"2 leeks (500g/1lb 2oz), sliced", 500},
        {"1 cup (240 ml) heavy cream", 0},     // a volume is no weight
        {"500g potatoes (about 4 medium)", 0}, // the amount is already a weight
        {"2 (14-ounce) cans coconut milk", 0},
        {"1 onion (red or white)", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_NEAR(readIngredientLine(c.line).statedGrams, c.grams, 0.05);
    }
    EXPECT_EQ(readIngredientLine("3 shallots (about 70 g)").quantity, 3);
}

TEST(IngredientReader, HeadingsAreSubHeadings) {
    for (const char* line : {"For the glaze:", "FILLING", "Topping:", "## For the sauce"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(readIngredientLine(line).heading);
    }
    for (const char* line : {"2 eggs", "Salt", "butter, softened", "1 cup flour:"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(readIngredientLine(line).heading);
    }
    EXPECT_EQ(readIngredientLine("For the glaze:").food, "For the glaze");
}

TEST(IngredientReader, WholeRecipeKeepsTitleYieldAndDirectionsOutOfTheRows) {
    const ReadRecipe r = readRecipeText("Lemon Drizzle Traybake\n"
                                        "Makes 12 squares\n"
                                        "\n"
                                        "Ingredients\n"
                                        "225g softened butter\n"
                                        "225g caster sugar\n"
                                        "4 large eggs\n"
                                        "For the drizzle:\n"
                                        "juice of 2 lemons\n"
                                        "Method\n"
                                        "Heat the oven to 180C.\n"
                                        "Beat everything together and bake for 35 minutes.\n");
    EXPECT_EQ(r.title, "Lemon Drizzle Traybake");
    EXPECT_EQ(r.yield, "Makes 12 squares");
    EXPECT_EQ(r.servings, 12);
    ASSERT_EQ(r.lines.size(), 5u);
    EXPECT_EQ(r.lines[0].food, "softened butter");
    EXPECT_TRUE(r.lines[3].heading);
    EXPECT_EQ(r.directions, "Heat the oven to 180C.\nBeat everything together and bake for 35 minutes.");

    const ReadRecipe list = readRecipeText("2 cups flour\n1 tsp salt\n");
    EXPECT_TRUE(list.title.empty());
    EXPECT_EQ(list.lines.size(), 2u);
}

TEST(IngredientReader, YieldLines) {
    EXPECT_EQ(servingsOfYield("Serves 4"), 4);
    EXPECT_EQ(servingsOfYield("Serves 4-6"), 4);
    EXPECT_EQ(servingsOfYield("Yield: 6 servings"), 6);
    EXPECT_EQ(servingsOfYield("no number"), 0);
}

TEST(IngredientReader, JunkIsBoundedAndNeverBreaksTheReader) {
    std::string junk;
    for (unsigned i = 0; i < 3u * 1024 * 1024; ++i)
        junk += static_cast<char>((i * 7919u) % 256u);
    ReadRecipe r = readRecipeText(junk);
    EXPECT_TRUE(r.cut);
    EXPECT_LE(r.lines.size(), ImportLineLimit);

    const std::string endless(2 * 1024 * 1024, 'a');
    r = readRecipeText(endless);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_LE(r.lines[0].text.size(), ImportLineLength);

    EXPECT_TRUE(readRecipeText("\n\n   \n\t\n").lines.empty());
    std::string many;
    for (int i = 0; i < 5000; ++i)
        many += "1 cup flour\n";
    r = readRecipeText(many);
    EXPECT_EQ(r.lines.size(), ImportLineLimit);
    EXPECT_TRUE(r.cut);
}

TEST(IngredientReader, plainStorableText) {
    bool changed = false;
    EXPECT_EQ(plainStorableText("⅓ cup", false, &changed), "1/3 cup");
    EXPECT_TRUE(changed);
    EXPECT_EQ(plainStorableText("Straße", false, &changed), "Strasse");
    EXPECT_EQ(plainStorableText("¼ pounder", false, &changed), "1/4 pounder");
    EXPECT_EQ(plainStorableText("Crème brûlée", false, &changed), "Cr\xE8me br\xFBl\xE9"
                                                                  "e");
    EXPECT_FALSE(changed);
    EXPECT_EQ(plainStorableText("Mix.\nBake.", true, &changed), "Mix.\nBake.");
    EXPECT_FALSE(changed);
}

} // namespace
} // namespace saporel
