#pragma once
// What a chosen portion of a food becomes in an ingredient record, as the wizard will take it
// in: the name, the reference amount in the wizard's measures and the nutrients of that amount.
//
// - Name: the description cut to 50 characters at the last whole word that fits. A qualifier
//   of a standard measure ("cup, chopped") is kept at the end of the name ("Onions, raw,
//   chopped"), since the portion's weight holds only for the food in that form.
// - Measure: a standard measure (cup, tbsp -> "tbs", tsp, pint, quart, oz, lb, g, ml, and fl oz
//   turned into ml) becomes Measure1 in that measure; any other ("large", "stick") becomes a
//   unique measure of at most 30 characters.
// - Second measure: the portion's gram weight in "g", unless the first measure is a weight; a
//   weight above the selectors' 1000.9 g is given in ounces instead.
// - Quantities: rounded to what the wizard's selectors can hold (a fraction of the table or
//   tenths); the nutrients still come from USDA's own gram weight.
// - Nutrients: per 100 g x grams / 100; calories, cholesterol and sodium whole, fat,
//   carbohydrate and protein to hundredths, halves away from zero. An absent nutrient is 0
//   and listed in `missing`.

#include "store/IngredientRecord.h"
#include "usda/FoodDatabase.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {

struct PortionMeasure {
    std::string measure;   // the wizard's measure ("tbs", "ml") or the unique measure
    bool standard = false; // one of the wizard's measures
    double perUnit = 1;    // units of `measure` in one unit of USDA's measure (29.57... ml a fl oz)
    std::string qualifier; // what follows a standard measure's word ("chopped", "(8 fl oz)")
};
PortionMeasure ClassifyMeasure(std::string_view usdaMeasure);

// `text` when it fits in `limit` characters; otherwise its longest beginning that ends at the
// end of a word (before a blank or a comma), without trailing blanks and commas; a first word longer than
// the limit is cut at the limit.
std::string CutAtWord(std::string_view text, std::size_t limit);

struct LookedUpIngredient {
    IngredientRecord record;       // MeasureKind worked out as the wizard stores it
    std::vector<Nutrient> missing; // entered as 0
};

// `portion` counts the food's own portions from 0; food.portionCount is "100 g".
LookedUpIngredient MapPortion(const FoodDatabase& database, const Food& food, std::size_t portion);

// The entries of the portion list: "1 tbsp (14.2 g)", "1 cup, chopped (160 g)", ..., "100 g".
std::vector<std::string> PortionTexts(const FoodDatabase& database, const Food& food);
// The first portion in a standard volume, or the first portion when there is none.
std::size_t DefaultPortion(const FoodDatabase& database, const Food& food);

// Thousandths as the shortest decimal text: 14200 -> "14.2", 500 -> "0.5".
std::string MilliText(Milli value);

} // namespace saporel
