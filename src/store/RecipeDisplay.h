#pragma once
// How the recipe viewer reads a stored recipe: the body of a chosen name, its servings text,
// its stored lines one by one, the text each line shows in the viewer's list, and the
// directions. Every mark is found by its exact byte; a body that lacks one of the marks the
// viewer looks for is reported as unreadable instead of being guessed at.

#include "store/IngredientTable.h"
#include "store/RecipeStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace saporel {

// The Body of the entry whose trimmed Name equals trimmed `name` ignoring letter case (accented
// letters included); the last such entry in table order wins. Empty when none matches.
std::string FindRecipeBody(const RecipeTable& table, std::string_view name);

// Position of the ingredient named `name` (trimmed, letter case ignored, the last match in
// table order), or -1.
long FindLineIngredient(const IngredientTable& table, std::string_view name);

struct RecipeBodyParts {
    bool readable = false;    // NameEndMark, ServingsEndMark, LinesEndMark, DirectionsMark in that order
    std::string ServingsText; // after the first NameEndMark, before the first ServingsEndMark
    std::string LineSection;  // after the first ServingsEndMark, before the first LinesEndMark
    std::string Directions;   // after the first DirectionsMark, without the closing RecipeEndMark
};
RecipeBodyParts splitRecipeBody(std::string_view body);

// The stored lines of a line section, each through its LineEndMark. Text after the last mark
// (never written by the program) becomes one last line as it stands, so the split always ends.
std::vector<std::string> splitStoredLines(std::string_view section);

struct ViewerLine {
    bool subHeading = false;  // a sub heading or the blank spacer line before one
    std::string name;         // ingredient lines only, untrimmed as stored
    std::string quantityText; // untrimmed as stored
    std::string measure;      // untrimmed as stored
    std::string displayText;  // what the viewer's ingredient list shows
};
// Takes one stored line apart. An ingredient measured in a unit bearing its own name (Egg in
// Egg) shows "quantity  measure"; every other line "quantity measure   name".
ViewerLine readViewerLine(std::string_view storedLine);

bool isSubHeadingLine(std::string_view storedLine);

// The trimmed names of the stored recipes with a line of the ingredient `name` (trimmed, letter
// case ignored, as the viewer finds a line's ingredient), sorted as the viewer lists them.
std::vector<std::string> recipesUsingIngredient(const RecipeTable& table, std::string_view name);

} // namespace saporel
