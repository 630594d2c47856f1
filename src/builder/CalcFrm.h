#pragma once
// The recipe builder: the cook names a recipe, sets the servings, picks ingredients with a
// quantity and a measure, and watches the per-serving panel fill in line by line. Every line
// lives twice, item for item: as shown in the list of R_IngLst and in its stored form in the
// hidden InvisLst, which is what a saved recipe holds. The totals are running sums: a line
// adds its share when it is added and takes it away when it is removed; OK after a servings
// change rescales them. Finish and Save turns the lists into a recipe of Recipe.Dat.
//
// Every control carries its design name as objectName. R_IngLst is a widget holding its edit
// area (a read-only QLineEdit) and its list (a QListWidget); both parts carry the name
// "R_IngLst" too, so findChild<QLineEdit*>("R_IngLst") and findChild<QListWidget*>("R_IngLst")
// reach them.

#include "model/RecipeDraft.h"
#include "nutrition/NutritionTotals.h"
#include "store/IngredientRecord.h"

#include <QString>
#include <QWidget>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace saporel {

struct FileResult;
struct ImportedRecipe;
class NutritionPanel;
class RecipeBook;
namespace ui {
class ReversedScrollBar;
}

class CalcFrm : public QWidget {
    Q_OBJECT
  public:
    // The window-level state, by its design names.
    struct WindowState {
        int PromptIndex = 0;
        std::array<QString, 8> Prompts;
        float Quantity = 0;
        float FractionValue = 0;
        float ServingsCount = 0;
        IngredientRecord CurrentIngredient;
        NutritionTotals RecipeTotals;
        bool NameCheckOn = false;
        bool PromptsOff = false;
        // The choice made in the recipe-line dialog, and where the next added line goes.
        bool InsertLineChosen = false;
        bool DeleteLineChosen = false;
        bool ReplaceLineChosen = false;
        int LinePosition = 0;
        bool EditingStoredRecipe = false; // a recipe from the viewer is being taken over
        float AppliedServings = 0;        // servings the totals are worked out for
        float SelectedServings = 0;       // servings chosen on the scroll bar
        bool SaveCancelled = false;       // Cancel in the name-conflict dialog during Finish and Save
    };

    CalcFrm(saporel::RecipeBook& book, QWidget* parent);

    void load(); // the window's load handler; runs once
    bool isLoaded() const { return m_loaded; }

    void StartOver();
    // The viewer's Edit: Start Over, then the recipe of `draft` with the viewer's servings,
    // per-serving panel, lines and directions, ready to be changed and saved again.
    void TakeOverRecipe(const saporel::RecipeDraft& draft);
    void ResetBuilder();
    // A name, a line or directions that a reset would lose.
    bool hasWorkInProgress() const;
    // The lines of an imported recipe, added as "Add This Ingredient" and "Sub Heading" add
    // typed ones (at a pending insert position, else at the end); into an empty builder also its
    // name, servings and directions.
    void addImportedRecipe(const saporel::ImportedRecipe& recipe);
    // Gives the bold face of a sub heading to its shown line.
    static void markSubHeading(QListWidgetItem* item, const std::string& stored);

    // An ingredient renamed in the stored recipes is renamed in the recipe being built as well,
    // so that saving it never writes back a name that no longer exists. Both ask the lines only:
    // a line names an ingredient as a stored recipe's line does (trimmed, letter case ignored).
    bool linesNameIngredient(const std::string& name) const;
    void renameIngredientInLines(const QString& oldName, const QString& newName);

    // Copies into CurrentIngredient the ingredient whose trimmed name equals `text` (letter case
    // ignored, the last match wins); keeps the old one when none matches.
    void FindIngredient(const QString& text);
    void FillMeasureList();
    // Takes the share of one stored ingredient line away from the totals.
    void SubtractLine(const std::string& storedForm);
    void RescaleTotals();

    const WindowState& windowState() const { return m_w; }
    // Tests set up states that the controls reach only through long paths.
    WindowState& windowState() { return m_w; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createGuidance();
    void createNameAndServings();
    void createQuantitySelector();
    void createMeasureList();
    void createLists();
    void createButtons();

    void showPrompt(int index);
    void stopFlash();
    int lineCount() const;
    void appendLine(const QString& shown, const std::string& stored);
    void insertLine(int position, const QString& shown, const std::string& stored);
    void removeLine(int position);
    QString selectedIngredient() const;
    bool fractionsMode() const;
    void clearQuantitySelector();
    void takeOverViewedRecipe();

    void onNameChanged();
    void onServingsChanged(int value);
    void onOkClicked();
    void runOkSteps();
    void onFlashTick();
    void onDirectionsChanged();
    void onIngLstSelectionChanged();
    void onIngLstItemClicked(QListWidgetItem* item);
    void pickIngredient();
    void onMeasureChosen();
    void onModeToggled(bool checked);
    void onOnesChanged(int value);
    void onFracChanged(int value);
    void onAddClicked();
    void onRecipeLineClicked(QListWidgetItem* item);
    void editLine(int position);
    void onAddSubToggled(bool checked);
    void onHelpClicked();
    void onImportClicked();
    void onFinishClicked();
    // The name-conflict dialog's Replace: the stored recipe of the builder's name goes.
    void removeStoredVersion();
    // Tells the cook that Recipe.Dat could not be written, naming the file and the reason.
    void reportRecipeFileFailure(const saporel::FileResult& result);
    void onStartOverClicked();

    saporel::RecipeBook& m_book;
    bool m_loaded = false;
    WindowState m_w;
    RecipeDraft m_draft; // what the name change takes over while EditingStoredRecipe is set

    // Row of IngLst that was selected when the mouse went down on it: a click on the row that
    // was already selected changes nothing, so the click itself runs the handler.
    int m_ingRowAtPress = -1;
    bool m_changingLines = false; // the program is changing the recipe lists
    bool m_changedToName = false; // Change To gave the recipe another name in the name conflict

    QGroupBox* m_frame = nullptr;
    QGroupBox* m_directionsFrame = nullptr;
    QLabel* m_directionsLbl = nullptr;
    QPushButton* m_addCmd = nullptr;
    QLineEdit* m_nameTxt = nullptr;
    ui::ReversedScrollBar* m_servingsVs = nullptr;
    QLabel* m_servingsLbl = nullptr;
    QPushButton* m_okCmd = nullptr;
    QLabel* m_flashImg = nullptr;
    QTimer* m_flashTmr = nullptr;
    QListWidget* m_ingLst = nullptr;
    QGroupBox* m_quantityFrame = nullptr;
    QRadioButton* m_fractionsOpt = nullptr;
    QRadioButton* m_decimalsOpt = nullptr;
    ui::ReversedScrollBar* m_onesVs = nullptr;
    QLineEdit* m_onesTxt = nullptr;
    QLabel* m_dLbl = nullptr;
    QLabel* m_fracTxt = nullptr;
    ui::ReversedScrollBar* m_fracVs = nullptr;
    QComboBox* m_measureLst = nullptr;
    QCheckBox* m_addSubChk = nullptr;
    QWidget* m_rIngLst = nullptr;
    QLineEdit* m_rIngEdit = nullptr;
    QListWidget* m_rIngList = nullptr;
    QComboBox* m_invisLst = nullptr;
    QPlainTextEdit* m_directionsTxt = nullptr;
    QPushButton* m_startOverCmd = nullptr;
    QPushButton* m_finishCmd = nullptr;
    QPushButton* m_helpCmd = nullptr;
    QPushButton* m_importBtn = nullptr;
    NutritionPanel* m_panel = nullptr;
};

} // namespace saporel
