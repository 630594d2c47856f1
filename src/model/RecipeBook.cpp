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
    std::vector<std::string> names;
    names.reserve(table.size());
    for (const IngredientRecord& record : table.records())
        names.push_back(trimSpaces(record.Name));
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return compareIgnoreCase(a, b) < 0; });
    QStringList sorted;
    sorted.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names)
        sorted.push_back(shown(name));
    return sorted;
}

FileResult RecipeBook::loadIngredients() {
    const FileResult result = LoadIngredients(m_ingredientFile, m_ingredients);
    emit ingredientsLoaded(sortedIngredientNames(m_ingredients));
    return result;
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

FileResult RecipeBook::addIngredientKeptOnWriteFailure(const IngredientRecord& record) {
    AppendIngredient(m_ingredients, record);
    emit ingredientAdded(shown(trimSpaces(record.Name)));
    return SaveIngredientFile(m_ingredientFile, m_ingredients);
}

FileResult RecipeBook::addIngredients(const std::vector<IngredientRecord>& records) {
    if (records.empty()) return FileResult::success();
    IngredientTable next = m_ingredients;
    for (const IngredientRecord& record : records)
        next.append(record);
    const FileResult result = SaveIngredientFile(m_ingredientFile, next);
    if (!result) return result;
    m_ingredients = std::move(next);
    for (const IngredientRecord& record : records)
        emit ingredientAdded(shown(trimSpaces(record.Name)));
    return result;
}

FileResult RecipeBook::addIngredient(const IngredientRecord& record) {
    return addIngredients({record});
}

FileResult RecipeBook::removeIngredientKeptOnWriteFailure(std::string_view name) {
    const bool found = m_ingredients.findExact(name) >= 0;
    const FileResult result = RemoveIngredient(m_ingredientFile, m_ingredients, name);
    if (found) emit ingredientRemoved(shown(trimSpaces(name)));
    return result;
}

FileResult RecipeBook::replaceIngredient(std::size_t index, const IngredientRecord& record) {
    if (index >= m_ingredients.size()) return FileResult::success();
    const QString oldName = shown(trimSpaces(m_ingredients[index].Name));
    const FileResult result = saporel::replaceIngredient(m_ingredientFile, m_ingredients, index, record);
    if (result) emit ingredientReplaced(oldName, shown(trimSpaces(record.Name)));
    return result;
}

int RecipeBook::recipesNamingIngredient(std::string_view name) const {
    return countRecipesNaming(m_recipes, name);
}

RecipeBook::EditOutcome RecipeBook::replaceIngredientRenamingRecipeLines(std::size_t index,
                                                                         const IngredientRecord& record) {
    EditOutcome outcome;
    if (index >= m_ingredients.size()) return outcome;
    const std::string oldName = trimSpaces(m_ingredients[index].Name);
    const std::string newName = trimSpaces(record.Name);
    int changed = 0;
    RecipeTable renamed = recipesWithIngredientRenamed(m_recipes, oldName, newName, &changed);
    if (changed == 0) {
        outcome.written = replaceIngredient(index, record);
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
    outcome.written = readOrCreateFile(m_recipeFile, previousRecipeFile);
    std::string newText = recipeTextOf(renamed);
    if (outcome.written) outcome.written = SaveRecipeText(m_recipeFile, newText);
    if (!outcome.written) {
        outcome.failedFile = m_recipeFile;
        return outcome;
    }

    IngredientTable replaced = m_ingredients;
    replaced.replaceAt(index, record);
    outcome.written = SaveIngredientFile(m_ingredientFile, replaced);
    if (!outcome.written) {
        outcome.failedFile = m_ingredientFile;
        outcome.restored = writeFileAtomically(m_recipeFile, previousRecipeFile);
        if (!outcome.restored) {
            outcome.recipesKeptRenamed = true;
            m_recipeText = std::move(newText);
            m_recipes = std::move(renamed);
            emit ingredientRenamedInRecipes(shown(oldName), shown(newName));
        }
        return outcome;
    }

    m_recipeText = std::move(newText);
    m_recipes = std::move(renamed);
    m_ingredients = std::move(replaced);
    emit ingredientReplaced(shown(oldName), shown(newName));
    emit ingredientRenamedInRecipes(shown(oldName), shown(newName));
    return outcome;
}

bool RecipeBook::hasRecipe(std::string_view name) const {
    return findRecipe(m_recipes, name) >= 0;
}

FileResult RecipeBook::addRecipe(std::string_view typedName, std::string_view recipe) {
    const FileResult result = AppendRecipe(m_recipeFile, m_recipeText, m_recipes, typedName, recipe);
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
    const QString oldName = i >= 0 ? shown(trimSpaces(m_recipes[static_cast<std::size_t>(i)].Name)) : QString();
    const FileResult result = saporel::replaceRecipe(m_recipeFile, m_recipeText, m_recipes, name, typedName, recipe);
    if (!result) return result;
    if (i >= 0) emit recipeRemoved(oldName);
    emit recipeAdded(shown(trimSpaces(typedName)));
    return result;
}

} // namespace saporel
