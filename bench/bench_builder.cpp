// Adding one line in the recipe builder and saving the recipe (Finish and Save) into a
// Recipe.Dat of 1/32, 1/4 and the full size, against a plain write, fsync and rename of the
// same bytes in the same directory. The store's own AppendRecipe is measured on its own too.
//
//   bench_builder --benchmark_repetitions=5

#include "BenchSupport.h"

#include "app/InterfaceFrm.h"
#include "builder/CalcFrm.h"
#include "ui/Fonts.h"
#include "ui/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

using namespace saporel;

struct Program {
    bench::ScratchDir dir;
    std::unique_ptr<InterfaceFrm> window;
};

// The programs started for the runs; they must go before the QApplication does.
std::map<std::pair<int, int>, std::unique_ptr<Program>> g_programs;

Program& program(int ingredients, int recipes) {
    auto& p = g_programs[{ingredients, recipes}];
    if (!p) {
        p = std::make_unique<Program>();
        bench::writeFile(p->dir.path() / "Ing.dat", bench::ingredientFileBytes(ingredients));
        bench::writeFile(p->dir.path() / "Recipe.Dat", bench::recipeFileText(recipes, ingredients) + "\r\n");
        QDir::setCurrent(QString::fromStdString(p->dir.path().string()));
        p->window = std::make_unique<InterfaceFrm>();
        p->window->load();
        p->window->showAfterSplash();
    }
    return *p;
}

template <typename T> T* control(QObject* within, const char* name) {
    T* c = within->findChild<T*>(name);
    if (!c) qFatal("no control %s", name);
    return c;
}

// Message boxes are answered with OK the moment they show (a zero-interval timer runs in
// every pass of the box's event loop); anything else counts as a failure.
struct Answerer {
    QTimer timer;
    int answered = 0;
    QStringList titles;
    Answerer() {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (!box->isVisible()) return;
                ++answered;
                titles << box->windowTitle();
                box->done(QMessageBox::Ok);
            }
        });
    }
};

void BuilderAddLineAndSave(benchmark::State& state) {
    const int ingredients = static_cast<int>(state.range(0));
    const int recipes = static_cast<int>(state.range(1));
    Program& p = program(ingredients, recipes);
    CalcFrm* builder = p.window->calcFrm();
    auto* name = control<QLineEdit>(builder, "NameTxt");
    auto* ingredientList = control<QListWidget>(builder, "IngLst");
    auto* ones = control<QScrollBar>(builder, "OnesVs");
    auto* measures = control<QComboBox>(builder, "MeasureLst");
    auto* directions = control<QPlainTextEdit>(builder, "DirectionsTxt");
    auto* add = control<QAbstractButton>(builder, "Addcmd");
    auto* ok = control<QAbstractButton>(builder, "OkCmd");
    auto* finish = control<QAbstractButton>(builder, "cmdFinish");
    Answerer answerer;
    static int serial = 0;
    int badSaves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = p.window->book().recipes().size();
        name->setText(QStringLiteral("Bench recipe %1").arg(++serial));
        ok->click();
        directions->setPlainText("Mix.\nBake.");
        state.ResumeTiming();

        // One line: an ingredient from the middle of the list, 2 of its first measure.
        ingredientList->setCurrentRow(ingredientList->count() / 2);
        ones->setValue(2);
        measures->setCurrentIndex(0);
        add->click();
        answerer.timer.start();
        finish->click();
        answerer.timer.stop();

        state.PauseTiming();
        if (p.window->book().recipes().size() != before + 1) ++badSaves;
        state.ResumeTiming();
    }
    if (badSaves) state.SkipWithError("a recipe was not saved");
    if (answerer.titles.size() != static_cast<qsizetype>(state.iterations()) ||
        answerer.titles.count("Done") != answerer.titles.size())
        state.SkipWithError(qPrintable("unexpected message boxes: " + answerer.titles.join(", ")));
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(p.dir.path() / "Recipe.Dat"));
}

// The "Done" box alone, as Finish and Save shows it over the builder, answered the same way:
// taken off the builder's figure, it leaves the work of adding the line and saving.
void DoneMessageBox(benchmark::State& state) {
    Program& p = program(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Answerer answerer;
    for (auto _ : state) {
        answerer.timer.start();
        ui::showMessage(p.window->calcFrm(), "Done",
                        "Bench recipe has been saved. To view or print this recipe, press the View Recipe button.",
                        ui::MsgIcon::Information);
        answerer.timer.stop();
    }
    if (answerer.answered != static_cast<int>(state.iterations())) state.SkipWithError("the box was not answered");
}

// The store alone: AppendRecipe of one recipe onto the whole text, which rewrites the file.
void StoreAppendRecipe(benchmark::State& state) {
    const int recipes = static_cast<int>(state.range(1));
    bench::ScratchDir dir;
    const auto file = dir.path() / "Recipe.Dat";
    std::string text = bench::recipeFileText(recipes, static_cast<int>(state.range(0)));
    bench::writeFile(file, text + "\r\n");
    RecipeTable table;
    ParseRecipes(text, table);
    int serial = 0;
    for (auto _ : state) {
        const std::string name = "Bench recipe " + std::to_string(++serial);
        const std::string recipe =
            makeRecipeText(name, "4", {makeIngredientLine("Flour", true, "2", "cup")}, "Mix.\r\nBake.");
        AppendRecipe(file, text, table, name, recipe);
    }
}

// The baseline: the same number of bytes written to a temporary file, flushed with fsync and
// renamed over the file; with a second argument of 1 the directory is flushed too, as the
// program does so that the rename itself survives a power cut.
void PlainWriteFlushRename(benchmark::State& state) {
    const bool syncDirectory = state.range(2) != 0;
    bench::ScratchDir dir;
    const auto file = dir.path() / "Recipe.Dat";
    const auto temp = dir.path() / ".Recipe.Dat.new";
    const std::string bytes = bench::recipeFileText(static_cast<int>(state.range(1)), static_cast<int>(state.range(0))) + "\r\n";
    bench::writeFile(file, bytes);
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), file.c_str());
        if (syncDirectory) {
            const int dirFd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

void baselineSizes(benchmark::internal::Benchmark* b) {
    for (int syncDirectory : {0, 1})
        b->Args({bench::FullIngredients / 32, bench::FullRecipes / 32, syncDirectory})
            ->Args({bench::FullIngredients / 4, bench::FullRecipes / 4, syncDirectory})
            ->Args({bench::FullIngredients, bench::FullRecipes, syncDirectory});
    b->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", minimum);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({bench::FullIngredients / 32, bench::FullRecipes / 32})
        ->Args({bench::FullIngredients / 4, bench::FullRecipes / 4})
        ->Args({bench::FullIngredients, bench::FullRecipes})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ComputeStatistics("min", minimum);
}

BENCHMARK(PlainWriteFlushRename)->Apply(baselineSizes);
BENCHMARK(StoreAppendRecipe)->Apply(sizes);
BENCHMARK(BuilderAddLineAndSave)->Apply(sizes);
BENCHMARK(DoneMessageBox)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    const int status = bench::runBenchmarks(argc, argv,
                                {{"BuilderAddLineAndSave", "PlainWriteFlushRename", 2,
                                  "Builder: add a line, Finish and Save (ingredients/recipes/baseline syncs dir)", "",
                                  "/0"},
                                 {"BuilderAddLineAndSave", "PlainWriteFlushRename", 2,
                                  "Builder: add a line, Finish and Save (ingredients/recipes/baseline syncs dir)", "",
                                  "/1"},
                                 {"BuilderAddLineAndSave", "PlainWriteFlushRename", 2,
                                  "Builder without the Done box (ingredients/recipes/baseline syncs dir)", "", "/0",
                                  "DoneMessageBox"},
                                 {"BuilderAddLineAndSave", "PlainWriteFlushRename", 2,
                                  "Builder without the Done box (ingredients/recipes/baseline syncs dir)", "", "/1",
                                  "DoneMessageBox"},
                                 {"StoreAppendRecipe", "PlainWriteFlushRename", 2,
                                  "AppendRecipe alone (ingredients/recipes/baseline syncs dir)", "", "/0"},
                                 {"StoreAppendRecipe", "PlainWriteFlushRename", 2,
                                  "AppendRecipe alone (ingredients/recipes/baseline syncs dir)", "", "/1"}});
    g_programs.clear();
    return status;
}
