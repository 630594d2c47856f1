// The recipe draft: the builder's line edits (add, Insert/Delete/Replace chosen on a line, sub
// headings) as sequences over plain values, the stored text built from a draft, and a draft
// read back from a stored recipe.

#include "store/RecipeDraft.h"
#include "store/RecipeStore.h"

#include <gtest/gtest.h>

#include <sstream>

namespace saporel {
namespace {

// Steps: "+X" adds the line X; "Insert n", "Delete n", "Replace n", "Cancel n" are the choices
// in the recipe-line dialog for the line at n; "Sub X" adds the sub heading X.
RecipeDraft run(const std::vector<std::string>& steps) {
    RecipeDraft draft;
    for (const std::string& step : steps) {
        if (step[0] == '+') {
            addLine(draft, {step.substr(1), makeIngredientLine(step.substr(1), true, "1", "cup")});
            continue;
        }
        std::istringstream words(step);
        std::string verb, argument;
        words >> verb >> argument;
        if (verb == "Sub") {
            addSubHeading(draft, argument);
            continue;
        }
        const LineChoice choice = verb == "Insert"    ? LineChoice::Insert
                                  : verb == "Delete"  ? LineChoice::Delete
                                  : verb == "Replace" ? LineChoice::Replace
                                                      : LineChoice::None;
        chooseLineEdit(draft, std::stoi(argument), choice);
    }
    return draft;
}

std::string shownLines(const RecipeDraft& draft) {
    std::string shown;
    for (const RecipeLine& line : draft.lines)
        shown += (shown.empty() ? "" : ",") + line.shown;
    return shown;
}

TEST(RecipeDraftLines, EditSequences) {
    struct Case {
        std::vector<std::string> steps;
        std::string lines;   // shown texts afterwards
        std::string pending; // "Insert@n", "Replace@n" or ""
    };
    const std::vector<std::string> abcd = {"+A", "+B", "+C", "+D"};
    auto after = [&](std::vector<std::string> more) {
        std::vector<std::string> steps = abcd;
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    const Case cases[] = {
        {abcd, "A,B,C,D", ""},
        {after({"Insert 1", "+E"}), "A,B,E,C,D", ""},
        {after({"Insert 3", "+E"}), "A,B,C,D,E", ""},
        {after({"Delete 0"}), "B,C,D", ""},
        {after({"Replace 1"}), "A,C,D", "Replace@1"},
        {after({"Replace 1", "+E"}), "A,E,C,D", ""},
        {after({"Replace 3", "+E"}), "A,B,C,E", ""},
        // A pending Replace survives a Delete on another line and moves to its place.
        {after({"Replace 2", "Delete 0", "+E"}), "E,B,D", ""},
        {after({"Replace 0", "Delete 1", "+E"}), "B,E,D", ""},
        {after({"Replace 1", "Delete 2", "+E"}), "A,C,E", ""},
        // ... and Cancel or Insert on another line keeps it, where it was.
        {after({"Replace 1", "Cancel 0"}), "A,C,D", "Replace@1"},
        {after({"Replace 1", "Insert 2"}), "A,C,D", "Replace@3"},
        // A pending Insert survives a Delete: the next line goes after the deleted line's place.
        {after({"Insert 0", "Delete 1", "+E"}), "A,C,E,D", ""},
        // Choices outside the lines change nothing.
        {after({"Delete 4", "Replace -1"}), "A,B,C,D", ""},
        // Sub headings go last, after a blank line unless they are the first line, and leave a
        // pending edit for the next added line.
        {{"Sub Crust", "+A", "Sub Filling"}, "Crust,A, ,Filling", ""},
        {after({"Replace 1", "Sub Top", "+E"}), "A,E,C,D, ,Top", ""},
        // A position beyond the end (the lines shrank meanwhile) appends.
        {{"+A", "+B", "Insert 1", "Delete 0", "Delete 0", "+E"}, "E", ""},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& step : c.steps)
            trace += step + "; ";
        SCOPED_TRACE(trace);
        const RecipeDraft draft = run(c.steps);
        EXPECT_EQ(shownLines(draft), c.lines);
        std::string pending;
        if (draft.InsertLineChosen) pending = "Insert@" + std::to_string(draft.LinePosition);
        if (draft.ReplaceLineChosen) pending = "Replace@" + std::to_string(draft.LinePosition);
        EXPECT_EQ(pending, c.pending);
        EXPECT_FALSE(draft.DeleteLineChosen);
    }
}

TEST(RecipeDraftLines, ChoiceReturnsTheLineItRemoves) {
    RecipeDraft draft = run({"+A", "+B"});
    EXPECT_FALSE(chooseLineEdit(draft, 0, LineChoice::Insert));
    EXPECT_FALSE(chooseLineEdit(draft, 0, LineChoice::None));
    const std::optional<RecipeLine> removed = chooseLineEdit(draft, 1, LineChoice::Delete);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->shown, "B");
    EXPECT_EQ(removed->stored, makeIngredientLine("B", true, "1", "cup"));

    clearLines(draft);
    EXPECT_TRUE(draft.lines.empty());
    EXPECT_FALSE(draft.InsertLineChosen || draft.ReplaceLineChosen || draft.DeleteLineChosen);
    EXPECT_EQ(draft.LinePosition, 0);
}

// The stored text of a draft, and the draft read back from it.
TEST(RecipeDraftText, StoredTextAndBack) {
    RecipeDraft draft;
    draft.name = " Peach Pie ";
    draft.servingsText = "1/2";
    addSubHeading(draft, "Crust");
    addLine(draft, ingredientLine("Flour", true, "1 1/2", "cup"));
    addLine(draft, ingredientLine("Egg", false, "2", "Egg"));
    draft.directions = "Mix.\r\nBake.";
    const std::string text = recipeTextOf(draft);
    EXPECT_EQ(text, makeRecipeText("Peach Pie", "1/2",
                                   {makeSubHeadingLine("Crust"), makeIngredientLine("Flour", true, "1 1/2", "cup"),
                                    makeIngredientLine("Egg", false, "2", "Egg")},
                                   "Mix.\r\nBake."));

    RecipeTable table;
    ParseRecipes(text, table);
    ASSERT_EQ(table.size(), 1u);
    const std::optional<RecipeDraft> back = draftOfStoredRecipe("Peach Pie", table[0].Body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Peach Pie");
    EXPECT_EQ(back->servingsText, "1/2");
    EXPECT_FLOAT_EQ(back->servings, 0.5f);
    EXPECT_EQ(back->directions, "Mix.\r\nBake.");
    ASSERT_EQ(back->lines.size(), draft.lines.size());
    for (std::size_t i = 0; i < draft.lines.size(); ++i)
        EXPECT_EQ(back->lines[i].stored, draft.lines[i].stored);
    EXPECT_EQ(back->lines[0].shown, "Crust");
    EXPECT_EQ(recipeTextOf(*back), text);

    // A body without the marks it needs gives no draft.
    EXPECT_FALSE(draftOfStoredRecipe("Broken", "\xA7"
                                               "4"));
}

} // namespace
} // namespace saporel
