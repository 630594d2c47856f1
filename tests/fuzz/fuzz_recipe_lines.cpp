// One stored recipe line of any bytes: the line readers end and return text taken from the
// line; a line built from markerless parts gives those parts back.

#include "FuzzSupport.h"

#include "common/SharedProcs.h"
#include "common/Text.h"
#include "store/RecipeDisplay.h"
#include "store/RecipeStore.h"

#include <algorithm>

namespace {

// A part containing a recipe mark would be read back as line structure rather than as text, so it
// cannot take part in the round trip.
bool hasMark(std::string_view text) {
    return std::any_of(text.begin(), text.end(), saporel::isRecipeMark);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace saporel;
    const std::string_view input = fuzz::bytesOf(data, size);

    // The input as a stored line.
    const std::string line(input);
    // Each reader's result must be a substring of the input line; an empty result always passes
    // this.
    const std::string name = lineIngredientName(line);
    const std::string quantity = lineQuantityText(line);
    const std::string measure = lineMeasure(line);
    fuzz::require(name.size() < line.size() || line.empty(), "name longer than the line");
    fuzz::require(line.find(name) != std::string::npos, "name not taken from the line");
    fuzz::require(line.find(quantity) != std::string::npos, "quantity not taken from the line");
    fuzz::require(line.find(measure) != std::string::npos, "measure not taken from the line");
    (void)QuantityValue(quantity);
    const ViewerLine shown = readViewerLine(line);
    (void)QuantityValue(shown.quantityText);
    // The viewer's text may grow by decoration, but it must stay within twice the line plus four
    // bytes.
    fuzz::require(shown.displayText.size() <= 2 * line.size() + 4, "a display text out of proportion");

    // The input cut into three parts and built into a line: the readers give the parts back.
    if (size < 2) return 0;
    // Both cut points come from the first two bytes and lie in 1..size-1. For example, with size
    // 10 and data[0] = 25, a = 25 % 9 + 1 = 8.
    const std::size_t a = data[0] % (size - 1) + 1, b = data[1] % (size - 1) + 1;
    std::string_view rest = input.substr(2);
    // The cuts are ordered and clamped to the rest, which is the input after its two control
    // bytes. Continuing the example, with a rest of 8 bytes, a = 8 and b = 3 give cut1 = 3 and
    // cut2 = 8, so the measure is empty and the test returns.
    const std::size_t cut1 = std::min(std::min(a, b), rest.size()), cut2 = std::min(std::max(a, b), rest.size());
    const std::string partName = trimSpaces(rest.substr(0, cut1));
    const std::string partQuantity = trimSpaces(rest.substr(cut1, cut2 - cut1));
    const std::string partMeasure = trimSpaces(rest.substr(cut2));
    if (partName.empty() || partQuantity.empty() || partMeasure.empty()) return 0;
    if (hasMark(partName) || hasMark(partQuantity) || hasMark(partMeasure)) return 0;
    // The low bit of the first byte chooses the fraction flag, so both written forms get built.
    const bool fraction = data[0] & 1;
    const std::string built = makeIngredientLine(partName, fraction, partQuantity, partMeasure);
    fuzz::require(lineIngredientName(built) == partName, "built line: name");
    fuzz::require(lineQuantityText(built) == partQuantity, "built line: quantity");
    fuzz::require(lineMeasure(built) == partMeasure, "built line: measure");
    const ViewerLine viewed = readViewerLine(built);
    fuzz::require(!viewed.subHeading && viewed.name == partName && viewed.measure == partMeasure &&
                      viewed.quantityText == partQuantity,
                  "built line: the viewer's reading");
    // A sub heading line must read back with no ingredient name and no quantity.
    const std::string heading = makeSubHeadingLine(partName);
    fuzz::require(lineIngredientName(heading).empty() && lineQuantityText(heading).empty(), "sub heading line");
    return 0;
}
