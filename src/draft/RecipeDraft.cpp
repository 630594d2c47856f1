/*
 * Builds and edits the recipe draft. The line constructors pair each line's shown text with its
 * stored form. The add and choose functions carry out the recipe-line dialog's edits through the
 * draft's pending flags and LinePosition. The share functions keep the per-serving totals as
 * running sums, and the last two convert between a draft and its stored recipe text.
 * chooseLineEdit records an Insert or Replace that the next addLine or addLineBlock uses up, so a
 * line lands at the chosen place only when those calls come in that order.
 */
#include "draft/RecipeDraft.h"

#include "common/SharedProcs.h"
#include "store/IngredientTable.h"
#include "store/QuantitySelector.h"
#include "store/RecipeDisplay.h"
#include "store/RecipeStore.h"

#include <algorithm>

namespace saporel {

RecipeLine ingredientLine(std::string_view name, bool fractionMode, std::string_view quantityText,
                          std::string_view measure) {
    // The shown text takes quantity, measure, then name, while the stored form takes the name
    // first; both are made from the same four values, so the two forms stay in step.
    return {LineDisplayText(quantityText, measure, name),
            makeIngredientLine(name, fractionMode, quantityText, measure)};
}

RecipeLine subHeadingLine(std::string_view text) {
    return {std::string(text), makeSubHeadingLine(text)};
}

int addLine(RecipeDraft& draft, RecipeLine line) {
    int position = draft.lineCount();
    const bool pending = draft.ReplaceLineChosen || draft.InsertLineChosen;
    if (pending) {
        // A stale position is clamped into 0..lineCount: with five lines a LinePosition of 7
        // appends at 5 and -1 inserts at 0. Both flags clear, so only one added line uses the
        // pending edit.
        position = std::clamp(draft.LinePosition, 0, draft.lineCount());
        draft.ReplaceLineChosen = false;
        draft.InsertLineChosen = false;
    }
    draft.lines.insert(draft.lines.begin() + position, std::move(line));
    return position;
}

void addSubHeading(RecipeDraft& draft, std::string_view text) {
    // The spacer is itself a sub heading of one space, which addLineShare skips because it has no
    // quantity; pending Insert or Replace flags are left untouched here.
    if (!draft.lines.empty()) draft.lines.push_back(subHeadingLine(" "));
    draft.lines.push_back(subHeadingLine(text));
}

std::vector<int> addLineBlock(RecipeDraft& draft, const std::vector<RecipeLine>& lines) {
    std::vector<int> positions;
    bool atEnd = false; // from the first sub heading on
    int next = -1;      // where the next ingredient line goes before that
    for (const RecipeLine& line : lines) {
        // Once a sub heading is seen, every later line, ingredient lines included, is appended,
        // and a spacer goes only before sub headings.
        if (isSubHeadingLine(line.stored)) atEnd = true;
        if (atEnd) {
            const bool spacer = isSubHeadingLine(line.stored) && !draft.lines.empty();
            if (spacer) {
                positions.push_back(draft.lineCount());
                draft.lines.push_back(subHeadingLine(" "));
            }
            positions.push_back(draft.lineCount());
            draft.lines.push_back(line);
            continue;
        }
        // Only the first ingredient line goes through addLine and uses up a pending edit; the rest
        // follow it at consecutive positions, so three lines with an Insert pending at 2 land at
        // 2, 3 and 4.
        if (next < 0)
            next = addLine(draft, line); // takes a pending Insert or Replace, as a typed line does
        else
            draft.lines.insert(draft.lines.begin() + next, line);
        positions.push_back(next++);
    }
    return positions;
}

std::optional<RecipeLine> chooseLineEdit(RecipeDraft& draft, int position, LineChoice choice) {
    if (position < 0 || position >= draft.lineCount()) return std::nullopt;
    // Only a Delete or Replace chosen here removes the chosen line: a Replace still pending
    // from another line stays pending when the cook cancels or inserts here.
    const bool replacePending = draft.ReplaceLineChosen;
    // Cleared so that after the switch the flag is true only for a Replace chosen on this line.
    draft.ReplaceLineChosen = false;
    switch (choice) {
    case LineChoice::Insert:
        draft.InsertLineChosen = true;
        break;
    case LineChoice::Delete:
        draft.DeleteLineChosen = true;
        break;
    case LineChoice::Replace:
        draft.ReplaceLineChosen = true;
        break;
    case LineChoice::None:
        break;
    }

    std::optional<RecipeLine> removed;
    if (draft.DeleteLineChosen || draft.ReplaceLineChosen) {
        removed = std::move(draft.lines[static_cast<std::size_t>(position)]);
        draft.lines.erase(draft.lines.begin() + position);
        draft.DeleteLineChosen = false;
        // A Replace pending from another line survives this deletion; the next added line then
        // takes the place of the line just removed, as after a Replace chosen here.
        draft.ReplaceLineChosen = draft.ReplaceLineChosen || replacePending;
        if (draft.ReplaceLineChosen) draft.LinePosition = position;
    } else {
        draft.ReplaceLineChosen = replacePending;
    }
    if (draft.InsertLineChosen) draft.LinePosition = position + 1;
    return removed;
}

void addShare(RecipeDraft& draft, const IngredientRecord& ingredient, std::string_view measure, float quantity) {
    AccumulateLine(draft.totals, ingredient, measure, quantity, draft.servings);
    // hasTotals turns true even for a negative share, and clearLines does not turn it false again.
    draft.hasTotals = true;
}

bool addLineShare(RecipeDraft& draft, const IngredientTable& ingredients, std::string_view stored, float sign) {
    const std::string quantity = lineQuantityText(stored);
    if (quantity.empty()) return false; // a sub heading or the blank line before one
    const long i = ingredients.findIgnoreCase(lineIngredientName(stored));
    if (i < 0) return false; // the ingredient was deleted since the line was added
    // Taking a line away passes sign -1, so 2 cups adds the share of -2 cups and cancels the
    // earlier addition.
    addShare(draft, ingredients[static_cast<std::size_t>(i)], lineMeasure(stored), sign * QuantityValue(quantity));
    return true;
}

void rescaleTotals(RecipeDraft& draft, float appliedServings, float selectedServings) {
    if (draft.lines.empty()) return;
    draft.totals = RescaleTotals(draft.totals, appliedServings, selectedServings);
}

void clearLines(RecipeDraft& draft) {
    // Totals, hasTotals, name, servings and directions are kept; only the lines and the pending
    // edit reset.
    draft.lines.clear();
    draft.InsertLineChosen = false;
    draft.DeleteLineChosen = false;
    draft.ReplaceLineChosen = false;
    draft.LinePosition = 0;
}

std::string recipeTextOf(const RecipeDraft& draft) {
    // Only the stored forms go into the text; the shown forms are rebuilt by the viewer when the
    // text is read back.
    std::vector<std::string> stored;
    stored.reserve(draft.lines.size());
    for (const RecipeLine& line : draft.lines)
        stored.push_back(line.stored);
    return makeRecipeText(draft.name, draft.servingsText, stored, draft.directions);
}

std::optional<RecipeDraft> draftOfStoredRecipe(std::string_view name, std::string_view body) {
    const RecipeBodyParts parts = splitRecipeBody(body);
    if (!parts.readable) return std::nullopt;
    RecipeDraft draft;
    draft.name = std::string(name);
    draft.servingsText = parts.ServingsText;
    draft.servings = QuantityValue(parts.ServingsText);
    for (std::string& stored : splitStoredLines(parts.LineSection)) {
        // Shown text comes from the viewer's reader, not from ingredientLine, and totals stay at
        // their defaults with hasTotals false.
        std::string shown = readViewerLine(stored).displayText;
        draft.lines.push_back({std::move(shown), std::move(stored)});
    }
    draft.directions = parts.Directions;
    return draft;
}

} // namespace saporel
