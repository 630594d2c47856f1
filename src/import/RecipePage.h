#pragma once
// Recipes from saved web pages: the schema.org Recipe data a page carries in its
// <script type="application/ld+json"> blocks, or a .json file of such data. QtCore only (its
// JSON reader); no widgets. The recipe comes back as a plain text recipe (title, yield,
// "Ingredients", the lines, "Directions", the steps) that the text reader takes in like a
// pasted one, so the cook sees and can correct what was read.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace saporel {

// Files larger than this are not read.
inline constexpr qint64 RecipeFileLimit = 32 * 1024 * 1024;

struct PageRecipe {
    QString title;
    QString yield;
    QStringList ingredients;
    QStringList directions; // steps, and the names of step sections
};

// The Recipe of a page's JSON-LD blocks (or of a whole JSON document when `wholeJson`);
// false when there is none.
bool readRecipeData(const QByteArray& bytes, bool wholeJson, PageRecipe& recipe);

// The recipe as text for the reader.
QString recipeAsText(const PageRecipe& recipe);

// Text with its HTML tags removed and its character references decoded ("&amp;" "&#39;"
// "&frac12;" "&#x2153;").
QString plainTextOfHtml(const QString& html);

// What an opened file gives the import: the text to read, or the message to show.
struct OpenedFile {
    bool ok = false;
    QString text;    // the recipe text
    QString message; // why there is none
};
OpenedFile readRecipeFile(const QString& path);

} // namespace saporel
