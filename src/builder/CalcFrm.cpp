#include "builder/CalcFrm.h"

#include "builder/EditFrm.h"
#include "builder/LookUpIngredient.h"
#include "builder/RecipeImport.h"
#include "builder/SameFrm.h"
#include "builder/SubHeadFrm.h"
#include "common/SharedProcs.h"
#include "common/Text.h"
#include "model/CodePage.h"
#include "model/FoodTable.h"
#include "model/RecipeBook.h"
#include "store/MeasureConversion.h"
#include "store/QuantitySelector.h"
#include "store/RecipeDisplay.h"
#include "store/RecipeStore.h"
#include "ui/Fonts.h"
#include "ui/FullLabelPanel.h"
#include "ui/HelpWindows.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"
#include "ui/NameLists.h"
#include "ui/NutritionPanel.h"
#include "ui/ReversedScrollBar.h"
#include "ui/StorableText.h"
#include "ui/Twips.h"
#include "ui/WorkWindowSize.h"
#include "usda/PortionMapping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <vector>

namespace saporel {

namespace {

constexpr int MaxNameLength = 50;

const char* const PromptTexts[8] = {
    "First type in the name of your recipe.",
    "Select the number of servings in this recipe. Then press the OK button.",
    "Now select an ingedient from the list of possible ingrediants.",
    "Select the quantity of this ingredient.  You can use fraction or decimal values. Fractions are default.",
    "Now select the measure used.",
    ("Press the Add this Ingredient button to the right.  If it's the Last Ingredient, type in you directions then "
     "press the Finish and Save button."),
    "Now type in your insrtuctions for preparing this.",
    "After you've entered all the instructions, press the finish button.",
};

const char* const ServingsReminder = "Remember to press the OK button after changing the servings.";

// Asked to pick an ingredient while none is stored yet (a first start), the cook adds one first.
const QString NoIngredientsPrompt = QStringLiteral(
    "There are no ingredients yet. Press Look Up\u2026 under the list to add one, then select it from the "
    "list of possible ingredients.");

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, double left, double top, double width,
                  double height, const QFont& font) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(font);
    ui::placeTwips(label, left, top, width, height);
    return label;
}

// A white, bordered, centred box as the quantity and servings texts use.
QLabel* makeValueBox(QWidget* parent, const char* name, double left, double top, double width, double height) {
    QLabel* label = makeLabel(parent, name, {}, left, top, width, height, ui::uiFont("Arial", 12, true));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, double left, double top,
                        double width, double height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    ui::placeTwips(button, left, top, width, height);
    return button;
}

// The frame that blinks around the OK button: a bright double border, transparent inside.
QPixmap flashPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(230, 30, 30), 4));
    painter.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 6, 6);
    painter.setPen(QPen(QColor(255, 210, 0), 2));
    painter.drawRoundedRect(QRectF(5, 5, size.width() - 10, size.height() - 10), 4, 4);
    return picture;
}

// Labels inside the disabled guidance frame keep their own colours: the frame is disabled only
// so that it takes no input.
void keepColoursWhenDisabled(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    label->setPalette(palette);
}

std::string trimmedText(const QString& text) {
    return trimSpaces(saporel::fromQString(text));
}

} // namespace

CalcFrm::CalcFrm(RecipeBook& book, QWidget* parent) : QWidget(parent), m_book(book) {
    setObjectName("CalcFrm");
    setFont(ui::defaultFont());
    resize(ui::twips(ui::WorkWindowWidth), ui::twips(ui::WorkWindowHeight));

    m_frame = new QGroupBox(this);
    m_frame->setObjectName("CalcFrame");
    m_frame->setGeometry(0, 0, width(), height());

    // Created first so that the controls created after it stand on top of it.
    m_panel = new NutritionPanel(NutritionPanel::Variant::Builder, m_frame);
    m_panel->createAdditionalInformation(m_frame);
    // Today's label for the lines of the draft, per serving of the servings shown.
    m_fullLabel = new FullLabelPanel(NutritionPanel::Variant::Builder, m_frame);
    m_fullLabel->setSource(m_panel, [this] {
        std::vector<std::string> stored;
        stored.reserve(m_draft.lines.size());
        for (const RecipeLine& line : m_draft.lines)
            stored.push_back(line.stored);
        return labelOfLines(stored, m_book.ingredients(), m_book.nutrientFigures(), m_draft.servings);
    });
    connect(m_panel, &NutritionPanel::captionsChanged, m_fullLabel, &FullLabelPanel::refresh);
    connect(&m_book, &RecipeBook::nutrientFiguresChanged, m_fullLabel, &FullLabelPanel::refresh);

    createGuidance();
    createNameAndServings();
    createQuantitySelector();
    createMeasureList();
    createLists();
    createButtons();
    m_fullLabelChk = createFullLabelCheck(m_frame, 7875, 7350, m_panel, m_fullLabel);

    // The stored forms of the lines, never shown; it sits with the panel as the design has it.
    m_invisLst = new QComboBox(m_panel);
    m_invisLst->setObjectName("InvisLst");
    m_invisLst->hide();

    // Tab follows the guidance: name, servings, OK, the ingredient (and the buttons under its list),
    // its quantity and measure, Add, the recipe lines, the directions, then the buttons at the bottom.
    QWidget* const order[] = {m_nameTxt,       m_servingsVs, m_okCmd,        m_ingLst,       m_lookUpIngBtn,
                              m_importBtn,     m_onesTxt,    m_onesVs,       m_fractionsOpt, m_decimalsOpt,
                              m_fracVs,        m_measureLst, m_addCmd,       m_addSubChk,    m_rIngList,
                              m_directionsTxt, m_finishCmd,  m_startOverCmd, m_helpCmd,      m_fullLabelChk};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    ui::pressButtonsOnEnter(this);
    // In view, the keys go to the name first, as the first guidance text asks.
    ui::focusOnShow(this, [this] { return m_nameTxt; });
}

void CalcFrm::createGuidance() {
    m_directionsFrame = new QGroupBox(m_frame);
    m_directionsFrame->setObjectName("DirectionsFrame");
    ui::placeTwips(m_directionsFrame, 120, 60, 5550, 900);
    QLabel* heading =
        makeLabel(m_directionsFrame, "Label1", "Directions:", 120, 150, 1200, 270, ui::uiFont("Arial", 9, true, true));
    keepColoursWhenDisabled(heading, Qt::blue);
    m_directionsLbl =
        makeLabel(m_directionsFrame, "DirectionsLbl", {}, 1320, 120, 4140, 720, ui::uiFont("Arial", 9, true));
    m_directionsLbl->setWordWrap(true);
    m_directionsLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    keepColoursWhenDisabled(m_directionsLbl, Qt::black);

    auto* frame3 = new QGroupBox(m_frame);
    frame3->setObjectName("Frame3");
    ui::placeTwips(frame3, 5790, 60, 1950, 900);
    m_addCmd = makeButton(frame3, "Addcmd", "Add This Ingredient", 105, 180, 1740, 600);
    m_addCmd->setFont(ui::uiFont("Arial", 9, true));
    connect(m_addCmd, &QPushButton::clicked, this, &CalcFrm::onAddClicked);
}

void CalcFrm::createNameAndServings() {
    makeLabel(m_frame, "Label17", "Name Of Recipe", 120, 1050, 2600, 240, ui::uiFont("Arial", 9, true));
    m_nameTxt = new QLineEdit(m_frame);
    m_nameTxt->setObjectName("NameTxt");
    m_nameTxt->setFont(ui::uiFont("Arial", 9.75, true));
    ui::placeTwips(m_nameTxt, 120, 1290, 2640, 360);
    ui::guardStorableText(m_nameTxt, TextField::Name);
    connect(m_nameTxt, &QLineEdit::textChanged, this, &CalcFrm::onNameChanged);
    connect(m_nameTxt, &QLineEdit::returnPressed, this, [this] { m_servingsVs->setFocus(); });

    makeLabel(m_frame, "Label22", "Number of Servings", 120, 1740, 2600, 240, ui::uiFont("Arial", 9, true));
    m_servingsVs = new ui::ReversedScrollBar(m_frame);
    m_servingsVs->setObjectName("ServingsVs");
    m_servingsVs->setRange(1, 1000);
    m_servingsVs->setValue(10); // as the design leaves it, so the first reset changes nothing here
    ui::placeTwips(m_servingsVs, 120, 1995, 255, 660);
    connect(m_servingsVs, &QScrollBar::valueChanged, this, &CalcFrm::onServingsChanged);

    m_servingsLbl = makeValueBox(m_frame, "ServingsLbl", 480, 2130, 900, 390);

    // The blinking frame stands behind the OK button and frames it.
    m_flashImg = new QLabel(m_frame);
    m_flashImg->setObjectName("FlashImg");
    m_flashImg->setScaledContents(true);
    m_flashImg->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui::placeTwips(m_flashImg, 1500, 2010, 1260, 630);
    m_flashImg->setPixmap(flashPicture(m_flashImg->size()));
    m_flashImg->hide();
    m_okCmd = makeButton(m_frame, "OkCmd", "OK", 1620, 2100, 1020, 450);
    m_okCmd->setFont(ui::uiFont("Arial", 9.75, true));
    m_flashImg->stackUnder(m_okCmd);
    connect(m_okCmd, &QPushButton::clicked, this, &CalcFrm::onOkClicked);

    m_flashTmr = new QTimer(this);
    m_flashTmr->setObjectName("FlashTmr");
    m_flashTmr->setInterval(800);
    connect(m_flashTmr, &QTimer::timeout, this, &CalcFrm::onFlashTick);
}

void CalcFrm::createQuantitySelector() {
    makeLabel(m_frame, "Label3", "Quantity", 2940, 1050, 2500, 240, ui::uiFont("Arial", 9, true));
    m_quantityFrame = new QGroupBox(m_frame);
    m_quantityFrame->setObjectName("QuantityFrame");
    ui::placeTwips(m_quantityFrame, 2940, 1260, 2580, 1440);
    m_quantityFrame->setAutoFillBackground(true);
    QPalette grey = m_quantityFrame->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    m_quantityFrame->setPalette(grey);

    m_fractionsOpt = new QRadioButton("Fractions", m_quantityFrame);
    m_fractionsOpt->setObjectName("F_DOpt(0)");
    ui::placeTwips(m_fractionsOpt, 90, 120, 1200, 285);
    m_decimalsOpt = new QRadioButton("Decimals", m_quantityFrame);
    m_decimalsOpt->setObjectName("F_DOpt(1)");
    ui::placeTwips(m_decimalsOpt, 1320, 120, 1200, 285);
    m_fractionsOpt->setChecked(true);
    connect(m_fractionsOpt, &QRadioButton::toggled, this, &CalcFrm::onModeToggled);
    connect(m_decimalsOpt, &QRadioButton::toggled, this, &CalcFrm::onModeToggled);

    m_onesVs = new ui::ReversedScrollBar(m_quantityFrame);
    m_onesVs->setObjectName("OnesVs");
    m_onesVs->setRange(0, 1000);
    ui::placeTwips(m_onesVs, 90, 480, 255, 840);
    connect(m_onesVs, &QScrollBar::valueChanged, this, &CalcFrm::onOnesChanged);
    // The whole part may be typed as well as set on its bar (120 g should not take 120 clicks).
    m_onesTxt = new QLineEdit(m_quantityFrame);
    m_onesTxt->setObjectName("OnesTxt");
    m_onesTxt->setFont(ui::uiFont("Arial", 12, true));
    m_onesTxt->setAlignment(Qt::AlignCenter);
    ui::placeTwips(m_onesTxt, 390, 690, 870, 420);
    ui::typeIntoScrollBar(m_onesTxt, m_onesVs, 1000);

    m_dLbl = makeLabel(m_quantityFrame, "DLbl", ".", 1260, 420, 255, 720, ui::uiFont("Arial", 27.75, true));
    m_dLbl->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    m_dLbl->hide();

    m_fracTxt = makeValueBox(m_quantityFrame, "FracTxt", 1515, 690, 690, 420);
    m_fracVs = new ui::ReversedScrollBar(m_quantityFrame);
    m_fracVs->setObjectName("FracVs");
    m_fracVs->setRange(0, 9);
    ui::placeTwips(m_fracVs, 2250, 480, 255, 840);
    connect(m_fracVs, &QScrollBar::valueChanged, this, &CalcFrm::onFracChanged);
}

void CalcFrm::createMeasureList() {
    makeLabel(m_frame, "Label11", "Measurement", 5640, 1050, 2100, 240, ui::uiFont("Arial", 9, true));
    m_measureLst = new QComboBox(m_frame);
    m_measureLst->setObjectName("MeasureLst");
    m_measureLst->setFont(ui::uiFont("Arial", 9.75, true));
    ui::placeTwips(m_measureLst, 5640, 1290, 2100, 360);
    m_measureLst->installEventFilter(this);
    connect(m_measureLst, &QComboBox::currentIndexChanged, this, &CalcFrm::onMeasureChosen);
    connect(m_measureLst, &QComboBox::activated, this, &CalcFrm::onMeasureChosen);

    auto* frame2 = new QGroupBox(m_frame);
    frame2->setObjectName("Frame2");
    ui::placeTwips(frame2, 5640, 1710, 2100, 660);
    QLabel* hint = makeLabel(frame2, "Label26", "** To delete or edit a Recipe Ingredient click it below **", 60, 60,
                             1980, 560, ui::uiFont("Arial", 8.25, true));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);

    m_addSubChk = new QCheckBox("Add a Sub Heading", m_frame);
    m_addSubChk->setObjectName("AddSubchk");
    m_addSubChk->setFont(ui::uiFont("Arial", 9, true));
    ui::placeTwips(m_addSubChk, 5640, 2430, 2100, 300);
    connect(m_addSubChk, &QCheckBox::toggled, this, &CalcFrm::onAddSubToggled);
}

void CalcFrm::createLists() {
    makeLabel(m_frame, "Label18", "Possible Ingredients", 120, 2820, 2640, 240, ui::uiFont("Arial", 9, true));
    m_ingLst = new QListWidget(m_frame);
    m_ingLst->setObjectName("IngLst");
    ui::placeTwips(m_ingLst, 120, 3060, 2640, 4110);
    m_ingLst->installEventFilter(this);
    m_ingLst->viewport()->installEventFilter(this);
    // Selecting an entry (a click, the arrow keys, or the program) picks it; the focus alone
    // makes an entry current without selecting it and picks nothing.
    connect(m_ingLst, &QListWidget::itemSelectionChanged, this, &CalcFrm::onIngLstSelectionChanged);
    connect(m_ingLst, &QListWidget::itemClicked, this, &CalcFrm::onIngLstItemClicked);
    // The list follows the stored ingredients.
    connect(&m_book, &RecipeBook::ingredientsLoaded, m_ingLst, &QListWidget::addItems);
    connect(&m_book, &RecipeBook::ingredientAdded, this, [this](const QString& name) {
        ui::addSortedName(m_ingLst, name);
        refreshIngredientPrompt();
    });
    connect(&m_book, &RecipeBook::ingredientRemoved, this, [this](const QString& name) {
        ui::removeName(m_ingLst, name);
        refreshIngredientPrompt();
    });
    connect(&m_book, &RecipeBook::ingredientReplaced, this, [this](const QString& oldName, const QString& newName) {
        ui::removeName(m_ingLst, oldName);
        ui::addSortedName(m_ingLst, newName);
    });

    connect(&m_book, &RecipeBook::ingredientRenamedInRecipes, this,
            [this](const QString& oldName, const QString& newName) { renameIngredientInLines(oldName, newName); });

    // Under the list: an ingredient not stored yet is looked up and stored from here, without the
    // wizard; a whole recipe comes in from pasted text or a saved web page.
    m_lookUpIngBtn = makeButton(m_frame, "LookUpIngBtn", QStringLiteral("Look Up\u2026"), 120, 7200, 1260, 420);
    connect(m_lookUpIngBtn, &QPushButton::clicked, this, &CalcFrm::onLookUpIngClicked);
    m_importBtn = makeButton(m_frame, "ImportRecipeBtn", "Import Recipe\u2026", 1500, 7200, 1260, 420);
    m_importBtn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(m_importBtn, &QPushButton::clicked, this, &CalcFrm::onImportClicked);

    makeLabel(m_frame, "Label19", "Recipe Ingredients", 2940, 2820, 4800, 240, ui::uiFont("Arial", 9, true));
    m_rIngLst = new QWidget(m_frame);
    m_rIngLst->setObjectName("R_IngLst");
    ui::placeTwips(m_rIngLst, 2940, 3060, 4800, 2400);
    auto* layout = new QVBoxLayout(m_rIngLst);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The program writes the edit area (the ingredient being added); the cook picks in IngLst.
    m_rIngEdit = new QLineEdit(m_rIngLst);
    m_rIngEdit->setObjectName("R_IngLst");
    m_rIngEdit->setReadOnly(true);
    m_rIngEdit->setFocusPolicy(Qt::NoFocus);
    m_rIngList = new QListWidget(m_rIngLst);
    m_rIngList->setObjectName("R_IngLst");
    m_rIngList->setFont(ui::uiFont("Arial", 9));
    layout->addWidget(m_rIngEdit);
    layout->addWidget(m_rIngList, 1);
    // The arrow keys, Home and End only move the selection; Enter or Space on a line opens its
    // dialog, a click opens it at once.
    m_rIngList->installEventFilter(this);
    connect(m_rIngList, &QListWidget::itemClicked, this, &CalcFrm::onRecipeLineClicked);

    makeLabel(m_frame, "Label20", "Directions For Preparation", 2940, 5520, 4800, 240, ui::uiFont("Arial", 9, true));
    m_directionsTxt = new QPlainTextEdit(m_frame);
    m_directionsTxt->setObjectName("DirectionsTxt");
    m_directionsTxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_directionsTxt->setTabChangesFocus(true); // Tab moves on, as in any form
    ui::placeTwips(m_directionsTxt, 2940, 5760, 4800, 1260);
    ui::guardStorableText(m_directionsTxt, TextField::Directions);
    connect(m_directionsTxt, &QPlainTextEdit::textChanged, this, &CalcFrm::onDirectionsChanged);
}

void CalcFrm::createButtons() {
    auto* frame1 = new QGroupBox(m_frame);
    frame1->setObjectName("Frame1");
    ui::placeTwips(frame1, 2940, 7020, 4800, 630);
    m_startOverCmd = makeButton(frame1, "cmdStartOver", "Start Over", 90, 120, 1440, 420);
    m_finishCmd = makeButton(frame1, "cmdFinish", "Finish and Save", 1680, 120, 1440, 420);
    m_helpCmd = makeButton(frame1, "Command1", "Help !", 3270, 120, 1440, 420);
    connect(m_startOverCmd, &QPushButton::clicked, this, &CalcFrm::onStartOverClicked);
    connect(m_finishCmd, &QPushButton::clicked, this, &CalcFrm::onFinishClicked);
    connect(m_helpCmd, &QPushButton::clicked, this, &CalcFrm::onHelpClicked);
}

void CalcFrm::load() {
    if (m_loaded) return;
    m_loaded = true;
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenWidth = s ? s->geometry().width() : width();
    if (width() > screenWidth)
        ui::showMessage(this, "Helpful Tip",
                        "This program runs best at screen resolutions of 800x600 or greater.\r\n"
                        "If you don't know how to change to this, consult Windows Help under SCREEN "
                        "RESOLUTION, CHANGING.",
                        ui::MsgIcon::Information);
    move((screenWidth - width()) / 2, 0);
    ResetBuilder();
}

// ---- reset -------------------------------------------------------------------------------

bool CalcFrm::hasWorkInProgress() const {
    return !trimSpaces(m_draft.name).empty() || lineCount() > 0 || !trimSpaces(m_draft.directions).empty();
}

void CalcFrm::onStartOverClicked() {
    // Only the cook's own click asks; saving and the viewer's Edit start over without a word.
    if (lineCount() > 0 &&
        ui::showMessage(this, "Start Over?",
                        "Start over and lose the recipe you are building?\r\nIts lines and directions are not saved.",
                        ui::MsgIcon::Question, ui::MsgButtons::YesNoDefaultNo) != ui::MsgResult::Yes)
        return;
    startOver();
}

void CalcFrm::startOver() {
    m_w.EditingStoredRecipe = false;
    ResetBuilder();
    m_nameTxt->setFocus();
}

void CalcFrm::ResetBuilder() {
    m_draft = RecipeDraft{};
    m_w.PromptsOff = false;
    m_panel->ClearPanel();
    m_frame->setTitle({});
    for (int i = 0; i < 8; ++i)
        m_w.Prompts[static_cast<std::size_t>(i)] = PromptTexts[i];

    m_onesTxt->clear();
    m_fracTxt->clear();
    m_dLbl->hide();
    m_fractionsOpt->setChecked(true);

    m_directionsTxt->clear();
    m_nameTxt->clear();
    m_directionsFrame->setTitle({});

    m_ingLst->setEnabled(true);
    m_ingLst->setCurrentRow(-1);
    m_ingLst->clearSelection();

    m_rIngLst->setEnabled(true);
    m_measureLst->setEnabled(true);
    {
        const QSignalBlocker blocker(m_measureLst);
        m_measureLst->clear();
    }
    m_invisLst->clear();
    m_directionsFrame->setEnabled(false);

    m_quantityFrame->setTitle({});
    m_quantityFrame->setEnabled(true);
    m_fractionsOpt->setChecked(true);
    m_onesVs->setValue(0);
    m_fracVs->setValue(0);

    m_servingsVs->setValue(10);
    showServings("1");
    // The servings change does not run when the bar already stood at 10, so the chosen count
    // is set here as well.
    m_w.SelectedServings = 1;

    m_rIngEdit->clear();
    {
        const QSignalBlocker blocker(m_rIngList);
        m_rIngList->clear();
    }

    m_finishCmd->setEnabled(true);
    m_okCmd->setEnabled(true);
    m_nameTxt->setEnabled(true);
    m_addCmd->setEnabled(true);

    m_panel->additionalFatLine()->clear();
    m_panel->additionalCarbsLine()->clear();
    m_panel->additionalProteinLine()->clear();

    m_w.PromptIndex = 0;
    m_directionsLbl->setText(m_w.Prompts[0]);

    m_draft.servings = 1;
    m_w.AppliedServings = 1;
    m_w.EditingStoredRecipe = false;
    m_w.NameCheckOn = false;
    // A pending Insert or Replace belongs to the lines just cleared.
    clearLines(m_draft);
    m_replacedName.clear();

    stopFlash();
}

// ---- guidance, name, servings, OK ------------------------------------------------------------

void CalcFrm::showPrompt(int index) {
    m_w.PromptIndex = index;
    if (!m_w.PromptsOff) m_directionsLbl->setText(promptText(index));
}

QString CalcFrm::promptText(int index) const {
    if (index == 2 && m_book.ingredients().empty()) return NoIngredientsPrompt;
    return m_w.Prompts[static_cast<std::size_t>(index)];
}

void CalcFrm::refreshIngredientPrompt() {
    // Only while the guidance asks for an ingredient: the first one stored, or the last one
    // deleted, changes what it says.
    const QString shown = m_directionsLbl->text();
    if (m_w.PromptIndex == 2 && (shown == NoIngredientsPrompt || shown == m_w.Prompts[2]))
        m_directionsLbl->setText(promptText(2));
}

void CalcFrm::stopFlash() {
    m_flashTmr->stop();
    m_flashImg->hide();
}

void CalcFrm::onFlashTick() {
    m_flashImg->setHidden(!m_flashImg->isHidden());
}

void CalcFrm::onNameChanged() {
    const QString text = m_nameTxt->text();
    m_panel->label("lblName")->setText(text);
    m_fullLabel->refresh();
    if (!trimmedText(text).empty()) {
        showPrompt(1);
        m_okCmd->setEnabled(true);
    }
    if (text.size() > MaxNameLength) {
        ui::showMessage(this, "There's a Problem",
                        "50 letters is the maximum for the \r\nname of the recipe.\r\n\r\nPlease enter it again.",
                        ui::MsgIcon::Information);
        // Only the name is cut back: the recipe's lines, servings and directions stay.
        m_nameTxt->setText(text.left(MaxNameLength));
        return;
    }
    m_draft.name = saporel::fromQString(text);
}

void CalcFrm::takeOverRecipe(const RecipeDraft& draft) {
    startOver();
    m_w.EditingStoredRecipe = true;
    m_draft = draft;
    clearLines(m_draft);
    m_draft.lines = draft.lines;
    {
        // The recipe is taken over here, not by the name handler.
        const QSignalBlocker blocker(m_nameTxt);
        m_nameTxt->setText(saporel::toQString(draft.name));
    }
    showPrompt(1);
    m_okCmd->setEnabled(true);
    takeOverViewedRecipe();
    m_directionsLbl->setText(QStringLiteral("Change Items a desired."));
    showServings(saporel::toQString(draft.servingsText));
    m_w.AppliedServings = draft.servings;
    showAllLines();
    m_directionsTxt->setPlainText(
        saporel::toQString(draft.directions).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CalcFrm::takeOverViewedRecipe() {
    // The panel as the viewer showed it: no name, its servings caption, the totals of its lines.
    const QString servingsText = saporel::toQString(m_draft.servingsText);
    m_panel->label("lblName")->clear();
    m_panel->label("lbl1M")->setText(QStringLiteral("makes ") + servingsText + " servings");
    if (m_draft.hasTotals) m_panel->ShowTotals(m_draft.totals);
    for (QLabel* line :
         {m_panel->additionalFatLine(), m_panel->additionalCarbsLine(), m_panel->additionalProteinLine()})
        line->clear();
    m_panel->ShowAdditionalInformation();
    m_fullLabel->refresh();

    const std::string trimmedServings = trimSpaces(m_draft.servingsText);
    const int value = servingsScrollValue(trimmedServings, m_draft.servings);
    if (value <= FractionSteps && fractionText(value) == trimmedServings) m_draft.servings = servingsCountAt(value);
    m_servingsVs->setValue(value);

    m_w.EditingStoredRecipe = false;
    m_w.PromptsOff = true;
    stopFlash();
}

void CalcFrm::showServings(const QString& text) {
    m_servingsLbl->setText(text);
    m_draft.servingsText = saporel::fromQString(text);
}

void CalcFrm::onServingsChanged(int value) {
    m_flashTmr->start();
    m_flashImg->show();
    m_directionsLbl->setText(ServingsReminder);
    showServings(saporel::toQString(servingsLabelText(value)));
    m_draft.servings = servingsCountAt(value);
    m_panel->label("lbl1M")->setText("Makes " + m_servingsLbl->text() + " servings");
    m_w.SelectedServings = m_draft.servings;
    m_fullLabel->refresh();
}

void CalcFrm::onOkClicked() {
    runOkSteps();
}

void CalcFrm::runOkSteps() {
    stopFlash();

    if (m_w.NameCheckOn) {
        const std::string name = trimmedText(m_nameTxt->text());
        if (name.empty()) {
            m_w.PromptIndex = 0;
            m_directionsLbl->setText(m_w.Prompts[0]);
            ui::showMessage(this, "No Name", "Your recipe must have a name.", ui::MsgIcon::Exclamation);
            m_nameTxt->clear();
            m_nameTxt->setFocus();
            return;
        }
        if (m_book.recipes().empty()) {
            m_ingLst->setEnabled(true);
            m_w.PromptIndex = 2;
            m_directionsLbl->setText(promptText(2));
            m_ingLst->setFocus();
            return;
        }
        if (m_book.hasRecipe(name) && !replacesStoredRecipe(name)) {
            SameFrm dialog(m_nameTxt->text(), this);
            dialog.exec();
            switch (dialog.answer()) {
            case SameFrm::Answer::Replace:
                m_replacedName = name;
                break;
            case SameFrm::Answer::ChangeTo:
                // Keeping the name (in any letter case) is choosing to replace.
                if (equalsIgnoreCase(saporel::fromQString(dialog.newName()), name))
                    m_replacedName = name;
                else
                    m_changedToName = true;
                m_nameTxt->setText(dialog.newName());
                break;
            case SameFrm::Answer::Cancel:
                m_w.SaveCancelled = true;
                break;
            case SameFrm::Answer::Closed:
                break;
            }
        }
    }

    if (m_w.AppliedServings != m_w.SelectedServings && m_w.SelectedServings > 0) {
        if (lineCount() > 0) RescaleTotals();
        m_w.AppliedServings = m_w.SelectedServings;
    }

    m_ingLst->setEnabled(true);
    showPrompt(2);
    m_ingLst->setFocus();
}

void CalcFrm::RescaleTotals() {
    rescaleTotals(m_draft, m_w.AppliedServings, m_w.SelectedServings);
    m_panel->ShowTotals(m_draft.totals);
    m_panel->ShowAdditionalInformation();
}

void CalcFrm::onDirectionsChanged() {
    // Line breaks are stored as CR LF.
    QString directions = m_directionsTxt->toPlainText();
    directions.replace("\r\n", "\n").replace('\n', "\r\n");
    m_draft.directions = saporel::fromQString(directions);
    m_finishCmd->setEnabled(true);
    showPrompt(lineCount() == 0 ? 2 : 7);
}

// ---- ingredient pick and measure list ----------------------------------------------------

namespace {
int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}
} // namespace

QString CalcFrm::selectedIngredient() const {
    const QList<QListWidgetItem*> selected = m_ingLst->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void CalcFrm::onLookUpIngClicked() {
    const std::optional<QString> name = lookUpIngredient(this, m_book);
    if (!name) return;
    // Selecting it picks it, as a click would; the cook goes on with quantity and measure.
    const QList<QListWidgetItem*> found = m_ingLst->findItems(*name, Qt::MatchExactly);
    if (found.isEmpty()) return;
    m_ingLst->setCurrentItem(found.front());
    m_ingLst->scrollToItem(found.front());
    m_ingLst->setFocus();
}

void CalcFrm::onIngLstSelectionChanged() {
    if (selectedRow(m_ingLst) >= 0) pickIngredient();
}

void CalcFrm::onIngLstItemClicked(QListWidgetItem* item) {
    if (m_ingLst->row(item) == m_ingRowAtPress) pickIngredient();
}

void CalcFrm::pickIngredient() {
    m_quantityFrame->setEnabled(true);
    m_panel->label("lbl1M")->setText("Makes " + m_servingsLbl->text() + " servings");
    m_fullLabel->refresh();
    const QString name = selectedIngredient();
    FindIngredient(name);
    FillMeasureList();
    // The ingredient's own first measure is chosen (a food kept by the cup starts on cup).
    if (m_measureLst->count() > 0) {
        const int own = m_measureLst->findText(saporel::toQString(trimSpaces(m_w.CurrentIngredient.Measure1)));
        m_measureLst->setCurrentIndex(std::max(own, 0));
    }
    showPrompt(3);
    m_rIngEdit->setText(name);
    m_addCmd->setEnabled(true);
}

void CalcFrm::FindIngredient(const QString& text) {
    const long i = m_book.ingredients().findIgnoreCase(saporel::fromQString(text));
    if (i >= 0) m_w.CurrentIngredient = m_book.ingredients()[static_cast<std::size_t>(i)];
}

void CalcFrm::FillMeasureList() {
    // Filling selects nothing; the pick selects the first entry afterwards.
    const QSignalBlocker blocker(m_measureLst);
    m_measureLst->clear();
    const IngredientRecord& ingredient = m_w.CurrentIngredient;
    QStringList measures;
    if (ingredient.UniqueMeasure == -1) measures << saporel::toQString(trimSpaces(ingredient.Measure1));
    // Kind 0 takes both lists, 1 the volumes, 2 the weights.
    const auto add = [&measures](const auto& list) {
        for (std::string_view measure : list)
            measures << QString::fromLatin1(measure.data(), static_cast<qsizetype>(measure.size()));
    };
    if (ingredient.MeasureKind == 0 || ingredient.MeasureKind == 1) add(VolumeMeasures);
    if (ingredient.MeasureKind == 0 || ingredient.MeasureKind == 2) add(WeightMeasures);
    m_measureLst->addItems(measures);
    m_measureLst->setCurrentIndex(-1);
}

void CalcFrm::onMeasureChosen() {
    if (m_measureLst->currentIndex() >= 0) showPrompt(5);
}

// ---- quantity selector -------------------------------------------------------------------

bool CalcFrm::fractionsMode() const {
    return m_fractionsOpt->isChecked();
}

void CalcFrm::onOnesChanged(int value) {
    m_onesTxt->setText(QString::number(value));
    m_measureLst->setEnabled(true);
    showPrompt(4);
    if (value == 0 && fractionsMode()) m_onesTxt->clear();
    m_w.Quantity = static_cast<float>(value) + m_w.FractionValue;
}

void CalcFrm::onFracChanged(int value) {
    m_measureLst->setEnabled(true);
    showPrompt(4);
    if (fractionsMode()) {
        m_fracTxt->setText(saporel::toQString(fractionText(value)));
        m_w.FractionValue = fractionValueAt(value);
    } else {
        m_fracTxt->setText(QString::number(value));
        m_w.FractionValue = static_cast<float>(value) / 10.0f;
    }
    m_w.Quantity = static_cast<float>(m_onesVs->value()) + m_w.FractionValue;
}

void CalcFrm::onModeToggled(bool checked) {
    if (!checked) return; // the button just cleared; the one just chosen runs the switch
    m_fracVs->setValue(0);
    m_fracTxt->setText("0");
    m_w.FractionValue = 0;
    if (fractionsMode()) {
        m_dLbl->hide();
        m_fracTxt->clear();
    } else {
        m_dLbl->show();
    }
    m_w.Quantity = static_cast<float>(m_onesVs->value());
}

void CalcFrm::clearQuantitySelector() {
    m_onesTxt->clear();
    m_fracTxt->clear();
    m_dLbl->hide();
    m_fractionsOpt->setChecked(true);
    m_onesVs->setValue(0);
    m_fracVs->setValue(0);
}

// ---- recipe lines ------------------------------------------------------------------------

int CalcFrm::lineCount() const {
    return m_draft.lineCount();
}

void CalcFrm::showLineInserted(int position) {
    const RecipeLine& line = m_draft.lines[static_cast<std::size_t>(position)];
    const bool wasChanging = m_changingLines;
    m_changingLines = true;
    m_invisLst->insertItem(position, saporel::toQString(line.stored));
    m_rIngList->insertItem(position, saporel::toQString(line.shown));
    markSubHeading(m_rIngList->item(position), line.stored);
    m_changingLines = wasChanging;
}

void CalcFrm::showAllLines() {
    const bool wasChanging = m_changingLines;
    m_changingLines = true;
    {
        // Filled as a list box's AddItem does: nothing gets chosen and no handler runs.
        const QSignalBlocker stored(m_invisLst);
        const QSignalBlocker shown(m_rIngList);
        m_invisLst->clear();
        m_rIngList->clear();
        for (const RecipeLine& line : m_draft.lines) {
            m_invisLst->addItem(saporel::toQString(line.stored));
            m_rIngList->addItem(saporel::toQString(line.shown));
            markSubHeading(m_rIngList->item(m_rIngList->count() - 1), line.stored);
        }
        m_invisLst->setCurrentIndex(-1);
    }
    m_changingLines = wasChanging;
}

void CalcFrm::markSubHeading(QListWidgetItem* item, const std::string& stored) {
    // Sub headings stand out as on paper; the stored line is not touched.
    if (!item || !isSubHeadingLine(stored)) return;
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
}

void CalcFrm::showLineRemoved(int position) {
    const bool wasChanging = m_changingLines;
    m_changingLines = true;
    m_invisLst->removeItem(position);
    delete m_rIngList->takeItem(position);
    m_rIngList->clearSelection();
    m_rIngList->setCurrentRow(-1);
    m_changingLines = wasChanging;
}

void CalcFrm::onAddClicked() {
    const QString ingredient = selectedIngredient();
    if (m_rIngEdit->text().isEmpty() || ingredient.isEmpty()) {
        ui::showMessage(this, "Nothing Selected", "You must first select an ingredient before you can add it.",
                        ui::MsgIcon::Exclamation);
        return;
    }
    const bool fractions = fractionsMode();
    const std::string quantity =
        QuantityText(saporel::fromQString(m_onesTxt->text()), saporel::fromQString(m_fracTxt->text()), fractions);
    const std::string measure = saporel::fromQString(m_measureLst->currentText());
    const std::string name = saporel::fromQString(ingredient);
    if (quantity == "Error") {
        ui::showMessage(this, "* * * * Error * * * *", "You must enter a quantity.", ui::MsgIcon::Exclamation);
        return;
    }
    addShare(m_draft, m_w.CurrentIngredient, measure, m_w.Quantity);
    m_panel->ShowTotals(m_draft.totals);

    m_ingLst->setCurrentRow(-1);
    m_ingLst->clearSelection();
    m_rIngEdit->clear();
    // A pending Insert or Replace puts the line at LinePosition.
    const int position = addLine(m_draft, ingredientLine(name, fractions, quantity, measure));
    showLineInserted(position);
    m_rIngList->scrollToItem(m_rIngList->item(position)); // the line just added is in view
    clearQuantitySelector();
    showPrompt(2);
    m_panel->ShowAdditionalInformation();
    m_ingLst->setFocus();
}

void CalcFrm::SubtractLine(const std::string& storedForm) {
    accumulateStoredLine(storedForm, -1);
}

void CalcFrm::accumulateStoredLine(const std::string& storedForm, float sign) {
    if (addLineShare(m_draft, m_book.ingredients(), storedForm, sign)) m_panel->ShowTotals(m_draft.totals);
}

void CalcFrm::addLines(const std::vector<RecipeLine>& lines) {
    const std::vector<int> positions = addLineBlock(m_draft, lines);
    bool ingredientAdded = false;
    for (int position : positions) {
        showLineInserted(position);
        const std::string& stored = m_draft.lines[static_cast<std::size_t>(position)].stored;
        if (isSubHeadingLine(stored)) continue;
        accumulateStoredLine(stored, 1);
        ingredientAdded = true;
    }
    if (ingredientAdded) m_panel->ShowAdditionalInformation();
    if (!positions.empty()) m_rIngList->scrollToItem(m_rIngList->item(positions.back()));
}

// ---- an ingredient renamed in the stored recipes ------------------------------------------

bool CalcFrm::linesNameIngredient(const std::string& name) const {
    // Renaming to a name no line can hold shows whether a line names it.
    const std::string marker(1, IngredientEndMark);
    for (const RecipeLine& line : m_draft.lines) {
        if (renameLineIngredient(line.stored, name, marker) != line.stored) return true;
    }
    return false;
}

void CalcFrm::renameIngredientInLines(const QString& oldName, const QString& newName) {
    const std::string from = saporel::fromQString(oldName);
    const std::string to = saporel::fromQString(newName);
    for (int i = 0; i < lineCount(); ++i) {
        RecipeLine& line = m_draft.lines[static_cast<std::size_t>(i)];
        const std::string renamed = renameLineIngredient(line.stored, from, to);
        if (renamed == line.stored) continue;
        // The shown line ends with the name (its quantity and measure come first).
        const QString shown = saporel::toQString(line.shown);
        const QString name = saporel::toQString(trimSpaces(lineIngredientName(line.stored)));
        const qsizetype at = shown.lastIndexOf(name, -1, Qt::CaseInsensitive);
        if (at >= 0 && at + name.size() == shown.size())
            line.shown = saporel::fromQString(shown.left(at) + newName);
        else
            line.shown = LineDisplayText(lineQuantityText(renamed), lineMeasure(renamed), to);
        line.stored = renamed;
        m_invisLst->setItemText(i, saporel::toQString(line.stored));
        if (QListWidgetItem* item = m_rIngList->item(i)) item->setText(saporel::toQString(line.shown));
    }
}

// ---- line editing and sub headings -------------------------------------------------------

void CalcFrm::onRecipeLineClicked(QListWidgetItem* item) {
    if (!m_changingLines) editLine(m_rIngList->row(item));
}

void CalcFrm::editLine(int position) {
    if (position < 0 || position >= lineCount()) return;
    // The blank line before a sub heading only spaces the list out: there is nothing to edit.
    const RecipeLine& clicked = m_draft.lines[static_cast<std::size_t>(position)];
    const ViewerLine line = readViewerLine(clicked.stored);
    if (line.subHeading && trimSpaces(line.displayText).empty()) return;
    m_rIngEdit->setText(saporel::toQString(clicked.shown));

    EditFrm dialog(m_rIngEdit->text(), this);
    dialog.exec();
    LineChoice choice = LineChoice::None;
    switch (dialog.choice()) {
    case EditFrm::LineChoice::Insert:
        choice = LineChoice::Insert;
        break;
    case EditFrm::LineChoice::Delete:
        choice = LineChoice::Delete;
        break;
    case EditFrm::LineChoice::Replace:
        choice = LineChoice::Replace;
        break;
    case EditFrm::LineChoice::None:
        break;
    }
    // Only a Delete or Replace chosen in this dialog removes the clicked line; a Replace
    // pending from another line stays pending (see chooseLineEdit).
    if (const std::optional<RecipeLine> removed = chooseLineEdit(m_draft, position, choice)) {
        m_rIngEdit->clear();
        SubtractLine(removed->stored);
        showLineRemoved(position);
        m_panel->ShowAdditionalInformation();
    } else {
        m_rIngEdit->setText(selectedIngredient());
    }
    // The keys go back to the lines, on the line the dialog was about (or the one now in its
    // place), with the focus frame and the selection on the same line.
    if (m_rIngList->count() > 0) {
        const bool wasChanging = m_changingLines;
        m_changingLines = true;
        m_rIngList->setCurrentRow(std::min(position, m_rIngList->count() - 1));
        m_changingLines = wasChanging;
        m_rIngList->setFocus();
    } else {
        m_ingLst->setFocus();
    }
}

void CalcFrm::onAddSubToggled(bool checked) {
    if (!checked) return;
    SubHeadFrm dialog(this);
    if (dialog.exec() == QDialog::Accepted) addLines({subHeadingLine(saporel::fromQString(dialog.subHeading()))});
    m_addSubChk->setChecked(false);
}

void CalcFrm::showHelp() {
    if (m_helpCmd->isEnabled()) onHelpClicked();
}

void CalcFrm::onImportClicked() {
    // Into a recipe under way only the lines go: the dialog says so.
    RecipeImport dialog(m_book, hasWorkInProgress(), this);
    // A window manager may leave the keys with no window when the dialog closes right after a
    // question of its own ("Rows to Check"): the builder takes them back.
    const auto backToTheBuilder = qScopeGuard([this] { window()->activateWindow(); });
    while (dialog.exec() == QDialog::Accepted) {
        // The new foods first, in one write of Ing.dat; a failed write stores nothing, adds
        // nothing, and the dialog opens again with the review as the cook left it.
        std::vector<std::string> ndbs;
        const std::vector<IngredientRecord> foods = dialog.review().newFoods(&ndbs);
        // Each new food brings the further figures of the full label that USDA has for it.
        std::vector<ExtraNutrients> figures(foods.size());
        if (const FoodTable* table = sharedFoodTable())
            for (std::size_t i = 0; i < foods.size(); ++i)
                if (const Food* food = table->database.findByNdb(ndbs[i])) figures[i] = extrasOfRecord(*food, foods[i]);
        const FileResult written = m_book.addIngredients(foods, figures);
        if (!written) {
            ui::showFileFailure(this, "Ingredients Not Saved", ui::DataFile::Ingredients, m_book.ingredientFile(),
                                written.reason,
                                "Nothing was stored and nothing was added to the recipe. You can try again.");
            continue;
        }
        addImportedRecipe(dialog.review().draft());
        return;
    }
}

void CalcFrm::addImportedRecipe(const RecipeDraft& imported) {
    if (!hasWorkInProgress()) {
        if (!imported.name.empty()) m_nameTxt->setText(saporel::toQString(imported.name).left(MaxNameLength));
        if (imported.servings > 0) {
            const std::string text = servingsLabelText(servingsScrollValue({}, imported.servings));
            m_servingsVs->setValue(servingsScrollValue(text, imported.servings));
            runOkSteps();
        }
        if (!imported.directions.empty())
            m_directionsTxt->setPlainText(
                saporel::toQString(imported.directions).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    addLines(imported.lines);
    showPrompt(lineCount() == 0 ? 2 : 5);
    m_ingLst->setFocus();
}

void CalcFrm::onHelpClicked() {
    openHelp("CalHelp0", this);
}

// ---- events ------------------------------------------------------------------------------

bool CalcFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (m_ingLst && watched == m_ingLst->viewport()) m_ingRowAtPress = selectedRow(m_ingLst);
    } else if (event->type() == QEvent::KeyPress && watched == m_rIngList) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) editLine(m_rIngList->currentRow());
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && watched == m_ingLst) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pickIngredient();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == m_measureLst) {
        // Shown even after a stored recipe was re-opened.
        m_w.PromptIndex = 5;
        m_directionsLbl->setText(m_w.Prompts[5]);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Finish and Save -----------------------------------------------------------------------

void CalcFrm::onFinishClicked() {
    m_w.SaveCancelled = false;
    m_changedToName = false;
    m_w.NameCheckOn = true;
    runOkSteps();
    if (m_w.SaveCancelled) return; // the name is checked again at the next OK
    m_w.NameCheckOn = false;

    const std::string name = trimSpaces(m_draft.name);
    if (name.empty()) return; // "No Name" was shown by the OK steps

    if (lineCount() == 0) {
        ui::showMessage(this, "Strange Recipe", "Your Recipe has no ingredients. Your Recipe was NOT saved!",
                        ui::MsgIcon::Critical);
        return;
    }

    if (trimSpaces(m_draft.directions).empty() &&
        ui::showMessage(this, "No Directions?", "There are no directions for this recipe.  Would like to enter some.",
                        ui::MsgIcon::Question, ui::MsgButtons::YesNo) == ui::MsgResult::Yes) {
        m_directionsTxt->setFocus();
        return;
    }

    // Still stored and not to be replaced: the conflict dialog was closed, or Change To chose
    // another stored name. The cook who chose a name must not believe the recipe saved.
    const bool replacing = replacesStoredRecipe(name);
    if (m_book.hasRecipe(name) && !replacing) {
        if (m_changedToName)
            ui::showMessage(this, "Name Conflict",
                            "Nothing was saved: a recipe named " + saporel::toQString(name) +
                                " is already stored. Press Finish and Save again to replace it or to choose another "
                                "name.",
                            ui::MsgIcon::Exclamation);
        return;
    }

    // A failed write changes nothing stored (a Replace is one write: the stored version stays
    // until the new one is written): the recipe stays in the builder and the cook can try
    // again. On success the viewer's list takes the names from the book's signals.
    const FileResult result = replacing ? m_book.replaceRecipe(m_replacedName, m_draft) : m_book.addRecipe(m_draft);
    if (!result) {
        reportRecipeFileFailure(result);
        return;
    }
    ui::showMessage(this, "Done",
                    m_nameTxt->text() + " has been saved. To view or print this recipe, press the View Recipe button.",
                    ui::MsgIcon::Information);
    startOver();
}

bool CalcFrm::replacesStoredRecipe(const std::string& name) const {
    return !m_replacedName.empty() && equalsIgnoreCase(m_replacedName, name);
}

void CalcFrm::reportRecipeFileFailure(const FileResult& result) {
    ui::showFileFailure(this, "Recipe Not Saved", ui::DataFile::Recipes, m_book.recipeFile(), result.reason,
                        "Nothing was saved. Your recipe is still here, so you can try again.");
}

} // namespace saporel
