#pragma once
// Text as the program stores it: every stored text (names, measures, recipe text) is a
// std::string of Windows-1252 bytes, one byte a character, exactly as the data files hold
// it. The windows convert to and from Unicode once, at the edge (ui/). This header
// holds the code-page tables, trimming and the letter-case rules shared by every layer.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace saporel {

// Unicode code point of a Windows-1252 byte. Every byte maps to a distinct code point:
// the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control of the same value, so the line-end marker 0x90 survives a round trip.
char32_t cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> unicodeToCp1252(char32_t codePoint);

// Decodes one UTF-8 sequence at `i` of `utf8` (i < size) and moves `i` past it; a malformed or
// overlong sequence, a surrogate or a code point beyond U+10FFFF gives U+FFFD and moves one byte.
char32_t nextCodePoint(std::string_view utf8, std::size_t& i);
// Appends the UTF-8 bytes of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

// Whole texts, for tests and tools: Windows-1252 bytes <-> UTF-8.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters the code page cannot hold become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// Leading and trailing spaces (0x20 only) removed.
std::string trimSpaces(std::string_view text);
// Trailing spaces removed (the padding of a fixed-length field).
std::string trimRight(std::string_view text);

// Upper-case fold of one byte of the code page: a-z and the accented letters
// (0xE0-0xFE except 0xF7, plus š, œ, ž, ÿ) to their capitals.
unsigned char foldByte(unsigned char byte);
// The whole text folded with foldByte; equal folds mean "equal ignoring letter case".
std::string foldCase(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// Ordering that ignores letter case (ties broken by the bytes, so the order is total);
// both ingredient lists and the recipe list sort with it.
int compareIgnoreCase(std::string_view a, std::string_view b);

} // namespace saporel
