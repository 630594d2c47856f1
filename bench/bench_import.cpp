// Importing a recipe: reading and matching a pasted ingredient list of 40 and 500 lines with the
// USDA table already loaded (the reader and matcher alone, and the dialog's whole reading with
// its table filled), and the first opening of the import dialog.
//
//   bench_import --benchmark_repetitions=5

#include "BenchSupport.h"

#include "builder/RecipeImport.h"
#include "import/IngredientReader.h"
#include "import/RecipeMatch.h"
#include "model/RecipeBook.h"
#include "ui/Fonts.h"
#include "ui/FoodLookup.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

using namespace saporel;

// The labelled ingredient lines of the tests (511 lines of many recipes, US and UK), the first
// `count` of them.
std::string ingredientList(int count) {
    std::ifstream in(SAPOREL_IMPORT_LINES);
    std::string text, line;
    int n = 0;
    while (n < count && std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        text += line.substr(0, line.find('\t')) + "\n";
        ++n;
    }
    if (n < count) std::fprintf(stderr, "only %d lines in %s\n", n, SAPOREL_IMPORT_LINES);
    return text;
}

const FoodTable& table() {
    static const std::unique_ptr<FoodTable> loaded = [] {
        QString error;
        auto t = loadFoodTable(&error);
        if (!t) std::fprintf(stderr, "food table: %s\n", qPrintable(error));
        return t;
    }();
    return *loaded;
}

void minimum(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The reader and the matcher: what one reading of the pasted text costs without the window.
void readAndMatch(benchmark::State& state, int lines) {
    const FoodTable& t = table();
    const IngredientTable stored;
    const std::string text = ingredientList(lines);
    for (auto _ : state) {
        // A new matcher each time: nothing found in an earlier round is remembered.
        const RecipeMatcher matcher(stored, &t.database, &*t.search);
        const ReadRecipe recipe = readRecipeText(text);
        int counted = 0;
        for (const ReadIngredient& line : recipe.lines)
            counted += matcher.match(line).counted ? 1 : 0;
        benchmark::DoNotOptimize(counted);
    }
}

// The dialog after the pause in typing: the same, and ImportTbl filled.
void dialogReading(benchmark::State& state, int lines) {
    table();
    RecipeBook book;
    RecipeImport dialog(book, false, nullptr);
    auto* box = dialog.findChild<QPlainTextEdit*>("ImportTxt");
    box->setPlainText(QString::fromStdString(ingredientList(lines)));
    // The dialog keeps what its searches found, as it does while the cook types: this is the
    // reading after a correction, not the first one.
    for (auto _ : state)
        dialog.readNow();
}

// The first "Import Recipe…": the food table read and its search built, then the dialog.
void FirstOpen(benchmark::State& state) {
    RecipeBook book;
    for (auto _ : state) {
        QString error;
        auto t = loadFoodTable(&error);
        RecipeImport dialog(book, false, nullptr);
        benchmark::DoNotOptimize(t.get());
        benchmark::DoNotOptimize(&dialog);
    }
}

// One function a size, so that each has its own goal.
void ReadAndMatch40(benchmark::State& state) {
    readAndMatch(state, 40);
}
void ReadAndMatch500(benchmark::State& state) {
    readAndMatch(state, 500);
}
void DialogReading40(benchmark::State& state) {
    dialogReading(state, 40);
}
void DialogReading500(benchmark::State& state) {
    dialogReading(state, 500);
}

BENCHMARK(ReadAndMatch40)->Unit(benchmark::kMillisecond)->Apply(minimum);
BENCHMARK(ReadAndMatch500)->Unit(benchmark::kMillisecond)->Apply(minimum);
BENCHMARK(DialogReading40)->Unit(benchmark::kMillisecond)->Apply(minimum);
BENCHMARK(DialogReading500)->Unit(benchmark::kMillisecond)->Apply(minimum);
BENCHMARK(FirstOpen)->Unit(benchmark::kMillisecond)->Apply(minimum);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    return bench::runBenchmarks(
        argc, argv,
        {{"ReadAndMatch40", "", 20, "Reading and matching 40 lines"},
         {"ReadAndMatch500", "", 200, "Reading and matching 500 lines"},
         {"DialogReading40", "", 20, "Reading again in the dialog after a change, ImportTbl filled, 40 lines"},
         {"DialogReading500", "", 200, "Reading again in the dialog after a change, ImportTbl filled, 500 lines"},
         {"FirstOpen", "", 100, "First opening: the food table and the import dialog"}});
}
