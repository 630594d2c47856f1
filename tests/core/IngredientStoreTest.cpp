/*
 * Tests the ingredient store: the fixed-size record codec, the measure kind worked out from two
 * measures, loading, saving, replacing and removing records in Ing.dat, and the table's name
 * lookups. Records are built by small helpers and turned into byte strings, so expected file
 * contents can be compared byte for byte with a fixture or with what loading reads back. Every
 * file operation goes through a ScratchDir, so each case starts from an empty folder. Failure
 * cases block the path with a directory or a regular file and check the reported errno, the table
 * contents and what is left on disk.
 */
#include "CoreTestSupport.h"

#include "common/Numbers.h"
#include "common/Text.h"
#include "nutrition/NutritionTotals.h"
#include "store/IngredientTable.h"
#include "store/NewIngredient.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace saporel {
namespace {

using coretest::fixture;
using coretest::randomBytes;
using coretest::readBytes;
using coretest::ScratchDir;
using coretest::writeBytes;

// Builds the record stored in the chocolate_doodle_bar.dat fixture; its kind comes from
// computeMeasureKind, and the test below asserts it is 2.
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
    r.MeasureKind = computeMeasureKind("Bar", "g");
    r.UniqueMeasure = -1;
    return r;
}

// A minimal record of 1 cup with the given name and calories; every other field keeps its default,
// so two calls with the same arguments encode to identical bytes.
IngredientRecord named(const std::string& name, std::int32_t calories = 1) {
    IngredientRecord r;
    r.Name = name;
    r.Qty1 = 1;
    r.Measure1 = "cup";
    r.Calories = calories;
    return r;
}

// Copies the encoded bytes into a string so they can be compared with fixture(), readBytes() and
// substr() slices of a file.
std::string encoded(const IngredientRecord& r) {
    const IngredientBytes bytes = encodeIngredient(r);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Names in table order, used to check where removal and replacement put records.
std::vector<std::string> namesOf(const IngredientTable& table) {
    std::vector<std::string> names;
    for (const IngredientRecord& r : table.records())
        names.push_back(r.Name);
    return names;
}

// Compares field by field so a failure names the field; Protein is compared exactly because a
// round trip must keep the float unchanged.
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
    // Asserted rather than expected, so a fixture of the wrong size stops the test before the byte
    // comparisons.
    ASSERT_EQ(expected.size(), IngredientRecordSize);
    EXPECT_EQ(chocolateDoodleBar().MeasureKind, 2);
    EXPECT_EQ(encoded(chocolateDoodleBar()), expected);

    const IngredientRecord decoded = decodeIngredient(reinterpret_cast<const unsigned char*>(expected.data()));
    expectSameRecord(decoded, chocolateDoodleBar());
}

// The slices show the layout: Name in bytes 0 to 49, Measure1 in 54 to 83, Measure2 in 88 to 117,
// and Calories in 118 to 121.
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
    // Calories is stored as four little-endian two's-complement bytes, so -5 reads back as FB FF
    // FF FF.
    EXPECT_EQ(bytes.substr(118, 4), "\xFB\xFF\xFF\xFF");

    // Decoding strips the blank padding, so the all-blank Measure2 comes back empty and the
    // 60-character name comes back cut to 50.
    const IngredientRecord back = decodeIngredient(reinterpret_cast<const unsigned char*>(bytes.data()));
    EXPECT_EQ(back.Name, std::string(50, 'N'));
    EXPECT_EQ(back.Measure2, "");
    EXPECT_EQ(back.Calories, -5);
    EXPECT_EQ(back.UniqueMeasure, -1);

    // Leading blanks belong to the text; trailing ones are padding. High bytes pass unchanged.
    IngredientRecord accented = named("  Cr\xE8me \x90");
    // Decodes straight from the encoded array's data() pointer, without going through a string.
    EXPECT_EQ(decodeIngredient(encodeIngredient(accented).data()).Name, "  Cr\xE8me \x90");
}

// The one measure kind table: the kind worked out from the two measures, and the same kind
// set on the record the new-ingredient wizard stores.
TEST(IngredientRecordMeasureKind, FamiliesFromTheTwoMeasures) {
    // Read as a table, the cases give kind 0 for one volume and one weight, 1 for volume with no
    // weight, 2 for weight with no volume, and 3 for neither.
    struct Case {
        const char* m1;
        const char* m2;
        std::int16_t kind;
    };
    // Blanks around a measure are ignored, but letter case is not: "Cup" is not a volume, so "Cup"
    // with "g" is kind 2, and "kg" and "l" are not known measures, so they give kind 3.
    const Case cases[] = {
        {"cup", "g", 0},     {"cup", "oz", 0},    {"oz", "tsp", 0},   {"tsp ", "g", 0}, {"g ", "cup", 0},
        {" ml ", " lb ", 0}, {"cup", "", 1},      {"  cup  ", "", 1}, {"cup", "ml", 1}, {"ml", "tbs", 1},
        {"quart", "Bar", 1}, {"egg", "quart", 1}, {"Bar", "cup", 1},  {"Bar", "ml", 1}, {"lb", "", 2},
        {"g", "", 2},        {"g", "oz", 2},      {"lb", "oz", 2},    {"Bar", "g", 2},  {"Cup", "g", 2},
        {"Bar", "", 3},      {"kg", "", 3},       {"kg", "l", 3},     {"l", "kg", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(computeMeasureKind(c.m1, c.m2), c.kind) << '"' << c.m1 << "\" / \"" << c.m2 << '"';
        IngredientRecord r;
        r.Measure1 = c.m1;
        r.Measure2 = c.m2;
        // Starts from an out-of-range kind, so the check fails if SetMeasureKind leaves a stale
        // value instead of always overwriting it.
        r.MeasureKind = 9;
        SetMeasureKind(r);
        EXPECT_EQ(r.MeasureKind, c.kind) << "the wizard's record, \"" << c.m1 << "\" / \"" << c.m2 << '"';
    }
    EXPECT_FALSE(isVolumeMeasure("Cup"));
    EXPECT_FALSE(isWeightMeasure("kg"));
}

// A caption says the figure it stands for: read back, it gives the value to the digits shown
// (a float's caption has seven significant digits). What is not a number is not checked.
void expectCaptionSays(const std::string& caption, const char* unit, double value) {
    // NaN and infinities are skipped, because no tolerance comparison can pass for them.
    if (!std::isfinite(value)) return;
    const std::size_t unitSize = std::strlen(unit);
    ASSERT_GE(caption.size(), unitSize);
    EXPECT_EQ(caption.substr(caption.size() - unitSize), unit) << caption;
    double shown = 0;
    ASSERT_TRUE(parseNumber(caption.substr(0, caption.size() - unitSize), shown)) << caption;
    // The tolerance is relative, about seven significant digits: for 1234567.8 shown as 1234568
    // the error is 0.2 and the limit is 0.74. A value of 0 must read back as exactly 0.
    EXPECT_LE(std::fabs(shown - value), std::fabs(value) * 6e-7) << caption << " for " << value;
}

// What the windows show of a record they did not write themselves: the panel says what the
// values are, and the arithmetic over them ends.
void checkRecordPanel(const IngredientRecord& r) {
    // Calories and cholesterol are checked against the record itself; the other captions are
    // checked against the computed facts.
    const NutritionTotals facts = ingredientFacts(r);
    const PanelCaptions captions = totalsCaptions(facts);
    expectCaptionSays(captions.lblCals, "", r.Calories);
    expectCaptionSays(captions.lblFCals, "", static_cast<double>(facts.FatCalories));
    expectCaptionSays(captions.lblFg, "g", facts.FatGrams);
    expectCaptionSays(captions.lblCg, "mg", r.Cholesterol);
    expectCaptionSays(captions.lblSg, "mg", static_cast<double>(facts.Sodium));
    expectCaptionSays(captions.lblTCg, "g", facts.TotalCarbs);
    expectCaptionSays(captions.lblPg, "g", facts.Protein);
    const AdditionalInformation info =
        computeAdditionalInformation(captions.lblCals, captions.lblFCals, captions.lblTCg, captions.lblPg);
    // The percentage lines appear only when the record's calories are above zero; at zero or
    // below, all three texts are empty.
    EXPECT_EQ(info.shown, r.Calories > 0);
    if (info.shown) {
        EXPECT_NE(info.fat.find("% of calories from Fat"), std::string::npos) << info.fat;
        EXPECT_NE(info.carbs.find("% from Carbohydrates"), std::string::npos) << info.carbs;
        EXPECT_NE(info.protein.find("% from Protein"), std::string::npos) << info.protein;
    } else {
        EXPECT_EQ(info.fat + info.carbs + info.protein, "");
    }
    // A measure caption is the quantity's numberText, one blank, and the measure with surrounding
    // blanks trimmed.
    EXPECT_EQ(measureCaption(r.Qty1, r.Measure1), numberText(r.Qty1) + " " + trimSpaces(r.Measure1));
    EXPECT_EQ(measureCaption(r.Qty2, r.Measure2), numberText(r.Qty2) + " " + trimSpaces(r.Measure2));
    NutritionTotals totals;
    for (const char* measure : {"cup", "g", "tsp", "lb", "Bar"})
        AccumulateLine(totals, r, measure, 2.5f, 4);
    // A quantity of 1e30 can take products past float range; the totals, captions and rescale are
    // not checked, only that computing them finishes.
    AccumulateLine(totals, r, r.Measure1, 1e30f, 0.125f);
    (void)totalsCaptions(totals);
    (void)RescaleTotals(totals, 4, 0.125f);
    // Whatever bytes a record holds, its measure kind stays within 0 to 3.
    const int kind = computeMeasureKind(r.Measure1, r.Measure2);
    EXPECT_TRUE(kind >= 0 && kind <= 3) << kind;
}

// Ing.dat of any bytes, written by the program or not: loading ends with every whole record in
// file order, each exactly the bytes it came from, and nothing more; the file is left as it was
// (a missing one is created empty).
TEST(IngredientFile, LoadsWholeRecordsInFileOrder) {
    struct Case {
        const char* what;
        std::string bytes;
        bool missing;
        std::size_t records;
        std::vector<std::string> names; // checked when not empty
    };
    const std::string a = encoded(named("Apple")), b = encoded(named("Butter"));
    std::string three;
    for (const char* name : {"A", "B", "C"})
        three += encoded(named(name));
    // A record is 146 bytes, and only whole records load: 145 bytes give none, and 146 × 700 + 99
    // random bytes give 700 records, with the last 99 bytes ignored.
    const std::vector<Case> cases = {
        {"missing file", "", true, 0, {}},
        {"empty file", "", false, 0, {}},
        {"one byte", "A", false, 0, {}},
        {"half a record", std::string(73, 'x'), false, 0, {}},
        {"less than one record", a.substr(0, 145), false, 0, {}},
        {"two records", a + b, false, 2, {"Apple", "Butter"}},
        {"a trailing half record is ignored", a + b + b.substr(0, 73), false, 2, {"Apple", "Butter"}},
        {"a trailing record short of one byte is ignored", three + std::string(145, 'z'), false, 3, {"A", "B", "C"}},
        {"arbitrary bytes", randomBytes(146 * 700 + 99, 7), false, 700, {}},
        {"all ones", std::string(146 * 20, '\xFF'), false, 20, {}},
        {"all zeros", std::string(146 * 20, '\0'), false, 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        // In the missing case nothing is written, so the checks below require the loader to create
        // the file, empty.
        if (!c.missing) writeBytes(dir / "Ing.dat", c.bytes);
        IngredientTable table;
        ASSERT_TRUE(LoadIngredients(dir / "Ing.dat", table));
        ASSERT_EQ(table.size(), c.records);
        if (!c.names.empty()) {
            EXPECT_EQ(namesOf(table), c.names);
        }
        ASSERT_TRUE(std::filesystem::exists(dir / "Ing.dat"));
        EXPECT_EQ(readBytes(dir / "Ing.dat"), c.bytes) << "loading changed the file";
        for (std::size_t i = 0; i < table.size(); ++i) {
            const IngredientRecord& r = table[i];
            // Re-encoding each loaded record must reproduce its original 146 bytes exactly, even
            // when those bytes were random.
            ASSERT_EQ(encoded(r), c.bytes.substr(i * IngredientRecordSize, IngredientRecordSize)) << "record " << i;
            checkRecordPanel(r);
            EXPECT_LE(r.Name.size(), NameFieldSize);
            // Every loaded name, whatever its bytes, can be found again by the case-insensitive
            // lookup.
            EXPECT_GE(table.findIgnoreCase(r.Name), 0);
        }
    }
}

// Counts and places past the old 16-bit limits: loading, lookup and a removal that rewrites
// the whole file.
TEST(IngredientFile, PastTheOld16BitLimits) {
    ScratchDir dir;
    const auto file = dir / "Ing.dat";
    // 40000 records put indexes beyond 32767, the largest signed 16-bit value.
    const int count = 40000;
    IngredientTable written;
    for (int i = 0; i < count; ++i)
        written.append(named("Ingredient " + std::to_string(i), i));
    ASSERT_TRUE(SaveIngredientFile(file, written));
    IngredientTable table;
    ASSERT_TRUE(LoadIngredients(file, table));
    ASSERT_EQ(table.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(table[32767].Name, "Ingredient 32767");
    EXPECT_EQ(table[count - 1].Name, "Ingredient 39999");
    EXPECT_EQ(table[count - 1].Calories, count - 1);
    // The returned index, 39999, only fits if the lookup does not narrow it to 16 bits.
    EXPECT_EQ(table.findIgnoreCase("INGREDIENT 39999"), count - 1);
    EXPECT_EQ(table.findExact("Ingredient 12345"), 12345);
    ASSERT_TRUE(RemoveIngredient(file, table, "Ingredient 0"));
    // Removal rewrites the whole file: 39999 × 146 = 5839854 bytes.
    EXPECT_EQ(std::filesystem::file_size(file), (count - 1) * IngredientRecordSize);
    // The removed first record's place is taken by the last one.
    EXPECT_EQ(table[0].Name, "Ingredient 39999");
}

TEST(IngredientFile, AppendAndSaveWritesEveryRecordInTableOrder) {
    ScratchDir dir;
    IngredientTable table;
    // Saving an empty table leaves an empty file, not an absent one.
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

// Removal compares the trimmed name with letter case counting, and moves the last record into the
// freed place, so removing "A" from A, B, C leaves C, B.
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
        // The file is written even when no name matches, since the "Z" case expects the two-record
        // file in a folder that started empty.
        EXPECT_EQ(readBytes(dir / "Ing.dat"), expected);
    }
}

// Removing the last record deletes the file instead of leaving it empty.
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

    // Deliberate: the name is checked even in a table of one, so no Delete loses another ingredient.
    ASSERT_TRUE(RemoveIngredient(dir / "Ing.dat", table, "Egg"));
    // A name that does not match leaves the single record and its file as they were.
    EXPECT_EQ(namesOf(table), std::vector<std::string>{"Milk"});
    EXPECT_EQ(readBytes(dir / "Ing.dat"), encoded(named("Milk")));
}

// Where the file should be, a directory, or a regular file where its directory should be:
// every operation reports it with the system's reason, the table keeps the change, and what
// stands in the way is left as it was.
TEST(IngredientFile, FailedRewriteIsReportedAndTheTableKeepsTheChange) {
    struct Case {
        const char* what;
        bool directoryInPlace; // else the directory's place is a regular file
        int error;
    };
    const Case cases[] = {{"a directory in place of the file", true, EISDIR},
                          {"a regular file in place of the directory", false, ENOTDIR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        std::filesystem::path file;
        if (c.directoryInPlace) {
            file = dir / "Ing.dat";
            std::filesystem::create_directory(file);
            writeBytes(file / "keep", "keep");
        } else {
            writeBytes(dir / "notadir", "x");
            file = dir.path() / "notadir" / "Ing.dat";
        }
        IngredientTable loaded;
        const FileResult load = LoadIngredients(file, loaded);
        // Loading fails with the system's errno and leaves the table empty.
        EXPECT_FALSE(load);
        EXPECT_EQ(load.error, c.error);
        EXPECT_TRUE(loaded.empty());

        IngredientTable table;
        for (const char* name : {"A", "B", "C"})
            AppendIngredient(table, named(name));
        const FileResult saved = SaveIngredientFile(file, table);
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.error, c.error);
        EXPECT_FALSE(saved.reason.empty());
        const FileResult removed = RemoveIngredient(file, table, "A");
        EXPECT_FALSE(removed);
        EXPECT_EQ(removed.error, c.error);
        // The failed removal's change still stands in memory: A is gone and C has taken its place.
        EXPECT_EQ(namesOf(table), (std::vector<std::string>{"C", "B"}));

        if (c.directoryInPlace) {
            EXPECT_EQ(readBytes(file / "keep"), "keep");
        } else {
            EXPECT_EQ(readBytes(dir / "notadir"), "x");
        }
        // Only the blocking entry remains; no temporary or other file was left in the folder.
        EXPECT_EQ(dir.entries().size(), 1u) << "something was left beside it";
    }
}

TEST(IngredientFile, ReplaceKeepsThePlaceAndChangesNothingWhenTheWriteFails) {
    ScratchDir dir;
    const auto file = dir / "Ing.dat";
    IngredientTable table;
    for (const char* name : {"A", "B", "C"})
        AppendIngredient(table, named(name));
    ASSERT_TRUE(replaceIngredient(file, table, 1, named("Bread")));
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"A", "Bread", "C"}));
    // Replacing rewrites the whole table, with the new record in the old one's place.
    EXPECT_EQ(readBytes(file), encoded(named("A")) + encoded(named("Bread")) + encoded(named("C")));
    // The lookups follow the replacement: the old name is gone and the new one is found at the
    // same index.
    EXPECT_EQ(table.findExact("B"), -1);
    EXPECT_EQ(table.findExact("Bread"), 1);

    // An index beyond the end changes and writes nothing.
    ASSERT_TRUE(replaceIngredient(dir / "none.dat", table, 3, named("D")));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.dat"));

    const auto blocked = dir / "blocked.dat";
    std::filesystem::create_directory(blocked); // the rename over it must fail
    // The rename over a directory fails with EISDIR, and unlike a failed removal, the table keeps
    // its old contents.
    const FileResult result = replaceIngredient(blocked, table, 0, named("Apple"));
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, EISDIR);
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"A", "Bread", "C"}));
    // The lookup still finds A at 0 after the failed replace, so no stale index entry was left
    // behind.
    EXPECT_EQ(table.findExact("A"), 0);
}

// The cases show findExact returning the first match and findIgnoreCase the last. Blanks around
// both the query and the stored names are ignored, so "BUTTER " matches "BUTTER" and " Sugar"
// matches "Sugar". The empty name matches nothing.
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
    // "BUTTER " was removed from 3, so the last case-insensitive match of "butter" is now the one
    // at 2.
    EXPECT_EQ(table.findIgnoreCase("butter"), 2);
    EXPECT_EQ(table.findExact("Sugar"), 3);
    table.append(named("BuTTeR"));
    // The appended "BuTTeR" at 5 is now the last match, so the answer follows the table's newest
    // entry.
    EXPECT_EQ(table.findIgnoreCase("butter"), 5);
    table.clear();
    EXPECT_EQ(table.findIgnoreCase("butter"), -1);
}

// findLastExact is case-sensitive but ignores surrounding blanks: "Salt" finds "Salt " at 2, and "
// salt" finds "salt" at 3.
TEST(IngredientTableLookup, LastExactTakesTheLatestOfTheSameSpelling) {
    IngredientTable table;
    for (const char* name : {"Salt", "Pepper", "Salt ", "salt", "Pepper"})
        AppendIngredient(table, named(name));
    const std::pair<const char*, long> cases[] = {
        {"Salt", 2}, {" salt", 3}, {"Pepper", 4}, {"SALT", -1}, {"Cumin", -1}, {"", -1},
    };
    for (const auto& [name, last] : cases)
        EXPECT_EQ(table.findLastExact(name), last) << name;
    EXPECT_EQ(table.findExact("Salt"), 0);
}

} // namespace
} // namespace saporel
