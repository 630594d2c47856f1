// The ingredient lookup over the whole USDA food table (8,789 foods): one keystroke's search
// against plain case-insensitive substring scans of every description measured in the same
// run, and the first opening of the lookup (reading the food table compiled into the program).
//
//   bench_lookup --benchmark_repetitions=5
//
// Queries by argument: 0 "b", 1 "butter", 2 "ched sharp", 3 "chicken breast roasted", 4 "xyzzy".

#include "BenchSupport.h"

#include "common/Text.h"
#include "ui/FoodLookup.h"
#include "ui/Ui.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

using namespace saporel;

const char* const Queries[] = {"b", "butter", "ched sharp", "chicken breast roasted", "xyzzy"};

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

void queries(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < static_cast<int>(std::size(Queries)); ++i)
        b->Arg(i);
    b->Unit(benchmark::kMicrosecond);
    minimum(b);
}

void SearchKeystroke(benchmark::State& state) {
    const FoodTable& t = table();
    const char* query = Queries[state.range(0)];
    std::size_t found = 0;
    for (auto _ : state) {
        const auto result = t.search->Find(query);
        found = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["found"] = static_cast<double>(found);
}

// The plain scan: each description searched for the query text, letters compared without
// regard to case, as a first version of a search box would do it.
void SubstringScan(benchmark::State& state) {
    const FoodTable& t = table();
    const std::string query = Queries[state.range(0)];
    auto same = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    for (auto _ : state) {
        std::vector<std::uint32_t> found;
        const auto& foods = t.database.foods();
        for (std::uint32_t i = 0; i < foods.size(); ++i) {
            const std::string& d = foods[i].description;
            if (std::search(d.begin(), d.end(), query.begin(), query.end(), same) != d.end()) found.push_back(i);
        }
        benchmark::DoNotOptimize(found.data());
    }
}

// A stricter baseline: the descriptions folded once beforehand, then found with a plain find.
void FoldedSubstringScan(benchmark::State& state) {
    const FoodTable& t = table();
    static const std::vector<std::string> folded = [&] {
        std::vector<std::string> f;
        for (const Food& food : t.database.foods())
            f.push_back(foldCase(food.description));
        return f;
    }();
    const std::string query = foldCase(Queries[state.range(0)]);
    for (auto _ : state) {
        std::vector<std::uint32_t> found;
        for (std::uint32_t i = 0; i < folded.size(); ++i)
            if (folded[i].find(query) != std::string::npos) found.push_back(i);
        benchmark::DoNotOptimize(found.data());
    }
}

// What the first click on "Look Up…" costs before the window shows: the food table read from
// the program's resources, parsed, and its search built.
void FirstOpenReadTable(benchmark::State& state) {
    for (auto _ : state) {
        QString error;
        auto t = LoadFoodTable(&error);
        benchmark::DoNotOptimize(t.get());
    }
}

// The same and the lookup window built (it lists nothing until the cook types).
void FirstOpenWindow(benchmark::State& state) {
    for (auto _ : state) {
        QString error;
        auto t = LoadFoodTable(&error);
        FoodLookup lookup(*t, nullptr);
        benchmark::DoNotOptimize(&lookup);
    }
}

// The first opening and the cook's first word: the first food listed is chosen, so its
// portions and its record (with its suggested name) are worked out too.
void FirstOpenFirstWord(benchmark::State& state) {
    for (auto _ : state) {
        QString error;
        auto t = LoadFoodTable(&error);
        FoodLookup lookup(*t, nullptr);
        lookup.setSearchText(QStringLiteral("butter"));
        benchmark::DoNotOptimize(lookup.chosen().record.Calories);
    }
}

// One keystroke in the window: the search and the food list refilled with every match.
void WindowKeystroke(benchmark::State& state) {
    FoodLookup lookup(table(), nullptr);
    auto* search = lookup.findChild<QLineEdit*>("SearchTxt");
    const QString query = QString::fromLatin1(Queries[state.range(0)]);
    for (auto _ : state) {
        search->setText(query);
        state.PauseTiming();
        search->clear();
        state.ResumeTiming();
    }
}

BENCHMARK(SearchKeystroke)->Apply(queries);
BENCHMARK(SubstringScan)->Apply(queries);
BENCHMARK(FoldedSubstringScan)->Apply(queries);
BENCHMARK(FirstOpenReadTable)->Unit(benchmark::kMillisecond)->Apply(minimum);
BENCHMARK(FirstOpenWindow)->Unit(benchmark::kMillisecond)->Apply(minimum);
BENCHMARK(FirstOpenFirstWord)->Unit(benchmark::kMillisecond)->Apply(minimum);
BENCHMARK(WindowKeystroke)->Apply(queries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    return bench::runBenchmarks(
        argc, argv,
        {{"SearchKeystroke", "", 10, "One keystroke's search, 8,789 foods (query)"},
         {"SearchKeystroke", "SubstringScan", 10, "One keystroke's search vs a plain case-insensitive substring scan"},
         {"SearchKeystroke", "FoldedSubstringScan", 10, "the same vs a find in descriptions folded beforehand"},
         {"FirstOpenReadTable", "", 100, "First opening: reading the food table"},
         {"FirstOpenWindow", "", 100, "First opening: reading the food table and building the window"},
         {"FirstOpenFirstWord", "", 100, "First opening and the first word typed, its first food chosen"},
         {"WindowKeystroke", "", 100, "One keystroke in the lookup window, list refilled (query)"}});
}
