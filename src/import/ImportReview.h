#pragma once
// The import's review as a value: the rows read from a pasted recipe, what each becomes, the
// cook's corrections, and which foods "Add to Recipe" will store under which names. The dialog
// only shows a review and sends it the cook's edits; the builder's window takes the finished
// review, has the data model store its new foods and adds its lines to the draft.
//
// What a row shows is what the recipe gets: every decision that changes a row's ingredient,
// amount or calories is made here, in settle(), over all rows at once:
// - a USDA food whose name (cut to 50 characters) is already stored becomes the stored
//   ingredient when that one holds the amount within 2 % (through its own measure, its weight
//   or its volume); otherwise the food is stored under a name of its own, "Name (2)";
// - a USDA food that an earlier row of this import already stores (same name) is that record
//   when it holds the row's amount within 2 %, else it too gets a name of its own;
// - a row left out, a sub heading, or a row with no amount or no fitting portion stores
//   nothing.
// Rows that need the cook's look are marked with the reason (LookReason).
//
// Texts: the read lines and the title and directions are UTF-8 as pasted; names, measures and
// the recipe lines handed out are Windows-1252 as the data files hold them.

#include "draft/RecipeDraft.h"
#include "import/IngredientReader.h"
#include "import/RecipeMatch.h"
#include "store/IngredientRecord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {

class IngredientTable;

// Why a row wants a look before it goes into the recipe; None for the others.
enum class LookReason {
    None,
    NoAmount,
    NoFood,
    CheckFood, // the matcher is not sure of the food: offered, not counted unless the cook chose it
    NoFittingPortion,
    AmountOff,
    AmountGuessed, // a volume of a food with no volume portion, counted as as much water
    CountAsSize,
    Prose
};

// What happens to a row's ingredient at "Add to Recipe".
enum class Storage {
    Nothing,  // a sub heading, a row left out, or a row that is not counted
    Stored,   // the line names an ingredient already stored
    New,      // the USDA food is stored under its own name
    NewNamed, // the USDA food is stored under a name of its own (its name was taken)
};

// The cook's corrections of one row, kept while the text around it changes.
struct RowEdits {
    std::optional<TypedAmount> quantity;
    std::string quantityText; // as typed
    std::optional<std::string> unit;
    bool chosen = false; // the ingredient was chosen by the cook
    IngredientRecord chosenRecord;
    MatchSource chosenSource = MatchSource::None;
    std::string chosenNdb;
    bool leftOut = false;
};

struct ReviewRow {
    ReadIngredient read; // the line as read, with the cook's corrections
    MatchedLine own;     // the row's own match, before settle()
    MatchedLine result;  // what the recipe gets: ingredient, amount, calories
    RowEdits edits;      // the cook's corrections
    Storage storage = Storage::Nothing;
    std::string name; // the ingredient the recipe line names (Windows-1252), when counted
    LookReason look = LookReason::None;

    bool heading() const { return read.heading; }
    bool leftOut() const { return edits.leftOut; }
    // Goes into the recipe at "Add to Recipe": a sub heading, or a counted row, not left out.
    bool added() const { return !leftOut() && (heading() || result.counted); }
};

class ImportReview {
  public:
    // `matcher` matches against `stored`; both outlive the review.
    ImportReview(const IngredientTable& stored, const RecipeMatcher& matcher);

    // The rows, title, servings and directions of a recipe read anew. A row whose line text is
    // one of the previous rows' keeps that row's corrections (in order, each once).
    void setRecipe(const ReadRecipe& recipe);

    const std::vector<ReviewRow>& rows() const { return m_rows; }
    std::size_t rowCount() const { return m_rows.size(); }
    const ReviewRow& row(std::size_t index) const { return m_rows[index]; }

    // ---- the cook's edits (an index beyond the rows or a sub heading changes nothing) --------
    // The Quantity cell: false, and nothing changed, for a text that is not an amount.
    bool setQuantity(std::size_t index, std::string_view typed);
    void setUnit(std::size_t index, std::string_view typed);
    // The ingredient chosen for the row: a stored one, or a USDA food as the lookup makes it.
    void choose(std::size_t index, const IngredientRecord& record, MatchSource source, std::string_view ndb = {});
    void toggleLeftOut(std::size_t index);

    std::string title;      // UTF-8, as read or typed
    std::string servings;   // as read or typed
    std::string directions; // UTF-8, one step a line

    // ---- what the table shows ---------------------------------------------------------------
    // The Quantity cell: as written, a fraction staying a fraction ("1 1/2"), a decimal a
    // decimal ("1.5").
    static std::string quantityText(const ReviewRow& row);
    // The Source cell: "stored", "USDA 11282, new", "USDA 11282, stored as Onions, raw (2)".
    static std::string sourceText(const ReviewRow& row);
    // The Amount cell: what the recipe line holds ("1 1/2 cup").
    static std::string amountText(const ReviewRow& row);
    // The Note cell, UTF-8.
    static std::string noteText(const ReviewRow& row);
    // The words of the reason, UTF-8 ("no amount").
    static std::string lookText(LookReason reason);
    // Calories of the rows that go into the recipe.
    long totalCalories() const;
    // The rows that want a look, in order.
    std::vector<std::size_t> rowsToCheck() const;
    // The next row from `after` (exclusive, wrapping round) that wants a look; nothing when none.
    std::optional<std::size_t> nextToCheck(std::optional<std::size_t> after) const;

    // ---- what "Add to Recipe" hands on -------------------------------------------------------
    // The foods to store, each once, under the names the lines use; with `ndbs`, the USDA
    // number each of them comes from, in the same order.
    std::vector<IngredientRecord> newFoods(std::vector<std::string>* ndbs = nullptr) const;
    // The recipe lines in order, in the draft's own form.
    std::vector<RecipeLine> recipeLines() const;
    // The title and directions made storable (Windows-1252), the title at most 50 characters;
    // `changed` tells whether a character had to become a plain one.
    std::string storableTitle(bool* changed = nullptr) const;
    std::string storableDirections() const;
    // The servings typed, 0 when none (at most 991).
    float servingsValue() const;
    // All of it as a draft for the builder: the storable title as its name, the servings, the
    // recipe lines and the directions (line breaks as CR LF).
    RecipeDraft draft() const;

  private:
    void rematch(ReviewRow& row);
    void settle();

    const IngredientTable& m_stored;
    const RecipeMatcher& m_matcher;
    std::vector<ReviewRow> m_rows;
};

} // namespace saporel
