// Recipe.Dat text of any bytes: parsing ends, every entry lies inside the text, and the
// viewer's and builder's readers of a stored body end on it too.

#include "FuzzSupport.h"

#include "common/SharedProcs.h"
#include "store/RecipeDisplay.h"
#include "store/RecipeStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace saporel;
    const std::string text(fuzz::bytesOf(data, size));
    RecipeTable table;
    ParseRecipes(text, table);
    // Each entry takes at least one byte of the text, so there can be no more entries than bytes.
    fuzz::require(table.size() <= text.size(), "no more entries than bytes");
    for (const RecipeEntry& entry : table) {
        fuzz::require(entry.Name.size() + entry.Body.size() <= text.size(), "entry larger than the text");
        fuzz::require(text.find(entry.Body) != std::string::npos, "body not taken from the text");
        fuzz::require(findRecipe(table, entry.Name) >= 0, "a parsed name is not found again");
        (void)QuantityValue(TextBetween(entry.Body, NameEndMark, ServingsEndMark));
        // The viewer's reading of the body.
        const RecipeBodyParts parts = splitRecipeBody(entry.Body);
        (void)QuantityValue(parts.ServingsText);
        // The lengths of the split stored lines must add up to the whole line section, so
        // splitting neither drops nor adds bytes.
        std::size_t shown = 0;
        for (const std::string& stored : splitStoredLines(parts.LineSection)) {
            shown += stored.size();
            const ViewerLine line = readViewerLine(stored);
            (void)QuantityValue(line.quantityText);
            (void)isSubHeadingLine(stored);
        }
        fuzz::require(shown == parts.LineSection.size(), "the stored lines are not the whole line section");
        // An empty body is the only one allowed not to be found again by name.
        fuzz::require(FindRecipeBody(table, entry.Name).size() > 0 || entry.Body.empty(), "a parsed body is not found again");
        // The builder's reading of the same lines.
        std::size_t from = 0;
        while (from < entry.Body.size()) {
            const std::size_t end = entry.Body.find(LineEndMark, from);
            // Each piece keeps its end mark. For example, with a one-character mark '|', the body
            // "ab|cd" gives "ab|", then the unmarked rest "cd" up to the end.
            const std::size_t length = end == std::string::npos ? std::string::npos : end - from + 1;
            const std::string line = entry.Body.substr(from, length);
            (void)lineIngredientName(line);
            (void)QuantityValue(lineQuantityText(line));
            (void)lineMeasure(line);
            // Leaving the loop here matters: npos + 1 wraps to zero and would restart the scan
            // forever.
            if (end == std::string::npos) break;
            from = end + 1;
        }
    }
    return 0;
}
