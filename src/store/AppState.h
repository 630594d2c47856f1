#pragma once
// The program-wide state that is not data: one instance, owned by the main window. The data
// (ingredients, recipes, file paths) belong to the RecipeBook.

#include "nutrition/NutritionTotals.h"

namespace saporel {

struct AppState {
    // The choice made in the recipe-line dialog, and where the next added line goes.
    bool InsertLineChosen = false;
    bool DeleteLineChosen = false;
    bool ReplaceLineChosen = false;
    int LinePosition = 0;

    bool EditingStoredRecipe = false; // the builder is taking over a recipe from the viewer
    NutritionTotals ViewedRecipeTotals;
    float ViewedServings = 0;
    float AppliedServings = 0;
    float SelectedServings = 0;
    bool SaveCancelled = false;
};

} // namespace saporel
