/*
 * Provides the checks and figures used when a new ingredient is entered. It covers validating
 * number text, writing fat grams to one decimal, computing percentages against fixed daily
 * amounts, flagging nutrient calories that disagree with the calorie figure, and setting the
 * measure kind and checking for an existing name. The functions share no state and can be called
 * in any order. The divisors 65, 300, 2400 and 300 are written here as literals; they are not read
 * from the Daily constants.
 */
#include "store/NewIngredient.h"

#include "common/Numbers.h"
#include "common/Text.h"
#include "store/QuantitySelector.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace saporel {

// The text may have a leading '+', then digits with at most one point. For example, "+.5" is
// accepted as 0.5, while "1e3", "1,5" and "." are refused. `value` may be null and is written only
// on Accepted.
NumberEntryCheck checkNumberText(std::string_view text, double* value) {
    const std::string trimmed = trimSpaces(text);
    if (trimmed.empty()) return NumberEntryCheck::Empty;

    std::size_t pos = 0;
    if (trimmed[0] == '-') return NumberEntryCheck::Refused;
    if (trimmed[0] == '+') ++pos;
    std::string digits;
    bool point = false;
    bool anyDigit = false;
    for (; pos < trimmed.size(); ++pos) {
        const char c = trimmed[pos];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return NumberEntryCheck::Refused;
        }
        digits += c;
    }
    if (!anyDigit) return NumberEntryCheck::Refused;

    const double number = std::strtod(digits.c_str(), nullptr);
    // A half above the bound would round up past the largest 32-bit whole number.
    if (!std::isfinite(number) || number >= LargestEntryFigure + 0.5) return NumberEntryCheck::Refused;
    if (value) *value = number;
    return NumberEntryCheck::Accepted;
}

float FractionValue(int barValue, bool secondQuantity) {
    // Only bar position 3 of the second quantity is special-cased here; every other case goes to
    // fractionValueAt.
    if (barValue == 3 && secondQuantity) return 0.33f;
    return fractionValueAt(barValue);
}

std::string fatGramsText(float fatGrams) {
    // Round the float's shortest decimal form, so 0.35 g reads .4 as the cook expects and not
    // .3 as its binary value (0.34999999...) would give.
    char buffer[64];
    // Fixed notation with no precision gives the shortest decimal that reads back as the same
    // float. For example, 0.35f becomes "0.35", the hundredths 5 rounds the tenth from 3 to 4, and
    // the result is ".4". For 9.96f, the tenth 9 overflows to 0, the carry turns "9" into "0", and
    // the inserted '1' gives "10.0".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, fatGrams, std::chars_format::fixed);
    if (ec != std::errc()) return ".0";
    std::string text(buffer, end);
    if (!text.empty() && text[0] == '-') text.erase(0, 1); // never negative: the entry check refuses a minus sign
    const std::size_t dot = text.find('.');
    std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    int tenth = fraction.empty() ? 0 : fraction[0] - '0';
    // Only the hundredths digit decides the rounding, so 0.349 gives ".3".
    const bool roundUp = fraction.size() > 1 && fraction[1] >= '5';
    if (roundUp && ++tenth == 10) {
        tenth = 0;
        // Carry into the whole part, digit by digit.
        int i = static_cast<int>(whole.size()) - 1;
        for (; i >= 0; --i) {
            if (whole[i] == '9') {
                whole[i] = '0';
            } else {
                ++whole[i];
                break;
            }
        }
        if (i < 0) whole.insert(whole.begin(), '1');
    }
    // A zero whole part is dropped, so 0.0 gives ".0".
    if (whole == "0") whole.clear();
    return whole + "." + static_cast<char>('0' + tenth);
}

std::int64_t fatPercent(float fatGrams) {
    // The share and the multiply stay in 32-bit float before rounding. For example, 6.5 g gives
    // about 0.1, times 100 is 10.
    const float share = fatGrams / 65.0f;
    return roundHalfEven(share * 100.0f);
}

std::int64_t cholesterolPercent(std::int32_t milligrams) {
    // The int32 is divided by a double, so the arithmetic is in double. For example, 150 mg gives
    // 50.
    return roundHalfEven(milligrams / 300.0 * 100.0);
}

std::int64_t sodiumPercent(float milligrams) {
    // The float is widened before dividing. For example, 1200 mg gives 50.
    return roundHalfEven(static_cast<double>(milligrams) / 2400.0 * 100.0);
}

std::int64_t carbsPercent(float grams) {
    const float share = grams / 300.0f;
    return roundHalfEven(share * 100.0f);
}

std::vector<ConsistencyItem> findConsistencyProblems(const IngredientRecord& ingredient) {
    // The band is 12% either side of the calories. Fat counts 9 and carbs and protein 4 per gram.
    // For example, 100 calories gives 88 to 112, and 10 g fat, 5 g carbs and 2 g protein give 90 +
    // 20 + 8 = 118, so only SumOver is reported. With 0 calories, any positive figure is flagged
    // as over.
    const double calories = ingredient.Calories;
    const double upper = calories + calories * 0.12;
    const double lower = calories - calories * 0.12;
    const float fatCalories = 9.0f * ingredient.FatGrams;
    const float carbCalories = 4.0f * ingredient.TotalCarbs;
    const float proteinCalories = 4.0f * ingredient.Protein;
    const float sum = fatCalories + carbCalories + proteinCalories;

    std::vector<ConsistencyItem> items;
    if (fatCalories > upper) items.push_back(ConsistencyItem::FatOver);
    if (carbCalories > upper) items.push_back(ConsistencyItem::CarbsOver);
    if (proteinCalories > upper) items.push_back(ConsistencyItem::ProteinOver);
    if (sum > upper) items.push_back(ConsistencyItem::SumOver);
    if (lower > sum) items.push_back(ConsistencyItem::SumUnder);
    return items;
}

void SetMeasureKind(IngredientRecord& ingredient) {
    // The code depends on the current measures, so this must run again whenever either measure
    // changes.
    ingredient.MeasureKind = computeMeasureKind(trimSpaces(ingredient.Measure1), trimSpaces(ingredient.Measure2));
}

bool IngredientNameExists(const IngredientTable& table, std::string_view name) {
    // Letter case counts here, so "Salt" does not match an entry named "salt".
    return table.findExact(name) >= 0;
}

} // namespace saporel
