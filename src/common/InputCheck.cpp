#include "common/InputCheck.h"

#include "common/RecipeMarks.h"
#include "common/Text.h"

namespace saporel {

namespace {

// One of the recipe file's marker characters (they are bytes of Windows-1252).
bool isMarker(char32_t c) {
    const std::optional<unsigned char> byte = unicodeToCp1252(c);
    return byte && isRecipeMark(static_cast<char>(*byte));
}

bool storable(char32_t c, TextField field) {
    if (!unicodeToCp1252(c)) return false;
    if (c < 0x20) {
        // Directions may run over several lines; no other control character belongs in a text.
        return field == TextField::Directions && (c == U'\r' || c == U'\n');
    }
    if (field == TextField::Directions) return c != cp1252ToUnicode(static_cast<unsigned char>(RecipeEndMark));
    return !isMarker(c);
}

} // namespace

std::optional<std::size_t> firstUnstorableChar(std::u32string_view text, TextField field) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!storable(text[i], field)) return i;
    }
    return std::nullopt;
}

} // namespace saporel
