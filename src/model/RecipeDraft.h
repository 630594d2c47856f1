#pragma once
// A recipe on its way from the viewer back into the builder for editing: a plain value with
// everything the builder takes over, so that neither window reads the other's controls.

#include "nutrition/NutritionTotals.h"

#include <QString>
#include <QStringList>

namespace saporel {

struct RecipeDraft {
    QString name;            // the recipe's name as listed
    QString servingsText;    // as stored: "4", "1/2"
    float servings = 0;      // its value
    QStringList storedLines; // every line's stored form, in order
    QStringList shownLines;  // every line's shown text, item for item (empty where none was shown)
    NutritionTotals totals;  // per serving, as the viewer worked them out
    bool hasTotals = false;  // the viewer's panel shows them: the recipe has an ingredient line
    QString directions;      // line breaks as '\n'
};

} // namespace saporel
