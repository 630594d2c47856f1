#include "store/RecipeStore.h"

#include "common/SharedProcs.h"
#include "common/Text.h"

#include <algorithm>

namespace saporel {

FileResult LoadRecipeText(const std::filesystem::path& file, std::string& recipeText) {
    recipeText.clear();
    std::string bytes;
    const FileResult result = readOrCreateFile(file, bytes);
    if (!result) return result;
    if (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0) bytes.resize(bytes.size() - 2);
    recipeText = std::move(bytes);
    return result;
}

namespace {

// What may stand between two recipes: the blanks the grammar allows and, in a file that lost
// its shape, line breaks (no recipe begins or ends with one).
std::string_view betweenRecipesTrimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

void ParseRecipes(std::string_view text, RecipeTable& table) {
    std::string_view remainder = text;
    while (!remainder.empty()) {
        const auto p = remainder.find(NameEndMark);
        const auto q = remainder.find(RecipeEndMark);
        // A remainder that is not a whole recipe ends the reading: the recipes before it
        // are kept, the fragment is not.
        if (p == std::string_view::npos || q == std::string_view::npos) break;
        if (q > p) {
            // The first character is the start mark, whatever it holds.
            RecipeEntry entry;
            entry.Name = p > 1 ? std::string(remainder.substr(1, p - 1)) : std::string();
            entry.Body = std::string(remainder.substr(p, q - p + 1));
            table.push_back(std::move(entry));
        }
        // An end mark before the name's end belongs to no recipe: the text up to it is skipped.
        remainder = betweenRecipesTrimmed(remainder.substr(q + 1));
    }
}

FileResult SaveRecipeText(const std::filesystem::path& file, std::string_view recipeText) {
    std::string bytes(recipeText);
    bytes += "\r\n";
    return writeFileAtomically(file, bytes);
}

namespace {

RecipeEntry entryOf(std::string_view name, std::string_view recipe) {
    RecipeEntry entry;
    entry.Name = trimSpaces(name);
    const auto p = recipe.find(NameEndMark);
    if (p != std::string_view::npos) entry.Body = std::string(recipe.substr(p));
    return entry;
}

enum class FileStep { Write, Delete };

// Writes the new text (or deletes the file) and, only on success, makes the new text and table
// current.
FileResult commitRecipes(const std::filesystem::path& file, std::string& recipeText, RecipeTable& table,
                         std::string&& newText, RecipeTable&& newTable, FileStep step = FileStep::Write) {
    const FileResult result = step == FileStep::Delete ? deleteFile(file) : SaveRecipeText(file, newText);
    if (!result) return result;
    recipeText = std::move(newText);
    table = std::move(newTable);
    return result;
}

// The table without entry `i` (none when negative): the last entry moves into its place.
RecipeTable withoutEntry(const RecipeTable& table, long i) {
    RecipeTable rest = table;
    if (i < 0) return rest;
    const auto pos = static_cast<std::size_t>(i);
    if (pos + 1 != rest.size()) rest[pos] = std::move(rest.back());
    rest.pop_back();
    return rest;
}

} // namespace

FileResult AppendRecipe(const std::filesystem::path& file, std::string& recipeText, RecipeTable& table,
                        std::string_view name, std::string_view recipe) {
    std::string newText = trimSpaces(recipeText) + trimSpaces(recipe);
    const FileResult result = SaveRecipeText(file, newText);
    if (!result) return result;
    table.push_back(entryOf(name, recipe));
    recipeText = std::move(newText);
    return result;
}

FileResult RemoveRecipe(const std::filesystem::path& file, std::string& recipeText, RecipeTable& table,
                        std::string_view name) {
    const long i = findRecipe(table, name);
    // Removing the only recipe deletes the file instead of writing an empty one.
    if (i >= 0 && table.size() == 1)
        return commitRecipes(file, recipeText, table, std::string(), RecipeTable(), FileStep::Delete);
    RecipeTable newTable = withoutEntry(table, i);
    std::string newText = recipeTextOf(newTable);
    return commitRecipes(file, recipeText, table, std::move(newText), std::move(newTable));
}

FileResult replaceRecipe(const std::filesystem::path& file, std::string& recipeText, RecipeTable& table,
                         std::string_view name, std::string_view newName, std::string_view recipe) {
    // The order of a removal followed by an append, written once.
    RecipeTable newTable = withoutEntry(table, findRecipe(table, name));
    std::string newText = trimSpaces(recipeTextOf(newTable)) + trimSpaces(recipe);
    newTable.push_back(entryOf(newName, recipe));
    return commitRecipes(file, recipeText, table, std::move(newText), std::move(newTable));
}

std::string recipeTextOf(const RecipeTable& table) {
    std::string text;
    for (const RecipeEntry& entry : table) {
        text += RecipeStartMark;
        text += entry.Name;
        text += entry.Body;
    }
    return text;
}

long findRecipe(const RecipeTable& table, std::string_view name) {
    const std::string wanted = trimSpaces(name);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (equalsIgnoreCase(trimSpaces(table[i].Name), wanted)) return static_cast<long>(i);
    }
    return -1;
}

std::string makeIngredientLine(std::string_view name, bool fractionMode, std::string_view quantityText,
                               std::string_view measure) {
    std::string line;
    line += LineStartMark;
    line += trimSpaces(name);
    line += IngredientEndMark;
    line += fractionMode ? FractionMark : DecimalMark;
    line += quantityText;
    line += QuantityEndMark;
    line += trimSpaces(measure);
    line += LineEndMark;
    return line;
}

std::string makeSubHeadingLine(std::string_view text) {
    std::string line;
    line += LineStartMark;
    line += SubHeadingMark;
    line += text; // as typed, blanks included
    line += LineEndMark;
    return line;
}

std::string makeRecipeText(std::string_view name, std::string_view servingsText, const std::vector<std::string>& lines,
                           std::string_view directions) {
    std::string text;
    text += RecipeStartMark;
    text += trimSpaces(name);
    text += NameEndMark;
    text += trimSpaces(servingsText);
    text += ServingsEndMark;
    for (const std::string& line : lines)
        text += line;
    text += LinesEndMark;
    text += DirectionsMark;
    text += trimSpaces(directions);
    text += RecipeEndMark;
    return text;
}

std::string lineIngredientName(std::string_view line) {
    return TextBetween(line, LineStartMark, IngredientEndMark);
}

std::string lineQuantityText(std::string_view line) {
    std::string quantity = TextBetween(line, DecimalMark, QuantityEndMark);
    if (quantity.empty()) quantity = TextBetween(line, FractionMark, QuantityEndMark);
    return quantity;
}

std::string lineMeasure(std::string_view line) {
    return TextBetween(line, QuantityEndMark, LineEndMark);
}

std::string renameLineIngredient(std::string_view body, std::string_view oldName, std::string_view newName) {
    const std::string wanted = trimSpaces(oldName);
    const std::string replacement = trimSpaces(newName);
    std::string out;
    out.reserve(body.size());
    std::size_t at = 0;
    while (at < body.size()) {
        const std::size_t start = body.find(LineStartMark, at);
        if (start == std::string_view::npos) break;
        const std::size_t lineEnd = body.find(LineEndMark, start + 1);
        const std::size_t nameEnd = body.find(IngredientEndMark, start + 1);
        out.append(body.substr(at, start + 1 - at));
        at = start + 1;
        // An ingredient line has its name's end mark before the line's end; a sub heading has none.
        if (nameEnd == std::string_view::npos || (lineEnd != std::string_view::npos && lineEnd < nameEnd)) continue;
        const std::string_view name = body.substr(start + 1, nameEnd - start - 1);
        if (name.find(LineStartMark) != std::string_view::npos) continue; // a malformed line: leave it
        out.append(equalsIgnoreCase(trimSpaces(name), wanted) ? std::string_view(replacement) : name);
        at = nameEnd;
    }
    out.append(body.substr(std::min(at, body.size())));
    return out;
}

RecipeTable recipesWithIngredientRenamed(const RecipeTable& table, std::string_view oldName, std::string_view newName,
                                         int* changed) {
    RecipeTable renamed = table;
    int count = 0;
    for (RecipeEntry& entry : renamed) {
        std::string body = renameLineIngredient(entry.Body, oldName, newName);
        if (body != entry.Body) {
            ++count;
            entry.Body = std::move(body);
        }
    }
    if (changed) *changed = count;
    return renamed;
}

int countRecipesNaming(const RecipeTable& table, std::string_view name) {
    // Renaming to a name no line can hold (it ends a line's name) shows which recipes change.
    const std::string marker(1, IngredientEndMark);
    int count = 0;
    for (const RecipeEntry& entry : table)
        if (renameLineIngredient(entry.Body, name, marker) != entry.Body) ++count;
    return count;
}

} // namespace saporel
