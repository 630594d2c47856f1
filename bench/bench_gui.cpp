// The windows at 1/32, 1/4 and the full size of the data files, offscreen: the main window's
// load (both ingredient lists and the recipe list filled, Nutrients.dat holding figures for
// every ingredient), showing a 100-line recipe in the viewer, and switching the viewer's
// panel to today's full label for such a recipe.
//
//   bench_gui --benchmark_repetitions=5

#include "BenchSupport.h"

#include "app/InterfaceFrm.h"
#include "store/IngredientTable.h"
#include "store/NutrientFigures.h"
#include "ui/Fonts.h"
#include "viewer/ViewFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace {

using namespace saporel;

// A benchmark cannot answer message boxes: any modal window is closed at once and counted,
// and a run that met one reports it as an error.
int g_modalsClosed = 0;

void closeModalsAsTheyCome() {
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, qApp, [] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ++g_modalsClosed;
            std::fprintf(stderr, "closed an unexpected modal window: %s\n", qPrintable(w->windowTitle()));
            if (auto* box = qobject_cast<QMessageBox*>(w))
                box->done(QMessageBox::Ok);
            else if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            else
                w->close();
        }
    });
    timer->start();
}

// Nutrients.dat with all eight figures for every ingredient of `ingFile` (a few unknown).
void writeFiguresFor(const std::filesystem::path& ingFile, const std::filesystem::path& file) {
    IngredientTable table;
    LoadIngredients(ingFile, table);
    NutrientFigures figures;
    for (std::size_t i = 0; i < table.size(); ++i) {
        ExtraNutrients f;
        for (std::size_t n = 0; n < ExtraCount; ++n)
            if ((i + n) % 23 != 0) f.values[n] = static_cast<double>((i * 7 + n * 13) % 400) / 10.0;
        figures.set(table[i].Name, f);
    }
    bench::writeFile(file, nutrientFileBytes(table, figures));
}

// A directory holding the data files at one size, kept for the whole run.
const std::filesystem::path& dataDir(int ingredients, int recipes) {
    static std::map<std::pair<int, int>, std::unique_ptr<bench::ScratchDir>> dirs;
    auto& dir = dirs[{ingredients, recipes}];
    if (!dir) {
        dir = std::make_unique<bench::ScratchDir>();
        bench::writeFile(dir->path() / "Ing.dat", bench::ingredientFileBytes(ingredients));
        bench::writeFile(dir->path() / "Recipe.Dat",
                         recipes > 0 ? bench::recipeFileText(recipes, ingredients) + "\r\n" : std::string());
        writeFiguresFor(dir->path() / "Ing.dat", dir->path() / "Nutrients.dat");
    }
    return dir->path();
}

void MainWindowLoad(benchmark::State& state) {
    const int ingredients = static_cast<int>(state.range(0));
    const int recipes = static_cast<int>(state.range(1));
    QDir::setCurrent(QString::fromStdString(dataDir(ingredients, recipes).string()));
    g_modalsClosed = 0;
    for (auto _ : state) {
        auto window = std::make_unique<InterfaceFrm>();
        window->load();
        state.PauseTiming();
        const auto* list = window->findChild<QListWidget*>("IngLst");
        const auto* recipeList = window->findChild<QComboBox*>("RecipeLst");
        if (!list || list->count() != ingredients || !recipeList || recipeList->count() != recipes)
            state.SkipWithError("the lists were not filled");
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (g_modalsClosed) state.SkipWithError("a message box appeared");
}

// Two recipes of 100 lines (sub headings among them) whose ingredients are spread over the
// whole table, the last record included.
std::string hundredLineRecipes(int ingredients) {
    const auto names = bench::ingredientNames(ingredients);
    std::string text;
    for (const char* title : {"Hundred A", "Hundred B"}) {
        std::vector<std::string> lines;
        for (int i = 0; i < 100; ++i) {
            if (i % 20 == 0) {
                lines.push_back(makeSubHeadingLine("Part " + std::to_string(i / 20 + 1)));
                continue;
            }
            const std::size_t pick = i == 99 ? names.size() - 1 : (static_cast<std::size_t>(i) * 7919u) % names.size();
            lines.push_back(makeIngredientLine(names[pick], i % 2 == 0, i % 2 == 0 ? "1 1/2" : "2.5", "cup"));
        }
        text += makeRecipeText(title, "4", lines, "Mix.\r\nBake.");
    }
    return text + "\r\n";
}

// A data folder of `ingredients` ingredients with their figures and two 100-line recipes in
// `dir`, loaded into `window` as at start-up.
void openOnHundredLineRecipes(int ingredients, const bench::ScratchDir& dir, InterfaceFrm& window) {
    bench::writeFile(dir.path() / "Ing.dat", bench::ingredientFileBytes(ingredients));
    bench::writeFile(dir.path() / "Recipe.Dat", hundredLineRecipes(ingredients));
    writeFiguresFor(dir.path() / "Ing.dat", dir.path() / "Nutrients.dat");
    QDir::setCurrent(QString::fromStdString(dir.path().string()));
    g_modalsClosed = 0;
    window.load();
    window.showAfterSplash();
}

void ViewerShowRecipe(benchmark::State& state) {
    bench::ScratchDir dir;
    InterfaceFrm window;
    openOnHundredLineRecipes(static_cast<int>(state.range(0)), dir, window);
    auto* recipeList = window.findChild<QComboBox*>("RecipeLst");
    auto* lines = window.findChild<QListWidget*>("R_IngLst");
    if (!recipeList || recipeList->count() != 2 || !lines) {
        state.SkipWithError("the viewer has no recipe list");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        recipeList->setCurrentIndex(next); // the selection handler shows the recipe
        next = 1 - next;
    }
    if (lines->count() != 100) state.SkipWithError("the recipe was not shown whole");
    if (g_modalsClosed) state.SkipWithError("a message box appeared");
}

// Ticking "Full label" in the viewer right after a 100-line recipe was shown: the label is
// worked out for the recipe then (it is not kept up while hidden) and comes into view. The
// goal is one frame at 60 Hz.
void FullLabelSwitch(benchmark::State& state) {
    bench::ScratchDir dir;
    InterfaceFrm window;
    openOnHundredLineRecipes(static_cast<int>(state.range(0)), dir, window);
    window.viewFrm()->show();
    auto* recipeList = window.viewFrm()->findChild<QComboBox*>("RecipeLst");
    auto* check = window.viewFrm()->findChild<QCheckBox*>("FullLabelChk");
    auto* full = window.viewFrm()->findChild<QWidget*>("FullLabel");
    if (!recipeList || recipeList->count() != 2 || !check || !full) {
        state.SkipWithError("the viewer has no recipe list or no FullLabelChk");
        return;
    }
    check->setChecked(false);
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        recipeList->setCurrentIndex(next); // a fresh recipe: the hidden label is out of date
        next = 1 - next;
        state.ResumeTiming();
        check->setChecked(true);
        full->repaint(); // drawn, as the next frame would draw it
        state.PauseTiming();
        check->setChecked(false);
        state.ResumeTiming();
    }
    if (g_modalsClosed) state.SkipWithError("a message box appeared");
}

constexpr int Sizes[][2] = {{bench::FullIngredients / 32, bench::FullRecipes / 32},
                            {bench::FullIngredients / 4, bench::FullRecipes / 4},
                            {bench::FullIngredients, bench::FullRecipes}};

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

void mainWindowSizes(benchmark::internal::Benchmark* b) {
    for (const auto& size : Sizes)
        b->Args({size[0], size[1]});
    b->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
}

void viewerSizes(benchmark::internal::Benchmark* b) {
    for (const auto& size : Sizes)
        b->Arg(size[0]);
    b->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);
}

BENCHMARK(MainWindowLoad)->Apply(mainWindowSizes);
BENCHMARK(ViewerShowRecipe)->Apply(viewerSizes);
BENCHMARK(FullLabelSwitch)->Apply(viewerSizes);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    closeModalsAsTheyCome();
    return bench::runBenchmarks(argc, argv,
                                {{"MainWindowLoad", "", 150, "Main window load (ingredients/recipes)"},
                                 {"ViewerShowRecipe", "", 5, "Showing a 100-line recipe (ingredients)"},
                                 {"FullLabelSwitch", "", 16.7, "Switching to the full label (ingredients)"}});
}
