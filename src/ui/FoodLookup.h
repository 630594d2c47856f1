#pragma once
// The ingredient lookup dialog, opened by the new-ingredient wizard and by the recipe builder:
// the cook types words of a food's name, picks a food and one of its portions, sees that
// portion's Nutrition Facts, and OK hands the portion back as an ingredient record for the
// window that opened it (the wizard fills its steps from it, the builder stores it). It searches
// the program's food table (model/FoodTable.h). Reopened, it shows what it showed when it last
// closed: the words typed and the food chosen among their results.

#include "model/FoodTable.h"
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
