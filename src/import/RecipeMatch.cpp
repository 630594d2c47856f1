#include "import/RecipeMatch.h"

#include "common/Text.h"
#include "nutrition/NutritionTotals.h"
#include "store/MeasureConversion.h"
#include "store/QuantitySelector.h"
#include "usda/FoodSearch.h"
#include "usda/PortionMapping.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>

namespace saporel {

namespace {

// Folded words of a Windows-1252 text, accented letters as their plain ones ("gruyère" is
// GRUYERE, as USDA and the cooking synonyms spell it).
std::vector<std::string> foldedWords(std::string_view text) {
    std::vector<std::string> words = splitWords(foldCase(text));
    for (std::string& w : words) {
        if (std::all_of(w.begin(), w.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) continue;
        std::string plain;
        for (char c : w) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0xC0 || b > 0xDD || b == 0xD7) {
                plain += c;
                continue;
            }
            constexpr const char* Plain = "AAAAAA?CEEEEIIIIDNOOOOO?OUUUUY";
            if (b == 0xC6)
                plain += "AE";
            else
                plain += Plain[b - 0xC0];
        }
        w = std::move(plain);
    }
    return words;
}

// Words that describe how a food is prepared or bought, its grade, origin or pack, rather than
// which food it is.
constexpr const char* NoiseWords[] = {
    "FRESH",    "FRESHLY",  "CHOPPED",   "FINELY",    "ROUGHLY",      "COARSELY",    "DICED",       "SLICED",
    "THINLY",   "MINCED",   "GRATED",    "SOFTENED",  "MELTED",       "RIPE",        "GOOD",        "QUALITY",
    "ORGANIC",  "FREE",     "RANGE",     "LARGE",     "SMALL",        "MEDIUM",      "EXTRA",       "PLUS",
    "ABOUT",    "COLD",     "WARM",      "HOT",       "ROOM",         "TEMPERATURE", "PACKED",      "LIGHTLY",
    "FIRMLY",   "BEATEN",   "SIFTED",    "CRUSHED",   "PEELED",       "TRIMMED",     "HALVED",      "CUBED",
    "SHREDDED", "TORN",     "WASHED",    "DRAINED",   "RINSED",       "PREFERABLY",  "HOMEMADE",    "STORE",
    "BOUGHT",   "BEST",     "YOUR",      "FAVOURITE", "FAVORITE",     "OF",          "THE",         "A",
    "AN",       "FOR",      "JUICED",    "ZESTED",    "SEEDED",       "DESEEDED",    "PITTED",      "SKINLESS",
    "BONELESS", "LEFTOVER", "HEAPED",    "LEVEL",     "VERY",         "NICE",        "CHILLED",     "UNSMOKED",
    "CRUSTY",   "DAY",      "OLD",       "STALE",     "PUNNET",       "HEIRLOOM",    "UNWAXED",     "LUMP",
    "ARTISAN",  "RUSTIC",   "FARMHOUSE", "LOCAL",     "SEASONAL",     "OUTDOOR",     "BRITISH",     "LONDON",
    "JUMBO",    "UNSALTED", "SALTED",    "KOSHER",    "BREW",         "CRUMBLED",    "SHELLED",     "SNIPPED",
    "AGED",     "AOP",      "DOP",       "PDO",       "SPATCHCOCKED", "BUTTERFLIED", "JOINTED",     "TRIMMING",
    "OFFCUT",   "PURE",     "HALVE",     "CAUGHT",    "SUSTAINABLY",  "SOURCED",     "RESPONSIBLY", "FAIRTRADE",
    "FED",      "PLENTY",   "LOTS",      "SOME",      "LUXURY",       "PREMIUM",     "FINEST",      "GOURMET",
    "BUT",      "FEW",      "COUPLE",
};

// A size that with the next word names a kind rather than a size: "medium-grain rice",
// "small-curd cottage cheese".
bool namesKind(const std::vector<std::string>& words, std::size_t i) {
    return (words[i] == "LONG" || words[i] == "MEDIUM" || words[i] == "SHORT" || words[i] == "SMALL" ||
            words[i] == "LARGE") &&
           i + 1 < words.size() && (words[i + 1] == "GRAIN" || words[i + 1] == "CURD");
}

bool isNoise(std::string_view word) {
    for (const char* n : NoiseWords)
        if (word == n) return true;
    return false;
}

std::string keyOfWords(std::vector<std::string> words) {
    std::string key;
    for (std::size_t i = 0; i < words.size(); ++i)
        key += (i ? " " : "") + words[i];
    return key;
}

// Which portion of a food a counting word or a size names.
bool portionNames(const std::string& usdaMeasure, std::string_view unit) {
    const std::vector<std::string> words = foldedWords(usdaMeasure);
    const std::string want = foldCase(unit);
    if (want == "EXTRA LARGE") {
        return words.size() >= 2 && words[0] == "EXTRA" && words[1] == "LARGE";
    }
    for (std::size_t i = 0; i < words.size() && i < 3; ++i) {
        if (want == "LEAF" && words[i] == "LEAVES") return true;
        if (FoodSearch::singular(words[i]) == want) return !(want == "LARGE" && i > 0 && words[i - 1] == "EXTRA");
    }
    return false;
}

bool lineHasWord(std::string_view text, std::string_view folded) {
    for (const std::string& w : foldedWords(utf8ToCp1252(text)))
        if (w == folded) return true;
    return false;
}

// A volume or a weight: a unit the builder's measures convert.
bool measured(std::string_view unit) {
    return unitFamily(unit) != MeasureFamily::Other;
}

} // namespace

std::vector<std::string> offeredMeasures(const IngredientRecord& record) {
    std::vector<std::string> measures;
    if (record.UniqueMeasure == -1) measures.push_back(trimSpaces(record.Measure1));
    const bool volumes = record.MeasureKind == 0 || record.MeasureKind == 1;
    const bool weights = record.MeasureKind == 0 || record.MeasureKind == 2;
    if (volumes) measures.insert(measures.end(), VolumeMeasures.begin(), VolumeMeasures.end());
    if (weights) measures.insert(measures.end(), WeightMeasures.begin(), WeightMeasures.end());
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
        w = FoodSearch::singular(w);
    std::sort(words.begin(), words.end());
    return keyOfWords(words);
}

namespace {
std::vector<std::string> nameOf(const Food& food, int part);
bool describesOnly(std::string_view w);
} // namespace

RecipeMatcher::RecipeMatcher(const IngredientTable& stored, const FoodDatabase* database, const FoodSearch* search)
    : m_stored(stored), m_database(database), m_search(search) {
    for (std::size_t i = 0; i < stored.size(); ++i)
        m_storedByKey[nameKey(stored[i].Name)].push_back(i);
    if (search && search->synonyms())
        for (const CookingSynonyms::Entry& e : search->synonyms()->entries()) {
            std::vector<std::string> phrase;
            for (const std::string& w : e.phrase)
                for (const std::string& p : foldedWords(w))
                    phrase.push_back(p);
            m_synonyms.emplace(keyOfWords(phrase), &e); // the first line naming a phrase holds
            m_synonymWords.insert(phrase.begin(), phrase.end());
            m_writtenPhrases.insert(keyOfWords(phrase));
            // The lines look their words up singular: "dried coriander leaves" as DRIED CORIANDER LEAF.
            for (std::string& w : phrase)
                w = FoodSearch::singular(w);
            m_synonyms.emplace(keyOfWords(phrase), &e);
            m_synonymWords.insert(phrase.begin(), phrase.end());
        }
    // The animals the meat, poultry and fish are of: the first word of the name or of the part
    // after the group's word ("Beef, ...", "Game meat, moose, ...", "Fish, trout, ...").
    if (database)
        for (const Food& f : database->foods()) {
            const std::vector<std::string> name = nameOf(f, 0);
            // A one-word name names a food of its own ("Cheese, ...", "Peanuts, ...").
            if (name.size() == 1) m_foodNames.insert(name.front());
            if (f.group != "0500" && f.group != "1000" && f.group != "1300" && f.group != "1700" && f.group != "1500")
                continue;
            if (name.empty()) continue;
            const std::string& group = name.front();
            const bool generic = group == "GAME" || group == "FISH" || group == "CRUSTACEAN" || group == "MOLLUSK";
            const std::vector<std::string> kind = generic ? nameOf(f, 1) : name;
            if (!kind.empty() && !describesOnly(kind.front()) && kind.front()[0] >= 'A') m_animals.insert(kind.front());
        }
}

namespace {

// Words that say how a food is bought or kept, never which food it is: they choose among foods
// of the kind the other words name ("tuna in spring water" is tuna canned in water).
bool isPackaging(std::string_view w) {
    for (const char* p : {"PACK", "PACKET", "PACKAGE", "TIN",   "CAN",  "JAR",   "BAG",    "BOX",    "CARTON", "BOTTLE",
                          "TUB",  "X",      "SACHET",  "POUCH", "TUBE", "BLOCK", "JARRED", "BAGGED", "BOXED",  "WHEEL"})
        if (w == p) return true;
    return false;
}

// A word of the state the line names, as the words USDA's descriptions use for it ("" when the
// word names no state). "Tinned" is canned, "fresh" raw, "toasted" also roasted.
std::vector<const char*> stateWords(std::string_view w) {
    if (w == "COOKED")
        return {"COOKED",   "BOILED",  "ROASTED", "BAKED",   "BRAISED", "STEWED",
                "SIMMERED", "BROILED", "GRILLED", "STEAMED", "HEAT"};
    if (w == "BOILED") return {"BOILED", "COOKED", "SIMMERED"};
    if (w == "DRAINED") return {"DRAINED"};
    if (w == "CANNED" || w == "TINNED") return {"CANNED"};
    if (w == "DRIED") return {"DRIED", "DEHYDRATED", "DRY", "MATURE"}; // dried beans are mature seeds
    if (w == "FROZEN") return {"FROZEN"};
    if (w == "TOASTED" || w == "ROASTED") return {"TOASTED", "ROASTED", "BAKED"}; // roast vegetables are baked
    if (w == "SMOKED") return {"SMOKED", "KIPPERED", "CURED"};
    if (w == "RAW" || w == "FRESH" || w == "FRESHLY") return {"RAW", "FRESH"};
    return {};
}

// A medium a food is packed in, after "in": "in spring water", "in olive oil", "in brine".
bool isMedium(std::string_view w) {
    for (const char* m : {"WATER", "OIL", "BRINE", "SYRUP", "JUICE"})
        if (w == m) return true;
    return false;
}

// Whether a food's description (its folded words `own`, its group) meets a state the line names.
// Dried pulses are the raw mature seeds, never the canned or cooked ones; a tin of a pulse the
// table has no canned entry of ("tinned lentils") holds the cooked seeds.
bool meetsState(const std::vector<std::string>& own, const std::string& group, const char* state) {
    const auto holds = [&](const char* w) { return std::find(own.begin(), own.end(), w) != own.end(); };
    if (!std::strcmp(state, "DRIED") && (holds("CANNED") || holds("COOKED") || holds("BOILED"))) return false;
    if (!std::strcmp(state, "SKIN") && holds("WITHOUT")) return false; // "cooked without skin"
    const std::vector<const char*> alike = stateWords(state);
    if (alike.empty()) return holds(state);
    if (std::any_of(alike.begin(), alike.end(), holds)) return true;
    return !std::strcmp(state, "CANNED") && group == "1600" && (holds("COOKED") || holds("BOILED"));
}

// Words that only describe or part a food: never enough to choose a food on their own ("fillet"
// never finds a food by itself; "monkfish fillet" without monkfish is not a fillet of beef).
bool describesOnly(std::string_view w) {
    for (const char* d :
         {"FILLET",  "STEAK",    "BREAST",  "THIGH", "LEG",    "WING",    "CHOP",     "LOIN",    "MINCE",   "CUTLET",
          "JOINT",   "SHOULDER", "SLICE",   "PIECE", "CHUNK",  "CUBE",    "STRIP",    "FLORET",  "POD",     "BULB",
          "WEDGE",   "LEAF",     "STICK",   "WHITE", "RED",    "GREEN",   "YELLOW",   "BLACK",   "BROWN",   "GOLDEN",
          "SWEET",   "MILD",     "LIGHT",   "DARK",  "WHOLE",  "GROUND",  "PLAIN",    "FIRM",    "SOFT",    "SMOOTH",
          "CRUNCHY", "LEAN",     "FAT",     "FULL",  "LOW",    "REDUCED", "SPRING",   "STRONG",  "DOUBLE",  "SINGLE",
          "STREAKY", "BABY",     "YOUNG",   "WILD",  "BONE",   "SKIN",    "ON",       "IN",      "WITH",    "AND",
          "OR",      "STYLE",    "MIX",     "SAUCE", "POWDER", "JUICE",   "SEED",     "FLAKE",   "NATURAL", "BALL",
          "REGULAR", "FINE",     "COARSE",  "THICK", "THIN",   "BIG",     "TOP",      "SIDE",    "CUT",     "ROLL",
          "BAR",     "SHEET",    "DROP",    "HEAD",  "BUNCH",  "SPRIG",   "KNOB",     "HANDFUL", "TAIL",    "MEAT",
          "RACK",    "HALF",     "PORTION", "CHEEK", "THREAD", "GRANULE", "ESCALOPE", "HALVE",
          "QUARTER", "SPEAR",    "SEGMENT"})
        if (w == d) return true;
    return false;
}

// The cuts of an animal: another cut than the line's is another food.
constexpr const char* Cuts[] = {"BREAST", "THIGH", "LEG",     "WING",       "DRUMSTICK", "SHOULDER",
                                "LOIN",   "BELLY", "SHANK",   "NECK",       "RIB",       "BRISKET",
                                "FLANK",  "CHUCK", "SIRLOIN", "TENDERLOIN", "RUMP",      "CHEEK"};

bool namesCut(std::string_view w) {
    return std::find(std::begin(Cuts), std::end(Cuts), w) != std::end(Cuts);
}

// Words that name what a food is made into: a line ending in one names that product ("black bean
// sauce", "almond extract"), never the food it is made of.
bool namesProduct(std::string_view w) {
    for (const char* p : {"SAUCE", "PASTE", "POWDER", "JUICE", "OIL", "FLOUR", "VINEGAR", "SYRUP", "EXTRACT", "MILK",
                          "BUTTER", "LIQUEUR", "WINE", "STOCK", "BROTH", "SEASONING", "DRESSING", "NOODLE", "SOUP"})
        if (w == p) return true;
    return false;
}

// Words that begin an aside rather than continue the food ("cornstarch mixed with water").
bool beginsAside(std::string_view w) {
    for (const char* a : {"MIXED", "DISSOLVED", "BLENDED", "WHISKED", "PLUS", "SUCH", "TO", "IF", "FOR"})
        if (w == a) return true;
    return false;
}

// The words naming a food's kind: its description up to the second comma, without states and
// parenthesised notes ("Fish, tuna, light, canned in water" -> FISH TUNA, "Pasta, dry" -> PASTA).
std::vector<std::string> kindOf(const Food& food) {
    std::string head;
    int depth = 0, commas = 0;
    for (char c : food.description) {
        if (c == '(') ++depth;
        if (depth == 0 && c == ',' && ++commas == 2) break;
        if (depth == 0) head += c;
        if (c == ')' && depth > 0) --depth;
    }
    std::vector<std::string> words;
    for (std::string& w : foldedWords(head)) {
        w = FoodSearch::singular(w);
        if (stateWords(w).empty() && w != "DRY" && w != "UNPREPARED" && w != "PREPARED" && w != "AND" && w != "OR")
            words.push_back(w);
    }
    return words;
}

// The words a food's description names it by: up to its first comma, without parenthesised
// notes, folded and singular ("Pineapple juice, canned ..." -> PINEAPPLE JUICE).
std::vector<std::string> nameOf(const Food& food, int part = 0) {
    std::string head;
    int depth = 0, commas = 0;
    for (char c : food.description) {
        if (c == '(') ++depth;
        if (depth == 0 && c == ',' && commas++ == part) break;
        if (depth == 0 && commas == part && c != ',') head += c;
        if (c == ')' && depth > 0) --depth;
    }
    std::vector<std::string> words = foldedWords(head);
    for (std::string& w : words)
        w = FoodSearch::singular(w);
    return words;
}

// What a line or a food's description says of the food's fat, salt and grain, its origin and the
// figures that name it ("80/20", "5% fat", "2%"): qualities that choose among the foods of one
// kind, as states do.
struct Qualities {
    int fat = 0;              // 1 lower in fat (low-fat, reduced-fat, part-skim, semi-skimmed), 2 fat-free
    bool light = false;       // "light", "lite": lower in fat, or only paler ("light soy sauce")
    bool lowSodium = false;   // low-sodium, reduced-salt, no salt added
    bool wholeGrain = false;  // wholemeal, whole-wheat, wholegrain
    bool imported = false;    // an origin: imported, New Zealand, Australian
    bool lowSugar = false;    // diet, no sugar added, sugar-free, low-calorie, sweetened with aspartame
    int salted = 0;           // 1 salted ("salted", "with salt added"), -1 unsalted ("unsalted", "without salt")
    int homemade = 0;         // 1 made at home ("homemade", "home-prepared"), -1 bought ("store-bought", "commercial")
    bool sweetened = false;   // "sweetened"
    bool unsweetened = false; // "unsweetened"
    std::vector<std::pair<double, double>> figures; // percentages (a range as its ends), 0 and 100 aside
};

// Percentages in a Windows-1252 text: "5%", "70-85%", "2 %", and a lean-to-fat ratio "80/20".
std::vector<std::pair<double, double>> percentagesOf(std::string_view text) {
    std::vector<std::pair<double, double>> found;
    const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    const auto number = [&](std::size_t& i) {
        double value = 0;
        while (digit(i))
            value = value * 10 + (text[i++] - '0');
        if (i + 1 < text.size() && text[i] == '.' && digit(i + 1)) {
            double place = 0.1;
            for (++i; digit(i); ++i, place /= 10)
                value += (text[i] - '0') * place;
        }
        return value;
    };
    for (std::size_t i = 0; i < text.size();) {
        if (!digit(i) || (i > 0 && (digit(i - 1) || text[i - 1] == '.' || text[i - 1] == '/'))) {
            ++i;
            continue;
        }
        const double first = number(i);
        double last = first;
        std::size_t j = i;
        std::size_t to = j + 1; // "70-85%", and USDA's "45- 59%"
        while (j < text.size() && text[j] == '-' && to < text.size() && text[to] == ' ')
            ++to;
        if (j < text.size() && text[j] == '-' && digit(to)) {
            j = to;
            last = number(j);
        } else if (j + 1 < text.size() && text[j] == '/' && digit(j + 1)) {
            std::size_t k = j + 1;
            const double second = number(k);
            if (!digit(k) && first + second == 100 && first > 0 && second > 0) {
                found.emplace_back(first, first);
                found.emplace_back(second, second);
            }
            i = k;
            continue;
        }
        while (j < text.size() && text[j] == ' ')
            ++j;
        if (j < text.size() && text[j] == '%' && first != 100) found.emplace_back(first, last);
        i = j;
    }
    return found;
}

// A word of a fat or salt the line names ("low", "fat", "sodium").
bool isQualifierWord(const std::string& w) {
    for (const char* q :
         {"LOW", "LOWER", "REDUCED", "LESS", "HALF", "FAT",  "FREE",        "NONFAT", "FATFREE", "LOWFAT",
          "NON", "ZERO",  "SODIUM",  "SALT", "LITE", "LIGHTER", "SEMI", "SEMISKIMMED", "SKIM",   "SKIMMED", "PART"})
        if (w == q) return true;
    return false;
}

Qualities qualitiesOf(std::string_view text) {
    Qualities q;
    const std::vector<std::string> w = foldedWords(text);
    const auto at = [&](std::size_t i) { return i < w.size() ? std::string_view(w[i]) : std::string_view(); };
    for (std::size_t i = 0; i < w.size(); ++i) {
        const std::string_view a = w[i], b = at(i + 1);
        const std::string_view before = i > 0 ? std::string_view(w[i - 1]) : std::string_view();
        if (a == "LOWFAT" ||
            ((a == "LOW" || a == "LOWER" || a == "REDUCED" || a == "LESS" || a == "HALF") && b == "FAT"))
            q.fat = std::max(q.fat, 1);
        else if (a == "SEMISKIMMED" || ((a == "SKIM" || a == "SKIMMED") && (before == "SEMI" || before == "PART")))
            q.fat = std::max(q.fat, 1);
        else if (a == "NONFAT" || a == "FATFREE" || a == "SKIM" || a == "SKIMMED" || (a == "FAT" && b == "FREE") ||
                 ((a == "NON" || a == "ZERO") && b == "FAT"))
            q.fat = 2;
        else if (a == "LIGHT" || a == "LITE" || a == "LIGHTER")
            q.light = true;
        else if ((a == "LOW" || a == "LOWER" || a == "REDUCED" || a == "LESS" || a == "VERY") &&
                 (b == "SODIUM" || b == "SALT"))
            q.lowSodium = true;
        else if ((a == "NO" && b == "SALT" && at(i + 2) == "ADDED") || (a == "SODIUM" && b == "FREE"))
            q.lowSodium = true;
        else if (a == "WHOLEMEAL" || a == "WHOLEWHEAT" || a == "WHOLEGRAIN" ||
                 (a == "WHOLE" && (b == "WHEAT" || b == "GRAIN" || b == "MEAL")))
            q.wholeGrain = true;
        else if (a == "IMPORTED" || a == "AUSTRALIAN" || (a == "NEW" && b == "ZEALAND"))
            q.imported = true;
        else if (a == "UNSALTED" || ((a == "WITHOUT" || a == "NO") && b == "SALT"))
            q.salted = -1;
        else if (a == "SALTED" || (a == "WITH" && b == "SALT") ||
                 (a == "SALT" && b == "ADDED" && before != "NO" && before != "WITHOUT")) {
            if (q.salted == 0) q.salted = 1;
        } else if (a == "HOMEMADE" || (a == "HOME" && (b == "PREPARED" || b == "MADE" || b == "RECIPE")) ||
                   (a == "PREPARED" && b == "FROM" && at(i + 2) == "RECIPE"))
            q.homemade = 1;
        else if (a == "COMMERCIAL" || a == "COMMERCIALLY" || ((a == "STORE" || a == "SHOP") && b == "BOUGHT"))
            q.homemade = -1;
        else if (a == "UNSWEETENED" || (a == "SWEETENED" && (before == "NOT" || before == "NO")))
            q.unsweetened = true;
        else if (a == "SWEETENED" && b != "WITH")
            q.sweetened = true;
        else if (a == "DIET" || a == "SLIMLINE" || a == "ASPARTAME" || a == "SACCHARIN" || a == "SUCRALOSE" ||
                 ((a == "SUGAR" || a == "SUGARFREE") && (b == "FREE" || before == "NO")) ||
                 ((a == "LOW" || a == "REDUCED") && b == "CALORIE"))
            q.lowSugar = true;
    }
    for (const auto& f : percentagesOf(text)) {
        if (f.second == 0)
            q.fat = 2; // "0% fat"
        else
            q.figures.push_back(f);
    }
    return q;
}

// The leanness a line states for minced meat, as its share of lean meat: "5% fat" is 95, "93%
// lean" 93, "80/20" 80; 0 when the line states none.
int statedLeanness(std::string_view text) {
    const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!digit(i) || (i > 0 && (digit(i - 1) || text[i - 1] == '.'))) continue;
        int n = 0;
        std::size_t j = i;
        while (digit(j) && n < 1000)
            n = n * 10 + (text[j++] - '0');
        if (j < text.size() && text[j] == '/' && digit(j + 1)) {
            int m = 0;
            std::size_t k = j + 1;
            while (digit(k) && m < 1000)
                m = m * 10 + (text[k++] - '0');
            if (n + m == 100 && n >= 50 && !digit(k) && (k >= text.size() || text[k] != '%')) return n;
            continue;
        }
        std::size_t k = j;
        while (k < text.size() && text[k] == ' ')
            ++k;
        if (k < text.size() && text[k] == '%')
            ++k;
        else if (foldCase(text.substr(k, 7)) == "PERCENT")
            k += 7;
        else
            continue;
        while (k < text.size() && (text[k] == ' ' || text[k] == '-'))
            ++k;
        std::string word;
        while (k < text.size() && std::isalpha(static_cast<unsigned char>(text[k])))
            word += text[k++];
        word = foldCase(word);
        if (word == "LEAN" && n >= 50 && n <= 100) return n;
        if (word == "FAT" && n > 0 && n <= 50) return 100 - n;
    }
    return 0;
}

// The lean share a description names ("Beef, ground, 80% lean meat / 20% fat, raw": 80), or 0.
int describedLeanness(const Food& food) {
    const std::vector<std::string> words = foldedWords(food.description);
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i + 1] == "LEAN" && !words[i].empty() &&
            std::all_of(words[i].begin(), words[i].end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::stoi(words[i]);
    return 0;
}

// A description's words without its leanness ("Beef, ground, 80% lean meat / 20% fat, raw" and
// "Beef, ground, 95% lean meat / 5% fat, raw" are alike; "Pork, fresh, ground, raw" too).
std::vector<std::string> withoutLeanness(const Food& food) {
    std::vector<std::string> kept;
    for (const std::string& w : foldedWords(food.description))
        if (w != "LEAN" && w != "FAT" && w != "MEAT" && w != "FRESH" &&
            !std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }))
            kept.push_back(w);
    return kept;
}

// What `f` leaves unmet of the line's qualities: the telling ones (the fat, the salt, the
// grain and the figures the line names) count twice, and make the food one to look at when
// they stay unmet; a paler "light" or an origin the line does not name only ranks.
int unmetQualities(const Qualities& wanted, std::string_view lineBytes, const Food& f, bool tellingOnly) {
    const Qualities has = qualitiesOf(f.description);
    int telling = 0, ranking = 0;
    if (wanted.fat && has.fat != wanted.fat) ++telling;
    if (!wanted.fat && wanted.light && !has.light && !has.fat) ++ranking;
    if (wanted.lowSodium && !has.lowSodium) ++telling;
    if (wanted.wholeGrain && !has.wholeGrain) ++telling;
    if (has.imported && !wanted.imported) ++ranking;
    if (wanted.lowSugar && !has.lowSugar) ++telling;
    // Salted for unsalted, or the other way round ("salted roasted almonds"); neither said only
    // ranks.
    if (wanted.salted && has.salted == -wanted.salted) ++telling;
    if (wanted.salted && !has.salted) ++ranking;
    // Nuts salted where the line does not say so ("walnut halves, toasted"): only a rank, so the
    // unsalted ones come first.
    if (has.salted == 1 && !wanted.salted && f.group == "1200") ++ranking;
    // Bought or made at home, as the line says ("store-bought hummus"): only a rank.
    if (wanted.homemade && has.homemade == -wanted.homemade) ++ranking;
    // Sweetened for unsweetened, or the other way round ("sweetened vanilla almond milk").
    if ((wanted.sweetened && has.unsweetened) || (wanted.unsweetened && has.sweetened)) ++telling;
    if (has.lowSugar && !wanted.lowSugar) ++ranking;
    // A figure the food does not carry: another food where the food carries figures of its
    // own (80/20 mince for 60/40), else a food to keep when no other carries it (ground
    // turkey for 50/50); minced meat within five points of the leanness stated is the mince
    // meant.
    const int lean = statedLeanness(lineBytes), described = describedLeanness(f);
    const bool leanMet = lean > 0 && described > 0 && std::abs(lean - described) <= 5;
    for (const auto& want : wanted.figures)
        if (!leanMet && std::none_of(has.figures.begin(), has.figures.end(), [&](const std::pair<double, double>& h) {
                return h.first <= want.first + 1e-9 && want.first <= h.second + 1e-9;
            }))
            ++(has.figures.empty() && tellingOnly ? ranking : telling);
    return tellingOnly ? telling : telling * 2 + ranking;
}

// Whether the line gives its food a colour (`words`, folded) and the food's description names
// other colours but not that one ("green peppercorns" and "Spices, pepper, black").
bool contradictsColour(const std::vector<std::string>& words, const Food& food) {
    const auto colour = [](const std::string& w) {
        for (const char* c : {"WHITE", "BLACK", "RED", "GREEN", "YELLOW", "BROWN", "PINK", "PURPLE"})
            if (w == c) return true;
        return false;
    };
    std::vector<std::string> lineColours;
    for (const std::string& w : words)
        if (colour(w)) lineColours.push_back(w);
    if (lineColours.empty()) return false;
    bool other = false;
    // The description without its parenthesised notes ("includes brown-and-serve").
    std::string plain;
    int depth = 0;
    for (char c : food.description) {
        if (c == '(') ++depth;
        if (depth == 0) plain += c;
        if (c == ')' && depth > 0) --depth;
    }
    for (const std::string& w : foldedWords(plain)) {
        if (!colour(w)) continue;
        if (std::find(lineColours.begin(), lineColours.end(), w) != lineColours.end()) return false;
        other = true;
    }
    return other;
}

// The words of `text` in the singular, sorted and each once, for `holds`.
std::vector<std::string> singularWords(std::string_view text) {
    std::vector<std::string> words = foldedWords(text);
    for (std::string& w : words)
        w = FoodSearch::singular(w);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

bool holds(const std::vector<std::string>& sortedWords, const std::string& w) {
    return std::binary_search(sortedWords.begin(), sortedWords.end(), w);
}

} // namespace

const Food* RecipeMatcher::findFood(std::string_view foodText) const {
    return chooseFood(foodText).food;
}

const FoodSearch::FoodSet& RecipeMatcher::foodsWithWord(const std::string& word) const {
    const auto it = m_wordSets.find(word);
    if (it != m_wordSets.end()) return it->second;
    if (m_wordSets.size() > 50000) m_wordSets.clear();
    return m_wordSets.emplace(word, m_search->foodsWithWord(word)).first->second;
}

const std::vector<std::uint32_t>& RecipeMatcher::searched(const std::string& query) const {
    const auto it = m_searched.find(query);
    if (it != m_searched.end()) return it->second;
    if (m_searched.size() > 20000) m_searched.clear();
    std::vector<std::uint32_t> found = m_search->find(query);
    if (found.size() > 60) found.resize(60);
    return m_searched.emplace(query, std::move(found)).first->second;
}

FoodChoice RecipeMatcher::chooseFood(std::string_view foodText, std::string_view lineText) const {
    if (!m_search || !m_database) return {};
    std::string key = std::string(foodText) + '\x1f' + std::string(lineText);
    if (const auto it = m_chosen.find(key); it != m_chosen.end()) return it->second;
    if (m_chosen.size() > 20000) m_chosen.clear();
    FoodChoice choice = chooseFoodOnce(foodText, lineText);
    choice.food = withLeanness(choice.food, lineText.empty() ? foodText : lineText);
    choice = withLineWords(withQualities(choice, foodText, lineText, true), foodText, lineText);
    // A colour the line gives its food that the food's description contradicts ("green
    // peppercorns" are no "Spices, pepper, black", "black rice" no white rice): worth a look.
    // A colour inside a name the vocabulary gives ("yellow split peas") is the vocabulary's choice.
    if (choice.food && !choice.weak) {
        std::vector<std::string> words = foldedWords(utf8ToCp1252(foodText));
        for (std::string& w : words)
            w = FoodSearch::singular(w);
        bool named = false;
        for (std::size_t start = 0; start + 1 < words.size() && !named; ++start) {
            const std::vector<std::string> tail(words.begin() + static_cast<long>(start), words.end());
            named = m_synonyms.count(keyOfWords(tail)) > 0 && contradictsColour(tail, *choice.food);
        }
        if (!named && contradictsColour(words, *choice.food)) choice.weak = true;
    }
    // A seasoned form the line does not name gives way to the plain cooked one ("cooked chicken
    // breasts" are the roasted breast, not the rotisserie one with its seasoning).
    if (choice.food && !lineHasWord(cp1252ToUtf8(lineText.empty() ? foodText : lineText), "ROTISSERIE")) {
        const std::string& d = choice.food->description;
        constexpr std::string_view Seasoned = ", rotisserie, original seasoning";
        if (const std::size_t at = d.find(Seasoned); at != std::string::npos && at + Seasoned.size() == d.size()) {
            const std::string plain = d.substr(0, at) + ", roasted";
            const auto& foods = m_database->foods();
            for (std::uint32_t f : searched(keyOfWords(foldedWords(plain))))
                if (foods[f].description == plain) {
                    choice.food = &foods[f];
                    break;
                }
        }
    }
    // A coated or covered food the line does not say is coated ("coffee beans" and the
    // chocolate-coated sweets) is worth a look.
    if (choice.food && !choice.weak) {
        const std::string line = cp1252ToUtf8(utf8ToCp1252(lineText.empty() ? foodText : lineText));
        const std::string description = cp1252ToUtf8(choice.food->description);
        // ... unless the vocabulary gives it for the line's words ("chocolate digestives").
        std::vector<std::string> words = foldedWords(utf8ToCp1252(foodText));
        for (std::string& w : words)
            w = FoodSearch::singular(w);
        bool named = false;
        for (std::size_t from = 0; from < words.size() && !named; ++from)
            for (std::size_t to = from + 1; to <= words.size() && to <= from + 5 && !named; ++to) {
                const auto it = m_synonyms.find(
                    keyOfWords({words.begin() + static_cast<long>(from), words.begin() + static_cast<long>(to)}));
                named = it != m_synonyms.end() && it->second->ndb == choice.food->ndb;
            }
        for (const char* w : {"COATED", "COVERED"})
            if (!named && lineHasWord(description, w) && !lineHasWord(line, w)) choice.weak = true;
    }
    // A spice the vocabulary names by a word the line writes in the plural, which the vocabulary
    // does not list, where the table names another food by the word ("2 peppers, cut into
    // chunks" are no black pepper but sweet peppers): not sure.
    if (choice.food && !choice.weak && choice.food->group == "0200") {
        for (const std::string& w : foldedWords(utf8ToCp1252(foodText))) {
            const std::string one = FoodSearch::singular(w);
            if (one == w || m_writtenPhrases.count(w)) continue;
            const auto it = m_synonyms.find(one);
            if (it == m_synonyms.end() || it->second->ndb != choice.food->ndb) continue;
            // ... where the table names a food of another kind by that word ("Peppers, sweet").
            const auto& foods = m_database->foods();
            for (std::uint32_t f : searched(one))
                if (foods[f].group != choice.food->group && nameOf(foods[f]) == std::vector<std::string>{one}) {
                    choice.weak = true;
                    break;
                }
        }
    }
    // Meat of another animal than the line names ("lamb blade chops" and a veal blade chop) is
    // worth a look, unless a phrase of the vocabulary holding the animal chose it ("veal stock").
    if (choice.food && !choice.weak) {
        static constexpr const char* Animals[] = {"BEEF",    "PORK",   "LAMB",  "VEAL",  "MUTTON", "GOAT",
                                                  "CHICKEN", "TURKEY", "DUCK",  "GOOSE", "VENISON", "RABBIT"};
        const auto animal = [](const std::string& w) {
            return std::find_if(std::begin(Animals), std::end(Animals), [&](const char* a) { return w == a; }) !=
                   std::end(Animals);
        };
        std::vector<std::string> words = foldedWords(utf8ToCp1252(foodText));
        for (std::string& w : words)
            w = FoodSearch::singular(w);
        std::vector<std::string> own = foldedWords(choice.food->description);
        for (std::string& w : own)
            w = FoodSearch::singular(w);
        const auto holds = [](const std::vector<std::string>& v, const std::string& w) {
            return std::find(v.begin(), v.end(), w) != v.end();
        };
        const bool otherAnimal = std::any_of(own.begin(), own.end(), animal);
        for (std::size_t i = 0; i < words.size() && otherAnimal; ++i) {
            if (!animal(words[i]) || holds(own, words[i])) continue;
            bool named = false;
            for (std::size_t from = 0; from <= i && !named; ++from)
                for (std::size_t to = i + 1; to <= words.size() && to <= from + 5 && !named; ++to) {
                    const auto it = m_synonyms.find(keyOfWords(
                        {words.begin() + static_cast<long>(from), words.begin() + static_cast<long>(to)}));
                    named = it != m_synonyms.end() && (to - from > 1 || it->second->ndb == choice.food->ndb);
                }
            if (!named) choice.weak = true;
        }
        // Mince for a line naming a cut or joint ("lamb fillet", "best end of lamb") is worth a
        // look too, unless a phrase of the vocabulary holding the cut chose it.
        const bool minced = holds(own, "GROUND") && !holds(words, "GROUND") && !holds(words, "MINCE") &&
                            !holds(words, "MINCED");
        for (std::size_t i = 0; i < words.size() && minced && !choice.weak; ++i) {
            const std::string& w = words[i];
            if (!namesCut(w) && w != "FILLET" && w != "STEAK" && w != "CHOP" && w != "CUTLET" && w != "JOINT" &&
                w != "ESCALOPE" && w != "RACK" && w != "END")
                continue;
            bool named = false;
            for (std::size_t from = 0; from <= i && !named; ++from)
                for (std::size_t to = i + 1; to <= words.size() && to <= from + 5 && !named; ++to)
                    named = to - from > 1 && m_synonyms.count(keyOfWords({words.begin() + static_cast<long>(from),
                                                                          words.begin() + static_cast<long>(to)}));
            if (!named) choice.weak = true;
        }
    }
    m_chosen.emplace(std::move(key), choice);
    return choice;
}

FoodChoice RecipeMatcher::withQualities(FoodChoice choice, std::string_view foodText, std::string_view lineText,
                                        bool again) const {
    if (!choice.food) return choice;
    const auto& foods = m_database->foods();
    const std::string lineBytes = utf8ToCp1252(lineText.empty() ? foodText : lineText);
    const Qualities wanted = qualitiesOf(lineBytes);
    const auto unmet = [&](const Food& f, bool tellingOnly) {
        return unmetQualities(wanted, lineBytes, f, tellingOnly);
    };
    // The food the other words name, of the fat or salt the line names ("reduced-fat cheddar" is
    // the cheddar of that kind, not a reduced-fat cheese spread), unless the vocabulary names the
    // food with those words ("low-fat milk").
    if (again && (wanted.fat || wanted.lowSodium)) {
        std::vector<std::string> words = foldedWords(utf8ToCp1252(foodText));
        std::string plain;
        bool dropped = false;
        for (std::string& w : words) {
            w = FoodSearch::singular(w);
            if (isQualifierWord(w)) {
                dropped = true;
                continue;
            }
            plain += (plain.empty() ? "" : " ") + w;
        }
        bool named = false;
        for (std::size_t start = 0; start < words.size() && !named; ++start) {
            const std::vector<std::string> tail(words.begin() + static_cast<long>(start), words.end());
            named = m_synonyms.count(keyOfWords(tail)) && std::any_of(tail.begin(), tail.end(), isQualifierWord);
        }
        if (dropped && !named && !plain.empty()) {
            const std::string text = cp1252ToUtf8(plain);
            FoodChoice other = chooseFoodOnce(text, lineText);
            other.food = withLeanness(other.food, lineText.empty() ? foodText : lineText);
            other = withQualities(other, text, lineText, false);
            // The food the whole text found stays where it meets the line and is of the same
            // name ("reduced-sodium cream of mushroom soup" stays the condensed soup).
            const bool kept = unmet(*choice.food, true) == 0 && !choice.weak && other.food &&
                              nameOf(*other.food) == nameOf(*choice.food);
            if (other.food && !other.weak && !kept) return other;
        }
    }
    const int own = unmet(*choice.food, false);
    if (own == 0) return choice;

    // Another food of the same kind: of the same group and name, holding the line's naming words
    // (and cut) that the food holds; of those that meet more, the one most like it.
    const std::vector<std::string> ownWords = singularWords(choice.food->description);
    std::vector<std::string> required;
    for (std::string& w : foldedWords(utf8ToCp1252(foodText))) {
        w = FoodSearch::singular(w);
        if (isNoise(w) || !stateWords(w).empty() || isPackaging(w) || (describesOnly(w) && !namesCut(w))) continue;
        if (holds(ownWords, w) && std::find(required.begin(), required.end(), w) == required.end())
            required.push_back(w);
    }
    // A cut stays that cut: an imported neck is still the neck, never the mince of the animal.
    for (const std::string& w : ownWords)
        if (namesCut(w) && std::find(required.begin(), required.end(), w) == required.end()) required.push_back(w);
    const std::vector<std::string> name = nameOf(*choice.food);
    const std::string kind = keyOfWords(kindOf(*choice.food));
    const std::vector<std::string> lineWordsFolded = singularWords(lineBytes);
    const auto lineNames = [&](const std::string& w) { return holds(lineWordsFolded, w); };
    std::vector<std::string> queries{kind, keyOfWords(name)};
    if (!required.empty()) queries.push_back(keyOfWords(required));
    std::vector<const char*> qualifiers;
    if (wanted.fat == 1) qualifiers = {"LOWFAT", "LOW FAT", "REDUCED FAT"};
    if (wanted.fat == 2) qualifiers = {"NONFAT", "FAT FREE", "SKIM"};
    if (!wanted.fat && wanted.light) qualifiers = {"LIGHT", "LOW FAT"};
    if (wanted.lowSodium) qualifiers.insert(qualifiers.end(), {"LOW SODIUM", "REDUCED SODIUM"});
    if (wanted.wholeGrain) qualifiers.insert(qualifiers.end(), {"WHOLE WHEAT", "WHOLE GRAIN"});
    if (wanted.lowSugar) qualifiers.insert(qualifiers.end(), {"LOW CALORIE", "NO SUGAR ADDED", "DIET"});
    if (wanted.salted == 1) qualifiers.insert(qualifiers.end(), {"WITH SALT", "SALTED"});
    if (wanted.salted == -1) qualifiers.insert(qualifiers.end(), {"WITHOUT SALT", "UNSALTED"});
    if (wanted.homemade == 1) qualifiers.push_back("HOME PREPARED");
    if (wanted.homemade == -1) qualifiers.push_back("COMMERCIAL");
    if (wanted.sweetened) qualifiers.push_back("SWEETENED");
    if (wanted.unsweetened) qualifiers.push_back("UNSWEETENED");
    for (const char* q : qualifiers)
        queries.push_back(kind + " " + q);
    const std::uint32_t chosenIndex = static_cast<std::uint32_t>(choice.food - foods.data());
    const bool demoted = m_search->demoted(chosenIndex);
    const Food* best = nullptr;
    int bestUnmet = own, bestShared = 0;
    for (const std::string& q : queries) {
        if (q.empty()) continue;
        for (std::uint32_t f : searched(q)) {
            const Food& c = foods[f];
            if (f == chosenIndex || c.group != choice.food->group || (m_search->demoted(f) && !demoted)) continue;
            const std::vector<std::string> itsName = nameOf(c);
            if (itsName.empty() || name.empty() || itsName.front() != name.front()) continue;
            // Never a product of the food the line does not name ("cashew butter" for cashews).
            const std::vector<std::string> itsKind = kindOf(c), ownKind = kindOf(*choice.food);
            if (std::any_of(itsKind.begin(), itsKind.end(), [&](const std::string& w) {
                    return namesProduct(w) && std::find(ownKind.begin(), ownKind.end(), w) == ownKind.end() &&
                           !lineNames(w);
                }))
                continue;
            const std::vector<std::string> its = singularWords(c.description);
            // Nor another cut, nor mince for a cut ("scrag end of lamb" stays the neck).
            if (std::any_of(ownWords.begin(), ownWords.end(),
                            [&](const std::string& w) { return namesCut(w) && !holds(its, w); }) ||
                (holds(its, "GROUND") && !holds(ownWords, "GROUND") && !lineNames("GROUND") && !lineNames("MINCE")))
                continue;
            if (!std::all_of(name.begin(), name.end(), [&](const std::string& w) { return holds(its, w); }) ||
                !std::all_of(required.begin(), required.end(), [&](const std::string& w) { return holds(its, w); }))
                continue;
            const int m = unmet(c, false);
            if (m >= own || m > bestUnmet) continue;
            int shared = 0; // the words both hold, less those only it holds
            for (const std::string& w : its)
                shared += holds(ownWords, w) ? 1 : -1;
            if (!best || m < bestUnmet || shared > bestShared) {
                best = &c;
                bestUnmet = m;
                bestShared = shared;
            }
        }
    }
    if (best) choice.food = best;
    if (unmet(*choice.food, true) == 0) return choice;
    choice.weak = true;
    return choice;
}

// A naming word of the line that neither the food nor a phrase of the vocabulary in the line
// holds, and that tells apart foods of the food's kind: the food that holds it in place of one
// word of its own, as good in the line's qualities and in no other state ("vanilla Greek yogurt"
// is the vanilla one, not the plain one).
FoodChoice RecipeMatcher::withLineWords(FoodChoice choice, std::string_view foodText, std::string_view lineText) const {
    if (!choice.food) return choice;
    const auto& foods = m_database->foods();
    const std::string lineBytes = utf8ToCp1252(lineText.empty() ? foodText : lineText);
    const Qualities wanted = qualitiesOf(lineBytes);
    const std::uint32_t ownIndex = static_cast<std::uint32_t>(choice.food - foods.data());
    const bool demoted = m_search->demoted(ownIndex);
    {
        std::vector<std::string> lineWords;
        for (std::string& w : foldedWords(utf8ToCp1252(foodText)))
            lineWords.push_back(FoodSearch::singular(w));
        std::vector<bool> accounted(lineWords.size());
        // What the food is packed in names no food of its own ("apricot halves in fruit juice"
        // are no fruit salad).
        for (std::size_t i = 0; i < lineWords.size(); ++i) {
            if (lineWords[i] != "IN") continue;
            std::size_t end = i + 1;
            while (end < lineWords.size() && end < i + 4 && !isMedium(lineWords[end]))
                ++end;
            if (end < lineWords.size() && isMedium(lineWords[end]))
                for (std::size_t k = i; k <= end; ++k)
                    accounted[k] = true;
        }
        for (std::size_t from = 0; from < lineWords.size(); ++from)
            for (std::size_t to = from + 1; to <= lineWords.size() && to <= from + 5; ++to) {
                // A phrase of several words, or one naming the food ("vanilla" alone is the
                // extract).
                const auto it = m_synonyms.find(keyOfWords(
                    {lineWords.begin() + static_cast<long>(from), lineWords.begin() + static_cast<long>(to)}));
                if (it != m_synonyms.end() && (to - from > 1 || it->second->ndb == choice.food->ndb))
                    for (std::size_t i = from; i < to; ++i)
                        accounted[i] = true;
            }
        const std::vector<std::string> ownWords = singularWords(choice.food->description);
        const int ownUnmet = unmetQualities(wanted, lineBytes, *choice.food, false);
        for (std::size_t i = 0; i < lineWords.size(); ++i) {
            const std::string& w = lineWords[i];
            if (accounted[i] || holds(ownWords, w) || (isNoise(w) && !namesKind(lineWords, i)) ||
                !stateWords(w).empty() || isPackaging(w) || describesOnly(w) || isQualifierWord(w))
                continue;
            const Food* other = nullptr;
            std::vector<std::uint32_t> found = searched(keyOfWords(kindOf(*choice.food)) + " " + w);
            const std::vector<std::uint32_t>& byName = searched(keyOfWords(nameOf(*choice.food)) + " " + w);
            found.insert(found.end(), byName.begin(), byName.end());
            for (std::uint32_t f : found) {
                const Food& c = foods[f];
                if (f == ownIndex || c.group != choice.food->group || (m_search->demoted(f) && !demoted)) continue;
                const std::vector<std::string> its = singularWords(c.description);
                if (!holds(its, w) || unmetQualities(wanted, lineBytes, c, false) > ownUnmet) continue;
                // The word given up is a common one, a qualifier ("plain", "vanilla", "brown"),
                // never the rare word that names the food ("canola"); a grain's or a curd's size
                // gives way to the one the line names ("medium-grain" for "long-grain").
                // Nor a word the line holds ("short-grain brown rice" is no white rice).
                const bool size = namesKind(lineWords, i);
                int lost = 0;
                for (const std::string& o : ownWords)
                    if (!holds(its, o) && std::find(lineWords.begin(), lineWords.end(), o) != lineWords.end())
                        lost += 3;
                    else if (!holds(its, o) && !(size && (o == "LONG" || o == "MEDIUM" || o == "SHORT" ||
                                                          o == "SMALL" || o == "LARGE"))) {
                        std::size_t count = 0;
                        for (std::uint64_t bits : foodsWithWord(o))
                            count += static_cast<std::size_t>(std::popcount(bits));
                        const bool form = o == "POWDERED" || o == "POWDER" || o == "LIQUID" || o == "DRY" ||
                                          o == "GRANULATED" || o == "FLAKES" || o == "PASTE";
                        lost += count >= 50 || form ? 1 : 3;
                    }
                const bool newState = std::any_of(its.begin(), its.end(), [&](const std::string& x) {
                    return !holds(ownWords, x) && !stateWords(x).empty();
                });
                if (lost <= 2 && !newState) {
                    other = &c;
                    break;
                }
            }
            if (other) {
                choice.food = other;
                break;
            }
        }
    }

    return choice;
}

const Food* RecipeMatcher::uncanned(const Food& food) const {
    const auto& foods = m_database->foods();
    const std::vector<std::string> kind = kindOf(food);
    const std::vector<std::string> name = nameOf(food);
    for (std::uint32_t f : searched(keyOfWords(kind))) {
        const Food& c = foods[f];
        if (c.group != food.group || m_search->demoted(f)) continue;
        std::vector<std::string> its = foldedWords(c.description);
        for (std::string& w : its)
            w = FoodSearch::singular(w);
        const auto has = [&](const std::string& w) { return std::find(its.begin(), its.end(), w) != its.end(); };
        if (nameOf(c) != name || !std::all_of(kind.begin(), kind.end(), has) || !has("RAW")) continue;
        if (std::none_of(its.begin(), its.end(),
                         [](const std::string& w) { return !stateWords(w).empty() && w != "RAW"; }))
            return &c;
    }
    return &food;
}

const Food* RecipeMatcher::wholeBird(const Food& food, bool skin) const {
    if (food.group != "0500") return nullptr;
    const auto& foods = m_database->foods();
    // Words a whole-bird entry may hold beside its kind ("Duck, wild", "Chicken, broilers or
    // fryers"): none of a part, a cut, an added solution or giblets.
    std::vector<std::string> allowed = kindOf(food);
    {
        // With the notes in brackets ("Squab, (pigeon)").
        const std::size_t second = food.description.find(',', food.description.find(',') + 1);
        for (std::string& w : foldedWords(std::string_view(food.description).substr(0, second)))
            allowed.push_back(FoodSearch::singular(w));
    }
    for (const char* w : {"MEAT", "AND", "SKIN", "ONLY", "RAW", "WHOLE", "DOMESTICATED", "BROILER", "FRYER", "OR"})
        allowed.push_back(w);
    const auto allows = [&](const std::string& w) { return std::find(allowed.begin(), allowed.end(), w) != allowed.end(); };
    const std::vector<std::string> name = nameOf(food);
    if (name.empty()) return nullptr;
    const Food* best = nullptr;
    int bestShared = -1;
    for (std::uint32_t f : searched(name.front() + std::string(skin ? " MEAT SKIN RAW" : " MEAT ONLY RAW"))) {
        const Food& c = foods[f];
        if (c.group != food.group || nameOf(c) != name) continue;
        std::vector<std::string> its = foldedWords(c.description);
        for (std::string& w : its)
            w = FoodSearch::singular(w);
        const auto has = [&](const char* w) { return std::find(its.begin(), its.end(), w) != its.end(); };
        if (!std::all_of(its.begin(), its.end(), allows) || !has("MEAT") || !has("RAW") || has("SKIN") != skin)
            continue;
        int shared = 0;
        for (const std::string& w : kindOf(food))
            shared += std::find(its.begin(), its.end(), w) != its.end();
        if (shared > bestShared) {
            best = &c;
            bestShared = shared;
        }
    }
    return best;
}

// Minced meat of the leanness the line states ("5% fat beef mince", "93/7 ground turkey"): the
// same entry at the nearest leanness the table has, within five points.
const Food* RecipeMatcher::withLeanness(const Food* food, std::string_view text) const {
    if (!food) return food;
    const std::vector<std::string> own = foldedWords(food->description);
    if (std::find(own.begin(), own.end(), "GROUND") == own.end()) return food;
    const int lean = statedLeanness(text);
    if (lean == 0) return food;
    std::vector<std::string> query = kindOf(*food);
    if (std::find(query.begin(), query.end(), "GROUND") == query.end()) query.push_back("GROUND");
    const std::vector<std::string> alike = withoutLeanness(*food);
    const auto& foods = m_database->foods();
    const Food* best = food;
    int bestOff = describedLeanness(*food) ? std::abs(describedLeanness(*food) - lean) : 6;
    for (std::uint32_t f : searched(keyOfWords(query))) {
        const int described = describedLeanness(foods[f]);
        if (described == 0 || std::abs(described - lean) >= bestOff || withoutLeanness(foods[f]) != alike) continue;
        bestOff = std::abs(described - lean);
        best = &foods[f];
    }
    return best;
}

FoodChoice RecipeMatcher::chooseFoodOnce(std::string_view foodText, std::string_view lineText) const {
    FoodChoice choice;
    const auto& foods = m_database->foods();

    // The food's words, folded and singular, up to an aside; packaging and media apart.
    std::vector<std::string> all;   // the words as written, without packaging, media and asides
    std::vector<std::string> words; // the words that name the food: no noise, no states
    std::vector<const char*> hints; // the states and media the line names
    {
        // A word joined by hyphens to words on both sides is part of a name, never the start
        // of an aside ("ready-to-roll icing").
        const std::string text = utf8ToCp1252(foodText);
        std::vector<std::string> folded;
        std::vector<bool> joined;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
            const std::vector<std::string> part = foldedWords(std::string_view(text).substr(at, end - at));
            for (std::size_t k = 0; k < part.size(); ++k) {
                folded.push_back(part[k]);
                joined.push_back(k > 0 && k + 1 < part.size());
            }
            at = end + 1;
        }
        std::vector<std::string> raw;
        for (std::size_t k = 0; k < folded.size(); ++k) {
            std::string w = FoodSearch::singular(folded[k]);
            // Where the food comes from names no food: "piquillo peppers from a jar".
            if (w == "FROM" && !raw.empty()) {
                std::size_t next = k + 1;
                while (next < folded.size() && (folded[next] == "A" || folded[next] == "AN" || folded[next] == "THE"))
                    ++next;
                if (next < folded.size() && isPackaging(FoodSearch::singular(folded[next]))) break;
            }
            // "mixed nuts" is a food, and so are "dried mixed herbs".
            if (!joined[k] && beginsAside(w) && std::any_of(raw.begin(), raw.end(), [](const std::string& r) {
                    return !isNoise(r) && stateWords(r).empty();
                }))
                break;
            raw.push_back(std::move(w));
        }
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const std::string& w = raw[i];
            if (w == "IN") {
                // "in spring water", "in olive oil": the medium chooses, the words name nothing.
                std::size_t end = i + 1;
                while (end < raw.size() && end < i + 4 && !isMedium(raw[end]))
                    ++end;
                if (end < raw.size() && isMedium(raw[end])) {
                    hints.push_back(raw[end] == "WATER"   ? "WATER"
                                    : raw[end] == "OIL"   ? "OIL"
                                    : raw[end] == "BRINE" ? "BRINE"
                                    : raw[end] == "SYRUP" ? "SYRUP"
                                                          : "JUICE");
                    i = end;
                    continue;
                }
                // "baked beans in tomato sauce", "meatballs in gravy": the sauce the food comes
                // in names no other food.
                end = i + 1;
                while (end < raw.size() && end < i + 4 && raw[end] != "SAUCE" && raw[end] != "GRAVY")
                    ++end;
                if (i > 0 && end < raw.size() && (raw[end] == "SAUCE" || raw[end] == "GRAVY")) {
                    // Fish tinned in tomato sauce has entries of its own ("sardines in tomato
                    // sauce"): the sauce chooses among the foods of the kind, as a medium does.
                    if (std::find(raw.begin() + static_cast<long>(i), raw.begin() + static_cast<long>(end), "TOMATO") !=
                        raw.begin() + static_cast<long>(end))
                        hints.push_back("TOMATO");
                    i = end;
                    continue;
                }
            }
            // "Oven-ready" says how a bird is sold, never which bird.
            if (w == "OVEN" && i + 1 < raw.size() && raw[i + 1] == "READY") {
                ++i;
                continue;
            }
            if (isPackaging(w)) {
                if (w == "TIN" || w == "CAN") hints.push_back("CANNED");
                continue;
            }
            all.push_back(w);
        }
    }
    // The states named anywhere in the line ("bow tie noodles, cooked").
    bool sprigs = false; // a herb counted in sprigs or bunches, which are fresh
    const auto addStates = [&](std::string_view text) {
        const std::vector<std::string> folded = foldedWords(utf8ToCp1252(text));
        // "chicken thighs, skin on": the poultry entry "meat and skin" (only poultry has such
        // entries; a skin-on fish fillet is the fish).
        const bool poultry = std::any_of(all.begin(), all.end(), [](const std::string& w) {
            return w == "CHICKEN" || w == "TURKEY" || w == "DUCK" || w == "GOOSE";
        });
        // Bone-in poultry is sold with its skin ("chicken pieces, bone in").
        for (std::size_t i = 0; poultry && i + 1 < folded.size(); ++i)
            if ((folded[i] == "SKIN" && (folded[i + 1] == "ON" || folded[i + 1] == "SCORED" ||
                                         folded[i + 1] == "LEFT" || folded[i + 1] == "INTACT")) ||
                (folded[i] == "WITH" && folded[i + 1] == "SKIN") || (folded[i] == "BONE" && folded[i + 1] == "IN"))
                hints.push_back("SKIN");
        // ... and skinless poultry the "meat only" entry ("skinless chicken wings").
        for (std::size_t i = 0; poultry && i < folded.size(); ++i)
            if (folded[i] == "SKINLESS" || folded[i] == "SKINNED" ||
                (folded[i] == "SKIN" && i + 1 < folded.size() && folded[i + 1] == "REMOVED") ||
                (folded[i] == "SKIN" && i > 0 && (folded[i - 1] == "NO" || folded[i - 1] == "WITHOUT")))
                hints.push_back("ONLY");
        for (const std::string& w : folded) {
            const std::vector<const char*> state = stateWords(w);
            if (!state.empty()) hints.push_back(state.front());
            // "1 x 400g tin butter beans": bought in a tin.
            if (w == "TIN" || w == "TINS" || w == "CAN" || w == "CANS") hints.push_back("CANNED");
            // Sprigs and bunches are of fresh herbs and greens ("a few sprigs of tarragon"); only
            // a fresh fish is scaled or gutted.
            if (w == "SPRIG" || w == "SPRIGS" || w == "BUNCH" || w == "BUNCHES" || w == "SCALED" || w == "GUTTED")
                hints.push_back("RAW");
            sprigs = sprigs || w == "SPRIG" || w == "SPRIGS" || w == "BUNCH" || w == "BUNCHES";
        }
    };
    addStates(foodText);
    addStates(lineText);
    std::sort(hints.begin(), hints.end(), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    hints.erase(
        std::unique(hints.begin(), hints.end(), [](const char* a, const char* b) { return !std::strcmp(a, b); }),
        hints.end());
    for (std::size_t i = 0; i < all.size(); ++i)
        if ((!isNoise(all[i]) || namesKind(all, i)) && stateWords(all[i]).empty()) words.push_back(all[i]);

    // A food's name is a few words: a long run of words (a sentence, junk) is searched by its
    // last ones only, so that one line never costs more than a few searches.
    constexpr std::size_t MostWords = 6;
    if (all.size() > MostWords) all.erase(all.begin(), all.end() - MostWords);
    if (words.size() > MostWords) words.erase(words.begin(), words.end() - MostWords);

    // How many of a food's description words meet the line's states and media.
    const auto hintsMet = [&](const Food& f) {
        if (hints.empty()) return 0;
        const std::vector<std::string> own = foldedWords(f.description);
        int met = 0;
        for (const char* h : hints)
            met += meetsState(own, f.group, h);
        return met;
    };
    // The line names a fresh or raw food and `food` is dried ("fresh tarragon", which the
    // table has only dried).
    const bool fresh =
        std::find_if(hints.begin(), hints.end(), [](const char* h) { return !std::strcmp(h, "RAW"); }) != hints.end();
    const auto driedForFresh = [&](const Food& f) {
        if (!fresh) return false;
        // Sprigs or a bunch of a herb the table has only among its spices ("a bunch of sage").
        if (sprigs && f.group == "0200" && !nameOf(f).empty() && nameOf(f).front() == "SPICE") return true;
        // Nor is a tinned fish a fresh one ("fresh sardines", which the table has only tinned).
        if (f.group == "1500" && lineHasWord(cp1252ToUtf8(f.description), "CANNED")) return true;
        for (const std::string& w : foldedWords(f.description))
            if (w == "DRIED" || w == "DEHYDRATED" || w == "DRY") return true;
        return false;
    };
    // The line names a cooked or dried food and `food` is not one: cooked grains and dried
    // mushrooms weigh nothing like raw ones (herbs and spices are dried as sold).
    const auto stateUnmet = [&](const Food& f, bool canned = true) {
        const std::vector<std::string> own = foldedWords(f.description);
        for (const char* h : hints) {
            const std::string_view state(h);
            // Poultry with its skin or without, as the line says ("turkey drumsticks, skinned").
            if ((state == "SKIN" || state == "ONLY") && f.group == "0500") {
                if (std::find(own.begin(), own.end(), h) == own.end()) return true;
                continue;
            }
            // Frozen milk, yogurt or cream is another food ("frozen yogurt"); frozen vegetables,
            // fish or meat are the food.
            if (state == "FROZEN" && f.group == "0100") {
                if (std::find(own.begin(), own.end(), "FROZEN") == own.end()) return true;
                continue;
            }
            if (state != "COOKED" && state != "BOILED" && state != "DRIED" && (state != "CANNED" || !canned) &&
                state != "SMOKED")
                continue;
            // Herbs and spices are dried as sold, and so are raw pulses and grains.
            if (state == "DRIED" && (f.group == "0200" || ((f.group == "1600" || f.group == "2000") &&
                                                           std::find(own.begin(), own.end(), "RAW") != own.end())))
                continue;
            // Smoked fish and poultry have entries of their own; smoked cheese, ham, sausage or
            // paprika is the food.
            if (state == "SMOKED" && f.group != "1500" && f.group != "0500") continue;
            if (state == "CANNED" && f.group == "1400") continue; // a can of a drink is the drink
            if (!meetsState(foldedWords(f.description), f.group, h)) return true;
        }
        // Packed in another medium than the line names ("jackfruit in brine" is no syrup pack).
        for (const char* h : hints) {
            if (!isMedium(h)) continue;
            const std::vector<std::string> own = foldedWords(f.description);
            if (std::find(own.begin(), own.end(), h) != own.end()) continue;
            for (const std::string& w : own)
                if (isMedium(w)) return true;
        }
        return false;
    };
    // A concentrate, a mix or a dehydrated form the line does not name ("lemonade" is no
    // frozen concentrate, "alfredo sauce" no dry mix).
    const auto unnamedForm = [&](const Food& f) {
        for (const std::string& w : foldedWords(f.description)) {
            if (w != "CONCENTRATE" && w != "MIX" && w != "DEHYDRATED") continue;
            // "Dried" names the dehydrated form ("dried onion flakes").
            if (w == "DEHYDRATED" &&
                std::any_of(hints.begin(), hints.end(), [](const char* h) { return !std::strcmp(h, "DRIED"); }))
                continue;
            if (std::find(all.begin(), all.end(), w) == all.end()) return true;
        }
        return false;
    };
    // A form the line names that changes the food (granules, powder, paste), which neither the
    // food's description nor the vocabulary's phrase accounts for: "garlic granules" are no raw
    // garlic.
    const auto formUnmet = [&](const Food& f, const std::vector<std::string>& accounted) {
        std::vector<std::string> own = foldedWords(f.description);
        for (std::string& w : own)
            w = FoodSearch::singular(w);
        for (const std::string& w : all) {
            if (w != "GRANULE" && w != "POWDER" && w != "PASTE" && w != "FLAKE") continue;
            if (w != "PASTE" && f.group == "0200") continue; // a spice is sold ground: "cumin powder", "chilli flakes"
            // Flakes of fish or cheese are the fish or the cheese broken up ("salmon flakes").
            if (w == "FLAKE" && (f.group == "1500" || f.group == "0100")) continue;
            if (std::find(accounted.begin(), accounted.end(), w) != accounted.end()) continue;
            const bool held = std::any_of(own.begin(), own.end(), [&](const std::string& o) {
                if (w == "PASTE") return o == "PASTE" || o == "PUREE";
                if (w == "FLAKE") return o.starts_with("FLAKE") || o == "DRIED" || o == "DEHYDRATED" || o == "DRY";
                return o.starts_with("POWDER") || o.starts_with("GRANULE") || o == "GRANULATED" || o == "GROUND" ||
                       o == "DRY" || o == "DRIED";
            });
            if (!held) return true;
        }
        return false;
    };
    // A food sold with sugar added ("Cherries, sweet, frozen, sweetened", "..., heavy syrup
    // pack", "Nuts, almonds, honey roasted"), and whether the line names any.
    const auto sugarWord = [](const std::string& w) {
        return w == "SWEETENED" || w == "SUGAR" || w == "SYRUP" || w == "HONEY" || w == "GLAZED" || w == "CANDIED" ||
               w == "SUGARED" || w == "FROSTED";
    };
    const auto sweetened = [&](const Food& f) {
        for (const std::string& w : foldedWords(f.description))
            if (w != "SUGAR" && sugarWord(w)) return true;
        return false;
    };
    // A food whose name holds a product the line does not name ("Pineapple juice, frozen
    // concentrate" for pineapple chunks).
    const auto productUnnamed = [&](const Food& f) {
        for (const std::string& w : nameOf(f))
            if (namesProduct(w) && std::find(all.begin(), all.end(), w) == all.end()) return true;
        return false;
    };
    const bool lineNamesSalt = std::any_of(
        all.begin(), all.end(), [](const std::string& w) { return w == "SALTED" || w == "SALT" || w == "SALTY"; });
    // Dried fruit is the dried entry even when that is sold sweetened (dried mango).
    const bool sugarNamed =
        std::any_of(all.begin(), all.end(), sugarWord) || std::any_of(hints.begin(), hints.end(), [](const char* h) {
            return !std::strcmp(h, "SYRUP") || !std::strcmp(h, "DRIED");
        });
    // A branded item whose maker's word the line holds ("Cheerios", "Prego traditional sauce"),
    // or a snack named by the line's words exactly ("tortilla chips"): what the line means.
    const auto meantAsNamed = [&](const Food& f) {
        std::string_view rest = f.description;
        // The maker's word counts in the name or in the last part that names a product by
        // capitals, never in a maker's name before another product of the maker ("Candies, MARS
        // SNACKFOOD US, M&M's Milk Chocolate Candies" is no Mars bar).
        std::size_t lastNamed = 0;
        for (std::size_t i = rest.find(','); i != std::string_view::npos && i + 2 < rest.size(); i = rest.find(',', i + 1))
            if (rest[i + 1] == ' ' && rest[i + 2] >= 'A' && rest[i + 2] <= 'Z') lastNamed = i;
        const std::size_t firstComma = rest.find(',');
        std::size_t capitals = 0;
        std::string word;
        for (std::size_t i = 0; i <= rest.size(); ++i) {
            const char c = i < rest.size() ? rest[i] : ' ';
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                word += c;
                capitals += c >= 'A' && c <= 'Z';
                continue;
            }
            if ((i < firstComma || i > lastNamed) && word.size() >= 3 && capitals == word.size() &&
                std::find(all.begin(), all.end(), FoodSearch::singular(word)) != all.end())
                return true;
            word.clear();
            capitals = 0;
        }
        if (f.group != "2500") return false;
        for (int part = 0; part < 2; ++part) {
            std::vector<std::string> name = nameOf(f, part);
            std::vector<std::string> named(words.begin(), words.end());
            std::sort(name.begin(), name.end());
            std::sort(named.begin(), named.end());
            if (!name.empty() && name == named) return true;
        }
        return false;
    };
    // A food whose name is the line's own word made of another food the line does not name
    // ("Cheese spread" for "light spread", "Peanut butter" for "butter"; "Salad dressing" and
    // "Animal fat" name no other food).
    const auto madeOfUnnamed = [&](const Food& f) {
        const std::vector<std::string> name = nameOf(f);
        if (name.size() < 2 || words.empty() || name.back() != words.back()) return false;
        const std::string& first = name.front();
        return !describesOnly(first) && m_foodNames.count(first) &&
               std::find(all.begin(), all.end(), first) == all.end();
    };
    // Among the foods of `food`'s kind, the one that meets the most of the line's states, then
    // shares the most words with `food` ("Pasta, dry, enriched" cooked is "Pasta, cooked,
    // enriched"), then ranks first.
    const auto inState = [&](const Food* food, const std::string& query) -> const Food* {
        if (!food || hints.empty()) return food;
        const int wanted = static_cast<int>(hints.size());
        // "Boiled" is met by "cooked" too, but a microwaved potato is not a boiled one.
        const auto holds = [&](const Food& f, const char* w) {
            const std::vector<std::string> own = foldedWords(f.description);
            return std::find(own.begin(), own.end(), w) != own.end();
        };
        const bool boiled =
            std::any_of(hints.begin(), hints.end(), [](const char* h) { return !std::strcmp(h, "BOILED"); });
        if (hintsMet(*food) == wanted && (!boiled || holds(*food, "BOILED"))) return food;
        const std::vector<std::string> own = foldedWords(food->description);
        // The line's own words a food holds ("in light syrup" is the light syrup pack).
        const auto lineWordsOf = [&](const Food& f) {
            std::vector<std::string> held;
            for (const std::string& w : foldedWords(f.description))
                if (std::find(all.begin(), all.end(), FoodSearch::singular(w)) != all.end()) held.push_back(w);
            std::sort(held.begin(), held.end());
            return static_cast<int>(std::unique(held.begin(), held.end()) - held.begin());
        };
        // The states met, the line's own state word before a like one ("boiled" potatoes are not
        // microwaved).
        const auto statesOf = [&](const Food& f) {
            int exact = 0;
            for (const std::string& w : foldedWords(f.description))
                for (const char* h : hints)
                    exact += w == h;
            return hintsMet(f) * 1000 + exact * 100;
        };
        const auto score = [&](const Food& f) {
            int shared = 0;
            for (const std::string& w : foldedWords(f.description))
                shared += std::find(own.begin(), own.end(), w) != own.end();
            // Salt is a line of its own in a recipe: cooked without it before with it, and nuts
            // unsalted unless the line says salted.
            const std::string folded = foldCase(f.description);
            const bool salted = folded.find("WITH SALT") != std::string::npos ||
                                (folded.find("SALTED") != std::string::npos &&
                                 folded.find("UNSALTED") == std::string::npos && !lineNamesSalt);
            // Meat injected with a solution is the retail form the line does not name.
            const bool solution = folded.find("ADDED SOLUTION") != std::string::npos &&
                                  std::find(all.begin(), all.end(), "SOLUTION") == all.end();
            return statesOf(f) + lineWordsOf(f) * 3 + shared * 2 - salted - (solution ? 5 : 0);
        };
        const Food* chosen = food;
        int best = score(*food);
        // Another food only for a state better met or more of the line's words: "smoked
        // cheddar", which the table has not, stays cheddar rather than a cheese spread sharing
        // more words with it.
        const int ownStates = statesOf(*food), ownLineWords = lineWordsOf(*food);
        // Only a food of the same kind: the same group, and no branded, baby or restaurant item
        // unless the food is one.
        const bool demoted = m_search->demoted(static_cast<std::uint32_t>(food - foods.data()));
        // ... named by the same first word, holding every word searched for whole ("canned cola"
        // is never "pina colada, canned").
        // A herb's dried form is named after "Spices" ("Basil, fresh" and "Spices, basil, dried").
        const auto kindName = [](const Food& f) {
            std::vector<std::string> name = nameOf(f);
            return !name.empty() && name.front() == "SPICE" ? nameOf(f, 1) : name;
        };
        const auto herbs = [](const Food& f) { return f.group == "0200" || f.group == "1100"; };
        const std::vector<std::string> named = kindName(*food);
        const auto sameKind = [&](const Food& f, const std::vector<std::string>& searchedWords) {
            if ((f.group != food->group &&
                 !(herbs(f) && herbs(*food) && (f.group == "0200") != (food->group == "0200"))) ||
                (m_search->demoted(static_cast<std::uint32_t>(&f - foods.data())) && !demoted))
                return false;
            const std::vector<std::string> name = kindName(f);
            if (name.empty() || named.empty() || name.front() != named.front()) return false;
            std::vector<std::string> its = foldedWords(f.description);
            for (std::string& w : its)
                w = FoodSearch::singular(w);
            // Joining words aside ("flesh and skin" holds for "cooked in skin, flesh").
            for (const std::string& q : searchedWords)
                if (q != "AND" && q != "OR" && std::find(its.begin(), its.end(), FoodSearch::singular(q)) == its.end())
                    return false;
            return true;
        };
        // A variety the table gives only its raw food ("Peaches, yellow, raw") is no other food in a
        // tin or packed in juice, syrup, water, brine or oil: the food's name alone finds those,
        // though only entries that name no variety of their own ("Peaches, canned, juice pack",
        // never "Beans, kidney, canned" for black beans). Frozen, cooked or skinned is not asked
        // of the name alone: "frozen yogurt" and "Turkey, canned, meat only" are other foods.
        const bool packed = std::any_of(hints.begin(), hints.end(), [](const char* h) {
            return !std::strcmp(h, "CANNED") || isMedium(h);
        });
        const std::string kindQuery = keyOfWords(kindOf(*food)), nameQuery = keyOfWords(nameOf(*food));
        // The kind with the description's third part ("Pork, cured, bacon"): a kind of many
        // entries ("Pork, cured" is mostly ham) may hold the food's own past the first found.
        std::string partQuery;
        {
            std::vector<std::string> part = nameOf(*food, 2);
            part.erase(std::remove_if(part.begin(), part.end(),
                                      [](const std::string& w) { return !stateWords(w).empty() || w == "UNPREPARED"; }),
                       part.end());
            // ... a name, never a cut or part ("breast": the kind's other entries are as good).
            const bool cut = std::any_of(part.begin(), part.end(), [](const std::string& w) {
                return namesCut(w) || describesOnly(w) || w == "MEAT" || w == "SKIN";
            });
            if (!part.empty() && !cut && !kindQuery.empty()) partQuery = kindQuery + " " + keyOfWords(part);
        }
        const std::string queries[] = {query, kindQuery,
                                       !packed || nameQuery == kindQuery ? std::string() : nameQuery, partQuery};
        for (const std::string& q : queries) {
            if (q.empty()) continue;
            const bool byName = &q == &queries[2];
            for (std::uint32_t f : searched(q)) {
                if (!sameKind(foods[f], foldedWords(q))) continue;
                if (byName && kindOf(foods[f]).size() != nameOf(foods[f]).size()) continue;
                // Sugar the line does not name makes another food: frozen cherries are not the
                // sweetened frozen ones, which hold half as many calories again.
                if (sweetened(foods[f]) && !sweetened(*food) && !sugarNamed) continue;
                // Nor does a state lead to a concentrate, a mix, a dehydrated form or a product the
                // line does not name: frozen pineapple chunks are not frozen pineapple juice
                // concentrate, a frozen banana no banana powder.
                if ((unnamedForm(foods[f]) && !unnamedForm(*food)) ||
                    (productUnnamed(foods[f]) && !productUnnamed(*food)))
                    continue;
                const int s = score(foods[f]);
                if (s > best && (statesOf(foods[f]) > ownStates || lineWordsOf(foods[f]) > ownLineWords)) {
                    best = s;
                    chosen = &foods[f];
                }
            }
        }
        return chosen;
    };

    // The first of the foods a search found, or the first that the words name exactly
    // ("pineapple juice" is "Pineapple juice, canned", not "Pineapple, canned, juice pack").
    const auto firstFound = [&](const std::vector<std::uint32_t>& found,
                                const std::vector<std::string>& phrase) -> const Food* {
        if (found.empty()) return nullptr;
        const auto named = [&](const Food& f) {
            const auto fits = [&](const std::vector<std::string>& name) {
                if (name.size() < phrase.size() || (phrase.size() < 2 && name.size() != phrase.size())) return false;
                return std::equal(phrase.begin(), phrase.end(), name.begin());
            };
            // "Fish, perch, mixed species", "Beverages, rice milk": the kind after the group's word.
            return fits(nameOf(f)) || fits(nameOf(f, 1));
        };
        // A word met only where the description says what the food is without ("Salmon,
        // canned, without skin and bones") is not met: such foods come last.
        const auto meets = [&](const Food& f) {
            std::vector<std::string> kept;
            std::string_view rest = f.description;
            while (!rest.empty()) {
                const std::size_t comma = rest.find(',');
                const std::vector<std::string> part = foldedWords(rest.substr(0, comma));
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
                if (!part.empty() && (part[0] == "WITHOUT" || part[0] == "EXCLUDING" || part[0] == "NO")) continue;
                for (std::size_t i = 0; i < part.size(); ++i) {
                    if (part[i] == "NON")
                        ++i; // "non-soy"
                    else
                        kept.push_back(FoodSearch::singular(part[i]));
                }
            }
            for (const std::string& p : phrase)
                if (std::none_of(kept.begin(), kept.end(), [&](const std::string& k) { return k.starts_with(p); }))
                    return false;
            return true;
        };
        // Ways of cooking or packing the line does not name ("peaches" are not "Peaches, canned,
        // heavy syrup pack").
        const auto unnamed = [&](const Food& f) {
            int count = 0;
            for (const std::string& w : foldedWords(f.description))
                if ((w == "COOKED" || w == "SYRUP" || w == "FRIED") &&
                    std::find(all.begin(), all.end(), w) == all.end())
                    ++count;
            return count;
        };
        const int first = unnamed(foods[found.front()]);
        for (std::uint32_t f : found)
            if (named(foods[f]) && meets(foods[f]) && (f == found.front() || !m_search->demoted(f)) &&
                unnamed(foods[f]) <= first)
                return &foods[f];
        for (std::uint32_t f : found)
            if (meets(foods[f])) return &foods[f];
        return &foods[found.front()];
    };

    // A name the database words differently (the lookup's cooking synonyms), as the whole of
    // `phrase`: the entry, or null.
    const auto synonymOf = [&](const std::vector<std::string>& phrase) -> const CookingSynonyms::Entry* {
        const auto it = m_synonyms.find(keyOfWords(phrase));
        return it == m_synonyms.end() ? nullptr : it->second;
    };
    const auto fromSynonym = [&](const CookingSynonyms::Entry& e, const std::vector<std::string>& phrase) {
        FoodChoice c;
        if (e.none) {
            c.none = true;
            return c;
        }
        // Tomato purée is a paste in a British kitchen but the thinner purée in an American
        // one: measured in cups, cans or ounces, the line is American.
        if (keyOfWords(phrase) == "TOMATO PUREE") {
            for (const std::string& w : foldedWords(utf8ToCp1252(lineText)))
                if (w == "CUP" || w == "CUPS" || w == "CAN" || w == "CANS" || w == "OZ" || w == "OUNCE" ||
                    w == "OUNCES" || w == "PINT" || w == "QUART") {
                    c.food = inState(m_database->findByNdb("11547"), {}); // Tomato products, canned, puree
                    if (c.food) return c;
                }
        }
        if (e.ndb.empty()) {
            const std::string query = keyOfWords(e.words);
            std::vector<std::string> singular;
            for (const std::string& w : e.words)
                singular.push_back(FoodSearch::singular(w));
            c.food = inState(firstFound(searched(query), singular), query);
        } else {
            const Food* f = m_database->findByNdb(e.ndb);
            c.food = inState(f, {});
            if (e.standIn && c.food == f && f) {
                std::string name;
                for (const std::string& w : phrase)
                    name += (name.empty() ? "" : " ") + w;
                for (char& ch : name)
                    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
                c.note = "nearest food: the table has no " + cp1252ToUtf8(name);
            }
        }
        return c;
    };
    // Bought in a tin: a tin or can before the food's words ("1 x 567g tin new potatoes", "tinned
    // carrots"), not a baking tin after them ("butter, for the tin").
    const bool boughtTinned = [&] {
        const std::vector<std::string> food = foldedWords(utf8ToCp1252(foodText));
        const auto tin = [](const std::string& w) {
            return w == "TIN" || w == "TINS" || w == "CAN" || w == "CANS" || w == "TINNED" || w == "CANNED";
        };
        if (std::any_of(food.begin(), food.end(), [&](const std::string& w) { return w == "TINNED" || w == "CANNED"; }))
            return true;
        for (const std::string& w : foldedWords(utf8ToCp1252(lineText))) {
            if (!food.empty() && w == food.front()) return false;
            if (tin(w)) return true;
        }
        return false;
    }();
    // Tinned fruit, vegetables, fish, poultry or pulses that the vocabulary's food is not the tinned form
    // of ("tin new potatoes" is no raw potato): worth a look.
    const auto tinUnmet = [&](const Food& f) {
        return boughtTinned &&
               (f.group == "0900" || f.group == "1100" || f.group == "1500" || f.group == "1600" ||
                f.group == "0500") &&
               !meetsState(foldedWords(f.description), f.group, "CANNED");
    };
    // A synonym with its describing words ("chopped tomatoes", "tinned tomatoes").
    for (std::size_t start = 0; start + 1 < all.size(); ++start) {
        const std::vector<std::string> tail(all.begin() + static_cast<long>(start), all.end());
        if (const CookingSynonyms::Entry* e = synonymOf(tail)) {
            FoodChoice c = fromSynonym(*e, tail);
            // A state the line names that the vocabulary's food is not in ("dried coriander leaf"
            // is no fresh coriander) makes it worth a look, as it does a food the search finds; a
            // tin the line names may be the baking tin.
            c.weak = c.food && (driedForFresh(*c.food) || stateUnmet(*c.food, false) || formUnmet(*c.food, tail) ||
                                tinUnmet(*c.food));
            // An animal named before the phrase where the food is of another ("moose stew meat"
            // is no beef chuck).
            if (c.food && !c.weak && start > 0) {
                std::vector<std::string> own = foldedWords(c.food->description);
                for (std::string& o : own)
                    o = FoodSearch::singular(o);
                const bool other = std::any_of(own.begin(), own.end(), [&](const std::string& o) {
                    return m_animals.count(o) && std::find(all.begin(), all.begin() + static_cast<long>(start), o) ==
                                                     all.begin() + static_cast<long>(start);
                });
                for (std::size_t i = 0; other && !c.weak && i < start; ++i)
                    c.weak = m_animals.count(all[i]) && std::find(own.begin(), own.end(), all[i]) == own.end();
            }
            if (c.food || c.none) return c;
        }
    }
    if (words.empty()) return choice;

    // A food the words do not name though it shares them: one whose name begins with a product
    // or part the line does not name ("Egg, goose" for a goose, "Oil, olive" for olives), one
    // made of something else the line does not name ("Pastrami, turkey" for pastrami), or
    // another cut of the animal than the line names ("tunnel-boned leg" for a boned shoulder).
    const auto inLine = [&](const std::string& w) { return std::find(all.begin(), all.end(), w) != all.end(); };
    const auto otherFood = [&](const Food& f) {
        // "Buttermilk" names milk.
        const auto named = [&](const std::string& w) {
            return std::any_of(all.begin(), all.end(), [&](const std::string& l) { return l.ends_with(w); });
        };
        for (const std::string& w : nameOf(f))
            for (const char* made : {"EGG", "FAT", "OIL", "JUICE", "FLOUR", "MILK", "BUTTER", "PASTE", "POWDER",
                                     "VINEGAR", "EXTRACT", "WINE", "LIQUEUR", "STOCK", "BROTH", "SOUP"})
                if (w == made && !named(w)) return true;
        std::vector<std::string> own = foldedWords(f.description);
        for (std::string& w : own)
            w = FoodSearch::singular(w);
        for (const char* other : {"TURKEY", "CHICKEN", "IMITATION", "MEATLESS", "VEGETARIAN", "VEGGIE"})
            if (std::find(own.begin(), own.end(), other) != own.end() && !inLine(other)) return true;
        // A dish or product, not meat or fish, whose name holds an animal the line does not name
        // ("Soup, tomato beef with noodle" for cream of tomato soup).
        const bool meat = f.group == "0500" || f.group == "0700" || f.group == "1000" || f.group == "1300" ||
                          f.group == "1500" || f.group == "1700";
        for (int part = 0; part < 2 && !meat; ++part)
            for (const std::string& w : nameOf(f, part))
                if (m_animals.count(w) && !inLine(w)) return true;
        // ... nor one that holds none of the meat the line names ("pork pie" is no peach pie).
        if (!meat)
            for (const std::string& w : all)
                if (m_animals.count(w) && std::find(own.begin(), own.end(), w) == own.end()) return true;
        // A coating the line names that the food does not hold ("yoghurt-coated raisins" are no
        // chocolate-coated ones).
        for (std::size_t i = 1; i < all.size(); ++i)
            if ((all[i] == "COATED" || all[i] == "COVERED" || all[i] == "DIPPED") &&
                std::find(own.begin(), own.end(), all[i - 1]) == own.end())
                return true;
        const auto isCut = [&](const std::string& w) {
            return std::any_of(std::begin(Cuts), std::end(Cuts),
                               [&](const char* c) { return w.find(c) != std::string::npos; });
        };
        const auto covers = [](const std::vector<std::string>& in, const std::string& cut) {
            return std::any_of(in.begin(), in.end(),
                               [&](const std::string& w) { return w.find(cut) != std::string::npos; });
        };
        bool lineCut = false, lineCutMet = false;
        for (const std::string& w : all)
            if (namesCut(w)) {
                lineCut = true;
                lineCutMet = lineCutMet || covers(own, w);
            }
        if (!lineCut || lineCutMet) return false;
        // The line's cut is missing: another cut the food names is another food.
        return std::any_of(own.begin(), own.end(), [&](const std::string& w) {
            return isCut(w) && std::none_of(all.begin(), all.end(), [&](const std::string& l) {
                       return w.find(l) != std::string::npos && isCut(l);
                   });
        });
    };

    // How much each word tells: rare words (a fish's, a cut's name) far more than common ones
    // ("fillet", "fresh"). A word the database lacks tells the most, as the rarest would.
    const double foodTotal = static_cast<double>(m_search->foodCount());
    const double rarest = std::log(foodTotal + 1);
    std::vector<double> weight(words.size());
    std::vector<bool> known(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::size_t count = 0;
        for (std::uint64_t bits : foodsWithWord(words[i]))
            count += static_cast<std::size_t>(std::popcount(bits));
        known[i] = count > 0;
        // A word only the synonyms know ("yoghurt") tells what a fairly rare word tells, not the
        // most: "coconut yoghurt" is not met by plain yoghurt.
        const double unknown = m_synonymWords.count(words[i]) ? std::log((foodTotal + 1) / 50) : rarest;
        weight[i] = count > 0 ? std::log((foodTotal + 1) / static_cast<double>(count)) : unknown;
    }
    // What the words tell in all, the describing ones aside ("florets", "ball").
    double total = 0;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (!describesOnly(words[i])) total += weight[i];

    // Every choice of the words that holds one naming a food (or is a name of the synonyms):
    // those with the food's own word first (the last word that does not only describe:
    // "almonds" in "flaked almonds", "tuna" in "tuna steaks"), then the most telling (then more
    // words, then later ones); the first that names a food decides.
    const std::size_t n = words.size();
    std::size_t head = n;
    for (std::size_t i = n; i-- > 0 && head == n;)
        if (!describesOnly(words[i])) head = i;
    struct Subset {
        std::uint32_t bits;
        double weight;
        int later;
        bool head;
    };
    std::vector<Subset> subsets;
    for (std::uint32_t bits = 1; bits < (1U << n); ++bits) {
        Subset s{bits, 0, 0, head < n && (bits & (1U << head)) != 0};
        bool naming = false;
        std::vector<std::string> phrase;
        for (std::size_t i = 0; i < n; ++i)
            if (bits & (1U << i)) {
                s.weight += weight[i];
                s.later += static_cast<int>(i);
                naming = naming || !describesOnly(words[i]);
                phrase.push_back(words[i]);
            }
        if (naming || synonymOf(phrase)) subsets.push_back(s);
    }
    std::sort(subsets.begin(), subsets.end(), [](const Subset& a, const Subset& b) {
        if (a.head != b.head) return a.head;
        if (std::abs(a.weight - b.weight) > 1e-9) return a.weight > b.weight;
        if (std::popcount(a.bits) != std::popcount(b.bits)) return std::popcount(a.bits) > std::popcount(b.bits);
        return a.later > b.later;
    });
    int searches = 0;
    for (const Subset& s : subsets) {
        bool ambiguous = false;
        std::vector<std::string> phrase;
        bool allKnown = true;
        for (std::size_t i = 0; i < n; ++i)
            if (s.bits & (1U << i)) {
                phrase.push_back(words[i]);
                allKnown = allKnown && known[i];
            }
        if (const CookingSynonyms::Entry* e = synonymOf(phrase)) {
            choice = fromSynonym(*e, phrase);
        } else if (allKnown) {
            FoodSearch::FoodSet set = foodsWithWord(phrase.front());
            for (std::size_t k = 1; k < phrase.size(); ++k) {
                const FoodSearch::FoodSet& more = foodsWithWord(phrase[k]);
                for (std::size_t b = 0; b < set.size(); ++b)
                    set[b] &= more[b];
            }
            if (std::none_of(set.begin(), set.end(), [](std::uint64_t b) { return b != 0; })) continue;
            const std::string query = keyOfWords(phrase);
            const auto& found = searched(query);
            if (found.empty()) continue;
            choice.food = inState(firstFound(found, phrase), query);
            // One word naming foods of two kinds ("Cookies, fudge" and "Candies, fudge"): which
            // the cook means is not sure.
            if (choice.food && phrase.size() == 1) {
                const auto namedBy = [&](const Food& f) { return nameOf(f, 0) == phrase || nameOf(f, 1) == phrase; };
                if (namedBy(*choice.food))
                    for (std::uint32_t f : found)
                        if (namedBy(foods[f]) && foods[f].group != choice.food->group && !m_search->demoted(f) &&
                            nameOf(foods[f], 0) != nameOf(*choice.food, 0)) {
                            ambiguous = true;
                            break;
                        }
            }
        } else {
            // Words only a synonym inside the phrase may know: a few searches at most.
            bool synonymKnows = true;
            for (std::size_t i = 0; i < n; ++i)
                if ((s.bits & (1U << i)) && !known[i]) synonymKnows = synonymKnows && m_synonymWords.count(words[i]);
            if (!synonymKnows || ++searches > 4) continue;
            const std::string query = keyOfWords(phrase);
            const auto& found = searched(query);
            if (found.empty()) continue;
            choice.food = inState(firstFound(found, phrase), query);
        }
        if (!choice.food && !choice.none) continue;
        // Describing words never lead to a branded, baby or restaurant item: fewer words then.
        if (choice.food && m_search->demoted(static_cast<std::uint32_t>(choice.food - foods.data())) &&
            std::any_of(phrase.begin(), phrase.end(), [](const std::string& w) { return describesOnly(w); })) {
            choice = {};
            continue;
        }
        // A food that meets little of what the words tell is marked for a look.
        // So is a branded, baby, fast-food or restaurant item, which no plain word means, a food
        // that is not the product the line ends in, and a dried food for a fresh one.
        bool product = true;
        if (choice.food && namesProduct(words.back())) {
            std::vector<std::string> own = foldedWords(choice.food->description);
            product = std::any_of(own.begin(), own.end(),
                                  [&](const std::string& w) { return FoodSearch::singular(w) == words.back(); });
        }
        // Whether the phrase holds every word that names ("beef" is not all of "beef cheeks").
        const auto namesAll = [&](std::uint32_t bits) {
            for (std::size_t i = 0; i < n; ++i)
                if (!(bits & (1U << i)) && (!describesOnly(words[i]) || namesCut(words[i]))) return false;
            return true;
        };
        // A product word alone names no food: "black bean paste" is no almond paste, though both
        // are pastes.
        if (choice.food && product && head < n && namesProduct(words[head]) && !synonymOf(phrase)) {
            bool other = false, otherMet = false;
            for (std::size_t i = 0; i < n; ++i)
                if (i != head && !describesOnly(words[i]) && !namesProduct(words[i])) {
                    other = true;
                    otherMet = otherMet || (s.bits & (1U << i));
                }
            product = !other || otherMet;
        }
        // The line's own word must name the food's kind, not a flavour or a note at its end
        // ("liquid smoke" is no "almonds, oil roasted, smoke flavor").
        bool kindNamed = true;
        if (choice.food && head < n && s.head && !synonymOf(phrase)) {
            std::vector<std::string> kind;
            for (int part = 0; part < 3; ++part)
                for (const std::string& w : nameOf(*choice.food, part))
                    kind.push_back(w);
            kindNamed =
                std::any_of(kind.begin(), kind.end(), [&](const std::string& w) { return w.starts_with(words[head]); });
        }
        choice.weak =
            choice.food && (s.weight < 0.6 * total || (head < n && !s.head) || !product || !kindNamed ||
                            (otherFood(*choice.food) && !(synonymOf(phrase) && namesAll(s.bits))) ||
                            (m_search->demoted(static_cast<std::uint32_t>(choice.food - foods.data())) &&
                             !(namesAll(s.bits) && meantAsNamed(*choice.food))) ||
                            driedForFresh(*choice.food) || stateUnmet(*choice.food) || unnamedForm(*choice.food) ||
                            formUnmet(*choice.food, synonymOf(phrase) ? phrase : std::vector<std::string>()) ||
                            (!synonymOf(phrase) && madeOfUnnamed(*choice.food)) || ambiguous);
        return choice;
    }
    return choice;
}

std::optional<std::size_t> RecipeMatcher::fittingPortion(const Food& food, std::string_view unit) const {
    const FoodPortion* portions = m_database->portionsBegin(food);
    const AmountInMeasure b = inBuilderMeasure(1, unit);
    if (unitFamily(unit) == MeasureFamily::Volume || unit == "pinch" || unit == "dash") {
        // The unit's own portion before another volume, a plain one ("cup") before a form
        // ("cup, with hulls").
        std::optional<std::size_t> best;
        int bestRank = 4;
        for (std::size_t i = 0; i < food.portionCount; ++i) {
            const PortionMeasure m = classifyMeasure(m_database->measureOf(portions[i]));
            if (!m.standard || !isVolumeMeasure(m.measure)) continue;
            const int rank = (m.measure == b.measure ? 0 : 2) + (m.qualifier.empty() ? 0 : 1);
            if (rank < bestRank) {
                bestRank = rank;
                best = i;
            }
        }
        return best;
    }
    if (unitFamily(unit) == MeasureFamily::Weight) {
        const std::size_t preferred = defaultPortion(*m_database, food);
        if (food.portionCount > 0) {
            const PortionMeasure m = classifyMeasure(m_database->measureOf(portions[preferred]));
            if (m.standard && isVolumeMeasure(m.measure)) return preferred;
        }
        return food.portionCount; // "100 g"
    }
    if (unit.empty()) {
        // A plain count ("3 eggs"): the portion of one whole thing, the one the lookup offers
        // first where that is a count (a large egg, a medium apple, a clove of garlic).
        if (food.portionCount > 0) {
            const std::size_t preferred = defaultPortion(*m_database, food);
            const std::string& measure = m_database->measureOf(portions[preferred]);
            if (!classifyMeasure(measure).standard && !portionNames(measure, "slice")) return preferred;
        }
        for (const char* size : {"medium", "large", "whole", "head", "small"}) {
            for (std::size_t i = 0; i < food.portionCount; ++i)
                if (!classifyMeasure(m_database->measureOf(portions[i])).standard &&
                    portionNames(m_database->measureOf(portions[i]), size))
                    return i;
        }
        for (std::size_t i = 0; i < food.portionCount; ++i) {
            const PortionMeasure m = classifyMeasure(m_database->measureOf(portions[i]));
            if (!m.standard && !portionNames(m_database->measureOf(portions[i]), "slice")) return i;
        }
        return std::nullopt;
    }
    // A counting word's own portion, not a volume or weight of the things ("cup, pieces"): the
    // one it begins before one it only names ("medium" before "slice, medium"), and of several
    // sizes the medium one ("stalk, medium").
    std::optional<std::size_t> named;
    int namedRank = 4;
    for (std::size_t i = 0; i < food.portionCount; ++i) {
        const std::string& measure = m_database->measureOf(portions[i]);
        if (classifyMeasure(measure).standard || !portionNames(measure, unit)) continue;
        const std::vector<std::string> words = foldedWords(measure);
        const bool first = !words.empty() && portionNames(words.front(), unit);
        const int rank = (first ? 0 : 2) + (lineHasWord(cp1252ToUtf8(measure), "MEDIUM") ? 0 : 1);
        if (rank < namedRank) {
            namedRank = rank;
            named = i;
        }
    }
    if (named) return named;
    // A rib of celery is what USDA calls a stalk.
    if (unit == "rib") return fittingPortion(food, "stalk");
    // A tin is what USDA calls a can, a pot or a tub (of yoghurt, of cream) its container.
    if (unit == "tin" || unit == "pot" || unit == "tub") {
        const char* usda = unit == "tin" ? "can" : "container";
        for (std::size_t i = 0; i < food.portionCount; ++i)
            if (portionNames(m_database->measureOf(portions[i]), usda)) return i;
    }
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
    if (!measured(unit)) {
        if (record.UniqueMeasure == -1 && portionNames(trimSpaces(record.Measure1), unit))
            return trimSpaces(record.Measure1);
        if (unit != "pinch" && unit != "dash") return {};
    }
    const AmountInMeasure b = inBuilderMeasure(1, unit);
    for (const std::string& m : offered)
        if (m == b.measure) return m;
    for (const std::string& m : offered)
        if (convertAmount(1, unit, m) > 0) return m;
    return {};
}

} // namespace

MatchedLine RecipeMatcher::matchWith(const ReadIngredient& line, const IngredientRecord& record, MatchSource source,
                                     std::string_view ndb) const {
    MatchedLine m;
    m.line = line;
    m.source = source;
    m.record = record;
    m.ndb = std::string(ndb);
    m.note = line.note;
    const auto addNote = [&](const std::string& text) { m.note += (m.note.empty() ? "" : "; ") + text; };
    if (!line.hasQuantity || line.severalFoods) {
        m.note = line.severalFoods ? line.note : "no amount";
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
    if (measured(line.unit) || line.unit == "pinch" || line.unit == "dash") {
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
    const AmountInMeasure b = inBuilderMeasure(line.quantity, line.unit);
    if (bestMeasure != b.measure && bestMeasure != line.unit && measured(line.unit))
        addNote(quantityColumnText(line.quantity) + " " + line.unit + " as " + bestMeasure);
    m.amountOff = bestError > 0.02;
    if (bestError > 0.02)
        addNote(cookQuantityText(bestAmount) + " " + bestMeasure + " read, " + bestHeld.text + " " + bestMeasure +
                " held");
    NutritionTotals totals;
    AccumulateLine(totals, record, bestMeasure, bestHeld.value, 1);
    m.calories = totals.Calories;
    return m;
}

namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string gramsText(double grams) {
    return cookQuantityText(grams >= 10 ? std::round(grams) : std::round(grams * 10) / 10) + " g";
}

} // namespace

MatchedLine RecipeMatcher::match(const ReadIngredient& line) const {
    MatchedLine none;
    none.note = line.note;
    if (line.heading) {
        none.note = "sub heading";
        return none;
    }
    if (line.food.empty()) {
        none.note = "no close food";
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
    // A line naming two foods ("salt and pepper") offers neither: the reader's note says why.
    if (line.severalFoods) return none;
    FoodChoice choice = chooseFood(line.food, line.text);
    // A cube that is the food's form ("1 beef stock cube"): the food sold in cubes, when the table
    // has it so.
    if (line.unit == "cube") {
        const FoodChoice cubed = chooseFood(line.food + " cube", line.text);
        if (cubed.food && !cubed.weak) {
            const std::vector<std::string> words = foldedWords(cubed.food->description);
            if (std::any_of(words.begin(), words.end(), [](const std::string& w) { return w.starts_with("CUBE"); }))
                choice = cubed;
        }
    }
    // A counting word that with the food makes a name of its own ("1 rack of lamb" is the rack
    // cut, "1 vanilla pod" a pod, not vanilla extract): the food of that name.
    if (!line.unit.empty() && !measured(line.unit) && line.unit != "cube") {
        for (const std::string& phrase : {line.unit + " of " + line.food, line.food + " " + line.unit}) {
            std::vector<std::string> words = foldedWords(utf8ToCp1252(phrase));
            bool named = m_synonyms.count(keyOfWords(words)) > 0;
            for (std::string& w : words)
                w = FoodSearch::singular(w);
            named = named || m_synonyms.count(keyOfWords(words)) > 0;
            if (!named) continue;
            const FoodChoice own = chooseFood(phrase, line.text);
            if (own.food || own.none) {
                choice = own;
                break;
            }
        }
    }
    // A bracket that is wholly a name of the vocabulary names the food where the words before it
    // found nothing sure ("1 small bottle gourd (lauki)"), or, in two words or more, a food of
    // another kind ("4 drumsticks (moringa pods)" are no chicken); "rajma (red kidney beans)"
    // stays the dried beans, "stock (chicken)" stock.
    for (std::size_t open = line.text.find('('); open != std::string::npos; open = line.text.find('(', open + 1)) {
        const std::size_t close = line.text.find(')', open);
        if (close == std::string::npos) break;
        const std::string inside = line.text.substr(open + 1, close - open - 1);
        std::vector<std::string> words = foldedWords(utf8ToCp1252(inside));
        for (std::string& w : words)
            w = FoodSearch::singular(w);
        const bool sure = choice.food && !choice.weak;
        if (words.empty() || (words.size() < 2 && sure)) continue;
        if (!m_synonyms.count(keyOfWords(words))) continue;
        const FoodChoice own = chooseFood(inside, line.text);
        if (sure && (!own.food || own.food->group == choice.food->group)) continue;
        if (own.food || own.none) {
            choice = own;
            break;
        }
    }
    // A plain count of a food the line does not say is tinned or packed ("2 plum tomatoes", not
    // "8 anchovy fillets in oil", nor "20 salted anchovies", kept in salt) is of the fresh food,
    // where the vocabulary or the search gave the tinned one.
    const auto packed = [&] {
        for (const char* w : {"CAN", "CANS", "TIN", "TINS", "CANNED", "TINNED", "OIL", "WATER", "BRINE", "SYRUP",
                              "JUICE", "SALT", "SALTED", "PACKED", "CURED", "PICKLED", "PRESERVED", "JAR", "JARRED"})
            if (lineHasWord(line.text, w)) return true;
        return false;
    };
    if (choice.food && line.hasQuantity && line.unit.empty() && !packed() &&
        (choice.food->group == "0900" || choice.food->group == "1100") &&
        lineHasWord(cp1252ToUtf8(choice.food->description), "CANNED"))
        choice.food = uncanned(*choice.food);
    // A bird counted whole ("1 free-range chicken (1.5kg)", "2 wood pigeons", "a 3 lb chicken"),
    // or a weight of a bare bird that only a whole one weighs ("1.8kg chicken"), is the bird as
    // bought: the whole-bird entry with its skin, unless the line says the skin is off, and the
    // weight as bought is the amount. A part, a cut or a cooked bird the line names keeps its
    // entry.
    if (choice.food && line.hasQuantity && !choice.none) {
        const std::vector<std::string> folded = foldedWords(utf8ToCp1252(line.text));
        const std::vector<std::string> foodWords = foldedWords(utf8ToCp1252(line.food));
        const auto says = [&](const std::vector<std::string>& words, const char* w) {
            return std::find(words.begin(), words.end(), w) != words.end();
        };
        bool part = false;
        for (std::string w : foodWords) {
            w = FoodSearch::singular(w);
            for (const char* p : {"BREAST", "THIGH", "LEG", "WING", "DRUMSTICK", "DRUMETTE", "WINGETTE", "BACK",
                                  "NECK", "CROWN", "FILLET", "SUPREME", "TENDER", "TENDERLOIN", "GIBLET", "LIVER",
                                  "HEART", "GIZZARD", "MEAT", "MINCE", "MINCED", "GROUND", "PIECE", "PORTION",
                                  "QUARTER", "MARYLAND", "CARCASS", "FRAME", "BONE", "FAT", "SKIN", "OYSTER",
                                  "FOOT", "FEET", "CUBE", "CUBED", "STRIP", "CHUNK", "SLICE", "JOINT", "HALF",
                                  "COOKED", "ROAST", "ROASTED", "ROTISSERIE", "SMOKED", "LEFTOVER", "SHREDDED",
                                  "DICED", "CONFIT", "STEAK", "ESCALOPE", "CUTLET", "LOIN", "SHOULDER"})
                part = part || w == p;
        }
        const double grams = line.statedGrams > 0 ? line.statedGrams
                             : unitFamily(line.unit) == MeasureFamily::Weight
                                 ? convertAmount(line.quantity, line.unit, "g")
                                 : 0;
        // Counted whole: a plain count or a size, or the weight each a count states; never a
        // counting word of parts ("4 pieces of chicken").
        const bool countedWhole = line.unit.empty() || line.unit == "small" || line.unit == "medium" ||
                                  line.unit == "large" || line.unit == "extra large" || line.unit == "whole";
        for (const char* w : {"COOKED", "ROASTED", "ROTISSERIE", "LEFTOVER", "SMOKED", "BRAISED", "GRILLED", "FRIED",
                              "POACHED", "SHREDDED", "BONELESS"})
            part = part || says(folded, w);
        if (!part && choice.food->group == "0500" &&
            (countedWhole || says(foodWords, "WHOLE") || grams >= 900)) {
            bool skin = true;
            for (std::size_t i = 0; i < folded.size(); ++i)
                if (folded[i] == "SKINLESS" || folded[i] == "SKINNED" ||
                    (folded[i] == "SKIN" && i + 1 < folded.size() &&
                     (folded[i + 1] == "REMOVED" || folded[i + 1] == "OFF")) ||
                    (folded[i] == "SKIN" && i > 0 && (folded[i - 1] == "NO" || folded[i - 1] == "WITHOUT")))
                    skin = false;
            if (const Food* whole = wholeBird(*choice.food, skin)) choice.food = whole;
        }
    }
    // Bones for stock or their marrow ("2kg beef bones", "marrow bones") are no food the table
    // holds.
    if (choice.food) {
        const std::vector<std::string> words = foldedWords(utf8ToCp1252(line.food));
        // ... though a joint on the bone is the joint.
        if (words.size() >= 2 && FoodSearch::singular(words.back()) == "BONE" && words[words.size() - 2] != "THE" &&
            words[words.size() - 2] != "ON")
            choice.food = nullptr;
    }
    // A citrus fruit zested or juiced gives only its zest or juice ("1 orange, zested"), unless
    // the fruit goes in too ("zested, then cut into wedges").
    const auto wholeUsed = [&] {
        for (const char* w : {"CUT", "WEDGE", "WEDGES", "SLICED", "SLICE", "SLICES", "SEGMENTED", "SEGMENTS", "CHOPPED",
                              "HALVED", "QUARTERED"})
            if (lineHasWord(line.note, w)) return true;
        return false;
    };
    if (choice.food && !choice.weak && choice.food->group == "0900" && !wholeUsed()) {
        for (const auto& [done, part] : {std::pair{"ZESTED", " zest"}, std::pair{"JUICED", " juice"}}) {
            if (!lineHasWord(line.note, done)) continue;
            const FoodChoice own = chooseFood(line.food + part, line.text);
            if (own.food && !own.weak && own.food->group == "0900" &&
                lineHasWord(cp1252ToUtf8(own.food->description), part[1] == 'z' ? "PEEL" : "JUICE"))
                choice = own;
        }
    }
    const Food* food = choice.food;
    if (!food) {
        none.note = (line.note.empty() ? "" : line.note + "; ") + "no close food";
        return none;
    }
    // What the choice of food and amount add to the reader's note.
    std::vector<std::string> notes;
    if (!choice.note.empty()) notes.push_back(choice.note);
    bool weak = choice.weak;
    bool amountGuessed = false;
    const auto finish = [&](MatchedLine m) {
        if (weak) notes.insert(notes.begin(), "check the food");
        for (const std::string& n : notes)
            m.note += (m.note.empty() ? "" : "; ") + n;
        m.weak = weak;
        m.amountGuessed = amountGuessed;
        return m;
    };
    const auto uncounted = [&](const std::string& why) {
        MatchedLine m;
        m.source = MatchSource::Usda;
        m.ndb = food->ndb;
        m.record = mapPortion(*m_database, *food, defaultPortion(*m_database, *food)).record;
        m.note = line.note;
        notes.push_back(why);
        return finish(m);
    };
    if (!line.hasQuantity) {
        // Nothing to count: the note says only that.
        MatchedLine m = uncounted("");
        m.note = "no amount";
        return m;
    }
    // A food that meets only part of what the words tell is offered, never counted: the cook
    // chooses.
    if (weak) return uncounted("not counted");

    // The amount the cook meant, as the portion it fits or as grams.
    ReadIngredient amount = line;
    const auto inGrams = [&](double grams) {
        amount.quantity = grams;
        amount.unit = "g";
        amount.decimalWritten = true;
    };
    // A can drained counts its solids: about two thirds of the can's net weight.
    const bool drained = lineHasWord(line.text, "DRAINED");
    const auto drainedSolids = [&](double netGrams) {
        const double solids = netGrams * 2 / 3;
        inGrams(solids);
        notes.push_back("drained: " + gramsText(solids) + " of solids counted, 2/3 of the can");
    };
    if (unitFamily(line.unit) == MeasureFamily::Weight && drained &&
        (lineHasWord(line.text, "CAN") || lineHasWord(line.text, "CANS") || lineHasWord(line.text, "TIN") ||
         lineHasWord(line.text, "TINS")))
        drainedSolids(convertAmount(line.quantity, line.unit, "g"));
    const bool counted = !measured(amount.unit) && amount.unit != "pinch" && amount.unit != "dash";
    if (line.statedGrams > 0 && (counted || unitFamily(amount.unit) == MeasureFamily::Volume)) {
        // A weight the line states wins over a count, whose portion is USDA's average or a
        // typical weight ("8 chicken thighs (about 2 lb/900 g)"), and over a volume of what is
        // shredded or chopped, which packs loosely ("2 cups shredded cheddar (8 oz)").
        inGrams(line.statedGrams);
        notes.push_back("the stated " + gramsText(line.statedGrams) + " counted");
        if (drained && (line.unit == "can" || line.unit == "tin"))
            drainedSolids(line.statedGrams); // "2 tins of chickpeas (400g each), drained"
    }
    std::optional<std::size_t> portion(fittingPortion(*food, amount.unit));
    // A size the food has no portion of is only a size ("1 small garlic clove" is a clove).
    if (!portion &&
        (amount.unit == "small" || amount.unit == "medium" || amount.unit == "large" || amount.unit == "extra large")) {
        amount.unit.clear();
        portion = fittingPortion(*food, amount.unit);
    }
    const bool counting = !measured(amount.unit) && amount.unit != "pinch" && amount.unit != "dash";
    // A plain count counts what the line's last word names ("2 duck legs", "4 tuna steaks"):
    // USDA's portion of that name, else of one whole thing; a vague portion of one ("unit",
    // "cubic inch") gives way to a typical weight.
    std::string lastWord;
    if (amount.unit.empty()) {
        // The thing counted, before the medium it is packed in ("sardine fillets in tomato sauce"
        // counts fillets).
        std::vector<std::string> words = foldedWords(utf8ToCp1252(line.food));
        for (std::size_t i = 1; i < words.size(); ++i)
            if (words[i] == "IN" || words[i] == "WITH") {
                words.resize(i);
                break;
            }
        if (!words.empty()) lastWord = lowerAscii(FoodSearch::singular(words.back()));
        // A portion named by another word of the line where the last word has none and names no
        // part ("12 cherry tomatoes" count cherry ones; "4 duck legs" are no ducks).
        const auto otherWordPortion = [&]() -> std::optional<std::size_t> {
            const std::string last = words.empty() ? std::string() : FoodSearch::singular(words.back());
            if (last.empty() || describesOnly(last) || namesCut(last) || last == "CROWN") return std::nullopt;
            for (std::size_t i = 0; i + 1 < words.size(); ++i) {
                const std::string word = lowerAscii(FoodSearch::singular(words[i]));
                if (isNoise(words[i]) || word.size() < 3) continue;
                const std::optional<std::size_t> named = fittingPortion(*food, word);
                if (!named || *named >= food->portionCount) continue;
                const std::vector<std::string> measure =
                    foldedWords(m_database->measureOf(m_database->portionsBegin(*food)[*named]));
                if (!measure.empty() && portionNames(measure.front(), word)) return named;
            }
            return std::nullopt;
        };
        if (!measured(lastWord) && lastWord != "pinch" && lastWord != "dash") {
            std::optional<std::size_t> own =
                lastWord.empty() ? std::optional<std::size_t>() : fittingPortion(*food, lastWord);
            // Only a portion that begins with the word ("leg", "breast, bone removed"): one that
            // names a kind of the food itself ("Italian tomato" for "2 tomatoes") is no part of it.
            if (own && *own < food->portionCount) {
                const std::vector<std::string> measure =
                    foldedWords(m_database->measureOf(m_database->portionsBegin(*food)[*own]));
                if (measure.empty() || !portionNames(measure.front(), lastWord)) own.reset();
            }
            if (!own) own = otherWordPortion();
            if (own.has_value()) {
                portion = own.value();
            } else if (portion && *portion < food->portionCount) {
                const std::vector<std::string> measure =
                    foldedWords(m_database->measureOf(m_database->portionsBegin(*food)[*portion]));
                const bool vague = !measure.empty() && (measure[0] == "UNIT" || measure[0] == "CUBIC" ||
                                                        measure[0] == "SERVING" || measure[0] == "NLEA");
                if (vague && (typicalCountWeight(lastWord, *food) > 0 || typicalCountWeight("", *food) > 0))
                    portion = std::optional<std::size_t>(std::nullopt);
                // A bare serving is no piece ("20 chocolate chips" are not 20 servings).
                else if (measure.size() == 1 && measure[0] == "SERVING")
                    portion = std::optional<std::size_t>(std::nullopt);
            }
        }
    }
    // A count of small things: a portion that is a package, loaf or container is no one of them
    // ("6 mini cheeses", "4 sardine fillets in tomato sauce"), nor one far heavier than a typical
    // one of what is counted, of this kind of food ("4 slices baguette", "8 gherkins"). A size the line names ("mini",
    // "baby", "new potatoes", "small") takes a typical weight of that size where there is one;
    // else a baby one is a quarter of the whole one and a small one USDA's small portion.
    const bool namesSmall = amount.unit == "small" || lineHasWord(line.text, "MINI") ||
                            lineHasWord(line.text, "BABY") || lineHasWord(line.text, "LITTLE");
    if (counting && portion && *portion < food->portionCount) {
        const FoodPortion& p = m_database->portionsBegin(*food)[*portion];
        const std::vector<std::string> measure = foldedWords(m_database->measureOf(p));
        const double each = static_cast<double>(p.grams) / static_cast<double>(std::max<Milli>(p.amount, 1));
        const std::string counted = amount.unit.empty() ? lastWord : amount.unit;
        const bool whole = !measure.empty() && (measure[0] == "PACKAGE" || measure[0] == "LOAF" ||
                                                measure[0] == "CONTAINER" || measure[0] == "CAN" ||
                                                measure[0] == "JAR" || measure[0] == "TUB" || measure[0] == "BOX");
        const double typical = counted.empty() ? 0 : typicalCountWeight(counted, *food);
        if (whole && amount.unit.empty() && !lastWord.empty() && !portionNames(measure[0], lastWord) &&
            (namesSmall || typical > 0))
            portion = std::optional<std::size_t>(std::nullopt);
        else if (!counted.empty() && typicalCountWeight(counted, *food, true) > 0 &&
                 each > 2 * typicalCountWeight(counted, *food, true))
            portion = std::optional<std::size_t>(std::nullopt);
    }
    const auto eachOf = [](const FoodPortion& q) {
        return static_cast<double>(q.grams) / static_cast<double>(std::max<Milli>(q.amount, 1));
    };
    std::string size;
    bool quarter = false;
    if (counting && (amount.unit.empty() || amount.unit == "small")) {
        // "Mini", "baby" and "little" are one size: the table's weight of any of them.
        for (const char* word : {"MINI", "BABY", "LITTLE", "NEW"}) {
            if (!lineHasWord(line.text, word)) continue;
            const std::string own = lowerAscii(word);
            for (const std::string& key : {own, std::string("baby"), std::string("mini")})
                if ((key == own || own != "new") && typicalCountWeight(key, *food) > 0) {
                    size = key;
                    break;
                }
            if (!size.empty()) break;
        }
        // A baby one of a food USDA counts only whole (and that is no baby food itself): a quarter
        // of the whole one ("3 baby aubergines", "6 baby courgettes"). A little one is a small one
        // ("1 little red onion").
        bool babyWord = false;
        for (const char* word : {"MINI", "BABY"})
            babyWord = babyWord || (lineHasWord(line.text, word) && !lineHasWord(food->description, word));
        if (size.empty() && babyWord && amount.unit.empty() && portion && *portion < food->portionCount) {
            quarter = true;
        } else if (size.empty() && namesSmall) {
            // USDA's smallest whole portion that names a small size, where it is lighter than the
            // one counted (a slice, thin or small, is no small one).
            std::optional<std::size_t> smallest;
            for (std::size_t i = 0; i < food->portionCount; ++i) {
                const FoodPortion& p = m_database->portionsBegin(*food)[i];
                const std::string& measure = m_database->measureOf(p);
                if (classifyMeasure(measure).standard || !lineHasWord(cp1252ToUtf8(measure), "SMALL") ||
                    portionNames(measure, "slice"))
                    continue;
                if (!smallest || eachOf(p) < eachOf(m_database->portionsBegin(*food)[*smallest])) smallest = i;
            }
            if (smallest && (!portion || *portion >= food->portionCount ||
                             eachOf(m_database->portionsBegin(*food)[*smallest]) <
                                 eachOf(m_database->portionsBegin(*food)[*portion])))
                portion = smallest;
        } else if (!size.empty()) {
            portion = std::optional<std::size_t>(std::nullopt);
        }
    }
    if (portion && counting && *portion < food->portionCount) {
        // A count held as USDA's portion of one: its grams each, so a cook with larger ones sees
        // it. Where the record cannot hold the count in that portion's measure, the grams count.
        const FoodPortion& p = m_database->portionsBegin(*food)[*portion];
        if (amount.unit == "tin") amount.unit = "can";
        double each = static_cast<double>(p.grams) / static_cast<double>(std::max<Milli>(p.amount, 1));
        // A serving named by its pieces ("serving 28 pieces") holds that many: one is a piece.
        double pieces = 1;
        {
            const std::vector<std::string> words = foldedWords(m_database->measureOf(p));
            for (std::size_t i = 1; i + 1 < words.size(); ++i)
                if (words.front() == "SERVING" && FoodSearch::singular(words[i + 1]) == "PIECE" &&
                    std::all_of(words[i].begin(), words[i].end(), [](char c) { return c >= '0' && c <= '9'; }))
                    pieces = std::max(1.0, std::stod(words[i]));
        }
        each /= pieces;
        if (quarter) each /= 4;
        notes.push_back((quarter ? "a quarter of " : "") + shortenMeasure(m_database->measureOf(p), 30) + ": " +
                        gramsText(each) + " each");
        if (quarter || pieces > 1 || measureFor(mapPortion(*m_database, *food, *portion).record, amount.unit).empty()) {
            inGrams(amount.quantity * each);
            portion = fittingPortion(*food, "g");
        }
    }
    if (!portion && counting) {
        // A counting word USDA has no portion of: a typical weight; for a plain count, of the
        // thing the line's last word names ("2 ribeye steaks", "3 turkey legs").
        std::string word = amount.unit;
        double each = 0;
        if (!size.empty()) {
            each = typicalCountWeight(size, *food);
            const std::vector<std::string> words = foldedWords(utf8ToCp1252(line.food));
            word = size + " " + (words.empty() ? std::string("one") : lowerAscii(FoodSearch::singular(words.back())));
        }
        if (!(each > 0) && word.empty() && !lastWord.empty()) {
            each = typicalCountWeight(lastWord, *food);
            if (each > 0) word = lastWord;
        }
        if (!(each > 0)) each = typicalCountWeight(amount.unit, *food);
        if (each > 0) {
            const std::string unit = word.empty() ? std::string("one") : word;
            const bool can = amount.unit == "can" || amount.unit == "tin";
            inGrams(amount.quantity * each);
            notes.push_back(unit + " taken as " + gramsText(each) + " (a typical weight)");
            if (can && drained) drainedSolids(amount.quantity);
            portion = fittingPortion(*food, "g");
        }
    }
    if (!portion &&
        (unitFamily(amount.unit) == MeasureFamily::Volume || amount.unit == "pinch" || amount.unit == "dash")) {
        // No volume portion: the weight the line states, else the volume as the weight of as
        // much water, for a look.
        const AmountInMeasure b = inBuilderMeasure(amount.quantity, amount.unit);
        const double ml = convertAmount(b.amount, b.measure, "ml");
        if (line.statedGrams > 0) {
            inGrams(line.statedGrams);
            notes.push_back("no volume portion: the stated " + gramsText(line.statedGrams) + " counted");
            portion = fittingPortion(*food, "g");
        } else if (ml > 0) {
            inGrams(ml);
            notes.push_back("no volume portion: " + gramsText(ml) + " counted, as water");
            amountGuessed = true;
            portion = fittingPortion(*food, "g");
        }
    }
    if (!portion) return uncounted("no fitting portion");
    IngredientRecord record = mapPortion(*m_database, *food, *portion).record;
    if (*portion < food->portionCount && measureFor(record, amount.unit).empty() &&
        unitFamily(amount.unit) == MeasureFamily::Volume) {
        // A volume portion of a form the name cannot carry ("cup cherry tomatoes"): its grams.
        const FoodPortion& p = m_database->portionsBegin(*food)[*portion];
        const PortionMeasure measure = classifyMeasure(m_database->measureOf(p));
        const AmountInMeasure b = inBuilderMeasure(amount.quantity, amount.unit);
        const double inMeasure = convertAmount(b.amount, b.measure, measure.measure);
        const double perMeasure =
            static_cast<double>(p.grams) / (static_cast<double>(std::max<Milli>(p.amount, 1)) * measure.perUnit);
        if (inMeasure > 0) {
            inGrams(inMeasure * perMeasure);
            notes.push_back("as " + gramsText(amount.quantity) + " by USDA's " +
                            cp1252ToUtf8(m_database->measureOf(p)));
            portion = fittingPortion(*food, "g");
            record = mapPortion(*m_database, *food, *portion).record;
        }
    }
    // Whether a stored ingredient of the same name takes the food's place is the import
    // review's decision (import/ImportReview.h), made over all the rows.
    return finish(matchWith(amount, record, MatchSource::Usda, food->ndb));
}

} // namespace saporel
