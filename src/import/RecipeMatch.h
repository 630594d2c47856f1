#pragma once
// What each read ingredient line becomes: the ingredient the recipe line will name and the
// amount the builder's selectors can hold. A stored ingredient of the food's name (letter case,
// plural and word order aside) whose measures can take the line's unit comes first; otherwise
// the food the USDA search ranks first for the food's words, with the portion that fits the
// unit, as the record the lookup would make of it.

#include "import/IngredientReader.h"
#include "store/IngredientRecord.h"
#include "store/IngredientTable.h"
#include "usda/FoodDatabase.h"
#include "usda/FoodSearch.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace saporel {

enum class MatchSource { None, Stored, Usda };

struct MatchedLine {
    MatchSource source = MatchSource::None;
    IngredientRecord record;    // the stored ingredient, or the record a USDA food becomes
    std::string ndb;            // for a USDA food
    bool counted = false;       // the line goes into the recipe with an amount
    std::string measure;        // the recipe line's measure
    std::string quantityText;   // as the builder's selectors show it: "1 1/2", "2.5"
    bool fractions = true;      // fractions mode (false: tenths)
    float quantity = 0;         // the value the selectors give
    int calories = 0;           // of the whole line
    std::string note;           // UTF-8: why it is not counted, or how the amount was held
    bool weak = false;          // the food is a guess the cook should look at
    bool amountGuessed = false; // a volume of a food with no volume portion, counted as as much water
    bool amountOff = false;     // the amount held is more than 2 % off the amount counted
    ReadIngredient line;        // the line as counted: its amount in grams where a count was weighed
};

// The USDA food a line's words name.
struct FoodChoice {
    const Food* food = nullptr;
    bool weak = false; // the food meets only part of what the words tell: worth a look
    bool none = false; // the words name a food the table lacks, with nothing close
    std::string note;  // UTF-8: a stand-in ("nearest food: the table has no manchego")
};

// The measures the builder offers for an ingredient, in the order of its measure list.
std::vector<std::string> offeredMeasures(const IngredientRecord& record);

// The nearest the builder's selectors can hold: a whole part (0..1000) and one of the nine
// fractions, or a tenth; never 0 for an amount above 0.
struct HeldAmount {
    float value = 0;
    std::string text;
};
HeldAmount holdAmount(double amount, bool fractions);

// The stored name key: folded words, singular, in sorted order ("Eggs, large" == "large egg").
std::string nameKey(std::string_view name);

class RecipeMatcher {
  public:
    // `search` may be null (no food table): only stored ingredients then match.
    RecipeMatcher(const IngredientTable& stored, const FoodDatabase* database, const FoodSearch* search);

    MatchedLine match(const ReadIngredient& line) const;
    // The line with the ingredient the cook chose for it.
    MatchedLine matchWith(const ReadIngredient& line, const IngredientRecord& record, MatchSource source,
                          std::string_view ndb = {}) const;

    // The food the search finds for these words (with its fallbacks), or null.
    const Food* findFood(std::string_view words) const;
    // The same with what the choice is worth. The most telling words decide (a fish's name over
    // "fillet"); packaging ("pack", "tin") and media ("in spring water") only choose among foods
    // of the kind the other words name, and so do the states named anywhere in `lineText`
    // (cooked, boiled, drained, canned, dried, frozen, toasted, roasted, smoked, raw).
    FoodChoice chooseFood(std::string_view words, std::string_view lineText = {}) const;
    // The portion of `food` that fits `unit`, as an index for mapPortion; nothing when none fits.
    std::optional<std::size_t> fittingPortion(const Food& food, std::string_view unit) const;

  private:
    const IngredientTable& m_stored;
    const FoodDatabase* m_database;
    const FoodSearch* m_search;
    std::unordered_map<std::string, std::vector<std::size_t>> m_storedByKey;
    // The lookup's cooking synonyms by their phrase (folded, singular words joined by blanks).
    std::unordered_map<std::string, const CookingSynonyms::Entry*> m_synonyms;
    std::unordered_set<std::string> m_synonymWords; // every word of their phrases
    std::unordered_set<std::string> m_writtenPhrases; // their phrases as written (folded, not made singular)
    std::unordered_set<std::string> m_animals;      // folded, singular words naming an animal meat comes from
    std::unordered_set<std::string> m_foodNames;    // the one-word names of foods ("CHEESE", "PEANUT")
    FoodChoice chooseFoodOnce(std::string_view words, std::string_view lineText) const;
    // `choice` with a food of the same kind that meets the fat, salt, grain or figures the line
    // names ("reduced-fat cheddar", "80/20 ground beef"), or marked for a look where none does;
    // `again`: the food the other words name may be chosen anew.
    FoodChoice withQualities(FoodChoice choice, std::string_view foodText, std::string_view lineText, bool again) const;
    // `choice` with the food of its kind that holds a naming word of the line it lacks.
    FoodChoice withLineWords(FoodChoice choice, std::string_view foodText, std::string_view lineText) const;
    // The raw food of `food`'s kind where `food` is tinned, else `food`.
    const Food* uncanned(const Food& food) const;
    // The entry of the whole bird of `food`'s kind, as bought: meat and skin, or meat only.
    const Food* wholeBird(const Food& food, bool skin) const;
    const Food* withLeanness(const Food* food, std::string_view text) const;
    const FoodSearch::FoodSet& foodsWithWord(const std::string& word) const;
    const std::vector<std::uint32_t>& searched(const std::string& query) const;
    // What each query and word found: a recipe names its foods more than once, and the dialog
    // reads the text again after every pause in typing.
    mutable std::unordered_map<std::string, std::vector<std::uint32_t>> m_searched;
    mutable std::unordered_map<std::string, FoodSearch::FoodSet> m_wordSets;
    mutable std::unordered_map<std::string, FoodChoice> m_chosen; // by the food's and the line's words
};

} // namespace saporel
