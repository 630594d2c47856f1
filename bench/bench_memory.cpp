// Peak memory of the running program with both full-size data files: the real saporel binary
// (beside this one in the build directory) is started offscreen in a directory holding an
// Ing.dat of 32,767 records and a Recipe.Dat of 2,000 recipes, left to get past its splash and
// load, then ended; its peak resident size (VmHWM, and ru_maxrss from wait4) is the figure.
// 1/32 and 1/4 of the files are measured too, and the program on empty files as the baseline.
//
//   bench_memory

#include "BenchSupport.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::filesystem::path programPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "saporel";
}

long statusKb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

void ProgramPeakMemory(benchmark::State& state) {
    const int ingredients = static_cast<int>(state.range(0));
    const int recipes = static_cast<int>(state.range(1));
    bench::ScratchDir dir;
    bench::writeFile(dir.path() / "Ing.dat", bench::ingredientFileBytes(ingredients));
    bench::writeFile(dir.path() / "Recipe.Dat", recipes ? bench::recipeFileText(recipes, ingredients) + "\r\n" : "");
    const std::string program = programPath().string();
    if (::access(program.c_str(), X_OK) != 0) {
        state.SkipWithError("no saporel beside this benchmark");
        return;
    }
    double peakMb = 0, maxRssMb = 0;
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The splash shows for 3 s; then the load runs. Wait until the peak stops growing
        // for a second (at most 30 s).
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        long last = -1;
        for (int i = 0; i < 60; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const long now = statusKb(pid, "VmHWM");
            if (now < 0) break;
            if (now == last && i >= 2) break;
            last = now;
        }
        peakMb = static_cast<double>(last) / 1024.0;
        ::kill(pid, SIGTERM);
        int status = 0;
        rusage usage {};
        ::wait4(pid, &status, 0, &usage);
        maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        if (last < 0) state.SkipWithError("the program ended by itself");
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["ru_maxrss_MB"] = maxRssMb;
}

BENCHMARK(ProgramPeakMemory)
    ->Args({0, 0})
    ->Args({bench::FullIngredients / 32, bench::FullRecipes / 32})
    ->Args({bench::FullIngredients / 4, bench::FullRecipes / 4})
    ->Args({bench::FullIngredients, bench::FullRecipes})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, {{"ProgramPeakMemory", "", 80, "Peak memory of saporel, MB (ingredients/recipes)", "peak_MB"}});
}
