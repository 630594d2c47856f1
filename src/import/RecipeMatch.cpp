#include "import/RecipeMatch.h"

#include "common/Text.h"
#include "nutrition/NutritionTotals.h"
#include "store/MeasureConversion.h"
#include "store/QuantitySelector.h"
#include "usda/FoodSearch.h"
#include "usda/PortionMapping.h"

#include <algorithm>
#include <cmath>

namespace saporel {

namespace {

// Folded words of a Windows-1252 text.
std::vector<std::string> foldedWords(std::string_view text) {
    return splitWords(foldCase(text));
}

// A folded word in the singular, as far as a food name needs it.
std::string singular(std::string word) {
    const auto ends = [&](std::string_view tail) {
        return word.size() > tail.size() + 1 && word.compare(word.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (ends("IES")) return word.substr(0, word.size() - 3) + "Y";
    if (ends("OES") || ends("SHES") || ends("CHES") || ends("XES")) return word.substr(0, word.size() - 2);
    if (ends("VES")) return word.substr(0, word.size() - 3) + "F";
    if (ends("S") && !ends("SS") && !ends("US") && !ends("IS")) return word.substr(0, word.size() - 1);
    return word;
}

// Words that describe how a food is prepared or bought rather than which food it is.
constexpr const char* NoiseWords[] = {
    "FRESH",      "FRESHLY",  "CHOPPED",     "FINELY", "ROUGHLY",  "COARSELY", "DICED",     "SLICED",   "THINLY",
    "MINCED",     "GRATED",   "SOFTENED",    "MELTED", "RIPE",     "GOOD",     "QUALITY",   "ORGANIC",  "FREE",
    "RANGE",      "LARGE",    "SMALL",       "MEDIUM", "EXTRA",    "PLUS",     "ABOUT",     "COLD",     "WARM",
    "HOT",        "ROOM",     "TEMPERATURE", "PACKED", "LIGHTLY",  "FIRMLY",   "BEATEN",    "SIFTED",   "CRUSHED",
    "PEELED",     "TRIMMED",  "HALVED",      "CUBED",  "SHREDDED", "TORN",     "WASHED",    "DRAINED",  "RINSED",
    "PREFERABLY", "HOMEMADE", "STORE",       "BOUGHT", "BEST",     "YOUR",     "FAVOURITE", "FAVORITE", "OF",
    "THE",        "A",        "AN",          "FOR",    "JUICED",   "ZESTED",   "SEEDED",    "DESEEDED", "PITTED",
    "SKINLESS",   "BONELESS", "LEFTOVER",    "HEAPED", "LEVEL",    "VERY",     "NICE",      "CHILLED",  "FROZEN",
    "TINNED",     "CANNED",   "DRIED",
};

bool isNoise(std::string_view word) {
    for (const char* n : NoiseWords)
        if (word == n) return true;
    return false;
}

// The few names a cook uses that the database words differently (mostly British ones).
struct Synonym {
    const char* words; // folded, singular, as they stand in the food text
    const char* query;
};
constexpr Synonym Synonyms[] = {
    {"PLAIN FLOUR", "wheat flour white all-purpose enriched bleached"},
    {"ALL-PURPOSE FLOUR", "wheat flour white all-purpose enriched bleached"},
    {"ALL PURPOSE FLOUR", "wheat flour white all-purpose enriched bleached"},
    {"FLOUR", "wheat flour white all-purpose enriched bleached"},
    {"SELF-RAISING FLOUR", "wheat flour white all-purpose self-rising"},
    {"SELF RAISING FLOUR", "wheat flour white all-purpose self-rising"},
    {"SELF-RISING FLOUR", "wheat flour white all-purpose self-rising"},
    {"BREAD FLOUR", "wheat flour white bread"},
    {"STRONG WHITE BREAD FLOUR", "wheat flour white bread"},
    {"WHOLEMEAL FLOUR", "wheat flour whole-grain"},
    {"WHOLE WHEAT FLOUR", "wheat flour whole-grain"},
    {"CASTER SUGAR", "sugars granulated"},
    {"GRANULATED SUGAR", "sugars granulated"},
    {"WHITE SUGAR", "sugars granulated"},
    {"SUGAR", "sugars granulated"},
    {"ICING SUGAR", "sugars powdered"},
    {"POWDERED SUGAR", "sugars powdered"},
    {"CONFECTIONER' SUGAR", "sugars powdered"},
    {"CONFECTIONERS SUGAR", "sugars powdered"},
    {"BROWN SUGAR", "sugars brown"},
    {"LIGHT BROWN SUGAR", "sugars brown"},
    {"DARK BROWN SUGAR", "sugars brown"},
    {"SOFT BROWN SUGAR", "sugars brown"},
    {"DEMERARA SUGAR", "sugars brown"},
    {"DOUBLE CREAM", "cream fluid heavy whipping"},
    {"HEAVY CREAM", "cream fluid heavy whipping"},
    {"WHIPPING CREAM", "cream fluid heavy whipping"},
    {"HEAVY WHIPPING CREAM", "cream fluid heavy whipping"},
    {"SINGLE CREAM", "cream fluid light coffee"},
    {"LIGHT CREAM", "cream fluid light coffee"},
    {"SOUR CREAM", "cream sour cultured"},
    {"SOURED CREAM", "cream sour cultured"},
    {"BUTTER", "butter salted"},
    {"UNSALTED BUTTER", "butter without salt"},
    {"SALTED BUTTER", "butter salted"},
    {"EGG", "egg whole raw fresh"},
    {"EGG YOLK", "egg yolk raw fresh"},
    {"EGG WHITE", "egg white raw fresh"},
    {"MILK", "milk whole 3.25"},
    {"WHOLE MILK", "milk whole 3.25"},
    {"FULL-FAT MILK", "milk whole 3.25"},
    {"SEMI-SKIMMED MILK", "milk reduced fat 2"},
    {"SKIMMED MILK", "milk nonfat fluid"},
    {"SKIM MILK", "milk nonfat fluid"},
    {"BUTTERMILK", "buttermilk"},
    {"SALT", "salt table"},
    {"SEA SALT", "salt table"},
    {"KOSHER SALT", "salt table"},
    {"TABLE SALT", "salt table"},
    {"BLACK PEPPER", "spices pepper black"},
    {"GROUND BLACK PEPPER", "spices pepper black"},
    {"PEPPER", "spices pepper black"},
    {"BAKING SODA", "leavening agents baking soda"},
    {"BICARBONATE SODA", "leavening agents baking soda"},
    {"BICARBONATE OF SODA", "leavening agents baking soda"},
    {"BICARB", "leavening agents baking soda"},
    {"BAKING POWDER", "leavening agents baking powder double-acting"},
    {"CORNSTARCH", "cornstarch"},
    {"CORNFLOUR", "cornstarch"},
    {"OLIVE OIL", "oil olive salad or cooking"},
    {"EXTRA VIRGIN OLIVE OIL", "oil olive salad or cooking"},
    {"EXTRA-VIRGIN OLIVE OIL", "oil olive salad or cooking"},
    {"VIRGIN OLIVE OIL", "oil olive salad or cooking"},
    {"VEGETABLE OIL", "oil vegetable canola"},
    {"SUNFLOWER OIL", "oil sunflower"},
    {"RAPESEED OIL", "oil canola"},
    {"CANOLA OIL", "oil canola"},
    {"SESAME OIL", "oil sesame"},
    {"COCONUT OIL", "oil coconut"},
    {"GARLIC", "garlic raw"},
    {"GARLIC CLOVE", "garlic raw"},
    {"ONION", "onions raw"},
    {"YELLOW ONION", "onions raw"},
    {"BROWN ONION", "onions raw"},
    {"WHITE ONION", "onions raw"},
    {"RED ONION", "onions raw"},
    {"SPRING ONION", "onions spring or scallions"},
    {"GREEN ONION", "onions spring or scallions"},
    {"SCALLION", "onions spring or scallions"},
    {"SHALLOT", "shallots raw"},
    {"CARROT", "carrots raw"},
    {"CELERY", "celery raw"},
    {"CELERY STALK", "celery raw"},
    {"CELERY STICK", "celery raw"},
    {"POTATO", "potatoes flesh and skin raw"},
    {"SWEET POTATO", "sweet potato raw unprepared"},
    {"TOMATO", "tomatoes red ripe raw year round average"},
    {"CHOPPED TOMATO", "tomatoes red ripe canned packed in tomato juice"},
    {"TOMATO PUREE", "tomato products canned puree"},
    {"TOMATO PASTE", "tomato products canned paste"},
    {"PASSATA", "tomato products canned puree"},
    {"TOMATO SAUCE", "tomato products canned sauce"},
    {"COURGETTE", "squash summer zucchini includes skin raw"},
    {"ZUCCHINI", "squash summer zucchini includes skin raw"},
    {"AUBERGINE", "eggplant raw"},
    {"EGGPLANT", "eggplant raw"},
    {"CORIANDER", "coriander cilantro leaves raw"},
    {"CILANTRO", "coriander cilantro leaves raw"},
    {"CORIANDER LEAF", "coriander cilantro leaves raw"},
    {"GROUND CORIANDER", "spices coriander seed"},
    {"ROCKET", "arugula raw"},
    {"ARUGULA", "arugula raw"},
    {"PRAWN", "crustaceans shrimp raw"},
    {"KING PRAWN", "crustaceans shrimp raw"},
    {"SHRIMP", "crustaceans shrimp raw"},
    {"MINCED BEEF", "beef ground 80 lean meat 20 fat raw"},
    {"BEEF MINCE", "beef ground 80 lean meat 20 fat raw"},
    {"GROUND BEEF", "beef ground 80 lean meat 20 fat raw"},
    {"LEAN GROUND BEEF", "beef ground 90 lean meat 10 fat raw"},
    {"PORK MINCE", "pork fresh ground raw"},
    {"GROUND PORK", "pork fresh ground raw"},
    {"LAMB MINCE", "lamb ground raw"},
    {"GROUND LAMB", "lamb ground raw"},
    {"CHICKEN BREAST", "chicken broilers or fryers breast meat only raw"},
    {"CHICKEN THIGH", "chicken broilers or fryers thigh meat only raw"},
    {"CHICKEN STOCK", "soup stock chicken home-prepared"},
    {"CHICKEN BROTH", "soup stock chicken home-prepared"},
    {"BEEF STOCK", "soup stock beef home-prepared"},
    {"BEEF BROTH", "soup stock beef home-prepared"},
    {"VEGETABLE STOCK", "soup vegetable broth ready to serve"},
    {"VEGETABLE BROTH", "soup vegetable broth ready to serve"},
    {"STREAKY BACON", "pork cured bacon unprepared"},
    {"BACON", "pork cured bacon unprepared"},
    {"SMOKED BACON", "pork cured bacon unprepared"},
    {"BACK BACON", "canadian bacon unprepared"},
    {"PARMESAN", "cheese parmesan grated"},
    {"PARMESAN CHEESE", "cheese parmesan grated"},
    {"CHEDDAR", "cheese cheddar"},
    {"CHEDDAR CHEESE", "cheese cheddar"},
    {"MATURE CHEDDAR", "cheese cheddar"},
    {"SHARP CHEDDAR", "cheese cheddar"},
    {"MOZZARELLA", "cheese mozzarella whole milk"},
    {"CREAM CHEESE", "cheese cream"},
    {"FETA", "cheese feta"},
    {"FETA CHEESE", "cheese feta"},
    {"RICOTTA", "cheese ricotta whole milk"},
    {"GREEK YOGURT", "yogurt greek plain whole milk"},
    {"GREEK YOGHURT", "yogurt greek plain whole milk"},
    {"NATURAL YOGHURT", "yogurt plain whole milk"},
    {"PLAIN YOGURT", "yogurt plain whole milk"},
    {"PLAIN YOGHURT", "yogurt plain whole milk"},
    {"YOGHURT", "yogurt plain whole milk"},
    {"YOGURT", "yogurt plain whole milk"},
    {"HONEY", "honey"},
    {"MAPLE SYRUP", "syrups maple"},
    {"GOLDEN SYRUP", "syrups table blends pancake"},
    {"VANILLA EXTRACT", "vanilla extract"},
    {"VANILLA", "vanilla extract"},
    {"LEMON JUICE", "lemon juice raw"},
    {"LIME JUICE", "lime juice raw"},
    {"LEMON", "lemons raw without peel"},
    {"LIME", "limes raw"},
    {"ORANGE JUICE", "orange juice raw"},
    {"ORANGE", "oranges raw all commercial varieties"},
    {"APPLE", "apples raw with skin"},
    {"BANANA", "bananas raw"},
    {"RIPE BANANA", "bananas raw"},
    {"BLUEBERRY", "blueberries raw"},
    {"STRAWBERRY", "strawberries raw"},
    {"RASPBERRY", "raspberries raw"},
    {"RAISIN", "raisins seedless"},
    {"SULTANA", "raisins golden seedless"},
    {"WALNUT", "nuts walnuts english"},
    {"PECAN", "nuts pecans"},
    {"ALMOND", "nuts almonds"},
    {"GROUND ALMOND", "nuts almonds"},
    {"PEANUT BUTTER", "peanut butter smooth style"},
    {"COCOA POWDER", "cocoa dry powder unsweetened"},
    {"COCOA", "cocoa dry powder unsweetened"},
    {"DARK CHOCOLATE", "chocolate dark 70-85"},
    {"CHOCOLATE CHIP", "candies semisweet chocolate"},
    {"SEMISWEET CHOCOLATE CHIP", "candies semisweet chocolate"},
    {"OAT", "cereals oats regular and quick not fortified dry"},
    {"ROLLED OAT", "cereals oats regular and quick not fortified dry"},
    {"PORRIDGE OAT", "cereals oats regular and quick not fortified dry"},
    {"RICE", "rice white long-grain regular raw enriched"},
    {"LONG-GRAIN RICE", "rice white long-grain regular raw enriched"},
    {"BASMATI RICE", "rice white long-grain regular raw enriched"},
    {"ARBORIO RICE", "rice white medium-grain raw enriched"},
    {"SPAGHETTI", "pasta dry enriched"},
    {"PASTA", "pasta dry enriched"},
    {"PENNE", "pasta dry enriched"},
    {"CHICKPEA", "chickpeas garbanzo beans bengal gram mature seeds canned"},
    {"KIDNEY BEAN", "beans kidney red mature seeds canned"},
    {"RED KIDNEY BEAN", "beans kidney red mature seeds canned"},
    {"BLACK BEAN", "beans black mature seeds canned"},
    {"COCONUT MILK", "nuts coconut milk canned"},
    {"SOY SAUCE", "soy sauce made from soy tamari"},
    {"WORCESTERSHIRE SAUCE", "sauce worcestershire"},
    {"DIJON MUSTARD", "mustard prepared yellow"},
    {"MUSTARD", "mustard prepared yellow"},
    {"MAYONNAISE", "salad dressing mayonnaise regular"},
    {"KETCHUP", "catsup"},
    {"TOMATO KETCHUP", "catsup"},
    {"RED WINE VINEGAR", "vinegar red wine"},
    {"CIDER VINEGAR", "vinegar cider"},
    {"APPLE CIDER VINEGAR", "vinegar cider"},
    {"BALSAMIC VINEGAR", "vinegar balsamic"},
    {"WHITE WINE VINEGAR", "vinegar distilled"},
    {"RED WINE", "alcoholic beverage wine table red"},
    {"WHITE WINE", "alcoholic beverage wine table white"},
    {"DRY WHITE WINE", "alcoholic beverage wine table white"},
    {"WATER", "beverages water tap drinking"},
    {"GINGER", "ginger root raw"},
    {"FRESH GINGER", "ginger root raw"},
    {"GROUND GINGER", "spices ginger ground"},
    {"CINNAMON", "spices cinnamon ground"},
    {"GROUND CINNAMON", "spices cinnamon ground"},
    {"NUTMEG", "spices nutmeg ground"},
    {"GROUND NUTMEG", "spices nutmeg ground"},
    {"CUMIN", "spices cumin seed"},
    {"GROUND CUMIN", "spices cumin seed"},
    {"PAPRIKA", "spices paprika"},
    {"SMOKED PAPRIKA", "spices paprika"},
    {"CHILLI POWDER", "spices chili powder"},
    {"CHILI POWDER", "spices chili powder"},
    {"CAYENNE", "spices pepper red or cayenne"},
    {"CAYENNE PEPPER", "spices pepper red or cayenne"},
    {"TURMERIC", "spices turmeric ground"},
    {"OREGANO", "spices oregano dried"},
    {"DRIED OREGANO", "spices oregano dried"},
    {"THYME", "thyme fresh"},
    {"DRIED THYME", "spices thyme dried"},
    {"BASIL", "basil fresh"},
    {"BASIL LEAF", "basil fresh"},
    {"PARSLEY", "parsley fresh"},
    {"FLAT-LEAF PARSLEY", "parsley fresh"},
    {"ROSEMARY", "rosemary fresh"},
    {"MINT", "spearmint fresh"},
    {"MINT LEAF", "spearmint fresh"},
    {"DILL", "dill weed fresh"},
    {"BAY LEAF", "spices bay leaf"},
    {"CHIVE", "chives raw"},
    {"RED PEPPER", "peppers sweet red raw"},
    {"RED BELL PEPPER", "peppers sweet red raw"},
    {"GREEN PEPPER", "peppers sweet green raw"},
    {"GREEN BELL PEPPER", "peppers sweet green raw"},
    {"YELLOW PEPPER", "peppers sweet yellow raw"},
    {"RED CHILLI", "peppers hot chili red raw"},
    {"RED CHILI", "peppers hot chili red raw"},
    {"GREEN CHILLI", "peppers hot chili green raw"},
    {"CHILLI", "peppers hot chili red raw"},
    {"JALAPENO", "peppers jalapeno raw"},
    {"MUSHROOM", "mushrooms white raw"},
    {"BUTTON MUSHROOM", "mushrooms white raw"},
    {"CHESTNUT MUSHROOM", "mushrooms brown italian or crimini raw"},
    {"SPINACH", "spinach raw"},
    {"BABY SPINACH", "spinach raw"},
    {"BROCCOLI", "broccoli raw"},
    {"CAULIFLOWER", "cauliflower raw"},
    {"CABBAGE", "cabbage raw"},
    {"LEEK", "leeks bulb and lower leaf-portion raw"},
    {"PEA", "peas green frozen unprepared"},
    {"FROZEN PEA", "peas green frozen unprepared"},
    {"SWEETCORN", "corn sweet yellow frozen kernels cut off cob unprepared"},
    {"CORN", "corn sweet yellow frozen kernels cut off cob unprepared"},
    {"AVOCADO", "avocados raw all commercial varieties"},
    {"CUCUMBER", "cucumber with peel raw"},
    {"LETTUCE", "lettuce iceberg"},
    {"BREADCRUMB", "bread crumbs dry grated plain"},
    {"DRIED BREADCRUMB", "bread crumbs dry grated plain"},
    {"PANKO", "bread crumbs dry grated plain"},
    {"YEAST", "leavening agents yeast baker's active dry"},
    {"DRIED YEAST", "leavening agents yeast baker's active dry"},
    {"ACTIVE DRY YEAST", "leavening agents yeast baker's active dry"},
    {"FAST-ACTION DRIED YEAST", "leavening agents yeast baker's active dry"},
    {"GELATINE", "gelatins dry powder unsweetened"},
    {"GELATIN", "gelatins dry powder unsweetened"},
    {"SALMON FILLET", "fish salmon atlantic farmed raw"},
    {"SALMON", "fish salmon atlantic farmed raw"},
    {"COD", "fish cod atlantic raw"},
    {"COD FILLET", "fish cod atlantic raw"},
    {"TUNA", "fish tuna light canned in water drained"},
    {"HAM", "ham sliced regular"},
    {"SAUSAGE", "pork sausage fresh raw"},
    {"PORK SAUSAGE", "pork sausage fresh raw"},
    {"LAMB SHOULDER", "lamb domestic shoulder whole"},
    {"PORK SHOULDER", "pork fresh shoulder whole"},
    {"TURKEY", "turkey whole meat and skin raw"},
    {"TOFU", "tofu raw firm"},
    {"LENTIL", "lentils raw"},
    {"RED LENTIL", "lentils pink or red raw"},
    {"COUSCOUS", "couscous dry"},
    {"QUINOA", "quinoa uncooked"},
    {"NOODLE", "noodles egg dry enriched"},
    {"EGG NOODLE", "noodles egg dry enriched"},
    {"TORTILLA", "tortillas ready-to-bake or -fry flour"},
    {"FLOUR TORTILLA", "tortillas ready-to-bake or -fry flour"},
    {"BREAD", "bread white commercially prepared"},
    {"WHITE BREAD", "bread white commercially prepared"},
    {"MARGARINE", "margarine regular"},
    {"LARD", "lard"},
    {"SHORTENING", "shortening vegetable household composite"},
    {"MOLASSES", "molasses"},
    {"TREACLE", "molasses"},
    {"BLACK TREACLE", "molasses"},
    {"CONDENSED MILK", "milk canned condensed sweetened"},
    {"SWEETENED CONDENSED MILK", "milk canned condensed sweetened"},
    {"EVAPORATED MILK", "milk canned evaporated"},
    {"DESICCATED COCONUT", "nuts coconut meat dried desiccated"},
    {"SHREDDED COCONUT", "nuts coconut meat dried sweetened shredded"},
    {"PINE NUT", "nuts pine nuts dried"},
    {"CASHEW", "nuts cashew nuts raw"},
    {"HAZELNUT", "nuts hazelnuts or filberts"},
    {"SESAME SEED", "seeds sesame seeds whole dried"},
    {"SUNFLOWER SEED", "seeds sunflower seed kernels dried"},
    {"FISH SAUCE", "sauce fish ready-to-serve"},
    {"HOISIN SAUCE", "sauce hoisin ready-to-serve"},
    {"OYSTER SAUCE", "sauce oyster ready-to-serve"},
    {"TAHINI", "seeds sesame butter tahini"},
    {"CAPER", "capers canned"},
    {"OLIVE", "olives ripe canned"},
    {"BLACK OLIVE", "olives ripe canned"},
    {"ICE CUBE", "beverages water tap drinking"},
    {"CHEESE", "cheese cheddar"},
    {"CHOPPED TOMATO", "tomatoes red ripe canned packed in tomato juice"},
    {"CRUSHED TOMATO", "tomatoes red ripe canned packed in tomato juice"},
    {"DICED TOMATO", "tomatoes red ripe canned packed in tomato juice"},
    {"TINNED TOMATO", "tomatoes red ripe canned packed in tomato juice"},
    {"CANNED TOMATO", "tomatoes red ripe canned packed in tomato juice"},
    {"PLUM TOMATO", "tomatoes red ripe canned packed in tomato juice"},
    {"TOMATO PUR\xC9"
     "E",
     "tomato products canned puree"},
    {"COOKED RICE", "rice white long-grain regular enriched cooked"},
    {"KALAMATA OLIVE", "olives ripe canned"},
    {"GRAHAM CRACKER CRUMB", "cookies graham crackers plain"},
    {"GRAHAM CRACKER", "cookies graham crackers plain"},
    {"DIGESTIVE BISCUIT", "cookies graham crackers plain"},
    {"LIGHT BROWN SOFT SUGAR", "sugars brown"},
    {"DARK BROWN SOFT SUGAR", "sugars brown"},
    {"BROWN SOFT SUGAR", "sugars brown"},
    {"LINGUINE", "pasta dry enriched"},
    {"TAGLIATELLE", "pasta dry enriched"},
    {"FUSILLI", "pasta dry enriched"},
    {"MACARONI", "pasta dry enriched"},
    {"ELBOW MACARONI", "pasta dry enriched"},
    {"RED PEPPER FLAKE", "spices pepper red or cayenne"},
    {"CHILLI FLAKE", "spices pepper red or cayenne"},
    {"SMOKED SALMON", "fish salmon chinook smoked"},
    {"CR\xC8ME FRA\xCE"
     "CHE",
     "cream sour cultured"},
    {"CREME FRAICHE", "cream sour cultured"},
    {"SUNFLOWER OIL", "oil sunflower linoleic less"},
    {"OLD-FASHIONED OAT", "cereals oats regular and quick not fortified dry"},
    {"OLD FASHIONED OAT", "cereals oats regular and quick not fortified dry"},
    {"DRIED CRANBERRY", "cranberries dried sweetened"},
    {"WHOLE CHICKEN", "chicken broilers or fryers meat and skin raw"},
    {"CHICKEN", "chicken broilers or fryers meat and skin raw"},
    {"REDCURRANT JELLY", "jellies"},
    {"JELLY", "jellies"},
    {"JAM", "jams and preserves"},
    {"RASPBERRY JAM", "jams and preserves"},
    {"STRAWBERRY JAM", "jams and preserves"},
    {"BUTTERNUT SQUASH", "squash winter butternut raw"},
    {"BABY POTATO", "potatoes flesh and skin raw"},
    {"NEW POTATO", "potatoes flesh and skin raw"},
    {"FLOURY POTATO", "potatoes flesh and skin raw"},
    {"THYME LEAF", "thyme fresh"},
    {"FRESH THYME LEAF", "thyme fresh"},
    {"BOILING WATER", "beverages water tap drinking"},
    {"WARM WATER", "beverages water tap drinking"},
    {"COLD WATER", "beverages water tap drinking"},
    {"BEANSPROUT", "mung beans mature seeds sprouted raw"},
    {"BEAN SPROUT", "mung beans mature seeds sprouted raw"},
    {"MUSTARD POWDER", "spices mustard seed ground"},
    {"BEEF BRISKET", "beef brisket whole separable lean only raw"},
    {"MINCED PORK", "pork fresh ground raw"},
    {"RED CHILLY", "peppers hot chili red raw"},
    {"RED CHILLIE", "peppers hot chili red raw"},
    {"VEGETABLE OIL", "oil vegetable canola"},
    {"LEMON WEDGE", "lemons raw without peel"},
    {"BAGUETTE", "bread french or vienna"},
    {"DRIED THYME", "spices thyme dried"},
    {"GROUND CLOVE", "spices cloves ground"},
    {"CLOVE", "spices cloves ground"},
    {"SIRLOIN STEAK", "beef top sirloin steak separable lean and fat raw"},
    {"STEAK", "beef top sirloin steak separable lean and fat raw"},
    {"TURKEY BREAST", "turkey breast from whole bird meat only raw"},
    {"CHICKEN DRUMSTICK", "chicken broilers or fryers drumstick meat and skin raw"},
    {"DRUMSTICK", "chicken broilers or fryers drumstick meat and skin raw"},
    {"GROUND TURKEY", "turkey ground raw"},
    {"ITALIAN SAUSAGE", "sausage italian pork raw"},
    {"COOKED CHICKEN", "chicken broilers or fryers meat only cooked roasted"},
    {"CORN KERNEL", "corn sweet yellow frozen kernels cut off cob unprepared"},
    {"JALAPE\xD1O", "peppers jalapeno raw"},
    {"SALSA", "sauce salsa ready-to-serve"},
    {"GUACAMOLE", "dip guacamole"},
    {"SWEDE", "rutabagas raw"},
    {"BEETROOT", "beets raw"},
    {"GARLIC BULB", "garlic raw"},
    {"GRAPEFRUIT", "grapefruit raw pink and red and white"},
    {"PINEAPPLE", "pineapple raw all varieties"},
    {"PINEAPPLE CHUNK", "pineapple raw all varieties"},
    {"CHERRY", "cherries sweet raw"},
    {"DRIED APRICOT", "apricots dried sulfured uncooked"},
    {"KIWI", "kiwifruit green raw"},
    {"KIWI FRUIT", "kiwifruit green raw"},
    {"GRAPE", "grapes red or green"},
    {"ALMOND MILK", "beverages almond milk unsweetened"},
    {"ICE", "beverages water tap drinking"},
    {"GIN", "alcoholic beverage distilled gin"},
    {"RICE CEREAL", "cereals ready-to-eat rice puffed"},
    {"POLENTA", "cornmeal degermed enriched yellow"},
    {"CORNMEAL", "cornmeal degermed enriched yellow"},
    {"ALMOND FLOUR", "nuts almonds blanched"},
    {"ESPRESSO POWDER", "beverages coffee instant regular powder"},
    {"INSTANT ESPRESSO POWDER", "beverages coffee instant regular powder"},
    {"INSTANT COFFEE", "beverages coffee instant regular powder"},
    {"BLACK OLIVE", "olives ripe canned"},
    {"CHERRY TOMATO", "tomatoes red ripe raw year round average"},
    {"LAMB CHOP", "lamb domestic loin separable lean and fat raw"},
    {"PORK CHOP", "pork fresh loin center loin chops bone-in separable lean and fat raw"},
    {"DUCK BREAST", "duck domesticated meat only raw"},
};

std::string keyOfWords(std::vector<std::string> words) {
    std::string key;
    for (std::size_t i = 0; i < words.size(); ++i)
        key += (i ? " " : "") + words[i];
    return key;
}

std::string synonymQuery(const std::vector<std::string>& words) {
    const std::string joined = keyOfWords(words);
    for (const Synonym& s : Synonyms)
        if (joined == s.words) return s.query;
    return {};
}

// Which portion of a food a counting word or a size names.
bool portionNames(const std::string& usdaMeasure, std::string_view unit) {
    const std::vector<std::string> words = foldedWords(usdaMeasure);
    const std::string want = foldCase(unit);
    if (want == "EXTRA LARGE") {
        return words.size() >= 2 && words[0] == "EXTRA" && words[1] == "LARGE";
    }
    for (std::size_t i = 0; i < words.size() && i < 3; ++i) {
        if (singular(words[i]) == want) return !(want == "LARGE" && i > 0 && words[i - 1] == "EXTRA");
    }
    return false;
}

// A measure name in the builder's terms for `unit`, with the amount in it.
struct BuilderAmount {
    std::string unit;
    double amount;
};
BuilderAmount inBuilderTerms(double quantity, std::string_view unit) {
    if (unit == "l") return {"ml", quantity * 1000};
    if (unit == "kg") return {"g", quantity * 1000};
    if (unit == "gallon") return {"quart", quantity * 4};
    if (unit == "fl oz") return {"tbs", quantity * 2};
    if (unit == "pinch" || unit == "dash") return {"tsp", quantity * 0.125};
    return {std::string(unit), quantity};
}

bool isBuilderVolume(std::string_view m) {
    return isVolumeMeasure(m);
}
bool isBuilderWeight(std::string_view m) {
    return isWeightMeasure(m);
}

} // namespace

double convertAmount(double quantity, std::string_view unit, std::string_view measure) {
    const BuilderAmount b = inBuilderTerms(quantity, unit);
    if (b.unit == measure) return b.amount;
    const bool sameKind =
        (isBuilderVolume(b.unit) && isBuilderVolume(measure)) || (isBuilderWeight(b.unit) && isBuilderWeight(measure));
    if (!sameKind) return 0;
    return b.amount * static_cast<double>(MeasureFactor(b.unit, measure));
}

std::vector<std::string> offeredMeasures(const IngredientRecord& record) {
    std::vector<std::string> measures;
    if (record.UniqueMeasure == -1) measures.push_back(trimSpaces(record.Measure1));
    const bool volumes = record.MeasureKind == 0 || record.MeasureKind == 1;
    const bool weights = record.MeasureKind == 0 || record.MeasureKind == 2;
    if (volumes)
        for (const char* m : {"ml", "tsp", "tbs", "cup", "pint", "quart"})
            measures.emplace_back(m);
    if (weights)
        for (const char* m : {"oz", "g", "lb"})
            measures.emplace_back(m);
    return measures;
}

HeldAmount holdAmount(double amount, bool fractions) {
    HeldAmount best;
    if (!(amount > 0)) return best;
    double whole = std::floor(amount);
    if (whole > 1000) whole = 1000;
    double bestError = -1;
    int bestWhole = 0, bestStep = 0;
    for (int w = static_cast<int>(whole); w <= static_cast<int>(whole) + 1 && w <= 1000; ++w) {
        for (int step = 0; step <= 9; ++step) {
            const double value = w + (fractions ? static_cast<double>(fractionValueAt(step)) : step / 10.0);
            if (value <= 0) continue;
            const double error = std::abs(value - amount);
            // Halfway between two steps goes up ("2.25" -> "2.3").
            if (bestError < 0 || error <= bestError + 1e-9) {
                bestError = error;
                bestWhole = w;
                bestStep = step;
            }
        }
    }
    const std::string wholeText = bestWhole > 0 ? std::to_string(bestWhole) : std::string();
    const std::string stepText = fractions ? fractionText(bestStep) : std::to_string(bestStep);
    best.text = QuantityText(wholeText, bestStep > 0 ? stepText : std::string(), fractions);
    const float fraction = fractions ? fractionValueAt(bestStep) : static_cast<float>(bestStep) / 10.0f;
    best.value = static_cast<float>(bestWhole) + fraction;
    return best;
}

std::string nameKey(std::string_view name) {
    std::vector<std::string> words = foldedWords(name);
    for (std::string& w : words)
        w = singular(std::move(w));
    std::sort(words.begin(), words.end());
    return keyOfWords(words);
}

RecipeMatcher::RecipeMatcher(const IngredientTable& stored, const FoodDatabase* database, const FoodSearch* search)
    : m_stored(stored), m_database(database), m_search(search) {
    for (std::size_t i = 0; i < stored.size(); ++i)
        m_storedByKey[nameKey(stored[i].Name)].push_back(i);
}

const Food* RecipeMatcher::findFood(std::string_view foodText) const {
    if (!m_search || !m_database) return nullptr;
    const std::string bytes = utf8ToCp1252(foodText);
    std::vector<std::string> all;
    std::vector<std::string> words;
    for (std::string& w : foldedWords(bytes)) {
        w = singular(std::move(w));
        all.push_back(w);
        if (!isNoise(w)) words.push_back(w);
    }
    const auto firstFound = [&](const std::string& query) -> const Food* {
        if (const auto it = m_found.find(query); it != m_found.end()) return it->second;
        const std::vector<std::uint32_t> found = m_search->find(query);
        const Food* food = found.empty() ? nullptr : &m_database->foods()[found.front()];
        if (m_found.size() < 20000) m_found.emplace(query, food);
        return food;
    };
    // A food's name is a few words: a long run of words (a sentence, junk) is searched by its
    // last ones only, so that one line never costs more than a few searches.
    constexpr std::size_t MostWords = 6;
    if (all.size() > MostWords) all.erase(all.begin(), all.end() - MostWords);
    if (words.size() > MostWords) words.erase(words.begin(), words.end() - MostWords);
    // A name the database words differently, with its describing words ("chopped tomatoes").
    for (std::size_t start = 0; start + 1 < all.size(); ++start) {
        const std::string synonym = synonymQuery({all.begin() + static_cast<long>(start), all.end()});
        if (!synonym.empty()) {
            if (const Food* f = firstFound(synonym)) return f;
        }
    }
    if (words.empty()) return nullptr;

    // The whole name, then shorter and shorter ends of it ("chopped tinned tomatoes" ->
    // "tomatoes"): the food's own word usually comes last.
    for (std::size_t start = 0; start < words.size(); ++start) {
        const std::vector<std::string> tail(words.begin() + static_cast<long>(start), words.end());
        const std::string synonym = synonymQuery(tail);
        if (!synonym.empty()) {
            if (const Food* f = firstFound(synonym)) return f;
        }
        if (const Food* f = firstFound(keyOfWords(tail))) return f;
    }
    // Then its beginnings ("cheddar cheese grated" -> "cheddar cheese").
    for (std::size_t end = words.size() - 1; end > 0; --end) {
        const std::vector<std::string> head(words.begin(), words.begin() + static_cast<long>(end));
        if (const Food* f = firstFound(keyOfWords(head))) return f;
    }
    return nullptr;
}

std::optional<std::size_t> RecipeMatcher::fittingPortion(const Food& food, std::string_view unit) const {
    const FoodPortion* portions = m_database->portionsBegin(food);
    const BuilderAmount b = inBuilderTerms(1, unit);
    if (isVolumeUnit(unit) || unit == "pinch" || unit == "dash") {
        std::optional<std::size_t> first;
        for (std::size_t i = 0; i < food.portionCount; ++i) {
            const PortionMeasure m = classifyMeasure(m_database->measureOf(portions[i]));
            if (!m.standard || !isVolumeMeasure(m.measure)) continue;
            if (m.measure == b.unit) return i;
            if (!first) first = i;
        }
        return first;
    }
    if (isWeightUnit(unit)) {
        const std::size_t preferred = defaultPortion(*m_database, food);
        if (food.portionCount > 0) {
            const PortionMeasure m = classifyMeasure(m_database->measureOf(portions[preferred]));
            if (m.standard && isVolumeMeasure(m.measure)) return preferred;
        }
        return food.portionCount; // "100 g"
    }
    if (unit.empty()) {
        // A plain count ("3 eggs"): the portion of one whole thing.
        for (const char* size : {"medium", "large", "whole", "small"}) {
            for (std::size_t i = 0; i < food.portionCount; ++i)
                if (portionNames(m_database->measureOf(portions[i]), size)) return i;
        }
        for (std::size_t i = 0; i < food.portionCount; ++i) {
            const PortionMeasure m = classifyMeasure(m_database->measureOf(portions[i]));
            if (!m.standard && !portionNames(m_database->measureOf(portions[i]), "slice")) return i;
        }
        return std::nullopt;
    }
    for (std::size_t i = 0; i < food.portionCount; ++i)
        if (portionNames(m_database->measureOf(portions[i]), unit)) return i;
    // A tin is what USDA calls a can.
    if (unit == "tin")
        for (std::size_t i = 0; i < food.portionCount; ++i)
            if (portionNames(m_database->measureOf(portions[i]), "can")) return i;
    return std::nullopt;
}

namespace {

// Can `record` take `unit`? The measure it would take, or "".
std::string measureFor(const IngredientRecord& record, std::string_view unit) {
    const std::vector<std::string> offered = offeredMeasures(record);
    if (unit.empty()) {
        // A plain count takes the ingredient's own unit.
        return record.UniqueMeasure == -1 ? trimSpaces(record.Measure1) : std::string();
    }
    if (!isVolumeUnit(unit) && !isWeightUnit(unit)) {
        if (record.UniqueMeasure == -1 && portionNames(trimSpaces(record.Measure1), unit))
            return trimSpaces(record.Measure1);
        if (unit != "pinch" && unit != "dash") return {};
    }
    const BuilderAmount b = inBuilderTerms(1, unit);
    for (const std::string& m : offered)
        if (m == b.unit) return m;
    for (const std::string& m : offered)
        if (convertAmount(1, unit, m) > 0) return m;
    return {};
}

} // namespace

MatchedLine RecipeMatcher::matchWith(const ReadIngredient& line, const IngredientRecord& record, MatchSource source,
                                     std::string_view ndb) const {
    MatchedLine m;
    m.source = source;
    m.record = record;
    m.ndb = std::string(ndb);
    m.note = line.note;
    const auto addNote = [&](const std::string& text) { m.note += (m.note.empty() ? "" : "; ") + text; };
    if (!line.hasQuantity) {
        m.note = "no amount";
        return m;
    }
    if (measureFor(record, line.unit).empty()) {
        addNote("no fitting portion");
        return m;
    }
    // The unit read where the ingredient offers it, otherwise the offered measure of the same
    // kind that holds the amount most closely.
    const bool fractions = !line.decimalWritten;
    std::string bestMeasure;
    HeldAmount bestHeld;
    double bestError = -1;
    double bestAmount = 0;
    const std::string preferred = measureFor(record, line.unit);
    std::vector<std::string> candidates{preferred};
    if (isVolumeUnit(line.unit) || isWeightUnit(line.unit) || line.unit == "pinch" || line.unit == "dash") {
        std::vector<std::string> others;
        for (const std::string& o : offeredMeasures(record))
            if (o != preferred && convertAmount(1, line.unit, o) > 0) others.push_back(o);
        // Measures nearest in size to the one read first (kilograms -> pounds before ounces).
        const auto distance = [&](const std::string& m) { return std::abs(std::log(convertAmount(1, line.unit, m))); };
        std::stable_sort(others.begin(), others.end(),
                         [&](const std::string& a, const std::string& b) { return distance(a) < distance(b); });
        candidates.insert(candidates.end(), others.begin(), others.end());
    }
    for (const std::string& c : candidates) {
        const bool own = !isVolumeMeasure(c) && !isWeightMeasure(c);
        const double amount = own ? line.quantity : convertAmount(line.quantity, line.unit, c);
        if (!(amount > 0) || amount > 1000.9) continue;
        const HeldAmount held = holdAmount(amount, fractions);
        const double error = std::abs(held.value - amount) / amount;
        // The measure read keeps its place unless it cannot hold the amount within 2 % and
        // another one can.
        if (bestError < 0 || (bestError > 0.02 && error <= 0.02)) {
            bestError = error;
            bestMeasure = c;
            bestHeld = held;
            bestAmount = amount;
        }
    }
    if (bestError < 0) {
        addNote("amount too large");
        return m;
    }
    m.counted = true;
    m.measure = bestMeasure;
    m.fractions = fractions;
    m.quantityText = bestHeld.text;
    m.quantity = bestHeld.value;
    const BuilderAmount b = inBuilderTerms(line.quantity, line.unit);
    if (bestMeasure != b.unit && bestMeasure != line.unit && (isVolumeUnit(line.unit) || isWeightUnit(line.unit)))
        addNote(quantityColumnText(line.quantity) + " " + line.unit + " as " + bestMeasure);
    if (bestError > 0.02)
        addNote(cookQuantityText(bestAmount) + " " + bestMeasure + " read, " + bestHeld.text + " " + bestMeasure +
                " held");
    NutritionTotals totals;
    AccumulateLine(totals, record, bestMeasure, bestHeld.value, 1);
    m.calories = totals.Calories;
    return m;
}

MatchedLine RecipeMatcher::match(const ReadIngredient& line) const {
    MatchedLine none;
    none.note = line.note;
    if (line.heading) {
        none.note = "sub heading";
        return none;
    }
    if (line.food.empty()) {
        none.note = "no matching food";
        return none;
    }
    // A stored ingredient of that name whose measures can take the unit.
    const std::string key = nameKey(utf8ToCp1252(line.food));
    if (auto it = m_storedByKey.find(key); it != m_storedByKey.end()) {
        for (std::size_t index : it->second) {
            const IngredientRecord& record = m_stored[index];
            if (!line.hasQuantity || !measureFor(record, line.unit).empty())
                return matchWith(line, record, MatchSource::Stored);
        }
    }
    const Food* food = findFood(line.food);
    if (!food) {
        none.note = "no matching food";
        return none;
    }
    if (!line.hasQuantity) {
        MatchedLine m;
        m.source = MatchSource::Usda;
        m.ndb = food->ndb;
        m.record = mapPortion(*m_database, *food, defaultPortion(*m_database, *food)).record;
        m.note = "no amount";
        return m;
    }
    const std::optional<std::size_t> portion = fittingPortion(*food, line.unit);
    if (!portion) {
        MatchedLine m;
        m.source = MatchSource::Usda;
        m.ndb = food->ndb;
        m.record = mapPortion(*m_database, *food, defaultPortion(*m_database, *food)).record;
        m.note = (line.note.empty() ? "" : line.note + "; ") + "no fitting portion";
        return m;
    }
    IngredientRecord record = mapPortion(*m_database, *food, *portion).record;
    // A food already stored under that name is the stored one.
    if (const long i = m_stored.findIgnoreCase(record.Name); i >= 0) {
        const IngredientRecord& stored = m_stored[static_cast<std::size_t>(i)];
        if (!measureFor(stored, line.unit).empty()) return matchWith(line, stored, MatchSource::Stored);
    }
    return matchWith(line, record, MatchSource::Usda, food->ndb);
}

} // namespace saporel
