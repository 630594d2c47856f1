#include "store/RecipeStore.h"

#include "common/SharedProcs.h"
#include "common/Text.h"

namespace saporel {

bool IsRecipeMark(char c) {
    for (char m : RecipeMarks) {
        if (m == c) return true;
    }
    return false;
}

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

FileResult AppendRecipe(const std::filesystem::path& file, std::string& recipeText, RecipeTable& table,
                        std::string_view name, std::string_view recipe) {
    RecipeEntry entry;
    entry.Name = trimSpaces(name);
    const auto p = recipe.find(NameEndMark);
    if (p != std::string_view::npos) entry.Body = std::string(recipe.substr(p));
    table.push_back(std::move(entry));
    recipeText = trimSpaces(recipeText) + trimSpaces(recipe);
    return SaveRecipeText(file, recipeText);
}

FileResult RemoveRecipe(const std::filesystem::path& file, std::string& recipeText, RecipeTable& table,
                        std::string_view name) {
    const long i = FindRecipe(table, name);
    if (i >= 0 && table.size() == 1) {
        table.clear();
        recipeText.clear();
        return deleteFile(file);
    }
    if (i >= 0) {
        const auto pos = static_cast<std::size_t>(i);
        if (pos + 1 != table.size()) table[pos] = std::move(table.back());
        table.pop_back();
    }
    recipeText.clear();
    for (const RecipeEntry& entry : table) {
        recipeText += RecipeStartMark;
        recipeText += entry.Name;
        recipeText += entry.Body;
    }
    return SaveRecipeText(file, recipeText);
}

long FindRecipe(const RecipeTable& table, std::string_view name) {
    const std::string wanted = trimSpaces(name);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (equalsIgnoreCase(trimSpaces(table[i].Name), wanted)) return static_cast<long>(i);
    }
    return -1;
}

std::string MakeIngredientLine(std::string_view name, bool fractionMode, std::string_view quantityText,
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

std::string MakeSubHeadingLine(std::string_view text) {
    std::string line;
    line += LineStartMark;
    line += SubHeadingMark;
    line += text; // as typed, blanks included
    line += LineEndMark;
    return line;
}

std::string MakeRecipeText(std::string_view name, std::string_view servingsText, const std::vector<std::string>& lines,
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

std::string LineIngredientName(std::string_view line) {
    return TextBetween(line, LineStartMark, IngredientEndMark);
}

std::string LineQuantityText(std::string_view line) {
    std::string quantity = TextBetween(line, DecimalMark, QuantityEndMark);
    if (quantity.empty()) quantity = TextBetween(line, FractionMark, QuantityEndMark);
    return quantity;
}

std::string LineMeasure(std::string_view line) {
    return TextBetween(line, QuantityEndMark, LineEndMark);
}

} // namespace saporel
