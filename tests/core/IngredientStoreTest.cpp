#include "CoreTestSupport.h"

#include "store/IngredientTable.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace saporel {
namespace {

using coretest::fixture;
using coretest::readBytes;
using coretest::ScratchDir;
using coretest::writeBytes;

IngredientRecord chocolateDoodleBar() {
    IngredientRecord r;
    r.Name = "Chocolate Doodle Bar";
    r.Qty1 = 1;
    r.Measure1 = "Bar";
    r.Qty2 = 100;
    r.Measure2 = "g";
    r.Calories = 200;
    r.FatGrams = 10; // 90 calories from fat / 9
    r.Cholesterol = 50;
    r.Sodium = 350;
    r.TotalCarbs = 20;
    r.Protein = 7.5f;
    r.MeasureKind = ComputeMeasureKind("Bar", "g");
    r.UniqueMeasure = -1;
    return r;
}

IngredientRecord named(const std::string& name, std::int32_t calories = 1) {
    IngredientRecord r;
    r.Name = name;
    r.Qty1 = 1;
    r.Measure1 = "cup";
    r.Calories = calories;
    return r;
}

std::string encoded(const IngredientRecord& r) {
    const IngredientBytes bytes = EncodeIngredient(r);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::string> namesOf(const IngredientTable& table) {
    std::vector<std::string> names;
    for (const IngredientRecord& r : table.records())
        names.push_back(r.Name);
    return names;
}

void expectSameRecord(const IngredientRecord& a, const IngredientRecord& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Qty1, b.Qty1);
    EXPECT_EQ(a.Measure1, b.Measure1);
    EXPECT_EQ(a.Qty2, b.Qty2);
    EXPECT_EQ(a.Measure2, b.Measure2);
    EXPECT_EQ(a.Calories, b.Calories);
    EXPECT_EQ(a.FatGrams, b.FatGrams);
    EXPECT_EQ(a.Cholesterol, b.Cholesterol);
    EXPECT_EQ(a.Sodium, b.Sodium);
    EXPECT_EQ(a.TotalCarbs, b.TotalCarbs);
    EXPECT_EQ(a.Protein, b.Protein);
    EXPECT_EQ(a.MeasureKind, b.MeasureKind);
    EXPECT_EQ(a.UniqueMeasure, b.UniqueMeasure);
}

TEST(IngredientRecordCodec, ChocolateDoodleBarByteForByte) {
    const std::string expected = fixture("chocolate_doodle_bar.dat");
    ASSERT_EQ(expected.size(), IngredientRecordSize);
    EXPECT_EQ(chocolateDoodleBar().MeasureKind, 2);
    EXPECT_EQ(encoded(chocolateDoodleBar()), expected);

    const IngredientRecord decoded = DecodeIngredient(reinterpret_cast<const unsigned char*>(expected.data()));
    expectSameRecord(decoded, chocolateDoodleBar());
}

TEST(IngredientRecordCodec, TextsAreCutOrPaddedToTheirFields) {
    IngredientRecord r = named(std::string(60, 'N'));
    r.Measure1 = std::string(35, 'M');
    r.Measure2 = "";
    r.Calories = -5;
    r.MeasureKind = 3;
    r.UniqueMeasure = -1;
    const std::string bytes = encoded(r);
    EXPECT_EQ(bytes.substr(0, 50), std::string(50, 'N'));
    EXPECT_EQ(bytes.substr(54, 30), std::string(30, 'M'));
    EXPECT_EQ(bytes.substr(88, 30), std::string(30, ' '));
    EXPECT_EQ(bytes.substr(118, 4), "\xFB\xFF\xFF\xFF");

    const IngredientRecord back = DecodeIngredient(reinterpret_cast<const unsigned char*>(bytes.data()));
    EXPECT_EQ(back.Name, std::string(50, 'N'));
    EXPECT_EQ(back.Measure2, "");
    EXPECT_EQ(back.Calories, -5);
    EXPECT_EQ(back.UniqueMeasure, -1);

    // Leading blanks belong to the text; trailing ones are padding. High bytes pass unchanged.
    IngredientRecord accented = named("  Cr\xE8me \x90");
    EXPECT_EQ(DecodeIngredient(EncodeIngredient(accented).data()).Name, "  Cr\xE8me \x90");
}

TEST(IngredientRecordMeasureKind, FamiliesFromTheTwoMeasures) {
    struct Case {
        const char* m1;
        const char* m2;
        std::int16_t kind;
    };
    const Case cases[] = {
        {"cup", "g", 0}, {"cup", "", 1},      {"cup", "ml", 1},    {"oz", "tsp", 0}, {"lb", "", 2},
        {"g", "oz", 2},  {"Bar", "g", 2},     {"Bar", "cup", 1},   {"Bar", "", 3},   {"kg", "l", 3},
        {"Cup", "g", 2}, {" ml ", " lb ", 0}, {"egg", "quart", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeMeasureKind(c.m1, c.m2), c.kind) << c.m1 << " / " << c.m2;
    EXPECT_FALSE(IsVolumeMeasure("Cup"));
    EXPECT_FALSE(IsWeightMeasure("kg"));
}

TEST(IngredientFile, LoadsWholeRecordsInFileOrder) {
    struct Case {
        const char* what;
        std::string bytes;
        bool missing;
        std::vector<std::string> names;
    };
    const std::string a = encoded(named("Apple")), b = encoded(named("Butter"));
    const std::vector<Case> cases = {
        {"missing file", "", true, {}},
        {"empty file", "", false, {}},
        {"two records", a + b, false, {"Apple", "Butter"}},
        {"a trailing partial record is ignored", a + b + b.substr(0, 73), false, {"Apple", "Butter"}},
        {"less than one record", a.substr(0, 145), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        if (!c.missing) writeBytes(dir / "Ing.dat", c.bytes);
        IngredientTable table;
        ASSERT_TRUE(LoadIngredients(dir / "Ing.dat", table));
        EXPECT_EQ(namesOf(table), c.names);
        ASSERT_TRUE(std::filesystem::exists(dir / "Ing.dat"));
        EXPECT_EQ(readBytes(dir / "Ing.dat"), c.bytes);
    }
}

TEST(IngredientFile, LoadsMoreThan32767Records) {
    ScratchDir dir;
    std::string bytes;
    const int count = 33000;
    for (int i = 0; i < count; ++i)
        bytes += encoded(named("Ingredient " + std::to_string(i), i));
    writeBytes(dir / "Ing.dat", bytes);
    IngredientTable table;
    ASSERT_TRUE(LoadIngredients(dir / "Ing.dat", table));
    ASSERT_EQ(table.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(table[32767].Name, "Ingredient 32767");
    EXPECT_EQ(table[count - 1].Calories, count - 1);
    EXPECT_EQ(table.findIgnoreCase("INGREDIENT 32999"), count - 1);
    EXPECT_EQ(table.findExact("Ingredient 12345"), 12345);
}

TEST(IngredientFile, AppendAndSaveWritesEveryRecordInTableOrder) {
    ScratchDir dir;
    IngredientTable table;
    ASSERT_TRUE(SaveIngredientFile(dir / "Ing.dat", table));
    EXPECT_EQ(readBytes(dir / "Ing.dat"), "");

    AppendIngredient(table, chocolateDoodleBar());
    ASSERT_TRUE(SaveIngredientFile(dir / "Ing.dat", table));
    EXPECT_EQ(readBytes(dir / "Ing.dat"), fixture("chocolate_doodle_bar.dat"));

    AppendIngredient(table, named("Flour"));
    ASSERT_TRUE(SaveIngredientFile(dir / "Ing.dat", table));
    EXPECT_EQ(readBytes(dir / "Ing.dat"), fixture("chocolate_doodle_bar.dat") + encoded(named("Flour")));

    IngredientTable reloaded;
    ASSERT_TRUE(LoadIngredients(dir / "Ing.dat", reloaded));
    ASSERT_EQ(reloaded.size(), 2u);
    expectSameRecord(reloaded[0], chocolateDoodleBar());
    expectSameRecord(reloaded[1], named("Flour"));
}

TEST(IngredientFile, RemovalMovesTheLastRecordIntoThePlace) {
    struct Case {
        std::vector<std::string> before;
        const char* removed;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, "B", {"A", "C"}},           {{"A", "B", "C"}, "A", {"C", "B"}},
        {{"A", "B", "C"}, "C", {"A", "B"}},           {{"A", "B", "C"}, "  B  ", {"A", "C"}}, // trimmed
        {{"A", "B", "C"}, "b", {"A", "B", "C"}},                                              // letter case counts
        {{"Butter", "butter"}, "butter", {"Butter"}}, {{"A", "B"}, "Z", {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("removing ") + c.removed);
        ScratchDir dir;
        IngredientTable table;
        for (const std::string& name : c.before)
            AppendIngredient(table, named(name));
        ASSERT_TRUE(RemoveIngredient(dir / "Ing.dat", table, c.removed));
        EXPECT_EQ(namesOf(table), c.after);
        std::string expected;
        for (const std::string& name : c.after)
            expected += encoded(named(name));
        EXPECT_EQ(readBytes(dir / "Ing.dat"), expected);
    }
}

TEST(IngredientFile, RemovingTheOnlyRecordDeletesTheFile) {
    ScratchDir dir;
    IngredientTable table;
    AppendIngredient(table, named("Egg"));
    ASSERT_TRUE(SaveIngredientFile(dir / "Ing.dat", table));
    ASSERT_TRUE(RemoveIngredient(dir / "Ing.dat", table, "Egg"));
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "Ing.dat"));

    AppendIngredient(table, named("Milk"));
    ASSERT_TRUE(SaveIngredientFile(dir / "Ing.dat", table));
    EXPECT_EQ(readBytes(dir / "Ing.dat"), encoded(named("Milk")));

    // A name that matches nothing removes nothing, even from a table of one.
    ASSERT_TRUE(RemoveIngredient(dir / "Ing.dat", table, "Egg"));
    EXPECT_EQ(namesOf(table), std::vector<std::string>{"Milk"});
    EXPECT_EQ(readBytes(dir / "Ing.dat"), encoded(named("Milk")));
}

TEST(IngredientFile, FailedRewriteIsReportedAndTheTableKeepsTheChange) {
    ScratchDir dir;
    const auto file = dir / "Ing.dat";
    std::filesystem::create_directory(file); // the rename over it must fail
    IngredientTable table;
    for (const char* name : {"A", "B", "C"})
        AppendIngredient(table, named(name));
    const FileResult result = RemoveIngredient(file, table, "A");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, EISDIR);
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"C", "B"}));

    IngredientTable untouched;
    EXPECT_FALSE(LoadIngredients(file, untouched));
    EXPECT_TRUE(untouched.empty());
}

TEST(IngredientFile, ReplaceKeepsThePlaceAndChangesNothingWhenTheWriteFails) {
    ScratchDir dir;
    const auto file = dir / "Ing.dat";
    IngredientTable table;
    for (const char* name : {"A", "B", "C"})
        AppendIngredient(table, named(name));
    ASSERT_TRUE(ReplaceIngredient(file, table, 1, named("Bread")));
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"A", "Bread", "C"}));
    EXPECT_EQ(readBytes(file), encoded(named("A")) + encoded(named("Bread")) + encoded(named("C")));
    EXPECT_EQ(table.findExact("B"), -1);
    EXPECT_EQ(table.findExact("Bread"), 1);

    // An index beyond the end changes and writes nothing.
    ASSERT_TRUE(ReplaceIngredient(dir / "none.dat", table, 3, named("D")));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.dat"));

    const auto blocked = dir / "blocked.dat";
    std::filesystem::create_directory(blocked); // the rename over it must fail
    const FileResult result = ReplaceIngredient(blocked, table, 0, named("Apple"));
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, EISDIR);
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"A", "Bread", "C"}));
    EXPECT_EQ(table.findExact("A"), 0);
}

TEST(IngredientTableLookup, ExactFindsTheFirstIgnoringCaseTheLast) {
    IngredientTable table;
    for (const char* name : {"Butter", "Flour", "butter", "BUTTER ", "Cr\xE8me", " Sugar"})
        AppendIngredient(table, named(name));
    struct Case {
        const char* name;
        long exact;
        long ignoringCase;
    };
    const Case cases[] = {
        {"Butter", 0, 3},    {"butter", 2, 3}, {"BUTTER", 3, 3}, {"  Flour ", 1, 1}, {"flour", -1, 1},
        {"CR\xC8ME", -1, 4}, {"Sugar", 5, 5},  {"Marg", -1, -1}, {"", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.findExact(c.name), c.exact) << c.name;
        EXPECT_EQ(table.findIgnoreCase(c.name), c.ignoringCase) << c.name;
    }

    // Every change drops the index: the answers follow the table.
    table.removeAt(3); // " Sugar" moves into place 3
    EXPECT_EQ(table.findIgnoreCase("butter"), 2);
    EXPECT_EQ(table.findExact("Sugar"), 3);
    table.append(named("BuTTeR"));
    EXPECT_EQ(table.findIgnoreCase("butter"), 5);
    table.clear();
    EXPECT_EQ(table.findIgnoreCase("butter"), -1);
}

} // namespace
} // namespace saporel
