#pragma once
// A recipe being built or viewed, as a plain value: its name, servings, lines (each in the form
// the lists show and in its stored form), directions and per-serving totals. The builder keeps
// one and its lists and panel only show it; the viewer builds one from the stored text, shows
// it, prints from it and hands it to the builder for editing. Every text holds Windows-1252
// bytes, as the recipe file does.
//
// The line edits are the builder's: a line goes at the end, or where a pending Insert or
// Replace chosen in the recipe-line dialog puts it (LinePosition); Delete and Replace take the
// chosen line out at once.
//
// The builder's totals are running sums worked out from the ingredient table: a line adds its
// share per serving (for the draft's servings at that moment) when it comes in and takes its
// share away when it goes; OK after a servings change rescales them. Each step rounds as
// NutritionTotals.h says, so the totals are those of the steps taken, not always those of the
// lines worked out anew.

#include "nutrition/NutritionTotals.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {

class IngredientTable;

struct RecipeLine {
    std::string shown;  // as the list shows it
    std::string stored; // as Recipe.Dat holds it
};

// The answer of the recipe-line dialog.
enum class LineChoice { None, Insert, Delete, Replace };

struct RecipeDraft {
    std::string name;         // as typed or stored
    std::string servingsText; // as stored: "4", "1/2"
    float servings = 0;       // its value; the builder divides a line's share by it
    std::vector<RecipeLine> lines;
    std::string directions; // line breaks as CR LF, as stored
    NutritionTotals totals; // per serving
    bool hasTotals = false; // worked out from at least one ingredient line

    // The edit chosen in the recipe-line dialog and still pending, by the builder's names.
    bool InsertLineChosen = false;
    bool DeleteLineChosen = false;
    bool ReplaceLineChosen = false;
    int LinePosition = 0;

    int lineCount() const { return static_cast<int>(lines.size()); }
};

// An ingredient line as the builder adds it; a sub heading line, shown as typed.
RecipeLine ingredientLine(std::string_view name, bool fractionMode, std::string_view quantityText,
                          std::string_view measure);
RecipeLine subHeadingLine(std::string_view text);

// Adds `line` at LinePosition when an Insert or Replace is pending (a position beyond the end
// appends) and ends that pending edit, else at the end. Returns where the line went.
int addLine(RecipeDraft& draft, RecipeLine line);
// A sub heading goes at the end, after a blank spacer line unless it is the first line.
void addSubHeading(RecipeDraft& draft, std::string_view text);
// Several lines at once (an imported recipe), by the rule typing follows for a block: the
// ingredient lines before the first sub heading go one after another where the next added line
// would go (a pending Insert or Replace ends with them), and a sub heading, with everything
// after it, goes at the end as addSubHeading puts it, so that it never heads lines the cook
// added before. No lines change nothing, a pending edit included. Returns the positions the
// draft's lines were inserted at, in the order of insertion (a spacer line included).
std::vector<int> addLineBlock(RecipeDraft& draft, const std::vector<RecipeLine>& lines);

// The cook chose `choice` for the line at `position`. Delete and Replace take the line out and
// return it. A Replace pending from another line survives any choice here but Cancel's own
// (it stays pending) and, after a Delete or Replace, moves to the place of the line just
// removed; an Insert puts the next line after the chosen one. A position outside the lines
// changes nothing.
std::optional<RecipeLine> chooseLineEdit(RecipeDraft& draft, int position, LineChoice choice);

// Adds to the totals the share of `quantity` `measure` of `ingredient`, divided by the draft's
// servings.
void addShare(RecipeDraft& draft, const IngredientRecord& ingredient, std::string_view measure, float quantity);
// Adds (sign 1) or takes away (sign -1) the share of the stored line `stored`, its ingredient
// looked up in `ingredients` by trimmed name, letter case ignored. False, and the totals as they
// were, for a sub heading, the blank line before one, or an ingredient no longer stored.
bool addLineShare(RecipeDraft& draft, const IngredientTable& ingredients, std::string_view stored, float sign = 1);
// The totals worked out for `appliedServings` made those of `selectedServings` (nothing changes
// when it is 0, or when the draft has no lines).
void rescaleTotals(RecipeDraft& draft, float appliedServings, float selectedServings);

// The lines and their pending edit cleared.
void clearLines(RecipeDraft& draft);

// The stored form of the draft: one complete recipe of Recipe.Dat under the trimmed name.
std::string recipeTextOf(const RecipeDraft& draft);

// A draft of the stored recipe `body` under `name`, its lines shown as the viewer shows them
// (totals are left to the caller, who knows the ingredients). Nothing when the body lacks a
// mark it needs.
std::optional<RecipeDraft> draftOfStoredRecipe(std::string_view name, std::string_view body);

} // namespace saporel
