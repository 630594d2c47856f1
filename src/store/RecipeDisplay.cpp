/*
 * Finds recipes and ingredients by name and takes stored recipe bodies apart for the viewer.
 * splitRecipeBody cuts a body at its marks, and splitStoredLines cuts the line section into stored
 * lines. readViewerLine parses each stored line into name, quantity, measure and the shown text.
 * recipesUsingIngredient chains all three over every recipe, comparing names trimmed and ignoring
 * letter case.
 */
#include "store/RecipeDisplay.h"

#include "common/Text.h"

#include <algorithm>

namespace saporel {

std::string FindRecipeBody(const RecipeTable& table, std::string_view name) {
    const std::string wanted = trimSpaces(name);
    const RecipeEntry* found = nullptr;
    // The loop does not stop at a match, so the last matching recipe wins; no match gives an empty
    // body.
    for (const RecipeEntry& entry : table) {
        if (equalsIgnoreCase(trimSpaces(entry.Name), wanted)) found = &entry;
    }
    return found ? found->Body : std::string();
}

long FindLineIngredient(const IngredientTable& table, std::string_view name) {
    return table.findIgnoreCase(name);
}

RecipeBodyParts splitRecipeBody(std::string_view body) {
    RecipeBodyParts parts;
    const auto nameEnd = body.find(NameEndMark);
    const auto servingsEnd = body.find(ServingsEndMark);
    const auto linesEnd = body.find(LinesEndMark);
    const auto directions = body.find(DirectionsMark);
    constexpr auto npos = std::string_view::npos;
    // Each mark is taken at its first occurrence, and all four must appear in order, or readable
    // stays false and every part is empty. The offsets step one character past each mark. Text
    // between the line-section end and the directions mark is dropped.
    if (nameEnd == npos || servingsEnd == npos || linesEnd == npos || directions == npos) return parts;
    if (!(nameEnd < servingsEnd && servingsEnd < linesEnd && linesEnd < directions)) return parts;
    parts.readable = true;
    parts.ServingsText = std::string(body.substr(nameEnd + 1, servingsEnd - nameEnd - 1));
    parts.LineSection = std::string(body.substr(servingsEnd + 1, linesEnd - servingsEnd - 1));
    std::string_view rest = body.substr(directions + 1);
    if (!rest.empty() && rest.back() == RecipeEndMark) rest.remove_suffix(1);
    parts.Directions = std::string(rest);
    return parts;
}

std::vector<std::string> splitStoredLines(std::string_view section) {
    std::vector<std::string> lines;
    while (!section.empty()) {
        const auto end = section.find(LineEndMark);
        // Each piece keeps its closing mark; only the last may lack one.
        const std::size_t length = end == std::string_view::npos ? section.size() : end + 1;
        lines.emplace_back(section.substr(0, length));
        section.remove_prefix(length);
    }
    return lines;
}

bool isSubHeadingLine(std::string_view storedLine) {
    return storedLine.find(SubHeadingMark) != std::string_view::npos;
}

ViewerLine readViewerLine(std::string_view storedLine) {
    ViewerLine line;
    // Every part ends before the closing mark; a last line without one loses nothing.
    std::string_view content = storedLine;
    if (!content.empty() && content.back() == LineEndMark) content.remove_suffix(1);

    if (isSubHeadingLine(storedLine)) {
        line.subHeading = true;
        // The first two characters of a sub-heading are dropped; a shorter line shows nothing.
        line.displayText = content.size() > 2 ? std::string(content.substr(2)) : std::string();
        return line;
    }

    // The first character, before the name, is skipped.
    const std::string_view afterStart = content.empty() ? content : content.substr(1);
    const auto ingredientEnd = afterStart.find(IngredientEndMark);
    line.name = std::string(afterStart.substr(0, ingredientEnd));
    if (ingredientEnd != std::string_view::npos) {
        // The fraction or decimal mark after the name is skipped.
        const std::string_view afterName = afterStart.substr(std::min(afterStart.size(), ingredientEnd + 2));
        const auto quantityEnd = afterName.find(QuantityEndMark);
        line.quantityText = std::string(afterName.substr(0, quantityEnd));
        if (quantityEnd != std::string_view::npos) line.measure = std::string(afterName.substr(quantityEnd + 1));
    }

    // A measure equal to the name shows as quantity, two blanks, measure: "2  egg" for the name
    // "Egg". Otherwise it is quantity, one blank, measure, three blanks, name.
    if (equalsIgnoreCase(trimSpaces(line.name), trimSpaces(line.measure)))
        line.displayText = line.quantityText + "  " + line.measure;
    else
        line.displayText = line.quantityText + " " + line.measure + "   " + line.name;
    return line;
}

std::vector<std::string> recipesUsingIngredient(const RecipeTable& table, std::string_view name) {
    const std::string wanted = trimSpaces(name);
    std::vector<std::string> names;
    for (const RecipeEntry& entry : table) {
        const RecipeBodyParts parts = splitRecipeBody(entry.Body);
        for (const std::string& line : splitStoredLines(parts.LineSection)) {
            // The break lists each recipe once at most. An unreadable body has an empty line
            // section, so it never matches.
            if (isSubHeadingLine(line) || !equalsIgnoreCase(trimSpaces(readViewerLine(line).name), wanted)) continue;
            names.push_back(trimSpaces(entry.Name));
            break;
        }
    }
    // A stable sort, so names that differ only in letter case keep the table's order.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return compareIgnoreCase(a, b) < 0; });
    return names;
}

} // namespace saporel
