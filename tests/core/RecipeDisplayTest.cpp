/*
 * Tests the functions that take apart stored recipe text for display: splitting a recipe body into
 * servings, line section and directions, reading one stored line into viewer fields, splitting a
 * line section into lines, and case-insensitive lookups by recipe and ingredient name. Stored text
 * is written in a brace notation that `marks` expands into the real mark characters, so every case
 * reads as plain text. The body and line tests are parameterised: each case holds its input and
 * its expected parts, and the case's name field names the generated test.
 */
#include "store/RecipeDisplay.h"

#include <gtest/gtest.h>

#include <string>

using namespace saporel;

namespace {

// Builds stored text from a readable notation: {n}=NameEndMark {s}=ServingsEndMark {l}=LinesEndMark
// {d}=DirectionsMark {r}=RecipeEndMark {L}=LineStartMark {i}=IngredientEndMark {f}=FractionMark
// {D}=DecimalMark {q}=QuantityEndMark {e}=LineEndMark {h}=SubHeadingMark.
std::string marks(std::string_view notation) {
    std::string out;
    for (std::size_t i = 0; i < notation.size(); ++i) {
        // A mark is exactly three characters, brace, letter and brace; `i + 2 < size` keeps the
        // closing-brace index in range. For "{n}" with size 3, 2 < 3 passes, while a lone "{" or
        // "{ab}" is copied character by character.
        if (notation[i] == '{' && i + 2 < notation.size() && notation[i + 2] == '}') {
            switch (notation[i + 1]) {
            case 'n':
                out += NameEndMark;
                break;
            case 's':
                out += ServingsEndMark;
                break;
            case 'l':
                out += LinesEndMark;
                break;
            case 'd':
                out += DirectionsMark;
                break;
            case 'r':
                out += RecipeEndMark;
                break;
            case 'L':
                out += LineStartMark;
                break;
            case 'i':
                out += IngredientEndMark;
                break;
            case 'f':
                out += FractionMark;
                break;
            case 'D':
                out += DecimalMark;
                break;
            case 'q':
                out += QuantityEndMark;
                break;
            case 'e':
                out += LineEndMark;
                break;
            case 'h':
                out += SubHeadingMark;
                break;
            default:
                // An unknown letter records a non-fatal failure and adds nothing, so the test goes
                // on and fails at its comparison.
                ADD_FAILURE() << "unknown mark " << notation[i + 1];
            }
            // Together with the loop's `++i`, this moves past all three characters of the mark.
            i += 2;
        } else {
            out += notation[i];
        }
    }
    return out;
}

// The servings, section and directions fields are in the notation and are only checked when
// `readable` is true.
struct BodyCase {
    const char* name;
    const char* body;
    bool readable;
    const char* servings;
    const char* section;
    const char* directions;
};

class RecipeDisplayBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(RecipeDisplayBody, SplitsServingsLinesAndDirections) {
    const BodyCase& c = GetParam();
    const RecipeBodyParts parts = splitRecipeBody(marks(c.body));
    EXPECT_EQ(parts.readable, c.readable);
    // An unreadable body has no parts worth comparing, so the case ends after the flag check.
    if (!c.readable) return;
    EXPECT_EQ(parts.ServingsText, marks(c.servings));
    EXPECT_EQ(parts.LineSection, marks(c.section));
    EXPECT_EQ(parts.Directions, marks(c.directions));
}

// The name generator uses each case's name field, so those names must be valid test-name
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    RecipeDisplay, RecipeDisplayBody,
    ::testing::Values(BodyCase{"WellFormed", "{n}4{s}{L}Flour{i}{f}1 1/2{q}cup{e}{l}{d}Mix.\r\nBake.{r}", true, "4",
                               "{L}Flour{i}{f}1 1/2{q}cup{e}", "Mix.\r\nBake."},
                      BodyCase{"EmptyDirections", "{n}1/2{s}{L}Egg{i}{f}1{q}Egg{e}{l}{d}{r}", true, "1/2",
                               "{L}Egg{i}{f}1{q}Egg{e}", ""},
                      // Directions may hold every mark but the recipe end; only the first marks count.
                      BodyCase{"MarksInsideDirections", "{n}2{s}{l}{d}a{l}b{n}c{r}", true, "2", "", "a{l}b{n}c"},
                      BodyCase{"NoServingsEnd", "{n}4{L}Flour{e}{l}{d}Mix.{r}", false, "", "", ""},
                      BodyCase{"NoLinesEnd", "{n}4{s}{L}Flour{e}{d}Mix.{r}", false, "", "", ""},
                      BodyCase{"NoDirectionsMark", "{n}4{s}{L}Flour{e}{l}Mix.{r}", false, "", "", ""},
                      BodyCase{"MarksOutOfOrder", "{n}4{l}{s}{d}Mix.{r}", false, "", "", ""},
                      BodyCase{"Empty", "", false, "", "", ""}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

// `display` is the whole line the viewer shows; the other fields are the parts read out of the
// stored line.
struct LineCase {
    const char* name;
    const char* stored;
    bool subHeading;
    const char* ingredient;
    const char* quantity;
    const char* measure;
    const char* display;
};

class RecipeDisplayLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(RecipeDisplayLine, ShowsTheViewerText) {
    const LineCase& c = GetParam();
    const ViewerLine line = readViewerLine(marks(c.stored));
    EXPECT_EQ(line.subHeading, c.subHeading);
    EXPECT_EQ(line.name, c.ingredient);
    EXPECT_EQ(line.quantityText, c.quantity);
    EXPECT_EQ(line.measure, c.measure);
    // This is an exact comparison, so the spacing in the expected texts is part of the contract. A
    // line with a distinct unit gets three spaces before the name ("1 1/2 cup   Flour"); a unit
    // matching the name gets two spaces and no name ("2  egg").
    EXPECT_EQ(line.displayText, c.display);
}

INSTANTIATE_TEST_SUITE_P(
    RecipeDisplay, RecipeDisplayLine,
    ::testing::Values(
        LineCase{"FractionLine", "{L}Flour{i}{f}1 1/2{q}cup{e}", false, "Flour", "1 1/2", "cup", "1 1/2 cup   Flour"},
        LineCase{"DecimalLine", "{L}Sugar{i}{D}0.5{q}cup{e}", false, "Sugar", "0.5", "cup", "0.5 cup   Sugar"},
        LineCase{"OwnUnitNamedLikeTheIngredient", "{L}Egg{i}{f}2{q}egg{e}", false, "Egg", "2", "egg", "2  egg"},
        // Upper-case accented letters fold like plain ones: "CRÊPE" names the unit "crêpe".
        LineCase{"AccentedOwnUnit", "{L}Cr\xCApe{i}{f}1{q}cr\xEApe{e}", false, "Cr\xCApe", "1", "cr\xEApe",
                 "1  cr\xEApe"},
        LineCase{"SubHeading", "{L}{h}Sauce{e}", true, "", "", "", "Sauce"},
        LineCase{"SpacerLine", "{L}{h} {e}", true, "", "", "", " "},
        LineCase{"LastLineWithoutEndMark", "{L}Salt{i}{f}1{q}tsp", false, "Salt", "1", "tsp", "1 tsp   Salt"},
        LineCase{"NoIngredientEnd", "{L}Salt{e}", false, "Salt", "", "", "    Salt"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(RecipeDisplaySplit, EveryLineKeepsItsEndMarkAndTheSplitEnds) {
    // The split begins at each line-start mark. The third piece has no end mark and is still
    // returned as a line.
    const auto lines = splitStoredLines(marks("{L}{h}Crust{e}{L}Flour{i}{f}1{q}cup{e}{L}tail"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], marks("{L}{h}Crust{e}"));
    EXPECT_EQ(lines[1], marks("{L}Flour{i}{f}1{q}cup{e}"));
    EXPECT_EQ(lines[2], marks("{L}tail"));
    // Empty input gives no lines, not one empty line.
    EXPECT_TRUE(splitStoredLines("").empty());
}

TEST(RecipeDisplayFind, RecipeBodyIgnoresCaseAndTakesTheLastMatch) {
    // The names differ only by letter case and surrounding spaces, so lookups through them test
    // the trimming and the case folding.
    RecipeTable table{{"Soup", "first"},
                      {" Cr\xE8me Br\xFBl\xE9"
                       "e ",
                       "creme"},
                      {"SOUP", "second"}};
    // "soup " trimmed matches both "Soup" and "SOUP"; the later entry's body is returned.
    EXPECT_EQ(FindRecipeBody(table, "soup "), "second");
    // Upper-case accented bytes must fold to the lower-case ones stored in the table.
    EXPECT_EQ(FindRecipeBody(table, "CR\xC8ME BR\xDBL\xC9"
                                    "E"),
              "creme");
    // A name with no match gives an empty body.
    EXPECT_EQ(FindRecipeBody(table, "Stew"), "");
}

TEST(RecipeDisplayFind, LineIngredientIgnoresCaseAndTakesTheLastMatch) {
    IngredientTable table;
    IngredientRecord a;
    a.Name = "Flour";
    a.Calories = 1;
    // Copying the record makes the name and calories the only differences between the two.
    IngredientRecord b = a;
    b.Name = "FLOUR";
    b.Calories = 2;
    table.append(a);
    table.append(b);
    // The result is the index of the later match (1), not its calories.
    EXPECT_EQ(FindLineIngredient(table, " flour"), 1);
    // A miss gives -1.
    EXPECT_EQ(FindLineIngredient(table, "Sugar"), -1);
}

} // namespace
