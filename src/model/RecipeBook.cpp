/*
 * RecipeBook holds the ingredient table, the extra nutrient figures, the recipe text and its
 * parsed recipes, together with their files, and reports each change through signals. Names in
 * those signals are trimmed and converted from Windows-1252 to QString. Most edits build the new
 * table or text, write it, and take it into memory only when the write succeeds. Nutrient figures
 * are written before the ingredient file, and a rename of recipe lines writes the recipe file
 * first and puts its old bytes back if the ingredient file then fails.
 */
#include "model/RecipeBook.h"

#include "common/Text.h"
#include "model/CodePage.h"

#include <algorithm>
#include <vector>

namespace saporel {

namespace {

QString shown(std::string_view name) {
    return toQString(name); // names are stored as Windows-1252 bytes
}

} // namespace

RecipeBook::RecipeBook(QObject* parent) : QObject(parent) {
    setObjectName("RecipeBook");
}

QStringList sortedIngredientNames(const IngredientTable& table) {
    // The order of compareIgnoreCase, with each name folded once rather than at every comparison:
    // the folded names decide, then the names as written.
    struct Keyed {
        // `folded` is compared first; `name` breaks ties between names that fold to the same text.
        std::string folded, name;
    };
    std::vector<Keyed> names;
    names.reserve(table.size());
    for (const IngredientRecord& record : table.records()) {
        std::string name = trimSpaces(record.Name);
        names.push_back({foldCase(name), std::move(name)});
    }
    std::sort(names.begin(), names.end(), [](const Keyed& a, const Keyed& b) {
        const int folded = a.folded.compare(b.folded);
        // For example, "Apple" and "apple" fold alike, and "Apple" sorts first because its bytes
        // compare lower.
        return folded != 0 ? folded < 0 : a.name < b.name;
    });
    QStringList sorted;
    sorted.reserve(static_cast<qsizetype>(names.size()));
    for (const Keyed& keyed : names)
        sorted.push_back(shown(keyed.name));
    return sorted;
}

FileResult RecipeBook::loadIngredients() {
    const FileResult result = LoadIngredients(m_ingredientFile, m_ingredients);
    // The names are sent even when the load failed, as the table then holds them.
    emit ingredientsLoaded(sortedIngredientNames(m_ingredients));
    return result;
}

NutrientFileReport RecipeBook::loadNutrientFigures() {
    const NutrientFileReport report = loadNutrientFile(m_nutrientFile, m_ingredients, m_figures);
    // This is remembered so that writeNutrientFile can avoid creating a file that would be empty.
    m_nutrientFileOnDisk = report.present;
    return report;
}

bool RecipeBook::writeNutrientFile(const IngredientTable& table, const std::vector<PendingFigures>& pending) {
    bool anyPending = false;
    for (const PendingFigures& p : pending)
        anyPending = anyPending || p.figures.anyKnown();
    // With no file on disk, no figures and none pending, nothing is written and the call counts as
    // success, so a book without extra figures never gets the file.
    if (!m_nutrientFileOnDisk && m_figures.empty() && !anyPending) return true;
    const FileResult result = saveNutrientFile(m_nutrientFile, table, m_figures, pending);
    if (!result) {
        // Callers in this file ignore the return value, so the failure reaches the program through
        // this signal.
        emit nutrientFileNotWritten(QString::fromStdString(result.reason));
        return false;
    }
    m_nutrientFileOnDisk = true;
    return true;
}

FileResult RecipeBook::loadRecipeText() {
    return LoadRecipeText(m_recipeFile, m_recipeText);
}

void RecipeBook::parseRecipes() {
    m_recipes.clear();
    ParseRecipes(m_recipeText, m_recipes);
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_recipes.size()));
    for (const RecipeEntry& entry : m_recipes)
        names.push_back(shown(trimSpaces(entry.Name)));
    emit recipesLoaded(names);
}

FileResult RecipeBook::addIngredientKeptOnWriteFailure(const IngredientRecord& record, const ExtraNutrients& figures) {
    // The figures are written first, against the table as it was, plus this record. The table then
    // changes and the signal goes out before the ingredient file is saved, so the ingredient stays
    // in memory even if that save fails.
    if (figures.anyKnown()) writeNutrientFile(m_ingredients, {{record, figures}});
    AppendIngredient(m_ingredients, record);
    m_figures.set(record.Name, figures);
    emit ingredientAdded(shown(trimSpaces(record.Name)));
    return SaveIngredientFile(m_ingredientFile, m_ingredients);
}

FileResult RecipeBook::addIngredients(const std::vector<IngredientRecord>& records,
                                      const std::vector<ExtraNutrients>& figures) {
    if (records.empty()) return FileResult::success();
    IngredientTable next = m_ingredients;
    for (const IngredientRecord& record : records)
        next.append(record);
    std::vector<PendingFigures> pending;
    // Figures pair with records by index; extra or missing figures are ignored.
    for (std::size_t i = 0; i < records.size() && i < figures.size(); ++i)
        if (figures[i].anyKnown()) pending.push_back({records[i], figures[i]});
    if (!pending.empty()) writeNutrientFile(m_ingredients, pending);
    const FileResult result = SaveIngredientFile(m_ingredientFile, next);
    // When the save fails, the table and the figures in memory stay as they were.
    if (!result) return result;
    m_ingredients = std::move(next);
    for (const PendingFigures& p : pending)
        m_figures.set(p.record.Name, p.figures);
    for (const IngredientRecord& record : records)
        emit ingredientAdded(shown(trimSpaces(record.Name)));
    return result;
}

FileResult RecipeBook::addIngredient(const IngredientRecord& record, const ExtraNutrients& figures) {
    return addIngredients({record}, {figures});
}

FileResult RecipeBook::removeIngredientKeptOnWriteFailure(std::string_view name) {
    // This is checked before the removal, which changes the table.
    const bool found = m_ingredients.findExact(name) >= 0;
    const FileResult result = RemoveIngredient(m_ingredientFile, m_ingredients, name);
    if (found) {
        // Ing.dat first: should the second write not happen, the entry names no ingredient and
        // is dropped at the next load.
        if (m_figures.find(name)) {
            m_figures.erase(name);
            // The rewrite uses the table after the removal, with the entry already gone from the
            // figures.
            writeNutrientFile(m_ingredients);
        }
        // The signal depends only on whether the name was present before, not on the result of the
        // write.
        emit ingredientRemoved(shown(trimSpaces(name)));
    }
    return result;
}

FileResult RecipeBook::replaceIngredient(std::size_t index, const IngredientRecord& record,
                                         const std::optional<ExtraNutrients>& figures) {
    // An index past the end changes nothing and reports success.
    if (index >= m_ingredients.size()) return FileResult::success();
    const std::string oldName = trimSpaces(m_ingredients[index].Name);
    // With no new figures given, the old name's figures follow the record to its new name.
    const ExtraNutrients newFigures = figures ? *figures : m_figures.figuresOf(oldName);
    if (newFigures.anyKnown()) writeNutrientFile(m_ingredients, {{record, newFigures}});
    const FileResult result = saporel::replaceIngredient(m_ingredientFile, m_ingredients, index, record);
    if (!result) return result;
    const bool hadFigures = m_figures.find(oldName) != nullptr;
    m_figures.erase(oldName);
    m_figures.set(record.Name, newFigures);
    // Figures taken away: the old entry may still match the record, so it goes now.
    if (hadFigures && !newFigures.anyKnown()) writeNutrientFile(m_ingredients);
    // Both signals are sent: nutrientFiguresChanged as well, since the figures now sit under the
    // new name.
    emit ingredientReplaced(shown(oldName), shown(trimSpaces(record.Name)));
    emit nutrientFiguresChanged(shown(trimSpaces(record.Name)));
    return result;
}

FileResult RecipeBook::setNutrientFigures(std::string_view name, const ExtraNutrients& figures) {
    // A name not in the table writes nothing and reports success.
    if (m_ingredients.findExact(name) < 0) return FileResult::success();
    // The change is made on a copy, which replaces the figures only after the file is written.
    NutrientFigures next = m_figures;
    next.set(name, figures);
    const FileResult result = saveNutrientFile(m_nutrientFile, m_ingredients, next);
    if (!result) return result;
    m_figures = std::move(next);
    m_nutrientFileOnDisk = true;
    emit nutrientFiguresChanged(shown(trimSpaces(name)));
    return result;
}

int RecipeBook::recipesNamingIngredient(std::string_view name) const {
    return countRecipesNaming(m_recipes, name);
}

RecipeBook::EditOutcome RecipeBook::replaceIngredientRenamingRecipeLines(std::size_t index,
                                                                         const IngredientRecord& record,
                                                                         const std::optional<ExtraNutrients>& figures) {
    EditOutcome outcome;
    if (index >= m_ingredients.size()) return outcome;
    const std::string oldName = trimSpaces(m_ingredients[index].Name);
    const std::string newName = trimSpaces(record.Name);
    int changed = 0;
    RecipeTable renamed = recipesWithIngredientRenamed(m_recipes, oldName, newName, &changed);
    // When no stored recipe names the ingredient, this is an ordinary replace.
    if (changed == 0) {
        outcome.written = replaceIngredient(index, record, figures);
        if (!outcome.written) {
            outcome.failedFile = m_ingredientFile;
            return outcome;
        }
        // No stored recipe changed, but the recipe being built follows the new name.
        emit ingredientRenamedInRecipes(shown(oldName), shown(newName));
        return outcome;
    }

    // The bytes to put back should Ing.dat fail: exactly what the file holds now.
    std::string previousRecipeFile;
    // The recipe file's current bytes are read before it is rewritten, so it can be put back if
    // the ingredient file fails.
    outcome.written = readOrCreateFile(m_recipeFile, previousRecipeFile);
    std::string newText = recipeTextOf(renamed);
    if (outcome.written) outcome.written = SaveRecipeText(m_recipeFile, newText);
    if (!outcome.written) {
        outcome.failedFile = m_recipeFile;
        return outcome;
    }

    IngredientTable replaced = m_ingredients;
    replaced.replaceAt(index, record);
    const ExtraNutrients newFigures = figures ? *figures : m_figures.figuresOf(oldName);
    if (newFigures.anyKnown()) writeNutrientFile(m_ingredients, {{record, newFigures}});
    outcome.written = SaveIngredientFile(m_ingredientFile, replaced);
    if (!outcome.written) {
        outcome.failedFile = m_ingredientFile;
        // The recipe file is put back. If that fails too, the recipes on disk already carry the
        // new name, so memory follows them while the ingredient table keeps the old record.
        outcome.restored = writeFileAtomically(m_recipeFile, previousRecipeFile);
        if (!outcome.restored) {
            outcome.recipesKeptRenamed = true;
            m_recipeText = std::move(newText);
            m_recipes = std::move(renamed);
            emit ingredientRenamedInRecipes(shown(oldName), shown(newName));
        }
        return outcome;
    }

    // Both files are written, so the renamed recipes, the text, the ingredient table and the
    // figures are all taken in together.
    m_recipeText = std::move(newText);
    m_recipes = std::move(renamed);
    m_ingredients = std::move(replaced);
    const bool hadFigures = m_figures.find(oldName) != nullptr;
    m_figures.erase(oldName);
    m_figures.set(newName, newFigures);
    if (hadFigures && !newFigures.anyKnown()) writeNutrientFile(m_ingredients);
    emit ingredientReplaced(shown(oldName), shown(newName));
    emit ingredientRenamedInRecipes(shown(oldName), shown(newName));
    emit nutrientFiguresChanged(shown(newName));
    return outcome;
}

bool RecipeBook::hasRecipe(std::string_view name) const {
    return findRecipe(m_recipes, name) >= 0;
}

FileResult RecipeBook::addRecipe(std::string_view typedName, std::string_view recipe) {
    const FileResult result = AppendRecipe(m_recipeFile, m_recipeText, m_recipes, typedName, recipe);
    // The signal goes out only when the write succeeds.
    if (result) emit recipeAdded(shown(trimSpaces(typedName)));
    return result;
}

FileResult RecipeBook::removeRecipe(std::string_view name) {
    const bool found = hasRecipe(name);
    const FileResult result = RemoveRecipe(m_recipeFile, m_recipeText, m_recipes, name);
    if (result && found) emit recipeRemoved(shown(trimSpaces(name)));
    return result;
}

FileResult RecipeBook::replaceRecipe(std::string_view name, std::string_view typedName, std::string_view recipe) {
    const long i = findRecipe(m_recipes, name);
    // The old name is read before the replace changes m_recipes.
    const QString oldName = i >= 0 ? shown(trimSpaces(m_recipes[static_cast<std::size_t>(i)].Name)) : QString();
    const FileResult result = saporel::replaceRecipe(m_recipeFile, m_recipeText, m_recipes, name, typedName, recipe);
    if (!result) return result;
    // recipeRemoved is sent only when the recipe existed, so replacing a missing name acts as
    // adding one.
    if (i >= 0) emit recipeRemoved(oldName);
    emit recipeAdded(shown(trimSpaces(typedName)));
    return result;
}

} // namespace saporel
