#pragma once
// The built-in food table the ingredient lookup fills the wizard from: USDA's National
// Nutrient Database for Standard Reference, Release 28, cut down by
// scripts/make_usda_foods.py to what a Nutrition Facts panel needs. For each food its
// description, six nutrients per 100 g (absent ones marked), its household portions, its
// food group (a tenth field, optional), its suggested ingredient name (an eleventh field,
// written by foodTableWithNames of PortionMapping.h; empty when it is the description itself)
// and, from the table's second version on, the eight further nutrients of today's label per
// 100 g (fields twelve to nineteen, in the order of store/NutrientFigures.h's Extra; absent
// ones empty). The program's food table (model/FoodTable.h) hands the bytes of the data file
// to parse through readFoodTable (PortionMapping.h), which names the foods when the file does
// not; FoodSearch finds foods by the words of their description, and PortionMapping turns a
// chosen portion into the record the wizard shows. Figures are kept as exact decimals
// (thousandths), so the rounding of a
// portion's nutrients never depends on binary fractions.

#include "store/NutrientFigures.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {

// The six nutrients, in the order of the data file's columns.
enum class Nutrient { Calories, Fat, Cholesterol, Sodium, Carbohydrate, Protein };
inline constexpr std::size_t NutrientCount = 6;

// Thousandths of a unit; AbsentValue marks a nutrient the database lacks for a food.
using Milli = std::int64_t;
inline constexpr Milli AbsentValue = -1;

struct FoodPortion {
    Milli amount = 0;          // of the measure, e.g. 1000 for "1 tbsp"
    std::uint32_t measure = 0; // index into FoodDatabase::measures()
    Milli grams = 0;           // the portion's weight
};

struct Food {
    std::string ndb;         // USDA's food number, "01001"
    std::string description; // Windows-1252, "Butter, salted"
    std::array<Milli, NutrientCount> per100g{};
    // Saturated fat, trans fat, fibre, sugars (g), vitamin D (micrograms), calcium, iron,
    // potassium (mg) per 100 g; AbsentValue where USDA has no figure (and in a first-version
    // table, which has none of them).
    std::array<Milli, ExtraCount> extraPer100g = absentExtras();
    static constexpr std::array<Milli, ExtraCount> absentExtras() {
        std::array<Milli, ExtraCount> values{};
        values.fill(-1);
        return values;
    }
    std::uint32_t firstPortion = 0; // into FoodDatabase::portions()
    std::uint32_t portionCount = 0;
    std::string name;  // the suggested ingredient name: the table's own, else the parse's FoodNamer
    std::string group; // USDA's food group, "0100" (Dairy and Egg Products); empty when the file has none
};

// Works out the names of all the foods at once, each weighed against the others (the naming
// rules are suggestNames of PortionMapping.h, which stands above this file).
using FoodNamer = void (*)(std::vector<Food>& foods);

class FoodDatabase {
  public:
    // Reads the data file's bytes. False (with the line and what was wrong in `error`) when
    // they are not a complete food table; the database is then empty. A file that carries no
    // names gets them from `namer`; without one, their names stay empty.
    bool parse(std::string_view bytes, std::string* error = nullptr, FoodNamer namer = nullptr);

    const std::vector<Food>& foods() const { return m_foods; }
    const std::vector<std::string>& measures() const { return m_measures; }
    const std::string& measureOf(const FoodPortion& portion) const { return m_measures[portion.measure]; }
    // The portions of one food, in USDA's order.
    const FoodPortion* portionsBegin(const Food& food) const { return m_portions.data() + food.firstPortion; }
    const FoodPortion* portionsEnd(const Food& food) const { return portionsBegin(food) + food.portionCount; }
    // The first food with this NDB number, or nullptr.
    const Food* findByNdb(std::string_view ndb) const;

  private:
    std::vector<Food> m_foods;
    std::vector<FoodPortion> m_portions;
    std::vector<std::string> m_measures;
};

// The data file's bytes with each food's name as `namer` works it out as the last field of its
// line, replacing any name the line had; the program then reads the names instead of working
// them out, which weighs every food against all the others. Empty (and the reason in `error`)
// when the bytes are not a food table.
std::string foodTableNamedBy(std::string_view bytes, FoodNamer namer, std::string* error = nullptr);

// A decimal text ("14.2", "0.06", "227") as thousandths; false for anything else or for more
// than three decimals.
bool parseMilli(std::string_view text, Milli& out);

} // namespace saporel
