#pragma once
// The ingredient lookup dialog, opened by the new-ingredient wizard and by the recipe builder:
// the cook types words of a food's name, picks a food and one of its portions, sees that
// portion's Nutrition Facts, and OK hands the portion back as an ingredient record for the
// window that opened it (the wizard fills its steps from it, the builder stores it). The food table
// (usda/FoodDatabase.h) is compiled into the program as a resource and read the first time
// the lookup opens, never at start-up.

#include "usda/FoodDatabase.h"
#include "usda/FoodSearch.h"
#include "usda/PortionMapping.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace saporel {

class NutritionPanel;

// The food table with its search, kept together for the program's life once read.
struct FoodTable {
    FoodTable() = default;
    FoodTable(const FoodTable&) = delete; // the search refers to this very database
    FoodTable& operator=(const FoodTable&) = delete;

    FoodDatabase database;
    CookingSynonyms synonyms;
    std::optional<FoodSearch> search;
    // What the lookup showed when it last closed, shown again when it reopens: the words
    // typed and the food chosen among their results (an index into the table, or -1). The
    // table itself never changes; only this memory of the lookup does.
    mutable QString lastQuery;
    mutable std::int64_t lastFood = -1;
};
// Reads the table compiled into the program; nullptr (and the reason in `error`) when it
// cannot be read.
std::unique_ptr<FoodTable> loadFoodTable(QString* error);
// The program's one food table, read by the first lookup of any window and kept for the
// program's life, so that every lookup shares it and its last query; nullptr (and the reason
// in `error`) when it cannot be read, to be tried again at the next lookup.
std::shared_ptr<FoodTable> sharedFoodTable(QString* error);

class FoodLookup : public QDialog {
    Q_OBJECT
  public:
    // USDA's citation, shown wherever the program shows data taken from the database.
    static const char* const Citation;

    FoodLookup(const FoodTable& table, QWidget* parent);

    // The chosen portion; meaningful when the dialog was accepted.
    const LookedUpIngredient& chosen() const { return m_chosen; }
    // Starts the search with these words, as if the cook had typed them.
    void setSearchText(const QString& words);
    // Selects the food of USDA number `ndb` when the search lists it.
    void selectFood(const std::string& ndb);
    // USDA's number of the chosen food; meaningful when the dialog was accepted.
    std::string chosenNdb() const;
    // Foods listed in FoodLst, as indexes into the table (for tests).
    const std::vector<std::uint32_t>& listedFoods() const { return m_listed; }

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onSearchChanged();
    void onFoodChanged();
    void onPortionChanged();
    const Food* currentFood() const;

    const FoodTable& m_table;
    std::vector<std::uint32_t> m_listed;
    LookedUpIngredient m_chosen;

    QLineEdit* m_search = nullptr;
    QListWidget* m_foods = nullptr;
    QListWidget* m_portions = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_missing = nullptr;
    NutritionPanel* m_panel = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace saporel
