// The recipe draft: the builder's line edits (add, Insert/Delete/Replace chosen on a line, sub
// headings) as sequences over plain values, the running totals that follow them, the stored text
// built from a draft, and a draft read back from a stored recipe.

#include "draft/RecipeDraft.h"
#include "store/IngredientTable.h"
#include "store/RecipeStore.h"

#include <gtest/gtest.h>

#include <sstream>

namespace saporel {
namespace {

// Steps: "+X" adds the line X; "Insert n", "Delete n", "Replace n", "Cancel n" are the choices
// in the recipe-line dialog for the line at n; "Sub X" adds the sub heading X; "Block X,#Y,Z"
// adds the lines X and Z and the sub heading Y as one block (an imported recipe).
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
        if (verb == "Block") {
            std::vector<RecipeLine> block;
            std::istringstream items(argument);
            for (std::string item; std::getline(items, item, ',');)
                block.push_back(item[0] == '#' ? subHeadingLine(item.substr(1))
                                               : RecipeLine{item, makeIngredientLine(item, true, "1", "cup")});
            addLineBlock(draft, block);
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
        // A block: its lines before the first sub heading go one after another where the next
        // line would go; a sub heading and what follows it go at the end, never heading the
        // cook's later lines; a block that adds nothing leaves the pending edit.
        {after({"Block E,F"}), "A,B,C,D,E,F", ""},
        {after({"Insert 0", "Block E,F"}), "A,E,F,B,C,D", ""},
        {after({"Replace 1", "Block E,#Top,F"}), "A,E,C,D, ,Top,F", ""},
        {after({"Insert 1", "Block #Top,F"}), "A,B,C,D, ,Top,F", "Insert@2"},
        {after({"Replace 1", "Block"}), "A,C,D", "Replace@1"},
        {{"Block #Top,A,#Base,B"}, "Top,A, ,Base,B", ""},
        {{"+A", "Insert 0", "Delete 0", "Block E,F"}, "E,F", ""},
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

IngredientRecord ingredient(const char* name, const char* measure, std::int32_t calories, float fat) {
    IngredientRecord r;
    r.Name = name;
    r.Qty1 = 1;
    r.Measure1 = measure;
    r.Calories = calories;
    r.FatGrams = fat;
    r.UniqueMeasure = std::string_view(measure) == "cup" ? 0 : -1;
    return r;
}

IngredientTable kitchen() {
    IngredientTable table;
    table.append(ingredient("Flour", "cup", 200, 10));
    table.append(ingredient("Milk", "cup", 100, 0.3f));
    table.append(ingredient("Egg", "Egg", 70, 5));
    return table;
}

// The totals through the builder's steps: "+Q M Name" adds the line (its share counted from the
// ingredient table), "Delete n" and "Replace n" take the line at n out (and its share away),
// "Sub X" adds a sub heading, "Servings n" is OK after the bar was set to n servings.
RecipeDraft runWithTotals(const IngredientTable& table, const std::vector<std::string>& steps) {
    RecipeDraft draft;
    draft.servings = 4;
    for (const std::string& step : steps) {
        std::istringstream words(step);
        std::string verb, argument;
        words >> verb >> argument;
        if (verb[0] == '+') {
            std::string name;
            words >> name;
            const RecipeLine line = ingredientLine(name, true, verb.substr(1), argument);
            addLineShare(draft, table, line.stored);
            addLine(draft, line);
        } else if (verb == "Sub") {
            addSubHeading(draft, argument);
        } else if (verb == "Servings") {
            const float applied = draft.servings;
            draft.servings = std::stof(argument);
            rescaleTotals(draft, applied, draft.servings);
        } else {
            const LineChoice choice = verb == "Delete" ? LineChoice::Delete : LineChoice::Replace;
            if (const std::optional<RecipeLine> removed = chooseLineEdit(draft, std::stoi(argument), choice))
                addLineShare(draft, table, removed->stored, -1);
        }
    }
    return draft;
}

TEST(RecipeDraftTotals, FollowTheLineEdits) {
    struct Case {
        std::vector<std::string> steps;
        std::int64_t calories;
        float fatGrams;
    };
    // Per serving of 4: 2 cups of flour 100 cal 5 g, 1 cup of milk 25 cal 0.075 g, one egg
    // 17.5 cal (18: halves to even) 1.25 g. The grams are a running sum rounded to one decimal
    // after each line.
    const Case cases[] = {
        {{"+2 cup Flour"}, 100, 5.0f},
        {{"+2 cup Flour", "+1 cup Milk"}, 125, 5.1f},
        {{"+2 cup Flour", "+1 cup Milk", "Delete 0"}, 25, 0.1f},
        {{"+2 cup Flour", "+1 cup Milk", "Replace 0", "+1 Egg Egg"}, 43, 1.4f}, // 0.1 + 1.25
        // The name is looked up trimmed, letter case ignored.
        {{"+2 cup flour"}, 100, 5.0f},
        // A sub heading and an ingredient that is not stored count nothing.
        {{"Sub Crust", "+2 cup Flour", "Sub Top", "+1 cup Sugar"}, 100, 5.0f},
        // Each step rounds: 0.1, 0.2, 0.3 g where the three cups at once would give 0.2 g; taking
        // them away again leaves nothing.
        {{"+1 cup Milk", "+1 cup Milk", "+1 cup Milk"}, 75, 0.3f},
        {{"+1 cup Milk", "+1 cup Milk", "+1 cup Milk", "Delete 0", "Delete 0", "Delete 0"}, 0, 0.0f},
        // OK after a servings change rescales what is there; later lines are shared by the new count.
        {{"+1 cup Milk", "Servings 2"}, 50, 0.2f},
        {{"+1 cup Milk", "Servings 2", "+2 cup Flour"}, 250, 10.2f},
        {{"+2 cup Flour", "Servings 0.5"}, 800, 40.0f},
    };
    const IngredientTable table = kitchen();
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& step : c.steps)
            trace += step + "; ";
        SCOPED_TRACE(trace);
        const RecipeDraft draft = runWithTotals(table, c.steps);
        EXPECT_EQ(draft.totals.Calories, c.calories);
        EXPECT_EQ(draft.totals.FatGrams, c.fatGrams);
    }
}

TEST(RecipeDraftTotals, WhatCountsAndWhatIsLeftAlone) {
    const IngredientTable table = kitchen();
    RecipeDraft draft;
    draft.servings = 4;
    EXPECT_FALSE(addLineShare(draft, table, subHeadingLine("Crust").stored));
    EXPECT_FALSE(addLineShare(draft, table, ingredientLine("Sugar", true, "1", "cup").stored));
    EXPECT_FALSE(draft.hasTotals);

    // The Add button counts the quantity the bars give, as it is, beside the stored line.
    addShare(draft, table[0], "cup", 2);
    EXPECT_TRUE(draft.hasTotals);
    EXPECT_EQ(draft.totals.Calories, 100);

    // No lines: nothing to rescale (what is left of deleted lines stays); a count of 0 is
    // never divided by.
    rescaleTotals(draft, 4, 2);
    EXPECT_EQ(draft.totals.Calories, 100);
    addLine(draft, ingredientLine("Flour", true, "2", "cup"));
    rescaleTotals(draft, 4, 0);
    EXPECT_EQ(draft.totals.Calories, 100);
    rescaleTotals(draft, 4, 2);
    EXPECT_EQ(draft.totals.Calories, 200);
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
