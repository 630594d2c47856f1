#pragma once
// The program's data and the one way to change it. RecipeBook owns the ingredient table, the
// recipe text and table and the paths of the two data files; the windows read from it and ask
// it for changes, and it tells every window what changed through its signals. Each window
// keeps its own lists by listening, so no window touches another window's controls.
//
// Recipe changes and replacing an ingredient are transactional: the new state is built aside,
// written, and made current and announced only when the write succeeded; a failure changes
// nothing and comes back as a value for the caller to report. Adding and removing an ingredient
// deliberately keep the change in memory when the write fails (the next successful rewrite
// stores it); their names say so. Adding an ingredient announces it before Ing.dat is written,
// removing one after.
//
// The book links Qt Core only: it includes nothing of ui/ and no widgets.

#include "common/FileIo.h"
#include "draft/RecipeDraft.h"
#include "store/IngredientTable.h"
#include "store/NutrientFigures.h"
#include "store/RecipeStore.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {

class RecipeBook : public QObject {
    Q_OBJECT
  public:
    explicit RecipeBook(QObject* parent = nullptr);

    // The data files; relative names until the main window fixes them in its directory.
    const std::filesystem::path& ingredientFile() const { return m_ingredientFile; }
    const std::filesystem::path& recipeFile() const { return m_recipeFile; }
    void setIngredientFile(std::filesystem::path file) { m_ingredientFile = std::move(file); }
    void setRecipeFile(std::filesystem::path file) { m_recipeFile = std::move(file); }
    // Nutrients.dat: the eight figures of today's label beyond Ing.dat (store/NutrientFigures.h).
    const std::filesystem::path& nutrientFile() const { return m_nutrientFile; }
    void setNutrientFile(std::filesystem::path file) { m_nutrientFile = std::move(file); }

    const IngredientTable& ingredients() const { return m_ingredients; }
    const std::string& recipeText() const { return m_recipeText; }
    const RecipeTable& recipes() const { return m_recipes; }
    const NutrientFigures& nutrientFigures() const { return m_figures; }

    // ---- start-up -------------------------------------------------------------------------
    // Ing.dat into the table (created empty when missing), then ingredientsLoaded.
    FileResult loadIngredients();
    // Nutrients.dat, after the ingredients: the figures of records still as they were written
    // (none when the file is missing; a damaged file is read as far as it can be).
    NutrientFileReport loadNutrientFigures();
    // Recipe.Dat into the recipe text (created empty when missing).
    FileResult loadRecipeText();
    // The recipe text into a fresh recipe table, then recipesLoaded.
    void parseRecipes();

    // ---- ingredients ----------------------------------------------------------------------
    // Every change that brings an ingredient figures of the eight writes Nutrients.dat first
    // (the new entry beside the old ones) and Ing.dat second; a removal writes Ing.dat first.
    // A crash between the two writes thus leaves figures only where they were written for the
    // record on disk (see store/NutrientFigures.h). A failed write of Nutrients.dat alone does
    // not stop the change: it is announced by nutrientFileNotWritten, and the figures stay in
    // memory for the next save.
    //
    // Appends the record, announces it and writes Ing.dat. The record stays even when the
    // write fails.
    FileResult addIngredientKeptOnWriteFailure(const IngredientRecord& record, const ExtraNutrients& figures = {});
    // Appends the record and writes Ing.dat; announces it only once written. A failed write
    // changes nothing.
    FileResult addIngredient(const IngredientRecord& record, const ExtraNutrients& figures = {});
    // Appends the records in one write of Ing.dat, and announces each once written; a failed
    // write changes nothing. `figures`, when not empty, holds one entry per record.
    FileResult addIngredients(const std::vector<IngredientRecord>& records,
                              const std::vector<ExtraNutrients>& figures = {});
    // Removes the entry whose trimmed Name equals trimmed `name` exactly, announces it and
    // writes Ing.dat (deletes it when no ingredient is left). The removal stays even when the
    // write fails.
    FileResult removeIngredientKeptOnWriteFailure(std::string_view name);
    // Puts `record` in place of entry `index` (same position in the table and the file) and
    // announces it once written; a failed write changes nothing. An index beyond the end
    // changes and writes nothing. `figures` are the record's new eight; none keeps the old ones.
    FileResult replaceIngredient(std::size_t index, const IngredientRecord& record,
                                 const std::optional<ExtraNutrients>& figures = std::nullopt);
    // Only the eight figures of the stored ingredient `name` change (one write of Nutrients.dat;
    // a failed write changes nothing).
    FileResult setNutrientFigures(std::string_view name, const ExtraNutrients& figures);

    // How many stored recipes name the ingredient `name` in their lines (letter case ignored).
    int recipesNamingIngredient(std::string_view name) const;
    // The recipe being built is not stored, yet renaming or deleting an ingredient touches it as
    // well: the main window tells the book how to ask whether its lines name an ingredient, and
    // the questions about a rename or a deletion count it.
    void setUnsavedRecipeCheck(std::function<bool(std::string_view name)> check) { m_unsavedCheck = std::move(check); }
    bool unsavedRecipeNamesIngredient(std::string_view name) const { return m_unsavedCheck && m_unsavedCheck(name); }

    // What an edit touching both data files came to: the first write that failed (its file and
    // reason) and, when Ing.dat failed after Recipe.Dat was written, how putting the previous
    // Recipe.Dat back went.
    struct EditOutcome {
        FileResult written;
        std::filesystem::path failedFile;
        FileResult restored;
        bool recipesKeptRenamed = false; // Recipe.Dat could not be put back; see below
        explicit operator bool() const { return bool(written); }
    };
    // replaceIngredient, and every recipe line naming the entry's old name gets the new one,
    // as one change. Recipe.Dat is written first (once, all renamed recipes together), then
    // Ing.dat; made current and announced only when both were written. When Ing.dat fails, the
    // previous Recipe.Dat bytes are written back, so both files and memory stay as they were.
    // Should that also fail, memory takes the renamed recipes (what Recipe.Dat now holds) and
    // keeps the old ingredient, so memory never differs from the files.
    EditOutcome replaceIngredientRenamingRecipeLines(std::size_t index, const IngredientRecord& record,
                                                     const std::optional<ExtraNutrients>& figures = std::nullopt);

    // ---- recipes ----------------------------------------------------------------------------
    // Looks a recipe up by name (trimmed, letter case ignored), as every recipe lookup does.
    bool hasRecipe(std::string_view name) const;
    // Appends one complete recipe text under `typedName` (stored trimmed).
    FileResult addRecipe(std::string_view typedName, std::string_view recipe);
    // Removes the recipe of that name; the last recipe moves into its place. A name that is
    // not stored rewrites the file unchanged and announces nothing.
    FileResult removeRecipe(std::string_view name);
    // The stored recipe named `name` goes and `recipe` is appended under `typedName`, in one
    // write: the order of removeRecipe then addRecipe (the last recipe moves into the place of
    // the one replaced). Announced as that removal and that addition once written; a failed
    // write changes nothing, on disk or here. A name that is not stored just appends.
    FileResult replaceRecipe(std::string_view name, std::string_view typedName, std::string_view recipe);
    // The same for a draft: its stored form (recipeTextOf) under its name.
    FileResult addRecipe(const RecipeDraft& draft) { return addRecipe(draft.name, recipeTextOf(draft)); }
    FileResult replaceRecipe(std::string_view name, const RecipeDraft& draft) {
        return replaceRecipe(name, draft.name, recipeTextOf(draft));
    }

  signals:
    // Every name is the trimmed stored name.
    void ingredientsLoaded(const QStringList& sortedNames); // in the order of the sorted lists
    void ingredientAdded(const QString& name);
    void ingredientRemoved(const QString& name);
    void ingredientReplaced(const QString& oldName, const QString& newName);
    // Recipe lines naming `oldName` now name `newName` (in stored recipes, or only in the recipe
    // being built); the builder's lines follow.
    void ingredientRenamedInRecipes(const QString& oldName, const QString& newName);
    void recipesLoaded(const QStringList& names); // in table order
    // The eight figures of the ingredient `name` changed (also after a replace or rename).
    void nutrientFiguresChanged(const QString& name);
    // Nutrients.dat could not be written; the figures are kept for the next save.
    void nutrientFileNotWritten(const QString& reason);
    void recipeAdded(const QString& name);
    void recipeRemoved(const QString& name);

  private:
    std::filesystem::path m_ingredientFile = "Ing.dat";
    std::filesystem::path m_recipeFile = "Recipe.Dat";
    std::filesystem::path m_nutrientFile = "Nutrients.dat";
    IngredientTable m_ingredients;
    std::string m_recipeText;
    RecipeTable m_recipes;
    std::function<bool(std::string_view)> m_unsavedCheck;
    NutrientFigures m_figures;
    bool m_nutrientFileOnDisk = false; // Nutrients.dat exists (it must be kept in step)

    // Writes Nutrients.dat from `table` and the figures, with `pending` beside them; nothing
    // when there is nothing to keep in step. Reports a failure through nutrientFileNotWritten.
    bool writeNutrientFile(const IngredientTable& table, const std::vector<PendingFigures>& pending = {});
};

// The ingredient names in the order of every sorted name list (letter case ignored, equal
// names in table order).
QStringList sortedIngredientNames(const IngredientTable& table);

} // namespace saporel
