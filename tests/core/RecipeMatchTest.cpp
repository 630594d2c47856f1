// Matching read lines to ingredients: stored ones first, then USDA foods; the amounts the
// builder can hold; and the reading and matching figures over the labelled line set.

#include "import/RecipeMatch.h"
#include "import/ImportReview.h"
#include "import/IngredientReader.h"
#include "store/MeasureConversion.h"
#include "usda/FoodDatabase.h"
#include "usda/FoodSearch.h"
#include "usda/PortionMapping.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace saporel;

namespace {

// The food table as the program reads it: the database and the search with its cooking synonyms.
struct Foods {
    FoodDatabase database;
    CookingSynonyms synonyms;
    std::optional<FoodSearch> search;
};

const Foods& foods() {
    static const Foods* table = [] {
        auto* t = new Foods;
        std::string error;
        EXPECT_TRUE(t->database.parse(coretest::readBytes(SAPOREL_FOOD_TABLE), &error)) << error;
        EXPECT_TRUE(t->synonyms.parse(coretest::readBytes(SAPOREL_COOKING_SYNONYMS), &error)) << error;
        t->search.emplace(t->database, &t->synonyms);
        return t;
    }();
    return *table;
}

using coretest::storedIngredient;

std::string description(const MatchedLine& m) {
    const Food* f = foods().database.findByNdb(m.ndb);
    return f ? f->description : std::string();
}

TEST(RecipeMatch, StoredIngredientComesBeforeTheDatabase) {
    IngredientTable stored;
    stored.append(storedIngredient("Flour, All-Purpose", 1, "cup", 125, "g", 455));
    stored.append(storedIngredient("Eggs", 1, "large", 50, "g", 72));
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);

    // Letter case, plural and word order aside.
    MatchedLine m = matcher.match(readIngredientLine("2 cups all-purpose flour, sifted"));
    EXPECT_EQ(m.source, MatchSource::Stored);
    EXPECT_EQ(m.record.Name, "Flour, All-Purpose");
    EXPECT_EQ(m.measure, "cup");
    EXPECT_EQ(m.quantityText, "2");
    EXPECT_EQ(m.calories, 910);

    // A weight the stored flour offers through its second measure.
    m = matcher.match(readIngredientLine("250g plain flour"));
    EXPECT_EQ(m.source, MatchSource::Usda) << "plain flour is another name";
    m = matcher.match(readIngredientLine("250g all-purpose flour"));
    EXPECT_EQ(m.source, MatchSource::Stored);
    EXPECT_EQ(m.measure, "g");
    EXPECT_EQ(m.quantityText, "250");

    m = matcher.match(readIngredientLine("3 eggs"));
    EXPECT_EQ(m.source, MatchSource::Stored);
    EXPECT_EQ(m.measure, "large");
    EXPECT_EQ(m.calories, 216);

    // A unit the stored eggs cannot take: the database's eggs, by their volume portion.
    m = matcher.match(readIngredientLine("1 cup eggs"));
    EXPECT_EQ(m.source, MatchSource::Usda);
    EXPECT_TRUE(m.counted);
    EXPECT_EQ(m.measure, "cup");
}

TEST(RecipeMatch, DatabaseFoodsWithTheirFittingPortion) {
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    struct Case {
        const char* line;
        const char* descriptionStart;
        const char* measure;
        const char* quantity;
    };
    const Case cases[] = {
        {"2 cloves garlic, minced", "Garlic, raw", "clove", "2"},
        {"3 large eggs", "Egg, whole, raw", "large", "3"},
        {"1 1/2 cups whole milk", "Milk, whole", "cup", "1 1/2"},
        {"100g/3½oz caster sugar", "Sugars, granulated", "g", "100"},
        {"1 litre chicken stock", "Soup, chicken broth", "ml", "1000"},
        {"2.5 kg potatoes", "Potatoes", "lb", "5.5"},
        {"a pinch of salt", "Salt, table", "tsp", "1/8"},
        {"4 fl oz orange juice", "Orange juice", "tbs", "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MatchedLine m = matcher.match(readIngredientLine(c.line));
        EXPECT_EQ(m.source, MatchSource::Usda);
        EXPECT_EQ(description(m).rfind(c.descriptionStart, 0), 0u) << description(m);
        EXPECT_TRUE(m.counted) << m.note;
        EXPECT_EQ(m.measure, c.measure);
        EXPECT_EQ(m.quantityText, c.quantity);
    }
    // Not counted, and why.
    EXPECT_EQ(matcher.match(readIngredientLine("2 cups flour, sifted to taste")).note.find("no amount"),
              std::string::npos);
    EXPECT_EQ(matcher.match(readIngredientLine("flour")).note, "no amount");
    // The reader's word that the line names two foods reaches the row.
    for (const char* line : {"salt and pepper to taste", "salt and pepper, to taste", "salt and pepper"}) {
        const MatchedLine seasoning = matcher.match(readIngredientLine(line));
        EXPECT_FALSE(seasoning.counted);
        EXPECT_EQ(seasoning.source, MatchSource::None) << line; // neither food offered
        EXPECT_EQ(seasoning.note.rfind("two foods named: neither counted", 0), 0u) << seasoning.note;
    }
    EXPECT_EQ(matcher.match(readIngredientLine("2 cups xyzzyqua")).note, "no close food");
    EXPECT_FALSE(matcher.match(readIngredientLine("1 jar garlic")).counted);
}

// The food a line's words name: the most telling word decides; packaging, media and states
// choose among foods of that kind; nothing rather than a poor food.
TEST(RecipeMatch, TheTellingWordsChooseTheFood) {
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    struct Case {
        const char* line;
        const char* descriptionStart; // "" for no food
    };
    const Case cases[] = {
        // A rare word over a common one: the fish's name, not "fillet"; the nut, not "flaked".
        {"2 monkfish fillets", "Fish, monkfish"},
        {"2 sea bass fillets", "Fish, sea bass"},
        {"50g flaked almonds", "Nuts, almonds"},
        // Packaging and media choose among tuna, never a food of their own.
        {"1 x 160g can tuna in spring water", "Fish, tuna, light, canned in water"},
        {"1 can tuna in olive oil", "Fish, tuna, light, canned in oil"},
        {"cornstarch mixed with 2 tablespoons water", "Cornstarch"},
        // A word hyphened into a name begins no aside: no tortilla "ready-to-bake" for the icing.
        {"500g white ready-to-roll icing", "Candies, fondant"},
        // Where a food comes from names no food.
        {"6 piquillo peppers from a jar, sliced", "Peppers, sweet, red"},
        // A bracket that is a name of another kind of food names the food; one of the same kind
        // leaves the words before it.
        {"4 drumsticks (moringa pods), cut into 5cm pieces", "Drumstick pods, raw"},
        {"1 cup rajma (red kidney beans), soaked", "Beans, kidney, red, mature seeds, raw"},
        // The state the line names, anywhere in it; a food the line does not cook is raw.
        {"2 cups cooked black-eyed peas", "Cowpeas, common (blackeyes, crowder, southern), mature seeds, cooked"},
        {"8 oz bow tie noodles, cooked", "Pasta, cooked"},
        {"2 cups frozen peas", "Peas, green, frozen"},
        {"100g smoked salmon", "Fish, salmon, chinook, smoked"},
        {"1 tbsp dried thyme", "Spices, thyme, dried"},
        {"4 medium potatoes, boiled", "Potatoes, boiled"},
        // Tomato purée is British paste, American purée.
        {"2 tbsp tomato pur\u00e9e", "Tomato products, canned, paste"},
        {"1 cup tomato puree", "Tomato products, canned, puree"},
        {"100g smoked cheddar", "Cheese, cheddar"},
        // A cube that is the food's form.
        {"1 beef stock cube", "Soup, bouillon cubes"},
        {"4 oz smoked gouda", "Cheese, gouda"},
        {"2 tbsp fresh thyme leaves", "Thyme, fresh"},
        {"200g onion", "Onions, raw"},
        {"1 cup canned pumpkin", "Pumpkin, canned"},
        // Sugar or syrup the line does not name is no state to meet: the fruit without it.
        {"2 cups frozen pitted cherries", "Cherries, sweet, raw"},
        {"1 x 400g tin pineapple chunks", "Pineapple, canned, juice pack"},
        {"1 x 400g tin pineapple chunks in syrup", "Pineapple, canned, heavy syrup pack"},
        // Nor is a concentrate or a product the line does not name (no frozen juice concentrate).
        {"2 cups pineapple chunks, frozen", "Pineapple, raw"},
        // Toasted nuts are roasted ones without honey or salt; a roast vegetable is baked.
        {"50g flaked almonds, toasted", "Nuts, almonds, dry roasted, without salt added"},
        {"200g roasted butternut squash", "Squash, winter, butternut, cooked, baked"},
        // Nothing rather than nonsense: the table has no halloumi, and a fillet of an unknown
        // fish is not another animal's fillet.
        {"250g pack halloumi", ""},
        {"2 xyzzy fillets", ""},
        // A state or a tin re-chooses only among foods of the same kind; the food the words
        // name exactly comes first; a word met only after "without" is not met.
        {"1 (12-ounce) can cola", "Beverages, carbonated, cola"},
        {"1 x 400g tin butter beans", "Lima beans, large, mature seeds, canned"},
        {"250ml pineapple juice", "Pineapple juice"},
        {"4 skin-on salmon fillets", "Fish, salmon"},
        {"8 chicken thighs, skin on and bone in", "Chicken, broilers or fryers, thigh, meat and skin, raw"},
        {"4 skin-on chicken breasts", "Chicken, broilers or fryers, breast, meat and skin, raw"},
        {"100g gruy\xc3\xa8re, grated", "Cheese, gruyere"},
        // The first alternative with the noun both share: stock and oil, not chicken or peanuts.
        {"500ml chicken or vegetable stock", "Soup, "}, // a chicken stock or broth
        {"2 tbsp peanut or vegetable oil", "Oil, peanut"},
        {"500g beef or lamb mince", "Beef, ground"},
        {"3 tbsp butter or rapeseed oil", "Butter"}, // no butter oil
        // The sauce a food comes in names no other food.
        {"1 x 415g tin baked beans in tomato sauce", "Beans, baked, canned"},
        // A counting word that with the food is a name of its own: the rack cut, no extract.
        {"1 rack of lamb", "Lamb, domestic, rib"},
        {"1 vanilla pod, split", ""},
        {"2 T-bone steaks", "Beef, short loin, t-bone steak"},
        {"400g lamb neck fillet", "Lamb, New Zealand, imported, neck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MatchedLine m = matcher.match(readIngredientLine(c.line));
        if (*c.descriptionStart == 0) {
            EXPECT_EQ(m.source, MatchSource::None) << description(m);
            EXPECT_NE(m.note.find("no close food"), std::string::npos) << m.note;
            continue;
        }
        EXPECT_EQ(description(m).rfind(c.descriptionStart, 0), 0u) << description(m);
    }
    // A food that meets only part of the words is offered for a look, not counted.
    const MatchedLine partial = matcher.match(readIngredientLine("200g heirloom xyzzy tomatoes"));
    EXPECT_EQ(description(partial).rfind("Tomatoes, red, ripe, raw", 0), 0u) << description(partial);
    EXPECT_TRUE(partial.weak);
    EXPECT_FALSE(partial.counted);
    EXPECT_NE(partial.note.find("check the food"), std::string::npos) << partial.note;
    EXPECT_FALSE(matcher.match(readIngredientLine("200g cherry tomatoes")).weak);
    // Offered for a look, never counted: not the product the line names, a dried food for a
    // fresh one, a raw food for a smoked one, a food made of the named one ("Egg, quail"), of
    // something else ("Meatballs, meatless"), another cut than the line's, a paste of another
    // food, a dish holding meat the line does not name, a spice for the vegetable it is named
    // after, one of two kinds a word names (fudge: the sweet or the cookie), another product of
    // the maker the line names, a dish without the meat the line names, another coating.
    for (const char* line : {"2 tbsp kidney bean sauce", "2 tsp chopped fresh tarragon", "8 oz smoked trout",
                             "1 whole quail", "200g meatballs", "1 boned shoulder of lamb", "1 tbsp black bean paste",
                             "1 tin (400g) cream of tomato soup", "2 peppers, cut into chunks", "100g fudge, chopped",
                             "2 Mars bars, chopped", "1 pork pie", "100g yoghurt-coated raisins"}) {
        SCOPED_TRACE(line);
        const MatchedLine m = matcher.match(readIngredientLine(line));
        EXPECT_FALSE(m.counted) << description(m);
        EXPECT_TRUE(m.source == MatchSource::None || m.weak) << description(m);
    }
}

// The fat, salt and grain a line names, and the figures that name a food ("70%", "2%"), choose
// among the foods of the kind the other words name; where no such food exists (or only one
// carrying other figures) the food is offered for a look. A paler "light" or an origin the line does not name only
// ranks.
TEST(RecipeMatch, QualitiesTheLineNamesChooseAmongFoodsOfOneKind) {
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    struct Case {
        const char* line;
        const char* descriptionStart;
        bool counted;
    };
    const Case cases[] = {
        {"200g 70% dark chocolate", "Chocolate, dark, 70-85% cacao solids", true},
        {"150g dark chocolate (54% cocoa), chopped", "Chocolate, dark, 45- 59% cacao solids", true},
        {"1 cup reduced-fat cheddar, grated", "Cheese, cheddar, reduced fat", true},
        {"200g light cream cheese", "Cheese, cream, low fat", true},
        {"250g 0% Greek yogurt", "Yogurt, Greek, plain, nonfat", true},
        {"1 cup low-fat milk", "Milk, reduced fat", true}, // the vocabulary's own name
        {"3 tbsp less-sodium soy sauce", "Soy sauce made from soy and wheat (shoyu), low sodium", true},
        {"2 wholemeal pitta breads", "Bread, pita, whole-wheat", true},
        {"4 lamb loin chops", "Lamb, domestic, loin", true},
        {"4 lamb neck chops", "Lamb, New Zealand, imported, neck chops", true}, // an origin never changes the cut
        {"1 (10.75 oz) can reduced-sodium cream of mushroom soup",
         "Soup, cream of mushroom, canned, condensed, reduced sodium", true},
        // A naming word the vocabulary's phrase leaves out chooses among foods of its kind.
        {"1 cup vanilla Greek yogurt, nonfat", "Yogurt, Greek, vanilla, nonfat", true},
        {"1 cup vanilla Greek yogurt", "Yogurt, Greek, plain, whole milk", true}, // none so near
        {"1 cup chocolate ice cream", "Ice creams, chocolate", true},
        {"1 cup medium-grain white rice", "Rice, white, medium-grain", true},
        {"1 cup short-grain brown rice", "Rice, brown", true}, // never white rice for it
        {"1 can diet cola", "Beverages, carbonated, low calorie, cola", true},
        // A maker's word the line names, and a snack named exactly, are what the line means.
        {"1 cup Cheerios", "Cereals ready-to-eat, GENERAL MILLS, CHEERIOS", true},
        {"1 cup crushed tortilla chips", "Tortilla chips", true},
        // Halves, a jar, a wheel and a note that USDA's commodity is included change no food.
        {"1 wheel brie", "Cheese, brie", true},
        {"1 cup pecan halves", "Nuts, pecans", true},
        {"1 cup jarred salsa", "Sauce, salsa, ready-to-serve", true},
        {"1/2 cup applesauce", "Applesauce, canned, unsweetened", true},
        {"2 tbsp light soy sauce", "Soy sauce made from soy and wheat (shoyu)", true},
        {"2 tbsp light brown sugar", "Sugars, brown", true},
        {"100g lighter cream cheese", "Cheese, cream, low fat", true}, // as shops print "light"
        // Skinless poultry is the meat only; a whole bird counted is meat and skin.
        {"1 kg skinless chicken wings", "Chicken, broilers or fryers, wing, meat only, raw", true},
        {"1 chicken (1.6kg)", "Chicken, broilers or fryers, meat and skin, raw", true},
        {"4 turkey drumsticks, skinned", "Turkey", false}, // the vocabulary's is with skin
        // Sweetened for unsweetened, or the other way round, is another food; a form the line
        // names takes the place of the food's ("liquid" creamer for the powdered one).
        {"1 cup sweetened vanilla almond milk", "Beverages, almond milk, sweetened, vanilla flavor", true},
        {"1/2 cup unsweetened desiccated coconut", "Nuts, coconut meat, dried (desiccated), not sweetened", true},
        {"1 cup liquid non-dairy creamer", "Cream substitute, liquid", true},
        // Salted or unsalted as the line says, never a butter of the nuts.
        {"1/2 cup salted roasted almonds", "Nuts, almonds, dry roasted, with salt added", true},
        {"1 cup store-bought hummus", "Hummus, commercial", true},
        {"1 cup unsalted dry-roasted peanuts", "Peanuts, all types, dry-roasted, without salt", true},
        {"100g unsalted cashews", "Nuts, cashew nuts", true},
        // A food in a tin or packed in juice or syrup is the tinned entry of its kind, though the
        // vocabulary's food is a raw variety the tinned entries do not name, and never a tin of
        // another variety or of a mixture holding it.
        {"1 x 410g tin peach slices in juice, drained", "Peaches, canned, juice pack", true},
        {"1 (15 oz) can peaches in heavy syrup", "Peaches, canned, heavy syrup pack", true},
        {"1 x 411g tin apricot halves in fruit juice", "Apricots, canned, juice pack", true},
        {"1 x 425g tin pear quarters in juice", "Pears, canned, juice pack", true},
        {"1 x 400g tin black beans, drained", "Beans, black, mature seeds, canned", true},
        {"1 x 567g tin new potatoes, drained", "Potatoes, canned", true},
        {"1 (12.5 oz) can chicken breast in water", "Chicken, canned", true},
        // A plain count of what the vocabulary gives tinned is the fresh food.
        {"3 plum tomatoes, halved", "Tomatoes, red, ripe, raw", true},
        {"12 salted anchovies", "Fish, anchovy, european, canned in oil", true}, // fish counted from a tin
        // No food of the kind carries it, or the food is of another animal than the one named: a
        // look.
        {"1 lb moose stew meat", "Beef", false},
        {"2 tbsp sugar-free maple syrup", "Syrups, maple", false},
        {"2 tbsp light spread", "Cheese spread", false},               // a spread of a food the line does not name
        // Frozen yogurt is no yogurt; carrot flakes are no raw carrot.
        {"1 cup frozen strawberry yogurt", "Yogurt", false},
        {"2 tbsp carrot flakes", "Carrots, raw", false},
        {"400ml reduced-fat coconut milk", "Nuts, coconut milk", false},
        {"1 lb 60/40 ground beef", "Beef, ground", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MatchedLine m = matcher.match(readIngredientLine(c.line));
        EXPECT_EQ(description(m).rfind(c.descriptionStart, 0), 0u) << description(m);
        EXPECT_EQ(m.counted, c.counted) << m.note;
        EXPECT_EQ(m.weak, !c.counted) << m.note;
    }
    // Granules the vocabulary names are the powder, a dried herb the dried one; a form the line
    // names that neither the food nor the vocabulary accounts for is worth a look (granules are
    // no raw tomato).
    EXPECT_EQ(description(matcher.match(readIngredientLine("1 tsp onion granules"))), "Spices, onion powder");
    EXPECT_EQ(description(matcher.match(readIngredientLine("1 tsp dried coriander leaves"))),
              "Spices, coriander leaf, dried");
    for (const char* line : {"2 tbsp tomato granules", "1 tsp celery granules"}) {
        SCOPED_TRACE(line);
        const MatchedLine m = matcher.match(readIngredientLine(line));
        EXPECT_TRUE(m.weak) << description(m);
    }
}

// The form a line names chooses among the entries of its food, and the choice is counted: mince
// by the leanness stated in any of its ways, fish tinned in tomato sauce, a bird sold oven-ready.
TEST(RecipeMatch, TheFormALineNamesChoosesTheEntry) {
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    const std::pair<const char*, const char*> cases[] = {
        {"500g 5% fat beef mince", "Beef, ground, 95% lean meat / 5% fat, raw"},
        {"500g lean minced beef (10% fat)", "Beef, ground, 90% lean meat / 10% fat, raw"},
        {"1 lb 85/15 ground beef", "Beef, ground, 85% lean meat / 15% fat, raw"},
        {"1 lb 88% lean ground beef", "Beef, ground, 90% lean meat / 10% fat, raw"}, // the nearest
        {"1 lb 93% lean ground turkey", "Ground turkey, 93% lean, 7% fat, raw"},
        {"500g pork mince (4% fat)", "Pork, ground, 96% lean / 4% fat, raw"},
        {"500g beef mince", "Beef, ground, 80% lean meat / 20% fat, raw"}, // none stated
        {"1 lb 50/50 ground turkey", "Ground turkey, raw"},                // none near enough
        {"1 tin (120g) sardines in tomato sauce", "Fish, sardine, Pacific, canned in tomato sauce"},
        {"1 x 415g tin baked beans in tomato sauce", "Beans, baked, canned"},
        {"1 oven-ready duck (2kg)", "Duck, domesticated, meat and skin, raw"},
        {"2 oven-ready pheasants", "Pheasant, raw, meat and skin"},
        // Dried pulses are the raw seeds, tinned ones the canned, else the cooked seeds.
        {"200g dried cannellini beans, soaked overnight", "Beans, white, mature seeds, raw"},
        {"250g dried green lentils", "Lentils, raw"},
        {"400g tin green lentils, drained", "Lentils, mature seeds, cooked"},
        {"1 x 400g tin chickpeas, drained", "Chickpeas (garbanzo beans, bengal gram), mature seeds, canned"},
        // A fresh herb's name with "dried" is the dried herb, which USDA files under spices.
        {"1 tsp dried basil leaves", "Spices, basil, dried"},
        {"1 tsp dried thyme leaves", "Spices, thyme, dried"},
        {"1 tsp dried mixed herbs", "Spices, oregano, dried"},
        // A lighter form the line names, where the table has it; "light" that names another
        // food (brown sugar, cream) or no lighter entry leaves the food as it is.
        {"200g light cream cheese", "Cheese, cream, low fat"},
        {"200g fat-free cream cheese", "Cheese, cream, fat free"},
        {"150ml reduced-fat soured cream", "Cream, sour, reduced fat"},
        {"3 tbsp light mayonnaise", "Salad dressing, mayonnaise, light"},
        {"2 tbsp light brown sugar", "Sugars, brown"},
        {"1 cup light cream", "Cream, fluid, light"},
        {"100g aged Gouda, grated", "Cheese, gouda"},
        // How a food is sold or cut ("ready-to-roll", "halves") names no food and begins no aside.
        {"320g ready-to-roll puff pastry", "Puff pastry"},
        {"100g pecan halves", "Nuts, pecans"},
    };
    for (const auto& [line, start] : cases) {
        SCOPED_TRACE(line);
        const MatchedLine m = matcher.match(readIngredientLine(line));
        EXPECT_EQ(description(m).rfind(start, 0), 0u) << description(m);
        EXPECT_TRUE(m.counted && !m.weak) << m.note;
    }
    // A colour the food's description contradicts is worth a look (yellow rice is no white
    // rice), unless the vocabulary's own name holds it (yellow split peas as the green ones).
    const MatchedLine yellowRice = matcher.match(readIngredientLine("1 cup yellow rice"));
    EXPECT_TRUE(yellowRice.weak && !yellowRice.counted) << description(yellowRice);
    const MatchedLine splitPeas = matcher.match(readIngredientLine("1 cup yellow split peas"));
    EXPECT_TRUE(splitPeas.counted && !splitPeas.weak) << description(splitPeas);
}

// Counting words and counts become the weight a cook means, and the note says what was taken.
TEST(RecipeMatch, CountsBecomeWeights) {
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    struct Case {
        const char* line;
        const char* measure;
        const char* quantity;
        const char* note; // a part of the note
    };
    const Case cases[] = {
        // USDA's own portion of the name first, "small" only a size; the grams each shown.
        {"1 small garlic clove", "clove", "1", "clove: 3 g each"},
        {"8 sausages", "link", "8", "link: 25 g each"},
        // One egg for the import and the lookup alike: the large one.
        {"4 eggs", "large", "4", "large: 50 g each"},
        // Otherwise the small table of typical weights.
        {"3 sprigs fresh thyme", "g", "3", "sprig taken as 1 g"},
        {"1 bunch parsley", "g", "40", "bunch taken as 40 g"},
        {"1 head garlic", "g", "40", "head taken as 40 g"},
        {"a knob of butter", "g", "15", "knob taken as 15 g"},
        {"4 rashers streaky bacon", "g", "100", "rasher taken as 25 g"},
        {"2 sheets puff pastry", "g", "640", "sheet taken as 320 g"},
        {"8 fresh basil leaves", "leaves", "8", "leaves: 1/2 g each"},
        {"3 celery ribs, chopped", "g", "120", "stalk, medium"},
        {"2 shots of vodka", "g", "88", "shot taken as 44 g"},
        {"2 stalks lemongrass, bruised", "g", "40", "stalk taken as 20 g"},
        // A plain count of a thing USDA gives no count of: the thing the last word names.
        {"2 ribeye steaks", "g", "450", "steak taken as 225 g"},
        // ... but a portion naming a kind of the food itself is no part of it.
        {"2 tomatoes", "medium whole (2-3/5\" dia)", "2", "123 g each"},
        // A weight the line states wins over a count.
        {"8 chicken thighs (about 2 lb/900 g)", "g", "900", "the stated 900 g counted"},
        {"3 shallots (about 70 g)", "g", "70", "the stated 70 g counted"},
        // ... and over a volume of a loosely packed food.
        {"2 cups shredded cheddar (8 oz)", "g", "226.8", "the stated 227 g counted"},
        // A drained can counts its solids.
        {"2 (15-ounce) cans chickpeas, drained", "g", "567", "drained: 567 g of solids"},
        {"2 tins of chickpeas (400g each), drained", "g", "533.3", "drained: 533 g of solids"},
        {"1 tin chopped tomatoes", "can", "1", "can:"},
        // A pot of yoghurt is USDA's container; measures of bars and British spoons convert.
        {"1 pot natural yoghurt", "g", "170", "container (6 oz): 170 g each"},
        // Small things counted: no package, can or slice of a whole loaf as one of them, and the
        // size the line names as a typical weight, else USDA's small portion (not a thin slice),
        // and a baby one of what USDA counts only whole a quarter of it.
        {"4 mini goudas", "g", "80", "mini gouda taken as 20 g"},
        {"4 sardine fillets in tomato sauce", "g", "100", "fillet taken as 25 g"},
        {"4 slices baguette", "g", "120", "slice taken as 30 g"},
        {"8 gherkins", "g", "120", "gherkin taken as 15 g"},
        {"10 new potatoes", "g", "500", "new potato taken as 50 g"},
        {"2 baby gem lettuces", "g", "240", "baby lettuce taken as 120 g"},
        {"2 small onions", "small", "2", "small: 70 g each"},
        {"8 baby onions", "g", "220", "a quarter of medium (2-1/2\" dia): 28 g each"},
        // ... but a little one is a small one.
        {"1 little red onion", "small", "1", "small"},
        {"2 little gem lettuces", "g", "240", "baby lettuce taken as 120 g"},
        {"12 baby plum tomatoes", "g", "186", "a quarter of plum tomato: "},
        {"4 cl vodka", "ml", "40", ""},
        {"1 dsp honey", "tsp", "2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MatchedLine m = matcher.match(readIngredientLine(c.line));
        EXPECT_TRUE(m.counted) << m.note;
        EXPECT_EQ(m.measure, c.measure);
        EXPECT_EQ(m.quantityText, c.quantity);
        EXPECT_NE(m.note.find(c.note), std::string::npos) << m.note;
    }
    // The lookup offers the same egg first.
    const Food& egg = *foods().database.findByNdb("01123");
    EXPECT_EQ(portionTexts(foods().database, egg)[defaultPortion(foods().database, egg)], "1 large (50 g)");
}

// A bird counted whole is the bird as bought, with its skin, and its stated weight the amount;
// parts, cooked birds and skinned ones keep their entries. Fish kept in salt is the preserved
// entry by the piece, and a cut stays a cut wherever it comes from.
TEST(RecipeMatch, WholeBirdsPreservedFishAndCutsAsBought) {
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    struct Case {
        const char* line;
        const char* food; // the description's beginning
        double grams;     // the amount counted in grams, or of each one counted by a portion; 0 where any
    };
    const Case cases[] = {
        {"1 free-range chicken (1.5kg)", "Chicken, broilers or fryers, meat and skin, raw", 1500},
        {"one 2kg chicken", "Chicken, broilers or fryers, meat and skin, raw", 2000},
        {"1 x 1.6kg chicken, spatchcocked", "Chicken, broilers or fryers, meat and skin, raw", 1600},
        {"2 wood pigeons", "Squab, (pigeon), meat and skin, raw", 0},
        {"2 mallard, plucked and drawn", "Duck, wild, meat and skin, raw", 0},
        {"1 (14-pound) turkey", "Turkey, whole, meat and skin, raw", 6350},
        {"1 whole chicken, skin removed", "Chicken, broilers or fryers, meat only, raw", 0},
        {"500g chicken meat, diced", "Chicken, broilers or fryers, meat only, raw", 500},
        {"4 chicken breasts, skin on", "Chicken, broilers or fryers, breast, meat and skin, raw", 0},
        {"1.2kg chicken thighs, bone in", "Chicken, broilers or fryers, thigh, meat and skin, raw", 1200},
        {"1 rotisserie chicken", "Chicken, broilers or fryers, meat only, roasted", 0},
        {"20 salted anchovies, rinsed", "Fish, anchovy, european, canned in oil", 4},
        {"4 anchovy fillets in salt", "Fish, anchovy, european, canned in oil", 4},
        {"8 fresh anchovies", "Fish, anchovy, european, raw", 160},
        {"500g scrag end of lamb", "Lamb, New Zealand, imported, neck chops", 500},
        // Cooked parts are the plain roasted ones unless the line names the seasoned bird.
        {"2 cooked chicken breasts, sliced", "Chicken, broilers or fryers, breast, meat only, cooked, roasted", 172},
        // A citrus fruit zested or juiced is its zest or juice, unless the fruit goes in too.
        {"1 orange, zested", "Orange peel, raw", 0},
        {"2 limes, juiced", "Lime juice, raw", 0},
        {"1 lime, zested, then cut into wedges", "Limes, raw", 0},
        // A serving named by its pieces holds that many.
        {"10 chocolate-coated coffee beans", "Candies, dark chocolate coated coffee beans", 14.3},
        // A count is of the thing the line names: a cherry tomato, a sardine rather than its sauce.
        {"12 cherry tomatoes", "Tomatoes, red, ripe, raw", 17},
        {"4 sardines in tomato sauce", "Fish, sardine, Pacific, canned in tomato sauce", 38},
        {"10 pickled jalapeño slices", "Peppers, jalapeno, canned", 30},
        // Cooked bacon is bacon cooked, among the many cured pork entries; a joint on the bone
        // is the joint.
        {"6 slices bacon, cooked and crumbled", "Pork, cured, bacon, cooked", 0},
        {"1.5kg lamb neck on the bone", "Lamb, New Zealand, imported, neck chops", 1500},
        // ... and cooked meat is not the retail cut injected with a solution.
        {"300g cooked turkey, shredded", "Turkey, whole, meat only, cooked, roasted", 300},
        // Nuts toasted at home are not the salted roasted ones.
        {"75g walnut halves, toasted", "Nuts, walnuts, english", 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MatchedLine m = matcher.match(readIngredientLine(c.line));
        EXPECT_EQ(description(m).rfind(c.food, 0), 0u) << description(m);
        EXPECT_TRUE(m.counted) << m.note;
        if (c.grams > 0 && convertAmount(1, m.measure, "g") > 0) {
            EXPECT_NEAR(convertAmount(m.quantity, m.measure, "g"), c.grams, c.grams * 0.02) << m.measure;
        } else if (c.grams > 0) {
            EXPECT_NE(m.note.find(": " + std::to_string(static_cast<int>(c.grams)) + " g each"), std::string::npos)
                << m.note;
        }
    }
    // Meat of another animal than the line's, or mince for a cut, is only offered...
    // ... as is a dried herb for sprigs, which are fresh, a tinned fish for one scaled, and a
    // coated sweet for what the line does not say is coated.
    for (const char* line : {"6 lamb blade chops", "500g lamb fillet", "a few sprigs of tarragon",
                             "12 sardines, scaled and gutted", "3 coffee beans", "2kg beef bones",
                             "1.5kg beef marrow bones", "1 bunch of sage"}) {
        SCOPED_TRACE(line);
        const MatchedLine m = matcher.match(readIngredientLine(line));
        EXPECT_FALSE(m.counted && !m.weak) << description(m);
    }
}

TEST(RecipeMatch, HeldAmountsAndTheirNote) {
    EXPECT_EQ(holdAmount(1.5, true).text, "1 1/2");
    EXPECT_EQ(holdAmount(0.333, true).text, "1/3");
    EXPECT_EQ(holdAmount(2.25, false).text, "2.3");
    EXPECT_EQ(holdAmount(0.01, true).text, "1/8");
    EXPECT_EQ(holdAmount(1000, true).text, "1000");

    IngredientTable stored;
    stored.append(storedIngredient("Salt", 1, "tsp", 6, "g", 0));
    const RecipeMatcher matcher(stored, nullptr, nullptr);
    const MatchedLine m = matcher.match(readIngredientLine("1/16 tsp salt"));
    EXPECT_EQ(m.quantityText, "1/8");
    EXPECT_NE(m.note.find("held"), std::string::npos) << m.note;
    EXPECT_EQ(matcher.match(readIngredientLine("2 tsp salt")).note, "");

    // A volume of a food USDA weighs only by count or weight: counted as as much water, the
    // amount marked as a guess and the food, which is right, not.
    const RecipeMatcher usda(stored, &foods().database, &*foods().search);
    const MatchedLine duck = usda.match(readIngredientLine("1 cup diced duck"));
    EXPECT_TRUE(duck.counted) << duck.note;
    EXPECT_TRUE(duck.amountGuessed) << duck.note;
    EXPECT_FALSE(duck.weak) << duck.note;
    EXPECT_EQ(duck.note.find("check the food"), std::string::npos) << duck.note;
}

// ---- the labelled line set -------------------------------------------------------------------

struct LabelledLine {
    std::string line, quantity, unit;
    std::vector<std::string> foods; // empty: none in the database
};

std::vector<LabelledLine> labelledLines(const char* file = "ingredient-lines.tsv") {
    std::ifstream in(std::string(SAPOREL_TEST_DATA) + "/import/" + file);
    std::vector<LabelledLine> lines;
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream s(text);
        for (std::string field; std::getline(s, field, '\t');)
            fields.push_back(field);
        fields.resize(4);
        LabelledLine l{fields[0], fields[1], fields[2], {}};
        if (fields[3] != "-") {
            std::stringstream f(fields[3]);
            for (std::string food; std::getline(f, food, '|');)
                l.foods.push_back(food);
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

// Whether the food `found` (its description) is one the label of `l` accepts: the description
// begins with one of them.
bool isAcceptable(const LabelledLine& l, const std::string& found) {
    return std::any_of(l.foods.begin(), l.foods.end(), [&](const std::string& f) { return found.rfind(f, 0) == 0; });
}

// The matching figures of a set of lines: acceptable foods among the lines that have one, and
// wrong foods counted among all lines.
struct FoodTally {
    int lines = 0, withFood = 0, foodRight = 0, rightCounted = 0, wrongCounted = 0;
    // Adds one line; whether its food is acceptable.
    bool add(const LabelledLine& l, const MatchedLine& m, const std::string& found) {
        const bool right = isAcceptable(l, found);
        ++lines;
        if (!l.foods.empty()) {
            ++withFood;
            foodRight += right;
            rightCounted += right && m.counted;
        }
        wrongCounted += !found.empty() && !right && m.counted;
        return right;
    }
    double matching() const { return share(foodRight, withFood); }
    // An acceptable food that is also counted, not only offered for a look.
    double counting() const { return share(rightCounted, withFood); }
    double wrong() const { return share(wrongCounted, lines); }
    static double share(int part, int whole) { return whole ? 100.0 * part / static_cast<double>(whole) : 0.0; }
};

// The share of `lines` whose first food is acceptable, through `search`.
double matchingShare(const std::vector<LabelledLine>& lines, const FoodSearch& search, bool print) {
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &search);
    int withFood = 0, matchedRight = 0;
    for (const LabelledLine& l : lines) {
        if (l.foods.empty()) continue;
        ++withFood;
        const std::string found = description(matcher.match(readIngredientLine(l.line)));
        const bool right = isAcceptable(l, found);
        if (right)
            ++matchedRight;
        else if (print)
            std::printf("match: %s -> %s\n", l.line.c_str(), found.c_str());
    }
    return 100.0 * matchedRight / static_cast<double>(withFood);
}

// The set was written alongside the synonym table, so it flatters it: each figure is asserted a
// point or two below what it measures, so that a regression shows.
TEST(RecipeMatch, ReadingAndMatchingFiguresOverTheLabelledLines) {
    const std::vector<LabelledLine> lines = labelledLines();
    ASSERT_GE(lines.size(), 300u);
    int readRight = 0;
    for (const LabelledLine& l : lines) {
        const ReadIngredient r = readIngredientLine(l.line);
        const std::string quantity = r.hasQuantity ? quantityColumnText(r.quantity) : std::string();
        if (quantity == l.quantity && r.unit == l.unit)
            ++readRight;
        else
            ADD_FAILURE() << "read: " << l.line << " -> [" << quantity << "] [" << r.unit << "]";
    }
    // A decimal comma is a decimal point.
    const ReadIngredient comma = readIngredientLine("0,5 l milk");
    EXPECT_EQ(comma.quantity, 0.5);
    EXPECT_EQ(comma.unit, "l");

    const double reading = 100.0 * readRight / static_cast<double>(lines.size());
    const double matching = matchingShare(lines, *foods().search, true);
    // Without the synonyms: how much of the figure the table gives (not asserted).
    const FoodSearch plain(foods().database);
    const double withoutSynonyms = matchingShare(lines, plain, false);
    std::printf("reading: %d of %zu lines right (%.1f %%); matching: %.1f %%; without the synonyms: %.1f %%\n",
                readRight, lines.size(), reading, matching, withoutSynonyms);
    EXPECT_GE(reading, 99.0);
    EXPECT_GE(matching, 98.0);
}

// Whether `r` reads `l` as its label does: the quantity (within 1 %) and the unit, or the weight
// the reader keeps beside a count. The sets read a stated weight as the line's amount ("4 fillets
// (about 150g each)" is 600 g); the import counts the weight the reader keeps.
bool readsAsLabelled(const LabelledLine& l, const ReadIngredient& r) {
    const double want = l.quantity.empty() ? 0 : std::stod(l.quantity);
    const bool quantityRight =
        l.quantity.empty() ? !r.hasQuantity : r.hasQuantity && std::abs(r.quantity - want) <= want * 0.01;
    const double wantGrams = want * convertAmount(1, l.unit, "g");
    const bool statedRight = wantGrams > 0 && std::abs(r.statedGrams - wantGrams) <= wantGrams * 0.01;
    return (quantityRight && r.unit == l.unit) || statedRight;
}

// The development set: lines written to tune the matcher against (so its figures flatter it):
// the share of lines with an acceptable first food, and of lines counting a food not acceptable
// (a line whose food the database lacks counts none). Every miss is printed.
TEST(RecipeMatch, MatchingFiguresOverTheDevelopmentLines) {
    const std::vector<LabelledLine> lines = labelledLines("dev-lines-2.tsv");
    ASSERT_GE(lines.size(), 250u);
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    FoodTally tally;
    int uncountedUnmarked = 0, rightUncounted = 0;
    for (const LabelledLine& l : lines) {
        const MatchedLine m = matcher.match(readIngredientLine(l.line));
        const std::string found = description(m);
        const bool right = tally.add(l, m, found);
        const bool wrong = !found.empty() && !right;
        rightUncounted += right && m.weak && !m.counted;
        // A line left uncounted says why in its note.
        if (!m.counted && m.note.empty()) {
            ++uncountedUnmarked;
            ADD_FAILURE() << "uncounted without a note: " << l.line;
        }
        if (!right && !(l.foods.empty() && found.empty()))
            std::printf("dev match: %s [%s] -> %s%s\n", l.line.c_str(), m.line.food.c_str(),
                        found.empty() ? "(none)" : found.c_str(),
                        wrong && m.counted ? " [counted]"
                        : m.weak           ? " [to check]"
                                           : "");
    }
    const double matching = tally.matching();
    const double wrong = tally.wrong();
    std::printf("dev lines: %zu; acceptable food %d of %d (%.1f %%), counted %d (%.1f %%); wrong food counted %d "
                "(%.1f %%); right food offered for a look %d\n",
                lines.size(), tally.foodRight, tally.withFood, matching, tally.rightCounted, tally.counting(),
                tally.wrongCounted, wrong, rightUncounted);
    EXPECT_EQ(uncountedUnmarked, 0);
    // What it measures (96.9 %, 0.5 %) less a point or so.
    EXPECT_GE(matching, 95.9);
    EXPECT_LE(wrong, 1.0);

    // In the import's review every row left uncounted, or offered for a look, is marked. A recipe
    // holds at most 1000 ingredient lines: the lines go through the review in recipes of 500.
    int checked = 0;
    for (std::size_t from = 0; from < lines.size(); from += 500) {
        const std::size_t to = std::min(lines.size(), from + 500);
        std::string text = "Ingredients\n";
        for (std::size_t i = from; i < to; ++i)
            text += lines[i].line + "\n";
        ImportReview review(stored, matcher);
        review.setRecipe(readRecipeText(text));
        ASSERT_EQ(review.rowCount(), to - from);
        for (const ReviewRow& row : review.rows()) {
            if ((!row.result.counted || row.result.weak) && row.look == LookReason::None)
                ADD_FAILURE() << "unmarked: " << row.read.text;
            // A food offered for a look stays out of the recipe until the cook chooses (a row
            // without an amount says so first).
            if (row.own.weak && !row.own.counted && row.read.hasQuantity) {
                ++checked;
                EXPECT_EQ(row.look, LookReason::CheckFood) << row.read.text;
                EXPECT_FALSE(row.added()) << row.read.text;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

constexpr double DevReading = 98;

// The reader's development set: lines written to tune the amounts against (counting words,
// drinks in ounces, compound weights, stated weights). A line reads right when its quantity
// (within 1 %) and unit are the label's, or when the weight the reader keeps beside a count is
// the label's weight. The lines read wrong are printed, and those whose food is found (and not
// marked for a look) but whose amount is not counted.
TEST(RecipeMatch, ReadingFigureOverTheDevelopmentLines) {
    const std::vector<LabelledLine> lines = labelledLines("dev-lines-reading.tsv");
    ASSERT_GE(lines.size(), 200u);
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    int readRight = 0, uncounted = 0;
    for (const LabelledLine& l : lines) {
        const ReadIngredient r = readIngredientLine(l.line);
        if (readsAsLabelled(l, r))
            ++readRight;
        else
            std::printf("dev read: %s -> [%s] [%s]\n", l.line.c_str(),
                        r.hasQuantity ? quantityColumnText(r.quantity).c_str() : "", r.unit.c_str());
        const MatchedLine m = matcher.match(r);
        if (r.hasQuantity && !r.severalFoods && m.source != MatchSource::None && !m.weak && !m.counted) {
            ++uncounted;
            std::printf("dev uncounted: %s -> %s: %s\n", l.line.c_str(), description(m).c_str(), m.note.c_str());
        }
    }
    const double reading = 100.0 * readRight / static_cast<double>(lines.size());
    std::printf("dev set: %zu lines; quantity and unit right %d (%.1f %%); a food found but no amount counted %d\n",
                lines.size(), readRight, reading, uncounted);
    EXPECT_GE(reading, DevReading);
}

// A held-out set's figures: lines and recipes written and labelled by someone who had read
// neither the reader nor the vocabulary, never tuned against. Each figure is asserted a point or
// two below what it measures (docs/performance.md gives the figures and the lines still wrong).
struct HeldOutFloors {
    double reading, matching, wrongCounted;
};

// The lines of the sets the reader and the matcher were tuned on. Writers of cooking lines meet
// on the same common phrasings ("2 bay leaves"), so a held-out set holds some of them word for
// word; its figures are printed over the lines found in none of them as well.
const std::set<std::string>& tunedLines() {
    static const std::set<std::string> lines = [] {
        std::set<std::string> all;
        for (const char* file : {"ingredient-lines.tsv", "dev-lines-2.tsv", "dev-lines-reading.tsv"})
            for (const LabelledLine& l : labelledLines(file))
                all.insert(l.line);
        return all;
    }();
    return lines;
}

void printFigures(const std::string& what, std::size_t lines, int readRight, const FoodTally& tally) {
    std::printf("%s: %zu lines; quantity and unit right %d (%.1f %%); acceptable food %d of %d (%.1f %%), "
                "counted %d (%.1f %%); a wrong food counted %d (%.1f %%)\n",
                what.c_str(), lines, readRight, FoodTally::share(readRight, static_cast<int>(lines)), tally.foodRight,
                tally.withFood, tally.matching(), tally.rightCounted, tally.counting(), tally.wrongCounted,
                tally.wrong());
}

void expectHeldOutFigures(const char* file, const HeldOutFloors& floors) {
    const std::vector<LabelledLine> lines = labelledLines(file);
    ASSERT_GE(lines.size(), 300u);
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    int readRight = 0, unseenReadRight = 0;
    std::size_t unseen = 0;
    FoodTally tally, unseenTally;
    for (const LabelledLine& l : lines) {
        const ReadIngredient r = readIngredientLine(l.line);
        const bool read = readsAsLabelled(l, r);
        if (read)
            ++readRight;
        else
            std::printf("%s read: %s -> [%s] [%s]\n", file, l.line.c_str(),
                        r.hasQuantity ? quantityColumnText(r.quantity).c_str() : "", r.unit.c_str());
        const MatchedLine m = matcher.match(r);
        const std::string found = description(m);
        const bool right = tally.add(l, m, found);
        if (!tunedLines().count(l.line)) {
            ++unseen;
            unseenReadRight += read;
            unseenTally.add(l, m, found);
        }
        const bool wrong = !found.empty() && !right;
        if (!right && !(l.foods.empty() && found.empty()))
            std::printf("%s match: %s -> %s%s\n", file, l.line.c_str(), found.empty() ? "(none)" : found.c_str(),
                        wrong && m.counted ? " [counted]" : "");
    }
    printFigures(file, lines.size(), readRight, tally);
    printFigures(std::string(file) + ", the lines in no tuned set", unseen, unseenReadRight, unseenTally);
    EXPECT_GE(FoodTally::share(readRight, static_cast<int>(lines.size())), floors.reading);
    EXPECT_GE(tally.matching(), floors.matching);
    EXPECT_LE(tally.wrong(), floors.wrongCounted);
}

// Before the day's reading and matching work, the first held-out set measured 93.1 % read right,
// 87.1 % an acceptable food and 13.4 % a wrong food counted, the second (628 lines, written then
// and measured before any change was made after it) 95.5 %, 86.8 % and 13.2 %. After the
// afternoon's work: 99.4 %, 95.0 % and 4.5 %; 99.7 %, 95.8 % and 3.0 %. After the evening's:
// 99.4 %, 97.6 % and 2.8 %; 99.7 %, 97.6 % and 2.5 %.
TEST(RecipeMatch, FiguresOverTheHeldOutLines) {
    expectHeldOutFigures("held-out-lines.tsv", {98, 96, 4});
}

TEST(RecipeMatch, FiguresOverTheSecondHeldOutLines) {
    expectHeldOutFigures("held-out-2-lines.tsv", {98, 96, 3.5});
}

// The third set (707 lines) was written and labelled by someone who had read no code, no
// vocabulary and no other set, and measured at once on the afternoon's code: 98.6 % read right,
// 92.9 % an acceptable food (85.9 % counted) and 5.5 % a wrong food counted. After the
// evening's work: 98.7 %, 96.9 % (93.5 %) and 3.8 %.
TEST(RecipeMatch, FiguresOverTheThirdHeldOutLines) {
    expectHeldOutFigures("held-out-3-lines.tsv", {97.5, 95.5, 5});
}

constexpr int HeldOutRecipesWithin = 10;

// Whole recipes against their calories worked out by hand: within 10 %.
TEST(RecipeMatch, HeldOutRecipesWithinTenPercent) {
    const std::string folder = std::string(SAPOREL_TEST_DATA) + "/import/held-out-recipes/";
    std::ifstream totals(folder + "totals.tsv");
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    int recipes = 0, within = 0;
    std::string row;
    while (std::getline(totals, row)) {
        if (row.empty() || row[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream s(row);
        for (std::string field; std::getline(s, field, '\t');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u) << row;
        const double byHand = std::stod(fields[3]);
        const ReadRecipe recipe = readRecipeText(coretest::readBytes((folder + fields[0] + ".txt").c_str()));
        long total = 0;
        for (const ReadIngredient& line : recipe.lines) {
            const MatchedLine m = matcher.match(line);
            if (m.counted) total += m.calories;
        }
        const double off = 100.0 * (static_cast<double>(total) - byHand) / byHand;
        ++recipes;
        within += std::abs(off) <= 10;
        std::printf("held-out recipe %s: %ld kcal against %.0f by hand (%+.1f %%)\n", fields[0].c_str(), total, byHand,
                    off);
    }
    ASSERT_GE(recipes, 8);
    EXPECT_GE(within, HeldOutRecipesWithin) << within << " of " << recipes << " within 10 %";
}

} // namespace
