// The data files at 1/32, 1/4 and the full size the formats allow: loading Ing.dat against a
// plain read of the same file, and loading and parsing Recipe.Dat against a plain read plus a
// scan of every byte.
//
// Each figure is taken twice (second argument): cold (1), where every run gets fresh memory
// from the system as the program does at start-up, and warm (0), where the allocator keeps
// the memory of the previous run, which leaves only the work itself.
//
//   bench_core --benchmark_repetitions=5

#include "BenchSupport.h"

#include "store/IngredientTable.h"
#include "store/RecipeStore.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace saporel;

const bench::ScratchDir& scratch() {
    static bench::ScratchDir dir;
    return dir;
}

// The file of each size is written once per run.
std::filesystem::path ingredientFile(int records) {
    const auto file = scratch().path() / ("Ing-" + std::to_string(records) + ".dat");
    if (!std::filesystem::exists(file)) bench::writeFile(file, bench::ingredientFileBytes(records));
    return file;
}

std::filesystem::path recipeFile(int recipes) {
    const auto file = scratch().path() / ("Recipe-" + std::to_string(recipes) + ".Dat");
    if (!std::filesystem::exists(file)) bench::writeFile(file, bench::recipeFileText(recipes) + "\r\n");
    return file;
}

// Cold: large blocks come straight from the system and freed memory goes back at once, so
// each run pays for touching its memory the first time. Warm: the allocator keeps it.
void setMemoryMode(bool cold) {
    if (cold) {
        ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    } else {
        ::mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
        ::mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    }
}

void giveBackMemory(benchmark::State& state) {
    if (state.range(1) == 0) return;
    state.PauseTiming();
    ::malloc_trim(0);
    state.ResumeTiming();
}

// The baseline: the whole file into memory with open, fstat, read, close.
std::string plainRead(const std::filesystem::path& file) {
    std::string bytes;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return bytes;
}

void ReadIngredientFile(benchmark::State& state) {
    const auto file = ingredientFile(static_cast<int>(state.range(0)));
    setMemoryMode(state.range(1) != 0);
    for (auto _ : state) {
        {
            std::string bytes = plainRead(file);
            benchmark::DoNotOptimize(bytes.data());
        }
        giveBackMemory(state);
    }
}

void LoadIngredientFile(benchmark::State& state) {
    const auto file = ingredientFile(static_cast<int>(state.range(0)));
    setMemoryMode(state.range(1) != 0);
    for (auto _ : state) {
        {
            IngredientTable table;
            LoadIngredients(file, table);
            benchmark::DoNotOptimize(table.size());
        }
        giveBackMemory(state);
    }
}

void ReadAndScanRecipeFile(benchmark::State& state) {
    const auto file = recipeFile(static_cast<int>(state.range(0)));
    setMemoryMode(state.range(1) != 0);
    for (auto _ : state) {
        {
            const std::string bytes = plainRead(file);
            // Every byte is looked at once: the recipe ends counted as a parser would meet them.
            std::size_t ends = 0;
            for (const char c : bytes) ends += c == RecipeEndMark;
            benchmark::DoNotOptimize(ends);
        }
        giveBackMemory(state);
    }
}

void ParseRecipeFile(benchmark::State& state) {
    const auto file = recipeFile(static_cast<int>(state.range(0)));
    setMemoryMode(state.range(1) != 0);
    for (auto _ : state) {
        {
            std::string text;
            LoadRecipeText(file, text);
            RecipeTable table;
            ParseRecipes(text, table);
            benchmark::DoNotOptimize(table.size());
        }
        giveBackMemory(state);
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

// What touching fresh memory costs here: a 4 KB page mapped and written for the first time,
// the cost that separates the cold figures from the warm ones.
void TouchFreshPages(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * 4096;
    for (auto _ : state) {
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        auto* p = static_cast<volatile char*>(block);
        for (std::size_t i = 0; i < bytes; i += 4096) p[i] = 1;
        ::munmap(block, bytes);
    }
    state.counters["cpu_us_per_page"] = benchmark::Counter(static_cast<double>(state.range(0)) * 1e-6,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(TouchFreshPages)->Arg(1168)->Unit(benchmark::kMillisecond);

constexpr int IngredientSizes[] = {bench::FullIngredients / 32, bench::FullIngredients / 4, bench::FullIngredients};
constexpr int RecipeSizes[] = {bench::FullRecipes / 32, bench::FullRecipes / 4, bench::FullRecipes};

void ingredientSizes(benchmark::internal::Benchmark* b) {
    for (int cold : {1, 0})
        for (int n : IngredientSizes) b->Args({n, cold});
    b->Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });
}

void recipeSizes(benchmark::internal::Benchmark* b) {
    for (int cold : {1, 0})
        for (int n : RecipeSizes) b->Args({n, cold});
    b->Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });
}

BENCHMARK(ReadIngredientFile)->Apply(ingredientSizes);
BENCHMARK(LoadIngredientFile)->Apply(ingredientSizes);
BENCHMARK(ReadAndScanRecipeFile)->Apply(recipeSizes);
BENCHMARK(ParseRecipeFile)->Apply(recipeSizes);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv,
                                {{"LoadIngredientFile", "ReadIngredientFile", 3, "Loading Ing.dat (records)"},
                                 {"ParseRecipeFile", "ReadAndScanRecipeFile", 5, "Parsing Recipe.Dat (recipes)"}});
}
