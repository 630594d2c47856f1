#pragma once
// The ingredient browser: the stored ingredients in a sorted list; choosing one shows its
// panel for its reference amount, with its one or two measures as the serving size, and
// Delete removes it from the table, Ing.dat and both ingredient lists (the builder's list
// holds the same names in the same order, so the same row goes from both). Edit asks for the
// chosen record to be edited in the wizard (the main window brings the wizard up).

#include "nutrition/NutritionTotals.h"
#include "store/IngredientRecord.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace saporel {

class FullLabelPanel;
class NutritionPanel;
class RecipeBook;
namespace ui {
class ImageButton;
}

class DeleteIngFrm : public QWidget {
    Q_OBJECT
  public:
    DeleteIngFrm(saporel::RecipeBook& book, QWidget* parent);

    void load(); // the window's load handler; runs once
    bool isLoaded() const { return m_loaded; }

    // Copies every stored record whose trimmed Name equals `name` (letter case counts) into
    // BrowsedIngredient, so the last match wins; with none it keeps what it held.
    void FindBrowsedIngredient(const QString& name);
    // Empties the frame caption and the panel: name, serving size and every value line.
    void ResetBrowser();

    const IngredientRecord& browsedIngredient() const { return m_browsedIngredient; }

  signals:
    // Edit was clicked with an ingredient chosen: the table position of its record.
    void editRequested(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // "Egg is used in 2 recipes: Doodle Pancakes, Omelette." or empty when no recipe uses it.
    QString usedInRecipesText(const QString& name) const;
    QString questionText(const QString& name) const;
    void onIngredientChosen();
    void onDeleteClicked();
    void onEditClicked();
    void onCountClicked();
    // The book's ingredient signals; the window loads on its first list entry.
    void onIngredientsLoaded(const QStringList& sortedNames);
    void onIngredientAdded(const QString& name);
    void onIngredientRemoved(const QString& name);
    void onIngredientReplaced(const QString& oldName, const QString& newName);

    saporel::RecipeBook& m_book;
    bool m_loaded = false;
    IngredientRecord m_browsedIngredient;

    QGroupBox* m_frame = nullptr;
    NutritionPanel* m_panel = nullptr;
    FullLabelPanel* m_fullLabel = nullptr; // today's label, shown in its place by FullLabelChk
    QCheckBox* m_fullLabelChk = nullptr;
    QListWidget* m_ingLst = nullptr;
    ui::ImageButton* m_deleteImg = nullptr;
    ui::ImageButton* m_editImg = nullptr;
    QPushButton* m_countCmd = nullptr;
};

} // namespace saporel
