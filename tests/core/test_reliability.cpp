// Reliability of the data files: a save killed at any moment, a full disk, writes the system
// refuses, and files that were damaged or written by someone else. None of these may cost the
// cook a stored ingredient or recipe, crash the program or keep it from starting.

#include "common/SharedProcs.h"
#include "nutrition/NutritionTotals.h"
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
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace saporel;

namespace {

class ScratchDir {
public:
    // In memory when the system offers it (/dev/shm): a killed process leaves the same files on
    // any file system, and the kill test then runs hundreds of saves in a moment.
    explicit ScratchDir(bool inMemory = false) {
        const fs::path base = inMemory && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "saporel-reliability-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const char* name) const { return path_ / name; }
    // Names of everything in the directory, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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
    for (int i = 0; i < count; ++i) table.append(makeIngredient(i, prefix));
    return table;
}

std::string tableBytes(const IngredientTable& table) {
    std::string bytes;
    for (const auto& r : table.records()) {
        const IngredientBytes b = EncodeIngredient(r);
        bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    return bytes;
}

std::string makeRecipe(const std::string& name, int lines) {
    std::vector<std::string> body;
    body.push_back(MakeSubHeadingLine("Crust"));
    for (int i = 0; i < lines; ++i)
        body.push_back(MakeIngredientLine("Flour " + std::to_string(i), i % 2 == 0, i % 2 ? "2.5" : "1 1/2", "cup"));
    return MakeRecipeText(name, "4", body, "Mix.\r\nBake for an hour.\r\n");
}

std::string makeRecipeText(int recipes, const std::string& prefix) {
    std::string text;
    for (int i = 0; i < recipes; ++i) text += makeRecipe(prefix + " recipe " + std::to_string(i), 5 + i % 20);
    return text;
}

// What a child process reports back about one file operation.
struct ChildReport {
    bool ran = false;   // the child got to the end of its work
    bool ok = false;    // the operation reported success
    int error = 0;      // the errno it reported
    bool memoryAsExpected = false; // the ingredient table kept the change, the recipes are as before
};

// Runs `work` in a forked child (so limits and signal settings stay there) and returns what it
// reported through a pipe.
ChildReport runInChild(const std::function<ChildReport()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ChildReport report = work();
        report.ran = true;
        ssize_t written = ::write(fds[1], &report, sizeof report);
        ::_exit(written == sizeof report ? 0 : 1);
    }
    ::close(fds[1]);
    ChildReport report;
    ssize_t got = ::read(fds[0], &report, sizeof report);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (got != sizeof report) return {};
    return report;
}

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
    for (int i = 0; i < 10; ++i) save(i % 2 == 0);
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
            for (bool newer = !fileIsNewer;; newer = !newer) save(newer);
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
                outcome.firstBad = "iteration " + std::to_string(outcome.iterations) + ": " +
                                   std::to_string(now.size()) + " bytes";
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
             return ChildReport{true, r.ok, r.error, table.size() == 41};
         }},
        {"DeleteIngredient", "Ing.dat",
         [](const fs::path& file) {
             IngredientTable table = makeTable(40, "Stored");
             const FileResult r = RemoveIngredient(file, table, "Stored ingredient 3");
             return ChildReport{true, r.ok, r.error, table.size() == 39 && table.findExact("Stored ingredient 3") < 0};
         }},
        {"SaveRecipe", "Recipe.Dat",
         [](const fs::path& file) {
             std::string text = kRecipes;
             RecipeTable table;
             ParseRecipes(text, table);
             const std::string recipe = makeRecipe("Peach Pie", 60);
             const FileResult r = AppendRecipe(file, text, table, "Peach Pie", recipe);
             return ChildReport{true, r.ok, r.error, table.size() == 30 && text == kRecipes};
         }},
        {"DeleteRecipe", "Recipe.Dat",
         [](const fs::path& file) {
             std::string text = kRecipes;
             RecipeTable table;
             ParseRecipes(text, table);
             const FileResult r = RemoveRecipe(file, text, table, "stored RECIPE 7");
             return ChildReport{true, r.ok, r.error, table.size() == 30 && text == kRecipes};
         }},
        {"ReplaceRecipe", "Recipe.Dat",
         [](const fs::path& file) {
             // The name-conflict dialog's Replace: the stored version goes, the new one is appended.
             std::string text = kRecipes;
             RecipeTable table;
             ParseRecipes(text, table);
             const FileResult removed = RemoveRecipe(file, text, table, "Stored recipe 7");
             const FileResult appended =
                 AppendRecipe(file, text, table, "Stored recipe 7", makeRecipe("Stored recipe 7", 3));
             const bool kept = table.size() == 30 && text == kRecipes;
             return ChildReport{true, removed.ok && appended.ok, removed.ok ? appended.error : removed.error, kept};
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

        const ChildReport report = runInChild([&] {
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
        ASSERT_TRUE(report.ran);
        EXPECT_FALSE(report.ok);
        EXPECT_EQ(report.error, limit == Limit::FileSize ? EFBIG : EMFILE) << std::strerror(report.error);
        EXPECT_TRUE(report.memoryAsExpected);
        EXPECT_TRUE(readBytes(file) == before) << "the file changed";
        EXPECT_EQ(dir.entries(), std::vector<std::string>{c.file}) << "something was left beside the file";
    }
}

} // namespace

TEST(ReliabilityFullDisk, StoringFailsAndLeavesTheFileAsItWas) {
    checkStoringFails(Limit::FileSize);
}

// We run as root, so a read-only directory does not refuse anything. A process out of file
// handles really cannot open the temporary file.
TEST(ReliabilityRefusedWrite, NoFileHandlesLeavesTheFileAsItWas) {
    checkStoringFails(Limit::NoFileHandles);
}

// A data file whose directory is really a regular file can be neither read, created nor
// written, root or not: every operation reports it and nothing crashes.
TEST(ReliabilityRefusedWrite, DirectoryThatIsARegularFile) {
    ScratchDir dir;
    writeBytes(dir / "notadir", "x");
    const fs::path ingFile = dir.path() / "notadir" / "Ing.dat";
    const fs::path recipeFile = dir.path() / "notadir" / "Recipe.Dat";

    IngredientTable table;
    FileResult r = LoadIngredients(ingFile, table);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, ENOTDIR);
    EXPECT_TRUE(table.empty());
    AppendIngredient(table, makeIngredient(1, "New"));
    r = SaveIngredientFile(ingFile, table);
    EXPECT_EQ(r.error, ENOTDIR);
    EXPECT_FALSE(r.reason.empty());

    std::string text = "junk";
    r = LoadRecipeText(recipeFile, text);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(text.empty());
    RecipeTable recipes;
    r = AppendRecipe(recipeFile, text, recipes, "Soup", makeRecipe("Soup", 2));
    EXPECT_EQ(r.error, ENOTDIR);
    EXPECT_TRUE(recipes.empty()); // a failed write changes nothing in memory
    EXPECT_EQ(readBytes(dir / "notadir"), "x");
}

// A directory standing where the data file should be is never replaced by a save.
TEST(ReliabilityRefusedWrite, DirectoryInPlaceOfTheFile) {
    ScratchDir dir;
    fs::create_directory(dir / "Ing.dat");
    writeBytes(dir.path() / "Ing.dat" / "keep", "keep");
    fs::create_directory(dir / "Recipe.Dat");

    EXPECT_FALSE(SaveIngredientFile(dir / "Ing.dat", makeTable(3, "A")).ok);
    EXPECT_FALSE(SaveRecipeText(dir / "Recipe.Dat", makeRecipe("Soup", 2)).ok);
    EXPECT_TRUE(fs::is_directory(dir / "Ing.dat"));
    EXPECT_EQ(readBytes(dir.path() / "Ing.dat" / "keep"), "keep");
    EXPECT_TRUE(fs::is_directory(dir / "Recipe.Dat"));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"Ing.dat", "Recipe.Dat"}));
}

// ---------------------------------------------------------------------------------------------
// Hostile ingredient files: whatever the bytes, loading ends with every whole record, and the
// panel arithmetic over those records neither crashes nor overflows.

namespace {

std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Everything the windows do with a record they did not write themselves.
void exerciseRecord(const IngredientRecord& r) {
    const NutritionTotals facts = IngredientFacts(r);
    const PanelCaptions captions = TotalsCaptions(facts);
    (void)ComputeAdditionalInformation(captions.lblCals, captions.lblFCals, captions.lblCg, captions.lblPg);
    (void)MeasureCaption(r.Qty1, r.Measure1);
    (void)MeasureCaption(r.Qty2, r.Measure2);
    NutritionTotals totals;
    for (const char* measure : {"cup", "g", "tsp", "lb", "Bar"}) AccumulateLine(totals, r, measure, 2.5f, 4);
    AccumulateLine(totals, r, r.Measure1, 1e30f, 0.125f);
    (void)TotalsCaptions(totals);
    (void)RescaleTotals(totals, 4, 0.125f);
    (void)ComputeMeasureKind(r.Measure1, r.Measure2);
}

} // namespace

TEST(ReliabilityHostileIngredients, LoadsEveryWholeRecord) {
    const std::string records40k = tableBytes(makeTable(40000, "Many"));
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t records;
    };
    const std::vector<Case> cases = {
        {"Empty", "", 0},
        {"OneByte", "A", 0},
        {"HalfARecord", std::string(73, 'x'), 0},
        {"TrailingPartialRecord", tableBytes(makeTable(3, "A")) + std::string(145, 'z'), 3},
        {"FortyThousandRecords", records40k, 40000},
        {"ArbitraryBytes", randomBytes(146 * 700 + 99, 7), 700},
        {"AllOnes", std::string(146 * 20, '\xFF'), 20},
        {"AllZeros", std::string(146 * 20, '\0'), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const fs::path file = dir / "Ing.dat";
        writeBytes(file, c.bytes);
        IngredientTable table;
        ASSERT_TRUE(LoadIngredients(file, table).ok);
        ASSERT_EQ(table.size(), c.records);
        EXPECT_EQ(readBytes(file), c.bytes) << "loading changed the file";
        for (const auto& r : table.records()) {
            exerciseRecord(r);
            EXPECT_LE(r.Name.size(), NameFieldSize);
            EXPECT_GE(table.findIgnoreCase(r.Name), 0);
        }
    }
}

TEST(ReliabilityHostileIngredients, FortyThousandRecordsKeepTheirOrderAndNames) {
    ScratchDir dir;
    const fs::path file = dir / "Ing.dat";
    const IngredientTable written = makeTable(40000, "Many");
    ASSERT_TRUE(SaveIngredientFile(file, written).ok);
    IngredientTable table;
    ASSERT_TRUE(LoadIngredients(file, table).ok);
    ASSERT_EQ(table.size(), 40000u);
    EXPECT_EQ(table[32767].Name, "Many ingredient 32767");
    EXPECT_EQ(table[39999].Name, "Many ingredient 39999");
    EXPECT_EQ(table.findIgnoreCase("MANY INGREDIENT 39999"), 39999);
    // Removing from a table past the old 16-bit limit still rewrites it whole.
    ASSERT_TRUE(RemoveIngredient(file, table, "Many ingredient 0").ok);
    EXPECT_EQ(fs::file_size(file), 39999u * IngredientRecordSize);
    EXPECT_EQ(table[0].Name, "Many ingredient 39999");
}

// ---------------------------------------------------------------------------------------------
// Hostile recipe files: loading and parsing end on any bytes, every entry lies inside the text,
// and well-formed recipes before the damage are shown as they were stored.

namespace {

// Everything the viewer and the builder take out of a stored body.
void exerciseBody(const std::string& body) {
    (void)QuantityValue(TextBetween(body, NameEndMark, ServingsEndMark));
    std::size_t from = 0;
    for (int lines = 0; from < body.size() && lines < 10000; ++lines) {
        std::size_t end = body.find(LineEndMark, from);
        const std::string line = body.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
        (void)LineIngredientName(line);
        (void)QuantityValue(LineQuantityText(line));
        (void)LineMeasure(line);
        (void)TextBetween(line, LineStartMark, IngredientEndMark);
        if (end == std::string::npos) break;
        from = end + 1;
    }
}

struct RecipeCase {
    const char* name;
    std::string bytes;
    // The names of the leading entries that must come out exactly; the table may hold more.
    std::vector<std::string> leadingNames;
};

std::vector<RecipeCase> hostileRecipeCases() {
    const std::string soup = makeRecipe("Soup", 3);
    const std::string pie = makeRecipe("Pie", 4);
    std::string large = makeRecipeText(400, "Large"); // well over 32,767 bytes
    std::vector<std::string> largeNames;
    for (int i = 0; i < 400; ++i) largeNames.push_back("Large recipe " + std::to_string(i));
    std::string noMarkers = randomBytes(50000, 11);
    for (char& c : noMarkers)
        if (IsRecipeMark(c)) c = 'x';
    std::string outOfOrder;
    for (int i = 0; i < 500; ++i) outOfOrder += std::string{RecipeEndMark, LinesEndMark, NameEndMark, RecipeStartMark};
    std::string onlyMarks;
    for (int i = 0; i < 3000; ++i) onlyMarks += RecipeMarks[i % std::size(RecipeMarks)];

    return {
        {"Empty", "", {}},
        {"OneByte", "\xAE", {}},
        {"OnlyCrLf", "\r\n", {}},
        {"NoFinalCrLf", soup + pie, {"Soup", "Pie"}},
        {"OverThe16BitLimit", large + "\r\n", largeNames},
        {"MissingNameEnd", soup + "\xAE" "Broken4\xC8\xC6\xBF\xDF" + pie + "\r\n", {"Soup"}},
        {"MissingRecipeEnd", soup + "\xAE" "Broken\xA7" "4\xC8\xC6\xBFNo end\r\n", {"Soup"}},
        {"MissingStartMark", soup + "Broken\xA7" "4\xC8\xC6\xBF\xDF" + pie + "\r\n", {"Soup"}},
        {"MarkersOutOfOrder", outOfOrder + "\r\n", {}},
        {"OnlyMarkers", onlyMarks, {}},
        {"NoMarkersAtAll", noMarkers, {}},
        {"ArbitraryBytes", randomBytes(100000, 5), {}},
        {"SpacesAndCrLfBetweenRecipes", soup + "   \r\n\r\n  " + pie + "  \r\n", {"Soup"}},
        {"NulBytes", std::string(5000, '\0') + soup, {}},
    };
}

} // namespace

TEST(ReliabilityHostileRecipes, LoadingAndParsingEndAndShowWhatTheyCan) {
    for (const RecipeCase& c : hostileRecipeCases()) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const fs::path file = dir / "Recipe.Dat";
        writeBytes(file, c.bytes);
        std::string text;
        ASSERT_TRUE(LoadRecipeText(file, text).ok);
        EXPECT_LE(text.size(), c.bytes.size());
        EXPECT_EQ(c.bytes.compare(0, text.size(), text), 0) << "the text is not the file's bytes";

        RecipeTable table;
        ParseRecipes(text, table);
        EXPECT_LE(table.size(), text.size());
        for (const RecipeEntry& e : table) {
            EXPECT_LE(e.Name.size() + e.Body.size(), text.size());
            EXPECT_NE(text.find(e.Body), std::string::npos) << "a body that is not in the text";
            exerciseBody(e.Body);
            (void)FindRecipe(table, e.Name);
        }
        ASSERT_GE(table.size(), c.leadingNames.size());
        for (std::size_t i = 0; i < c.leadingNames.size(); ++i) {
            EXPECT_EQ(table[i].Name, c.leadingNames[i]);
            EXPECT_EQ(table[i].Body.front(), NameEndMark);
            EXPECT_EQ(table[i].Body.back(), RecipeEndMark);
        }
        EXPECT_EQ(readBytes(file), c.bytes) << "loading changed the file";
    }
}

// A recipe appended to a text that holds damage is stored whole after it, and reads back.
TEST(ReliabilityHostileRecipes, AppendingAfterDamageKeepsTheNewRecipe) {
    ScratchDir dir;
    const fs::path file = dir / "Recipe.Dat";
    writeBytes(file, makeRecipe("Soup", 3) + "\xAE" "Broken\xA7" "4\xC8\r\n");
    std::string text;
    ASSERT_TRUE(LoadRecipeText(file, text).ok);
    RecipeTable table;
    ParseRecipes(text, table);
    const std::string pie = makeRecipe("Pie", 4);
    ASSERT_TRUE(AppendRecipe(file, text, table, "Pie", pie).ok);
    EXPECT_EQ(readBytes(file).substr(readBytes(file).size() - pie.size() - 2), pie + "\r\n");
    ASSERT_GE(FindRecipe(table, "Pie"), 0);
    EXPECT_EQ(table[static_cast<std::size_t>(FindRecipe(table, "Pie"))].Body, pie.substr(pie.find(NameEndMark)));
}
