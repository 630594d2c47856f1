#pragma once
// Reading recipes as cooks write them: one ingredient line ("1 1/2 cups plain flour, sifted")
// into its amount, unit and food, and a whole pasted recipe into its title, yield, ingredient
// lines, sub headings and directions. Plain C++; texts are UTF-8 as pasted.
//
// Reading is bounded so that any paste, however large or strange, is read quickly: only the
// first ImportTextLimit bytes are looked at, at most ImportLineLimit ingredient lines and sub
// headings are kept, and each line is read up to its first ImportLineLength bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {

inline constexpr std::size_t ImportTextLimit = 512 * 1024;
inline constexpr std::size_t ImportLineLimit = 1000;
inline constexpr std::size_t ImportLineLength = 400;

struct ReadIngredient {
    std::string text;            // the line as written (cut at ImportLineLength), UTF-8
    bool heading = false;        // a sub heading: its text is in `food`
    bool hasQuantity = false;    // an amount was read
    double quantity = 0;         // the whole amount read, in `unit`
    bool decimalWritten = false; // the amount was written as a decimal ("2.5")
    std::string unit;            // canonical: cup, tbs, tsp, fl oz, ..., or a counting word; "" for a count
    std::string food;            // the food words, without amount, unit, notes or preparation
    std::string note;            // what was assumed in reading ("range 2-3: 2 1/2 counted"), then what
                                 // followed the food: preparation, a second amount or food ("finely chopped")
    // A weight the line states beside a count or a volume, in grams for the whole line; 0 when
    // none. It is read in brackets ("8 chicken thighs (about 2 lb/900 g)" 900, "2 cups cheddar
    // (8 oz)" 226.8, "4 cod fillets (150g each)" 600), after a comma when it ends that part of the
    // line or says "each" or "total" ("2 poussins, about 1 lb each" 907.2), and hyphenated or in
    // brackets before the food as a weight each ("one 3-pound chicken" 1360.8, "4 (6-ounce)
    // fillets" 680.4). A weight in grams wins over one in ounces. The amount read stays the count
    // or volume.
    double statedGrams = 0;
    // The line names two foods together ("salt and pepper to taste"): neither is counted, and
    // the note says so.
    bool severalFoods = false;
};

// One ingredient line.
ReadIngredient readIngredientLine(std::string_view line);

// A line that only names a part of the recipe ("For the glaze:", "FILLING"); its text without
// the colon in `heading`.
bool isHeadingLine(std::string_view line, std::string* heading = nullptr);

struct ReadRecipe {
    std::string title;
    std::string yield;   // the yield line as written ("Serves 4")
    double servings = 0; // read from it; 0 when none
    std::vector<ReadIngredient> lines;
    std::string directions; // steps, one a line
    bool cut = false;       // the text or the number of lines went beyond the limits
};

// A whole pasted recipe, or only its ingredient lines.
ReadRecipe readRecipeText(std::string_view text);

// What the cook types into the review's Quantity cell ("1 1/2", "3/4", "2.5", "½", "2-3": its
// middle); nothing for a text that is not one amount.
struct TypedAmount {
    bool ok = false;
    double value = 0;
    bool decimal = false; // written as a decimal: the builder holds it in tenths
};
TypedAmount readTypedAmount(std::string_view text);
// What the cook types into the review's Unit cell, as the reader names units ("Tablespoons" ->
// "tbs", "Large" -> "large"); a word it does not know stays as typed, trimmed.
std::string readTypedUnit(std::string_view text);

// The servings a yield text names ("Serves 4-6" -> 4, "Makes 12 muffins" -> 12, "6"); 0 when none.
double servingsOfYield(std::string_view yield);

// A quantity as the Quantity column shows it: at most three decimals, no trailing zeros.
std::string quantityColumnText(double quantity);
// A quantity as cooks write it: "2 1/2", "1/3", "2.25" when no fraction of eighths or thirds fits.
std::string cookQuantityText(double quantity);

} // namespace saporel
