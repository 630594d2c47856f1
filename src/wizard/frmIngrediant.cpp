#include "wizard/frmIngrediant.h"

#include "wizard/MoreNutrientsDlg.h"

#include "common/Numbers.h"
#include "common/Text.h"
#include "model/CodePage.h"
#include "model/RecipeBook.h"
#include "store/IngredientTable.h"
#include "store/NewIngredient.h"
#include "store/QuantitySelector.h"
#include "store/QuantitySetting.h"
#include "ui/Fonts.h"
#include "ui/FoodLookup.h"
#include "ui/HelpWindows.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"
#include "ui/NutritionPanel.h"
#include "ui/ReversedScrollBar.h"
#include "ui/StorableText.h"
#include "ui/Twips.h"
#include "ui/WorkWindowSize.h"
#include "wizard/MoreNutrientsDlg.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <iterator>

namespace saporel {

namespace {

// Page and button places in twips, inside IngFrame.
constexpr double PageLeft = 1500;
constexpr double PageTop = 900;
constexpr double PageWidth = 4740;
constexpr double PageHeight = 4950;
constexpr double ButtonTop = 6150;

// The measure options of steps 2 and 4 share their indexes: the same index is the same unit.
struct MeasureOption {
    const char* firstCaption;  // optUnits
    const char* explanation;   // the label beside it, or nullptr
    const char* secondCaption; // opt2ndM
    int column;                // 0 weights, 1 household volumes, 2 metric volumes
    int row;
    bool shown;
};

const MeasureOption measureOptions[12] = {
    {"oz", "(ounces)", "oz", 0, 0, true},
    {"lb", "(pounds)", "lb", 0, 1, true},
    {"tsp ", "(teaspoon)", "tsp", 1, 0, true},
    {"tbs ", "(tablespoon)", "tbs", 1, 1, true},
    {"cup", nullptr, "cup", 1, 2, true},
    {"pint", nullptr, "pint", 1, 3, true},
    {"quart", nullptr, "quart", 1, 4, true},
    {"g ", "(grams)", "g", 0, 2, true},
    {"kg ", " (kilograms)", "kg", 0, 3, false},
    {"ml ", "(milliliter)", "ml", 2, 0, true},
    {"l ", "(liter)", "l", 2, 1, false},
    {"Unique", nullptr, "NONE", 2, 2, true}, // "NONE" stands below the middle column instead
};

bool isWeightOption(int index) {
    return index == 0 || index == 1 || index == 7 || index == 8;
}

constexpr double OptionTop = 1450;
constexpr double OptionRow = 360;
constexpr double ColumnLeft[3] = {120, 1600, 3380};
constexpr double ColumnOptionWidth[3] = {660, 780, 520};
constexpr double ColumnLabelWidth[3] = {800, 960, 840};

const QString CrLf = QStringLiteral("\r\n");
// Step 1's text; an edit speaks of "this ingredient", which already has its name.
const QString NameInstruction =
    QStringLiteral("  First You must enter a name for %1.  Type it in the box below, then press Next.  Or "
                   "press Look Up\u2026 to find the food in the USDA table and fill in every step.");

QString quantityInstruction(const std::string& measure) {
    return "  Now enter the number of " + saporel::toQString(trimSpaces(measure)) + " in this item.";
}

// Every option of a group unselected: a radio button cannot be unchecked while it is exclusive.
void unselectAll(const std::array<QRadioButton*, 12>& options) {
    for (QRadioButton* option : options) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

} // namespace

frmIngrediant::frmIngrediant(RecipeBook& book, QWidget* parent) : QWidget(parent), m_book(book) {
    setObjectName("frmIngrediant");
    setWindowTitle("New Ingrediant");
    setFont(ui::defaultFont());
    resize(ui::twips(ui::WorkWindowWidth), ui::twips(ui::WorkWindowHeight));

    createFrame();
    createNamePage();
    createFirstMeasurePage();
    createQuantityPage(2, false);
    createSecondMeasurePage();
    createQuantityPage(4, true);
    createNutrientPage(5, "txtCal",
                       "Now enter the total number of calories in this ingredient.  A value with decimals is "
                       "entered with a zero first (0.5), then press Next.");
    createNutrientPage(6, "txtFat",
                       "   Next you need to enter the number of FAT CALORIES.  If the label gives only the grams "
                       "of fat, select \"Use Fat GRAMS\" and enter the grams instead.");
    createNutrientPage(7, "txtChol", "Now Enter the number of milligrams of cholesterol in this ingredient.");
    createNutrientPage(8, "txtSodium", "Now Enter the number of Milligrams of Sodium in this ingredient");
    createNutrientPage(9, "txtTotalCarbs",
                       "  Now enter the total number of grams of carbohydrates in this ingredient.");
    createNutrientPage(10, "txtProtein",
                       "Now enter the total number of grams of protein in this ingredient.  Then press Next, "
                       "look over the sample label and press Finish.");

    m_panel = new NutritionPanel(NutritionPanel::Variant::Wizard, this);

    // The pages stand in front of the frame's other children in the order of the steps.
    for (QWidget* control :
         {static_cast<QWidget*>(m_txtName), static_cast<QWidget*>(m_txtUnique),
          static_cast<QWidget*>(m_quantity[0].ones), static_cast<QWidget*>(m_quantity[0].frac),
          static_cast<QWidget*>(m_quantity[0].fractions), static_cast<QWidget*>(m_quantity[0].decimals),
          static_cast<QWidget*>(m_quantity[1].ones), static_cast<QWidget*>(m_quantity[1].frac),
          static_cast<QWidget*>(m_txtCal), static_cast<QWidget*>(m_txtFat), static_cast<QWidget*>(m_txtChol),
          static_cast<QWidget*>(m_txtSodium), static_cast<QWidget*>(m_txtTotalCarbs),
          static_cast<QWidget*>(m_txtProtein), static_cast<QWidget*>(m_next),
          static_cast<QWidget*>(m_quantity[0].onesBox), static_cast<QWidget*>(m_quantity[1].onesBox)})
        forwardEnter(control);
    // The measure options answer the arrow keys and Enter (see eventFilter).
    for (int i = 0; i < 12; ++i) {
        m_optUnits[static_cast<std::size_t>(i)]->installEventFilter(this);
        m_opt2ndM[static_cast<std::size_t>(i)]->installEventFilter(this);
    }

    ui::pressButtonsOnEnter(this);
    ui::focusOnShow(this, [this] { return entryOfStep(m_currentStep); });
}

void frmIngrediant::createFrame() {
    m_frame = new QGroupBox(this);
    m_frame->setObjectName("IngFrame");
    ui::placeTwips(m_frame, 105, 105, 7755, 7575);

    m_stepLabel = new QLabel(m_frame);
    m_stepLabel->setObjectName("SteppLbl");
    m_stepLabel->setFont(ui::uiFont("Arial", 9, true));

    const QFont buttonFont = ui::uiFont("Arial", 9.75, true);
    auto button = [&](const char* name, const char* caption, int position) {
        auto* b = new QPushButton(caption, m_frame);
        b->setObjectName(name);
        b->setFont(buttonFont);
        b->setAutoDefault(false);
        ui::placeTwips(b, 300 + position * 1455, ButtonTop, 1335, 495);
        return b;
    };
    m_back = button("cmdBack", "< Back", 0);
    m_next = button("cmdNext", "Next >", 1);
    m_finish = button("cmdFinish", "Finish", 2);
    m_startOver = button("cmdStartOver", "Start Over", 3);
    m_help = button("cmdHelp", "Help !", 4);
    connect(m_back, &QPushButton::clicked, this, &frmIngrediant::onBackClicked);
    connect(m_next, &QPushButton::clicked, this, &frmIngrediant::onNextClicked);
    connect(m_finish, &QPushButton::clicked, this, &frmIngrediant::onFinishClicked);
    connect(m_startOver, &QPushButton::clicked, this, &frmIngrediant::onStartOverClicked);
    connect(m_help, &QPushButton::clicked, this, &frmIngrediant::onHelpClicked);

    // The eight further figures of today's label, beside the nutrient steps (optional).
    m_moreNutrients = new QPushButton(QStringLiteral("More Nutrients\u2026"), m_frame);
    m_moreNutrients->setObjectName("MoreNutrientsBtn");
    m_moreNutrients->setAutoDefault(false);
    ui::placeTwips(m_moreNutrients, PageLeft + PageWidth + 90, PageTop + PageHeight - 495, 1400, 495);
    m_moreNutrients->hide();
    connect(m_moreNutrients, &QPushButton::clicked, this, &frmIngrediant::onMoreNutrientsClicked);
}

void frmIngrediant::onMoreNutrientsClicked() {
    // The fat and carbohydrate the eight are checked against: as typed on their steps.
    const auto typed = [](QLineEdit* box) -> std::optional<double> {
        double value = 0;
        if (!parseNumber(box->text().trimmed().toStdString(), value) || value < 0) return std::nullopt;
        return value;
    };
    std::optional<double> fat = typed(m_txtFat);
    if (fat && m_optFatCals[0]->isChecked()) *fat /= 9;
    MoreNutrientsDlg dialog(m_extras, fat, typed(m_txtTotalCarbs), this);
    if (dialog.exec() == QDialog::Accepted) m_extras = dialog.figures();
}

QFrame* frmIngrediant::createPage(int index, const QString& instruction) {
    auto* page = new QFrame(m_frame);
    page->setObjectName(QStringLiteral("PicWiz(%1)").arg(index));
    page->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    page->setAutoFillBackground(true); // the page in front hides the ones behind it
    ui::placeTwips(page, PageLeft, PageTop, PageWidth, PageHeight);

    auto* dialog = new QLabel(instruction, page);
    dialog->setObjectName(QStringLiteral("lblDialog(%1)").arg(index));
    dialog->setFont(ui::uiFont("Arial", 9.75));
    dialog->setWordWrap(true);
    dialog->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::placeTwips(dialog, 120, 120, 4500, 1260);

    auto* digit = new QLabel(QString::number(index), page);
    digit->setObjectName(QStringLiteral("Label1(%1)").arg(index));
    ui::placeTwips(digit, 4380, 4560, 270, 285);

    m_pages[index] = page;
    m_dialogLabels[index] = dialog;
    m_digitLabels[index] = digit;
    return page;
}

QRadioButton* frmIngrediant::createOption(QWidget* page, const QString& name, const QString& caption, double left,
                                          double top, double width) {
    auto* option = new QRadioButton(caption, page);
    option->setObjectName(name);
    ui::placeTwips(option, left, top, width, 300);
    return option;
}

void frmIngrediant::createNamePage() {
    QFrame* page = createPage(0, NameInstruction.arg("your new ingredient"));
    m_txtName = new QLineEdit(page);
    m_txtName->setObjectName("txtName");
    m_txtName->setFont(ui::uiFont("Arial", 12));
    ui::placeTwips(m_txtName, 240, 2100, 3060, 420);
    // The name is written into recipe lines, so it may hold no marker character.
    ui::guardStorableText(m_txtName, TextField::Name);
    connect(m_txtName, &QLineEdit::textChanged, this, &frmIngrediant::onNameChanged);

    // Fills every step from the built-in food table; reached by Tab from the name box.
    m_lookUp = new QPushButton(QStringLiteral("Look Up\u2026"), page);
    m_lookUp->setObjectName("LookUpBtn");
    m_lookUp->setAutoDefault(true); // Enter presses it like Space
    ui::placeTwips(m_lookUp, 3390, 2100, 1110, 420);
    connect(m_lookUp, &QPushButton::clicked, this, &frmIngrediant::onLookUpClicked);
}

void frmIngrediant::createFirstMeasurePage() {
    QFrame* page = createPage(1, "Now you need to select the measurement that is used for this ingredient.  If one "
                                 "of two measures is unique (a bar, a stick, an egg), choose the unique one first.  "
                                 "Press Help to learn more.");
    for (int i = 0; i < 12; ++i) {
        const MeasureOption& m = measureOptions[i];
        const double top = OptionTop + m.row * OptionRow;
        const double left = ColumnLeft[m.column];
        QRadioButton* option = createOption(page, QStringLiteral("optUnits(%1)").arg(i), m.firstCaption, left, top,
                                            i == NoneOption ? 1300 : ColumnOptionWidth[m.column]);
        m_optUnits[i] = option;
        if (m.explanation) {
            auto* label = new QLabel(m.explanation, page);
            label->setObjectName(QStringLiteral("lblUnits(%1)").arg(i));
            ui::placeTwips(label, left + ColumnOptionWidth[m.column], top + 30, ColumnLabelWidth[m.column], 255);
            label->setVisible(m.shown);
            m_unitLabels[i] = label;
        }
        option->setVisible(m.shown);
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) onFirstMeasureClicked(i);
        });
    }
    QFont unique = m_optUnits[NoneOption]->font();
    unique.setBold(true);
    unique.setItalic(true);
    m_optUnits[NoneOption]->setFont(unique);

    m_picUnique = new QFrame(page);
    m_picUnique->setObjectName("picUnique");
    m_picUnique->setFrameStyle(QFrame::Box | QFrame::Plain);
    ui::placeTwips(m_picUnique, 120, 3400, 4500, 1440);
    auto* caption =
        new QLabel("Enter the name of the measure of this unique ingredient,  then press next.", m_picUnique);
    caption->setObjectName("lblUnique");
    caption->setWordWrap(true);
    ui::placeTwips(caption, 120, 60, 4260, 600);
    m_txtUnique = new QLineEdit(m_picUnique);
    m_txtUnique->setObjectName("txtUnique");
    m_txtUnique->setFont(ui::uiFont("Arial", 12));
    ui::placeTwips(m_txtUnique, 120, 780, 3000, 420);
    // The unique measure is written into recipe lines like the name.
    ui::guardStorableText(m_txtUnique, TextField::Name);
    connect(m_txtUnique, &QLineEdit::textChanged, this, &frmIngrediant::onUniqueChanged);
}

void frmIngrediant::createSecondMeasurePage() {
    QFrame* page = createPage(3, "     Now select the second unit of measurement for this ingredient or select none "
                                 "if none available.  Measures in grey are worked out from the first one.");
    for (int i = 0; i < 12; ++i) {
        const MeasureOption& m = measureOptions[i];
        const int column = i == NoneOption ? 1 : m.column;
        const int row = i == NoneOption ? 5 : m.row;
        QRadioButton* option =
            createOption(page, QStringLiteral("opt2ndM(%1)").arg(i), m.secondCaption, ColumnLeft[column],
                         OptionTop + row * OptionRow, ColumnOptionWidth[column] + ColumnLabelWidth[column]);
        option->setVisible(m.shown);
        // A disabled measure stays legible: its caption keeps a dark grey, its mark is greyed.
        QPalette palette = option->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(QPalette::Disabled, role, QColor(0x55, 0x55, 0x55));
        option->setPalette(palette);
        m_opt2ndM[i] = option;
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) onSecondMeasureClicked(i);
        });
    }
}

void frmIngrediant::createQuantityPage(int index, bool second) {
    // The instruction names the measure; it is written when the measure step is taken in.
    QFrame* page = createPage(index, QString());
    const QString suffix = second ? "2" : "";
    QuantitySelector& q = m_quantity[second ? 1 : 0];

    auto* ones = new ui::ReversedScrollBar(page);
    ones->setObjectName("vsOnes" + suffix);
    ones->setRange(0, 1000);
    ui::placeTwips(ones, 1080, 1500, 255, 1500);
    auto* frac = new ui::ReversedScrollBar(page);
    frac->setObjectName("vsFrac" + suffix);
    frac->setRange(0, 9);
    ui::placeTwips(frac, 3480, 1500, 255, 1500);

    const QFont boxFont = ui::uiFont("Arial", 12, true);
    auto box = [&](const QString& name, double left) {
        auto* b = new QLineEdit(page);
        b->setObjectName(name);
        b->setFont(boxFont);
        b->setAlignment(Qt::AlignCenter);
        // The fraction box only shows what its bar chooses; typing there would change nothing
        // stored.
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        ui::placeTwips(b, left, 2040, 900, 420);
        return b;
    };
    q.onesBox = box("txtOnes" + suffix, 1395);
    q.fracBox = box("txtFrac" + suffix, 2520);
    // The whole part may be typed as well: 120 g should not take 120 clicks.
    q.onesBox->setReadOnly(false);
    q.onesBox->setFocusPolicy(Qt::StrongFocus);
    ui::typeIntoScrollBar(q.onesBox, ones, 1000);

    q.decimalPoint = new QLabel(".", page);
    q.decimalPoint->setObjectName("lblDecimal" + suffix);
    q.decimalPoint->setFont(ui::uiFont("Arial", 14.25, true));
    q.decimalPoint->setAlignment(Qt::AlignCenter);
    ui::placeTwips(q.decimalPoint, 2310, 2040, 195, 420);

    q.fractions = createOption(page, QStringLiteral("optForD%1(0)").arg(suffix), "Fractions", 1080, 3300, 1500);
    q.decimals = createOption(page, QStringLiteral("optForD%1(1)").arg(suffix), "Decimals", 2700, 3300, 1500);
    q.ones = ones;
    q.frac = frac;

    connect(ones, &QScrollBar::valueChanged, this, [this, second] { onOnesChanged(second); });
    connect(frac, &QScrollBar::valueChanged, this, [this, second] { onFracChanged(second); });
    connect(q.fractions, &QRadioButton::toggled, this, [this, second](bool on) {
        if (on) onFractionsOrDecimalsClicked(second, 0);
    });
    connect(q.decimals, &QRadioButton::toggled, this, [this, second](bool on) {
        if (on) onFractionsOrDecimalsClicked(second, 1);
    });
}

void frmIngrediant::createNutrientPage(int index, const char* boxName, const QString& instruction) {
    QFrame* page = createPage(index, instruction);
    auto* box = new QLineEdit(page);
    box->setObjectName(boxName);
    box->setFont(ui::uiFont("Arial", 12));
    ui::placeTwips(box, 1200, 2100, 2340, 420);
    connect(box, &QLineEdit::textChanged, this, [this, box] { onNutrientChanged(box); });

    switch (index) {
    case 5:
        m_txtCal = box;
        break;
    case 6:
        m_txtFat = box;
        break;
    case 7:
        m_txtChol = box;
        break;
    case 8:
        m_txtSodium = box;
        break;
    case 9:
        m_txtTotalCarbs = box;
        break;
    case 10:
        m_txtProtein = box;
        break;
    default:
        break;
    }
    if (index == 6) {
        m_optFatCals[0] = createOption(page, "optFatCals(0)", "Use Fat CALORIES", 1200, 2800, 2800);
        m_optFatCals[1] = createOption(page, "optFatCals(1)", "Use Fat GRAMS", 1200, 3150, 2800);
        for (QRadioButton* option : m_optFatCals) {
            // The box is not checked again: the option chosen when the step is taken in decides.
            connect(option, &QRadioButton::toggled, this, [this](bool on) {
                if (on) m_txtFat->setFocus();
            });
        }
    }
}

void frmIngrediant::forwardEnter(QWidget* control) {
    control->installEventFilter(this);
}

bool frmIngrediant::measureOptionKey(QRadioButton* option, int key) {
    const bool first = std::find(m_optUnits.begin(), m_optUnits.end(), option) != m_optUnits.end();
    const std::array<QRadioButton*, 12>& options = first ? m_optUnits : m_opt2ndM;
    if (!first && std::find(options.begin(), options.end(), option) == options.end()) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter confirms the option in focus: it is chosen, and Next follows when it may.
        if (!option->isChecked()) option->click();
        if (m_next->isEnabled() && m_pageInFront == (first ? 1 : 3)) onNextClicked();
        return true;
    }
    int step = 0;
    if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
    if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
    if (step == 0) return false;
    // Column by column as the page shows them: weights, household volumes, metric volumes and
    // the last option; the arrow keys move the choice, as in any group of options.
    static constexpr int visualOrder[] = {0, 1, 7, 8, 2, 3, 4, 5, 6, 9, 10, 11};
    constexpr int count = static_cast<int>(std::size(visualOrder));
    int at = 0;
    while (at < count && options[static_cast<std::size_t>(visualOrder[at])] != option)
        ++at;
    for (int n = 1; n < count; ++n) {
        QRadioButton* next = options[static_cast<std::size_t>(visualOrder[((at + step * n) % count + count) % count])];
        if (next->isHidden() || !next->isEnabled()) continue;
        next->setFocus(Qt::TabFocusReason);
        next->click();
        break;
    }
    return true;
}

bool frmIngrediant::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (auto* option = qobject_cast<QRadioButton*>(watched); option && measureOptionKey(option, key->key()))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Exactly one click on Next, and nothing else the control would do with the key.
            if (m_next->isEnabled()) onNextClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmIngrediant::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Leaving the wizard abandons an edit; a minimised program is not leaving it.
    if (!event->spontaneous() && editing()) ResetWizard();
}

QWidget* frmIngrediant::entryOfStep(int step) const {
    if (QLineEdit* box = nutrientBox(step)) return box;
    auto chosenOrFirst = [](const std::array<QRadioButton*, 12>& options) -> QWidget* {
        for (QRadioButton* option : options)
            if (option->isChecked()) return option;
        for (QRadioButton* option : options)
            if (option->isEnabled() && !option->isHidden()) return option;
        return options[0];
    };
    switch (step) {
    case 0:
        return m_txtName;
    case 1:
        return m_optUnits[NoneOption]->isChecked() ? static_cast<QWidget*>(m_txtUnique) : chosenOrFirst(m_optUnits);
    case 2:
        return m_quantity[0].onesBox;
    case 3:
        return chosenOrFirst(m_opt2ndM);
    default:
        return m_quantity[1].onesBox;
    }
}

void frmIngrediant::keepFocusOnFrontPage() {
    // Keys must not reach a box hidden behind the page in front (a name typed into step 1's box
    // while step 2 is on view); the focus goes to the entry of the page the cook sees.
    QWidget* focused = window()->focusWidget();
    for (QFrame* page : m_pages) {
        if (page != m_pages[m_pageInFront] && focused && page->isAncestorOf(focused)) {
            entryOfStep(m_pageInFront)->setFocus();
            return;
        }
    }
}

void frmIngrediant::load() {
    if (m_loaded) return;
    m_loaded = true;
    const int screenWidth = screen() ? screen()->geometry().width() : width();
    move(std::max(0, (screenWidth - width()) / 2), 0);

    ResetWizard();
    const QPoint first = m_pages[0]->pos();
    for (QFrame* page : m_pages)
        page->move(first);
    for (QLabel* digit : m_digitLabels)
        digit->hide();
    m_stepLabel->move(first.x(), first.y() / 2);
    m_stepLabel->show();
}

void frmIngrediant::ResetWizard() {
    m_lookedUp.reset();
    m_extras = {};
    m_editIndex = -1;
    m_dialogLabels[0]->setText(NameInstruction.arg("your new ingredient"));
    m_currentStep = 0;
    m_stepDone.fill(false);
    m_help->setEnabled(true);
    m_panel->ClearPanel();
    m_frame->setTitle(QString());
    showPage(0);
    m_back->setEnabled(false);
    m_finish->setEnabled(false);
    m_txtName->clear();

    // Measures and quantities. Each change below runs its control's handler, as a cook's would.
    unselectAll(m_optUnits);
    m_picUnique->hide();
    for (int s = 0; s < 2; ++s) {
        QuantitySelector& q = m_quantity[s];
        if (s == 1) {
            for (QRadioButton* option : m_opt2ndM)
                option->setEnabled(true);
            unselectAll(m_opt2ndM);
        }
        q.onesBox->setText("0");
        q.ones->setValue(0);
        q.fracBox->setText("0");
        q.frac->setValue(0);
        q.decimalPoint->show();
        q.decimals->setChecked(true);
        (s == 0 ? m_fraction1 : m_fraction2) = 0;
    }

    // Nutrients.
    m_txtCal->clear();
    m_optFatCals[0]->setChecked(true);
    for (QLineEdit* box : {m_txtFat, m_txtChol, m_txtSodium, m_txtTotalCarbs, m_txtProtein})
        box->clear();

    // Some of the handlers above enable Next; nothing is entered yet.
    m_next->setEnabled(false);
    updateStepLabel();
    keepFocusOnFrontPage();
}

// ---- navigation ----

void frmIngrediant::onNextClicked() {
    m_movingForward = true;
    CommitStep(m_currentStep);
    if (m_currentStep == StepCount - 1) {
        ui::showMessage(this, "Almost Done",
                        "Now if all the information looks correct, " + CrLf + "press the Finish button.",
                        ui::MsgIcon::Information);
    }
    ++m_currentStep;
    if (m_currentStep == 4 && secondMeasureIsNone()) {
        m_currentStep = 5;
        m_txtCal->setFocus();
    }
    bool finishFocused = false;
    if (m_currentStep >= StepCount) {
        m_next->setEnabled(false);
        m_currentStep = StepCount - 1;
        m_finish->setEnabled(true);
        m_finish->setFocus();
        finishFocused = true;
    }
    showPage(m_currentStep);
    if (!m_stepDone[m_currentStep]) m_next->setEnabled(false);
    updateStepLabel();
    // The keys go on where the cook works next, never to a button that a slip would press
    // (Start Over follows Next in the row, and takes the focus when Next turns off).
    if (!finishFocused) entryOfStep(m_currentStep)->setFocus();
}

void frmIngrediant::onBackClicked() {
    m_movingForward = false;
    const int from = m_currentStep--;
    if (from == 1) m_back->setEnabled(false);
    if (m_currentStep == 0) {
        m_txtName->setFocus();
    } else if (m_currentStep == 4) {
        if (secondMeasureIsNone()) m_currentStep = 3;
    } else if (QLineEdit* box = nutrientBox(m_currentStep)) {
        box->setFocus();
    }
    // Back on the first step (left enabled after a Duplicate message) wraps to the last one.
    if (m_currentStep < 0) m_currentStep = StepCount - 1;
    showPage(m_currentStep);
    if (m_stepDone[m_currentStep]) m_next->setEnabled(true);
    updateStepLabel();
    entryOfStep(m_currentStep)->setFocus();
}

bool frmIngrediant::hasWorkInProgress() const {
    if (m_currentStep > 0 || !m_txtName->text().trimmed().isEmpty()) return true;
    return std::any_of(m_stepDone.begin(), m_stepDone.end(), [](bool done) { return done; });
}

void frmIngrediant::onStartOverClicked() {
    // One slip on Start Over must not cost the cook a half-entered ingredient.
    if (hasWorkInProgress() &&
        ui::showMessage(this, "Start Over?", "Start over and lose the ingredient you are entering?",
                        ui::MsgIcon::Question, ui::MsgButtons::YesNoDefaultNo) != ui::MsgResult::Yes)
        return;
    ResetWizard();
    m_txtName->setFocus();
}

void frmIngrediant::showHelp() {
    if (m_help->isEnabled()) onHelpClicked();
}

void frmIngrediant::onHelpClicked() {
    openHelp(wizardHelpName(m_currentStep), this);
    if (m_currentStep == 0) {
        m_txtName->setFocus();
    } else if (m_currentStep == 1) {
        if (m_optUnits[NoneOption]->isChecked()) m_txtUnique->setFocus();
    } else if (QLineEdit* box = nutrientBox(m_currentStep)) {
        box->setFocus();
    }
}

void frmIngrediant::showPage(int index) {
    // Only the page in view is shown: the controls of the other steps leave the Tab chain, so
    // no key can change a step the cook cannot see.
    m_pages[index]->show();
    m_pages[index]->raise();
    m_pageInFront = index;
    m_moreNutrients->setVisible(index >= 5);
    keepFocusOnFrontPage();
    for (int i = 0; i < StepCount; ++i)
        if (i != index) m_pages[static_cast<std::size_t>(i)]->hide();
}

void frmIngrediant::updateStepLabel() {
    m_stepLabel->setText(QStringLiteral("Step %1 of 11").arg(m_currentStep + 1));
    m_stepLabel->adjustSize();
}

// ---- filling the steps from a value ----

void frmIngrediant::onLookUpClicked() {
    QString why;
    const FoodTable* table = sharedFoodTable(&why);
    if (!table) {
        ui::showMessage(this, "There's a Problem", "The food table could not be read:" + CrLf + why,
                        ui::MsgIcon::Critical);
        return;
    }
    FoodLookup lookup(*table, this);
    if (lookup.exec() != QDialog::Accepted) return;
    // A looked-up food during an edit fills the steps of the record being edited.
    const int editIndex = m_editIndex;
    fillSteps(lookup.chosen().record);
    m_extras = lookup.chosen().extras;
    if (editIndex >= 0) editIngredientSteps(editIndex);
    m_lookedUp = m_newIngredient;
}

void frmIngrediant::fillSteps(const IngredientRecord& record) {
    // From a clean wizard, each control set as the cook would set it, so that its handler
    // runs and every step holds what Next and Finish take in.
    ResetWizard();
    m_txtName->setText(saporel::toQString(trimRight(record.Name)));

    const std::string measure1 = trimSpaces(record.Measure1);
    int first = NoneOption;
    if (record.UniqueMeasure != -1) {
        for (int i = 0; i < NoneOption; ++i)
            if (trimSpaces(measureOptions[i].firstCaption) == measure1) first = i;
    }
    m_optUnits[first]->setChecked(true);
    if (first == NoneOption) m_txtUnique->setText(saporel::toQString(trimRight(record.Measure1)));

    const std::string measure2 = trimSpaces(record.Measure2);
    int second = NoneOption;
    for (int i = 0; i < NoneOption; ++i)
        if (measureOptions[i].secondCaption == measure2) second = i;
    m_opt2ndM[second]->setChecked(true);

    for (int s = 0; s < 2; ++s) {
        const float quantity = s == 0 ? record.Qty1 : record.Qty2;
        if (quantity <= 0) continue;
        // A weight reads in tenths ("14.5 g"), a household measure in fractions ("1 1/2 cup").
        const QuantitySetting setting = settingForQuantity(quantity, !isWeightMeasure(s == 0 ? measure1 : measure2));
        const QuantitySelector& q = m_quantity[s];
        (setting.fractions ? q.fractions : q.decimals)->setChecked(true);
        q.ones->setValue(setting.whole);
        q.frac->setValue(setting.fraction);
    }

    m_txtCal->setText(saporel::toQString(numberText(record.Calories)));
    m_optFatCals[1]->setChecked(true); // the record holds grams
    m_txtFat->setText(saporel::toQString(numberText(record.FatGrams)));
    m_txtChol->setText(saporel::toQString(numberText(record.Cholesterol)));
    m_txtSodium->setText(saporel::toQString(numberText(record.Sodium)));
    m_txtTotalCarbs->setText(saporel::toQString(numberText(record.TotalCarbs)));
    m_txtProtein->setText(saporel::toQString(numberText(record.Protein)));

    // Every step taken in, so that the sample panel shows the whole ingredient and Next stays
    // enabled on each filled step. Not moving forward: Back stays off on step 1.
    m_movingForward = false;
    for (int step = 0; step < StepCount; ++step) {
        if (step == 4 && second == NoneOption) continue; // skipped, as Next skips it
        int taken = step;
        CommitStep(taken);
    }
    m_currentStep = 0;
    showPage(0);
    updateStepLabel();
    m_back->setEnabled(false);
    m_next->setEnabled(true);
    m_finish->setEnabled(true);
    m_txtName->setFocus();
}

// ---- the entries of the steps ----

void frmIngrediant::onNameChanged() {
    // Even an emptied name enables Next: the check comes when Next is pressed.
    m_next->setEnabled(true);
}

void frmIngrediant::onFirstMeasureClicked(int index) {
    if (index != NoneOption) {
        m_txtUnique->clear();
        m_picUnique->hide();
        m_newIngredient.Measure1 = measureOptions[index].firstCaption;
        m_next->setEnabled(true);
        m_newIngredient.UniqueMeasure = 0;
        // The focus stays on the option, so the arrow keys can go on choosing and Enter
        // confirms; a click on Next goes on as before.
    } else {
        m_txtUnique->clear();
        // An already empty box runs no change handler; the measure is blank either way.
        m_newIngredient.Measure1.clear();
        m_next->setEnabled(false);
        m_picUnique->show();
        m_txtUnique->setFocus();
        m_newIngredient.UniqueMeasure = -1;
    }

    // A second measure of the first one's family would add nothing: the builder converts
    // between all volumes and between all weights.
    for (int i = 0; i < NoneOption; ++i) {
        bool enabled = true;
        if (index != NoneOption) enabled = isWeightOption(index) != isWeightOption(i);
        m_opt2ndM[i]->setEnabled(enabled);
    }
}

void frmIngrediant::onUniqueChanged() {
    const QString text = m_txtUnique->text();
    if (text.size() > 30) {
        ui::showMessage(this, "There's a Problem",
                        "30 letters is the maximum for the " + CrLf + "name of the ingrediant." + CrLf + CrLf +
                            "Please enter it again.",
                        ui::MsgIcon::Information);
        m_txtUnique->clear();
        m_next->setEnabled(false);
        m_txtUnique->setFocus();
        return;
    }
    m_next->setEnabled(true);
    m_newIngredient.Measure1 = saporel::fromQString(text);
}

void frmIngrediant::onSecondMeasureClicked(int index) {
    m_newIngredient.Measure2 = index == NoneOption ? std::string() : measureOptions[index].secondCaption;
    m_next->setEnabled(true);
}

bool frmIngrediant::fractionsMode(bool second) const {
    return m_quantity[second ? 1 : 0].fractions->isChecked();
}

bool frmIngrediant::secondMeasureIsNone() const {
    return m_opt2ndM[NoneOption]->isChecked();
}

void frmIngrediant::onOnesChanged(bool second) {
    const QuantitySelector& q = m_quantity[second ? 1 : 0];
    m_next->setEnabled(true);
    const int value = q.ones->value();
    if (value == 0 && fractionsMode(second))
        q.onesBox->clear();
    else
        q.onesBox->setText(QString::number(value));
}

void frmIngrediant::onFracChanged(bool second) {
    const QuantitySelector& q = m_quantity[second ? 1 : 0];
    float& fraction = second ? m_fraction2 : m_fraction1;
    m_next->setEnabled(true);
    const int value = q.frac->value();
    if (fractionsMode(second)) {
        q.fracBox->setText(saporel::toQString(fractionText(value)));
        fraction = FractionValue(value, second);
    } else {
        q.fracBox->setText(QString::number(value));
        fraction = static_cast<float>(value / 10.0);
    }
}

void frmIngrediant::onFractionsOrDecimalsClicked(bool second, int index) {
    const QuantitySelector& q = m_quantity[second ? 1 : 0];
    q.frac->setValue(0);
    q.decimalPoint->setVisible(index == 1);
    // The first selector shows the new mode at once; the second keeps its old text when its
    // fraction bar already stood at 0, as it always has.
    if (!second) onFracChanged(false);
}

void frmIngrediant::onNutrientChanged(QLineEdit* box) {
    m_next->setEnabled(CheckNumberEntry(box->text(), box));
}

bool frmIngrediant::CheckNumberEntry(const QString& text, QLineEdit* box) {
    switch (checkNumberText(saporel::fromQString(text))) {
    case NumberEntryCheck::Empty:
        return false;
    case NumberEntryCheck::Accepted:
        return true;
    case NumberEntryCheck::Refused:
        break;
    }
    ui::showMessage(this, "Do it again.", QStringLiteral("Enter only numbers. Equal to or greater") + " than zero.",
                    ui::MsgIcon::Information);
    box->clear(); // runs the box's handler again, which turns Next off
    box->setFocus();
    return false;
}

// ---- taking the steps in ----

bool frmIngrediant::CommitStep(int& step) {
    switch (step) {
    case 0:
        return commitName(step);
    case 1:
        m_dialogLabels[2]->setText(quantityInstruction(m_newIngredient.Measure1));
        m_stepDone[1] = true;
        return true;
    case 2:
        return commitQuantity(step, false);
    case 3:
        m_dialogLabels[4]->setText(quantityInstruction(m_newIngredient.Measure2));
        m_stepDone[3] = true;
        return true;
    case 4:
        return commitQuantity(step, true);
    default:
        return commitNutrient(step);
    }
}

bool frmIngrediant::commitName(int& step) {
    const QString text = m_txtName->text();
    if (trimSpaces(saporel::fromQString(text)).empty() || text.size() > 50) {
        ui::showMessage(this, "There's a Problem",
                        "50 letters is the maximum for the " + CrLf + "name of the ingrediant." + CrLf + CrLf +
                            "Or you did not enter anything, the " + CrLf + "ingrediant must have a name." + CrLf +
                            CrLf + "Please enter it again.",
                        ui::MsgIcon::Information);
        --step;
        m_txtName->clear();
        m_next->setEnabled(false);
        m_txtName->setFocus();
        return false;
    }
    m_newIngredient.Name = saporel::fromQString(text);
    setPanel("lblName", text);
    if (m_movingForward) m_back->setEnabled(true);
    m_stepDone[0] = true;
    return true;
}

bool frmIngrediant::commitQuantity(int& step, bool second) {
    QuantitySelector& q = m_quantity[second ? 1 : 0];
    double whole = 0;
    checkNumberText(saporel::fromQString(q.onesBox->text()), &whole); // an empty box counts as 0
    const float quantity = static_cast<float>(whole + (second ? m_fraction2 : m_fraction1));
    (second ? m_newIngredient.Qty2 : m_newIngredient.Qty1) = quantity;
    const std::string& measure = second ? m_newIngredient.Measure2 : m_newIngredient.Measure1;

    // Without a second measure its quantity may stay 0.
    if (quantity == 0 && (!second || !trimSpaces(measure).empty())) {
        ui::showMessage(this, "Error", "The quantity must be greater than zero.  Please enter it again.",
                        ui::MsgIcon::Exclamation);
        m_next->setEnabled(false);
        m_stepDone[static_cast<std::size_t>(step)] = false;
        --step;
        return false;
    }

    QString text;
    if (fractionsMode(second)) {
        if (q.fracBox->text() == "0") q.fracBox->clear();
        if (q.onesBox->text() == "0") q.onesBox->clear();
        text = q.onesBox->text() + " " + q.fracBox->text();
    } else {
        text = saporel::toQString(numberText(quantity));
    }
    // The measure as its 30-character field holds it, trailing blanks and all.
    setPanel(second ? "lbl2M" : "lbl1M",
             text + " " + saporel::toQString(measure).leftJustified(static_cast<int>(MeasureFieldSize), ' '));
    if (second && m_movingForward) m_txtCal->setFocus();
    m_stepDone[static_cast<std::size_t>(step)] = true;
    return true;
}

QLineEdit* frmIngrediant::nutrientBox(int step) const {
    switch (step) {
    case 5:
        return m_txtCal;
    case 6:
        return m_txtFat;
    case 7:
        return m_txtChol;
    case 8:
        return m_txtSodium;
    case 9:
        return m_txtTotalCarbs;
    case 10:
        return m_txtProtein;
    default:
        return nullptr;
    }
}

bool frmIngrediant::takeFigure(QLineEdit* box, double& value) {
    if (checkNumberText(saporel::fromQString(box->text()), &value) == NumberEntryCheck::Accepted) return true;
    // A box emptied after its step was taken in (or a figure too large for its field) is
    // refused here rather than stored as something the cook did not type.
    ui::showMessage(this, "Do it again.", QStringLiteral("Enter only numbers. Equal to or greater") + " than zero.",
                    ui::MsgIcon::Information);
    box->clear();
    box->setFocus();
    return false;
}

bool frmIngrediant::commitNutrient(int& step) {
    QLineEdit* box = nutrientBox(step);
    if (!box) return true;
    double value = 0;
    if (!takeFigure(box, value)) {
        m_next->setEnabled(false);
        m_stepDone[static_cast<std::size_t>(step)] = false;
        --step;
        return false;
    }
    const QString typed = box->text();
    const QString trimmed = saporel::toQString(trimSpaces(saporel::fromQString(typed)));
    auto percent = [](std::int64_t p) { return QString::number(p) + " %"; };

    switch (step) {
    case 5:
        m_newIngredient.Calories = static_cast<std::int32_t>(roundHalfEven(value));
        setPanel("lblCals", trimmed);
        if (m_movingForward) m_txtFat->setFocus();
        break;
    case 6: {
        QString fatText;
        if (m_optFatCals[0]->isChecked()) {
            setPanel("lblFCals", typed);
            m_newIngredient.FatGrams = static_cast<float>(value / 9.0);
            fatText = saporel::toQString(fatGramsText(m_newIngredient.FatGrams));
        } else {
            // Nine times the grams may pass any 16-bit figure: worked out in 64 bits.
            setPanel("lblFCals", QString::number(roundHalfEven(value * 9.0)));
            m_newIngredient.FatGrams = static_cast<float>(value);
            fatText = trimmed;
        }
        setPanel("lblFg", fatText + "g");
        setPanel("lblFP", percent(fatPercent(m_newIngredient.FatGrams)));
        m_txtChol->setFocus();
        break;
    }
    case 7:
        setPanel("lblCg", typed + "mg");
        m_newIngredient.Cholesterol = static_cast<std::int32_t>(roundHalfEven(value));
        m_txtSodium->setFocus();
        setPanel("lblCP", percent(cholesterolPercent(m_newIngredient.Cholesterol)));
        break;
    case 8:
        setPanel("lblSg", typed + "mg");
        m_newIngredient.Sodium = static_cast<float>(roundHalfEven(value));
        m_txtTotalCarbs->setFocus();
        setPanel("lblSP", percent(sodiumPercent(m_newIngredient.Sodium)));
        break;
    case 9:
        setPanel("lblTCg", typed + "g");
        m_newIngredient.TotalCarbs = static_cast<float>(value);
        m_txtProtein->setFocus();
        setPanel("lblTCP", percent(carbsPercent(m_newIngredient.TotalCarbs)));
        break;
    case 10:
        setPanel("lblPg", typed + "g");
        m_newIngredient.Protein = static_cast<float>(value);
        break; // protein has no daily value: lblPP stays empty
    default:
        break;
    }
    m_stepDone[static_cast<std::size_t>(step)] = true;
    return true;
}

void frmIngrediant::setPanel(const char* label, const QString& text) {
    if (QLabel* l = m_panel->label(QString::fromLatin1(label))) l->setText(text);
}

// ---- Finish ----

bool frmIngrediant::CheckConsistency(QString* message) const {
    const std::vector<ConsistencyItem> items = findConsistencyProblems(m_newIngredient);
    if (items.empty()) return false;
    if (!message) return true;

    QString text = "The following has caused an error:" + CrLf + CrLf + QString(43, '-') + CrLf + CrLf;
    int number = 1;
    for (ConsistencyItem item : items) {
        QString line;
        switch (item) {
        case ConsistencyItem::FatOver:
            line = QStringLiteral(") There are more calories from Fat than there ") + "are total calories.";
            break;
        case ConsistencyItem::CarbsOver:
            line = QStringLiteral(") There are more calories from Carbohydrates") + " than there are total calories.";
            break;
        case ConsistencyItem::ProteinOver:
            line = QStringLiteral(") There are more calories from Protein") + " than there are total calories.";
            break;
        case ConsistencyItem::SumOver:
            line = QStringLiteral(") There are more calories from adding up") +
                   " the individual amounts from Fat, Carbohydrates, and protein " +
                   " than there are in the total calories that you entered.";
            break;
        case ConsistencyItem::SumUnder:
            line = QStringLiteral(") There are fewer calories from adding up") +
                   " the individual amounts from Fat, Carbohydrates, and Protein " +
                   "than there are in the total calories that you entered.";
            break;
        }
        text += QString::number(number++) + line + CrLf + CrLf;
    }
    text += QString(44, '-') + CrLf + CrLf + "   Please check your data. " + CrLf + CrLf +
            "If you have checked it and its all ok, press YES, otherwise press NO.";
    *message = text;
    return true;
}

void frmIngrediant::SetMeasureKind() {
    saporel::SetMeasureKind(m_newIngredient);
}

bool frmIngrediant::IngredientNameExists(const QString& name) const {
    if (!editing()) return saporel::IngredientNameExists(m_book.ingredients(), saporel::fromQString(name));
    // The record being edited may keep its own name: another of the same spelling is first or
    // last of them.
    const std::string wanted = saporel::fromQString(name);
    const IngredientTable& table = m_book.ingredients();
    const long first = table.findExact(wanted);
    const long last = table.findLastExact(wanted);
    return (first >= 0 && first != m_editIndex) || (last >= 0 && last != m_editIndex);
}

void frmIngrediant::editIngredient(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_book.ingredients().size()) return;
    fillSteps(m_book.ingredients()[static_cast<std::size_t>(index)]);
    m_extras = m_book.nutrientFigures().figuresOf(m_book.ingredients()[static_cast<std::size_t>(index)].Name);
    editIngredientSteps(index);
}

void frmIngrediant::editIngredientSteps(int index) {
    m_editIndex = index;
    m_frame->setTitle(QStringLiteral("Edit Ingredient"));
    m_dialogLabels[0]->setText(NameInstruction.arg("this ingredient"));
}

bool frmIngrediant::storeEditedIngredient() {
    SetMeasureKind();
    IngredientRecord stored = m_newIngredient;
    stored.Name = trimRight(stored.Name);
    stored.Measure1 = trimRight(stored.Measure1);
    stored.Measure2 = trimRight(stored.Measure2);
    const auto index = static_cast<std::size_t>(m_editIndex);
    const std::string oldName = trimSpaces(m_book.ingredients()[index].Name);
    const std::string newName = trimSpaces(stored.Name);

    bool renameInRecipes = false;
    // The recipe in the builder counts as one more: its lines follow the answer as well.
    const int recipes = oldName == newName ? 0
                                           : m_book.recipesNamingIngredient(oldName) +
                                                 (m_book.unsavedRecipeNamesIngredient(oldName) ? 1 : 0);
    if (recipes > 0) {
        const QString who =
            recipes == 1 ? QStringLiteral("1 recipe names ") + saporel::toQString(oldName) + " in its"
                         : QString::number(recipes) + " recipes name " + saporel::toQString(oldName) + " in their";
        renameInRecipes = ui::showMessage(this, "Rename in Recipes?",
                                          who + " ingredients." + CrLf + CrLf + "Do you want it renamed to " +
                                              saporel::toQString(newName) + " there too?" + CrLf + CrLf +
                                              "If you answer No, those recipes will show it as missing.",
                                          ui::MsgIcon::Question, ui::MsgButtons::YesNo) == ui::MsgResult::Yes;
    }

    RecipeBook::EditOutcome outcome;
    if (renameInRecipes)
        outcome = m_book.replaceIngredientRenamingRecipeLines(index, stored, m_extras);
    else if (!(outcome.written = m_book.replaceIngredient(index, stored, m_extras)))
        outcome.failedFile = m_book.ingredientFile();
    if (outcome) return true;

    QString result = "Nothing was changed; the ingredient and your recipes are as they were.";
    if (outcome.recipesKeptRenamed) {
        result = "The ingredient was not changed, and " + QString::fromStdString(m_book.recipeFile().string()) +
                 " could not be put back (" + QString::fromStdString(outcome.restored.reason) + "): its recipes name " +
                 saporel::toQString(newName) + " now.";
    }
    const ui::DataFile which =
        outcome.failedFile == m_book.recipeFile() ? ui::DataFile::Recipes : ui::DataFile::Ingredients;
    ui::showFileFailure(this, "There's a Problem", which, outcome.failedFile, outcome.written.reason, result);
    return false;
}

void frmIngrediant::StoreNewIngredient() {
    SetMeasureKind();
    // The table holds texts without their padding, as a reload of the file would give them.
    IngredientRecord stored = m_newIngredient;
    stored.Name = trimRight(stored.Name);
    stored.Measure1 = trimRight(stored.Measure1);
    stored.Measure2 = trimRight(stored.Measure2);
    // Both ingredient lists take the name from the book's signal.
    const FileResult written = m_book.addIngredientKeptOnWriteFailure(stored, m_extras);
    if (!written) {
        // The previous file is still whole; the table and both lists keep the new ingredient,
        // and the next store or delete writes the whole table again.
        ui::showFileFailure(this, "There's a Problem", ui::DataFile::Ingredients, m_book.ingredientFile(),
                            written.reason,
                            "The new ingredient is in your lists; it will be written with the next change.");
    }
}

void frmIngrediant::onFinishClicked() {
    const QString name = saporel::toQString(trimSpaces(saporel::fromQString(m_txtName->text())));
    if (IngredientNameExists(name)) {
        ui::showMessage(this, "Duplicate",
                        name + " is already stored." + CrLf + CrLf + "If the stored data is wrong or " +
                            "if you want to enter something a little " + "different, you must use another name." +
                            CrLf + CrLf + "After you change the name press the Finish Button.",
                        ui::MsgIcon::Exclamation);
        m_currentStep = 0;
        showPage(0);
        updateStepLabel();
        m_txtName->setFocus();
        return;
    }

    // Every step again, so entries changed after going Back are taken in. A step that refuses
    // its entry now has shown its message once; the wizard waits on that step, nothing stored.
    for (int step = 0; step < StepCount; ++step) {
        int taken = step;
        if (!CommitStep(taken)) {
            m_currentStep = step;
            showPage(step);
            updateStepLabel();
            return;
        }
    }

    // USDA's own figures do not add up exactly (fibre, organic acids, alcohol); the question is
    // there for a slip in typing a label, so it is asked only when the cook changed a figure.
    const auto sameFigures = [](const IngredientRecord& a, const IngredientRecord& b) {
        return a.Qty1 == b.Qty1 && a.Measure1 == b.Measure1 && a.Qty2 == b.Qty2 && a.Measure2 == b.Measure2 &&
               a.Calories == b.Calories && a.FatGrams == b.FatGrams && a.Cholesterol == b.Cholesterol &&
               a.Sodium == b.Sodium && a.TotalCarbs == b.TotalCarbs && a.Protein == b.Protein;
    };
    const bool usdasFigures = m_lookedUp && sameFigures(*m_lookedUp, m_newIngredient);
    QString problems;
    if (!usdasFigures && CheckConsistency(&problems) &&
        ui::showMessage(this, "Houston we have a problem.", problems, ui::MsgIcon::Exclamation,
                        ui::MsgButtons::YesNo) == ui::MsgResult::No) {
        // The last step, with its page in front, so that step label, page and step agree.
        m_currentStep = StepCount - 1;
        showPage(m_currentStep);
        updateStepLabel();
        m_next->setEnabled(false);
        m_startOver->setFocus();
        return;
    }

    if (editing()) {
        // A failed write leaves the wizard as it is, still editing, so the cook can try again.
        if (!storeEditedIngredient()) return;
        ui::showMessage(this, QString(), name + " has now been changed in your list of ingredients.",
                        ui::MsgIcon::None);
        ResetWizard();
        m_txtName->setFocus();
        return;
    }

    StoreNewIngredient();
    const QLabel* shownName = m_panel->label("lblName");
    ui::showMessage(this, QString(),
                    (shownName ? shownName->text() : m_txtName->text()) + " has now been added " +
                        "to you list of ingredients.",
                    ui::MsgIcon::None);
    ResetWizard();
    m_txtName->setFocus();
}

} // namespace saporel
