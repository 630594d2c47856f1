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
#include "ui/Ui.h"
#include "wizard/FoodLookup.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>

namespace {

using namespace saporel;

// Lines of the kinds cooks paste, US and UK, cycled to the size wanted.
const char* const Lines[] = {
    "2 1/4 cups all-purpose flour",
    "1 tsp baking soda",
    "1 cup (2 sticks) butter, softened",
    "3/4 cup packed brown sugar",
    "2 large eggs",
    "2 cups semisweet chocolate chips",
    "225g caster sugar",
    "100g/3½oz plain flour",
    "2 x 400g tins chopped tomatoes",
    "1 (14.5 oz) can diced tomatoes",
    "2-3 cloves garlic, minced",
    "1 lb 2 oz potatoes",
    "salt and pepper to taste",
    "For the glaze:",
    "a pinch of ground nutmeg",
    "1 large onion, finely chopped",
    "300ml/½ pint double cream",
    "2 tbsp olive oil",
    "500ml chicken stock",
    "1 tsp ground cinnamon",
};

std::string ingredientList(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(Lines[static_cast<std::size_t>(i) % std::size(Lines)]) + "\n";
    return text;
}

const FoodTable& table() {
    static const std::unique_ptr<FoodTable> loaded = [] {
        QString error;
        auto t = LoadFoodTable(&error);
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
    const RecipeMatcher matcher(stored, &t.database, &*t.search);
    const std::string text = ingredientList(lines);
    for (auto _ : state) {
        const ReadRecipe recipe = ReadRecipeText(text);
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
    RecipeImport dialog(book, nullptr);
    auto* box = dialog.findChild<QPlainTextEdit*>("ImportTxt");
    box->setPlainText(QString::fromStdString(ingredientList(lines)));
    for (auto _ : state)
        dialog.readNow();
}

// The first "Import Recipe…": the food table read and its search built, then the dialog.
void FirstOpen(benchmark::State& state) {
    RecipeBook book;
    for (auto _ : state) {
        QString error;
        auto t = LoadFoodTable(&error);
        RecipeImport dialog(book, nullptr);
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
    return bench::runBenchmarks(argc, argv,
                                {{"ReadAndMatch40", "", 20, "Reading and matching 40 lines"},
                                 {"ReadAndMatch500", "", 200, "Reading and matching 500 lines"},
                                 {"DialogReading40", "", 20, "The same in the dialog, ImportTbl filled, 40 lines"},
                                 {"DialogReading500", "", 200, "The same in the dialog, ImportTbl filled, 500 lines"},
                                 {"FirstOpen", "", 100, "First opening: the food table and the import dialog"}});
}
