// Reading a pasted recipe: any bytes are read without a fault, within the stated bounds, and
// whatever becomes a name or a sub heading can be stored.

#include "FuzzSupport.h"

#include "common/InputCheck.h"
#include "common/PlainStorableText.h"
#include "common/Text.h"
#include "import/IngredientReader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::bytesOf(data, size);
    const saporel::ReadRecipe recipe = saporel::readRecipeText(text);
    fuzz::require(recipe.lines.size() <= saporel::ImportLineLimit, "at most the row limit");
    for (const saporel::ReadIngredient& line : recipe.lines) {
        fuzz::require(line.text.size() <= saporel::ImportLineLength, "a line within its limit");
        fuzz::require(!line.hasQuantity || line.quantity >= 0, "no negative amount");
        const std::string plain = saporel::plainStorableText(line.food, false);
        std::u32string codes;
        for (char c : plain)
            codes += saporel::cp1252ToUnicode(static_cast<unsigned char>(c));
        fuzz::require(!saporel::firstUnstorableChar(codes, saporel::TextField::Name), "a storable name");
    }
    saporel::readIngredientLine(text.substr(0, 1000));
    return 0;
}
