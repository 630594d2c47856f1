#pragma once
// The recipe store: Recipe.Dat holds every recipe in one stream of Windows-1252 text, the
// parts of a recipe told apart by marker characters, followed by one CR LF. In memory the
// program keeps that text whole (RecipeText, without the final CR LF) and a table of
// (Name, Body) entries split from it. Every change rebuilds the text and rewrites the file.
//
// Grammar of one recipe:
//   RecipeStartMark name NameEndMark servings ServingsEndMark line... LinesEndMark
//   DirectionsMark directions RecipeEndMark
// ingredient line: LineStartMark name IngredientEndMark (FractionMark|DecimalMark) quantity
//                  QuantityEndMark measure LineEndMark
// sub heading line: LineStartMark SubHeadingMark text LineEndMark
// The marks themselves are in common/RecipeMarks.h.

#include "common/FileIo.h"
#include "common/RecipeMarks.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {

struct RecipeEntry {
    std::string Name; // between RecipeStartMark and NameEndMark
    std::string Body; // from NameEndMark through RecipeEndMark, both included
};

using RecipeTable = std::vector<RecipeEntry>;

// Reads the whole file (creating an empty one when missing) into `recipeText`, without the
// final CR LF. Any length is read; a file shorter than 2 bytes or without the CR LF loads
// what it holds.
FileResult LoadRecipeText(const std::filesystem::path& file, std::string& recipeText);

// Splits `text` into entries appended to `table`. Ends on any text, well-formed or not, and
// never reads out of bounds.
void ParseRecipes(std::string_view text, RecipeTable& table);

// Rewrites the file atomically as `recipeText` + CR LF.
FileResult SaveRecipeText(const std::filesystem::path& file, std::string_view recipeText);

// The changes below are transactional: each builds the new text and table aside, writes the
// file, and only when the write succeeded makes them current. A failed write leaves the text
// and the table exactly as they were, so memory never runs ahead of the file.

// Appends one complete recipe text (RecipeStartMark ... RecipeEndMark) under `name`, then saves.
FileResult AppendRecipe(const std::filesystem::path& file, std::string& recipeText, RecipeTable& table,
                        std::string_view name, std::string_view recipe);

// Removes the recipe named `name` (trimmed, letter case ignored; the last entry moves into its
// place), rebuilds the text and saves; removing the only recipe empties both and deletes the file.
// A name that matches nothing rewrites the file with the same recipes.
FileResult RemoveRecipe(const std::filesystem::path& file, std::string& recipeText, RecipeTable& table,
                        std::string_view name);

// Replaces the recipe named `name` (trimmed, letter case ignored) with `recipe` (a complete
// recipe text) under `newName`, in one write, with the order of RemoveRecipe followed by
// AppendRecipe: the last recipe moves into the place of the one replaced, and the new version
// comes last. A name that matches nothing appends. A failed write changes nothing.
FileResult replaceRecipe(const std::filesystem::path& file, std::string& recipeText, RecipeTable& table,
                         std::string_view name, std::string_view newName, std::string_view recipe);

// Renaming an ingredient in the recipes: every ingredient line whose name equals `oldName`
// (trimmed, letter case ignored, as the viewer finds a line's ingredient) gets `newName`
// (trimmed); quantity, measure and every other byte stay. Sub heading lines are never touched.
std::string renameLineIngredient(std::string_view body, std::string_view oldName, std::string_view newName);
// How many recipes hold at least one ingredient line naming `name` (as above).
int countRecipesNaming(const RecipeTable& table, std::string_view name);
// The table with every such line renamed, and how many recipes changed; the text to write is
// recipeTextOf of it.
RecipeTable recipesWithIngredientRenamed(const RecipeTable& table, std::string_view oldName, std::string_view newName,
                                         int* changed = nullptr);

// The whole text of a table: each entry as RecipeStartMark + Name + Body, in table order.
std::string recipeTextOf(const RecipeTable& table);

// Position of the first entry whose trimmed Name equals trimmed `name` ignoring letter case, or -1.
long findRecipe(const RecipeTable& table, std::string_view name);

// Building recipe lines and recipes.
std::string makeIngredientLine(std::string_view name, bool fractionMode, std::string_view quantityText,
                               std::string_view measure);
std::string makeSubHeadingLine(std::string_view text);
std::string makeRecipeText(std::string_view name, std::string_view servingsText, const std::vector<std::string>& lines,
                           std::string_view directions);

// Taking a stored line apart (empty texts on a sub heading line).
std::string lineIngredientName(std::string_view line); // between LineStartMark and IngredientEndMark
std::string lineQuantityText(std::string_view line);   // after DecimalMark, else after FractionMark
std::string lineMeasure(std::string_view line);        // between QuantityEndMark and LineEndMark

} // namespace saporel
