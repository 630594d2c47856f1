#pragma once
// What a chosen portion of a food becomes in an ingredient record, as the wizard will take it
// in: the name, the reference amount in the wizard's measures and the nutrients of that amount.
//
// This is the record-making API for any caller, windowed or not: mapPortion(database, food,
// portion) is "the record a food and portion become", defaultPortion the portion a cook most
// likely means, portionTexts what a list of portions shows.
//
// - Name: the food's suggested name (Food::name: unique among all foods, at most 50
//   characters, whole words). A qualifier of a standard measure ("cup, chopped") is added at
//   the end of the name ("Onions, raw, chopped") when it fits, since the portion's weight
//   holds only for the food in that form.
// - Measure: a standard measure (cup, tbsp -> "tbs", tsp, pint, quart, oz, lb, g, ml, and fl oz
//   turned into ml) becomes Measure1 in that measure; any other ("large", "stick") becomes a
//   unique measure of at most 30 characters, shortened to whole words. A weight whose grams
//   are not its own weight (a yield: "2 oz" of cooked pasta weighs 128 g) is a unique
//   measure, and so is a standard measure whose qualifier the name cannot carry when another
//   portion of the food has the same measure; no two portions of a food share a measure.
// - Second measure: the portion's gram weight in "g", unless the first measure is a weight; a
//   weight above the selectors' 1000.9 g is given in ounces instead.
// - Quantities: what the wizard's selectors hold (a fraction of the table or tenths; tenths
//   for weights). An amount they cannot hold within 1 % (1/12 package) is taken for a
//   multiple they can hold (1 package), the grams scaled alike, so quantity, grams and
//   nutrients agree.
// - Nutrients: per 100 g x grams / 100; calories, cholesterol and sodium whole, fat,
//   carbohydrate and protein to hundredths, halves away from zero. An absent nutrient is 0
//   and listed in `missing`. The eight of today's label go to `extras` alike, to hundredths;
//   an absent one stays unknown there.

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
    double perUnit = 1;    // units of `measure` in one unit of USDA's measure (30 ml a fl oz)
    std::string qualifier; // what follows a standard measure's word ("chopped", "(8 fl oz)")
};
PortionMeasure classifyMeasure(std::string_view usdaMeasure);

// `text` when it fits in `limit` characters; otherwise its longest beginning that ends at the
// end of a word (before a blank or a comma), without trailing blanks and commas; a first word longer than
// the limit is cut at the limit.
std::string cutAtWord(std::string_view text, std::size_t limit);
// cutAtWord, then without a parenthesis left open and without a last word that promises more
// ("and", "with", "or", "from" ...).
std::string wholeWords(std::string_view text, std::size_t limit);
// A measure text within `limit`: its parenthesised notes dropped from the last while it is too
// long, then wholeWords.
std::string shortenMeasure(std::string_view text, std::size_t limit);

struct LookedUpIngredient {
    IngredientRecord record;       // MeasureKind worked out as the wizard stores it
    std::vector<Nutrient> missing; // entered as 0
    ExtraNutrients extras;         // for the record's reference amount, like the six
};

// Sets Food::name of every food: the description as an ingredient name, unique among all the
// foods (letter case ignored), at most 50 characters, ending on a whole word with balanced
// parentheses. A long description keeps the words that tell it from its neighbours (raw or
// cooked and how, skin and bone, fat percentages, canned or frozen): common wordings are
// shortened first ("broilers or fryers" -> "broiler"), then parenthesised notes dropped, then
// the parts of the description that the most foods share.
void suggestNames(std::vector<Food>& foods);

// Reads a food table's bytes as FoodDatabase::parse does, with the names of suggestNames when
// the file carries none.
bool readFoodTable(FoodDatabase& database, std::string_view bytes, std::string* error = nullptr);
// The table's bytes with the names of suggestNames written into them (foodTableNamedBy).
std::string foodTableWithNames(std::string_view bytes, std::string* error = nullptr);

// `portion` counts the food's own portions from 0; food.portionCount is "100 g".
LookedUpIngredient mapPortion(const FoodDatabase& database, const Food& food, std::size_t portion);

// The eight of today's label for a record made from `food` (by mapPortion, then perhaps
// trimmed to the files' fields): per 100 g x the grams of the record's reference amount, known
// from its weight measure (Measure1, else Measure2: g, oz or lb). Nothing known when the
// record has no weight.
ExtraNutrients extrasOfRecord(const Food& food, const IngredientRecord& record);

// The entries of the portion list: "1 tbsp (14.2 g)", "1 cup, chopped (160 g)", ..., "100 g".
std::vector<std::string> portionTexts(const FoodDatabase& database, const Food& food);
// The portion a cook most likely means: a count for counted foods ("1 large" egg, a clove of
// garlic, a slice of bread), a cup or a spoon for the rest, else USDA's first portion.
std::size_t defaultPortion(const FoodDatabase& database, const Food& food);

// A typical weight in grams of one `countingWord` of `food` ("sprig", "bunch", "knob",
// "rasher", "sheet" ...; "" for the food counted by itself, "3 shallots"), for when USDA gives
// the food no portion of that name; 0 when the table has none. The table is small and written
// by hand from kitchen weights (PortionMapping.cpp lists it): a sprig of a herb 1 g, a bunch of
// herbs 40 g, a head of garlic 40 g, a knob of butter or ginger 15 g, a handful 30 g, a rasher
// of bacon 25 g, a sheet of ready-rolled puff pastry 320 g and of filo 20 g, a fish fillet
// 140 g, a sausage 50 g, a leaf of a herb 0.5 g, a nest of noodles 60 g, a shot of a drink
// 44 g, a steak 225 g ... A plain count may name the thing counted by the food's last word
// ("2 duck legs": "leg"). `ofThisFood`: only a weight the table gives for this kind of food
// (a slice of bread, not a slice of anything).
double typicalCountWeight(std::string_view countingWord, const Food& food, bool ofThisFood = false);

// Thousandths as the shortest decimal text: 14200 -> "14.2", 500 -> "0.5".
std::string milliText(Milli value);

} // namespace saporel
