// Nutrients.dat: the eight figures beside Ing.dat. Written whole, read as far as it can be,
// and never attaching figures to an ingredient they were not written for.

#include "CoreTestSupport.h"

#include "store/IngredientTable.h"
#include "store/NutrientFigures.h"

#include <gtest/gtest.h>

namespace saporel {
namespace {

using coretest::readBytes;
using coretest::ScratchDir;

IngredientRecord record(const char* name, int calories) {
    IngredientRecord r;
    r.Name = name;
    r.Qty1 = 1;
    r.Measure1 = "cup";
    r.Calories = calories;
    r.MeasureKind = 1;
    return r;
}

ExtraNutrients figures(double satFat, std::optional<double> potassium) {
    ExtraNutrients f;
    f[Extra::SaturatedFat] = satFat;
    f[Extra::Potassium] = potassium;
    return f;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class NutrientFile : public testing::Test {
  protected:
    ScratchDir dir;
    std::filesystem::path file = dir / "Nutrients.dat";
    IngredientTable table;
    void SetUp() override {
        table.append(record("Rye flour", 400));
        table.append(record("Buttermilk", 100));
    }
};

TEST_F(NutrientFile, AFolderWithoutTheFileKnowsNothingAndCreatesNothing) {
    NutrientFigures read;
    const NutrientFileReport report = loadNutrientFile(file, table, read);
    EXPECT_FALSE(report.present);
    EXPECT_FALSE(report.damaged());
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(NutrientFile, WritesEveryKnownFigureAndReadsItBack) {
    NutrientFigures written;
    written.set("Rye flour", figures(0.3, 510.5));
    written.set("Buttermilk", figures(1.25, std::nullopt));
    ASSERT_TRUE(saveNutrientFile(file, table, written));

    // In table order; unknown is an empty field; the name closes the line.
    const std::string bytes = readBytes(file);
    const std::string fp = [&] {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(recordFingerprint(table[0])));
        return std::string(text);
    }();
    EXPECT_TRUE(bytes.starts_with("SAPOREL-NUTRIENTS 1\n#")) << bytes;
    EXPECT_NE(bytes.find("\n" + fp + "\t0.3\t\t\t\t\t\t\t510.5\tRye flour\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\t1.25\t\t\t\t\t\t\t\tButtermilk\n"), std::string::npos) << bytes;

    NutrientFigures read;
    const NutrientFileReport report = loadNutrientFile(file, table, read);
    EXPECT_FALSE(report.damaged());
    EXPECT_EQ(read.figuresOf("Rye flour"), figures(0.3, 510.5));
    EXPECT_EQ(read.figuresOf("Buttermilk"), figures(1.25, std::nullopt));
    EXPECT_FALSE(read.figuresOf("Buttermilk")[Extra::Fibre].has_value());
}

TEST_F(NutrientFile, FiguresFollowOnlyTheRecordTheyWereWrittenFor) {
    NutrientFigures written;
    written.set("Rye flour", figures(0.3, 510));
    written.set("Buttermilk", figures(1.2, 150));
    ASSERT_TRUE(saveNutrientFile(file, table, written));

    // Ing.dat changed without the figures file: renamed, edited and deleted records.
    IngredientTable changed;
    changed.append(record("Dark rye flour", 400)); // renamed
    IngredientTable edited;
    edited.append(record("Rye flour", 410)); // its calories changed
    edited.append(record("Buttermilk", 100));
    for (const IngredientTable* t : {&changed, &edited}) {
        NutrientFigures read;
        const NutrientFileReport report = loadNutrientFile(file, *t, read);
        EXPECT_FALSE(report.damaged());
        EXPECT_TRUE(read.figuresOf("Dark rye flour") == ExtraNutrients{});
        EXPECT_TRUE(read.figuresOf("Rye flour") == ExtraNutrients{});
        // The next save drops what was ignored.
        ASSERT_TRUE(saveNutrientFile(file, *t, read));
        EXPECT_EQ(readBytes(file).find("Rye flour"), std::string::npos);
        ASSERT_TRUE(saveNutrientFile(file, table, written));
    }
}

TEST_F(NutrientFile, ASaveKilledBetweenTheTwoWritesKeepsTheFiguresOfTheRecordOnDisk) {
    NutrientFigures current;
    current.set("Rye flour", figures(0.3, 510));
    ASSERT_TRUE(saveNutrientFile(file, table, current));

    // An edit renames Rye flour and changes its figures: the figures file is written first,
    // holding both the old entry and the new one, then Ing.dat. A kill after the first write
    // leaves Ing.dat as it was...
    const IngredientRecord renamed = record("Whole rye flour", 380);
    ASSERT_TRUE(saveNutrientFile(file, table, current, {{renamed, figures(0.2, 400)}}));
    NutrientFigures afterKill;
    const NutrientFileReport report = loadNutrientFile(file, table, afterKill);
    EXPECT_EQ(afterKill.figuresOf("Rye flour"), figures(0.3, 510));
    EXPECT_TRUE(afterKill.figuresOf("Whole rye flour") == ExtraNutrients{});
    EXPECT_EQ(report.stale, 1u);

    // ...while the completed edit finds the new figures under the new name, and the same for
    // an edit that keeps the name: both entries on disk, each matching only its own record.
    IngredientTable next = table;
    next.replaceAt(0, renamed);
    NutrientFigures afterEdit;
    loadNutrientFile(file, next, afterEdit);
    EXPECT_EQ(afterEdit.figuresOf("Whole rye flour"), figures(0.2, 400));
    EXPECT_TRUE(afterEdit.figuresOf("Rye flour") == ExtraNutrients{});

    const IngredientRecord edited = record("Rye flour", 390);
    ASSERT_TRUE(saveNutrientFile(file, table, current, {{edited, figures(0.1, std::nullopt)}}));
    NutrientFigures old, now;
    loadNutrientFile(file, table, old);
    IngredientTable editedTable = table;
    editedTable.replaceAt(0, edited);
    loadNutrientFile(file, editedTable, now);
    EXPECT_EQ(old.figuresOf("Rye flour"), figures(0.3, 510));
    EXPECT_EQ(now.figuresOf("Rye flour"), figures(0.1, std::nullopt));
}

TEST_F(NutrientFile, ADamagedOrForeignFileIsReadAsFarAsItCanBe) {
    NutrientFigures good;
    good.set("Rye flour", figures(0.3, 510));
    good.set("Buttermilk", figures(1.2, 150));
    const std::string bytes = nutrientFileBytes(table, good);
    const std::size_t rye = bytes.find("Rye flour\n") + 10;

    struct Case {
        const char* what;
        std::string text;
        bool foreign;
        std::size_t unread;
        bool buttermilkRead;
    };
    const Case cases[] = {
        {"cut in the middle of a line", bytes.substr(0, bytes.size() - 20), false, 1, false},
        {"junk between the lines", bytes.substr(0, rye) + "\x01\xff garbage\t\t\n" + bytes.substr(rye), false, 1, true},
        {"a negative figure", bytes.substr(0, rye) + std::string(16, 'a') + "\t-1\t\t\t\t\t\t\t\tButtermilk\n", false,
         1, false},
        {"another program's file", "PK\x03\x04 not ours\n" + bytes.substr(bytes.find('\n') + 1), true, 1, true},
        {"binary", std::string("\0\0\0\n\n\t\t\t", 8), true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(file, c.text);
        NutrientFigures read;
        const NutrientFileReport report = loadNutrientFile(file, table, read);
        EXPECT_TRUE(report.damaged());
        EXPECT_EQ(report.foreign, c.foreign);
        EXPECT_EQ(report.unreadLines, c.unread);
        if (c.what != std::string("binary")) {
            EXPECT_EQ(read.figuresOf("Rye flour"), figures(0.3, 510));
        }
        EXPECT_EQ(read.find("Buttermilk") != nullptr, c.buttermilkRead);
    }
}

} // namespace
} // namespace saporel
