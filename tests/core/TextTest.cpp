/*
 * Checks the text helpers the data files rely on: mapping each code-page byte to a code point and
 * back, converting to and from UTF-8, trimming, case folding and ordering, turning a cook's UTF-8
 * text into storable bytes, and finding the first character a field refuses. Each test stands
 * alone. Most loop over a local Case table and stream the case into the failure message, so a
 * failing row names itself.
 */
#include "common/Text.h"
#include "common/InputCheck.h"
#include "common/PlainStorableText.h"

#include <gtest/gtest.h>

#include <set>

namespace saporel {
namespace {

// Every byte must map to a code point that maps back to it. A set of 256 code points proves no two
// bytes share one. The whole 256-byte string must then survive a trip through UTF-8.
TEST(TextCodePage, AllBytesSurviveUnicodeAndUtf8RoundTrips) {
    std::string all;
    std::set<char32_t> codePoints;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        all += static_cast<char>(byte);
        codePoints.insert(cp1252ToUnicode(byte));
        const auto back = unicodeToCp1252(cp1252ToUnicode(byte));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, byte) << b;
    }
    EXPECT_EQ(codePoints.size(), 256u) << "two bytes share a code point";
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

// The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to the code point with the same value, while 0x80
// and 0x8A–0x9F otherwise map to letters and signs.
TEST(TextCodePage, MapsTheHighBlockAndRefusesWhatItCannotHold) {
    struct Case {
        unsigned char byte;
        char32_t codePoint;
    };
    const Case cases[] = {
        {0x80, U'€'}, {0x8A, U'Š'}, {0x9A, U'š'}, {0x9F, U'Ÿ'}, {0x81, 0x81}, {0x8D, 0x8D}, {0x8F, 0x8F},
        {0x90, 0x90}, {0x9D, 0x9D}, {0xAE, U'®'}, {0xDF, U'ß'}, {0xE9, U'é'}, {0x41, U'A'}, {0x00, 0x00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp1252ToUnicode(c.byte), c.codePoint) << int(c.byte);

    // U+0080 and U+009A are refused even though bytes of those values exist, because bytes 0x80
    // and 0x9A map to € and š, not to themselves.
    for (char32_t refused : {char32_t(0x80), char32_t(0x9A), char32_t(0x100), char32_t(0x2212), char32_t(0x1F600)})
        EXPECT_FALSE(unicodeToCp1252(refused).has_value()) << std::hex << uint32_t(refused);

    // U+0101 (a with macron) has no byte; invalid UTF-8 also becomes '?'.
    EXPECT_EQ(utf8ToCp1252("caf\xC3\xA9 \xC4\x81 \xE2\x82\xAC"), "caf\xE9 ? \x80");
    // A two-byte sequence cut off at the end yields a single '?', and the 'a' before it is kept.
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");
    // A lone 0xFF is invalid UTF-8 and becomes '?'. The 'b' after it is still decoded.
    EXPECT_EQ(utf8ToCp1252("\xFF"
                           "b"),
              "?b");
}

TEST(TextTrim, RemovesSpacesOnly) {
    EXPECT_EQ(trimSpaces("  Flour  "), "Flour");
    EXPECT_EQ(trimSpaces("   "), "");
    EXPECT_EQ(trimSpaces(""), "");
    // Only the space character is trimmed; tab, CR and LF stay on both ends.
    EXPECT_EQ(trimSpaces("\tA b\r\n"), "\tA b\r\n");
    // trimRight leaves the leading spaces in place.
    EXPECT_EQ(trimRight("  Bar    "), "  Bar");
    EXPECT_EQ(trimRight("    "), "");
}

// Folding goes to upper case. a–z and 0xE0–0xFE drop by 32, except 0xF7. š, œ and ž go to 0x8A,
// 0x8C and 0x8E, and ÿ (0xFF) goes to 0x9F (Ÿ), which is not 0xDF.
TEST(TextLetterCase, FoldsLettersOfTheCodePage) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        unsigned char expected = byte;
        if (byte >= 'a' && byte <= 'z') expected = static_cast<unsigned char>(byte - 32);
        if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) expected = static_cast<unsigned char>(byte - 32);
        if (byte == 0x9A) expected = 0x8A;
        if (byte == 0x9C) expected = 0x8C;
        if (byte == 0x9E) expected = 0x8E;
        if (byte == 0xFF) expected = 0x9F;
        EXPECT_EQ(foldByte(byte), expected) << b;
    }
    EXPECT_TRUE(equalsIgnoreCase("cr\xE8me br\xFBl\xE9"
                                 "e",
                                 "CR\xC8ME BR\xDBL\xC9"
                                 "E"));
    EXPECT_FALSE(equalsIgnoreCase("\xF7", "\xD7")); // division and multiplication signs stay apart
    EXPECT_FALSE(equalsIgnoreCase("Soup", "Soup "));
    EXPECT_EQ(foldCase("\x9C"
                       "uf"),
              "\x8C"
              "UF");
}

// Strings that fold equal are still ordered, so only identical strings compare 0. "soup" against
// "SOUP" gives a positive result. "zebra" sorts before é because folded é is 0xC9, above 'Z'.
TEST(TextLetterCase, OrderIgnoresCaseAndIsTotal) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"apple", "Banana", -1},
        {"Banana", "apple", 1},
        {"soup", "SOUP", 1},
        {"SOUP", "soup", -1},
        {"Soup", "Soup", 0},
        {"Soup", "Soups", -1},
        {"", "a", -1},
        {"\xE9"
         "clair",
         "\xC9"
         "CLAIR",
         1},
        {"zebra", "\xE9", -1},
        {"Egg", "egg", -1},
    };
    for (const Case& c : cases) {
        const int r = compareIgnoreCase(c.a, c.b);
        // Only the sign is checked, e.g. r = 32 becomes 1 and r = -7 becomes -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

// A cook's text made storable: what the files cannot hold becomes a plain equivalent, the rest
// stays as typed.
TEST(PlainStorableText, ReplacesOnlyWhatTheFilesCannotHold) {
    struct Case {
        const char* utf8;
        bool directions;
        const char* cp1252;
        bool changed;
    };
    const Case cases[] = {
        {"\u2153 cup", false, "1/3 cup", true},
        {"Stra\u00DFe", false, "Strasse", true},
        {"\u00BC pounder", false, "1/4 pounder", true},
        {"Cr\u00E8me br\u00FBl\u00E9e", false,
         "Cr\xE8me br\xFBl\xE9"
         "e",
         false},
        {"Mix.\nBake.", true, "Mix.\nBake.", false},
        {"Mix.\nBake.", false, "Mix. Bake.", true},                        // a name holds no line break
        {"Caf\u00E9\u00AE \u00A5 \u00A7", false, "Caf\xE9(R) Y S.", true}, // the recipe file's marks
        {"\u00AE \u00DF", true, "\xAE ss", true},                          // directions refuse only the end mark
        {"\u2212"
         "5 \u00B0C, 1\u20442",
         false,
         "-5 \xB0"
         "C, 1/2",
         true},
        {"\u4E2D", false, "?", true},
    };
    for (const Case& c : cases) {
        // The flag starts opposite to the expected value, so the check proves the call wrote it.
        bool changed = !c.changed;
        EXPECT_EQ(plainStorableText(c.utf8, c.directions, &changed), c.cp1252) << c.utf8;
        EXPECT_EQ(changed, c.changed) << c.utf8;
    }
}

// The result is the index of the first character the field cannot store, or nothing when all fit.
// In "Brand® Oats" as a Name, ® at index 5 is refused. Directions accept ¼, ¿ and line breaks but
// refuse a tab.
TEST(InputCheckTable, RefusesWhatTheFilesCannotHold) {
    struct Case {
        const char* what;
        std::u32string text;
        TextField field;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"plain name", U"Chocolate Doodle Bar", TextField::Name, std::nullopt},
        {"accented name", U"Crème brûlée €", TextField::Name, std::nullopt},
        {"outside the code page", U"Soup \u0101", TextField::Name, 5},
        {"emoji in directions", U"Bake \U0001F600", TextField::Directions, 5},
        {"registered mark in name", U"Brand® Oats", TextField::Name, 5},
        {"quarter in sub heading", U"Use ¼", TextField::SubHeading, 4},
        {"line end mark in name", U"A\u0090", TextField::Name, 1},
        {"yen in sub heading", U"¥", TextField::SubHeading, 0},
        {"quarter and question in directions", U"¼ cup? ¿Listo?", TextField::Directions, std::nullopt},
        {"sharp s in directions", U"Mix the Weißbier", TextField::Directions, 11},
        {"sharp s in name", U"Weiß", TextField::Name, 3},
        {"line breaks in directions", U"Mix.\r\nBake.\n", TextField::Directions, std::nullopt},
        {"line break in name", U"Two\r\nLines", TextField::Name, 3},
        {"tab in directions", U"Mix\tbake", TextField::Directions, 3},
        {"nul in sub heading", std::u32string(U"A\0B", 3), TextField::SubHeading, 1},
        {"empty", U"", TextField::Name, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstUnstorableChar(c.text, c.field), c.expected) << c.what;
}

// Each marker after "ab" sits at index 2. Names and sub headings refuse every marker, while
// directions refuse only ß.
TEST(InputCheckTable, EveryMarkerIsRefusedInNamesOnlySharpSInDirections) {
    const char32_t markers[] = {0xAE, 0xA7, 0xC8, 0xC6, 0xBF, 0xDF, 0xCE, 0xCF, 0xBC, 0xD0, 0xCA, 0x90, 0xA5};
    for (char32_t m : markers) {
        const std::u32string text = std::u32string(U"ab") + m;
        EXPECT_EQ(firstUnstorableChar(text, TextField::Name), 2u) << std::hex << uint32_t(m);
        EXPECT_EQ(firstUnstorableChar(text, TextField::SubHeading), 2u) << std::hex << uint32_t(m);
        // Directions expect index 2 only for 0xDF and nothing for the other markers.
        const std::optional<std::size_t> inDirections = m == 0xDF ? std::optional<std::size_t>(2) : std::nullopt;
        EXPECT_EQ(firstUnstorableChar(text, TextField::Directions), inDirections) << std::hex << uint32_t(m);
    }
    // The lower-case counterparts of the letter markers are ordinary letters.
    EXPECT_EQ(firstUnstorableChar(U"êèæîïð", TextField::Name), std::nullopt);
}

} // namespace
} // namespace saporel
