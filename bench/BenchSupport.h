#pragma once
// Shared by the benchmark programs: the full-size data files generated in memory (an Ing.dat
// of 32,767 records with varied names, a Recipe.Dat of about 1 MB with 2,000 recipes), a
// scratch directory, and a reporter that prints each measured figure beside its baseline
// from the same run as a ratio against its goal.

#include "store/IngredientRecord.h"
#include "store/RecipeStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace bench {

inline constexpr int FullIngredients = 32767; // 4,783,982 bytes
inline constexpr int FullRecipes = 2000;

// Ingredient names: varied words and lengths (5 to 50 characters), all distinct.
inline std::vector<std::string> ingredientNames(int count) {
    static const char* const adjectives[] = {"Fresh",  "Dried",   "Smoked", "Roasted", "Ground",  "Whole",
                                             "Sweet",  "Salted",  "Frozen", "Canned",  "Raw",     "Toasted",
                                             "Low-fat", "Organic", "Wild",  "Creamy",  "Crushed", "Sliced"};
    static const char* const nouns[] = {"Flour",   "Sugar",    "Butter",  "Peach",    "Almond",  "Chicken breast",
                                        "Oats",    "Rice",     "Tomato",  "Basil",    "Cheddar", "Chocolate Doodle Bar",
                                        "Egg",     "Milk",     "Yogurt",  "Paprika",  "Lentils", "Pecan",
                                        "Honey",   "Cinnamon", "Spinach", "Mushroom", "Salmon",  "Olive oil"};
    static const char* const qualifiers[] = {"", " (store brand)", ", chopped", " in syrup", ", skinless", " mix",
                                             "", ", unsalted", " halves", ""};
    std::mt19937 random(32767);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string name = adjectives[random() % std::size(adjectives)];
        name += ' ';
        name += nouns[random() % std::size(nouns)];
        name += qualifiers[random() % std::size(qualifiers)];
        name += ' ' + std::to_string(i + 1);
        if (name.size() > saporel::NameFieldSize) name.erase(0, name.size() - saporel::NameFieldSize);
        names.push_back(name);
    }
    return names;
}

inline std::string ingredientFileBytes(int count) {
    static const char* const volumes[] = {"cup", "tbs", "tsp", "pint", "quart", "ml"};
    static const char* const weights[] = {"g", "oz", "lb"};
    std::mt19937 random(146);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(count) * saporel::IngredientRecordSize);
    const auto names = ingredientNames(count);
    for (int i = 0; i < count; ++i) {
        saporel::IngredientRecord r;
        r.Name = names[static_cast<std::size_t>(i)];
        r.Qty1 = static_cast<float>(1 + random() % 4) / 2;
        r.Measure1 = volumes[random() % std::size(volumes)];
        r.Qty2 = static_cast<float>(10 + random() % 400);
        r.Measure2 = weights[random() % std::size(weights)];
        r.Calories = static_cast<std::int32_t>(random() % 900);
        r.FatGrams = static_cast<float>(random() % 400) / 10;
        r.Cholesterol = static_cast<std::int32_t>(random() % 300);
        r.Sodium = static_cast<float>(random() % 2000);
        r.TotalCarbs = static_cast<float>(random() % 900) / 10;
        r.Protein = static_cast<float>(random() % 500) / 10;
        r.MeasureKind = saporel::computeMeasureKind(r.Measure1, r.Measure2);
        const auto encoded = saporel::encodeIngredient(r);
        bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    }
    return bytes;
}

// One recipe of `lines` lines (sub headings and their spacer lines included) over `names`.
inline std::string recipeText(const std::string& name, int lines, const std::vector<std::string>& names,
                              std::mt19937& random) {
    static const char* const fractions[] = {"1/8", "1/4", "1/3", "3/8", "1/2", "5/8", "2/3", "3/4", "7/8"};
    static const char* const measures[] = {"cup", "tbs", "tsp", "g", "oz", "lb"};
    std::vector<std::string> stored;
    for (int i = 0; i < lines; ++i) {
        if (i % 12 == 0) {
            if (i > 0) stored.push_back(saporel::makeSubHeadingLine(" "));
            stored.push_back(saporel::makeSubHeadingLine(i == 0 ? "Crust" : "Filling " + std::to_string(i / 12)));
            if (i > 0) ++i;
            continue;
        }
        const std::string& ingredient = names[random() % names.size()];
        const bool fraction = random() % 2 == 0;
        std::string quantity = fraction ? std::to_string(random() % 4) + " " + fractions[random() % 9]
                                        : std::to_string(random() % 10) + "." + std::to_string(random() % 10);
        if (fraction && quantity[0] == '0') quantity.erase(0, 2);
        stored.push_back(saporel::makeIngredientLine(ingredient, fraction, quantity, measures[random() % 6]));
    }
    std::string directions = "Heat the oven.\r\nMix everything in a bowl.";
    for (unsigned k = random() % 4; k > 0; --k) directions += "\r\nStir and bake a while longer.";
    return saporel::makeRecipeText(name, std::to_string(1 + random() % 12), stored, directions);
}

// `count` recipes of 10 to 100 lines (most of them short, as cooks write them) whose
// ingredient lines use ingredients of a table of `ingredientCount` records; the full size
// (2,000 recipes) is about 1 MB.
inline std::string recipeFileText(int count, int ingredientCount = FullIngredients) {
    std::mt19937 random(2000);
    const auto allNames = ingredientNames(ingredientCount);
    // Recipes use the shorter names: cooks pick plain ingredients more often.
    std::vector<std::string> names;
    for (const std::string& n : allNames)
        if (n.size() <= 20) names.push_back(n);
    std::string text;
    for (int i = 0; i < count; ++i) {
        const double u = std::uniform_real_distribution<double>(0, 1)(random);
        const int lines = 10 + static_cast<int>(90 * std::pow(u, 12.0));
        text += recipeText("Recipe " + std::to_string(i + 1), lines, names, random);
    }
    return text;
}

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "saporel-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A measured figure, its baseline from the same run and its goal (a ratio, or an absolute
// time in milliseconds when `baseline` is empty).
struct Goal {
    std::string measured;
    std::string baseline;
    double limit;
    std::string what;
    std::string counter = {}; // compare this counter of the run with `limit` instead of its time
    std::string baselineArgs = {}; // appended to the measured run's arguments to name the baseline run
    std::string minus = {}; // a run with the same arguments whose time is taken off the measured time
};

// Console output as usual, and at the end a table: figure, size, time, baseline, ratio, goal.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Goal> goals) : goals_(std::move(goals)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the minimum stands for the figure (the least disturbed run on a
            // shared machine); without them the single run does.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min") continue;
            const std::string& args = run.run_name.args;
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            const double ms = run.GetAdjustedRealTime() * multiplier(run.time_unit) * 1e3;
            auto at = std::find_if(times_.begin(), times_.end(), [&](const auto& t) { return t.first == name; });
            if (at == times_.end()) times_.emplace_back(name, ms);
            else if (run.run_type == Run::RT_Aggregate) at->second = ms;
            for (const auto& [counter, value] : run.counters)
                if (counter != "bytes_per_second" && counter != "items_per_second") counters_[name][counter] = value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n| figure | size | time (ms) | baseline (ms) | ratio | goal | met |\n");
        std::printf("|---|---|---|---|---|---|---|\n");
        for (const auto& [name, ms] : times_) {
            const auto slash = name.find('/');
            const std::string function = name.substr(0, slash);
            const std::string arg = slash == std::string::npos ? "" : name.substr(slash + 1);
            for (const Goal& goal : goals_) {
                if (goal.measured != function) continue;
                if (!goal.counter.empty()) {
                    const double value = counters_[name][goal.counter];
                    std::printf("| %s | %s | %s = %.1f | | | <= %g | %s |\n", goal.what.c_str(), arg.c_str(),
                                goal.counter.c_str(), value, goal.limit, value <= goal.limit ? "yes" : "NO");
                    continue;
                }
                if (goal.baseline.empty()) {
                    std::printf("| %s | %s | %.3f | | | <= %g ms | %s |\n", goal.what.c_str(), arg.c_str(), ms,
                                goal.limit, ms <= goal.limit ? "yes" : "NO");
                    continue;
                }
                double measured = ms;
                if (!goal.minus.empty()) {
                    const std::string minusName = goal.minus + (arg.empty() ? "" : "/" + arg);
                    const auto part = std::find_if(times_.begin(), times_.end(),
                                                   [&](const auto& t) { return t.first == minusName; });
                    if (part == times_.end()) continue;
                    measured -= part->second;
                }
                const std::string baseName = goal.baseline + (arg.empty() ? "" : "/" + arg) + goal.baselineArgs;
                const auto base = std::find_if(times_.begin(), times_.end(),
                                               [&](const auto& t) { return t.first == baseName; });
                if (base == times_.end()) continue;
                const double ratio = measured / base->second;
                std::printf("| %s | %s | %.3f | %.3f | %.2f | <= %g x | %s |\n", goal.what.c_str(),
                            (arg + goal.baselineArgs).c_str(), measured,
                            base->second, ratio, goal.limit, ratio <= goal.limit ? "yes" : "NO");
            }
        }
        for (const auto& [name, counters] : counters_)
            for (const auto& [counter, value] : counters)
                std::printf("| %s | %s = %.0f |\n", name.c_str(), counter.c_str(), value);
    }

private:
    static double multiplier(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-9;
        case benchmark::kMicrosecond: return 1e-6;
        case benchmark::kMillisecond: return 1e-3;
        default: return 1;
        }
    }
    std::vector<Goal> goals_;
    std::vector<std::pair<std::string, double>> times_; // in the order run
    std::map<std::string, std::map<std::string, double>> counters_;
};

inline int runBenchmarks(int argc, char** argv, std::vector<Goal> goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
