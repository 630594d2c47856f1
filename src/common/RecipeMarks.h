#pragma once
// The recipe file's thirteen marker characters (Windows-1252 bytes) that tell the parts of a
// recipe apart (the grammar is in store/RecipeStore.h), each with what it marks and the plain
// text that stands for it where a cook's text is made storable. Every part of the program that
// knows the marks reads them here.

#include <array>
#include <cstddef>

namespace saporel {

inline constexpr char RecipeStartMark = '\xAE';   // ®
inline constexpr char NameEndMark = '\xA7';       // §
inline constexpr char ServingsEndMark = '\xC8';   // È
inline constexpr char LinesEndMark = '\xC6';      // Æ
inline constexpr char DirectionsMark = '\xBF';    // ¿
inline constexpr char RecipeEndMark = '\xDF';     // ß
inline constexpr char LineStartMark = '\xCE';     // Î
inline constexpr char IngredientEndMark = '\xCF'; // Ï
inline constexpr char FractionMark = '\xBC';      // ¼
inline constexpr char DecimalMark = '\xD0';       // Ð
inline constexpr char QuantityEndMark = '\xCA';   // Ê
inline constexpr char LineEndMark = '\x90';       // no glyph
inline constexpr char SubHeadingMark = '\xA5';    // ¥

struct RecipeMarkInfo {
    char mark;
    const char* role;  // what it marks, in the cook's words
    const char* plain; // what a pasted text gets instead; nullptr: '?'
    bool suggested;    // the refusal of a typed mark suggests the plain text
};
inline constexpr RecipeMarkInfo RecipeMarkTable[] = {
    {RecipeStartMark, "the start of a recipe", "(R)", false},
    {NameEndMark, "the end of a recipe's name", "S.", false},
    {ServingsEndMark, "the end of a recipe's servings", "E", false},
    {LinesEndMark, "the end of a recipe's ingredient lines", "AE", false},
    {DirectionsMark, "the start of a recipe's directions", "?", false},
    {RecipeEndMark, "the end of a recipe", "ss", true},
    {LineStartMark, "the start of an ingredient line", "I", false},
    {IngredientEndMark, "the end of an ingredient's name", "I", false},
    {FractionMark, "a quantity in fractions", "1/4", true},
    {DecimalMark, "a quantity in decimals", "D", false},
    {QuantityEndMark, "the end of a quantity", "E", false},
    {LineEndMark, "the end of a recipe line", nullptr, false},
    {SubHeadingMark, "a sub heading", "Y", false},
};
inline constexpr std::size_t RecipeMarkCount = sizeof RecipeMarkTable / sizeof RecipeMarkTable[0];

// The thirteen marks, in the order above.
inline constexpr std::array<char, RecipeMarkCount> RecipeMarks = [] {
    std::array<char, RecipeMarkCount> marks{};
    for (std::size_t i = 0; i < RecipeMarkCount; ++i)
        marks[i] = RecipeMarkTable[i].mark;
    return marks;
}();

// The mark's entry, or nullptr for any other byte.
constexpr const RecipeMarkInfo* recipeMarkInfo(char c) {
    for (const RecipeMarkInfo& m : RecipeMarkTable)
        if (m.mark == c) return &m;
    return nullptr;
}
constexpr bool isRecipeMark(char c) {
    return recipeMarkInfo(c) != nullptr;
}

} // namespace saporel
