#pragma once
// The recipe builder: the cook names a recipe, sets the servings, picks ingredients with a
// quantity and a measure, and watches the per-serving panel fill in line by line. The recipe
// itself is the builder's RecipeDraft (name, servings, lines, directions, pending line edit,
// totals); the controls only show it and turn the cook's actions into edits of the draft. Its
// lines are shown twice, item for item: as the list of R_IngLst shows them and, in the hidden
// InvisLst, in their stored form; neither list is ever read back. The panel shows the draft's
// totals, running sums kept by the draft (draft/RecipeDraft.h): a line adds its share when it is
// added and takes it away when it is removed; OK after a servings change rescales them. Finish
// and Save stores the draft as a recipe of Recipe.Dat.
//
// Every control carries its design name as objectName. R_IngLst is a widget holding its edit
// area (a read-only QLineEdit) and its list (a QListWidget); both parts carry the name
// "R_IngLst" too, so findChild<QLineEdit*>("R_IngLst") and findChild<QListWidget*>("R_IngLst")
// reach them.

#include "draft/RecipeDraft.h"
#include "store/IngredientRecord.h"

#include <QString>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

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
class FullLabelPanel;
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
        IngredientRecord CurrentIngredient;
        bool NameCheckOn = false;
        bool PromptsOff = false;
        bool EditingStoredRecipe = false; // a recipe from the viewer is being taken over
        float AppliedServings = 0;        // servings the draft's totals are worked out for
        float SelectedServings = 0;       // servings chosen on the scroll bar
        bool SaveCancelled = false;       // Cancel in the name-conflict dialog during Finish and Save
    };

    CalcFrm(saporel::RecipeBook& book, QWidget* parent);

    void load(); // the window's load handler; runs once
    bool isLoaded() const { return m_loaded; }

    void startOver();
    // The viewer's Edit: Start Over, then the recipe of `draft` with the viewer's servings,
    // per-serving panel, lines and directions, ready to be changed and saved again.
    void takeOverRecipe(const saporel::RecipeDraft& draft);
    void ResetBuilder();
    // A name, a line or directions that a reset would lose.
    bool hasWorkInProgress() const;
    // The builder's help, as its Help button gives it while it is enabled (F1).
    void showHelp();
    // The lines of an imported recipe (its foods already stored), added as a block by the rule
    // of addLineBlock; into an empty builder also its name, servings and directions.
    void addImportedRecipe(const saporel::RecipeDraft& imported);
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
    // Lines added as a block (an imported recipe, a sub heading) by the rule of addLineBlock
    // (draft/RecipeDraft.h); each ingredient line adds its share to the totals when its
    // ingredient is stored (looked up by name, letter case ignored). Build the lines with
    // ingredientLine and subHeadingLine of draft/RecipeDraft.h.
    void addLines(const std::vector<saporel::RecipeLine>& lines);
    // Takes the share of one stored ingredient line away from the draft's totals.
    void SubtractLine(const std::string& storedForm);
    // The draft's totals made those of the servings chosen (OK after a servings change).
    void RescaleTotals();

    const WindowState& windowState() const { return m_w; }
    // The recipe being built: name, servings, lines with their pending edit, directions and
    // totals. The lists R_IngLst and InvisLst show its lines and the panel its totals; none of
    // them is read back.
    const saporel::RecipeDraft& draft() const { return m_draft; }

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
    QString promptText(int index) const; // the guidance text `index`, or what to do while no ingredient is stored
    void refreshIngredientPrompt();
    void stopFlash();
    int lineCount() const;
    // The lists follow the draft's lines: one inserted or removed at `position`, or all anew.
    void showLineInserted(int position);
    void showLineRemoved(int position);
    void showAllLines();
    void showServings(const QString& text);
    // Adds or (with sign -1) takes away the share of one stored ingredient line, and shows the
    // totals when it counted.
    void accumulateStoredLine(const std::string& storedForm, float sign);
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
    void onLookUpIngClicked();
    void onRecipeLineClicked(QListWidgetItem* item);
    void editLine(int position);
    void onAddSubToggled(bool checked);
    void onHelpClicked();
    void onImportClicked();
    void onFinishClicked();
    // The name-conflict dialog's Replace (or Change To keeping the name) chose to replace the
    // stored recipe of `name`: Finish and Save then puts the new version in its stead in one
    // write, and no dialog asks again.
    bool replacesStoredRecipe(const std::string& name) const;
    // Tells the cook that Recipe.Dat could not be written, naming the file and the reason.
    void reportRecipeFileFailure(const saporel::FileResult& result);
    void onStartOverClicked();

    saporel::RecipeBook& m_book;
    bool m_loaded = false;
    WindowState m_w;
    RecipeDraft m_draft; // the recipe being built; the widgets show it

    // Row of IngLst that was selected when the mouse went down on it: a click on the row that
    // was already selected changes nothing, so the click itself runs the handler.
    int m_ingRowAtPress = -1;
    bool m_changingLines = false; // the program is changing the recipe lists
    bool m_changedToName = false; // Change To gave the recipe another name in the name conflict
    std::string m_replacedName;   // the stored recipe the cook chose to replace, until reset

    QGroupBox* m_frame = nullptr;
    QGroupBox* m_directionsFrame = nullptr;
    QLabel* m_directionsLbl = nullptr;
    QPushButton* m_addCmd = nullptr;
    QPushButton* m_lookUpIngBtn = nullptr; // "Look Up…" beside IngLst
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
    FullLabelPanel* m_fullLabel = nullptr; // today's label, shown in its place by FullLabelChk
    QCheckBox* m_fullLabelChk = nullptr;
};

} // namespace saporel
