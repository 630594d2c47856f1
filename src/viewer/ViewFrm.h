#pragma once
// The recipe viewer: a drop-down list of the stored recipes; choosing one shows its title, the
// servings it makes, its lines with sub headings, its directions and its per-serving panel,
// recomputed from the current ingredient records. The recipe on view is a RecipeDraft built
// from the book; the controls show it, Print prints it and Edit hands it to the builder, so
// nothing is read back from a label or a list. From here a recipe is printed, deleted, or
// handed back to the builder for editing.
//
// One display runs at a time: a recipe chosen while another is being shown is shown once the
// first display has finished. A name that is not stored, or a stored text without the marks
// the display needs, leaves an empty display and a message, never a half-read recipe.

#include "draft/RecipeDraft.h"
#include "nutrition/NutritionTotals.h"
#include "store/IngredientRecord.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace saporel {

class FullLabelPanel;
class NutritionPanel;
class RecipeBook;
struct PrintedRecipe;
namespace ui {
class ImageButton;
class PrintSurface;
} // namespace ui

class ViewFrm : public QWidget {
    Q_OBJECT
  public:
    ViewFrm(saporel::RecipeBook& book, QWidget* parent);
    ~ViewFrm() override;

    void load(); // the window's load handler; runs once
    bool isLoaded() const { return m_loaded; }

    // The recipe list, kept in step with the book's recipe signals.
    void addRecipeName(const QString& name); // sorted, selects nothing
    // Removes every entry equal to `name` (letter case ignored). When the entry on view goes,
    // the list selects nothing and the display is emptied.
    void removeRecipeName(const QString& name);
    // The servings text of the recipe on view, as stored ("4", "1/2").
    QString ServingsText() const { return m_servingsText; }

    // Chooses the entry that sorts first, which shows it; nothing when the list is empty.
    void showFirstRecipe();

    void ResetViewer();
    // The list's selection handler: shows the entry chosen in RecipeLst.
    void ShowRecipe();
    std::string FindRecipeBody(const QString& name) const;
    // Sets LineIngredientFound and, when found, LineIngredient.
    void FindLineIngredient(std::string_view name);

    const saporel::NutritionTotals& ViewerTotals() const { return m_viewerTotals; }
    // What the last display worked out, as far as it got: per-serving totals and servings.
    const saporel::NutritionTotals& ViewedRecipeTotals() const { return m_draft.totals; }
    float ViewedServings() const { return m_viewedServings; }

  signals:
    // Edit: the recipe on view, to be taken over by the builder.
    void editRequested(const saporel::RecipeDraft& draft);

  public:
    // The printout goes to the surface this returns (owned by the caller) instead of the
    // default printer (tests).
    using PrintSurfaceFactory = std::function<ui::PrintSurface*()>;
    void setPrintSurfaceFactory(PrintSurfaceFactory factory) { m_printSurfaceFactory = std::move(factory); }
    bool isPrinting() const { return m_printing; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the display last reached.
    enum class Shown { Nothing, Complete, MissingIngredient, Unreadable };

    void createControls();
    void createImageButtons();
    void displayChosenRecipe();
    void onRecipeIndexChanged(int index);
    void onRecipeActivated(int index);
    void onPrintClicked();
    void onEditClicked();
    void onDeleteClicked();
    bool refuseIncompleteDisplay(const QString& action);
    void handOverToBuilder();
    void showDirections();
    // A recipe left the book: its entry goes, and the first remaining recipe is shown.
    void onRecipeRemoved(const QString& name);
    PrintedRecipe printedRecipe() const;
    void printOnDefaultPrinter(const PrintedRecipe& recipe);
    void offerPdf(const PrintedRecipe& recipe, const QString& why);
    bool printOn(ui::PrintSurface& surface, const PrintedRecipe& recipe);

    saporel::RecipeBook& m_book;
    bool m_loaded = false;

    QGroupBox* m_frame = nullptr;
    NutritionPanel* m_panel = nullptr;
    FullLabelPanel* m_fullLabel = nullptr; // today's label, shown in its place by FullLabelChk
    QCheckBox* m_fullLabelChk = nullptr;
    QLabel* m_label1 = nullptr;
    QComboBox* m_recipeLst = nullptr;
    QLabel* m_titleLbl = nullptr;
    QListWidget* m_rIngLst = nullptr;
    QPlainTextEdit* m_directionsTxt = nullptr;
    QComboBox* m_invisLst = nullptr;
    ui::ImageButton* m_printImg = nullptr;
    ui::ImageButton* m_editImg = nullptr;
    ui::ImageButton* m_deleteImg = nullptr;

    saporel::NutritionTotals m_viewerTotals;
    // The recipe on view, as stored, with the totals of the lines shown: what the lists and
    // the panel show, what Edit hands over and what Print prints.
    saporel::RecipeDraft m_draft;
    int m_linesShown = 0; // lines shown before an ingredient that is no longer stored
    float m_viewedServings = 0;
    QString m_servingsText;
    saporel::IngredientRecord m_lineIngredient;
    bool m_lineIngredientFound = false;

    Shown m_shown = Shown::Nothing;
    QString m_shownName;         // the entry the display belongs to
    QString m_missingIngredient; // the ingredient the display stopped at
    bool m_displaying = false;
    bool m_displayAgain = false;
    bool m_displayStale = false;     // an ingredient or recipe line it shows was changed meanwhile
    bool m_indexJustChanged = false; // the entry chosen by the cook was shown already
    bool m_printing = false;
    PrintSurfaceFactory m_printSurfaceFactory;
};

} // namespace saporel
