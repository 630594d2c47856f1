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
    {"1 lb 2 oz potatoes", "18", "oz", "potatoes"},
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
    // Counting words, after the food too; a leaf that names the food is a count of it.
    {"10 large basil leaves, torn", "10", "leaf", "basil"},
    {"3 dried bay leaves", "3", "", "dried bay leaves"},
    {"6 kaffir lime leaves", "6", "", "kaffir lime leaves"},
    {"3 celery ribs, chopped", "3", "rib", "celery"},
    {"2 racks baby back ribs", "2", "rack", "baby back ribs"},
    {"1 small garlic clove", "1", "clove", "garlic"},
    {"6 whole cloves", "6", "", "cloves"},
    {"small bunch of dill", "1", "bunch", "dill"},
    // A stock cube is a count of the dry food, not cubes of liquid stock.
    {"1 vegetable stock cube dissolved in 500ml hot water", "1", "", "vegetable stock cube"},
    {"2 chicken stock cubes", "2", "", "chicken stock cubes"},
    {"1 stock cube", "1", "", "stock cube"},
    {"2 bouillon cubes", "2", "", "bouillon cubes"},
    {"4 sugar cubes", "4", "cube", "sugar"},
    // "rib" before a cut names the cut.
    {"1 rib roast", "1", "", "rib roast"},
    {"2 rib eye steaks", "2", "", "rib eye steaks"},
    {"2 rib-eye steaks", "2", "", "rib-eye steaks"},
    {"4 rib chops", "4", "", "rib chops"},
    {"2 ribs celery", "2", "rib", "celery"},
    // Clove without a food is the spice only when whole.
    {"2 fat cloves", "2", "clove", ""},
    {"1 clove", "1", "clove", ""},
    {"a thumb-sized piece of ginger, peeled", "1", "piece", "ginger"},
    {"a generous 1/2 cup sour cream", "0.5", "cup", "sour cream"},
    {"1 kg 200 g potatoes", "1200", "g", "potatoes"},
    // Ounces of a drink are fluid ounces; of a solid food, a weight.
    {"1 1/2 oz fresh lime juice", "1.5", "fl oz", "fresh lime juice"},
    {"2 ounces white rum", "2", "fl oz", "white rum"},
    {"1 (12-ounce) bottle beer", "12", "fl oz", "beer"},
    {"2 oz golden syrup", "2", "oz", "golden syrup"},
    {"1 can (5 oz) tuna in water, drained", "5", "oz", "tuna in water"},
    {"1 1/2 ounces tequila blanco", "1.5", "fl oz", "tequila blanco"},
    {"1/2 oz crème de menthe", "0.5", "fl oz", "crème de menthe"},
    {"2 fillet steaks", "2", "", "fillet steaks"},
    {"1 (2-inch) piece ginger, peeled", "1", "piece", "ginger"},
    {"1 (3-inch) cinnamon stick", "1", "stick", "cinnamon"},
    {"few sprigs coriander", "3", "sprig", "coriander"},
    {"2x400g tins chopped tomatoes", "800", "g", "chopped tomatoes"},
    {"1 1/2 dozen eggs", "18", "", "eggs"},
    {"4 oz. Coca-Cola", "4", "fl oz", "Coca-Cola"},
    {"2 med. onions, diced", "2", "medium", "onions"},
    {"1 14 1/2 oz can stewed tomatoes", "14.5", "oz", "stewed tomatoes"},
    {"1/4 cup (60 ml) + 1 tbsp water", "0.313", "cup", "water"},
    {"2 thumbs of ginger", "2", "piece", "ginger"},
    {"3 oz. heavy cream", "3", "fl oz", "heavy cream"},
    {"12 oz evaporated milk", "12", "oz", "evaporated milk"},
    // Dried, powdered and ground forms weigh; so do pounds and ounces of a drink.
    {"3 oz dried milk", "3", "oz", "dried milk"},
    {"1 oz baking soda", "1", "oz", "baking soda"},
    {"1 oz instant coffee", "1", "oz", "instant coffee"},
    {"2 oz ground coffee", "2", "oz", "ground coffee"},
    {"2 oz fromage blanc", "2", "oz", "fromage blanc"},
    {"2 oz club soda", "2", "fl oz", "club soda"},
    {"4 oz strong coffee", "4", "fl oz", "strong coffee"},
    {"1 lb 2 oz milk", "18", "oz", "milk"},
    {"one and a half cups flour", "1.5", "cup", "flour"},
    {"three quarters of a cup of cream", "0.75", "cup", "cream"},
    {".5 tsp salt", "0.5", "tsp", "salt"},
    {"up to 1 tsp chilli flakes", "1", "tsp", "chilli flakes"},
    {"c. 500g plain flour", "500", "g", "plain flour"},
    // The amount after the food's name.
    {"Eggs x 3", "3", "", "Eggs"},
    {"Eggs: 3", "3", "", "Eggs"},
    {"Eggs x 3 large", "3", "large", "Eggs"},
    {"Oven: 180", "", "", "Oven: 180"},
    {"garlic, 4 cloves, crushed", "4", "clove", "garlic"},
    {"Butter (50g)", "50", "g", "Butter"},
    {"Milk 300ml", "300", "ml", "Milk"},
    {"Butter 100g, softened", "100", "g", "Butter"},
    {"pork belly, about 1.5kg", "1.5", "kg", "pork belly"},
    {"1 large can (28 oz) whole tomatoes", "28", "oz", "whole tomatoes"},
    // A sum of two measures is counted in the first.
    {"1 cup + 2 tbsp whole milk", "1.125", "cup", "whole milk"},
    {"6 oz dark chocolate, chopped", "6", "oz", "dark chocolate"},
    // Spoons and measures of European and British recipes and of the bar, and their slips.
    {"1 dsp runny honey", "1", "dessertspoon", "runny honey"},
    {"2 heaped teaspoonfuls ground ginger", "2", "tsp", "ground ginger"},
    {"4 cl dark rum", "4", "cl", "dark rum"},
    {"1,5 dl single cream", "1.5", "dl", "single cream"},
    {"1 jigger bourbon", "1", "jigger", "bourbon"},
    {"2 tablspoons butter", "2", "tbs", "butter"},
    {"1 tea spoon baking powder", "1", "tsp", "baking powder"},
    {"2 US cups plain flour", "2", "cup", "plain flour"},
    {"1 slightly heaped tsp cumin", "1", "tsp", "cumin"},
    // Thirds, number words past twelve, and a range between two numbers.
    {"two-thirds cup milk", "0.667", "cup", "milk"},
    {"a third of a cup of cream", "0.333", "cup", "cream"},
    {"2/3rds cup water", "0.667", "cup", "water"},
    {"fifteen almonds", "15", "", "almonds"},
    {"between 1 and 2 tsp chilli flakes", "1.5", "tsp", "chilli flakes"},
    {"a smidgen of nutmeg", "", "", "a smidgen of nutmeg"},
    // A pot of a stated size, and an amount in words after the food.
    {"1 small (150ml) pot double cream", "150", "ml", "double cream"},
    {"Salt - a pinch", "1", "pinch", "Salt"},
    {"Butter 125g (softened)", "125", "g", "Butter"},
    // Ranges in words, a part of one, a difference of measures, a multiplier before a container.
    {"two or three cloves garlic", "2.5", "clove", "garlic"},
    {"three to four cups chicken stock", "3.5", "cup", "chicken stock"},
    {"1/2 a cup of milk", "0.5", "cup", "milk"},
    {"1/4 of a cup sugar", "0.25", "cup", "sugar"},
    {"1/2 an onion, diced", "0.5", "", "onion"},
    {"1 cup minus 2 tbsp sugar", "0.875", "cup", "sugar"},
    {"2 x tins chopped tomatoes", "2", "tin", "chopped tomatoes"},
    // Counting words of stems, squares and dollops; stem ginger is a food.
    {"3 stems lemongrass, bruised", "3", "stem", "lemongrass"},
    {"4 stem ginger balls, chopped", "4", "", "stem ginger balls"},
    {"6 squares dark chocolate", "6", "square", "dark chocolate"},
    {"1 mug of basmati rice", "1", "mug", "basmati rice"},
    {"juice 1 lemon", "1", "", "lemon juice"},
    {"2 corn cobs", "2", "cob", "corn"},
    {"2 corn on the cob", "2", "", "corn on the cob"},
    // More amounts after the food, and parts of a container.
    {"Lemons (2)", "2", "", "Lemons"},
    {"Lemon juice (1 lemon)", "1", "", "Lemon juice"},
    {"Tinned chopped tomatoes 2 x 400g", "800", "g", "Tinned chopped tomatoes"},
    {"Salt, a pinch", "1", "pinch", "Salt"},
    {"half a 400g tin of chickpeas", "200", "g", "chickpeas"},
    {"100 cc milk", "100", "ml", "milk"},
    {"Beef mince 500g/1lb", "500", "g", "Beef mince"},
    {"Handful rocket", "1", "handful", "rocket"},
    {"Pot barley, rinsed", "", "", "Pot barley"},
    {"Equipment: 23cm cake tin", "", "", "Equipment: 23cm cake tin"},
    // Fourths and hyphened fractions in words, ranges with the unit twice, "and" between measures.
    {"one and one-half cups flour", "1.5", "cup", "flour"},
    {"three-fourths cup sugar", "0.75", "cup", "sugar"},
    {"200g-250g spinach", "225", "g", "spinach"},
    {"2 tbsp - 3 tbsp honey", "2.5", "tbs", "honey"},
    {"1 cup and 2 tablespoons flour", "1.125", "cup", "flour"},
    // How full, how near, how big.
    {"1 firmly packed cup brown sugar", "1", "cup", "brown sugar"},
    {"just under 1 cup milk", "1", "cup", "milk"},
    {"1 very large egg", "1", "large", "egg"},
    {"1 x medium onion", "1", "medium", "onion"},
    {"2 XL eggs", "2", "extra large", "eggs"},
    // Broth measured out is poured; the ounces of a can of it are its net weight.
    {"16 oz chicken broth", "16", "fl oz", "chicken broth"},
    {"1 (14.5-ounce) can chicken broth", "14.5", "oz", "chicken broth"},
    // A hyphened half-cup, a decimal after a bracket, short sizes before a container, spoons of
    // a stated size, and vague words for a scattering.
    {"a half-cup of milk", "0.5", "cup", "milk"},
    {"1 (.25 oz) envelope gelatin", "0.25", "oz", "gelatin"},
    {"1 lg can tomatoes", "1", "can", "tomatoes"},
    {"1 level 5ml spoon baking powder", "5", "ml", "baking powder"},
    {"2 table-spoons olive oil", "2", "tbs", "olive oil"},
    {"250 mililiters milk", "250", "ml", "milk"},
    {"a grating of nutmeg", "", "", "a grating of nutmeg"},
    {"A good glug of olive oil", "", "", "A good glug of olive oil"},
    // What a pasted list carries besides ingredients, and numbered ingredients.
    {"Servings: 6", "", "", "Servings: 6"},
    {"Protein 25g", "", "", "Protein 25g"},
    {"Saturated fat 5g", "", "", "Saturated fat 5g"},
    {"Makes about 2 cups", "", "", "Makes about 2 cups"},
    {"Protein powder 30g", "30", "g", "Protein powder"},
    {"Fat-free Greek yogurt 150g", "150", "g", "Fat-free Greek yogurt"},
    {"Pan drippings: 2 tbsp", "2", "tbs", "Pan drippings"},
    {"A 23cm springform tin, greased", "", "", "A 23cm springform tin"},
    {"1. 2 cups flour", "2", "cup", "flour"},
    {"2) 3 eggs", "3", "", "eggs"},
    {"3. Mix the flour and sugar.", "", "", "Mix the flour and sugar"},
    {"sugar\u2026\u2026100g", "100", "g", "sugar"},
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

struct FormCase {
    const char* line;
    const char* quantity; // "" for none
    const char* unit;
    const char* food;
    const char* note;
};

// The harder ways cooks write a line: words before the amount, the juice or zest of a fruit,
// commas inside the food, a second amount or food, sizes glued to the amount, counting words
// without a number, pieces by length, and numbers with separators.
const FormCase FormCases[] = {
    // A word before the amount.
    {"about 2 lbs potatoes", "2", "lb", "potatoes", ""},
    {"approx. 500g minced beef", "500", "g", "minced beef", ""},
    {"roughly 1 cup chopped parsley", "1", "cup", "chopped parsley", ""},
    {"scant 1/2 cup milk", "0.5", "cup", "milk", ""},
    {"good 1/4 tsp grated nutmeg", "0.25", "tsp", "grated nutmeg", ""},
    {"heaped tbsp cocoa powder", "1", "tbs", "cocoa powder", ""},
    {"a generous pinch of sea salt", "1", "pinch", "sea salt", "pinch counted as 1/8 tsp"},
    // The juice or zest of a fruit.
    {"Juice of 2 limes", "2", "", "lime juice", ""},
    {"Zest of 1 orange", "1", "", "orange zest", ""},
    {"zest and juice of 1 lemon", "1", "", "lemon juice", "the juice counted, not the zest"},
    {"juice of \u00bd lemon", "0.5", "", "lemon juice", ""},
    // Commas that belong to the food; preparation after it goes to the note.
    {"8 boneless, skinless chicken thighs (about 2 lb/900 g)", "8", "", "boneless skinless chicken thighs", ""},
    {"600g firm, white-fleshed fish, skinned", "600", "g", "firm white-fleshed fish", "skinned"},
    {"3 cups peeled, cubed butternut squash", "3", "cup", "peeled cubed butternut squash", ""},
    {"1 large, ripe avocado", "1", "large", "ripe avocado", ""},
    {"2 tbsp flaxseed, ground", "2", "tbs", "flaxseed", "ground"},
    {"1 lb potatoes, peeled, cut into chunks", "1", "lb", "potatoes", "peeled, cut into chunks"},
    {"2 cups mushrooms (cremini, or button), sliced", "2", "cup", "mushrooms", "sliced"},
    {"1 can (15 oz, drained) chickpeas", "15", "oz", "chickpeas", "can of 15 oz"},
    {"1 cup (240 ml, warm) milk", "1", "cup", "milk", "1 cup read; 240 ml ignored"},
    // A second amount or food is a note.
    {"1 tbsp cornstarch mixed with 2 tablespoons water", "1", "tbs", "cornstarch", "mixed with 2 tablespoons water"},
    {"2 cups flour, plus 2 teaspoons for dusting", "2", "cup", "flour", "plus 2 teaspoons for dusting"},
    {"1 lb dried cannellini beans or 1 pound navy beans", "1", "lb", "dried cannellini beans", "or 1 pound navy beans"},
    {"1 egg beaten with 1 tbsp milk", "1", "", "egg", "beaten with 1 tbsp milk"},
    {"500g white fish, such as cod or haddock", "500", "g", "white fish", "such as cod or haddock"},
    {"1/2 cup butter or margarine", "0.5", "cup", "butter", "or margarine"},
    // Alternatives: the first, with the noun it shares with the second ("chicken or vegetable
    // stock" is no raw chicken); a state or colour shares all the second's words, a food only the
    // noun; a second alternative with an amount, or a food of its own, shares nothing.
    {"500ml chicken or vegetable stock", "500", "ml", "chicken stock", "or vegetable stock"},
    {"2 tbsp peanut or vegetable oil", "2", "tbs", "peanut oil", "or vegetable oil"},
    {"1/2 cup light or dark brown sugar", "0.5", "cup", "light brown sugar", "or dark brown sugar"},
    {"2 tbsp red or white wine vinegar", "2", "tbs", "red wine vinegar", "or white wine vinegar"},
    {"1 tbsp cider or white wine vinegar", "1", "tbs", "cider vinegar", "or white wine vinegar"},
    {"2 chicken or beef stock cubes", "2", "", "chicken stock cubes", "or beef stock cubes"},
    {"150g fresh or frozen peas", "150", "g", "fresh peas", "or frozen peas"},
    {"1 tbsp honey or maple syrup", "1", "tbs", "honey", "or maple syrup"},
    {"1 cup orzo or other small pasta", "1", "cup", "orzo", "or other small pasta"},
    {"4 shallots or 1 onion, finely chopped", "4", "", "shallots", "or 1 onion, finely chopped"},
    {"50g walnuts or pecans, chopped", "50", "g", "walnuts", "or pecans, chopped"},
    {"500ml chicken/vegetable stock", "500", "ml", "chicken stock", "or vegetable stock"},
    {"3 tbsp butter/margarine", "3", "tbs", "butter", "or margarine"},
    {"1 tbsp maple syrup (or honey)", "1", "tbs", "maple syrup", "or honey"},
    {"1 cup pecans (or walnuts), toasted", "1", "cup", "pecans", "or walnuts, toasted"},
    {"2 tbsp butter, or olive oil", "2", "tbs", "butter", "or olive oil"},
    // A first food whole on its own keeps its name; the names it makes with the noun stay shared.
    {"3 tbsp butter or rapeseed oil", "3", "tbs", "butter", "or rapeseed oil"},
    {"1 tbsp ghee or vegetable oil", "1", "tbs", "ghee", "or vegetable oil"},
    {"1 tbsp honey or brown sugar", "1", "tbs", "honey", "or brown sugar"},
    {"150ml white wine or chicken stock", "150", "ml", "white wine", "or chicken stock"},
    {"1 cup milk or soy milk", "1", "cup", "milk", "or soy milk"},
    {"100ml double cream or creme fraiche", "100", "ml", "double cream", "or creme fraiche"},
    {"2 tbsp water or vegetable stock", "2", "tbs", "water", "or vegetable stock"},
    {"100g milk or dark chocolate", "100", "g", "milk chocolate", "or dark chocolate"},
    {"2 tbsp red wine or balsamic vinegar", "2", "tbs", "red wine vinegar", "or balsamic vinegar"},
    {"1 tsp chilli or curry powder", "1", "tsp", "chilli powder", "or curry powder"},
    {"4 pork or beef sausages", "4", "", "pork sausages", "or beef sausages"},
    {"1 tsp vanilla or almond extract", "1", "tsp", "vanilla extract", "or almond extract"},
    // "or" inside a word, and a unit letter joined to a word, are no alternative or unit.
    {"200g orzo", "200", "g", "orzo", ""},
    {"2 T-bone steaks", "2", "", "T-bone steaks", ""},
    {"2 T sugar", "2", "tbs", "sugar", ""},
    {"4 tall pears with stalks", "4", "", "pears", "with stalks"},
    // Sizes glued to the amount, and the amount after the food.
    {"16-ounce jar salsa", "16", "oz", "salsa", "jar of 16 oz"},
    {"600g/1lb 5oz lamb mince", "600", "g", "lamb mince", "600 g read; 1lb 5oz ignored"},
    {"2 tbsp/30ml olive oil", "2", "tbs", "olive oil", "2 tbs read; 30ml ignored"},
    {"1 (14 oz, 400g) can tomatoes", "14", "oz", "tomatoes", "can of 14 oz"},
    {"Butter - 100g", "100", "g", "Butter", ""},
    {"Eggs: 2 large", "2", "large", "Eggs", ""},
    {"Oven: 180C", "", "", "Oven: 180C", ""},
    {"100g butter, plus extra for greasing", "100", "g", "butter", "plus extra for greasing"},
    // Counting words without a number.
    {"a splash of milk", "1", "splash", "milk", ""},
    {"handful of fresh mint", "1", "handful", "fresh mint", ""},
    {"a few drops vanilla extract", "3", "drop", "vanilla extract", "a few counted as 3"},
    {"a few basil leaves", "", "", "a few basil leaves", ""},
    // Pieces by length.
    {"2cm piece of ginger, grated", "1", "piece", "ginger", "2cm piece; grated"},
    {"a 5cm piece of fresh ginger", "1", "piece", "fresh ginger", "5cm piece"},
    {"1-inch piece fresh ginger", "1", "piece", "fresh ginger", "1-inch piece"},
    {"2.5cm/1in piece ginger", "1", "piece", "ginger", "2.5cm piece"},
    {"2 x 5cm strips lemon peel", "2", "strip", "lemon peel", "5cm strip"},
    // A size in brackets may be a width.
    {"4 (6-inch) corn tortillas", "4", "", "corn tortillas", "6-inch"},
    {"1 (9-inch) pie crust", "1", "", "pie crust", "9-inch"},
    // Separators in numbers.
    {"1,000 g flour", "1000", "g", "flour", ""},
    {"0,5 l milk", "0.5", "l", "milk", ""},
    {"1,5 kg beef", "1.5", "kg", "beef", ""},
};

TEST(IngredientReader, ReadsTheHarderForms) {
    for (const FormCase& c : FormCases) {
        SCOPED_TRACE(c.line);
        const ReadIngredient r = readIngredientLine(c.line);
        EXPECT_EQ(r.hasQuantity ? quantityColumnText(r.quantity) : std::string(), c.quantity);
        EXPECT_EQ(r.unit, c.unit);
        EXPECT_EQ(r.food, c.food);
        EXPECT_EQ(r.note, c.note);
        EXPECT_FALSE(r.severalFoods);
    }
}

// Two foods named together count neither, and say so; one food with "and" in a longer line
// is not two foods.
// The food keeps its own words only: no second amount, container, size ending, qualifier or use
// after the amount, and no label before it; words that name a food stay ("cup mushrooms", "pot
// barley").
TEST(IngredientReader, TheFoodKeepsOnlyItsWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"2 tbsp or 30ml rapeseed oil", "rapeseed oil"},
        {"1 cup or 240 ml water", "water"},
        {"100g or 1 cup grated cheddar", "grated cheddar"},
        {"1 x 400g tin or 2 cups cooked chickpeas", "cooked chickpeas"},
        {"375g pack ready-rolled shortcrust pastry", "ready-rolled shortcrust pastry"},
        {"250g punnet strawberries, hulled", "strawberries"},
        {"1 lb. bag baby carrots", "baby carrots"},
        {"20g pkt dried porcini", "dried porcini"},
        {"400g can chopped tomatoes", "chopped tomatoes"},
        {"1 x 100g bar dark chocolate", "dark chocolate"},
        {"4x 125g balls mozzarella", "mozzarella"},
        {"1 lb. (454 g) bag frozen peas", "frozen peas"},
        {"1 litre bottle of soda water", "soda water"},
        {"3 (6 oz) containers plain yogurt", "plain yogurt"},
        {"a pinch or two of salt", "salt"},
        {"6 or so mushrooms", "mushrooms"},
        {"2 cups or so of stock", "stock"},
        {"2 medium-sized carrots", "carrots"},
        {"1 medium-large onion", "onion"},
        {"Top with ginger beer", "ginger beer"},
        {"top up with soda water", "soda water"},
        {"Vegetable oil for deep-frying", "Vegetable oil"},
        {"extra olive oil for drizzling", "extra olive oil"},
        {"Butter for the tin", "Butter"},
        {"2 tbsp's sugar", "sugar"},
        {"Icing: 100g icing sugar", "icing sugar"},
        {"Water: 2 cups, warm", "Water"},
        {"3 tbsp. heaped cocoa", "cocoa"},
        {"1 cup packed baby spinach", "baby spinach"},
        {"1 egg + 1 yolk", "egg"},
        {"1 tsp salt + more to taste", "salt"},
        {"Juice of 1", "juice"},
        {"200g cup mushrooms, sliced", "cup mushrooms"},
        {"1 cup pot barley", "pot barley"},
        {"1 cup or 1 small can sweetcorn", "sweetcorn"},
        {"3 pcs shallots, sliced", "shallots"},
        {"salt q.b.", "salt"},
        {"oil as per taste", "oil"},
    };
    for (const auto& [line, food] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(readIngredientLine(line).food, food);
    }
}

TEST(IngredientReader, TwoFoodsToTasteCountNeither) {
    for (const char* line :
         {"salt and pepper", "Salt & freshly ground pepper, to taste", "salt and black pepper to taste",
          "1/2 tsp each salt and pepper", "1 tbsp each of cumin and coriander"}) {
        SCOPED_TRACE(line);
        const ReadIngredient r = readIngredientLine(line);
        EXPECT_TRUE(r.severalFoods);
        EXPECT_EQ(r.note.rfind("two foods named: neither counted", 0), 0u) << r.note;
    }
    for (const char* line : {"red, yellow and orange peppers", "2 cups sweet and sour sauce", "1 tsp salt"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(readIngredientLine(line).severalFoods);
    }
}

TEST(IngredientReader, NotesSayWhatWasAssumed) {
    EXPECT_EQ(readIngredientLine("2-3 eggs").note, "range 2\u20133: 2 1/2 counted");
    EXPECT_EQ(readIngredientLine("100g/3½oz plain flour").note, "100 g read; 3 1/2 oz ignored");
    // A weight beside a volume is kept, not ignored.
    EXPECT_EQ(readIngredientLine("1 cup (4 oz) walnuts").note, "1 cup read; 4 oz kept as the weight");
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
        {"1 cup (4 oz) chopped walnuts", 4 * 28.35},
        {"2 medium (7-ounce) zucchini", 2 * 7 * 28.35},
        {"3 shallots (about 70 g)", 70},
        {"4 cod fillets (about 150g each)", 600},
        {"1 pork shoulder (1 lb 4 oz), boned", 453.6 + 4 * 28.35},
        {"2 leeks (500g/1lb 2oz), sliced", 500},
        {"1 cup (240 ml) heavy cream", 0},     // a volume is no weight
        {"500g potatoes (about 4 medium)", 0}, // the amount is already a weight
        {"2 (14-ounce) cans coconut milk", 0},
        {"1 onion (red or white)", 0},
        // A weight each before the food, and one after a comma that says "each".
        {"4 (6-ounce) salmon fillets", 4 * 6 * 28.35},
        {"one 3-pound chicken", 3 * 453.6},
        {"2 pork tenderloins, about 1 lb each", 2 * 453.6},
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

TEST(IngredientReader, MailedRecipeKeepsItsFurnitureOutOfRowsTitleAndDirections) {
    for (const char* header : {"Method -", "Method", "Directions:", "Instructions", "Preparation.", "To serve:"}) {
        SCOPED_TRACE(header);
        const ReadRecipe r = readRecipeText(std::string("Fwd: the scones you asked for\n"
                                                        "From: Aunt Pam <pam@example.org>\n"
                                                        "Subject: Cheese scones\n"
                                                        "Cheese Scones\n"
                                                        "Ingredients\n"
                                                        "225g self-raising flour\n"
                                                        "100g grated cheddar\n") +
                                            header +
                                            "\n"
                                            "Rub in, roll out and bake for 12 minutes.\n"
                                            "Lots of love,\n"
                                            "Pam\n"
                                            "Sent from my phone\n");
        EXPECT_EQ(r.title, "Cheese Scones");
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_EQ(r.lines[1].food, "grated cheddar");
        EXPECT_EQ(r.directions, "Rub in, roll out and bake for 12 minutes.");
    }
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

} // namespace
} // namespace saporel
