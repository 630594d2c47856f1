/*
 * Turns arbitrary UTF-8 into Windows-1252 that a field of the recipe file can hold, and filters
 * text already in that code page. plainStorableText decodes one code point at a time and keeps
 * those the field accepts. It swaps each other one for plain text from the fraction list, the
 * recipe mark table or a few typographic characters. withoutUnstorable only drops characters. Both
 * judge each character alone through firstUnstorableChar, so they agree with the checks made on
 * typing.
 */
#include "common/PlainStorableText.h"

#include "common/RecipeMarks.h"
#include "common/Text.h"

namespace saporel {

const char* vulgarFraction(char32_t c) {
    switch (c) {
    case 0xBC:
        return "1/4";
    case 0xBD:
        return "1/2";
    case 0xBE:
        return "3/4";
    case 0x2150:
        return "1/7";
    case 0x2151:
        return "1/9";
    case 0x2152:
        return "1/10";
    case 0x2153:
        return "1/3";
    case 0x2154:
        return "2/3";
    case 0x2155:
        return "1/5";
    case 0x2156:
        return "2/5";
    case 0x2157:
        return "3/5";
    case 0x2158:
        return "4/5";
    case 0x2159:
        return "1/6";
    case 0x215A:
        return "5/6";
    case 0x215B:
        return "1/8";
    case 0x215C:
        return "3/8";
    case 0x215D:
        return "5/8";
    case 0x215E:
        return "7/8";
    default:
        return nullptr;
    }
}

namespace {

// The plain text of a character the files cannot hold, or nullptr.
const char* plainOf(char32_t c) {
    if (const char* f = vulgarFraction(c)) return f;
    // A mark without plain text, such as the line-end mark, falls through to the switch, gets
    // nullptr and ends up as '?'.
    if (const std::optional<unsigned char> byte = unicodeToCp1252(c))
        if (const RecipeMarkInfo* mark = recipeMarkInfo(static_cast<char>(*byte))) return mark->plain;
    switch (c) {
    case 0x2212:
        return "-";
    case 0x2044:
        return "/";
    case 0x2009:
    case 0x202F:
        return " ";
    case 0x201C:
    case 0x201D:
        return "\"";
    default:
        return nullptr;
    }
}

} // namespace

std::string plainStorableText(std::string_view utf8, bool directions, bool* changed) {
    // Names and sub headings follow the same rules, so the Name field stands for both.
    const TextField field = directions ? TextField::Directions : TextField::Name;
    std::string out;
    bool any = false;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = nextCodePoint(utf8, i);
        if (!firstUnstorableChar(std::u32string_view(&c, 1), field)) {
            // A storable character always has a byte, so the dereference has a value.
            out += static_cast<char>(*unicodeToCp1252(c));
            continue;
        }
        any = true;
        // Invalid UTF-8 arrives as U+FFFD, which has neither a byte nor plain text, so it becomes
        // '?'. A tab in a name becomes a space.
        if (const char* plain = plainOf(c))
            out += plain;
        else if (c < 0x20)
            out += ' ';
        else
            out += '?';
    }
    if (changed) *changed = any;
    return out;
}

// For a name, "a§b" gives "ab", while directions keep every mark but ß.
std::string withoutUnstorable(std::string_view cp1252, TextField field) {
    std::string out;
    for (char c : cp1252) {
        const char32_t code = cp1252ToUnicode(static_cast<unsigned char>(c));
        if (!firstUnstorableChar(std::u32string_view(&code, 1), field)) out += c;
    }
    return out;
}

} // namespace saporel
