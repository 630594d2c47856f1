#include "import/IngredientReader.h"

#include "common/InputCheck.h"
#include "common/PlainStorableText.h"
#include "common/Text.h"
#include "store/MeasureConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

namespace saporel {

namespace {

// The families of the units a line names, as the program's one measure vocabulary knows them.
bool isVolumeUnit(std::string_view unit) {
    return unitFamily(unit) == MeasureFamily::Volume;
}
bool isWeightUnit(std::string_view unit) {
    return unitFamily(unit) == MeasureFamily::Weight;
}

// ---- normalising ----------------------------------------------------------------------------

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Letters, digits and any byte of a multi-byte character count as word characters.
bool isWordChar(char c) {
    return isDigit(c) || isAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80;
}
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = lower(c);
    return out;
}
std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return std::string(s.substr(b, e - b));
}

// The line in a form the reader scans easily: vulgar fractions spelled out with a blank before
// ("1½" -> "1 1/2"), dashes as '-', odd blanks as ' ', the fraction slash as '/', '×' as 'x',
// control characters and malformed bytes as blanks.
std::string normalised(std::string_view line) {
    std::string out;
    out.reserve(line.size() + 8);
    std::size_t i = 0;
    while (i < line.size()) {
        const char32_t c = nextCodePoint(line, i);
        if (const char* f = vulgarFraction(c)) {
            if (!out.empty() && isDigit(out.back())) out += ' ';
            out += f;
            if (i < line.size() && isWordChar(line[i])) out += ' ';
        } else if (c == 0x2010 || c == 0x2011 || c == 0x2012 || c == 0x2013 || c == 0x2014 || c == 0x2212) {
            out += '-';
        } else if (c == 0xA0 || c == 0x2009 || c == 0x202F || c == 0x2007 || c == '\t' || c < 0x20 || c == 0x7F ||
                   c == 0xFFFD || (c >= 0x80 && c < 0xA0) || c == 0xFEFF || c == 0x200B) {
            out += ' ';
        } else if (c == 0x2044 || c == 0x2215) {
            out += '/';
        } else if (c == '.' && (out.empty() || out.back() == ' ' || out.back() == '(' || out.back() == '[') &&
                   i < line.size() && isDigit(line[i])) {
            out += "0."; // ".5 tsp", "(.25 oz)"
        } else if ((c == 'x' || c == 'X') && !out.empty() && isDigit(out.back()) && i < line.size() &&
                   isDigit(line[i])) {
            out += " x "; // "2x400g"
        } else if (c == 0xD7) {
            out += 'x';
        } else if (c == 0x2026) {
            out += "..."; // an ellipsis, as in a leader of dots
        } else if (c == 0x2019 || c == 0x2018) {
            out += '\'';
        } else if (c == 0x2022 || c == 0x25A2 || c == 0x25A1 || c == 0x25CF || c == 0x25E6 || c == 0x2023 ||
                   c == 0x2043) {
            out += ' '; // bullets and the empty check boxes of printed recipes
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

// ---- units ----------------------------------------------------------------------------------

struct UnitWord {
    const char* word;
    const char* unit;
    bool exactCase; // "T" is a tablespoon, "t" a teaspoon
};

// Longer spellings before their beginnings; the scan takes the first that ends at a word end.
constexpr UnitWord UnitWords[] = {
    {"fluid ounces", "fl oz", false},
    {"fluid ounce", "fl oz", false},
    {"fluid oz", "fl oz", false},
    {"fl. oz.", "fl oz", false},
    {"fl. oz", "fl oz", false},
    {"fl oz.", "fl oz", false},
    {"fl.oz.", "fl oz", false},
    {"fl.oz", "fl oz", false},
    {"fl oz", "fl oz", false},
    {"floz", "fl oz", false},
    {"tablespoonsful", "tbs", false},
    {"tablespoonfuls", "tbs", false},
    {"tablespoonful", "tbs", false},
    {"tablespoons", "tbs", false},
    {"tablespoon", "tbs", false},
    {"table spoons", "tbs", false},
    {"table spoon", "tbs", false},
    {"table-spoons", "tbs", false},
    {"table-spoon", "tbs", false},
    {"tbps", "tbs", false},
    {"tblsps", "tbs", false},
    {"tblsp", "tbs", false},
    {"tbspn", "tbs", false},
    {"tbsps", "tbs", false},
    {"tbsp", "tbs", false},
    {"tbls", "tbs", false},
    {"tbl", "tbs", false},
    {"tbs", "tbs", false},
    {"tb", "tbs", false},
    {"T", "tbs", true},
    {"teaspoonsful", "tsp", false},
    {"teaspoonfuls", "tsp", false},
    {"teaspoonful", "tsp", false},
    {"teaspoons", "tsp", false},
    {"teaspoon", "tsp", false},
    {"tea spoons", "tsp", false},
    {"tea spoon", "tsp", false},
    {"tea-spoons", "tsp", false},
    {"tea-spoon", "tsp", false},
    {"teasp", "tsp", false},
    {"tspn", "tsp", false},
    {"tsps", "tsp", false},
    {"tsp", "tsp", false},
    {"ts", "tsp", false},
    {"t", "tsp", true},
    {"dessertspoonfuls", "dessertspoon", false},
    {"dessertspoonful", "dessertspoon", false},
    {"dessertspoons", "dessertspoon", false},
    {"dessertspoon", "dessertspoon", false},
    {"dessert spoons", "dessertspoon", false},
    {"dessert spoon", "dessertspoon", false},
    {"desert spoons", "dessertspoon", false}, // a slip cooks make
    {"desert spoon", "dessertspoon", false},
    {"dstspns", "dessertspoon", false},
    {"dstspn", "dessertspoon", false},
    {"dsps", "dessertspoon", false},
    {"dsp", "dessertspoon", false},
    {"cupfuls", "cup", false},
    {"cupful", "cup", false},
    {"cups", "cup", false},
    {"cup", "cup", false},
    {"c", "cup", false},
    {"ounces", "oz", false},
    {"ounce", "oz", false},
    {"ozs", "oz", false},
    {"oz", "oz", false},
    {"pounds", "lb", false},
    {"pound", "lb", false},
    {"lbs", "lb", false},
    {"lb", "lb", false},
    {"kilogrammes", "kg", false},
    {"kilogramme", "kg", false},
    {"kilograms", "kg", false},
    {"kilogram", "kg", false},
    {"kilos", "kg", false},
    {"kilo", "kg", false},
    {"kgs", "kg", false},
    {"kg", "kg", false},
    {"grammes", "g", false},
    {"gramme", "g", false},
    {"grams", "g", false},
    {"gram", "g", false},
    {"grms", "g", false},
    {"grm", "g", false},
    {"gms", "g", false},
    {"gm", "g", false},
    {"gr", "g", false},
    {"g", "g", false},
    {"millilitres", "ml", false},
    {"milliliters", "ml", false},
    {"millilitre", "ml", false},
    {"milliliter", "ml", false},
    {"mls", "ml", false},
    {"cc", "ml", false},
    {"ml", "ml", false},
    {"litres", "l", false},
    {"liters", "l", false},
    {"litre", "l", false},
    {"liter", "l", false},
    {"ltrs", "l", false},
    {"ltr", "l", false},
    {"lts", "l", false},
    {"lt", "l", false},
    {"l", "l", false},
    {"centilitres", "cl", false},
    {"centiliters", "cl", false},
    {"centilitre", "cl", false},
    {"centiliter", "cl", false},
    {"cl", "cl", false},
    {"decilitres", "dl", false},
    {"deciliters", "dl", false},
    {"decilitre", "dl", false},
    {"deciliter", "dl", false},
    {"dl", "dl", false},
    {"jiggers", "jigger", false},
    {"jigger", "jigger", false},
    {"pints", "pint", false},
    {"pint", "pint", false},
    {"pts", "pint", false},
    {"pt", "pint", false},
    {"quarts", "quart", false},
    {"quart", "quart", false},
    {"qts", "quart", false},
    {"qt", "quart", false},
    {"gallons", "gallon", false},
    {"gallon", "gallon", false},
    {"gal", "gallon", false},
    // counting words
    {"cloves", "clove", false},
    {"clove", "clove", false},
    {"slices", "slice", false},
    {"slice", "slice", false},
    {"cans", "can", false},
    {"can", "can", false},
    {"tins", "tin", false},
    {"tin", "tin", false},
    {"sticks", "stick", false},
    {"stick", "stick", false},
    {"pinches", "pinch", false},
    {"pinch", "pinch", false},
    {"dashes", "dash", false},
    {"dash", "dash", false},
    {"jars", "jar", false},
    {"jar", "jar", false},
    {"pkts", "packet", false},
    {"pkt", "packet", false},
    {"packets", "packet", false},
    {"packet", "packet", false},
    {"packages", "package", false},
    {"package", "package", false},
    {"pkgs", "package", false},
    {"pkg", "package", false},
    {"bunches", "bunch", false},
    {"bunch", "bunch", false},
    {"sprigs", "sprig", false},
    {"sprig", "sprig", false},
    {"heads", "head", false},
    {"head", "head", false},
    {"handfuls", "handful", false},
    {"handful", "handful", false},
    {"pieces", "piece", false},
    {"piece", "piece", false},
    {"fillets", "fillet", false},
    {"fillet", "fillet", false},
    {"rashers", "rasher", false},
    {"rasher", "rasher", false},
    {"sheets", "sheet", false},
    {"sheet", "sheet", false},
    {"bags", "bag", false},
    {"bag", "bag", false},
    {"bottles", "bottle", false},
    {"bottle", "bottle", false},
    {"boxes", "box", false},
    {"box", "box", false},
    {"cartons", "carton", false},
    {"carton", "carton", false},
    {"cubes", "cube", false},
    {"cube", "cube", false},
    {"envelopes", "envelope", false},
    {"envelope", "envelope", false},
    {"drops", "drop", false},
    {"drop", "drop", false},
    {"ears", "ear", false},
    {"ear", "ear", false},
    {"stalks", "stalk", false},
    {"stalk", "stalk", false},
    {"sticks", "stick", false},
    {"knobs", "knob", false},
    {"knob", "knob", false},
    {"sachets", "sachet", false},
    {"sachet", "sachet", false},
    {"loaves", "loaf", false},
    {"loaf", "loaf", false},
    {"bulbs", "bulb", false},
    {"bulb", "bulb", false},
    {"strips", "strip", false},
    {"strip", "strip", false},
    {"wedges", "wedge", false},
    {"wedge", "wedge", false},
    {"scoops", "scoop", false},
    {"scoop", "scoop", false},
    {"splashes", "splash", false},
    {"splash", "splash", false},
    {"pods", "pod", false},
    {"pod", "pod", false},
    {"leaves", "leaf", false},
    {"leaf", "leaf", false},
    {"sprinkles", "sprinkle", false},
    {"sprinkle", "sprinkle", false},
    {"sleeves", "sleeve", false},
    {"sleeve", "sleeve", false},
    {"ribs", "rib", false},
    {"rib", "rib", false},
    {"nests", "nest", false},
    {"nest", "nest", false},
    {"shots", "shot", false},
    {"shot", "shot", false},
    {"racks", "rack", false},
    {"rack", "rack", false},
    {"links", "link", false},
    {"link", "link", false},
    {"blocks", "block", false},
    {"block", "block", false},
    {"packs", "pack", false},
    {"pack", "pack", false},
    {"tubs", "tub", false},
    {"tub", "tub", false},
    {"punnets", "punnet", false},
    {"punnet", "punnet", false},
    {"blades", "blade", false},
    {"blade", "blade", false},
    {"bundles", "bundle", false},
    {"bundle", "bundle", false},
    {"glasses", "glass", false},
    {"glass", "glass", false},
    {"balls", "ball", false},
    {"ball", "ball", false},
    {"mugs", "mug", false},
    {"mug", "mug", false},
    {"teacups", "teacup", false},
    {"teacup", "teacup", false},
    {"bowls", "bowl", false},
    {"bowl", "bowl", false},
    {"katoris", "katori", false},
    {"katori", "katori", false},
    {"containers", "container", false},
    {"container", "container", false},
    {"pots", "pot", false},
    {"pot", "pot", false},
    {"spoons", "spoon", false}, // "1 15ml spoon"
    {"spoon", "spoon", false},
    {"barspoons", "barspoon", false},
    {"barspoon", "barspoon", false},
    {"bar spoons", "barspoon", false},
    {"bar spoon", "barspoon", false},
    {"parts", "part", false},
    {"part", "part", false},
    {"pats", "pat", false},
    {"pat", "pat", false},
    {"chunks", "chunk", false},
    {"chunk", "chunk", false},
    {"slivers", "sliver", false},
    {"sliver", "sliver", false},
    {"florets", "floret", false},
    {"floret", "floret", false},
    {"cobs", "cob", false},
    {"cob", "cob", false},
    {"stems", "stem", false},
    {"stem", "stem", false},
    {"squares", "square", false},
    {"square", "square", false},
    {"dollops", "dollop", false},
    {"dollop", "dollop", false},
    {"squeezes", "squeeze", false},
    {"squeeze", "squeeze", false},
};

constexpr UnitWord SizeWords[] = {
    {"extra-large", "extra large", false},
    {"x-large", "extra large", false},
    {"xl", "extra large", false},
    {"extra large", "extra large", false},
    {"jumbo", "jumbo", false},
    {"large", "large", false},
    {"medium", "medium", false},
    {"small", "small", false},
    {"big", "large", false},
    {"lrg", "large", false},
    {"lge", "large", false},
    {"lg", "large", false},
    {"med", "medium", false},
    {"sml", "small", false},
    {"sm", "small", false},
};

// Words that qualify a unit and are dropped when a unit follows them ("2 heaped tbsp").
constexpr const char* UnitQualifiers[] = {"heaped", "heaping", "level", "scant", "generous", "rounded", "good", "large",
                                          "small", "big", "medium", "full", "whole", "fat", "plump", "thick", "thin",
                                          "fresh", "nice", "little", "decent",
                                          // which cup or spoon: "2 US cups", "1 metric cup"
                                          "us", "metric", "imperial", "standard", "american", "australian",
                                          // how full: "1 firmly packed cup", "a tiny pinch"
                                          "packed", "tiny", "teeny", "huge", "single"};

constexpr const char* Containers[] = {"can",    "tin", "jar",    "packet", "package",  "bag",
                                      "bottle", "box", "carton", "sachet", "envelope", "block",
                                      "pack",   "tub", "pot",    "spoon",  "container"};

// Counting words that may follow the food they count.
bool isTrailingCount(std::string_view unit) {
    for (const char* w :
         {"clove", "stick", "stalk", "fillet", "sprig", "pod", "bulb", "head",  "rasher", "wedge", "strip", "sheet",
          "slice", "ear",   "cube",  "leaf",   "link",  "rib", "nest", "piece", "stem",   "cob",   "floret"})
        if (unit == w) return true;
    return false;
}

std::vector<std::string_view> wordsOf(std::string_view s);

bool isSizeUnit(std::string_view unit) {
    for (const UnitWord& u : SizeWords)
        if (unit == u.unit) return true;
    return false;
}

// Whether a counting word after `food` counts it ("celery ribs", "basil leaves") rather than
// being part of its name ("baby back ribs", "bay leaves", "kaffir lime leaves", "stock cubes":
// a count of the food itself).
bool countsFoodBefore(std::string_view unit, std::string_view food) {
    const std::string low = lowerAscii(food);
    const auto words = wordsOf(low);
    if (words.empty()) return false;
    if (unit == "rib") return std::find(words.begin(), words.end(), "celery") != words.end();
    if (unit == "cob") return words.back() != "the"; // "corn on the cob" is the food
    // "2 chicken stock cubes" are cubes of dry stock, not two of liquid stock.
    if (unit == "cube") return words.back() != "stock" && words.back() != "bouillon" && words.back() != "broth";
    if (unit == "leaf") {
        for (const char* named :
             {"bay", "curry", "lime", "kaffir", "makrut", "vine", "grape", "banana", "fig", "pandan", "betel", "guava"})
            if (words.back() == named) return false;
    }
    return true;
}

// Drinks, whose ounces are fluid ounces: spirits, liqueurs, wines, beers, juices, syrups and
// mixers, known by the last word of the food ("fresh lime juice", "white rum", "triple sec").
bool isDrink(std::string_view food) {
    std::string low = lowerAscii(food);
    if (const std::size_t in = low.find(" in "); in != std::string::npos) low.erase(in); // "tuna in water"
    const auto words = wordsOf(low);
    if (words.empty()) return false;
    const std::string_view last = words.back();
    // Dried and powdered forms, and soft cheeses named like wines ("fromage blanc"), weigh.
    for (std::string_view w : words)
        if (w == "dried" || w == "powdered" || w == "freeze-dried" || w == "fromage") return false;
    const std::string_view beforeLast = words.size() >= 2 ? words[words.size() - 2] : std::string_view();
    if ((last == "coffee" || last == "espresso" || last == "tea") &&
        (beforeLast == "ground" || beforeLast == "instant" || beforeLast == "loose" || beforeLast == "dry" ||
         beforeLast == "bean" || beforeLast == "leaf"))
        return false; // the grounds, granules or leaves
    if (last == "soda" && (beforeLast == "baking" || beforeLast == "of" || beforeLast == "bicarb" ||
                           beforeLast == "bicarbonate" || beforeLast == "washing"))
        return false;
    if ((last.size() >= 4 && last.substr(last.size() - 4) == "cola") || last == "coke" || last == "pepsi") return true;
    // Milk and pouring cream are poured too ("3 oz heavy cream"); canned, dried and set ones weigh.
    const std::string_view before = words.size() >= 2 ? words[words.size() - 2] : std::string_view();
    if (last == "half-and-half" || last == "buttermilk") return true;
    if (last == "milk")
        return before != "condensed" && before != "evaporated" && before != "coconut" && before != "powdered" &&
               before != "dry" && before != "malted";
    if (last == "cream")
        return before == "heavy" || before == "whipping" || before == "double" || before == "single" ||
               before == "light" || before == "pouring";
    for (std::size_t k = 0; k + 1 < words.size(); ++k)
        if ((words[k] == "creme" || words[k] == "cr\xC3\xA8me") && words[k + 1] == "de") return true; // a liqueur
    if (last == "syrup")
        return words.size() < 2 || (words[words.size() - 2] != "golden" && words[words.size() - 2] != "corn");
    for (const char* drink :
         {"gin",        "vodka",      "rum",        "whiskey", "whisky",        "bourbon",   "scotch",    "rye",
          "tequila",    "mezcal",     "brandy",     "cognac",  "armagnac",      "calvados",  "vermouth",  "campari",
          "aperol",     "sec",        "cointreau",  "liqueur", "kahlua",        "amaretto",  "schnapps",  "sherry",
          "port",       "madeira",    "marsala",    "wine",    "prosecco",      "champagne", "cava",      "beer",
          "lager",      "ale",        "stout",      "cider",   "bitters",       "juice",     "grenadine", "orgeat",
          "cordial",    "nectar",     "soda",       "tonic",   "cola",          "lemonade",  "espresso",  "coffee",
          "tea",        "water",      "sake",       "pisco",   "cachaca",       "absinthe",  "sambuca",   "ouzo",
          "limoncello", "curacao",    "chartreuse", "marnier", "frangelico",    "chambord",  "baileys",   "drambuie",
          "galliano",   "pastis",     "kirsch",     "grappa",  "aquavit",       "seltzer",   "mead",      "perry",
          "lillet",     "amaro",      "nonino",     "fernet",  "fernet-branca", "averna",    "cynar",     "montenegro",
          "dubonnet",   "st-germain", "cocktail",   "blanco",  "reposado",      "anejo",     "bianco",    "rosso",
          "blanc",      "agricole",   "overproof"})
        if (last == drink) return true;
    return false;
}

// Stocks and vinegars, poured when measured out ("16 oz chicken broth", "2 oz red wine
// vinegar"); the ounces a can or carton of them states are its net weight.
bool isPouredFood(std::string_view food) {
    const std::string low = lowerAscii(food);
    const auto words = wordsOf(low);
    if (words.empty()) return false;
    for (const char* poured : {"broth", "stock", "vinegar", "consomme"})
        if (words.back() == poured) return true;
    return false;
}

bool isContainer(std::string_view unit) {
    return std::find(std::begin(Containers), std::end(Containers), unit) != std::end(Containers);
}

// ---- first pass: the line as tokens ---------------------------------------------------------
//
// A line is read in two passes. The first cuts the normalised line into tokens: numbers with
// their fractions and decimals ("3/4", "2.5", "0,5"), words (letters, and the digits that
// follow a letter) and marks (any other character but a blank). The second pass finds the
// amount, the unit and the food among the tokens (the amount phrases below); the food is then
// taken from the text after them.

enum class TokenKind { Number, Word, Mark };

struct Token {
    TokenKind kind = TokenKind::Mark;
    std::size_t begin = 0, end = 0; // bytes of the scanned text
    bool blankBefore = true;        // a blank (or the start) stands before it
    double value = 0;               // a number's value
    bool decimal = false;           // a number written with a decimal point or comma
    bool fraction = false;          // a number written as a fraction ("3/4")
    std::string_view text;          // as written
};

using Tokens = std::vector<Token>;

// The number starting at `p` (a digit): at most nine digits count, a fraction "3/4", a decimal
// "2.5" or "0,5" (a comma only before one or two digits: "1,000" is no decimal).
Token numberToken(std::string_view s, std::size_t p) {
    Token t;
    t.kind = TokenKind::Number;
    t.begin = p;
    std::size_t q = p;
    double value = 0;
    int digits = 0;
    while (q < s.size() && isDigit(s[q]) && digits < 9) {
        value = value * 10 + (s[q] - '0');
        ++q;
        ++digits;
    }
    while (q < s.size() && isDigit(s[q]))
        ++q; // absurdly long numbers keep their first digits
    // Thousands: "1,000", "12,500" (groups of three digits after one to three digits).
    while (digits <= 3 && q + 4 <= s.size() && s[q] == ',' && isDigit(s[q + 1]) && isDigit(s[q + 2]) &&
           isDigit(s[q + 3]) && (q + 4 == s.size() || !isDigit(s[q + 4]))) {
        value = value * 1000 + (s[q + 1] - '0') * 100 + (s[q + 2] - '0') * 10 + (s[q + 3] - '0');
        q += 4;
    }
    t.value = value;
    t.end = q;
    if (q + 1 < s.size() && s[q] == '/' && isDigit(s[q + 1])) {
        std::size_t r = q + 1;
        double denominator = 0;
        int dd = 0;
        while (r < s.size() && isDigit(s[r]) && dd < 6) {
            denominator = denominator * 10 + (s[r] - '0');
            ++r;
            ++dd;
        }
        if (denominator > 0) {
            t.value = value / denominator;
            t.fraction = true;
            t.end = r;
            // "2/3rds", "3/4ths": the fraction's ending is part of the number.
            for (std::string_view ending : {"rds", "rd", "ths", "th", "nds", "nd"}) {
                const std::size_t e = r + ending.size();
                if (s.substr(r, ending.size()) == ending && (e == s.size() || !isWordChar(s[e]))) {
                    t.end = e;
                    break;
                }
            }
        }
    } else if (q + 1 < s.size() && (s[q] == '.' || s[q] == ',') && isDigit(s[q + 1])) {
        std::size_t r = q + 1;
        double scale = 0.1;
        double frac = 0;
        while (r < s.size() && isDigit(s[r])) {
            if (scale > 1e-6) frac += (s[r] - '0') * scale;
            scale /= 10;
            ++r;
        }
        if (s[q] == '.' || r - q - 1 <= 2) {
            t.value = value + frac;
            t.decimal = true;
            t.end = r;
        }
    }
    t.text = s.substr(t.begin, t.end - t.begin);
    return t;
}

Tokens tokenize(std::string_view s) {
    Tokens out;
    bool blank = true;
    for (std::size_t p = 0; p < s.size();) {
        if (s[p] == ' ') {
            blank = true;
            ++p;
            continue;
        }
        Token t;
        if (isDigit(s[p])) {
            t = numberToken(s, p);
        } else {
            t.begin = p;
            t.end = p + 1;
            if (isWordChar(s[p])) {
                t.kind = TokenKind::Word;
                while (t.end < s.size() && isWordChar(s[t.end]))
                    ++t.end;
            }
            t.text = s.substr(p, t.end - p);
        }
        t.blankBefore = blank;
        blank = false;
        p = t.end;
        out.push_back(t);
    }
    return out;
}

bool sameText(std::string_view a, std::string_view b, bool exactCase) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (exactCase ? a[k] != b[k] : lower(a[k]) != lower(b[k])) return false;
    return true;
}

bool isMark(const Tokens& t, std::size_t i, char mark) {
    return i < t.size() && t[i].kind == TokenKind::Mark && t[i].text[0] == mark;
}

// A spelling (a unit, a number word, a size) as tokens, matched against a line's tokens
// whatever the blanks between them.
struct Phrase {
    Tokens tokens;
    std::string_view meaning;
    bool exactCase = false;
};

// Where the line continues after `phrase` standing at token `i`, or 0 when it does not stand there.
std::size_t phraseAt(const Tokens& t, std::size_t i, const Phrase& phrase) {
    if (i + phrase.tokens.size() > t.size()) return 0;
    for (std::size_t k = 0; k < phrase.tokens.size(); ++k)
        if (!sameText(t[i + k].text, phrase.tokens[k].text, phrase.exactCase)) return 0;
    return i + phrase.tokens.size();
}

bool wordAt(const Tokens& t, std::size_t i, std::string_view word) {
    return i < t.size() && t[i].kind == TokenKind::Word && sameText(t[i].text, word, false);
}

bool isOneOfWords(const Tokens& t, std::size_t i, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (wordAt(t, i, w)) return true;
    return false;
}

struct UnitPhrase {
    Phrase phrase;
    bool measure; // a volume or a weight, not a counting word
};

const std::vector<UnitPhrase>& unitPhrases() {
    static const std::vector<UnitPhrase> table = [] {
        std::vector<UnitPhrase> out;
        for (const UnitWord& u : UnitWords)
            out.push_back(UnitPhrase{Phrase{tokenize(u.word), u.unit, u.exactCase},
                                     isVolumeUnit(u.unit) || isWeightUnit(u.unit)});
        return out;
    }();
    return table;
}

struct UnitHit {
    std::string unit;
    std::size_t next = 0; // the token after it
};

// Whether `a` is `b` with one letter left out, one added or changed, or two neighbours swapped.
bool oneSlipFrom(std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    if (a == b || n + 1 < m || m + 1 < n) return false;
    std::size_t k = 0;
    while (k < n && k < m && a[k] == b[k])
        ++k;
    if (n < m) return a.substr(k) == b.substr(k + 1);
    if (n > m) return a.substr(k + 1) == b.substr(k);
    if (a.substr(k + 1) == b.substr(k + 1)) return true;
    return k + 1 < n && a[k] == b[k + 1] && a[k + 1] == b[k] && a.substr(k + 2) == b.substr(k + 2);
}

// A spoon's name with a slip of the keyboard: "tablspoon", "teaspon", "tabelspoons". Only the
// long names: a short word one letter from "cup" or "tsp" may well be a food's.
std::optional<UnitHit> misspeltSpoonAt(const Tokens& t, std::size_t i) {
    if (i >= t.size() || t[i].kind != TokenKind::Word || t[i].text.size() < 7 || t[i].text.size() > 14)
        return std::nullopt;
    const char first = lower(t[i].text[0]);
    if (first != 't' && first != 'd' && first != 'm') return std::nullopt;
    char buffer[16];
    for (std::size_t k = 0; k < t[i].text.size(); ++k)
        buffer[k] = lower(t[i].text[k]);
    const std::string_view w(buffer, t[i].text.size());
    static constexpr std::pair<const char*, const char*> Spoons[] = {{"tablespoons", "tbs"},
                                                                     {"tablespoon", "tbs"},
                                                                     {"teaspoons", "tsp"},
                                                                     {"teaspoon", "tsp"},
                                                                     {"dessertspoons", "dessertspoon"},
                                                                     {"dessertspoon", "dessertspoon"},
                                                                     {"millilitres", "ml"},
                                                                     {"milliliters", "ml"},
                                                                     {"millilitre", "ml"},
                                                                     {"milliliter", "ml"}};
    for (const auto& [spoon, unit] : Spoons) {
        if (!oneSlipFrom(w, spoon)) continue;
        std::size_t next = i + 1;
        if (isMark(t, next, '.') && !t[next].blankBefore) ++next;
        return UnitHit{unit, next};
    }
    return std::nullopt;
}

// The unit at token `i` ("tsp", "tsp.", "fl. oz"); with `countingWords` false only volumes and weights.
std::optional<UnitHit> unitAt(const Tokens& t, std::size_t i, bool countingWords = true) {
    if (i >= t.size()) return std::nullopt;
    // The spellings by the first letter of their first token, in the table's order.
    static const std::array<std::vector<const UnitPhrase*>, 256> byFirst = [] {
        std::array<std::vector<const UnitPhrase*>, 256> out;
        for (const UnitPhrase& u : unitPhrases())
            out[static_cast<unsigned char>(lower(u.phrase.tokens.front().text[0]))].push_back(&u);
        return out;
    }();
    for (const UnitPhrase* p : byFirst[static_cast<unsigned char>(lower(t[i].text[0]))]) {
        const UnitPhrase& u = *p;
        if (!countingWords && !u.measure) continue;
        if (std::size_t next = phraseAt(t, i, u.phrase)) {
            // A word joined to the next by a hyphen is part of that word: "T-bone steaks".
            if (isMark(t, next, '-') && !t[next].blankBefore && next + 1 < t.size() &&
                t[next + 1].kind == TokenKind::Word && !t[next + 1].blankBefore && t[next - 1].kind == TokenKind::Word)
                continue;
            // "tsp." "c."
            if (isMark(t, next, '.') && !t[next].blankBefore && u.phrase.tokens.back().text != ".") ++next;
            return UnitHit{std::string(u.phrase.meaning), next};
        }
    }
    return misspeltSpoonAt(t, i);
}

std::optional<UnitHit> sizeAt(const Tokens& t, std::size_t i) {
    static const std::vector<Phrase> sizes = [] {
        std::vector<Phrase> out;
        for (const UnitWord& u : SizeWords)
            out.push_back(Phrase{tokenize(u.word), u.unit, false});
        return out;
    }();
    for (const Phrase& p : sizes) {
        if (std::size_t next = phraseAt(t, i, p)) {
            if (isMark(t, next, '.') && !t[next].blankBefore) ++next; // "med."
            // "medium-sized", "med-size", "medium-large": the ending belongs to the size.
            if (isMark(t, next, '-') && !t[next].blankBefore && next + 1 < t.size() && !t[next + 1].blankBefore) {
                if (isOneOfWords(t, next + 1, {"sized", "size", "ish"}))
                    next += 2;
                else
                    for (const Phrase& q : sizes)
                        if (const std::size_t after = phraseAt(t, next + 1, q)) {
                            next = after;
                            break;
                        }
            }
            return UnitHit{std::string(p.meaning), next};
        }
    }
    return std::nullopt;
}

// ---- numbers --------------------------------------------------------------------------------

struct NumberHit {
    double value = 0;
    std::size_t next = 0; // the token after it
    bool decimal = false;
    bool word = false; // a number word ("a", "one", "half")
};

constexpr std::pair<const char*, double> NumberWords[] = {
    {"three quarters", 0.75},
    {"three-quarters", 0.75}, // before "three"
    {"three fourths", 0.75},
    {"three-fourths", 0.75},
    {"two thirds", 2.0 / 3},
    {"two-thirds", 2.0 / 3}, // before "two"
    {"a couple of", 2},
    {"a couple", 2},
    {"couple of", 2},
    {"a dozen", 12},
    {"half a dozen", 6},
    {"a half", 0.5},
    {"one half", 0.5},
    {"a quarter", 0.25},
    {"one quarter", 0.25},
    {"one-quarter", 0.25},
    {"one-half", 0.5},
    {"a fourth", 0.25},
    {"one fourth", 0.25},
    {"one-fourth", 0.25},
    {"a third", 1.0 / 3},
    {"one third", 1.0 / 3},
    {"one-third", 1.0 / 3},
    {"an eighth", 0.125},
    {"one eighth", 0.125},
    {"an", 1},
    {"a", 1},
    {"one", 1},
    {"two", 2},
    {"three", 3},
    {"four", 4},
    {"five", 5},
    {"six", 6},
    {"seven", 7},
    {"eight", 8},
    {"nine", 9},
    {"ten", 10},
    {"eleven", 11},
    {"twelve", 12},
    {"thirteen", 13},
    {"fourteen", 14},
    {"fifteen", 15},
    {"sixteen", 16},
    {"eighteen", 18},
    {"twenty", 20},
    {"thirty", 30},
    {"forty", 40},
    {"fifty", 50},
    {"dozen", 12},
    {"half", 0.5},
    {"quarter", 0.25},
};

std::optional<NumberHit> numberWordAt(const Tokens& t, std::size_t i) {
    static const std::vector<std::pair<Phrase, double>> words = [] {
        std::vector<std::pair<Phrase, double>> out;
        for (const auto& [word, value] : NumberWords)
            out.emplace_back(Phrase{tokenize(word), {}, false}, value);
        return out;
    }();
    for (const auto& [phrase, value] : words)
        if (std::size_t next = phraseAt(t, i, phrase)) return NumberHit{value, next, false, true};
    return std::nullopt;
}

// A whole number and a fraction joined by "and": "1 and 1/2", "one and a half", "2 and a quarter".
NumberHit withAndFraction(const Tokens& t, NumberHit h) {
    if (h.value < 1 || std::floor(h.value) != h.value || !wordAt(t, h.next, "and")) return h;
    const std::size_t q = h.next + 1;
    if (q < t.size() && t[q].kind == TokenKind::Number && t[q].fraction && t[q].value < 1) {
        h.value += t[q].value;
        h.next = q + 1;
    } else if (const auto w = numberWordAt(t, q); w && w->value < 1) {
        h.value += w->value;
        h.next = w->next;
    }
    return h;
}

std::optional<NumberHit> numberAtOnly(const Tokens& t, std::size_t i);

// A single number: digits with a fraction after a blank or a hyphen ("1 1/2", "1-1/2"), a
// fraction, a decimal, "2 dozen", or a number word ("half a", "a dozen"); "and" a fraction after
// a whole one.
std::optional<NumberHit> numberAt(const Tokens& t, std::size_t i) {
    auto hit = numberAtOnly(t, i);
    if (hit) hit = withAndFraction(t, *hit);
    // "1/2 a cup", "1/4 of a cup", "½ an onion": a part of one.
    if (hit && !hit->word && hit->value < 1) {
        if (wordAt(t, hit->next, "of") && isOneOfWords(t, hit->next + 1, {"a", "an"}))
            hit->next += 2;
        else if (isOneOfWords(t, hit->next, {"a", "an"}) && hit->next + 1 < t.size())
            ++hit->next;
    }
    return hit;
}

std::optional<NumberHit> numberAtOnly(const Tokens& t, std::size_t i) {
    if (i < t.size() && t[i].kind == TokenKind::Number) {
        const Token& d = t[i];
        if (wordAt(t, i + 1, "dozen")) return NumberHit{d.value * 12, i + 2, d.decimal, false};
        if (!d.decimal && !d.fraction && std::floor(d.value) == d.value) {
            // "1 1/2", "1-1/2": a whole number followed by a fraction.
            std::size_t f = i + 1;
            if (isMark(t, f, '-') && !t[f].blankBefore)
                ++f;
            else if (f < t.size() && !t[f].blankBefore)
                f = t.size();
            if (f < t.size() && t[f].kind == TokenKind::Number && t[f].fraction && t[f].value < 1 && t[f].value > 0) {
                const double mixed = d.value + t[f].value; // "1 1/2 dozen"
                if (wordAt(t, f + 1, "dozen")) return NumberHit{mixed * 12, f + 2, false, false};
                return NumberHit{mixed, f + 1, false, false};
            }
        }
        return NumberHit{d.value, i + 1, d.decimal, false};
    }
    if (auto w = numberWordAt(t, i)) {
        // "half a cup", "a half cup": a half may be followed by "a"/"an".
        if (w->value == 0.5 && (wordAt(t, w->next, "a") || wordAt(t, w->next, "an"))) ++w->next;
        // "three quarters of a cup"
        if (w->value < 1 && wordAt(t, w->next, "of") && isOneOfWords(t, w->next + 1, {"a", "an"})) w->next += 2;
        if (wordAt(t, w->next, "dozen") && w->value != 12) {
            w->value *= 12;
            ++w->next;
        }
        return w;
    }
    return std::nullopt;
}

struct Amount {
    double value = 0;
    std::size_t next = 0; // the token after it
    bool decimal = false;
    bool range = false;
    double low = 0, high = 0;
    bool word = false;
};

// A number or a range ("2-3", "2 to 3", "2 or 3"; "2 and 3" with `andJoins`, after "between").
std::optional<Amount> amountAt(const Tokens& t, std::size_t i, bool andJoins = false) {
    auto first = numberAt(t, i);
    if (!first) return std::nullopt;
    Amount a{first->value, first->next, first->decimal, false, 0, 0, first->word};
    std::size_t q = first->next;
    // "3- to 4-pound"
    if (!first->word && isMark(t, q, '-') && !t[q].blankBefore && wordAt(t, q + 1, "to")) ++q;
    // Whole numbers in words make ranges too: "three to four", "two or three".
    const bool wordRange = first->word && first->value >= 1 && std::floor(first->value) == first->value &&
                           !isOneOfWords(t, i, {"a", "an", "dozen"});
    if ((!first->word || wordRange) &&
        (isMark(t, q, '-') || wordAt(t, q, "to") || wordAt(t, q, "or") || (andJoins && wordAt(t, q, "and")))) {
        if (auto second = numberAt(t, q + 1); second && second->word == first->word && second->value > first->value) {
            a.range = true;
            a.low = first->value;
            a.high = second->value;
            a.value = (first->value + second->value) / 2;
            a.next = second->next;
            a.decimal = first->decimal || second->decimal;
        }
    }
    return a;
}

std::string amountNoteText(double value, std::string_view unit) {
    std::string out = quantityColumnText(value);
    if (!unit.empty()) out += ' ' + std::string(unit);
    return out;
}

// Removes the parenthesised parts of `s` (kept in `notes`).
std::string withoutParentheses(std::string_view s) {
    std::string out;
    int depth = 0;
    for (char c : s) {
        if (c == '(' || c == '[') {
            ++depth;
            continue;
        }
        if ((c == ')' || c == ']') && depth > 0) {
            --depth;
            continue;
        }
        if (depth == 0) out += c;
    }
    return out;
}

// Phrases that tell how the food is used, not what it is.
constexpr const char* TrailingPhrases[] = {
    " to taste",       " for frying",  " for serving", " to serve",  " for garnish",  " to garnish",
    " for greasing",   " for dusting", " optional",    " as needed", " as required",  " for brushing",
    " for decoration", " or to taste", " plus extra",  " plus more", " as per taste", " q.b"};
constexpr const char* LeadingWords[] = {
    "of ", "about ", "approx. ", "approx ", "approximately ", "roughly ", "around ", "some ", "x ", "each of ", "each ",
    // how the measure was filled, written after it: "3 tbsp heaped cocoa", "1 cup packed spinach"
    "heaped ", "level ", "rounded ", "packed ", "firmly packed ", "lightly packed ", "loosely packed ",
    "tightly packed ",
    // pieces as a count of the food itself: "3 pcs shallots"
    "pcs. ", "pcs ", "pc. ", "pc "};

std::string collapseBlanks(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '.' || out.back() == ';' || out.back() == ':' ||
                            out.back() == '-' || out.back() == '*'))
        out.pop_back();
    return out;
}

// The words of a food text, split at blanks.
std::vector<std::string_view> wordsOf(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t p = 0; p < s.size();) {
        while (p < s.size() && s[p] == ' ')
            ++p;
        std::size_t e = p;
        while (e < s.size() && s[e] != ' ')
            ++e;
        if (e > p) out.push_back(s.substr(p, e - p));
        p = e;
    }
    return out;
}

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// A word that describes a food and may stand in a list with commas before it ("boneless,
// skinless chicken thighs", "firm, white-fleshed fish", "peeled, cubed squash").
bool isDescribingWord(std::string_view word) {
    const std::string w = lowerAscii(word);
    if (endsWith(w, "ed") || endsWith(w, "less")) return true;
    for (const char* d :
         {"firm",   "fresh",  "ripe",       "lean",    "large",        "small",   "medium", "big",     "thick",
          "thin",   "dry",    "sweet",      "hot",     "mild",         "raw",     "plain",  "whole",   "good",
          "cold",   "warm",   "soft",       "hard",    "young",        "organic", "crusty", "skin-on", "bone-in",
          "ground", "frozen", "free-range", "day-old", "extra-virgin", "juicy",   "tender", "fine"})
        if (w == d) return true;
    return false;
}

// A word after a comma that starts what is done with the food or a second food, not the food.
bool startsAside(std::string_view word) {
    const std::string w = lowerAscii(word);
    for (const char* a :
         {"to",     "for",      "plus",    "or",   "and",  "such", "cut",        "at",      "about",
          "if",     "optional", "divided", "as",   "into", "in",   "preferably", "ideally", "approximately",
          "around", "roughly",  "see",     "from", "with", "room", "each",       "torn",    "beaten",
          "broken", "thawed"})
        if (w == a) return true;
    return false;
}

bool isPreparationWord(std::string_view word) {
    const std::string w = lowerAscii(word);
    return endsWith(w, "ed") || endsWith(w, "ly") || startsAside(w) || w == "ground";
}

// Where the food's text ends at a comma: the first comma that does not stand inside a list of
// words that describe the food, or npos.
std::size_t foodCommaCut(std::string_view s) {
    for (std::size_t c = s.find(','); c != std::string_view::npos; c = s.find(',', c + 1)) {
        const auto before = wordsOf(s.substr(0, c));
        const auto after = wordsOf(s.substr(c + 1));
        bool describing = !before.empty() && !after.empty() && !startsAside(after.front());
        for (std::string_view w : before)
            describing = describing && isDescribingWord(w);
        bool food = false; // a word after the comma names the food
        for (std::size_t k = 0; k < after.size() && !food; ++k) {
            const std::size_t comma = after[k].find(',');
            const std::string_view word = after[k].substr(0, comma);
            food = !word.empty() && !isPreparationWord(word) && !isDescribingWord(word);
            if (comma != std::string_view::npos) break;
        }
        if (!describing || !food) return c;
    }
    return std::string_view::npos;
}

// Phrases that name a second amount or food after the first, or what the food is used with:
// the food ends before them ("cornstarch mixed with 2 tablespoons water", "butter or margarine",
// "white fish, such as cod").
constexpr const char* SecondFoodPhrases[] = {" plus ",   " mixed with ", " beaten with ", " dissolved in ", " such as ",
                                             " and/or ", " or ",         " with ",        " e.g. ",         " + "};

// Nouns that words naming a kind commonly share in "X or Y noun": "chicken or vegetable stock"
// is chicken stock, "peanut or vegetable oil" peanut oil.
bool isSharedKindNoun(std::string_view word) {
    const std::string w = lowerAscii(word);
    for (const char* n :
         {"stock",    "stocks",  "broth",      "oil",    "sugar",   "vinegar", "wine",    "mince",     "cream",
          "juice",    "rice",    "beans",      "peas",   "lentils", "flour",   "milk",    "cheese",    "chocolate",
          "pepper",   "peppers", "onion",      "onions", "pasta",   "noodles", "sauce",   "mushrooms", "potatoes",
          "seeds",    "nuts",    "zest",       "leaves", "steaks",  "steak",   "chops",   "fillets",   "fillet",
          "thighs",   "breasts", "tomatoes",   "apples", "cubes",   "cube",    "meat",    "mustard",   "lettuce",
          "squash",   "cabbage", "powder",     "paste",  "yogurt",  "yoghurt", "extract", "flakes",    "syrup",
          "sausages", "sausage", "drumsticks", "wings",  "legs",    "prawns",  "shrimp",  "oats",      "tortillas"})
        if (w == n) return true;
    return false;
}

// A first alternative ending in a food that is whole on its own keeps its name: "butter or
// olive oil" is butter (not "butter oil"), "honey or brown sugar" honey, "white wine or chicken
// stock" wine, "milk or soy milk" milk. Only the names such a food makes with the noun stay
// shared ("milk or dark chocolate" is milk chocolate, "cream or goat's cheese" cream cheese,
// "butter or cannellini beans" butter beans).
bool standsAlone(std::string_view lastOfFirst, std::string_view noun) {
    const std::string w = lowerAscii(lastOfFirst);
    const std::string n = lowerAscii(noun);
    if (w == n) return true; // "soy milk or milk"
    for (const char* c : {"milk chocolate", "cream cheese", "butter beans", "butter lettuce", "wine vinegar"})
        if (w + ' ' + n == c) return false;
    for (const char* f :
         {"butter",  "ghee",       "lard",       "margarine", "dripping", "suet",     "shortening", "oil",
          "milk",    "cream",      "buttermilk", "yogurt",    "yoghurt",  "fraiche",  "fraîche",    "quark",
          "ricotta", "mascarpone", "stock",      "broth",     "water",    "wine",     "beer",       "ale",
          "stout",   "juice",      "honey",      "syrup",     "treacle",  "molasses", "jam",        "marmalade",
          "salt",    "mayonnaise", "mayo",       "ketchup",   "eggs",     "tofu"})
        if (w == f) return true;
    return false;
}

// A word that says a food's state or form and goes with any food ("fresh or frozen peas").
bool isStateWord(std::string_view word) {
    const std::string w = lowerAscii(word);
    if (isDescribingWord(w)) return true;
    for (const char* d : {"tinned", "canned", "dried", "jarred", "bottled", "light", "dark", "single", "double", "red",
                          "white", "brown", "black", "green", "yellow", "golden"})
        if (w == d) return true;
    return false;
}

// "X or Y noun" whose alternatives share Y's noun: the first alternative with it ("chicken or
// vegetable stock" is "chicken stock"), or "" when they do not share one ("butter or margarine",
// "honey or maple syrup", "orzo or other small pasta", "shallots or 1 onion").
std::string firstAlternativeWithSharedNoun(std::string_view first, std::string_view second) {
    const auto x = wordsOf(first);
    const auto y = wordsOf(second);
    if (x.empty() || y.size() < 2) return {};
    const std::string lead = lowerAscii(y.front());
    if (!lead.empty() && (lead[0] >= '0' && lead[0] <= '9')) return {};
    for (const char* w : {"other", "another", "any", "similar", "some", "a", "an", "the", "extra", "more"})
        if (lead == w) return {};
    bool allState = true;
    for (std::string_view w : x)
        allState = allState && isStateWord(w);
    if (!allState && !isSharedKindNoun(y.back())) return {};
    if (!allState && standsAlone(x.back(), y.back())) return {};
    // A state or colour shares all of the second alternative's words after its own ("light or
    // dark brown sugar", "red or white wine vinegar"); a food only the noun ("cider or white
    // wine vinegar" is cider vinegar), with "stock" before "cubes".
    std::size_t from = 1;
    if (!allState) {
        from = y.size() - 1;
        if (from > 1 && lowerAscii(y.back()).starts_with("cube")) --from;
    }
    std::string out(first);
    for (std::size_t k = from; k < y.size(); ++k) {
        out += ' ';
        out += y[k];
    }
    return out;
}

std::string foodOf(std::string_view rest, std::string* aside = nullptr);

// The food from what follows the amount and unit; what was cut after it (preparation, a second
// food) goes to `aside`.
std::string foodOf(std::string_view rest, std::string* aside) {
    std::string s = withoutParentheses(rest);
    // A second food in brackets ("maple syrup (or honey)") goes to the note.
    std::string bracketed;
    if (const std::size_t open = lowerAscii(rest).find("(or "); open != std::string_view::npos) {
        const std::size_t close = rest.find(')', open);
        if (close != std::string_view::npos)
            bracketed = collapseBlanks(trimmed(rest.substr(open + 1, close - open - 1)));
    }
    // "butter/margarine", "chicken/vegetable stock": a slash between words is "or".
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (s[i] != '/' || !letter(s[i - 1]) || !letter(s[i + 1])) continue;
        if (i >= 3 && lowerAscii(s.substr(i - 3, 3)) == "and") continue;
        s.replace(i, 1, " or ");
    }
    // "1 large, ripe avocado": what follows the amount may start with a comma.
    while (!s.empty() && (s.front() == ' ' || s.front() == ','))
        s.erase(s.begin());
    // A drink's last pour names its food after "top with": "Top up with soda water".
    for (const char* top : {"top up with ", "topped up with ", "top with ", "topped with "})
        if (lowerAscii(s).rfind(top, 0) == 0) {
            s.erase(0, std::strlen(top));
            break;
        }
    std::size_t cut = std::string::npos;
    const auto cutAt = [&](std::size_t at) {
        if (at != std::string::npos && at < std::min(cut, s.size())) cut = at;
    };
    // Preparation after a comma or a dash set apart by blanks.
    cutAt(foodCommaCut(s));
    cutAt(s.find(" - "));
    cutAt(s.find(';'));
    {
        const std::string low = lowerAscii(s);
        for (const char* p : SecondFoodPhrases)
            cutAt(low.find(p));
        for (const char* p : TrailingPhrases)
            cutAt(low.find(p));
        // What the food is for: "oil for deep-frying", "butter for the tin", "sugar for a dusting".
        for (std::size_t f = low.find(" for "); f != std::string::npos; f = low.find(" for ", f + 1)) {
            const auto after = wordsOf(std::string_view(low).substr(f + 5));
            if (!after.empty() && (endsWith(after.front(), "ing") || after.front() == "the" || after.front() == "a" ||
                                   after.front() == "an")) {
                cutAt(f);
                break;
            }
        }
    }
    std::string shared; // the first alternative with the noun it shares with the second
    if (cut != std::string::npos && lowerAscii(s).compare(cut, 4, " or ") == 0)
        shared = firstAlternativeWithSharedNoun(s.substr(0, cut), foodOf(s.substr(cut + 4)));
    if (cut != std::string::npos) {
        std::string rest2 = trimmed(s.substr(cut));
        while (!rest2.empty() && (rest2.front() == ',' || rest2.front() == ';' || rest2.front() == '-'))
            rest2 = trimmed(rest2.substr(1));
        if (aside) *aside = collapseBlanks(rest2);
        s.erase(cut);
        if (!shared.empty()) s = shared;
    }
    if (aside && !bracketed.empty()) *aside = aside->empty() ? bracketed : bracketed + ", " + *aside;
    // Commas left in the food stand between words that describe it.
    std::erase(s, ',');
    s = collapseBlanks(trimmed(s));
    for (bool again = true; again;) {
        again = false;
        const std::string low = lowerAscii(s);
        for (const char* w : LeadingWords) {
            if (low.rfind(w, 0) == 0) {
                s = trimmed(s.substr(std::string_view(w).size()));
                again = true;
                break;
            }
        }
    }
    return s;
}

// ---- second pass: the amount phrases --------------------------------------------------------

// Containers that hold a stated amount each: "2 (14-ounce) cans", "1 8-ounce can",
// "1 can (14 oz)", "2 cans (5 oz each)", and the multiplier "2 x 400g tins" (whose container
// may be left out: "2 x 100g").
struct Packed {
    double each = 0;       // what one holds
    std::string unit;      // of `each`
    std::string container; // "" for a multiplier without one
    bool decimal = false;  // `each` was written as a decimal after an "x"
    std::size_t next = 0;  // the token after the phrase
};

// "14-ounce", "14 oz", "400g": an amount and a volume or weight, the amount first.
std::optional<Packed> sizeOfOneAt(const Tokens& t, std::size_t i, bool numberOnly) {
    std::optional<Amount> a;
    if (numberOnly) {
        if (i < t.size() && t[i].kind == TokenKind::Number) a = amountAt(t, i); // "14 1/2-ounce", "5-6 kg"
    } else {
        a = amountAt(t, i);
    }
    if (!a) return std::nullopt;
    std::size_t q = a->next;
    if (isMark(t, q, '-') && !t[q].blankBefore) ++q;
    auto u = unitAt(t, q, false);
    if (!u) return std::nullopt;
    return Packed{a->value, u->unit, {}, false, u->next};
}

std::optional<std::string> containerAt(const Tokens& t, std::size_t& i) {
    if (auto c = unitAt(t, i); c && isContainer(c->unit)) {
        i = c->next;
        return c->unit;
    }
    return std::nullopt;
}

// At a closing bracket, or a comma and more words before one ("(15 oz, drained)"): moves `i`
// past the bracket.
bool closeAfterComma(const Tokens& t, std::size_t& i) {
    std::size_t q = i;
    if (isMark(t, q, ',')) {
        while (q < t.size() && !isMark(t, q, ')') && !isMark(t, q, '('))
            ++q;
    }
    if (!isMark(t, q, ')')) return false;
    i = q + 1;
    return true;
}

bool isUnitQualifier(const Tokens& t, std::size_t k) {
    for (const char* w : UnitQualifiers)
        if (wordAt(t, k, w)) return true;
    return false;
}

std::optional<Packed> packedAt(const Tokens& t, std::size_t i, const Amount& count) {
    // "2 x 400g cans", "2 x 100g".
    if (wordAt(t, i, "x") && !count.word) {
        if (auto inner = amountAt(t, i + 1)) {
            if (auto u = unitAt(t, inner->next)) {
                Packed p{inner->value, u->unit, {}, inner->decimal, u->next};
                if (auto c = containerAt(t, p.next)) p.container = *c;
                return p;
            }
        }
    }
    // "2 (14-ounce) cans", "1 (14 oz, 400g) can", "1 small (150ml) pot".
    std::size_t b = i;
    while (isUnitQualifier(t, b))
        ++b;
    if (isMark(t, b, '(')) {
        if (auto p = sizeOfOneAt(t, b + 1, false); p && closeAfterComma(t, p->next)) {
            if (auto c = containerAt(t, p->next)) {
                p->container = *c;
                return p;
            }
        }
    }
    // "1 8-ounce can", "one 8-ounce package", "1 level 5ml spoon".
    {
        if (auto p = sizeOfOneAt(t, b, true)) {
            if (auto c = containerAt(t, p->next)) {
                p->container = *c;
                return p;
            }
        }
    }
    // "1 can (14 oz) coconut milk", "2 cans (5 oz each) tuna", "1 large can (28 oz) tomatoes".
    std::size_t q = i;
    while (isUnitQualifier(t, q))
        ++q;
    if (auto c = containerAt(t, q); c && isMark(t, q, '(')) {
        if (auto p = sizeOfOneAt(t, q + 1, false)) {
            if (wordAt(t, p->next, "each")) ++p->next;
            if (closeAfterComma(t, p->next)) {
                p->container = *c;
                return p;
            }
        }
    }
    return std::nullopt;
}

// The unit after an amount: a unit behind words that qualify it ("2 heaped tbsp", "1 large
// can"), or a size ("1 large onion").
std::optional<UnitHit> unitOrSizeAt(const Tokens& t, std::size_t i) {
    std::size_t q = i;
    for (bool again = true; again;) {
        again = false;
        // "1 slightly heaped tsp", "2 very generous pinches"
        if (isOneOfWords(t, q, {"slightly", "very", "well", "really", "lightly", "firmly", "loosely", "tightly"}) &&
            q + 2 < t.size() && isUnitQualifier(t, q + 1) && (unitAt(t, q + 2) || sizeAt(t, q + 1))) {
            ++q;
            again = true;
            continue;
        }
        for (const char* w : UnitQualifiers) {
            if (wordAt(t, q, w)) {
                if (unitAt(t, q + 1)) {
                    ++q;
                    again = true;
                }
                break;
            }
        }
    }
    if (auto u = unitAt(t, q)) return u;
    // A size spelled short before a unit: "1 lg can", "1 med. jar".
    if (const auto size = sizeAt(t, q))
        if (auto u = unitAt(t, size->next)) return u;
    if (auto size = sizeAt(t, i)) return size;
    return q > i ? sizeAt(t, q) : std::nullopt; // "1 very large egg"
}

// A second amount for the same food right after the first: "100g/3½oz", "1 cup (240 ml)",
// "1kg/2lb 4oz". Returns the token after it and sets `written` to its text.
std::size_t secondAmountAt(std::string_view s, const Tokens& t, std::size_t i, std::string& written) {
    const bool paren = isMark(t, i, '(');
    if (!paren && !isMark(t, i, '/')) return 0;
    const auto n = amountAt(t, i + 1);
    if (!n || n->word) return 0;
    const auto u = unitAt(t, n->next, false);
    if (!u) return 0;
    std::size_t next = u->next;
    // "2lb 4oz" after the slash.
    if (next < t.size() && t[next].kind == TokenKind::Number) {
        if (auto u2 = unitAt(t, next + 1, false)) next = u2->next;
    }
    std::size_t end = t[next - 1].end;
    if (paren) {
        // The bracket closes after the amount or after more words ("(240 ml, warm)").
        std::size_t k = next;
        while (k < t.size() && !isMark(t, k, ')') && !isMark(t, k, '('))
            ++k;
        if (!isMark(t, k, ')')) return 0;
        if (t[k].begin - end < 4) end = t[k].end;
        next = k + 1;
    }
    const std::size_t from = t[i + 1].begin;
    written = trimmed(s.substr(from, end - from));
    if (!written.empty() && written.back() == ')') written.pop_back();
    written = trimmed(written);
    return next;
}

double gramsOf(double value, std::string_view unit) {
    if (unit == "kg") return value * 1000;
    return value * static_cast<double>(MeasureFactor(unit, "g"));
}

// A weight stated in brackets after the amount: "(about 2 lb/900 g)", "(8 oz)", "(150g each)";
// grams for `count` of what the line counts, or 0. A weight in grams wins over one in ounces.
double statedGramsIn(const Tokens& t, std::size_t from, double count) {
    for (std::size_t i = from; i < t.size(); ++i) {
        // In brackets, or after a comma when the weight ends its part of the line or says
        // "each" or "total" (", about 1 lb each").
        const bool comma = isMark(t, i, ',');
        if (!isMark(t, i, '(') && !comma) continue;
        std::size_t q = i + 1;
        while (q < t.size() && (isMark(t, q, '~') || isMark(t, q, '.') ||
                                isOneOfWords(t, q,
                                             {"about", "approx", "approximately", "around", "roughly", "c", "ca",
                                              "circa", "total", "in", "all"})))
            ++q;
        double grams = 0;
        bool metric = false, separated = true;
        std::string previous;
        while (auto w = sizeOfOneAt(t, q, false)) {
            if (!isWeightUnit(w->unit)) break;
            const bool inGrams = w->unit == "g" || w->unit == "kg";
            if (previous == "lb" && w->unit == "oz" && !separated) {
                if (!metric) grams += gramsOf(w->each, w->unit); // "1 lb 4 oz"
            } else if (grams == 0 || (inGrams && !metric)) {
                grams = gramsOf(w->each, w->unit);
                metric = inGrams;
            }
            previous = w->unit;
            q = w->next;
            separated = isMark(t, q, '/') || isMark(t, q, ',') || wordAt(t, q, "or");
            if (separated) ++q;
        }
        if (comma && !(q == t.size() || isMark(t, q, ',') || isOneOfWords(t, q, {"each", "total", "in"}))) continue;
        if (grams > 0) return wordAt(t, q, "each") ? grams * count : grams;
    }
    return 0;
}

// A weight each after a count, in brackets or hyphenated, that no container follows: "4
// (6-ounce) fillets", "2 (200g each) steaks", "four 6-ounce salmon fillets", "a 2kg leg of lamb".
struct WeightEach {
    double grams = 0;
    std::string written;
    std::size_t next = 0;
};
std::optional<WeightEach> weightEachAt(const Tokens& t, std::size_t i, const Amount& count) {
    if (count.range || i >= t.size()) return std::nullopt;
    const bool bracket = isMark(t, i, '(');
    const auto w = sizeOfOneAt(t, bracket ? i + 1 : i, !bracket);
    if (!w || !isWeightUnit(w->unit)) return std::nullopt;
    std::size_t q = w->next;
    if (bracket) {
        if (wordAt(t, q, "each")) ++q;
        if (!isMark(t, q, ')')) return std::nullopt;
        ++q;
    }
    std::size_t c = q;
    if (containerAt(t, c)) return std::nullopt; // a container: packedAt's
    return WeightEach{gramsOf(w->each, w->unit), amountNoteText(w->each, w->unit), q};
}

// A second amount at the end of the line ("3 tbsp cornstarch 45 mL", "... 45ml"): the token it
// starts at, or 0.
std::size_t trailingAmountAt(const Tokens& t, std::size_t from) {
    const std::size_t n = t.size();
    for (std::size_t i = n > 4 ? n - 4 : 0; i < n; ++i) {
        if (i < from + 1) continue;
        const Token& number = t[i - 1];
        if (number.kind != TokenKind::Number || !number.blankBefore) continue;
        if (auto u = unitAt(t, i, false); u && u->next == n) return i - 1;
    }
    return 0;
}

constexpr const char* Headers[] = {"ingredients", "ingredient list", "you will need", "you'll need", "what you need"};
constexpr const char* DirectionHeaders[] = {"directions", "method",      "instructions",   "preparation", "steps",
                                            "to make",    "how to make", "how to make it", "to serve"};
constexpr const char* YieldWords[] = {"serves", "servings",     "makes",    "yield", "yields",
                                      "feeds",  "serving size", "portions", "for"};

std::string headerWord(std::string_view line) {
    std::string low = lowerAscii(trimmed(line));
    // "Method:", "Method.", "Method -", "Method –"
    for (bool cut = true; cut;) {
        cut = false;
        for (std::string_view end : {":", " ", ".", "-", "\xE2\x80\x93", "\xE2\x80\x94"}) {
            if (low.size() >= end.size() && low.compare(low.size() - end.size(), end.size(), end) == 0) {
                low.erase(low.size() - end.size());
                cut = true;
            }
        }
    }
    return low;
}

// The furniture of a recipe sent by e-mail: header lines ("Subject:", "From:", "Fwd:"), the
// mail program's line ("Sent from my phone") and a quoted reply's opening ("On ... wrote:").
bool isMailFurniture(std::string_view line) {
    const std::string low = lowerAscii(trimmed(line));
    for (const char* start : {"subject:", "from:", "to:", "cc:", "date:", "sent:", "fwd:", "fw:", "re:",
                              "sent from my ", "get outlook for ", "-----original message", "---------- forwarded"})
        if (low.rfind(start, 0) == 0) return true;
    return low.rfind("on ", 0) == 0 && low.size() > 8 && low.compare(low.size() - 6, 6, "wrote:") == 0;
}

// A closing after the directions ("Love, Mum", "Cheers!", "xx", "-- "): the directions end there.
bool isSignOff(std::string_view line) {
    const std::string t = trimmed(line);
    if (t == "--" || t == "-- ") return true;
    std::string low = lowerAscii(t);
    const std::size_t comma = low.find(',');
    if (comma != std::string::npos && low.size() - comma < 30) low.erase(comma); // "love, mum"
    while (!low.empty() && (low.back() == '!' || low.back() == '.' || low.back() == ' '))
        low.pop_back();
    for (const char* closing :
         {"love",    "lots of love", "cheers",       "thanks",       "many thanks",   "best",       "best wishes",
          "regards", "kind regards", "warm regards", "all the best", "take care",     "bye",        "x",
          "xx",      "xxx",          "enjoy",        "happy baking", "happy cooking", "bon appetit"})
        if (low == closing) return true;
    return false;
}

template <std::size_t N> bool isOneOf(std::string_view word, const char* const (&list)[N]) {
    for (const char* w : list)
        if (word == w) return true;
    return false;
}

bool isYieldLine(std::string_view line) {
    const std::string low = headerWord(line);
    if (low.size() > 60) return false;
    for (const char* w : YieldWords) {
        const std::string_view word = w;
        if (low.rfind(word, 0) == 0 && (low.size() == word.size() || !isWordChar(low[word.size()]))) {
            if (word == "for" && low.find("people") == std::string::npos && low.find("serving") == std::string::npos)
                continue;
            return servingsOfYield(low) > 0;
        }
    }
    // "4 servings", "12 muffins" are ingredient-like; only "N servings"/"N portions" count.
    if (const Tokens t = tokenize(low); !t.empty() && t[0].kind == TokenKind::Number) {
        const std::size_t p = t.size() > 1 ? t[1].begin : low.size();
        return low.compare(p, 7, "serving") == 0 || low.compare(p, 7, "portion") == 0;
    }
    return false;
}

// The longest start of a UTF-8 text that is at most `limit` bytes and ends on a whole character.
std::string_view wholeCharactersWithin(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

// Words before an amount that only say it is rough or generous ("about 2 lb", "scant 1/2 cup").
bool isLooseWord(const Tokens& t, std::size_t i) {
    return isOneOfWords(t, i,
                        {"about",  "approx", "approximately", "roughly", "around",     "generous", "heaped", "heaping",
                         "scant",  "good",   "level",         "rounded", "generously", "some",     "ca",     "circa",
                         "nearly", "almost", "just",          "under",   "over",       "barely"});
}

// Size words that describe a food's shape rather than a portion: "4 tall pears".
bool isShapeWord(const Tokens& t, std::size_t i) {
    return isOneOfWords(t, i, {"tall", "plump", "fat", "long", "short", "slim", "round"});
}

// A length: "2cm", "1-inch", "5 cm", "3\"" (the number at `i`); the token after it or 0.
std::size_t lengthAt(const Tokens& t, std::size_t i) {
    if (i >= t.size() || t[i].kind != TokenKind::Number) return 0;
    std::size_t q = i + 1;
    if (isMark(t, q, '-') && !t[q].blankBefore) ++q;
    if (isOneOfWords(t, q,
                     {"cm", "cms", "centimetre", "centimetres", "centimeter", "centimeters", "mm", "inch", "inches"}) ||
        ((isMark(t, q, '"') || wordAt(t, q, "in")) && !t[q].blankBefore))
        return q + 1;
    return 0;
}

// "zest and juice of", "finely grated zest of", "juice of": the part of a fruit the line counts
// ("juice" when both are named) and the token after "of"; "" when the line is no such line.
std::string_view fruitPartAt(const Tokens& t, std::size_t i, std::size_t& after) {
    std::string_view part;
    for (std::size_t k = i; k < t.size() && k < i + 6; ++k) {
        if (wordAt(t, k, "of")) {
            after = k + 1;
            return part;
        }
        // "juice 1 lemon": the amount of fruit without "of", no measure after it.
        if (!part.empty() && t[k].kind == TokenKind::Number) {
            const auto a = amountAt(t, k);
            if (a && !unitAt(t, a->next, false)) {
                after = k;
                return part;
            }
            return {};
        }
        if (wordAt(t, k, "juice")) {
            part = "juice";
        } else if (isOneOfWords(t, k, {"zest", "rind", "peel"})) {
            if (part.empty()) part = "zest";
        } else if (!isOneOfWords(t, k, {"finely", "grated", "freshly", "squeezed", "fresh", "the", "and", "&"}) &&
                   !isMark(t, k, '&')) {
            return {};
        }
    }
    return {};
}

// "thumb-sized piece (of)", "a thumb of": where the food starts after it, or 0.
// `count` is set to the number of thumbs ("2 thumbs of ginger", "1/2 thumb ginger").
std::size_t thumbPieceAt(const Tokens& t, std::size_t i, double& count) {
    count = 1;
    bool counted = isOneOfWords(t, i, {"a", "an", "one"});
    if (counted) {
        ++i;
    } else if (const auto n = numberAt(t, i)) {
        counted = true;
        count = n->value;
        i = n->next;
    }
    if (counted && wordAt(t, i, "x")) ++i; // "1 x thumb-sized piece"
    if (!wordAt(t, i, "thumb") && !(count > 1 && wordAt(t, i, "thumbs"))) return 0;
    std::size_t q = i + 1;
    if (isMark(t, q, '-')) ++q;
    if (isOneOfWords(t, q, {"sized", "size"})) ++q;
    if (isOneOfWords(t, q, {"piece", "pieces", "knob", "chunk"})) ++q;
    if (q == i + 1 && !wordAt(t, q, "of") && !counted) return 0;
    if (wordAt(t, q, "of")) ++q;
    return q;
}

// A fruit's name in the singular: "limes" -> "lime".
std::string singularFruit(std::string food) {
    if (endsWith(food, "s") && !endsWith(food, "ss")) food.pop_back();
    return food;
}

// Reads the normalised line `s` into `r` (its amount, unit, food and notes).
void readAmountAndFood(std::string_view s, ReadIngredient& r, std::vector<std::string>& notes) {
    // First pass.
    const Tokens t = tokenize(s);
    const auto textFrom = [&](std::size_t i) { return i < t.size() ? t[i].begin : s.size(); };

    // Second pass: the amount, the unit and where the food starts.
    std::size_t start = 0;
    // "about 2 lb", "scant 1/2 cup", "approx. 500g", "generous pinch", "heaped tbsp", "a
    // generous 1/2 cup".
    const bool aBeforeLoose =
        isOneOfWords(t, 0, {"a", "an"}) && isLooseWord(t, 1) && t.size() > 2 && t[2].kind == TokenKind::Number;
    // "~200g", "c. 500g", "up to 1 tsp", "at least 4 cups".
    if (isMark(t, 0, '~') && t.size() > 1 && t[1].kind == TokenKind::Number) start = 1;
    if (isOneOfWords(t, 0, {"c", "ca"}) && isMark(t, 1, '.') && t.size() > 2 && t[2].kind == TokenKind::Number)
        start = 2;
    if ((wordAt(t, 0, "up") && wordAt(t, 1, "to")) || (wordAt(t, 0, "at") && isOneOfWords(t, 1, {"least", "most"})))
        start = 2;
    for (std::size_t q = start > 0 ? start : aBeforeLoose ? 1 : 0; isLooseWord(t, q);) {
        ++q;
        if (isMark(t, q, '.') && !t[q].blankBefore) ++q;
        if (q < t.size() && (t[q].kind == TokenKind::Number || unitAt(t, q) || isLooseWord(t, q)))
            start = q;
        else
            break;
    }
    // "between 2 and 3 tbsp": a range.
    const bool between = wordAt(t, start, "between") && start + 1 < t.size() && t[start + 1].kind == TokenKind::Number;
    if (between) ++start;
    // "juice of 2 limes", "zest and juice of 1 lemon".
    std::size_t afterOf = 0;
    const std::string_view fruitPart = fruitPartAt(t, start, afterOf);
    if (!fruitPart.empty()) {
        if (auto a = amountAt(t, afterOf)) {
            std::string aside;
            r.hasQuantity = true;
            r.quantity = a->value;
            r.decimalWritten = a->decimal;
            r.food = trimmed(singularFruit(foodOf(s.substr(textFrom(a->next)), &aside)) + " " + std::string(fruitPart));
            if (fruitPart == "juice" &&
                std::string_view(s).substr(0, textFrom(afterOf)).find("zest") != std::string_view::npos)
                notes.push_back("the juice counted, not the zest");
            if (!aside.empty()) notes.push_back(aside);
            return;
        }
    }

    // "a thumb-sized piece of ginger", "thumb of ginger": one piece.
    if (double thumbs = 1; const std::size_t after = thumbPieceAt(t, start, thumbs)) {
        std::string aside;
        r.hasQuantity = true;
        r.quantity = thumbs;
        r.unit = "piece";
        r.food = foodOf(s.substr(textFrom(after)), &aside);
        notes.push_back("thumb-sized piece");
        if (!aside.empty()) notes.push_back(aside);
        return;
    }

    Amount amount;
    bool hasAmount = false;
    if (const auto read = amountAt(t, start, between)) {
        amount = *read;
        hasAmount = true;
    }
    if (hasAmount && amount.word && amount.value == 1) {
        // "a few drops": three of a counting word; "a few basil leaves", "a little milk": no amount.
        if (wordAt(t, amount.next, "few") && unitAt(t, amount.next + 1)) {
            amount.value = 3;
            ++amount.next;
            notes.push_back("a few counted as 3");
        } else {
            std::size_t v = amount.next; // "a good glug"
            while (isUnitQualifier(t, v) && !unitAt(t, v + 1))
                ++v;
            for (const char* vague : {"few", "little", "bit", "drizzle", "smidgen", "smidge", "touch", "hint", "tad",
                                      "grating", "sprinkling", "dusting", "scattering", "glug"})
                if (wordAt(t, amount.next, vague) || wordAt(t, v, vague)) hasAmount = false;
        }
    }
    // "few sprigs coriander": three.
    if (!hasAmount && wordAt(t, start, "few")) {
        if (auto u = unitAt(t, start + 1); u && !isVolumeUnit(u->unit) && !isWeightUnit(u->unit)) {
            amount = Amount{3, start + 1, false, false, 0, 0, true};
            hasAmount = true;
            notes.push_back("a few counted as 3");
        }
    }
    // "pinch of cayenne", "dash of hot sauce", "handful of rocket": one.
    if (!hasAmount) {
        if (auto u = unitAt(t, start);
            u && (u->unit == "pinch" || u->unit == "dash" ||
                  (!isVolumeUnit(u->unit) && !isWeightUnit(u->unit) && wordAt(t, u->next, "of"))))
            hasAmount = true;
        else if (u && start > 0)
            hasAmount = true; // "heaped tbsp cocoa"
        else if (u &&
                 (u->unit == "handful" || u->unit == "bunch" || u->unit == "knob" || u->unit == "splash" ||
                  u->unit == "sprig") &&
                 u->next < t.size() && t[u->next].kind == TokenKind::Word)
            hasAmount = true; // "Handful rocket", "Bunch coriander"
        else if (auto c = unitAt(t, start + 1); !u && c && !isVolumeUnit(c->unit) && !isWeightUnit(c->unit) &&
                                                isOneOf(lowerAscii(t[start].text), UnitQualifiers))
            hasAmount = true; // "small bunch of dill", "large handful of basil"
        if (hasAmount) amount = Amount{1, start, false, false, 0, 0, true};
    }
    if (!hasAmount) {
        std::string aside;
        r.food = foodOf(s, &aside);
        if (!aside.empty()) notes.push_back(aside);
        return;
    }

    if (amount.range)
        notes.push_back("range " + cookQuantityText(amount.low) + "\u2013" + cookQuantityText(amount.high) + ": " +
                        cookQuantityText(amount.value) + " counted");
    double value = amount.value;
    bool decimal = amount.decimal;
    std::string unit;
    std::size_t next = amount.next;
    // "2 x tins tomatoes": a multiplier before a counting word.
    if (!amount.word && wordAt(t, next, "x") && next + 1 < t.size() && t[next + 1].kind == TokenKind::Word &&
        (unitAt(t, next + 1) || sizeAt(t, next + 1)))
        ++next;
    // A piece of a length: "2cm piece of ginger", "1-inch piece", "3 inch cinnamon stick" (one
    // piece), "a 5cm piece", "2 x 5cm strips" (the count before the length).
    std::size_t lengthFrom = 0, pieceAt = 0;
    double count = 1;
    double eachGrams = 0;     // a weight each that the line states ("4 (6-ounce) fillets")
    bool inContainer = false; // the amount is what a container holds ("1 (14-ounce) can")
    if (!amount.range && !amount.word && (pieceAt = lengthAt(t, next - 1))) {
        lengthFrom = start;
    } else if (!amount.range && (pieceAt = lengthAt(t, next))) {
        lengthFrom = next;
        count = value;
    } else if (!amount.range && wordAt(t, next, "x") && (pieceAt = lengthAt(t, next + 1))) {
        lengthFrom = next + 1;
        count = value;
    }
    // "1 (2-inch) piece ginger", "4 (6-inch) tortillas": a length in brackets only says how
    // long or how wide; the counting word after it, or after the food, counts.
    std::size_t bracketLength = 0;
    if (!pieceAt && !amount.range && isMark(t, next, '(') && (bracketLength = lengthAt(t, next + 1)) &&
        isMark(t, bracketLength, ')')) {
        notes.push_back(trimmed(s.substr(t[next + 1].begin, t[bracketLength - 1].end - t[next + 1].begin)));
        next = bracketLength + 1;
    }
    // A tin or a dish of a size is no ingredient: "A 23cm springform tin", "9x13-inch baking dish".
    for (std::size_t k = pieceAt; pieceAt && k < t.size() && !isMark(t, k, ','); ++k) {
        if (isOneOfWords(t, k,
                         {"tin", "tins", "pan", "pans", "dish", "dishes", "tray", "trays", "mould", "moulds", "mold",
                          "molds", "skillet", "ramekin", "ramekins", "springform", "casserole"})) {
            std::string aside;
            r.food = foodOf(s, &aside);
            if (!aside.empty()) notes.push_back(aside);
            return;
        }
    }
    if (pieceAt) {
        const std::string length = trimmed(s.substr(t[lengthFrom].begin, t[pieceAt - 1].end - t[lengthFrom].begin));
        next = pieceAt;
        std::string written;
        if (const std::size_t after = secondAmountAt(s, t, next, written)) next = after;
        if (isMark(t, next, '/') && lengthAt(t, next + 1)) next = lengthAt(t, next + 1);
        unit = "piece";
        if (auto u = unitAt(t, next); u && !isVolumeUnit(u->unit) && !isWeightUnit(u->unit)) {
            unit = u->unit;
            next = u->next;
        }
        value = count;
        decimal = false;
        notes.push_back(length + " " + unit);
    } else if (const auto packed = packedAt(t, next, amount)) {
        // The count so far is of containers that hold `each` each: the amount becomes the
        // total, and a note says how it was packed.
        const double n = value;
        value = n * packed->each;
        unit = packed->unit;
        decimal = decimal || packed->decimal;
        inContainer = !packed->container.empty();
        if (inContainer)
            notes.push_back((n == 1 ? "" : cookQuantityText(n) + " ") + packed->container + (n == 1 ? "" : "s") +
                            " of " + amountNoteText(packed->each, unit));
        next = packed->next;
    } else if (const auto weighed = weightEachAt(t, next, amount)) {
        // "4 (6-ounce) salmon fillets", "one 3-pound chicken": a count of things of a stated
        // weight each; the count stays, and the whole weight is kept beside it.
        eachGrams = weighed->grams;
        notes.push_back(weighed->written + " each");
        next = weighed->next;
        if (auto u = unitOrSizeAt(t, next)) {
            unit = u->unit;
            next = u->next;
        }
    } else if (auto hyphened = isMark(t, next, '-') && !t[next].blankBefore && (!amount.word || amount.value < 1)
                                   ? unitAt(t, next + 1, false)
                                   : std::nullopt) {
        // "16-ounce jar salsa": the amount of one container; "a half-cup of milk".
        unit = hyphened->unit;
        next = hyphened->next;
        if (auto c = containerAt(t, next)) {
            notes.push_back(*c + " of " + amountNoteText(value, unit));
            inContainer = true;
        }
    } else if (auto u = unitOrSizeAt(t, next);
               u && !(u->unit == "fillet" && isOneOfWords(t, u->next, {"steak", "steaks"})) &&
               !(u->unit == "stem" && wordAt(t, u->next, "ginger")) && // "4 stem ginger balls"
               !(u->unit == "rib" &&
                 (isOneOfWords(t, u->next, {"eye", "eyes", "roast", "steak", "steaks", "chop", "chops"}) ||
                  (isMark(t, u->next, '-') && !t[u->next].blankBefore)))) {
        unit = u->unit; // "2 fillet steaks", "1 rib roast", "2 rib-eye steaks" are cuts
        next = u->next;
        if (const auto weighed = isSizeUnit(unit) ? weightEachAt(t, next, amount) : std::nullopt) {
            eachGrams = weighed->grams; // "2 medium (7-ounce) zucchini"
            notes.push_back(weighed->written + " each");
            next = weighed->next;
        }
    }
    // A compound weight is counted in its smaller unit: "1 lb 2 oz" is 18 oz, "1 kg 200 g" 1200 g.
    bool compoundWeight = false;
    if ((unit == "lb" || unit == "kg") && next < t.size() && t[next].kind == TokenKind::Number) {
        const std::string_view smaller = unit == "lb" ? "oz" : "g";
        if (auto u = unitAt(t, next + 1, false); u && u->unit == smaller) {
            value = value * (unit == "lb" ? 16 : 1000) + t[next].value;
            decimal = decimal || t[next].decimal;
            unit = std::string(smaller);
            next = u->next;
            compoundWeight = true;
        }
    }
    // A range with the unit on both numbers: "200g-250g", "2 tbsp - 3 tbsp".
    if (!amount.range && !amount.word && !unit.empty() && (isMark(t, next, '-') || wordAt(t, next, "to"))) {
        if (const auto high = numberAt(t, next + 1); high && !high->word && high->value > value) {
            if (const auto u = unitAt(t, high->next); u && u->unit == unit) {
                notes.push_back("range " + cookQuantityText(value) + "\u2013" + cookQuantityText(high->value) + ": " +
                                cookQuantityText((value + high->value) / 2) + " counted");
                value = (value + high->value) / 2;
                decimal = decimal || high->decimal;
                next = u->next;
            }
        }
    }
    // A sum of two measures of a kind: "1 cup + 2 tbsp", "1 cup plus 2 tablespoons", also after
    // a second amount ("1/4 cup (60 ml) + 1 tbsp"); or a difference: "1 cup minus 2 tbsp".
    const auto addSum = [&] {
        const bool less = isOneOfWords(t, next, {"minus", "less"});
        if ((!isMark(t, next, '+') && !isOneOfWords(t, next, {"plus", "and"}) && !less) ||
            (!isVolumeUnit(unit) && !isWeightUnit(unit)))
            return;
        if (const auto more = numberAt(t, next + 1); more && !more->word) {
            if (const auto u = unitAt(t, more->next, false); u && unitFamily(u->unit) == unitFamily(unit)) {
                const double added = convertAmount(more->value, u->unit, unit) * (less ? -1 : 1);
                if (added != 0 && value + added > 0) {
                    notes.push_back(amountNoteText(value, unit) + (less ? " - " : " + ") +
                                    amountNoteText(more->value, u->unit) + ": " + cookQuantityText(value + added) +
                                    " " + unit + " counted");
                    value += added;
                    next = u->next;
                }
            }
        }
    };
    addSum();
    if (unit == "pinch" || unit == "dash") notes.push_back(unit + " counted as 1/8 tsp");
    const std::size_t afterUnit = next; // where a stated weight may follow: "1 cup (4 oz) walnuts"
    if (std::string written; !unit.empty()) {
        if (const std::size_t after = secondAmountAt(s, t, next, written)) {
            // A weight beside a count or a volume is kept (statedGrams below): "1 cup (4 oz) walnuts".
            const Tokens w = tokenize(written);
            const auto weight = sizeOfOneAt(w, 0, false);
            const bool kept = eachGrams <= 0 && !isWeightUnit(unit) && weight && isWeightUnit(weight->unit);
            notes.push_back(amountNoteText(value, unit) + " read; " + written +
                            (kept ? " kept as the weight" : " ignored"));
            next = after;
            addSum();
        }
    }
    if (unit.empty())
        while (isShapeWord(t, next))
            ++next;
    std::size_t foodEnd = s.size();
    if (const std::size_t trailing = trailingAmountAt(t, next); trailing && !unit.empty()) {
        foodEnd = t[trailing].begin;
        notes.push_back(amountNoteText(value, unit) + " read; " + trimmed(s.substr(foodEnd)) + " ignored");
    }
    // What only says more about the amount comes before the food: "'s" after a spoon, a second
    // amount after "or" ("2 tbsp or 30ml oil", "1 x 400g tin or 2 cups cooked chickpeas"), "or
    // two" and "or so", and the container a measure comes in ("375g pack", "1 lb bag", "1 litre
    // bottle of"; "pot barley" is a food).
    if (isMark(t, next, '\'') && !t[next].blankBefore && wordAt(t, next + 1, "s") && !t[next + 1].blankBefore)
        next += 2;
    if (wordAt(t, next, "or")) {
        if (const auto other = numberAt(t, next + 1)) {
            // Only a second measure of a measured amount: "2 cloves or 1 tsp garlic powder" names
            // another food.
            const auto u = unitOrSizeAt(t, other->next);
            if (u && (isVolumeUnit(unit) || isWeightUnit(unit)) &&
                (isVolumeUnit(u->unit) || isWeightUnit(u->unit) || isContainer(u->unit)))
                next = u->next;
            else if (!u && other->word)
                next = other->next;
        } else if (isOneOfWords(t, next + 1, {"so", "more"})) {
            next += 2;
        }
    }
    if (isVolumeUnit(unit) || isWeightUnit(unit)) {
        std::size_t c = next;
        const bool potFood = wordAt(t, c, "pot") && isOneOfWords(t, c + 1, {"barley", "roast", "noodle", "noodles"});
        if ((!potFood && containerAt(t, c)) ||
            (isOneOfWords(t, c, {"punnet", "punnets", "bar", "bars", "ball", "balls"}) && ++c)) {
            next = c;
            if (wordAt(t, next, "of")) ++next;
        }
    }
    const std::size_t foodStart = textFrom(next);
    std::string aside;
    r.food = foodOf(s.substr(foodStart, foodEnd > foodStart ? foodEnd - foodStart : 0), &aside);
    // A counting word after the food: "4 garlic cloves", "2 salmon fillets", "10 large basil
    // leaves" (a size before it is only a size).
    if (unit.empty() || isSizeUnit(unit)) {
        if (const std::size_t lastBlank = r.food.rfind(' '); lastBlank != std::string::npos) {
            const Tokens last = tokenize(std::string_view(r.food).substr(lastBlank + 1));
            const std::string before = r.food.substr(0, lastBlank);
            if (auto u = unitAt(last, 0);
                u && u->next == last.size() && isTrailingCount(u->unit) && countsFoodBefore(u->unit, before)) {
                unit = u->unit;
                r.food = collapseBlanks(before);
            }
        }
    }
    // "6 whole cloves": the spice, not cloves of garlic ("2 fat cloves", "1 clove" stay cloves,
    // of a food the line does not name).
    if (unit == "clove" && r.food.empty() && std::any_of(t.begin(), t.end(), [](const Token& k) {
            return k.kind == TokenKind::Word && sameText(k.text, "whole", false);
        })) {
        unit.clear();
        r.food = "cloves";
    }
    // Ounces of a drink are fluid ounces: "2 oz gin", "1 (12-ounce) bottle beer"; ounces after
    // pounds are a weight ("1 lb 2 oz milk").
    if (unit == "oz" && !compoundWeight && (isDrink(r.food) || (!inContainer && isPouredFood(r.food)))) unit = "fl oz";
    if (eachGrams > 0)
        r.statedGrams = eachGrams * value;
    else if (!isWeightUnit(unit))
        r.statedGrams = statedGramsIn(t, afterUnit, value);
    r.hasQuantity = true;
    r.quantity = value;
    r.decimalWritten = decimal;
    r.unit = unit;
    // A lone "a"/"an" before a food word only means one ("an onion"); before nothing it is no amount.
    if (r.food.empty() && amount.word && unit.empty()) {
        r.hasQuantity = false;
        aside.clear();
        r.food = foodOf(s, &aside);
    }
    if (!aside.empty()) notes.push_back(aside);
}

// "Butter - 100g", "Eggs: 2 large": the food first, then its amount; the line as it would be
// written amount first, or "".
//
// The amount stands after a dash or a colon ("Eggs: 3 large"), or, when a volume or weight
// follows its number and ends the line or its part before a comma, after a blank ("Milk 300ml",
// "Butter 100g, softened") or a comma and words that say it is rough ("pork belly, about 1.5kg").
// `bareCount` tells that a count without a unit is meant ("Eggs x 3").
std::string amountFirst(std::string_view s, bool& bareCount) {
    bareCount = false;
    const Tokens t = tokenize(s);
    if (t.empty() || t[0].kind == TokenKind::Number) return {};
    // A label that names only the kitchen, the oven, the time, the servings or a nutrient of the
    // finished dish is no food: "Equipment: 23cm cake tin", "Servings: 6", "Protein 25g", "Saturated
    // fat 5g", "Note: 1 cup = 240ml"; a food named with such a word is ("Protein powder 30g",
    // "Fat-free yogurt 150g", "Pan drippings: 2 tbsp").
    {
        bool label = false;
        for (std::size_t k = 0; k < t.size() && t[k].kind != TokenKind::Number && !isMark(t, k, ':') &&
                                !(isMark(t, k, '-') && t[k].blankBefore);
             ++k) {
            if (t[k].kind != TokenKind::Word || isLooseWord(t, k)) continue; // "Makes about 2 cups"
            label = isOneOfWords(t, k, {"equipment",   "oven",    "prep",         "preparation",   "tin",   "pan",
                                        "temperature", "time",    "total",        "serves",        "makes", "yield",
                                        "servings",    "serving", "portions",     "note",          "notes", "tip",
                                        "nutrition",   "per",     "calories",     "energy",        "fat",   "saturates",
                                        "saturated",   "protein", "carbohydrate", "carbohydrates", "carbs", "fibre",
                                        "fiber",       "sugars",  "sodium",       "cholesterol"});
            if (!label) break;
        }
        if (label) return {};
    }
    for (std::size_t i = 1; i < t.size(); ++i) {
        std::size_t n = i;
        // "Eggs x 3", "Eggs x 3 large"
        const bool times = wordAt(t, i, "x") && i + 1 < t.size() && t[i + 1].kind == TokenKind::Number &&
                           (i + 2 == t.size() || (sizeAt(t, i + 2) && sizeAt(t, i + 2)->next == t.size()));
        // "sugar.........100g": dots leading to the amount.
        const bool leader = isMark(t, i, '.') && isMark(t, i + 1, '.');
        const bool separated = (isMark(t, i, '-') && t[i].blankBefore && i + 1 < t.size() && t[i + 1].blankBefore) ||
                               isMark(t, i, ':') || times || leader;
        if (leader) {
            for (n = i; isMark(t, n, '.');)
                ++n;
        } else if (separated) {
            n = i + 1;
        } else if (isMark(t, i, ',') || isMark(t, i, '(')) {
            for (n = i + 1; isLooseWord(t, n);)
                n += isMark(t, n + 1, '.') ? 2 : 1;
        } else if (!t[i].blankBefore || std::count_if(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(i),
                                                      [](const Token& k) { return k.kind == TokenKind::Word; }) > 4) {
            continue; // a blank only after a short food's name ("Fat-free Greek yogurt 150g")
        }
        // "Salt - a pinch", "Butter: a knob", "Salt, a pinch": a number word and a unit after a
        // dash, a colon or a comma.
        const auto wordBeforeUnit = [&] {
            const auto w = numberWordAt(t, n);
            return w && unitAt(t, w->next).has_value();
        };
        const bool wordAmount = ((separated && !times) || isMark(t, i, ',')) && wordBeforeUnit();
        if (n >= t.size() || (t[n].kind != TokenKind::Number && !wordAmount)) continue;
        const std::optional<Amount> a = amountAt(t, n);
        if (!a) continue;
        std::size_t end = a->next;
        // Not "Oven: 180C": a letter alone after the number is no cup or spoon here.
        if (end < t.size() && t[end].text.size() == 1 && t[end].kind == TokenKind::Word &&
            (lower(t[end].text[0]) == 'c' || lower(t[end].text[0]) == 't'))
            continue;
        if (separated) {
            // A count alone ends the line, or a size follows it ("Eggs: 3", "Eggs x 3 large"); a
            // large number alone after a colon is no count ("Oven: 180").
            bareCount =
                times || ((end == t.size() || (sizeAt(t, end) && sizeAt(t, end)->next == t.size())) && a->value <= 24);
            const std::string label(s.substr(0, t[i].begin));
            if (!times) {
                // The label is the food unless food words follow the amount ("Icing: 100g icing
                // sugar"); it goes right after the amount when preparation follows ("Water: 2
                // cups, warm").
                std::size_t after = end;
                if (const auto u = unitOrSizeAt(t, after)) after = u->next;
                std::size_t words = 0;
                for (std::size_t k = after; k < t.size() && !isMark(t, k, ',') && !isMark(t, k, '('); ++k)
                    words += t[k].kind == TokenKind::Word;
                if (words >= 2) return std::string(s.substr(t[n].begin));
                if (words == 0 && after < t.size())
                    return std::string(s.substr(t[n].begin, t[after - 1].end - t[n].begin)) + " " + label +
                           std::string(s.substr(t[after - 1].end));
            }
            return std::string(s.substr(t[n].begin)) + " " + label;
        }
        const bool bracket = isMark(t, i, '(');
        // A count alone in brackets, or with the food's own word: "Lemons (2)", "Lemon juice (1
        // lemon)".
        if (bracket && !a->word) {
            std::size_t close = end;
            if (close < t.size() && t[close].kind == TokenKind::Word) {
                std::string word = lowerAscii(t[close].text);
                if (word.size() > 3 && word.back() == 's') word.pop_back();
                if (lowerAscii(s.substr(0, t[i].begin)).find(word) != std::string::npos) ++close;
            }
            if (isMark(t, close, ')')) {
                bareCount = true;
                return std::string(s.substr(t[n].begin, t[end - 1].end - t[n].begin)) + " " +
                       std::string(s.substr(0, t[i].begin)) + std::string(s.substr(t[close].end));
            }
        }
        // After a comma or a bracket a counting word may follow too ("garlic, 4 cloves",
        // "fresh parsley, 1 small bunch", "Butter (50g)"); after a blank, containers that hold a
        // stated amount each ("Tinned tomatoes 2 x 400g").
        const bool aside = isMark(t, i, ',') || bracket;
        std::size_t unitFrom = end;
        if (!aside && wordAt(t, end, "x") && end + 1 < t.size() && t[end + 1].kind == TokenKind::Number)
            if (const auto inner = amountAt(t, end + 1)) unitFrom = inner->next;
        const std::optional<UnitHit> u = aside ? unitOrSizeAt(t, end) : unitAt(t, unitFrom, false);
        if (!u) continue;
        std::size_t after = u->next;
        // A second amount after a slash: "Beef mince 500g/1lb".
        if (!aside && isMark(t, after, '/') && after + 1 < t.size() && t[after + 1].kind == TokenKind::Number)
            if (const auto second = amountAt(t, after + 1))
                if (const auto u2 = unitAt(t, second->next, false)) after = u2->next;
        if (bracket ? !isMark(t, after, ')')
                    : (after < t.size() && !isMark(t, after, ',') && !isMark(t, after, '(') && !isMark(t, after, '+')))
            continue;
        end = after;
        const std::size_t amountEnd = t[end - 1].end;
        const std::size_t restFrom = bracket ? t[end].end : amountEnd;
        return std::string(s.substr(t[n].begin, amountEnd - t[n].begin)) + " " + std::string(s.substr(0, t[i].begin)) +
               std::string(s.substr(restFrom));
    }
    return {};
}

// "salt and pepper to taste": two foods named together without an amount.
bool namesTwoFoods(const ReadIngredient& r, std::string_view s) {
    // "1 tsp each salt and pepper" names two foods with their amount.
    if (r.hasQuantity && lowerAscii(s).find("to taste") == std::string::npos &&
        lowerAscii(s).find(" each ") == std::string::npos)
        return false;
    const std::string low = lowerAscii(r.food);
    for (const char* joint : {" and ", " & "}) {
        if (const std::size_t at = low.find(joint); at != std::string::npos) {
            const auto first = wordsOf(std::string_view(low).substr(0, at));
            const auto second = wordsOf(std::string_view(low).substr(at + std::strlen(joint)));
            if (first.empty() || second.empty() || first.size() > 3 || second.size() > 4) return false;
            const bool seasoning = std::find(first.begin(), first.end(), "salt") != first.end() ||
                                   std::find(second.begin(), second.end(), "pepper") != second.end();
            return seasoning || low.find("to taste") != std::string::npos ||
                   lowerAscii(s).find("to taste") != std::string::npos ||
                   lowerAscii(s).find(" each ") != std::string::npos;
        }
    }
    return false;
}

} // namespace

// ---- public ---------------------------------------------------------------------------------

ReadIngredient readIngredientLine(std::string_view line) {
    ReadIngredient r;
    line = wholeCharactersWithin(line, ImportLineLength);
    {
        std::size_t i = 0;
        std::string text;
        while (i < line.size()) {
            const char32_t c = nextCodePoint(line, i);
            appendUtf8(text, (c < 0x20 && c != '\t') || c == 0x7F ? U' ' : c);
        }
        r.text = trimmed(text);
    }
    if (std::string heading; isHeadingLine(r.text, &heading)) {
        r.heading = true;
        r.food = heading;
        return r;
    }

    std::string s = trimmed(normalised(r.text));
    // Bullets and list marks: "- ", "* ", "+ ", "o ".
    while (!s.empty() && (s[0] == '-' || s[0] == '*' || s[0] == '+' || s[0] == '>' || s[0] == ' '))
        s.erase(s.begin());
    // The number of a numbered list: "1. 2 cups flour", "2) 3 eggs", "3. Mix the flour".
    {
        std::size_t k = 0;
        while (k < s.size() && k < 2 && isDigit(s[k]))
            ++k;
        if (k > 0 && k + 2 < s.size() && (s[k] == '.' || s[k] == ')') && s[k + 1] == ' ' &&
            (isDigit(s[k + 2]) || (s[k + 2] >= 'A' && s[k + 2] <= 'Z')))
            s = trimmed(s.substr(k + 2));
    }

    std::vector<std::string> notes;
    readAmountAndFood(s, r, notes);
    if (!r.hasQuantity) {
        bool bareCount = false;
        if (const std::string turned = amountFirst(s, bareCount); !turned.empty()) {
            ReadIngredient again;
            std::vector<std::string> againNotes;
            readAmountAndFood(turned, again, againNotes);
            if (again.hasQuantity && (!again.unit.empty() || bareCount) && !again.food.empty()) {
                again.text = r.text;
                r = std::move(again);
                notes = std::move(againNotes);
            }
        }
    }
    if (namesTwoFoods(r, s)) {
        r.severalFoods = true;
        notes.insert(notes.begin(), "two foods named: neither counted");
    }
    for (std::size_t k = 0; k < notes.size(); ++k)
        r.note += (k ? "; " : "") + notes[k];
    return r;
}

std::string quantityColumnText(double quantity) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", std::round(quantity * 1000) / 1000);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string cookQuantityText(double quantity) {
    static constexpr std::array<std::pair<double, const char*>, 9> Fractions{{{0.125, "1/8"},
                                                                              {0.25, "1/4"},
                                                                              {1.0 / 3, "1/3"},
                                                                              {0.375, "3/8"},
                                                                              {0.5, "1/2"},
                                                                              {0.625, "5/8"},
                                                                              {2.0 / 3, "2/3"},
                                                                              {0.75, "3/4"},
                                                                              {0.875, "7/8"}}};
    const double whole = std::floor(quantity + 1e-9);
    const double rest = quantity - whole;
    if (rest < 1e-3) return quantityColumnText(whole);
    for (const auto& [value, text] : Fractions) {
        if (std::abs(rest - value) < 2e-3)
            return whole > 0 ? quantityColumnText(whole) + " " + text : std::string(text);
    }
    return quantityColumnText(quantity);
}

double servingsOfYield(std::string_view yield) {
    const std::string s = normalised(yield);
    const Tokens t = tokenize(s);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != TokenKind::Number) continue;
        const Amount a = *amountAt(t, i);
        return a.range ? a.low : a.value;
    }
    return 0;
}

bool isHeadingLine(std::string_view line, std::string* heading) {
    std::string s = trimmed(normalised(line));
    if (s.empty() || s.size() > 80) return false;
    // Markdown and decoration around a heading: "## Filling", "*Sauce*", "-- Topping --".
    while (!s.empty() && (s.front() == '#' || s.front() == '*' || s.front() == '-' || s.front() == '=' ||
                          s.front() == '_' || s.front() == ' '))
        s.erase(s.begin());
    while (!s.empty() && (s.back() == '*' || s.back() == '-' || s.back() == '=' || s.back() == '_' || s.back() == ' '))
        s.pop_back();
    if (s.empty()) return false;
    bool colon = false;
    if (s.back() == ':') {
        colon = true;
        s.pop_back();
        s = trimmed(s);
    }
    if (s.empty()) return false;
    if (isDigit(s.front())) return false; // "2 eggs:" is no heading
    int letters = 0, lowers = 0;
    for (char c : s) {
        if (isAsciiLetter(c)) {
            ++letters;
            if (c >= 'a' && c <= 'z') ++lowers;
        }
        if (isDigit(c) && !colon) return false;
    }
    if (letters < 3) return false;
    const std::string low = lowerAscii(s);
    const bool forThe = low.rfind("for the ", 0) == 0 || low.rfind("for ", 0) == 0;
    const bool shouting = lowers == 0 && s.size() <= 40;
    const bool ok =
        (colon && s.size() <= 60) || shouting || (forThe && s.size() <= 40 && low.find(',') == std::string::npos);
    if (!ok) return false;
    if (heading) *heading = s;
    return true;
}

ReadRecipe readRecipeText(std::string_view text) {
    ReadRecipe recipe;
    if (text.size() > ImportTextLimit) {
        text = wholeCharactersWithin(text, ImportTextLimit);
        recipe.cut = true;
    }
    // The lines, without blank ones.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        bool blank = true;
        for (char c : line)
            if (c != ' ' && c != '\t') {
                blank = false;
                break;
            }
        if (!blank) lines.push_back(line);
        start = end + 1;
    }

    enum class Section { Start, Ingredients, Directions };
    Section section = Section::Start;
    bool hasHeader = false;
    for (std::string_view line : lines) {
        const std::string h = headerWord(line.substr(0, std::min<std::size_t>(line.size(), 80)));
        if (isOneOf(h, Headers)) hasHeader = true;
    }
    std::vector<std::string> directions;
    bool signedOff = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (signedOff) break;
        if (line.size() <= 200 && isMailFurniture(line)) continue;
        if (section == Section::Directions && line.size() <= 40 && isSignOff(line)) {
            signedOff = true; // what follows is the sender's name and the rest of the mail
            continue;
        }
        const std::string h = headerWord(line.substr(0, std::min<std::size_t>(line.size(), 80)));
        if (isOneOf(h, Headers)) {
            section = Section::Ingredients;
            continue;
        }
        if (isOneOf(h, DirectionHeaders)) {
            section = Section::Directions;
            continue;
        }
        if (section == Section::Directions) {
            if (directions.size() < ImportLineLimit)
                directions.push_back(trimmed(line.substr(0, 4 * ImportLineLength)));
            continue;
        }
        if (recipe.yield.empty() && line.size() <= 80 && isYieldLine(line)) {
            recipe.yield = trimmed(normalised(line));
            recipe.servings = servingsOfYield(line);
            continue;
        }
        if (section == Section::Start) {
            // The first line is the title when it carries no amount and is not a heading.
            if (recipe.title.empty() && recipe.lines.empty() && line.size() <= 200) {
                const ReadIngredient r = readIngredientLine(line);
                const bool next = i + 1 < lines.size();
                if (!r.heading && !r.hasQuantity && (hasHeader || (next && isYieldLine(lines[i + 1])))) {
                    recipe.title = r.text;
                    continue;
                }
            }
            if (hasHeader) continue; // what stands between the title and the ingredients: a blurb, times
        }
        if (recipe.lines.size() >= ImportLineLimit) {
            recipe.cut = true;
            continue;
        }
        ReadIngredient r = readIngredientLine(line);
        if (r.text.empty() || (!r.heading && r.food.empty() && !r.hasQuantity)) continue;
        recipe.lines.push_back(std::move(r));
    }
    for (std::size_t k = 0; k < directions.size(); ++k)
        recipe.directions += (k ? "\n" : "") + directions[k];
    return recipe;
}

// ---- what the cook types into a cell of the review ----------------------------------------------

TypedAmount readTypedAmount(std::string_view text) {
    const std::string s = trimmed(normalised(text.substr(0, std::min<std::size_t>(text.size(), 64))));
    const Tokens t = tokenize(s);
    const std::optional<Amount> a = amountAt(t, 0);
    if (!a || a->word || a->next != t.size() || !(a->value > 0)) return {};
    return {true, a->value, a->decimal};
}

std::string readTypedUnit(std::string_view text) {
    const std::string s = trimmed(normalised(text.substr(0, std::min<std::size_t>(text.size(), 64))));
    const Tokens t = tokenize(s);
    if (const std::optional<UnitHit> u = unitAt(t, 0); u && u->next == t.size()) return u->unit;
    if (const std::optional<UnitHit> u = sizeAt(t, 0); u && u->next == t.size()) return u->unit;
    return s;
}

} // namespace saporel
