#include "common/InputCheck.h"

#include "common/Text.h"

namespace saporel {

namespace {

// The recipe file's marker characters as code points (they are bytes of Windows-1252).
constexpr char32_t MarkerCodePoints[] = {0x00AE, 0x00A7, 0x00C8, 0x00C6, 0x00BF, 0x00DF, 0x00CE,
                                         0x00CF, 0x00BC, 0x00D0, 0x00CA, 0x0090, 0x00A5};
constexpr char32_t RecipeEndCodePoint = 0x00DF;

bool isMarker(char32_t c) {
    for (char32_t m : MarkerCodePoints) {
        if (m == c) return true;
    }
    return false;
}

bool storable(char32_t c, TextField field) {
    if (!unicodeToCp1252(c)) return false;
    if (c < 0x20) {
        // Directions may run over several lines; no other control character belongs in a text.
        return field == TextField::Directions && (c == U'\r' || c == U'\n');
    }
    if (field == TextField::Directions) return c != RecipeEndCodePoint;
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
