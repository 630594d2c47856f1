#pragma once
// The program-wide state: one instance, owned by the main window and handed to every window
// that reads or writes it. Nothing else in the program is mutable and global, so a test can
// start many fresh programs in one process.

#include "nutrition/NutritionTotals.h"
#include "store/IngredientTable.h"
#include "store/RecipeStore.h"

#include <filesystem>
#include <string>

namespace saporel {

struct AppState {
    // The data files, fixed in the working directory at start-up.
    std::filesystem::path ingredientFile = "Ing.dat";
    std::filesystem::path recipeFile = "Recipe.Dat";

    saporel::IngredientTable IngredientTable;
    std::string RecipeText;
    saporel::RecipeTable RecipeTable;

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
