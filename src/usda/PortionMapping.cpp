#include "usda/PortionMapping.h"

#include "common/InputCheck.h"
#include "common/PlainStorableText.h"
#include "common/Text.h"
#include "store/MeasureConversion.h"
#include "store/QuantitySetting.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace saporel {

namespace {

struct StandardWord {
    const char* word; // as USDA may spell it, lower case
    const char* measure;
    double perUnit; // of `measure` in one of `word`
};

// Longer spellings first where one begins another ("fl oz" before nothing, "tbsp" before "tbs").
const StandardWord StandardWords[] = {
    {"fl oz", "ml", mlOrGramsPerUnit("fl oz")}, // 30 ml, an eighth of the program's 240 ml cup
    {"cups", "cup", 1},
    {"cup", "cup", 1},
    {"tablespoons", "tbs", 1},
    {"tablespoon", "tbs", 1},
    {"tbsp", "tbs", 1},
    {"tbs", "tbs", 1},
    {"teaspoons", "tsp", 1},
    {"teaspoon", "tsp", 1},
    {"tsp", "tsp", 1},
    {"pints", "pint", 1},
    {"pint", "pint", 1},
    {"quarts", "quart", 1},
    {"quart", "quart", 1},
    {"ounces", "oz", 1},
    {"ounce", "oz", 1},
    {"oz", "oz", 1},
    {"pounds", "lb", 1},
    {"pound", "lb", 1},
    {"lbs", "lb", 1},
    {"lb", "lb", 1},
    {"grams", "g", 1},
    {"gram", "g", 1},
    {"g", "g", 1},
    {"milliliters", "ml", 1},
    {"milliliter", "ml", 1},
    {"ml", "ml", 1},
};

bool endsWord(std::string_view text, std::size_t at) {
    return at == text.size() || text[at] == ' ' || text[at] == ',' || text[at] == '(';
}

// Rounds a / b to the nearest whole number, halves away from zero (a, b >= 0).
Milli divideRounded(Milli a, Milli b) {
    return (a + b / 2) / b;
}

bool containsIgnoreCase(std::string_view text, std::string_view part) {
    return foldCase(text).find(foldCase(part)) != std::string::npos;
}

constexpr std::size_t LongestNameSuffix = 25; // a qualifier longer than this would crowd the name out

// What the wizard's selectors make of `quantity` of `measure`: a weight in tenths, any other
// measure in a fraction of the table or tenths.
double heldQuantity(double quantity, std::string_view measure, bool second) {
    return quantityOfSetting(settingForQuantity(quantity, !isWeightMeasure(measure)), second);
}

bool within(double a, double b, double share) {
    return std::fabs(a - b) <= share * std::fabs(b);
}

} // namespace

namespace {

// The name suffix a standard measure's qualifier gives ("chopped" -> ", chopped"), or "".
std::string qualifierSuffix(const Food& food, const PortionMeasure& m) {
    const std::string qualifier = withoutUnstorable(m.qualifier, TextField::Name);
    if (!qualifier.empty() && qualifier[0] != '(' && qualifier.size() + 2 <= LongestNameSuffix &&
        !containsIgnoreCase(food.description, qualifier))
        return ", " + qualifier;
    return {};
}

std::string nameOfFood(const Food& food) {
    return food.name.empty() ? wholeWords(withoutUnstorable(food.description, TextField::Name), NameFieldSize)
                             : food.name;
}

// The measures of every portion of a food, decided together so that no two portions of it
// end up with the same measure and different grams:
// - a weight whose grams are not its own weight (a yield, "2 oz" of cooked pasta at 128 g) is
//   a unique measure, named by its words ("oz, dry, yields") or "oz serving";
// - a standard measure whose qualifier the name cannot carry is a unique measure when
//   another portion of the food uses the same standard measure ("cup, with hulls, edible
//   yield" beside "cup");
// - unique measures are shortened to whole words, and one that would repeat another of the
//   food keeps more of its words or is numbered.
std::vector<PortionMeasure> foodMeasures(const FoodDatabase& database, const Food& food) {
    std::vector<PortionMeasure> measures;
    const FoodPortion* portions = database.portionsBegin(food);
    for (std::size_t i = 0; i < food.portionCount; ++i) {
        const std::string usda = trimSpaces(database.measureOf(portions[i]));
        PortionMeasure m = classifyMeasure(usda);
        if (m.standard && isWeightMeasure(m.measure)) {
            const double own = static_cast<double>(portions[i].amount) / 1000 * m.perUnit * mlOrGramsPerUnit(m.measure);
            if (!within(static_cast<double>(portions[i].grams) / 1000, own, 0.02)) {
                m.standard = false;
                m.measure =
                    shortenMeasure(withoutUnstorable(m.qualifier.empty() ? usda + " serving" : usda, TextField::Name),
                                   MeasureFieldSize);
                m.perUnit = 1;
                m.qualifier.clear();
            }
        }
        measures.push_back(std::move(m));
    }
    const std::vector<PortionMeasure> classified = measures;
    for (std::size_t i = 0; i < measures.size(); ++i) {
        PortionMeasure& m = measures[i];
        const std::string suffix = qualifierSuffix(food, m);
        if (!m.standard || m.qualifier.empty() || m.qualifier[0] == '(' ||
            (!suffix.empty() && nameOfFood(food).size() + suffix.size() <= NameFieldSize))
            continue;
        bool shared = false;
        for (std::size_t j = 0; j < classified.size(); ++j)
            shared = shared || (j != i && classified[j].standard && classified[j].measure == m.measure);
        if (!shared) continue;
        m.standard = false;
        m.measure = shortenMeasure(withoutUnstorable(trimSpaces(database.measureOf(portions[i])), TextField::Name),
                                   MeasureFieldSize);
        m.perUnit = 1;
        m.qualifier.clear();
    }
    for (std::size_t i = 0; i < measures.size(); ++i) {
        if (measures[i].standard) continue;
        auto taken = [&](const std::string& text) {
            for (std::size_t j = 0; j < i; ++j)
                if (!measures[j].standard && equalsIgnoreCase(measures[j].measure, text)) return true;
            return false;
        };
        if (!taken(measures[i].measure)) continue;
        const std::string full = withoutUnstorable(trimSpaces(database.measureOf(portions[i])), TextField::Name);
        std::string text = wholeWords(full, MeasureFieldSize);
        for (int n = 2; taken(text) || text.empty(); ++n) {
            const std::string tail = " #" + std::to_string(n);
            text = shortenMeasure(full, MeasureFieldSize - tail.size()) + tail;
        }
        measures[i].measure = text;
    }
    return measures;
}

} // namespace

PortionMeasure classifyMeasure(std::string_view usdaMeasure) {
    const std::string text = trimSpaces(usdaMeasure);
    const std::string lower = foldCase(text); // upper-case fold; compare folded
    for (const StandardWord& s : StandardWords) {
        const std::string word = foldCase(s.word);
        if (lower.compare(0, word.size(), word) != 0 || !endsWord(lower, word.size())) continue;
        PortionMeasure m;
        m.measure = s.measure;
        m.standard = true;
        m.perUnit = s.perUnit;
        std::size_t rest = word.size();
        while (rest < text.size() && (text[rest] == ' ' || text[rest] == ','))
            ++rest;
        m.qualifier = trimSpaces(text.substr(rest));
        return m;
    }
    PortionMeasure m;
    m.measure = shortenMeasure(withoutUnstorable(text, TextField::Name), MeasureFieldSize);
    return m;
}

namespace {

bool balanced(std::string_view text) {
    int depth = 0;
    for (char c : text) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth < 0) return false;
    }
    return depth == 0;
}

// Drops parenthesised notes, the last one first, until the text fits in `limit` or none is left.
std::string withoutParentheses(std::string out, std::size_t limit) {
    while (out.size() > limit) {
        const std::size_t close = out.rfind(')');
        const std::size_t open = close == std::string::npos ? close : out.rfind('(', close);
        if (open == std::string::npos) break;
        std::size_t from = open;
        while (from > 0 && out[from - 1] == ' ')
            --from;
        out.erase(from, close + 1 - from);
    }
    return out;
}

// Words a shortened text may not end on: they promise more.
bool danglingWord(std::string_view word) {
    for (const char* w : {"and", "or", "with", "without", "of", "from", "to", "for", "after", "in", "per", "a", "the",
                          "plus", "by", "yield", "yields", "makes", "amount"})
        if (equalsIgnoreCase(word, w)) return true;
    return false;
}

} // namespace

std::string wholeWords(std::string_view text, std::size_t limit) {
    std::string out = cutAtWord(text, limit);
    while (true) {
        const std::size_t before = out.size();
        // An open parenthesis that the cut left unclosed goes with everything after it.
        if (!balanced(out)) {
            const std::size_t open = out.rfind('(');
            out.erase(open == std::string::npos ? out.size() : open);
        }
        while (!out.empty() && (out.back() == ' ' || out.back() == ',' || out.back() == '-' || out.back() == '/' ||
                                out.back() == '&' || out.back() == ';' || out.back() == ':'))
            out.pop_back();
        const std::size_t space = out.find_last_of(" ,(");
        const std::string_view last = std::string_view(out).substr(space == std::string::npos ? 0 : space + 1);
        if (out.size() < text.size() && space != std::string::npos && danglingWord(last)) out.erase(space);
        if (out.size() == before) break;
    }
    return out;
}

std::string shortenMeasure(std::string_view text, std::size_t limit) {
    // Parenthesised notes go first, the last one first.
    std::string out = withoutParentheses(std::string(text), limit);
    if (out.size() > limit) out = wholeWords(out, limit);
    return out.empty() ? cutAtWord(text, limit) : out;
}

std::string cutAtWord(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t cut = limit;
    while (cut > 0 && text[cut] != ' ' && text[cut] != ',')
        --cut;
    if (cut == 0) return std::string(text.substr(0, limit));
    std::string out(text.substr(0, cut));
    while (!out.empty() && (out.back() == ' ' || out.back() == ','))
        out.pop_back();
    return out;
}

std::string milliText(Milli value) {
    std::string text = std::to_string(value / 1000);
    Milli fraction = value % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction + 1000).substr(1);
        while (digits.back() == '0')
            digits.pop_back();
        text += '.' + digits;
    }
    return text;
}

LookedUpIngredient mapPortion(const FoodDatabase& database, const Food& food, std::size_t portion) {
    LookedUpIngredient result;
    IngredientRecord& r = result.record;

    Milli grams = 100'000;
    std::string suffix;
    if (portion < food.portionCount) {
        const FoodPortion& p = database.portionsBegin(food)[portion];
        grams = p.grams;
        const PortionMeasure m = foodMeasures(database, food)[portion];
        // The amount as the selectors hold it. When they cannot hold it within 1 % (1/12
        // package is 0.083), the portion is taken for a multiple they can hold (1 package),
        // or else for the amount they do hold, the grams scaled alike.
        const double amount = static_cast<double>(p.amount) / 1000 * m.perUnit;
        double held = heldQuantity(amount, m.measure, false);
        if (!within(held, amount, 0.01)) {
            // A whole number first (12 x 1/12 package), else any multiple held (3 x 1/12 is 1/4).
            double scaled = held;
            bool found = false;
            for (int pass = 0; pass < 2 && !found; ++pass)
                for (int k = 2; k <= 16 && !found; ++k) {
                    const double multiple = heldQuantity(amount * k, m.measure, false);
                    if (within(multiple, amount * k, 0.01) && (pass == 1 || multiple == std::round(multiple))) {
                        scaled = multiple;
                        found = true;
                    }
                }
            held = scaled;
            grams = static_cast<Milli>(std::llround(static_cast<double>(p.grams) * held / amount));
        }
        r.Qty1 = static_cast<float>(held);
        r.Measure1 = m.measure;
        r.UniqueMeasure = m.standard ? 0 : -1;
        if (m.standard) suffix = qualifierSuffix(food, m);
        if (!isWeightMeasure(r.Measure1) || !m.standard) {
            // The selectors hold at most 1000.9: a heavier portion is given in ounces.
            const double inGrams = static_cast<double>(grams) / 1000;
            const bool ounces = inGrams >= LargestWholePart + 0.95;
            r.Measure2 = ounces ? "oz" : "g";
            r.Qty2 =
                static_cast<float>(heldQuantity(ounces ? inGrams / mlOrGramsPerUnit("oz") : inGrams, r.Measure2, true));
        }
    } else {
        r.Qty1 = 100;
        r.Measure1.assign(1, 'g'); // not = "g": GCC 12 at -O3 warns of an overlap (-Wrestrict) that cannot happen
    }
    const std::string name = nameOfFood(food);
    r.Name = name.size() + suffix.size() <= NameFieldSize ? name + suffix : name;

    // Nutrient of the portion = per 100 g (thousandths) x grams (thousandths) / 100, so the
    // product counts hundred-millionths of the nutrient's unit.
    auto value = [&](Nutrient n, Milli unit) -> Milli {
        const Milli per100g = food.per100g[static_cast<std::size_t>(n)];
        if (per100g == AbsentValue) {
            result.missing.push_back(n);
            return 0;
        }
        return divideRounded(per100g * grams, unit);
    };
    constexpr Milli Whole = 100'000'000;
    constexpr Milli Hundredths = 1'000'000;
    r.Calories = static_cast<std::int32_t>(value(Nutrient::Calories, Whole));
    r.FatGrams = static_cast<float>(static_cast<double>(value(Nutrient::Fat, Hundredths)) / 100.0);
    r.Cholesterol = static_cast<std::int32_t>(value(Nutrient::Cholesterol, Whole));
    r.Sodium = static_cast<float>(value(Nutrient::Sodium, Whole));
    r.TotalCarbs = static_cast<float>(static_cast<double>(value(Nutrient::Carbohydrate, Hundredths)) / 100.0);
    r.Protein = static_cast<float>(static_cast<double>(value(Nutrient::Protein, Hundredths)) / 100.0);
    for (std::size_t i = 0; i < ExtraCount; ++i) {
        const Milli per100g = food.extraPer100g[i];
        if (per100g != AbsentValue)
            result.extras.values[i] = static_cast<double>(divideRounded(per100g * grams, Hundredths)) / 100.0;
    }
    r.MeasureKind = computeMeasureKind(r.Measure1, r.Measure2);
    return result;
}

ExtraNutrients extrasOfRecord(const Food& food, const IngredientRecord& record) {
    auto gramsOf = [](float quantity, std::string_view measure) -> double {
        const std::string m = trimSpaces(measure);
        return unitFamily(m) == MeasureFamily::Weight ? quantity * mlOrGramsPerUnit(m) : 0;
    };
    double grams = gramsOf(record.Qty1, record.Measure1);
    if (grams <= 0 && record.Qty1 > 0) grams = gramsOf(record.Qty2, record.Measure2);
    ExtraNutrients extras;
    if (!(grams > 0)) return extras;
    for (std::size_t i = 0; i < ExtraCount; ++i) {
        const Milli per100g = food.extraPer100g[i];
        if (per100g == AbsentValue) continue;
        extras.values[i] = std::round(static_cast<double>(per100g) / 1000.0 * grams) / 100.0;
    }
    return extras;
}

std::vector<std::string> portionTexts(const FoodDatabase& database, const Food& food) {
    std::vector<std::string> texts;
    texts.reserve(food.portionCount + 1);
    for (const FoodPortion* p = database.portionsBegin(food); p != database.portionsEnd(food); ++p)
        texts.push_back(milliText(p->amount) + " " + database.measureOf(*p) + " (" + milliText(p->grams) + " g)");
    texts.push_back("100 g");
    return texts;
}

std::size_t defaultPortion(const FoodDatabase& database, const Food& food) {
    const std::vector<PortionMeasure> measures = foodMeasures(database, food);
    const auto firstWord = [](const std::string& text) { return foldCase(text.substr(0, text.find_first_of(" ,("))); };
    const auto findUnique = [&](std::initializer_list<const char*> words) -> std::size_t {
        for (const char* w : words)
            for (std::size_t i = 0; i < measures.size(); ++i)
                if (!measures[i].standard && firstWord(measures[i].measure) == foldCase(w)) return i;
        return measures.size();
    };
    const auto findStandard = [&](std::initializer_list<const char*> order) -> std::size_t {
        for (const char* w : order)
            for (std::size_t i = 0; i < measures.size(); ++i)
                if (measures[i].standard && measures[i].measure == w) return i;
        return measures.size();
    };
    const std::string folded = foldCase(food.description);
    const auto begins = [&](const char* word) { return folded.rfind(foldCase(word), 0) == 0; };
    std::size_t found = measures.size();
    // Counted foods: eggs by the egg, garlic by the clove, bread by the slice, a fruit or a
    // vegetable by a medium one.
    if (begins("Egg,"))
        found = findUnique({"large", "medium", "extra", "jumbo", "small"});
    else if (begins("Garlic"))
        found = findUnique({"clove"});
    else if (food.group == "1800" && begins("Bread"))
        found = findUnique({"slice"});
    else if (food.group == "0900" || food.group == "1100")
        found = findUnique({"medium", "fruit", "clove", "stalk", "ear"});
    if (found < measures.size()) return found;
    // The rest by a cup or a spoon: spices and leavening by the teaspoon, fats by the
    // tablespoon, everything else by the cup first.
    if (food.group == "0200" || begins("Leavening") || begins("Salt"))
        found = findStandard({"tsp", "tbs", "cup"});
    else if (food.group == "0400" || begins("Butter"))
        found = findStandard({"tbs", "tsp", "cup"});
    else
        found = findStandard({"cup", "tbs", "tsp", "ml", "pint", "quart"});
    return found < measures.size() ? found : 0;
}

namespace {

// Typical weights of the things cooks count. `food` is a word that begins a word of the food's
// description ("" for any food); the first row that fits counts. Kitchen weights: a supermarket
// bunch of herbs is 30 to 60 g, a rasher of back or streaky bacon 20 to 30 g raw, a UK sheet of
// ready-rolled puff pastry 320 g, a link sausage 25 (US breakfast) to 60 g (UK butcher's).
struct CountWeight {
    const char* word;
    const char* food;
    double grams;
    bool dryOnly = false; // only for a food described as dry and not prepared with water
};
constexpr CountWeight CountWeights[] = {
    {"sprig", "", 1},
    {"bunch", "spinach", 250},
    {"bunch", "onion", 100}, // spring onions
    {"bunch", "radish", 200},
    {"bunch", "asparagus", 400},
    {"bunch", "kale", 200},
    {"bunch", "chard", 250},
    {"bunch", "watercress", 85},
    {"bunch", "carrot", 400},
    {"bunch", "beet", 500},
    {"bunch", "grape", 500},
    {"bunch", "banana", 600},
    {"bunch", "", 40}, // herbs
    {"head", "garlic", 40},
    {"head", "lettuce", 500},
    {"head", "cabbage", 900},
    {"head", "cauliflower", 600},
    {"head", "broccoli", 350},
    {"head", "celery", 450},
    {"head", "fennel", 250},
    {"head", "chicory", 120},
    {"head", "endive", 120},
    {"head", "radicchio", 250},
    {"clove", "garlic", 3},
    {"clove", "", 0.1}, // the spice
    {"stalk", "celery", 40},
    {"stalk", "lemon grass", 20},
    {"stalk", "rhubarb", 50},
    {"stalk", "", 40},
    {"rib", "celery", 40},
    {"rib", "beef", 250}, // a short rib on the bone
    {"rib", "pork", 100}, // a spare rib
    {"rib", "lamb", 80},
    {"half", "walnut", 2.5},
    {"half", "pecan", 1.5},
    {"punnet", "strawberr", 400},
    {"punnet", "", 250},
    {"stick", "celery", 40},
    {"stick", "cinnamon", 3},
    {"stick", "lemon grass", 20},
    {"stick", "rhubarb", 50},
    {"stick", "cheese", 28}, // string cheese
    {"stem", "lemon grass", 20},
    {"stem", "broccoli", 25},   // tenderstem
    {"stem", "", 1},            // of a herb
    {"square", "chocolate", 5}, // of a bar
    {"dollop", "", 25},
    {"squeeze", "", 5}, // of juice
    {"cob", "corn", 100},
    {"pat", "butter", 5},
    {"chunk", "", 30},
    {"sliver", "", 2},
    {"floret", "", 12},
    {"knob", "", 15},
    {"handful", "", 30},
    {"rasher", "", 25},
    {"sheet", "phyllo", 20},
    {"sheet", "filo", 20},
    {"sheet", "pasta", 20}, // lasagne
    {"sheet", "lasagna", 20},
    {"sheet", "seaweed", 3}, // nori
    {"sheet", "gelatin", 2},
    {"sheet", "pastry", 320},
    {"sheet", "pie crust", 320},
    {"slice", "bread", 30},
    {"slice", "cheese", 20},
    {"slice", "ham", 15},
    {"slice", "lemon", 8},
    {"slice", "lime", 6},
    {"slice", "peppers, jalapeno", 3},
    {"slice", "", 25},
    {"wedge", "lime", 8},
    {"wedge", "lemon", 10},
    {"wedge", "orange", 20},
    {"wedge", "cheese", 150},
    {"ball", "mozzarella", 125},
    {"bottle", "wine", 750},
    {"blade", "mace", 0.5},
    {"glass", "wine", 150},
    {"glass", "", 200},
    {"bundle", "", 90}, // of dried soba or somen
    {"bottle", "beer", 340},
    {"hock", "", 1000},
    {"sprinkle", "", 0.5},
    {"sleeve", "cracker", 113},
    {"envelope", "yeast", 7},
    {"envelope", "", 28}, // of a soup or seasoning mix
    {"cutlet", "lamb", 80},
    {"cutlet", "", 120},
    {"escalope", "", 150},
    {"kidney", "lamb", 60},
    {"kidney", "pork", 250},
    {"strip", "peel", 2}, // of zest
    {"strip", "bacon", 25},
    {"leaf", "bay", 0.2},
    {"leaf", "gelatin", 2},
    {"leaf", "lettuce", 10},
    {"leaf", "cabbage", 25},
    {"leaf", "", 0.5},      // of a herb
    {"nest", "", 60},       // of dried noodles or tagliatelle
    {"rack", "pork", 1000}, // of ribs
    {"rack", "", 800},      // of lamb, eight ribs
    {"loaf", "", 400},
    {"shot", "", 44}, // a 1.5 fl oz measure of a drink
    {"splash", "", 15},
    {"drop", "", 0.05},
    {"steak", "fish", 170},
    {"steak", "", 225},
    {"breast", "duck", 200},
    {"breast", "", 170},
    {"piece", "chicken", 120},
    {"fillet", "anchov", 4},
    {"fillet", "sardine", 25},
    {"fillet", "mackerel", 110},
    {"fillet", "chicken", 170},
    {"fillet", "beef", 200},
    {"fillet", "pork", 300},
    {"fillet", "", 140}, // fish
    {"thigh", "", 110},  // boneless chicken thigh
    {"leg", "lamb", 2200},
    {"leg", "turkey", 550},
    {"leg", "", 250}, // chicken or duck leg, bone in
    {"link", "breakfast", 25},
    {"link", "", 50},
    {"sausage", "", 50},
    {"piece", "ginger", 15},
    {"piece", "", 30},
    {"cube", "water,", 30}, // ice: "Beverages, water, tap", not a food prepared with water
    {"bulb", "garlic", 40},
    {"bulb", "fennel", 250},
    {"pod", "cardamom", 0.2},
    {"pod", "vanilla", 3},
    {"scoop", "", 30},
    {"tin", "", 400}, // a UK tin; a US can of 15 oz is 425 g
    {"can", "", 400},
    {"cube", "bouillon", 10, true}, // a stock cube: of the dry food only, not of broth
    {"cube", "broth", 10, true},
    // Things counted by themselves ("3 shallots") that USDA gives no count of.
    {"", "shallot", 30},
    {"gherkin", "pickle", 15},
    {"cornichon", "pickle", 6},
    // Things the line calls little ("mini", "baby", "new potatoes").
    {"mini", "cheese", 20},
    {"mini", "cucumber", 100},
    {"baby", "lettuce", 120}, // a baby gem
    {"baby", "potato", 40},
    {"new", "potato", 50},
    {"", "bay leaf", 0.2},
    {"", "cardamom", 0.2},
    {"", "anise", 0.2}, // a star anise
    {"", "steak", 225},
    {"", "bread, french", 250}, // a baguette
    {"", "butternut", 1000},
    {"", "sausage", 50},
    {"", "frankfurter", 45},
    {"", "thigh", 110},
    {"", "drumstick", 100},
    {"", "wing", 90},
    {"", "chop", 150},
    {"", "shank", 350},
    {"", "foreshank", 350},
    {"", "fish, anchovy", 20}, // a whole fresh one
    {"", "fish", 140}, // a fillet or steak
    {"", "scallop", 20},
    {"", "parsnip", 150},
    {"", "celeriac", 700},
    {"", "squid", 150},
    {"", "octopus", 1000},
    {"", "rabbit", 1500},
    {"", "nutmeg", 7},
    {"", "shrimp", 15},
    {"", "cloves", 0.1},    // the spice
    {"", "orange peel", 6}, // the zest of one
    {"", "lemon peel", 4},
    {"", "lime peel", 2},
    {"", "date", 8},
    {"", "chili", 15},
    {"", "pepper, hot", 15},
    {"", "lemon grass", 20},
};

} // namespace

double typicalCountWeight(std::string_view countingWord, const Food& food, bool ofThisFood) {
    const std::string word = foldCase(countingWord);
    const std::string description = foldCase(food.description);
    for (const CountWeight& w : CountWeights) {
        if (foldCase(w.word) != word) continue;
        if (w.dryOnly &&
            (description.find(", DRY") == std::string::npos || description.find("PREPARED") != std::string::npos))
            continue;
        const std::string want = foldCase(w.food);
        if (want.empty()) {
            if (ofThisFood) continue;
            return w.grams;
        }
        for (std::size_t at = description.find(want); at != std::string::npos; at = description.find(want, at + 1))
            if (at == 0 || !std::isalnum(static_cast<unsigned char>(description[at - 1]))) return w.grams;
    }
    return 0;
}

} // namespace saporel

// ---- suggested names ----

namespace saporel {

namespace {

// Common wordings and their short forms, applied to long descriptions only.
constexpr std::pair<const char*, const char*> ShortForms[] = {
    {"broilers or fryers", "broiler"},
    {"broiler or fryers", "broiler"},
    {"skinless, boneless", "skinless boneless"},
    {"separable lean and fat", "lean and fat"},
    {"separable lean only", "lean only"},
    {"separable fat", "fat"},
    {"trimmed to 0\" fat", "0\" fat"},
    {"trimmed to 1/8\" fat", "1/8\" fat"},
    {"trimmed to 1/4\" fat", "1/4\" fat"},
    {"trimmed to 1/2\" fat", "1/2\" fat"},
    {", all grades", ""},
    {"commercially prepared", "commercial"},
    {"prepared from recipe", "homemade"},
    {"ready-to-serve", "ready"},
    {"ready-to-eat", "ready"},
    {"ready-to-drink", "ready"},
    {"without salt", "unsalted"},
    {"with salt", "salted"},
    {"mature seeds", "seeds"},
    {"immature seeds", "young seeds"},
    {"cooked, boiled", "boiled"},
    {"cooked, roasted", "roasted"},
    {"cooked, braised", "braised"},
    {"cooked, stewed", "stewed"},
    {"cooked, broiled", "broiled"},
    {"cooked, grilled", "grilled"},
    {"cooked, fried", "fried"},
    {"cooked, pan-fried", "pan-fried"},
    {"cooked, pan-broiled", "pan-broiled"},
    {"cooked, simmered", "simmered"},
    {"cooked, baked", "baked"},
    {"cooked, microwaved", "microwaved"},
    {"cooked, steamed", "steamed"},
    {"cooked, dry heat", "dry heat"},
    {"cooked, moist heat", "moist heat"},
    {"solids and liquids", "with liquid"},
    {"drained solids", "drained"},
    {"with added vitamin A and vitamin D", "vitamins A, D"},
    {"vitamin A and vitamin D", "vitamins A, D"},
    {"vitamin and mineral fortified", "fortified"},
    {"including", "incl."},
    {"includes", "incl."},
    {"frozen, unprepared", "frozen"},
    {"Beverages, ", ""},
    {"Alcoholic beverage, ", ""},
    {"Alcoholic Beverage, ", ""},
    {"Restaurant, ", ""},
};

// Words that tell foods apart and are dropped last.
bool telling(std::string_view segment) {
    const std::string folded = foldCase(segment);
    for (const char* w :
         {"RAW",    "COOK",      "BOIL",       "ROAST",    "BRAIS",  "STEW", "BROILED", "GRILL",  "FRI",    "BAK",
          "FROZEN", "CANNED",    "DRIED",      "DRY",      "SKIN",   "BONE", "LEAN",    "FAT",    "SALT",   "SWEETEN",
          "%",      "MEAT",      "UNPREPARED", "PREPARED", "SMOKED", "HEAT", "DRAINED", "LIQUID", "BREAST", "THIGH",
          "WING",   "DRUMSTICK", "LEG",        "BACK",     "NECK",   "LOIN", "GROUND",  "WHOLE",  "FLOUR",  "BATTER"})
        if (folded.find(w) != std::string::npos) return true;
    return false;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> segmentsOf(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    int depth = 0;
    for (char c : text) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c == ',' && depth == 0) {
            out.push_back(trimSpaces(current));
            current.clear();
        } else {
            current += c;
        }
    }
    out.push_back(trimSpaces(current));
    out.erase(std::remove(out.begin(), out.end(), std::string()), out.end());
    return out;
}

std::string joinSegments(const std::vector<std::string>& segments) {
    std::string out;
    for (const std::string& s : segments)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

// A long description's parts after the common wordings are shortened and its parenthesised
// notes dropped.
std::vector<std::string> shortenedSegments(const std::string& description) {
    constexpr std::size_t Limit = NameFieldSize;
    std::string text = description;
    for (const auto& [from, to] : ShortForms) {
        if (text.size() <= Limit) break;
        text = replaceAll(text, from, to);
    }
    return segmentsOf(withoutParentheses(text, Limit));
}

// The name of one description. `shared`: segments every neighbour of the same name has too,
// dropped before any other.
std::string nameOf(const std::string& description, const std::unordered_map<std::string, int>& frequency,
                   const std::vector<std::string>& shared) {
    constexpr std::size_t Limit = NameFieldSize;
    if (description.size() <= Limit) return description;
    std::vector<std::string> segments = shortenedSegments(description);
    // How little each segment tells, worked out once: shared by the neighbours, then without
    // telling words, then the later and the more common.
    std::vector<long> scores;
    std::size_t length = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string folded = foldCase(segments[i]);
        const bool isShared = std::find(shared.begin(), shared.end(), folded) != shared.end();
        const auto f = frequency.find(folded);
        scores.push_back((isShared ? 4'000'000L : 0) + (telling(segments[i]) ? 0 : 2'000'000L) +
                         static_cast<long>(i) * 100'000L + (f == frequency.end() ? 0 : f->second));
        length += segments[i].size() + (i ? 2 : 0);
    }
    while (length > Limit && segments.size() > 2) {
        // Drop the segment (not the first) that tells least.
        std::size_t drop = 1;
        for (std::size_t i = 2; i < segments.size(); ++i)
            if (scores[i] > scores[drop]) drop = i;
        length -= segments[drop].size() + 2;
        segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(drop));
        scores.erase(scores.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    return wholeWords(joinSegments(segments), Limit);
}

} // namespace

void suggestNames(std::vector<Food>& foods) {
    std::vector<std::string> descriptions;
    descriptions.reserve(foods.size());
    std::unordered_map<std::string, int> frequency;
    for (const Food& food : foods) {
        descriptions.push_back(withoutUnstorable(food.description, TextField::Name));
        for (const std::string& s : segmentsOf(descriptions.back()))
            ++frequency[foldCase(s)];
    }
    std::vector<std::string> names(foods.size());
    for (std::size_t i = 0; i < foods.size(); ++i)
        names[i] = nameOf(descriptions[i], frequency, {});

    // Foods that came to the same name: again, dropping first what they all share, then
    // numbered when still the same.
    std::unordered_map<std::string, std::vector<std::size_t>> byName;
    for (std::size_t i = 0; i < foods.size(); ++i)
        byName[foldCase(names[i])].push_back(i);
    std::unordered_map<std::string, int> taken;
    for (std::size_t i = 0; i < foods.size(); ++i)
        taken[foldCase(names[i])] = 1;
    for (auto& [name, group] : byName) {
        if (group.size() < 2) continue;
        std::vector<std::vector<std::string>> parts;
        for (std::size_t i : group) {
            parts.push_back(shortenedSegments(descriptions[i]));
            for (std::string& p : parts.back())
                p = foldCase(p);
        }
        std::vector<std::string> shared;
        for (std::size_t k = 1; k < parts[0].size(); ++k) {
            const std::string& folded = parts[0][k];
            if (std::all_of(parts.begin(), parts.end(), [&](const std::vector<std::string>& own) {
                    return std::find(own.begin() + 1, own.end(), folded) != own.end();
                }))
                shared.push_back(folded);
        }
        // Each keeps the parts that differ whole, at the end; the shared ones are cut to fit.
        for (std::size_t g = 0; g < group.size(); ++g) {
            const std::size_t i = group[g];
            const std::vector<std::string> own = shortenedSegments(descriptions[i]);
            std::vector<std::string> head{own.front()};
            std::vector<std::string> tail;
            for (std::size_t k = 1; k < own.size(); ++k)
                (std::find(shared.begin(), shared.end(), parts[g][k]) != shared.end() ? head : tail).push_back(own[k]);
            const std::string distinct = joinSegments(tail);
            if (!distinct.empty() && distinct.size() + 12 <= NameFieldSize) {
                const std::string start = wholeWords(joinSegments(head), NameFieldSize - distinct.size() - 2);
                if (!start.empty()) {
                    names[i] = start + ", " + distinct;
                    continue;
                }
            }
            names[i] = nameOf(descriptions[i], frequency, shared);
        }
    }
    // Whatever still repeats a name keeps the first food's name; the others are numbered.
    std::unordered_map<std::string, std::size_t> first;
    std::vector<std::size_t> again;
    for (std::size_t i = 0; i < foods.size(); ++i)
        if (!first.emplace(foldCase(names[i]), i).second) again.push_back(i);
    for (std::size_t i : again) {
        for (int n = 2;; ++n) {
            const std::string tail = " #" + std::to_string(n);
            const std::string candidate = wholeWords(names[i], NameFieldSize - tail.size()) + tail;
            if (first.emplace(foldCase(candidate), i).second) {
                names[i] = candidate;
                break;
            }
        }
    }
    for (std::size_t i = 0; i < foods.size(); ++i)
        foods[i].name = std::move(names[i]);
}

bool readFoodTable(FoodDatabase& database, std::string_view bytes, std::string* error) {
    return database.parse(bytes, error, suggestNames);
}

std::string foodTableWithNames(std::string_view bytes, std::string* error) {
    return foodTableNamedBy(bytes, suggestNames, error);
}

} // namespace saporel
