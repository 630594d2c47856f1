// Reliability of the data files: a save killed at any moment, a full disk, writes the system
// refuses, and files that were damaged or written by someone else. None of these may cost the
// cook a stored ingredient or recipe, crash the program or keep it from starting.

#include "CoreTestSupport.h"

#include "store/IngredientTable.h"
#include "store/RecipeStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace saporel;
using coretest::readBytes;
using coretest::ScratchDir;
using coretest::writeBytes;

namespace {

IngredientRecord makeIngredient(int i, const std::string& prefix) {
    IngredientRecord r;
    r.Name = prefix + " ingredient " + std::to_string(i);
    r.Qty1 = 1;
    r.Measure1 = "cup";
    r.Qty2 = 100 + static_cast<float>(i);
    r.Measure2 = "g";
    r.Calories = 10 * i;
    r.FatGrams = 0.5f * static_cast<float>(i % 40);
    r.Cholesterol = i % 300;
    r.Sodium = static_cast<float>(i % 900);
    r.TotalCarbs = 1.5f * static_cast<float>(i % 20);
    r.Protein = 0.25f * static_cast<float>(i % 16);
    r.MeasureKind = 0;
    return r;
}

IngredientTable makeTable(int count, const std::string& prefix) {
    IngredientTable table;
    for (int i = 0; i < count; ++i)
        table.append(makeIngredient(i, prefix));
    return table;
}

std::string tableBytes(const IngredientTable& table) {
    std::string bytes;
    for (const auto& r : table.records()) {
        const IngredientBytes b = encodeIngredient(r);
        bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    return bytes;
}

std::string makeRecipe(const std::string& name, int lines) {
    std::vector<std::string> body;
    body.push_back(makeSubHeadingLine("Crust"));
    for (int i = 0; i < lines; ++i)
        body.push_back(makeIngredientLine("Flour " + std::to_string(i), i % 2 == 0, i % 2 ? "2.5" : "1 1/2", "cup"));
    return makeRecipeText(name, "4", body, "Mix.\r\nBake for an hour.\r\n");
}

std::string makeRecipeText(int recipes, const std::string& prefix) {
    std::string text;
    for (int i = 0; i < recipes; ++i)
        text += makeRecipe(prefix + " recipe " + std::to_string(i), 5 + i % 20);
    return text;
}

// What a child process reports back about one file operation.
struct ChildReport {
    bool ok = false;               // the operation reported success
    int error = 0;                 // the errno it reported
    bool memoryAsExpected = false; // the ingredient table kept the change, the recipes are as before
};

} // namespace

// ---------------------------------------------------------------------------------------------
// A save killed at a random moment leaves exactly the old or exactly the new content.

namespace {

struct KillOutcome {
    int iterations = 0;
    int sawOld = 0;
    int sawNew = 0;
    int bad = 0;
    int midSave = 0; // kills that left the save's temporary file behind
    std::string firstBad;
};

// The child saves `newer` and `older` alternately (newer first) for as long as it lives; the
// parent kills it after a random delay scaled to the time one save takes.
KillOutcome killDuringSaves(const fs::path& file, const std::string& olderBytes, const std::string& newerBytes,
                            const std::function<void(bool newer)>& save) {
    // How long does one save take here? The delays are spread over a few saves.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i)
        save(i % 2 == 0);
    save(false);
    const auto perSave = (std::chrono::steady_clock::now() - start) / 11;
    // A forked child starts slowly (copy-on-write), so the delays reach well past one save.
    const long spreadNs =
        std::max<long>(2000000, std::chrono::duration_cast<std::chrono::nanoseconds>(perSave).count() * 10);

    std::mt19937 random(20261213);
    KillOutcome outcome;
    bool fileIsNewer = false;
    while (outcome.iterations < 2000 &&
           (outcome.iterations < 200 || outcome.sawNew == 0 || outcome.sawOld == 0 || outcome.midSave == 0)) {
        ++outcome.iterations;
        int ready[2];
        if (::pipe(ready) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            char c = 1;
            if (::write(ready[1], &c, 1) != 1) ::_exit(2);
            // Each round starts by writing the content the file does not hold.
            for (bool newer = !fileIsNewer;; newer = !newer)
                save(newer);
        }
        ::close(ready[1]);
        char c;
        (void)::read(ready[0], &c, 1); // the child is running
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::uniform_int_distribution<long>(0, spreadNs)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

        // A kill between creating the temporary file and renaming it leaves that file; it is
        // counted and cleared so that every round starts from the data file alone.
        for (const auto& e : fs::directory_iterator(file.parent_path())) {
            if (e.path() != file) {
                ++outcome.midSave;
                fs::remove(e.path());
            }
        }
        const std::string now = readBytes(file);
        if (now == olderBytes) {
            ++outcome.sawOld;
            fileIsNewer = false;
        } else if (now == newerBytes) {
            ++outcome.sawNew;
            fileIsNewer = true;
        } else {
            if (outcome.bad++ == 0)
                outcome.firstBad =
                    "iteration " + std::to_string(outcome.iterations) + ": " + std::to_string(now.size()) + " bytes";
            save(false);
            fileIsNewer = false;
        }
    }
    std::printf("%d kills: %d left the old content, %d the new, %d in the middle of a save, %d a torn file\n",
                outcome.iterations, outcome.sawOld, outcome.sawNew, outcome.midSave, outcome.bad);
    return outcome;
}

} // namespace

TEST(ReliabilityCrash, IngredientFileIsOldOrNewWhenSaveIsKilled) {
    ScratchDir dir(true);
    const fs::path file = dir / "Ing.dat";
    const IngredientTable older = makeTable(300, "Old");
    const IngredientTable newer = makeTable(180, "New");
    const KillOutcome outcome = killDuringSaves(file, tableBytes(older), tableBytes(newer), [&](bool useNewer) {
        (void)SaveIngredientFile(file, useNewer ? newer : older);
    });
    EXPECT_EQ(outcome.bad, 0) << "first torn file at " << outcome.firstBad;
    EXPECT_GE(outcome.iterations, 200);
    EXPECT_GT(outcome.sawOld, 0);
    EXPECT_GT(outcome.sawNew, 0) << "no kill landed after a finished save";
    EXPECT_GT(outcome.midSave, 0) << "no kill landed in the middle of a save";

    // The table read back after the last kill is whole.
    IngredientTable loaded;
    ASSERT_TRUE(LoadIngredients(file, loaded).ok);
    EXPECT_TRUE(loaded.size() == 300 || loaded.size() == 180);
}

TEST(ReliabilityCrash, RecipeFileIsOldOrNewWhenSaveIsKilled) {
    ScratchDir dir(true);
    const fs::path file = dir / "Recipe.Dat";
    const std::string older = makeRecipeText(120, "Old");
    const std::string newer = makeRecipeText(70, "New");
    const KillOutcome outcome = killDuringSaves(file, older + "\r\n", newer + "\r\n", [&](bool useNewer) {
        (void)SaveRecipeText(file, useNewer ? newer : older);
    });
    EXPECT_EQ(outcome.bad, 0) << "first torn file at " << outcome.firstBad;
    EXPECT_GE(outcome.iterations, 200);
    EXPECT_GT(outcome.sawOld, 0);
    EXPECT_GT(outcome.sawNew, 0) << "no kill landed after a finished save";
    EXPECT_GT(outcome.midSave, 0) << "no kill landed in the middle of a save";

    std::string text;
    ASSERT_TRUE(LoadRecipeText(file, text).ok);
    RecipeTable table;
    ParseRecipes(text, table);
    EXPECT_TRUE(table.size() == 120 || table.size() == 70);
}

// ---------------------------------------------------------------------------------------------
// Full disk and refused writes: every storing operation reports the failure, the file keeps
// its old bytes and no temporary file is left behind. The ingredient table keeps the change (so
// the next successful write stores it); the recipe text and table stay as they were.

namespace {

enum class Limit { FileSize, NoFileHandles };

struct StoringCase {
    const char* name;
    const char* file; // "Ing.dat" or "Recipe.Dat"
    std::function<ChildReport(const fs::path& file)> operation;
};

const std::string kRecipes = makeRecipeText(30, "Stored"); // several KB

std::vector<StoringCase> storingCases() {
    return {
        {"StoreIngredient", "Ing.dat",
         [](const fs::path& file) {
             IngredientTable table = makeTable(40, "Stored");
             AppendIngredient(table, makeIngredient(99, "New"));
             const FileResult r = SaveIngredientFile(file, table);
             return ChildReport{r.ok, r.error, table.size() == 41};
         }},
        {"DeleteIngredient", "Ing.dat",
         [](const fs::path& file) {
             IngredientTable table = makeTable(40, "Stored");
             const FileResult r = RemoveIngredient(file, table, "Stored ingredient 3");
             return ChildReport{r.ok, r.error, table.size() == 39 && table.findExact("Stored ingredient 3") < 0};
         }},
        {"SaveRecipe", "Recipe.Dat",
         [](const fs::path& file) {
             std::string text = kRecipes;
             RecipeTable table;
             ParseRecipes(text, table);
             const std::string recipe = makeRecipe("Peach Pie", 60);
             const FileResult r = AppendRecipe(file, text, table, "Peach Pie", recipe);
             return ChildReport{r.ok, r.error, table.size() == 30 && text == kRecipes};
         }},
        {"DeleteRecipe", "Recipe.Dat",
         [](const fs::path& file) {
             std::string text = kRecipes;
             RecipeTable table;
             ParseRecipes(text, table);
             const FileResult r = RemoveRecipe(file, text, table, "stored RECIPE 7");
             return ChildReport{r.ok, r.error, table.size() == 30 && text == kRecipes};
         }},
        {"ReplaceRecipe", "Recipe.Dat",
         [](const fs::path& file) {
             // The name-conflict dialog's Replace: the stored version and the new one in one write.
             std::string text = kRecipes;
             RecipeTable table;
             ParseRecipes(text, table);
             const FileResult r = replaceRecipe(file, text, table, "Stored recipe 7", "Stored recipe 7",
                                                makeRecipe("Stored recipe 7", 3));
             return ChildReport{r.ok, r.error, table.size() == 30 && text == kRecipes};
         }},
    };
}

void checkStoringFails(Limit limit) {
    for (const StoringCase& c : storingCases()) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const fs::path file = dir / c.file;
        const std::string before =
            std::string(c.file) == "Ing.dat" ? tableBytes(makeTable(40, "Stored")) : kRecipes + "\r\n";
        writeBytes(file, before);

        const std::optional<ChildReport> report = coretest::runInChild<ChildReport>([&] {
            if (limit == Limit::FileSize) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit small{512, 512};
                ::setrlimit(RLIMIT_FSIZE, &small);
            } else {
                const rlimit none{0, 0};
                ::setrlimit(RLIMIT_NOFILE, &none);
            }
            return c.operation(file);
        });
        ASSERT_TRUE(report.has_value()) << "the child did not report";
        EXPECT_FALSE(report->ok);
        EXPECT_EQ(report->error, limit == Limit::FileSize ? EFBIG : EMFILE) << std::strerror(report->error);
        EXPECT_TRUE(report->memoryAsExpected);
        EXPECT_TRUE(readBytes(file) == before) << "the file changed";
        EXPECT_EQ(dir.entries(), std::vector<std::string>{c.file}) << "something was left beside the file";
    }
}

} // namespace

TEST(ReliabilityFullDisk, StoringFailsAndLeavesTheFileAsItWas) {
    checkStoringFails(Limit::FileSize);
}

// A process out of file handles cannot open the temporary file, root or not.
TEST(ReliabilityRefusedWrite, NoFileHandlesLeavesTheFileAsItWas) {
    checkStoringFails(Limit::NoFileHandles);
}

// ---------------------------------------------------------------------------------------------
// Damaged files: what comes after the damage. (Loading and parsing damaged or foreign files is
// tested with the stores, in IngredientStoreTest.cpp and RecipeStoreTest.cpp; a directory or a
// regular file in the data file's way there and in FileIoTest.cpp.)

// A recipe appended to a text that holds damage is stored whole after it, and reads back.
TEST(ReliabilityHostileRecipes, AppendingAfterDamageKeepsTheNewRecipe) {
    ScratchDir dir;
    const fs::path file = dir / "Recipe.Dat";
    writeBytes(file, makeRecipe("Soup", 3) + "\xAE"
                                             "Broken\xA7"
                                             "4\xC8\r\n");
    std::string text;
    ASSERT_TRUE(LoadRecipeText(file, text).ok);
    RecipeTable table;
    ParseRecipes(text, table);
    const std::string pie = makeRecipe("Pie", 4);
    ASSERT_TRUE(AppendRecipe(file, text, table, "Pie", pie).ok);
    EXPECT_EQ(readBytes(file).substr(readBytes(file).size() - pie.size() - 2), pie + "\r\n");
    ASSERT_GE(findRecipe(table, "Pie"), 0);
    EXPECT_EQ(table[static_cast<std::size_t>(findRecipe(table, "Pie"))].Body, pie.substr(pie.find(NameEndMark)));
}
