#pragma once
// The new-ingredient wizard: eleven steps, one page each (name; first measure and its
// quantity; an optional second measure and its quantity; calories, fat, cholesterol, sodium,
// total carbohydrate, protein), with a sample panel that fills in as the steps are passed.
// Next takes in the step on view (CommitStep) into newIngredient and the panel; Finish takes
// every step in again, checks the figures against each other and stores the ingredient in
// the table, both ingredient lists and Ing.dat.

#include "store/IngredientRecord.h"
#include "store/NutrientFigures.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace saporel {

class NutritionPanel;
class RecipeBook;

class frmIngrediant : public QWidget {
    Q_OBJECT
  public:
    static constexpr int StepCount = 11;
    static constexpr int NoneOption = 11; // "NONE" among the second measures, "Unique" among the first

    frmIngrediant(saporel::RecipeBook& book, QWidget* parent);

    void load(); // the window's load handler; runs once
    bool isLoaded() const { return m_loaded; }

    // Empties every step, the sample panel and the controls, and shows step 1.
    void ResetWizard();
    // Something typed or chosen that Start Over (or leaving the program) would lose.
    bool hasWorkInProgress() const;
    // The help of the step in view, as the Help button gives it while it is enabled (F1).
    void showHelp();
    // Takes the entry of one step into newIngredient and the panel. A refused entry shows its
    // message, lowers `step` by one (so the caller's increment stays on the step) and answers
    // false.
    bool CommitStep(int& step);
    // True for a number not below 0; a refused text brings the "Do it again." message and
    // empties `box`. Empty text is false without a message.
    bool CheckNumberEntry(const QString& text, QLineEdit* box);
    // True when the figures disagree; `message` gets the text of the question.
    bool CheckConsistency(QString* message) const;
    void SetMeasureKind();
    bool IngredientNameExists(const QString& name) const;
    void StoreNewIngredient();
    // Edit mode's Finish: replaces the record being edited (renaming it in the recipes when the
    // cook agrees); false when a file could not be written and nothing changed.
    bool storeEditedIngredient();
    // Sets every step's controls from a record (a looked-up food), takes every step in, and
    // leaves the cook on step 1 with Next and Finish enabled: Next walks through the filled
    // steps, Finish stores through the usual checks.
    void fillSteps(const saporel::IngredientRecord& record);
    // Fills every step from the stored record at `index` and puts the wizard in edit mode:
    // Finish replaces that record in place instead of adding one. Start Over, a finished edit
    // or leaving the wizard ends edit mode.
    void editIngredient(int index);
    bool editing() const { return m_editIndex >= 0; }

    // What the cook sees and what the steps have gathered, for the windows' tests.
    int currentStep() const { return m_currentStep; }
    int pageInFront() const { return m_pageInFront; }
    bool stepDone(int step) const { return m_stepDone.at(static_cast<std::size_t>(step)); }
    const IngredientRecord& newIngredient() const { return m_newIngredient; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void createFrame();
    void createNamePage();
    void createFirstMeasurePage();
    void createQuantityPage(int page, bool second);
    void createSecondMeasurePage();
    void createNutrientPage(int page, const char* boxName, const QString& instruction);
    QFrame* createPage(int index, const QString& instruction);
    QRadioButton* createOption(QWidget* page, const QString& name, const QString& caption, double left, double top,
                               double width);
    void forwardEnter(QWidget* control);
    bool measureOptionKey(QRadioButton* option, int key);
    void editIngredientSteps(int index); // edit mode on, for the record at `index`

    void onNextClicked();
    void onBackClicked();
    void onFinishClicked();
    void onStartOverClicked();
    void onHelpClicked();
    void onLookUpClicked();
    void onNameChanged();
    void onFirstMeasureClicked(int index);
    void onUniqueChanged();
    void onSecondMeasureClicked(int index);
    void onOnesChanged(bool second);
    void onFracChanged(bool second);
    void onFractionsOrDecimalsClicked(bool second, int index);
    void onNutrientChanged(QLineEdit* box);

    bool commitName(int& step);
    bool commitQuantity(int& step, bool second);
    bool commitNutrient(int& step);
    bool takeFigure(QLineEdit* box, double& value);
    void showPage(int index);
    void updateStepLabel();
    void setPanel(const char* label, const QString& text);
    bool secondMeasureIsNone() const;
    bool fractionsMode(bool second) const;
    QLineEdit* nutrientBox(int step) const;
    QWidget* entryOfStep(int step) const;
    void keepFocusOnFrontPage();

    saporel::RecipeBook& m_book;
    bool m_loaded = false;

    int m_currentStep = 0;
    std::array<bool, 12> m_stepDone{}; // index 11 is never set, only cleared with the rest
    bool m_movingForward = false;
    IngredientRecord m_newIngredient;
    int m_editIndex = -1; // the table position of the record being edited, -1 when adding
    float m_fraction1 = 0;
    float m_fraction2 = 0;
    int m_pageInFront = 0;

    QGroupBox* m_frame = nullptr;
    NutritionPanel* m_panel = nullptr;
    std::array<QFrame*, StepCount> m_pages{};
    std::array<QLabel*, StepCount> m_dialogLabels{};
    std::array<QLabel*, StepCount> m_digitLabels{};
    QLabel* m_stepLabel = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_finish = nullptr;
    QPushButton* m_startOver = nullptr;
    QPushButton* m_help = nullptr;

    QLineEdit* m_txtName = nullptr;
    QPushButton* m_lookUp = nullptr;
    // The steps as the lookup filled them: figures still equal to these are USDA's own, which
    // Finish stores without the consistency question.
    std::optional<IngredientRecord> m_lookedUp;
    // The eight figures of today's label for the ingredient being entered or edited (from the
    // lookup, the stored ingredient or "More Nutrients"), stored with it by Finish.
    ExtraNutrients m_extras;
    QPushButton* m_moreNutrients = nullptr; // on view beside the nutrient steps
    void onMoreNutrientsClicked();
    std::array<QRadioButton*, 12> m_optUnits{};
    std::array<QLabel*, 12> m_unitLabels{};
    QFrame* m_picUnique = nullptr;
    QLineEdit* m_txtUnique = nullptr;
    std::array<QRadioButton*, 12> m_opt2ndM{};

    // The two quantity selectors: [0] the first measure's (step 3), [1] the second's (step 5).
    struct QuantitySelector {
        QScrollBar* ones = nullptr;
        QScrollBar* frac = nullptr;
        QLineEdit* onesBox = nullptr;
        QLineEdit* fracBox = nullptr;
        QRadioButton* fractions = nullptr;
        QRadioButton* decimals = nullptr;
        QLabel* decimalPoint = nullptr;
    };
    std::array<QuantitySelector, 2> m_quantity{};

    QLineEdit* m_txtCal = nullptr;
    QLineEdit* m_txtFat = nullptr;
    std::array<QRadioButton*, 2> m_optFatCals{};
    QLineEdit* m_txtChol = nullptr;
    QLineEdit* m_txtSodium = nullptr;
    QLineEdit* m_txtTotalCarbs = nullptr;
    QLineEdit* m_txtProtein = nullptr;
};

} // namespace saporel
