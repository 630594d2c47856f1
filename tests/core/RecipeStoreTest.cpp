#include "CoreTestSupport.h"

#include "store/RecipeStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace saporel {
namespace {

using coretest::fixture;
using coretest::readBytes;
using coretest::ScratchDir;
using coretest::writeBytes;

std::string peachPie() {
    const std::vector<std::string> lines = {
        MakeSubHeadingLine("Crust"),   MakeIngredientLine("Flour", true, "1", "cup"),    MakeSubHeadingLine(" "),
        MakeSubHeadingLine("Filling"), MakeIngredientLine("Sugar", false, "0.5", "cup"),
    };
    return MakeRecipeText("Peach Pie", "8", lines, "Mix and bake.");
}

// A minimal well-formed recipe named `name`.
std::string recipe(const std::string& name, const std::string& directions = "Boil.") {
    return MakeRecipeText(name, "4", {MakeIngredientLine("Water", false, "2", "cup")}, directions);
}

std::vector<std::string> namesOf(const RecipeTable& table) {
    std::vector<std::string> names;
    for (const RecipeEntry& e : table)
        names.push_back(e.Name);
    return names;
}

TEST(RecipeGrammar, BuildsThePeachPieText) {
    std::string expected = fixture("peach_pie.Dat");
    ASSERT_GE(expected.size(), 2u);
    expected.resize(expected.size() - 2); // the file's CR LF follows the recipe
    EXPECT_EQ(peachPie(), expected);
}

TEST(RecipeGrammar, TrimsNameServingsAndDirectionsButNotSubHeadings) {
    EXPECT_EQ(MakeRecipeText("  Soup ", " 1/2 ", {}, "  Line one\r\nLine two  "),
              "\xAESoup\xA7"
              "1/2\xC8\xC6\xBFLine one\r\nLine two\xDF");
    EXPECT_EQ(MakeRecipeText("Soup", "4", {}, "   "), "\xAESoup\xA7"
                                                      "4\xC8\xC6\xBF\xDF");
    EXPECT_EQ(MakeSubHeadingLine("  Sauce  "), "\xCE\xA5  Sauce  \x90");
    EXPECT_EQ(MakeIngredientLine(" Flour ", true, "1 1/2", "cup"), "\xCE"
                                                                   "Flour\xCF\xBC"
                                                                   "1 1/2\xCA"
                                                                   "cup\x90");
    EXPECT_EQ(MakeIngredientLine("Milk", false, "2.5", "ml"), "\xCEMilk\xCF\xD0"
                                                              "2.5\xCAml\x90");
}

TEST(RecipeGrammar, TakesStoredLinesApart) {
    struct Case {
        std::string line;
        const char* name;
        const char* quantity;
        const char* measure;
    };
    const Case cases[] = {
        {MakeIngredientLine("Flour", true, "1 1/2", "cup"), "Flour", "1 1/2", "cup"},
        {MakeIngredientLine("Sugar", false, "0.5", "cup"), "Sugar", "0.5", "cup"},
        {MakeIngredientLine("Egg", true, "3/4", "Egg"), "Egg", "3/4", "Egg"},
        {MakeSubHeadingLine("Filling"), "", "", ""},
        {MakeSubHeadingLine(" "), "", "", ""},
        {"", "", "", ""},
        {"\xCE"
         "Broken\xCF",
         "Broken", "", ""},
        {"\xCA\x90\xCF\xCE", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineIngredientName(c.line), c.name) << c.line;
        EXPECT_EQ(LineQuantityText(c.line), c.quantity) << c.line;
        EXPECT_EQ(LineMeasure(c.line), c.measure) << c.line;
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
    const std::vector<Case> cases = {
        {"missing file", "", true, ""},
        {"empty file", "", false, ""},
        {"one recipe", pie + "\r\n", false, pie},
        {"no final line break", pie, false, pie},
        {"one byte", "x", false, "x"},
        {"only the line break", "\r\n", false, ""},
        {"a lone LF stays", pie + "\n", false, pie + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        if (!c.missing) writeBytes(dir / "Recipe.Dat", c.bytes);
        std::string text = "stale";
        ASSERT_TRUE(LoadRecipeText(dir / "Recipe.Dat", text));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(readBytes(dir / "Recipe.Dat"), c.bytes);
    }
}

TEST(RecipeFile, LoadsAFileLongerThan32767Bytes) {
    ScratchDir dir;
    std::string all;
    for (int i = 0; i < 800; ++i)
        all += recipe("Recipe " + std::to_string(i), std::string(40, 'd'));
    ASSERT_GT(all.size(), 32767u);
    writeBytes(dir / "Recipe.Dat", all + "\r\n");
    std::string text;
    ASSERT_TRUE(LoadRecipeText(dir / "Recipe.Dat", text));
    EXPECT_EQ(text, all);
    RecipeTable table;
    ParseRecipes(text, table);
    ASSERT_EQ(table.size(), 800u);
    EXPECT_EQ(table[799].Name, "Recipe 799");
}

TEST(RecipeParse, SplitsNamesAndBodies) {
    RecipeTable table;
    ParseRecipes(fixture("peach_pie.Dat").substr(0, fixture("peach_pie.Dat").size() - 2), table);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].Name, "Peach Pie");
    EXPECT_EQ(table[0].Body.front(), NameEndMark);
    EXPECT_EQ(table[0].Body.back(), RecipeEndMark);
    EXPECT_EQ(RecipeStartMark + table[0].Name + table[0].Body, peachPie());

    // Blanks and a CR LF between or after recipes do not make entries.
    table.clear();
    ParseRecipes(recipe("Soup") + "  " + recipe("Apple Pie", "Line 1\r\nLine 2") + " \r\n", table);
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"Soup", "Apple Pie"}));
    EXPECT_EQ(table[1].Body, recipe("Apple Pie", "Line 1\r\nLine 2").substr(10));
}

// Text that does not follow the grammar: parsing ends, reads nothing out of bounds, and keeps
// the whole recipes in front of the damage.
TEST(RecipeParse, MalformedTextEndsParsing) {
    const std::string soup = recipe("Soup");
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"no markers at all", "just some text", {}},
        {"name end without recipe end",
         "\xAEStew\xA7"
         "4\xC8",
         {}},
        {"recipe end without name end", "\xAEStew\xDF", {}},
        {"recipe end before name end",
         "\xDFStew\xA7"
         "4\xDF",
         {"tew"}},
        {"a lone start mark", "\xAE", {}},
        {"a lone name end", "\xA7", {}},
        {"name end first", "\xA7\xDF", {""}},
        {"truncated after a whole recipe",
         soup + "\xAEStew\xA7"
                "4\xC8\xCE",
         {"Soup"}},
        {"garbage after a whole recipe", soup + "garbage", {"Soup"}},
        {"CR LF between recipes", soup + "\r\n" + soup + "\r\n\r\n", {"Soup", "Soup"}},
        {"start mark missing",
         "Soup\xA7"
         "4\xC8\xC6\xBF\xDF",
         {"oup"}},
        {"only blanks", "    ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecipeTable table;
        ParseRecipes(c.text, table);
        EXPECT_EQ(namesOf(table), c.names);
    }
}

TEST(RecipeStoreChanges, AppendKeepsTextTableAndFileInStep) {
    ScratchDir dir;
    const auto file = dir / "Recipe.Dat";
    std::string text;
    RecipeTable table;
    ASSERT_TRUE(AppendRecipe(file, text, table, "  Soup ", recipe("Soup")));
    ASSERT_TRUE(AppendRecipe(file, text, table, "Apple Pie", recipe("Apple Pie", "")));
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"Soup", "Apple Pie"}));
    EXPECT_EQ(text, recipe("Soup") + recipe("Apple Pie", ""));
    EXPECT_EQ(readBytes(file), text + "\r\n");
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
        ASSERT_TRUE(RemoveRecipe(file, text, table, c.removed));
        EXPECT_EQ(namesOf(table), c.after);
        std::string expected;
        for (const std::string& name : c.after)
            expected += recipe(name);
        EXPECT_EQ(text, expected);
        EXPECT_EQ(readBytes(file), expected + "\r\n");
    }
}

TEST(RecipeStoreChanges, RemovingTheOnlyRecipeDeletesTheFile) {
    ScratchDir dir;
    const auto file = dir / "Recipe.Dat";
    std::string text;
    RecipeTable table;
    ASSERT_TRUE(AppendRecipe(file, text, table, "Lasagne", recipe("Lasagne")));
    ASSERT_TRUE(RemoveRecipe(file, text, table, "Stew")); // no match: nothing goes
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(readBytes(file), recipe("Lasagne") + "\r\n");

    ASSERT_TRUE(RemoveRecipe(file, text, table, "lasagne"));
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(std::filesystem::exists(file));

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
    std::filesystem::create_directories(blocked / "inside");
    writeBytes(blocked / "inside" / "x", "x");

    struct Case {
        const char* what;
        std::function<FileResult(const std::filesystem::path&)> change;
    };
    const Case cases[] = {
        {"append", [&](const auto& f) { return AppendRecipe(f, text, table, "Pie", recipe("Pie")); }},
        {"remove", [&](const auto& f) { return RemoveRecipe(f, text, table, "Soup"); }},
        {"remove a name that is not stored", [&](const auto& f) { return RemoveRecipe(f, text, table, "Cake"); }},
        {"replace", [&](const auto& f) { return ReplaceRecipe(f, text, table, "stew", "Stew", recipe("Stew", "")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FileResult result = c.change(blocked);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(namesOf(table), (std::vector<std::string>{"Soup", "Stew"}));
        EXPECT_EQ(text, textBefore);
        EXPECT_EQ(RecipeTextOf(table), text);
    }
    EXPECT_EQ(readBytes(file), bytesBefore);

    // Removing the only recipe deletes the file; when that fails the recipe stays.
    std::string single;
    RecipeTable one;
    const auto lone = dir / "lone";
    std::filesystem::create_directories(lone / "Recipe.Dat" / "inside");
    writeBytes(lone / "Recipe.Dat" / "inside" / "x", "x");
    one.push_back({"Soup", recipe("Soup").substr(5)});
    single = RecipeTextOf(one);
    EXPECT_FALSE(RemoveRecipe(lone / "Recipe.Dat", single, one, "Soup"));
    EXPECT_EQ(namesOf(one), std::vector<std::string>{"Soup"});
    EXPECT_EQ(single, recipe("Soup"));
}

TEST(RecipeStoreChanges, ReplaceKeepsThePlaceOfTheRecipe) {
    struct Case {
        const char* replaced;
        const char* newName;
        bool matches;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"B", "B", true, {"A", "B", "C"}},
        {" a ", "Apple", true, {"Apple", "B", "C"}}, // trimmed, letter case ignored, renamed
        {"Z", "Z", false, {"A", "B", "C"}},          // nothing matches: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("replacing ") + c.replaced);
        ScratchDir dir;
        const auto file = dir / "Recipe.Dat";
        std::string text;
        RecipeTable table;
        for (const char* name : {"A", "B", "C"})
            ASSERT_TRUE(AppendRecipe(file, text, table, name, recipe(name)));
        ASSERT_TRUE(ReplaceRecipe(file, text, table, c.replaced, c.newName, recipe(c.newName, "New.")));
        EXPECT_EQ(namesOf(table), c.after);
        std::string expected;
        for (const std::string& name : c.after)
            expected += name == c.newName && c.matches ? recipe(name, "New.") : recipe(name);
        EXPECT_EQ(text, expected);
        EXPECT_EQ(readBytes(file), expected + "\r\n");
    }
}

TEST(RecipeStoreLookup, FindsTheFirstNameIgnoringCaseAndBlanks) {
    RecipeTable table = {{"Soup", "x"}, {" Lasagne ", "y"}, {"SOUP", "z"}, {"Cr\xE8me", "w"}};
    struct Case {
        const char* name;
        long expected;
    };
    const Case cases[] = {{"soup", 0},  {"lasagne", 1}, {"  LASAGNE", 1}, {"CR\xC8ME", 3},
                          {"Stew", -1}, {"", -1},       {"Soup #1", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FindRecipe(table, c.name), c.expected) << c.name;
    EXPECT_EQ(FindRecipe({}, "Soup"), -1);
}

TEST(RecipeGrammar, MarkersAreTheirOwnBytes) {
    for (char c : RecipeMarks)
        EXPECT_TRUE(IsRecipeMark(c));
    EXPECT_FALSE(IsRecipeMark('\xEA')); // ê is not QuantityEndMark
    EXPECT_FALSE(IsRecipeMark('A'));
    EXPECT_EQ(sizeof RecipeMarks, 13u);
}

} // namespace
} // namespace saporel
