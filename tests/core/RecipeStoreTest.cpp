/*
 * Tests the recipe store: the byte grammar the builders write, loading Recipe.Dat, splitting the
 * text into a RecipeTable, and the append, remove, replace and ingredient-rename changes.
 * ParseRecipes turns a loaded text into entries of a name and a body; the change functions each
 * take the file path, the text and the table together. The tests expect the file to hold the text
 * plus a final CR LF, and recipeTextOf(table) to equal the text after every change, failed or not.
 * Damaged and random inputs are checked only for bounds and for the whole recipes in front of the
 * damage. Each test works inside its own ScratchDir.
 */
#include "CoreTestSupport.h"

#include "common/SharedProcs.h"
#include "store/RecipeStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <iterator>

namespace saporel {
namespace {

using coretest::fixture;
using coretest::readBytes;
using coretest::ScratchDir;
using coretest::writeBytes;

// Two sub headings frame the ingredients, one of them a single blank, so the fixture comparison
// covers sub headings whose text is only blanks and the rename tests find exactly one Flour line
// per copy.
std::string peachPie() {
    const std::vector<std::string> lines = {
        makeSubHeadingLine("Crust"),   makeIngredientLine("Flour", true, "1", "cup"),    makeSubHeadingLine(" "),
        makeSubHeadingLine("Filling"), makeIngredientLine("Sugar", false, "0.5", "cup"),
    };
    return makeRecipeText("Peach Pie", "8", lines, "Mix and bake.");
}

// A minimal well-formed recipe named `name`.
std::string recipe(const std::string& name, const std::string& directions = "Boil.") {
    return makeRecipeText(name, "4", {makeIngredientLine("Water", false, "2", "cup")}, directions);
}

// Keeps table order, so comparing these vectors checks the order of entries as well as the names.
std::vector<std::string> namesOf(const RecipeTable& table) {
    std::vector<std::string> names;
    for (const RecipeEntry& e : table)
        names.push_back(e.Name);
    return names;
}

TEST(RecipeGrammar, BuildsThePeachPieText) {
    std::string expected = fixture("peach_pie.Dat");
    // Guards the resize below, since size() - 2 would wrap around on a fixture shorter than two
    // bytes.
    ASSERT_GE(expected.size(), 2u);
    expected.resize(expected.size() - 2); // the file's CR LF follows the recipe
    EXPECT_EQ(peachPie(), expected);
}

// The expected strings are split into adjacent literals wherever a hex escape is followed by a hex
// digit such as 4, 1 or F, which the escape would otherwise swallow.
TEST(RecipeGrammar, TrimsNameServingsAndDirectionsButNotSubHeadings) {
    // Name, servings and directions lose their outer blanks while the CR LF inside the directions
    // stays; directions of only blanks become empty text.
    EXPECT_EQ(makeRecipeText("  Soup ", " 1/2 ", {}, "  Line one\r\nLine two  "),
              "\xAESoup\xA7"
              "1/2\xC8\xC6\xBFLine one\r\nLine two\xDF");
    EXPECT_EQ(makeRecipeText("Soup", "4", {}, "   "), "\xAESoup\xA7"
                                                      "4\xC8\xC6\xBF\xDF");
    // Unlike the other parts, sub heading text keeps its blanks.
    EXPECT_EQ(makeSubHeadingLine("  Sauce  "), "\xCE\xA5  Sauce  \x90");
    EXPECT_EQ(makeIngredientLine(" Flour ", true, "1 1/2", "cup"), "\xCE"
                                                                   "Flour\xCF\xBC"
                                                                   "1 1/2\xCA"
                                                                   "cup\x90");
    EXPECT_EQ(makeIngredientLine("Milk", false, "2.5", "ml"), "\xCEMilk\xCF\xD0"
                                                              "2.5\xCAml\x90");
}

TEST(RecipeGrammar, TakesStoredLinesApart) {
    struct Case {
        std::string line;
        const char* name;
        const char* quantity;
        const char* measure;
    };
    // Each case pairs a stored line with what the three readers should return; the last three show
    // that an empty line, a line cut off after its name and a line of reserved bytes in another
    // order give empty parts rather than failing.
    const Case cases[] = {
        {makeIngredientLine("Flour", true, "1 1/2", "cup"), "Flour", "1 1/2", "cup"},
        {makeIngredientLine("Sugar", false, "0.5", "cup"), "Sugar", "0.5", "cup"},
        {makeIngredientLine("Egg", true, "3/4", "Egg"), "Egg", "3/4", "Egg"},
        {makeSubHeadingLine("Filling"), "", "", ""},
        {makeSubHeadingLine(" "), "", "", ""},
        {"", "", "", ""},
        {"\xCE"
         "Broken\xCF",
         "Broken", "", ""},
        {"\xCA\x90\xCF\xCE", "", "", ""},
    };
    for (const Case& c : cases) {
        // Streaming the line into the message shows which case failed.
        EXPECT_EQ(lineIngredientName(c.line), c.name) << c.line;
        EXPECT_EQ(lineQuantityText(c.line), c.quantity) << c.line;
        EXPECT_EQ(lineMeasure(c.line), c.measure) << c.line;
    }
}

TEST(RecipeFile, LoadDropsOnlyTheFinalLineBreak) {
    struct Case {
        const char* what;
        std::string bytes;
        bool missing;
        std::string text;
    };
    const std::string pie = peachPie();
    // Each case writes its bytes, or no file at all, then loads them over a text preset to stale.
    const std::vector<Case> cases = {
        {"missing file", "", true, ""},
        {"empty file", "", false, ""},
        {"one recipe", pie + "\r\n", false, pie},
        // Deliberate: only a real final CR LF is dropped, so the last recipe is never cut short.
        {"no final line break", pie, false, pie},
        {"one byte", "x", false, "x"},
        {"only the line break", "\r\n", false, ""},
        {"a lone LF stays", pie + "\n", false, pie + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        if (!c.missing) writeBytes(dir / "Recipe.Dat", c.bytes);
        // The preset shows that loading replaces the text, even when the file is missing or empty.
        std::string text = "stale";
        // A missing file counts as a successful load of an empty text.
        ASSERT_TRUE(LoadRecipeText(dir / "Recipe.Dat", text));
        EXPECT_EQ(text, c.text);
        // Loading only reads: the file must still hold the bytes written.
        EXPECT_EQ(readBytes(dir / "Recipe.Dat"), c.bytes);
    }
}

// Past the old 16-bit limit on the file's length.
TEST(RecipeFile, LoadsAFileLongerThan32767Bytes) {
    ScratchDir dir;
    std::string all;
    // With 800 recipes and 40 bytes of directions each, the total passes 32767 bytes, which the
    // assertion below confirms before the test relies on it.
    for (int i = 0; i < 800; ++i)
        all += recipe("Recipe " + std::to_string(i), std::string(40, 'd'));
    ASSERT_GT(all.size(), 32767u);
    writeBytes(dir / "Recipe.Dat", all + "\r\n");
    std::string text;
    ASSERT_TRUE(LoadRecipeText(dir / "Recipe.Dat", text));
    EXPECT_EQ(text, all);
    RecipeTable table;
    // All 800 entries must come back, in file order.
    ParseRecipes(text, table);
    ASSERT_EQ(table.size(), 800u);
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].Name, "Recipe " + std::to_string(i));
}

TEST(RecipeParse, SplitsNamesAndBodies) {
    RecipeTable table;
    // Drops the fixture's final CR LF, as loading would.
    ParseRecipes(fixture("peach_pie.Dat").substr(0, fixture("peach_pie.Dat").size() - 2), table);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].Name, "Peach Pie");
    // A body runs from the name end mark through the recipe end mark, so start mark, name and body
    // rebuild the recipe exactly.
    EXPECT_EQ(table[0].Body.front(), NameEndMark);
    EXPECT_EQ(table[0].Body.back(), RecipeEndMark);
    EXPECT_EQ(RecipeStartMark + table[0].Name + table[0].Body, peachPie());

    // Blanks and a CR LF between or after recipes do not make entries.
    table.clear();
    ParseRecipes(recipe("Soup") + "  " + recipe("Apple Pie", "Line 1\r\nLine 2") + " \r\n", table);
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"Soup", "Apple Pie"}));
    // The body begins ten bytes in: one start mark and the nine characters of Apple Pie.
    EXPECT_EQ(table[1].Body, recipe("Apple Pie", "Line 1\r\nLine 2").substr(10));
}

// Everything the viewer and the builder take out of a stored body: the lines split at their
// end marks cover the body, and each part read out of a line is text of that line.
void checkBody(const std::string& body) {
    // Servings are the text between the name end and servings end marks; whatever that text holds,
    // the number read from it must be finite.
    EXPECT_TRUE(std::isfinite(QuantityValue(TextBetween(body, NameEndMark, ServingsEndMark))));
    std::size_t from = 0;
    std::string joined;
    // Splits the body after each line end mark, keeping the mark with its line, so the pieces
    // joined must give the body back; the last piece may lack a mark.
    while (from < body.size()) {
        const std::size_t end = body.find(LineEndMark, from);
        // end - from + 1 keeps the mark in the line; npos takes the rest of the body.
        const std::string line = body.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
        joined += line;
        // An empty part passes too, since find of an empty string returns 0.
        for (const std::string& part : {lineIngredientName(line), lineQuantityText(line), lineMeasure(line),
                                        TextBetween(line, LineStartMark, IngredientEndMark)})
            EXPECT_NE(line.find(part), std::string::npos) << "a part that is not in its line";
        EXPECT_TRUE(std::isfinite(QuantityValue(lineQuantityText(line))));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    EXPECT_EQ(joined, body) << "the lines do not cover the body";
}

// Recipe.Dat that does not follow the grammar, damaged or written by someone else: loading and
// parsing end, read nothing out of bounds, every entry lies inside the text, and the whole
// recipes in front of the damage are shown as they were stored.
TEST(RecipeParse, MalformedTextEndsParsing) {
    const std::string soup = recipe("Soup");
    const std::string pie = recipe("Pie");
    // Random bytes with every reserved byte replaced, so the parser sees a long text holding no
    // mark at all.
    std::string noMarkers = coretest::randomBytes(50000, 11);
    for (char& c : noMarkers)
        if (isRecipeMark(c)) c = 'x';
    std::string outOfOrder;
    // Four marks in an order no recipe has, repeated 500 times.
    for (int i = 0; i < 500; ++i)
        outOfOrder += std::string{RecipeEndMark, LinesEndMark, NameEndMark, RecipeStartMark};
    std::string onlyMarks;
    // Every reserved byte in turn, 3000 bytes in all.
    for (int i = 0; i < 3000; ++i)
        onlyMarks += RecipeMarks[i % std::size(RecipeMarks)];
    struct Case {
        const char* what;
        std::string bytes; // the file
        std::vector<std::string> names;
        bool exact; // else `names` are the leading entries and the table may hold more
    };
    // Where no start mark comes before a name, the expected name lacks the first byte of the text:
    // Stew gives tew and Soup gives oup.
    const std::vector<Case> cases = {
        {"empty", "", {}, true},
        {"one start mark", "\xAE", {}, true},
        {"only CR LF", "\r\n", {}, true},
        {"no markers at all", "just some text", {}, true},
        {"name end without recipe end",
         "\xAEStew\xA7"
         "4\xC8",
         {},
         true},
        {"recipe end without name end", "\xAEStew\xDF", {}, true},
        {"recipe end before name end",
         "\xDFStew\xA7"
         "4\xDF",
         {"tew"},
         true},
        {"a lone name end", "\xA7", {}, true},
        {"name end first", "\xA7\xDF", {""}, true},
        {"truncated after a whole recipe",
         soup + "\xAEStew\xA7"
                "4\xC8\xCE",
         {"Soup"},
         true},
        {"garbage after a whole recipe", soup + "garbage", {"Soup"}, true},
        {"CR LF between recipes", soup + "\r\n" + soup + "\r\n\r\n", {"Soup", "Soup"}, true},
        {"start mark missing",
         "Soup\xA7"
         "4\xC8\xC6\xBF\xDF",
         {"oup"},
         true},
        {"only blanks", "    ", {}, true},
        // Deliberate: without its final CR LF the file keeps its last recipe whole.
        {"no final CR LF", soup + pie, {"Soup", "Pie"}, true},
        {"name end missing",
         soup +
             "\xAE"
             "Broken4\xC8\xC6\xBF\xDF" +
             pie + "\r\n",
         {"Soup"},
         false},
        {"recipe end missing",
         soup + "\xAE"
                "Broken\xA7"
                "4\xC8\xC6\xBFNo end\r\n",
         {"Soup"},
         false},
        {"start mark missing between recipes",
         soup +
             "Broken\xA7"
             "4\xC8\xC6\xBF\xDF" +
             pie + "\r\n",
         {"Soup"},
         false},
        {"marks out of order", outOfOrder + "\r\n", {}, false},
        {"only marks", onlyMarks, {}, false},
        {"no marks in many bytes", noMarkers, {}, false},
        {"arbitrary bytes", coretest::randomBytes(100000, 5), {}, false},
        {"blanks and CR LF between recipes", soup + "   \r\n\r\n  " + pie + "  \r\n", {"Soup"}, false},
        {"NUL bytes before a recipe", std::string(5000, '\0') + soup, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        writeBytes(dir / "Recipe.Dat", c.bytes);
        std::string text;
        ASSERT_TRUE(LoadRecipeText(dir / "Recipe.Dat", text));
        // Loading may only drop bytes from the end, so the text must be a prefix of the file and
        // the file unchanged.
        EXPECT_LE(text.size(), c.bytes.size());
        EXPECT_EQ(c.bytes.compare(0, text.size(), text), 0) << "the text is not the file's bytes";
        EXPECT_EQ(readBytes(dir / "Recipe.Dat"), c.bytes) << "loading changed the file";

        RecipeTable table;
        ParseRecipes(text, table);
        // The entry count is bounded by the text length, which shows parsing did not invent
        // entries.
        EXPECT_LE(table.size(), text.size());
        for (const RecipeEntry& e : table) {
            // Every entry must come from the text: its size fits, its body occurs in it, its name
            // is found again and its body survives the reads the viewer makes.
            EXPECT_LE(e.Name.size() + e.Body.size(), text.size());
            EXPECT_NE(text.find(e.Body), std::string::npos) << "a body that is not in the text";
            EXPECT_GE(findRecipe(table, e.Name), 0) << "a parsed name is not found again";
            checkBody(e.Body);
        }
        // Exact cases compare the whole table; the others check only the leading entries and that
        // each is a whole recipe, leaving open what the parser makes of the damage after them.
        if (c.exact) {
            EXPECT_EQ(namesOf(table), c.names);
            continue;
        }
        ASSERT_GE(table.size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(table[i].Name, c.names[i]);
            EXPECT_EQ(table[i].Body.front(), NameEndMark);
            EXPECT_EQ(table[i].Body.back(), RecipeEndMark);
        }
    }
}

TEST(RecipeStoreChanges, AppendKeepsTextTableAndFileInStep) {
    ScratchDir dir;
    const auto file = dir / "Recipe.Dat";
    std::string text;
    RecipeTable table;
    // The name is passed with blanks and is expected back trimmed in the table.
    ASSERT_TRUE(AppendRecipe(file, text, table, "  Soup ", recipe("Soup")));
    ASSERT_TRUE(AppendRecipe(file, text, table, "Apple Pie", recipe("Apple Pie", "")));
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"Soup", "Apple Pie"}));
    EXPECT_EQ(text, recipe("Soup") + recipe("Apple Pie", ""));
    // The file holds the text followed by CR LF, which loading drops again.
    EXPECT_EQ(readBytes(file), text + "\r\n");
    // Empty directions still leave the same two closing bytes at the end of the body as any other
    // recipe.
    EXPECT_EQ(table[1].Body.substr(table[1].Body.size() - 2), "\xBF\xDF");

    // What was saved reads back to the same table.
    std::string loaded;
    ASSERT_TRUE(LoadRecipeText(file, loaded));
    RecipeTable reparsed;
    ParseRecipes(loaded, reparsed);
    ASSERT_EQ(reparsed.size(), 2u);
    EXPECT_EQ(reparsed[0].Body, table[0].Body);
    EXPECT_EQ(reparsed[1].Body, table[1].Body);
}

TEST(RecipeStoreChanges, RemovalMovesTheLastRecipeIntoThePlace) {
    struct Case {
        const char* removed;
        std::vector<std::string> after;
    };
    // Removal moves the last recipe into the freed slot rather than shifting the rest: removing A
    // from A, B, C gives C, B, while removing C or an unknown name keeps A, B order.
    const Case cases[] = {
        {"B", {"A", "C"}},      {"A", {"C", "B"}},
        {"C", {"A", "B"}},      {" a ", {"C", "B"}}, // trimmed, letter case ignored
        {"Z", {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("removing ") + c.removed);
        ScratchDir dir;
        const auto file = dir / "Recipe.Dat";
        std::string text;
        RecipeTable table;
        for (const char* name : {"A", "B", "C"})
            ASSERT_TRUE(AppendRecipe(file, text, table, name, recipe(name)));
        // An unknown name still reports success and changes nothing.
        ASSERT_TRUE(RemoveRecipe(file, text, table, c.removed));
        EXPECT_EQ(namesOf(table), c.after);
        std::string expected;
        for (const std::string& name : c.after)
            expected += recipe(name);
        EXPECT_EQ(text, expected);
        // Text and file are rebuilt from the expected names, so both must match the moved order
        // byte for byte.
        EXPECT_EQ(readBytes(file), expected + "\r\n");
    }
}

TEST(RecipeStoreChanges, RemovingTheOnlyRecipeDeletesTheFile) {
    ScratchDir dir;
    const auto file = dir / "Recipe.Dat";
    std::string text;
    RecipeTable table;
    ASSERT_TRUE(AppendRecipe(file, text, table, "Lasagne", recipe("Lasagne")));
    // Deliberate: the name is checked even in a table of one, so no Delete loses another recipe.
    ASSERT_TRUE(RemoveRecipe(file, text, table, "Stew"));
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(readBytes(file), recipe("Lasagne") + "\r\n");

    // Letter case is ignored; removing the last recipe empties text and table and deletes the file
    // instead of writing an empty one.
    ASSERT_TRUE(RemoveRecipe(file, text, table, "lasagne"));
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(std::filesystem::exists(file));

    // After the deletion, an append creates the file afresh with only the new recipe.
    ASSERT_TRUE(AppendRecipe(file, text, table, "Soup", recipe("Soup")));
    EXPECT_EQ(readBytes(file), recipe("Soup") + "\r\n");
}

// Every change is transactional: a failed write reports the system's reason and leaves the
// text, the table and the file exactly as they were.
TEST(RecipeStoreChanges, FailedSaveIsReportedAndChangesNothing) {
    ScratchDir dir;
    const auto file = dir / "Recipe.Dat";
    std::string text;
    RecipeTable table;
    ASSERT_TRUE(AppendRecipe(file, text, table, "Soup", recipe("Soup")));
    ASSERT_TRUE(AppendRecipe(file, text, table, "Stew", recipe("Stew")));
    const std::string textBefore = text;
    const std::string bytesBefore = readBytes(file);

    // The rename over the file must fail: a non-empty directory stands in its place.
    const auto blocked = dir / "blocked" / "Recipe.Dat";
    // create_directories also makes blocked itself; the file inside keeps the directory at the
    // file's path non-empty.
    std::filesystem::create_directories(blocked / "inside");
    writeBytes(blocked / "inside" / "x", "x");

    struct Case {
        const char* what;
        // Each lambda captures text and table by reference, so every case works on the same state
        // the checks read afterwards.
        std::function<FileResult(const std::filesystem::path&)> change;
    };
    const Case cases[] = {
        {"append", [&](const auto& f) { return AppendRecipe(f, text, table, "Pie", recipe("Pie")); }},
        {"remove", [&](const auto& f) { return RemoveRecipe(f, text, table, "Soup"); }},
        {"remove a name that is not stored", [&](const auto& f) { return RemoveRecipe(f, text, table, "Cake"); }},
        {"replace", [&](const auto& f) { return replaceRecipe(f, text, table, "stew", "Stew", recipe("Stew", "")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Text and table match the real file, but each change targets the blocked path, so a
        // failure must leave them ready for the next case.
        const FileResult result = c.change(blocked);
        EXPECT_FALSE(result);
        // Only a non-empty reason is required, not its wording.
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(namesOf(table), (std::vector<std::string>{"Soup", "Stew"}));
        EXPECT_EQ(text, textBefore);
        // recipeTextOf rebuilds the text from the table, so equality shows the two stayed in step.
        EXPECT_EQ(recipeTextOf(table), text);
    }
    // The real file was never passed to any change, so its bytes must not have moved.
    EXPECT_EQ(readBytes(file), bytesBefore);

    // Removing the only recipe deletes the file; when that fails the recipe stays.
    std::string single;
    RecipeTable one;
    const auto lone = dir / "lone";
    std::filesystem::create_directories(lone / "Recipe.Dat" / "inside");
    writeBytes(lone / "Recipe.Dat" / "inside" / "x", "x");
    // The entry is built by hand: substr(5) skips one start mark and the four letters of Soup,
    // leaving the body.
    one.push_back({"Soup", recipe("Soup").substr(5)});
    single = recipeTextOf(one);
    // Removing the only recipe deletes the file, and a non-empty directory at that path makes the
    // deletion fail.
    EXPECT_FALSE(RemoveRecipe(lone / "Recipe.Dat", single, one, "Soup"));
    EXPECT_EQ(namesOf(one), std::vector<std::string>{"Soup"});
    EXPECT_EQ(single, recipe("Soup"));
}

// A Replace is one write with the order a removal and an append give: the last recipe moves
// into the place of the one replaced, the new version comes last.
TEST(RecipeStoreChanges, ReplaceWritesTheOrderOfARemovalAndAnAppend) {
    struct Case {
        const char* replaced;
        const char* newName;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"B", "B", {"A", "C", "B"}},
        {" a ", "Apple", {"C", "B", "Apple"}}, // trimmed, letter case ignored, renamed
        {"C", "c", {"A", "B", "c"}},           // the last recipe stays last
        {"Z", "Z", {"A", "B", "C", "Z"}},      // nothing matches: appended
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("replacing ") + c.replaced);
        ScratchDir dir;
        std::string text, twoStepText;
        RecipeTable table, twoStepTable;
        for (const char* name : {"A", "B", "C"}) {
            // Each table gets its own file, so the single replace and the remove-then-append pair
            // can be compared byte for byte.
            ASSERT_TRUE(AppendRecipe(dir / "Recipe.Dat", text, table, name, recipe(name)));
            ASSERT_TRUE(AppendRecipe(dir / "TwoSteps.Dat", twoStepText, twoStepTable, name, recipe(name)));
        }
        // The new version's directions differ from the stored ones, so leaving the old body in
        // place would not pass.
        ASSERT_TRUE(replaceRecipe(dir / "Recipe.Dat", text, table, c.replaced, c.newName, recipe(c.newName, "New.")));
        EXPECT_EQ(namesOf(table), c.after);

        ASSERT_TRUE(RemoveRecipe(dir / "TwoSteps.Dat", twoStepText, twoStepTable, c.replaced));
        ASSERT_TRUE(
            AppendRecipe(dir / "TwoSteps.Dat", twoStepText, twoStepTable, c.newName, recipe(c.newName, "New.")));
        EXPECT_EQ(text, twoStepText);
        EXPECT_EQ(recipeTextOf(table), text);
        // Both files must match, not only the texts in memory.
        EXPECT_EQ(readBytes(dir / "Recipe.Dat"), readBytes(dir / "TwoSteps.Dat"));
    }

    // Replacing the only recipe writes the new version alone.
    ScratchDir dir;
    std::string text;
    RecipeTable table;
    ASSERT_TRUE(AppendRecipe(dir / "Recipe.Dat", text, table, "Soup", recipe("Soup")));
    // The lookup ignores case, and the file ends up holding the new version alone.
    ASSERT_TRUE(replaceRecipe(dir / "Recipe.Dat", text, table, "soup", "Soup", recipe("Soup", "New.")));
    EXPECT_EQ(readBytes(dir / "Recipe.Dat"), recipe("Soup", "New.") + "\r\n");
}

// Where the file should be, a directory, or a regular file where its directory should be:
// every operation reports it with the system's reason, text and table stay as they were, and
// what stands in the way is left as it was.
TEST(RecipeStoreChanges, FailedSaveIsReportedAndWhatStandsInTheWayStays) {
    struct Case {
        const char* what;
        bool directoryInPlace; // else the directory's place is a regular file
        // The errno the system is expected to report for this obstacle.
        int error;
    };
    const Case cases[] = {{"a directory in place of the file", true, EISDIR},
                          {"a regular file in place of the directory", false, ENOTDIR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        std::filesystem::path file;
        if (c.directoryInPlace) {
            file = dir / "Recipe.Dat";
            std::filesystem::create_directory(file);
        } else {
            writeBytes(dir / "notadir", "x");
            // notadir is a regular file, so any path through it fails with ENOTDIR.
            file = dir.path() / "notadir" / "Recipe.Dat";
        }
        std::string text = "stale";
        // Unlike a missing file, an obstacle makes loading fail, and the preset text is still
        // cleared.
        EXPECT_FALSE(LoadRecipeText(file, text));
        EXPECT_TRUE(text.empty());
        EXPECT_FALSE(SaveRecipeText(file, recipe("Soup")));

        RecipeTable table;
        const FileResult appended = AppendRecipe(file, text, table, "Soup", recipe("Soup"));
        EXPECT_FALSE(appended);
        EXPECT_EQ(appended.error, c.error);
        EXPECT_FALSE(appended.reason.empty());
        EXPECT_TRUE(table.empty());
        EXPECT_TRUE(text.empty());

        // A second attempt after the first failure must fail as well.
        ASSERT_FALSE(AppendRecipe(file, text, table, "Stew", recipe("Stew")));
        EXPECT_FALSE(RemoveRecipe(file, text, table, "Soup"));
        EXPECT_TRUE(table.empty());
        EXPECT_TRUE(text.empty());

        if (c.directoryInPlace) {
            EXPECT_TRUE(std::filesystem::is_directory(file));
        } else {
            EXPECT_EQ(readBytes(dir / "notadir"), "x");
        }
        // Only the obstacle may remain in the scratch directory, so no temporary file outlives a
        // failed save.
        EXPECT_EQ(dir.entries().size(), 1u) << "something was left beside it";
    }
}

TEST(RecipeStoreLookup, FindsTheFirstNameIgnoringCaseAndBlanks) {
    // The table holds a name with blanks and a second Soup in capitals; findRecipe returns the
    // index of the first match, so index 2 is never returned, and -1 when nothing matches.
    RecipeTable table = {{"Soup", "x"}, {" Lasagne ", "y"}, {"SOUP", "z"}, {"Cr\xE8me", "w"}};
    struct Case {
        const char* name;
        long expected;
    };
    const Case cases[] = {{"soup", 0},  {"lasagne", 1}, {"  LASAGNE", 1}, {"CR\xC8ME", 3},
                          {"Stew", -1}, {"", -1},       {"Soup #1", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(findRecipe(table, c.name), c.expected) << c.name;
    // An empty table gives -1 without reading any entry.
    EXPECT_EQ(findRecipe({}, "Soup"), -1);
}

TEST(RecipeIngredientRename, RewritesOnlyTheNamesOfMatchingIngredientLines) {
    // Every line shares quantity and measure, so only the ingredient name can differ between
    // cases.
    const auto line = [](const char* name) { return makeIngredientLine(name, true, "1 1/2", "cup"); };
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Letter case and blanks of the stored name are ignored, as the viewer finds lines.
        {{line("Sugar"), line("Flour"), line("sugar ")}, {line("Brown sugar"), line("Flour"), line("Brown sugar")}},
        // A sub heading with the same text is not an ingredient line.
        {{makeSubHeadingLine("Sugar"), line("Sugars")}, {makeSubHeadingLine("Sugar"), line("Sugars")}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const std::string body = makeRecipeText("Pie", "8", c.lines, "Sugar on top.");
        // The query and the new name both carry blanks; the results show the query compared
        // trimmed and case-blind, whole names only, and the new name stored trimmed.
        EXPECT_EQ(renameLineIngredient(body, " SUGAR", "Brown sugar "),
                  makeRecipeText("Pie", "8", c.expected, "Sugar on top."));
    }
    // Text that is not well formed keeps every byte.
    for (const std::string& bad : {std::string(1, LineStartMark) + "Sugar", std::string("Sugar") + IngredientEndMark,
                                   std::string(1, LineStartMark) + "Sugar" + LineEndMark + IngredientEndMark})
        EXPECT_EQ(renameLineIngredient(bad, "Sugar", "Salt"), bad) << bad;
}

TEST(RecipeIngredientRename, CountsAndRenamesWholeRecipes) {
    RecipeTable table;
    ParseRecipes(peachPie() + recipe("Tea") + peachPie(), table);
    ASSERT_EQ(table.size(), 3u);
    // The count is of recipes, not lines: two Peach Pies give 2, and Crust, a sub heading, gives
    // 0.
    EXPECT_EQ(countRecipesNaming(table, "flour"), 2);
    EXPECT_EQ(countRecipesNaming(table, "Water"), 1);
    EXPECT_EQ(countRecipesNaming(table, "Crust"), 0);

    // Preset to -1 so the test sees the out parameter set.
    int changed = -1;
    const RecipeTable renamed = recipesWithIngredientRenamed(table, "Flour", "Rye flour", &changed);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(namesOf(renamed), namesOf(table));
    std::string expected = peachPie();
    // Only the first Flour in each copy changes; sub headings and directions keep their bytes.
    expected.replace(expected.find("Flour"), 5, "Rye flour");
    EXPECT_EQ(recipeTextOf(renamed), expected + recipe("Tea") + expected);
    EXPECT_EQ(countRecipesNaming(renamed, "Flour"), 0);
}

TEST(RecipeGrammar, MarkersAreTheirOwnBytes) {
    // The thirteen bytes the stored grammar reserves, in the order of its marks.
    const unsigned char marks[] = {0xAE, 0xA7, 0xC8, 0xC6, 0xBF, 0xDF, 0xCE, 0xCF, 0xBC, 0xD0, 0xCA, 0x90, 0xA5};
    // RecipeMarks must hold exactly these bytes in this order, and isRecipeMark must accept them
    // and none of the other 256 byte values.
    ASSERT_EQ(sizeof RecipeMarks, sizeof marks);
    for (std::size_t i = 0; i < sizeof marks; ++i)
        EXPECT_EQ(static_cast<unsigned char>(RecipeMarks[i]), marks[i]) << i;
    for (int b = 0; b < 256; ++b) {
        const bool reserved = std::find(std::begin(marks), std::end(marks), b) != std::end(marks);
        EXPECT_EQ(isRecipeMark(static_cast<char>(b)), reserved) << b;
    }
}

} // namespace
} // namespace saporel
