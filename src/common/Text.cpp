/*
 * Converts between Windows-1252 bytes, Unicode code points and UTF-8, and trims and compares
 * Windows-1252 text byte by byte without regard to case. Bytes below 0x80 and from 0xA0 up map to
 * the code point of the same value, and only 0x80–0x9F go through the table, so every byte
 * round-trips exactly. Malformed UTF-8 decodes to U+FFFD one byte at a time, and a code point with
 * no byte becomes '?' on encoding. compareIgnoreCase breaks ties on the raw bytes, so sorted lists
 * keep one fixed order.
 */
#include "common/Text.h"

#include <array>

namespace saporel {

namespace {

// Code points of the bytes 0x80-0x9F. The five bytes the code page leaves undefined keep the
// C1 control of their own value, so every byte has a distinct code point.
constexpr std::array<char32_t, 32> HighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

void appendUtf8(std::string& out, char32_t cp) {
    // The encoded length follows the magnitude alone: é (0xE9) gives 0xC0|3 and 0x80|0x29, that is
    // the two bytes C3 A9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Requires i < s.size(). On success, i moves past the whole sequence.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // Fewer than `extra` bytes follow the lead byte.
    if (s.size() - i <= static_cast<std::size_t>(extra)) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, values past U+10FFFF and surrogate halves are refused. Only the lead byte is
    // consumed, so the overlong pair C0 80 yields two U+FFFD.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

char32_t cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return HighControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> unicodeToCp1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<unsigned char>(codePoint);
    // The index of the match is the byte's offset from 0x80.
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // The reserve is only a hint: a byte can need three UTF-8 bytes, and the string then grows
    // past it.
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
        appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto byte = unicodeToCp1252(nextCodePoint(utf8, i));
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

// Only the space character is trimmed; tabs and line breaks stay.
std::string trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string trimRight(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    if (last == std::string_view::npos) return {};
    return std::string(text.substr(0, last + 1));
}

// Folds to upper case, so é (0xE9) becomes É (0xC9), while ß (0xDF) and ÷ (0xF7) stay as they are.
unsigned char foldByte(unsigned char byte) {
    if (byte >= 'a' && byte <= 'z') return static_cast<unsigned char>(byte - 0x20);
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<unsigned char>(byte - 0x20);
    switch (byte) {
    case 0x9A:
        return 0x8A; // š
    case 0x9C:
        return 0x8C; // œ
    case 0x9E:
        return 0x8E; // ž
    case 0xFF:
        return 0x9F; // ÿ
    default:
        return byte;
    }
}

std::string foldCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(foldByte(static_cast<unsigned char>(c)));
    return out;
}

// Folding never changes a byte count, so texts of different lengths can never match.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldByte(static_cast<unsigned char>(a[i])) != foldByte(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

int compareIgnoreCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char fa = foldByte(static_cast<unsigned char>(a[i]));
        const unsigned char fb = foldByte(static_cast<unsigned char>(b[i]));
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    // A text that is the start of the other sorts first: "Egg" comes before "eggs".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Equal ignoring case: the raw bytes decide, so the order stays total.
    for (std::size_t i = 0; i < n; ++i) {
        const auto ra = static_cast<unsigned char>(a[i]);
        const auto rb = static_cast<unsigned char>(b[i]);
        if (ra != rb) return ra < rb ? -1 : 1;
    }
    return 0;
}

} // namespace saporel
