// Matching read lines to ingredients: stored ones first, then USDA foods; the amounts the
// builder can hold; and the reading and matching figures over the labelled line set.

#include "import/RecipeMatch.h"
#include "import/IngredientReader.h"
#include "usda/FoodDatabase.h"
#include "usda/FoodSearch.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace saporel;

namespace {

// The food table as the program reads it: the database and the search with its cooking synonyms.
struct Foods {
    FoodDatabase database;
    CookingSynonyms synonyms;
    std::optional<FoodSearch> search;
};

const Foods& foods() {
    static const Foods* table = [] {
        auto* t = new Foods;
        std::string error;
        EXPECT_TRUE(t->database.parse(coretest::readBytes(SAPOREL_FOOD_TABLE), &error)) << error;
        EXPECT_TRUE(t->synonyms.parse(coretest::readBytes(SAPOREL_COOKING_SYNONYMS), &error)) << error;
        t->search.emplace(t->database, &t->synonyms);
        return t;
    }();
    return *table;
}

IngredientRecord storedRecord(const char* name, float qty1, const char* measure1, float qty2, const char* measure2,
                              int calories, bool unique = false) {
    IngredientRecord r;
    r.Name = name;
    r.Qty1 = qty1;
    r.Measure1 = measure1;
    r.Qty2 = qty2;
    r.Measure2 = measure2;
    r.Calories = calories;
    r.MeasureKind = computeMeasureKind(measure1, measure2);
    r.UniqueMeasure = unique ? -1 : 0;
    return r;
}

std::string description(const MatchedLine& m) {
    const Food* f = foods().database.findByNdb(m.ndb);
    return f ? f->description : std::string();
}

TEST(RecipeMatch, StoredIngredientComesBeforeTheDatabase) {
    IngredientTable stored;
    stored.append(storedRecord("Flour, All-Purpose", 1, "cup", 125, "g", 455));
    stored.append(storedRecord("Eggs", 1, "large", 50, "g", 72, true));
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);

    // Letter case, plural and word order aside.
    MatchedLine m = matcher.match(readIngredientLine("2 cups all-purpose flour, sifted"));
    EXPECT_EQ(m.source, MatchSource::Stored);
    EXPECT_EQ(m.record.Name, "Flour, All-Purpose");
    EXPECT_EQ(m.measure, "cup");
    EXPECT_EQ(m.quantityText, "2");
    EXPECT_EQ(m.calories, 910);

    // A weight the stored flour offers through its second measure.
    m = matcher.match(readIngredientLine("250g plain flour"));
    EXPECT_EQ(m.source, MatchSource::Usda) << "plain flour is another name";
    m = matcher.match(readIngredientLine("250g all-purpose flour"));
    EXPECT_EQ(m.source, MatchSource::Stored);
    EXPECT_EQ(m.measure, "g");
    EXPECT_EQ(m.quantityText, "250");

    m = matcher.match(readIngredientLine("3 eggs"));
    EXPECT_EQ(m.source, MatchSource::Stored);
    EXPECT_EQ(m.measure, "large");
    EXPECT_EQ(m.calories, 216);

    // A unit the stored eggs cannot take: the database's eggs, by their volume portion.
    m = matcher.match(readIngredientLine("1 cup eggs"));
    EXPECT_EQ(m.source, MatchSource::Usda);
    EXPECT_TRUE(m.counted);
    EXPECT_EQ(m.measure, "cup");
}

TEST(RecipeMatch, DatabaseFoodsWithTheirFittingPortion) {
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    struct Case {
        const char* line;
        const char* descriptionStart;
        const char* measure;
        const char* quantity;
    };
    const Case cases[] = {
        {"2 cloves garlic, minced", "Garlic, raw", "clove", "2"},
        {"3 large eggs", "Egg, whole, raw", "large", "3"},
        {"1 1/2 cups whole milk", "Milk, whole", "cup", "1 1/2"},
        {"100g/3½oz caster sugar", "Sugars, granulated", "g", "100"},
        {"1 litre chicken stock", "Soup, chicken broth", "ml", "1000"},
        {"2.5 kg potatoes", "Potatoes", "lb", "5.5"},
        {"a pinch of salt", "Salt, table", "tsp", "1/8"},
        {"4 fl oz orange juice", "Orange juice", "tbs", "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MatchedLine m = matcher.match(readIngredientLine(c.line));
        EXPECT_EQ(m.source, MatchSource::Usda);
        EXPECT_EQ(description(m).rfind(c.descriptionStart, 0), 0u) << description(m);
        EXPECT_TRUE(m.counted) << m.note;
        EXPECT_EQ(m.measure, c.measure);
        EXPECT_EQ(m.quantityText, c.quantity);
    }
    // Not counted, and why.
    EXPECT_EQ(matcher.match(readIngredientLine("salt and pepper to taste")).note, "no amount");
    EXPECT_EQ(matcher.match(readIngredientLine("2 cups xyzzyqua")).note, "no close food");
    EXPECT_FALSE(matcher.match(readIngredientLine("1 jar garlic")).counted);
}

TEST(RecipeMatch, HeldAmountsAndTheirNote) {
    EXPECT_EQ(holdAmount(1.5, true).text, "1 1/2");
    EXPECT_EQ(holdAmount(0.333, true).text, "1/3");
    EXPECT_EQ(holdAmount(2.25, false).text, "2.3");
    EXPECT_EQ(holdAmount(0.01, true).text, "1/8");
    EXPECT_EQ(holdAmount(1000, true).text, "1000");

    IngredientTable stored;
    stored.append(storedRecord("Salt", 1, "tsp", 6, "g", 0));
    const RecipeMatcher matcher(stored, nullptr, nullptr);
    const MatchedLine m = matcher.match(readIngredientLine("1/16 tsp salt"));
    EXPECT_EQ(m.quantityText, "1/8");
    EXPECT_NE(m.note.find("held"), std::string::npos) << m.note;
    EXPECT_EQ(matcher.match(readIngredientLine("2 tsp salt")).note, "");
}

// ---- the labelled line set -------------------------------------------------------------------

struct LabelledLine {
    std::string line, quantity, unit;
    std::vector<std::string> foods; // empty: none in the database
};

std::vector<LabelledLine> labelledLines() {
    std::ifstream in(std::string(SAPOREL_TEST_DATA) + "/import/ingredient-lines.tsv");
    std::vector<LabelledLine> lines;
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream s(text);
        for (std::string field; std::getline(s, field, '\t');)
            fields.push_back(field);
        fields.resize(4);
        LabelledLine l{fields[0], fields[1], fields[2], {}};
        if (fields[3] != "-") {
            std::stringstream f(fields[3]);
            for (std::string food; std::getline(f, food, '|');)
                l.foods.push_back(food);
        }
        lines.push_back(std::move(l));
    }
    return lines;
}

TEST(RecipeMatch, ReadingAndMatchingFiguresOverTheLabelledLines) {
    const std::vector<LabelledLine> lines = labelledLines();
    ASSERT_GE(lines.size(), 300u);
    const IngredientTable stored;
    const RecipeMatcher matcher(stored, &foods().database, &*foods().search);
    int readRight = 0, withFood = 0, matchedRight = 0;
    for (const LabelledLine& l : lines) {
        const ReadIngredient r = readIngredientLine(l.line);
        const std::string quantity = r.hasQuantity ? quantityColumnText(r.quantity) : std::string();
        if (quantity == l.quantity && r.unit == l.unit)
            ++readRight;
        else
            ADD_FAILURE() << "read: " << l.line << " -> [" << quantity << "] [" << r.unit << "]";
        if (l.foods.empty()) continue;
        ++withFood;
        const std::string found = description(matcher.match(r));
        bool right = false;
        for (const std::string& f : l.foods)
            right = right || found.rfind(f, 0) == 0;
        if (right)
            ++matchedRight;
        else
            std::printf("match: %s -> %s\n", l.line.c_str(), found.c_str());
    }
    const double reading = 100.0 * readRight / static_cast<double>(lines.size());
    const double matching = 100.0 * matchedRight / static_cast<double>(withFood);
    std::printf("reading: %d of %zu lines right (%.1f %%); matching: %d of %d lines right (%.1f %%)\n", readRight,
                lines.size(), reading, matchedRight, withFood, matching);
    EXPECT_GE(reading, 97.0);
    EXPECT_GE(matching, 85.0);
}

} // namespace
