#pragma once
// The food table of the ingredient lookup and of the recipe import: USDA's foods
// (usda/FoodDatabase.h), the cooks' words for them (usda/FoodSearch.h) and the search over both,
// kept together. The table is compiled into the program as a resource and read the first time
// a window needs it, never at start-up; every window then shares that one reading for the
// program's life. Qt Core only.

#include "usda/FoodDatabase.h"
#include "usda/FoodSearch.h"

#include <QString>

#include <memory>
#include <optional>

namespace saporel {

struct FoodTable {
    FoodTable() = default;
    FoodTable(const FoodTable&) = delete; // the search refers to this very database
    FoodTable& operator=(const FoodTable&) = delete;

    FoodDatabase database;
    CookingSynonyms synonyms;
    std::optional<FoodSearch> search;
};

// Reads the table compiled into the program anew; nullptr (and the reason in `error`) when it
// cannot be read. The program reaches the table through sharedFoodTable; this is for measuring
// and testing the reading itself.
std::unique_ptr<FoodTable> loadFoodTable(QString* error);

// The program's one food table, read the first time any window asks and kept for the program's
// life; nullptr (and the reason in `error`) when it cannot be read, to be tried again at the
// next call.
const FoodTable* sharedFoodTable(QString* error = nullptr);

} // namespace saporel
