#pragma once
// The builder's "Look Up…": the ingredient lookup opened from the recipe builder, its chosen
// food and portion stored as an ingredient by the rules of the wizard's Finish, so that the
// cook goes straight on with the quantity and measure. Kept apart from CalcFrm, which only
// places the button and selects the ingredient this gives back.

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace saporel {

class RecipeBook;
struct FoodTable;

// Opens the lookup over `parent` (reading the food table into `table` the first time) and
// stores the chosen portion through `book`: a name already stored is only given back; a name
// the wizard would refuse, or a failed write, is reported and stores nothing. The name to
// select in the ingredient list, or nothing (cancelled or refused).
std::optional<QString> lookUpIngredient(QWidget* parent, RecipeBook& book, std::shared_ptr<FoodTable>& table);

} // namespace saporel
