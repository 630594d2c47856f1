#include "import/RecipeMatch.h"

#include "common/Text.h"
#include "nutrition/NutritionTotals.h"
#include "store/MeasureConversion.h"
#include "store/QuantitySelector.h"
#include "usda/FoodSearch.h"
#include "usda/PortionMapping.h"

#include <algorithm>
#include <cmath>

namespace saporel {

namespace {

// Folded words of a Windows-1252 text.
std::vector<std::string> foldedWords(std::string_view text) {
    return splitWords(foldCase(text));
}

// Words that describe how a food is prepared or bought rather than which food it is.
constexpr const char* NoiseWords[] = {
    "FRESH",      "FRESHLY",  "CHOPPED",     "FINELY", "ROUGHLY",  "COARSELY", "DICED",     "SLICED",   "THINLY",
    "MINCED",     "GRATED",   "SOFTENED",    "MELTED", "RIPE",     "GOOD",     "QUALITY",   "ORGANIC",  "FREE",
    "RANGE",      "LARGE",    "SMALL",       "MEDIUM", "EXTRA",    "PLUS",     "ABOUT",     "COLD",     "WARM",
    "HOT",        "ROOM",     "TEMPERATURE", "PACKED", "LIGHTLY",  "FIRMLY",   "BEATEN",    "SIFTED",   "CRUSHED",
    "PEELED",     "TRIMMED",  "HALVED",      "CUBED",  "SHREDDED", "TORN",     "WASHED",    "DRAINED",  "RINSED",
    "PREFERABLY", "HOMEMADE", "STORE",       "BOUGHT", "BEST",     "YOUR",     "FAVOURITE", "FAVORITE", "OF",
    "THE",        "A",        "AN",          "FOR",    "JUICED",   "ZESTED",   "SEEDED",    "DESEEDED", "PITTED",
    "SKINLESS",   "BONELESS", "LEFTOVER",    "HEAPED", "LEVEL",    "VERY",     "NICE",      "CHILLED",  "FROZEN",
    "TINNED",     "CANNED",   "DRIED",
};

bool isNoise(std::string_view word) {
    for (const char* n : NoiseWords)
        if (word == n) return true;
    return false;
}

std::string keyOfWords(std::vector<std::string> words) {
    std::string key;
    for (std::size_t i = 0; i < words.size(); ++i)
        key += (i ? " " : "") + words[i];
    return key;
}

// Which portion of a food a counting word or a size names.
bool portionNames(const std::string& usdaMeasure, std::string_view unit) {
    const std::vector<std::string> words = foldedWords(usdaMeasure);
    const std::string want = foldCase(unit);
    if (want == "EXTRA LARGE") {
        return words.size() >= 2 && words[0] == "EXTRA" && words[1] == "LARGE";
    }
    for (std::size_t i = 0; i < words.size() && i < 3; ++i) {
        if (FoodSearch::singular(words[i]) == want) return !(want == "LARGE" && i > 0 && words[i - 1] == "EXTRA");
    }
    return false;
}

// A measure name in the builder's terms for `unit`, with the amount in it.
struct BuilderAmount {
    std::string unit;
    double amount;
};
BuilderAmount inBuilderTerms(double quantity, std::string_view unit) {
    if (unit == "l") return {"ml", quantity * 1000};
    if (unit == "kg") return {"g", quantity * 1000};
    if (unit == "gallon") return {"quart", quantity * 4};
    if (unit == "fl oz") return {"tbs", quantity * 2};
    if (unit == "pinch" || unit == "dash") return {"tsp", quantity * 0.125};
    return {std::string(unit), quantity};
}

bool isBuilderVolume(std::string_view m) {
    return isVolumeMeasure(m);
}
bool isBuilderWeight(std::string_view m) {
    return isWeightMeasure(m);
}

} // namespace

double convertAmount(double quantity, std::string_view unit, std::string_view measure) {
    const BuilderAmount b = inBuilderTerms(quantity, unit);
    if (b.unit == measure) return b.amount;
    const bool sameKind =
        (isBuilderVolume(b.unit) && isBuilderVolume(measure)) || (isBuilderWeight(b.unit) && isBuilderWeight(measure));
    if (!sameKind) return 0;
    return b.amount * static_cast<double>(MeasureFactor(b.unit, measure));
}

std::vector<std::string> offeredMeasures(const IngredientRecord& record) {
    std::vector<std::string> measures;
    if (record.UniqueMeasure == -1) measures.push_back(trimSpaces(record.Measure1));
    const bool volumes = record.MeasureKind == 0 || record.MeasureKind == 1;
    const bool weights = record.MeasureKind == 0 || record.MeasureKind == 2;
    if (volumes)
        for (const char* m : {"ml", "tsp", "tbs", "cup", "pint", "quart"})
            measures.emplace_back(m);
    if (weights)
        for (const char* m : {"oz", "g", "lb"})
            measures.emplace_back(m);
    return measures;
}

HeldAmount holdAmount(double amount, bool fractions) {
    HeldAmount best;
    if (!(amount > 0)) return best;
    double whole = std::floor(amount);
    if (whole > 1000) whole = 1000;
    double bestError = -1;
    int bestWhole = 0, bestStep = 0;
    for (int w = static_cast<int>(whole); w <= static_cast<int>(whole) + 1 && w <= 1000; ++w) {
        for (int step = 0; step <= 9; ++step) {
            const double value = w + (fractions ? static_cast<double>(fractionValueAt(step)) : step / 10.0);
            if (value <= 0) continue;
            const double error = std::abs(value - amount);
            // Halfway between two steps goes up ("2.25" -> "2.3").
            if (bestError < 0 || error <= bestError + 1e-9) {
                bestError = error;
                bestWhole = w;
                bestStep = step;
            }
        }
    }
    const std::string wholeText = bestWhole > 0 ? std::to_string(bestWhole) : std::string();
    const std::string stepText = fractions ? fractionText(bestStep) : std::to_string(bestStep);
    best.text = QuantityText(wholeText, bestStep > 0 ? stepText : std::string(), fractions);
    const float fraction = fractions ? fractionValueAt(bestStep) : static_cast<float>(bestStep) / 10.0f;
    best.value = static_cast<float>(bestWhole) + fraction;
    return best;
}

std::string nameKey(std::string_view name) {
    std::vector<std::string> words = foldedWords(name);
    for (std::string& w : words)
        w = FoodSearch::singular(w);
    std::sort(words.begin(), words.end());
    return keyOfWords(words);
}

RecipeMatcher::RecipeMatcher(const IngredientTable& stored, const FoodDatabase* database, const FoodSearch* search)
    : m_stored(stored), m_database(database), m_search(search) {
    for (std::size_t i = 0; i < stored.size(); ++i)
        m_storedByKey[nameKey(stored[i].Name)].push_back(i);
    if (search && search->synonyms())
        for (const CookingSynonyms::Entry& e : search->synonyms()->entries())
            m_synonyms.emplace(keyOfWords(e.phrase), &e); // the first line naming a phrase holds
}

const Food* RecipeMatcher::findFood(std::string_view foodText, std::string* query) const {
    if (!m_search || !m_database) return nullptr;
    std::string lastQuery; // the words of the search whose food is returned
    const auto found = [&](const Food* food) {
        if (food && query) *query = lastQuery;
        return food;
    };
    const std::string bytes = utf8ToCp1252(foodText);
    std::vector<std::string> all;
    std::vector<std::string> words;
    for (std::string& w : foldedWords(bytes)) {
        w = FoodSearch::singular(w);
        all.push_back(w);
        if (!isNoise(w)) words.push_back(w);
    }
    const auto firstFound = [&](const std::string& query) -> const Food* {
        lastQuery = query;
        if (const auto it = m_found.find(query); it != m_found.end()) return it->second;
        const std::vector<std::uint32_t> found = m_search->find(query);
        const Food* food = found.empty() ? nullptr : &m_database->foods()[found.front()];
        if (m_found.size() < 20000) m_found.emplace(query, food);
        return food;
    };
    // A food's name is a few words: a long run of words (a sentence, junk) is searched by its
    // last ones only, so that one line never costs more than a few searches.
    constexpr std::size_t MostWords = 6;
    if (all.size() > MostWords) all.erase(all.begin(), all.end() - MostWords);
    if (words.size() > MostWords) words.erase(words.begin(), words.end() - MostWords);
    // A name the database words differently (the lookup's cooking synonyms), as the whole of
    // `phrase`: the food it names, or the first the search finds for its words.
    const auto synonymFood = [&](const std::vector<std::string>& phrase) -> const Food* {
        const auto it = m_synonyms.find(keyOfWords(phrase));
        if (it == m_synonyms.end()) return nullptr;
        const CookingSynonyms::Entry& e = *it->second;
        if (e.ndb.empty()) return firstFound(keyOfWords(e.words));
        lastQuery = keyOfWords(phrase);
        const auto known = m_found.find("#" + e.ndb);
        if (known != m_found.end()) return known->second;
        const Food* food = m_database->findByNdb(e.ndb);
        m_found.emplace("#" + e.ndb, food);
        return food;
    };
    // A synonym with its describing words ("chopped tomatoes").
    for (std::size_t start = 0; start + 1 < all.size(); ++start) {
        if (const Food* f = synonymFood({all.begin() + static_cast<long>(start), all.end()})) return found(f);
    }
    if (words.empty()) return nullptr;

    // The whole name, then shorter and shorter ends of it ("chopped tinned tomatoes" ->
    // "tomatoes"): the food's own word usually comes last.
    for (std::size_t start = 0; start < words.size(); ++start) {
        const std::vector<std::string> tail(words.begin() + static_cast<long>(start), words.end());
        if (const Food* f = synonymFood(tail)) return found(f);
        if (const Food* f = firstFound(keyOfWords(tail))) return found(f);
    }
    // Then its beginnings ("cheddar cheese grated" -> "cheddar cheese").
    for (std::size_t end = words.size() - 1; end > 0; --end) {
        const std::vector<std::string> head(words.begin(), words.begin() + static_cast<long>(end));
        if (const Food* f = firstFound(keyOfWords(head))) return found(f);
    }
    return nullptr;
}

std::optional<std::size_t> RecipeMatcher::fittingPortion(const Food& food, std::string_view unit) const {
    const FoodPortion* portions = m_database->portionsBegin(food);
    const BuilderAmount b = inBuilderTerms(1, unit);
    if (isVolumeUnit(unit) || unit == "pinch" || unit == "dash") {
        std::optional<std::size_t> first;
        for (std::size_t i = 0; i < food.portionCount; ++i) {
            const PortionMeasure m = classifyMeasure(m_database->measureOf(portions[i]));
            if (!m.standard || !isVolumeMeasure(m.measure)) continue;
            if (m.measure == b.unit) return i;
            if (!first) first = i;
        }
        return first;
    }
    if (isWeightUnit(unit)) {
        const std::size_t preferred = defaultPortion(*m_database, food);
        if (food.portionCount > 0) {
            const PortionMeasure m = classifyMeasure(m_database->measureOf(portions[preferred]));
            if (m.standard && isVolumeMeasure(m.measure)) return preferred;
        }
        return food.portionCount; // "100 g"
    }
    if (unit.empty()) {
        // A plain count ("3 eggs"): the portion of one whole thing.
        for (const char* size : {"medium", "large", "whole", "small"}) {
            for (std::size_t i = 0; i < food.portionCount; ++i)
                if (portionNames(m_database->measureOf(portions[i]), size)) return i;
        }
        for (std::size_t i = 0; i < food.portionCount; ++i) {
            const PortionMeasure m = classifyMeasure(m_database->measureOf(portions[i]));
            if (!m.standard && !portionNames(m_database->measureOf(portions[i]), "slice")) return i;
        }
        return std::nullopt;
    }
    for (std::size_t i = 0; i < food.portionCount; ++i)
        if (portionNames(m_database->measureOf(portions[i]), unit)) return i;
    // A tin is what USDA calls a can.
    if (unit == "tin")
        for (std::size_t i = 0; i < food.portionCount; ++i)
            if (portionNames(m_database->measureOf(portions[i]), "can")) return i;
    return std::nullopt;
}

namespace {

// Can `record` take `unit`? The measure it would take, or "".
std::string measureFor(const IngredientRecord& record, std::string_view unit) {
    const std::vector<std::string> offered = offeredMeasures(record);
    if (unit.empty()) {
        // A plain count takes the ingredient's own unit.
        return record.UniqueMeasure == -1 ? trimSpaces(record.Measure1) : std::string();
    }
    if (!isVolumeUnit(unit) && !isWeightUnit(unit)) {
        if (record.UniqueMeasure == -1 && portionNames(trimSpaces(record.Measure1), unit))
            return trimSpaces(record.Measure1);
        if (unit != "pinch" && unit != "dash") return {};
    }
    const BuilderAmount b = inBuilderTerms(1, unit);
    for (const std::string& m : offered)
        if (m == b.unit) return m;
    for (const std::string& m : offered)
        if (convertAmount(1, unit, m) > 0) return m;
    return {};
}

} // namespace

MatchedLine RecipeMatcher::matchWith(const ReadIngredient& line, const IngredientRecord& record, MatchSource source,
                                     std::string_view ndb) const {
    MatchedLine m;
    m.source = source;
    m.record = record;
    m.ndb = std::string(ndb);
    m.note = line.note;
    const auto addNote = [&](const std::string& text) { m.note += (m.note.empty() ? "" : "; ") + text; };
    if (!line.hasQuantity) {
        m.note = "no amount";
        return m;
    }
    if (measureFor(record, line.unit).empty()) {
        addNote("no fitting portion");
        return m;
    }
    // The unit read where the ingredient offers it, otherwise the offered measure of the same
    // kind that holds the amount most closely.
    const bool fractions = !line.decimalWritten;
    std::string bestMeasure;
    HeldAmount bestHeld;
    double bestError = -1;
    double bestAmount = 0;
    const std::string preferred = measureFor(record, line.unit);
    std::vector<std::string> candidates{preferred};
    if (isVolumeUnit(line.unit) || isWeightUnit(line.unit) || line.unit == "pinch" || line.unit == "dash") {
        std::vector<std::string> others;
        for (const std::string& o : offeredMeasures(record))
            if (o != preferred && convertAmount(1, line.unit, o) > 0) others.push_back(o);
        // Measures nearest in size to the one read first (kilograms -> pounds before ounces).
        const auto distance = [&](const std::string& m) { return std::abs(std::log(convertAmount(1, line.unit, m))); };
        std::stable_sort(others.begin(), others.end(),
                         [&](const std::string& a, const std::string& b) { return distance(a) < distance(b); });
        candidates.insert(candidates.end(), others.begin(), others.end());
    }
    for (const std::string& c : candidates) {
        const bool own = !isVolumeMeasure(c) && !isWeightMeasure(c);
        const double amount = own ? line.quantity : convertAmount(line.quantity, line.unit, c);
        if (!(amount > 0) || amount > 1000.9) continue;
        const HeldAmount held = holdAmount(amount, fractions);
        const double error = std::abs(held.value - amount) / amount;
        // The measure read keeps its place unless it cannot hold the amount within 2 % and
        // another one can.
        if (bestError < 0 || (bestError > 0.02 && error <= 0.02)) {
            bestError = error;
            bestMeasure = c;
            bestHeld = held;
            bestAmount = amount;
        }
    }
    if (bestError < 0) {
        addNote("amount too large");
        return m;
    }
    m.counted = true;
    m.measure = bestMeasure;
    m.fractions = fractions;
    m.quantityText = bestHeld.text;
    m.quantity = bestHeld.value;
    const BuilderAmount b = inBuilderTerms(line.quantity, line.unit);
    if (bestMeasure != b.unit && bestMeasure != line.unit && (isVolumeUnit(line.unit) || isWeightUnit(line.unit)))
        addNote(quantityColumnText(line.quantity) + " " + line.unit + " as " + bestMeasure);
    m.amountOff = bestError > 0.02;
    if (bestError > 0.02)
        addNote(cookQuantityText(bestAmount) + " " + bestMeasure + " read, " + bestHeld.text + " " + bestMeasure +
                " held");
    NutritionTotals totals;
    AccumulateLine(totals, record, bestMeasure, bestHeld.value, 1);
    m.calories = totals.Calories;
    return m;
}

MatchedLine RecipeMatcher::match(const ReadIngredient& line) const {
    MatchedLine none;
    none.note = line.note;
    if (line.heading) {
        none.note = "sub heading";
        return none;
    }
    if (line.food.empty()) {
        none.note = "no matching food";
        return none;
    }
    // A stored ingredient of that name whose measures can take the unit.
    const std::string key = nameKey(utf8ToCp1252(line.food));
    if (auto it = m_storedByKey.find(key); it != m_storedByKey.end()) {
        for (std::size_t index : it->second) {
            const IngredientRecord& record = m_stored[index];
            if (!line.hasQuantity || !measureFor(record, line.unit).empty())
                return matchWith(line, record, MatchSource::Stored);
        }
    }
    std::string searched;
    const Food* food = findFood(line.food, &searched);
    if (!food) {
        none.note = "no matching food";
        return none;
    }
    const auto withSearch = [&](MatchedLine m) {
        m.searched = searched;
        return m;
    };
    if (!line.hasQuantity) {
        MatchedLine m;
        m.source = MatchSource::Usda;
        m.ndb = food->ndb;
        m.record = mapPortion(*m_database, *food, defaultPortion(*m_database, *food)).record;
        m.note = "no amount";
        return withSearch(std::move(m));
    }
    const std::optional<std::size_t> portion = fittingPortion(*food, line.unit);
    if (!portion) {
        MatchedLine m;
        m.source = MatchSource::Usda;
        m.ndb = food->ndb;
        m.record = mapPortion(*m_database, *food, defaultPortion(*m_database, *food)).record;
        m.note = (line.note.empty() ? "" : line.note + "; ") + "no fitting portion";
        return withSearch(std::move(m));
    }
    // Whether a stored ingredient of the same name takes the food's place is the import
    // review's decision (import/ImportReview.h), made over all the rows.
    return withSearch(matchWith(line, mapPortion(*m_database, *food, *portion).record, MatchSource::Usda, food->ndb));
}

} // namespace saporel
