#include "usda/PortionMapping.h"

#include "common/InputCheck.h"
#include "common/Text.h"
#include "store/QuantitySetting.h"

#include <array>
#include <cmath>

namespace saporel {

namespace {

constexpr double MlPerFluidOunce = 29.5735295625;
constexpr double GramsPerOunce = 28.35; // the program's own ounce (see the measure conversion)

struct StandardWord {
    const char* word; // as USDA may spell it, lower case
    const char* measure;
    double perUnit;
};

// Longer spellings first where one begins another ("fl oz" before nothing, "tbsp" before "tbs").
constexpr StandardWord StandardWords[] = {
    {"fl oz", "ml", MlPerFluidOunce},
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

// Bytes that cannot stand in an ingredient's name or measure are left out.
std::string storable(std::string_view text) {
    std::string out;
    for (char c : text) {
        const char32_t code = cp1252ToUnicode(static_cast<unsigned char>(c));
        if (!firstUnstorableChar(std::u32string_view(&code, 1), TextField::Name)) out += c;
    }
    return out;
}

bool containsIgnoreCase(std::string_view text, std::string_view part) {
    return foldCase(text).find(foldCase(part)) != std::string::npos;
}

constexpr std::size_t LongestNameSuffix = 25; // a qualifier longer than this would crowd the name out

} // namespace

PortionMeasure ClassifyMeasure(std::string_view usdaMeasure) {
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
    m.measure = CutAtWord(storable(text), MeasureFieldSize);
    return m;
}

std::string CutAtWord(std::string_view text, std::size_t limit) {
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

std::string MilliText(Milli value) {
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

LookedUpIngredient MapPortion(const FoodDatabase& database, const Food& food, std::size_t portion) {
    LookedUpIngredient result;
    IngredientRecord& r = result.record;

    Milli grams = 100'000;
    std::string suffix;
    if (portion < food.portionCount) {
        const FoodPortion& p = database.portionsBegin(food)[portion];
        grams = p.grams;
        const PortionMeasure m = ClassifyMeasure(database.measureOf(p));
        r.Qty1 = QuantityOfSetting(SettingForQuantity(static_cast<double>(p.amount) / 1000 * m.perUnit), false);
        r.Measure1 = m.measure;
        r.UniqueMeasure = m.standard ? 0 : -1;
        const std::string qualifier = storable(m.qualifier);
        if (!qualifier.empty() && qualifier[0] != '(' && qualifier.size() + 2 <= LongestNameSuffix &&
            !containsIgnoreCase(food.description, qualifier))
            suffix = ", " + qualifier;
        if (!IsWeightMeasure(r.Measure1) || !m.standard) {
            // The selectors hold at most 1000.9: a heavier portion is given in ounces.
            const double inGrams = static_cast<double>(grams) / 1000;
            const bool ounces = inGrams >= LargestWholePart + 0.95;
            r.Measure2 = ounces ? "oz" : "g";
            r.Qty2 = QuantityOfSetting(SettingForQuantity(ounces ? inGrams / GramsPerOunce : inGrams, false), true);
        }
    } else {
        r.Qty1 = 100;
        r.Measure1.assign(1, 'g'); // not = "g": GCC 12 at -O3 warns of an overlap (-Wrestrict) that cannot happen
    }
    r.Name = CutAtWord(storable(food.description), NameFieldSize - suffix.size()) + suffix;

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
    r.MeasureKind = ComputeMeasureKind(r.Measure1, r.Measure2);
    return result;
}

std::vector<std::string> PortionTexts(const FoodDatabase& database, const Food& food) {
    std::vector<std::string> texts;
    texts.reserve(food.portionCount + 1);
    for (const FoodPortion* p = database.portionsBegin(food); p != database.portionsEnd(food); ++p)
        texts.push_back(MilliText(p->amount) + " " + database.measureOf(*p) + " (" + MilliText(p->grams) + " g)");
    texts.push_back("100 g");
    return texts;
}

std::size_t DefaultPortion(const FoodDatabase& database, const Food& food) {
    for (std::size_t i = 0; i < food.portionCount; ++i) {
        const PortionMeasure m = ClassifyMeasure(database.measureOf(database.portionsBegin(food)[i]));
        if (m.standard && IsVolumeMeasure(m.measure)) return i;
    }
    return 0;
}

} // namespace saporel
