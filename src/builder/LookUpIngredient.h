#pragma once
// The builder's "Look Up…": the ingredient lookup opened from the recipe builder, its chosen
// food and portion stored as an ingredient by the rules of the wizard's Finish, so that the
// cook goes straight on with the quantity and measure. Kept apart from CalcFrm, which only
// places the button and selects the ingredient this gives back.

#include <QString>

#include <optional>

class QWidget;

namespace saporel {

class RecipeBook;

// Opens the lookup over `parent` on the program's food table (sharedFoodTable) and
// stores the chosen portion through `book`: a name already stored is only given back; a name
// the wizard would refuse, or a failed write, is reported and stores nothing. The name to
// select in the ingredient list, or nothing (cancelled or refused).
std::optional<QString> lookUpIngredient(QWidget* parent, RecipeBook& book);

} // namespace saporel
