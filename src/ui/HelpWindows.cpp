/*
 * Builds the program's modal help windows from fixed texts and sample controls, all placed in
 * twips. createHelpWindow() picks a builder by object name: CalHelp0 and SubHelp have their own
 * builders, and the eleven wizard steps and three text helps are looked up in tables.
 * newHelpDialog() gives every window the same fixed-size frame, and addOk() gives it an OK button
 * that accepts the dialog and takes the focus. openHelp() shows a window modally and deletes it
 * after it closes.
 */
#include "ui/HelpWindows.h"

#include "ui/Fonts.h"
#include "ui/NutritionPanel.h"
#include "ui/ReversedScrollBar.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace saporel {

using ui::twips;
using ui::uiFont;

namespace {

// The design gives a window's outer size; the client area loses the caption and the border.
constexpr int CaptionPixels = 26;
// Pixels the window frame takes on each side, together; these and CaptionPixels are subtracted
// from the design's outer size in twips.
constexpr int BorderPixels = 6;

// The dialog's fixed client size is the design's outer size converted to pixels, less the border
// and the caption. The flags keep only a title and a close button.
QDialog* newHelpDialog(const QString& objectName, QWidget* parent, double widthTwips, double heightTwips) {
    auto* dialog = new QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle("Help");
    dialog->setModal(true);
    dialog->setFont(ui::defaultFont());
    dialog->setFixedSize(twips(widthTwips) - BorderPixels, twips(heightTwips) - CaptionPixels);
    return dialog;
}

// OK is both default and auto-default, so Enter accepts the dialog. It takes the focus here, so it
// should be added after the other controls that could take focus.
QPushButton* addOk(QDialog* dialog, const QFont& font, double left, double top, double width, double height) {
    auto* ok = new QPushButton("OK", dialog);
    ok->setObjectName("OkCmd");
    ok->setFont(font);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    ui::placeTwips(ok, left, top, width, height);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    ok->setFocus();
    return ok;
}

// A word-wrapped, top-left aligned label at a twips rectangle. The text is plain, so characters
// such as "<" show as typed.
QLabel* addText(QWidget* parent, const QString& name, const QString& text, const QFont& font, double left, double top,
                double width, double height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::placeTwips(label, left, top, width, height);
    return label;
}

// Sends the focus on to OK whenever one of the watched widgets receives it, so Enter or Space
// closes the window at once and Tab has nowhere else to go.
class FocusToOk : public QObject {
  public:
    FocusToOk(QPushButton* ok, QObject* parent) : QObject(parent), m_ok(ok) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched != m_ok) m_ok->setFocus(Qt::OtherFocusReason);
        return QObject::eventFilter(watched, event);
    }

  private:
    QPushButton* m_ok;
};

const char* const CalHelpSteps =
    "To calculate a recipe requires only a few easy steps.\n"
    "\n"
    "1.  Type the name of your recipe in the name box at the top of the recipe builder.\n"
    "\n"
    "2.  Choose how many servings the recipe makes with the scroll bar beside the name (the top arrow "
    "raises the number, the bottom arrow lowers it), then press OK.\n"
    "\n"
    "3.  Click an ingredient in the ingredient list on the left. If it is not there yet, add it first "
    "with the main toolbar's add a new ingredient button.\n"
    "\n"
    "4.  Set the quantity with the two small scroll bars: the left one for whole numbers, the right one "
    "for fractions, or for tenths when you choose Decimals.\n"
    "\n"
    "5.  Click the measure you used in the measure list.\n"
    "\n"
    "6.  Press \"Add This Ingredient\". The line appears in your recipe and the Nutrition Facts panel adds "
    "its share for one serving. Repeat steps 3 to 6 for every ingredient.\n"
    "\n"
    "7.  Type the directions in the box under the recipe and press \"Finish and Save\". Your recipe is "
    "stored; to view, print or change it later, use the view, print, or edit stored recipes button on "
    "the main toolbar.";

// The recipe builder's general help. The step text sits in a read-only editor, a sample servings
// scroll bar stands beside step 2, and a sunken white panel holds the notes on editing and sub
// headings. Every control but OK is made unfocusable, and the focus filter sends any focus that
// still arrives on to OK.
QDialog* createCalHelp0(QWidget* parent) {
    QDialog* d = newHelpDialog("CalHelp0", parent, 7560, 7275);
    QPushButton* ok = addOk(d, uiFont("Arial", 12, true), 2940, 6270, 1455, 495);
    auto* focus = new FocusToOk(ok, d);
    d->installEventFilter(focus);

    auto* heading = new QLabel(" General Instructions  ", d);
    heading->setObjectName("Label1");
    heading->setFont(uiFont("Arial", 12, true, true));
    ui::placeTwips(heading, 120, 60, 4200, 345);

    auto* steps = new QPlainTextEdit(d);
    steps->setObjectName("Text1");
    steps->setReadOnly(true);
    steps->setPlainText(CalHelpSteps);
    steps->setFont(uiFont("Arial", 9));
    steps->setFocusPolicy(Qt::NoFocus);
    steps->setTextInteractionFlags(Qt::NoTextInteraction);
    ui::placeTwips(steps, 120, 435, 6420, 3420);
    // Filtering the editor as well as the dialog catches focus that reaches it despite NoFocus,
    // for instance by a mouse click.
    steps->installEventFilter(focus);

    // A servings scroll bar as the builder has it, beside step 2.
    auto* sample = new ui::ReversedScrollBar(d);
    sample->setObjectName("VScroll1");
    sample->setRange(1, 1000);
    // Set to the middle of its 1 to 1000 range, so the thumb stands halfway, as a sample.
    sample->setValue(500);
    sample->setFocusPolicy(Qt::NoFocus);
    ui::placeTwips(sample, 6720, 900, 255, 1215);
    sample->installEventFilter(focus);
    auto* sampleCaption = addText(d, "Label5", "servings", uiFont("Arial", 7), 6540, 2160, 780, 255);
    sampleCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* panel = new QFrame(d);
    panel->setObjectName("Picture1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    panel->setFocusPolicy(Qt::NoFocus);
    ui::placeTwips(panel, 120, 3975, 7215, 2175);
    panel->installEventFilter(focus);

    addText(panel, "Label2", " To Edit, Delete, or Insert an item ", uiFont("Arial", 9, true, true), 60, 45, 7000, 255);
    addText(panel, "Label3",
            "Click the Recipe Ingredient you wish to Edit, Delete, or the position you would like to insert a new "
            "ingredient. A dialog box will then appear to guide you.",
            uiFont("Arial", 9), 60, 315, 7000, 690);
    addText(panel, "Label4", " To Add a Sub Heading ", uiFont("Arial", 9, true, true), 60, 1065, 7000, 255);
    addText(panel, "Label6",
            "Check the Sub Heading box. A dialog box asks for the heading's text, such as Crust or Filling; it is "
            "added to the recipe as a line of its own, and the ingredients you add after it stand under it.",
            uiFont("Arial", 9), 60, 1335, 7000, 780);

    // Includes the labels made by addText(), so Tab can only reach OK.
    for (QWidget* w : d->findChildren<QWidget*>())
        if (w != ok) w->setFocusPolicy(Qt::NoFocus);
    return d;
}

// Shows a pie recipe as a sample of sub headings: the title is centred, the sub headings bold
// italic, and the ingredient lines indented by 240 twips. The lines are stacked by a vertical
// layout inside a white box.
QDialog* createSubHelp(QWidget* parent) {
    QDialog* d = newHelpDialog("SubHelp", parent, 7335, 5280);
    addText(d, "Label1",
            "A subheading just makes some ingredient lists easier to read.  In this example Crust and Filling are "
            "subheadings.",
            uiFont("Arial", 9.75, true), 240, 180, 6780, 690);

    auto* frame = new QFrame(d);
    frame->setObjectName("Frame1");
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, Qt::white);
    frame->setPalette(pal);
    ui::placeTwips(frame, 1200, 960, 4800, 3030);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(twips(180), twips(90), twips(180), twips(90));
    layout->setSpacing(0);
    struct Line {
        const char* text;
        // Line kinds, as used by the font choice below.
        int kind; // 0 ingredient line, 1 sub heading, 2 title
    };
    const Line lines[] = {{"Peach Pie", 2},
                          {"Crust", 1},
                          {"1 Cup Flour", 0},
                          {"2 tsp Salt", 0},
                          {"1 stick Butter", 0},
                          {"Filling", 1},
                          {"2  16oz can   Peach Filling", 0},
                          {"1 cup sugar", 0},
                          {"1 tbs Flour", 0},
                          {"1/2  cup  Butter", 0}};
    int index = 0;
    for (const Line& line : lines) {
        auto* label = new QLabel(line.text, frame);
        // The objects are named lblSample(0) to lblSample(9), in the order of the table.
        label->setObjectName(QStringLiteral("lblSample(%1)").arg(index++));
        label->setTextFormat(Qt::PlainText);
        if (line.kind == 2) {
            label->setFont(uiFont("Arial", 12, true));
            label->setAlignment(Qt::AlignHCenter);
        } else if (line.kind == 1) {
            label->setFont(uiFont("Arial", 9, true, true));
        } else {
            label->setFont(uiFont("Arial", 9));
            label->setIndent(twips(240));
        }
        layout->addWidget(label);
    }
    addOk(d, uiFont("Arial", 14.25, true), 2880, 4170, 1455, 540);
    return d;
}

// The wizard's help windows: instruction text on the left, the sample panel on the right.
struct WizardHelp {
    const char* name;
    const char* text;
    bool sampleScrollBar;
};

// Indexed by wizard step 0 to 10 in wizardHelpName(). The names are matched exactly, so their
// mixed capitals ("ingHelp0" but "IngHelp3") must be kept as they are.
const WizardHelp WizardHelps[] = {
    {"ingHelp0",
     "This is real easy.  Just type in the name of your ingredient.\n\n"
     "Use the name you will look for later when you build a recipe. In our example the ingredient is a candy "
     "bar, so we typed Chocolate Doodle Bar.\n\n"
     "The name shows at the top of the sample label as you go. When the name is right, press Next.\n\n"
     "For an everyday food you can press Look Up\u2026 beside the name instead: type words of the food's name, "
     "then double-click the food (or choose it and a portion and press OK). Every step is filled in with "
     "USDA's figures; look them over with Next, then press Finish.",
     false},
    {"ingHelp1",
     "Now you want to select the primary measurement used.\n\n"
     "Click the measure the package or recipe gives, such as cup, tbs or oz. If the ingredient is counted in a "
     "unit of its own, click Unique and type that unit's name: in our example the label speaks of 1 Bar, so we "
     "chose Unique and typed Bar.\n\n"
     "When one of two possible measures is unique, always choose the unique one here; the other can be given "
     "in the next steps. Other unique measures are a stick of butter, an egg, or a fruit such as one apple.",
     false},
    {"ingHelp2",
     "Now use the scroll buttons to select the quantity of the measure you just chose.\n\n"
     "Clicking the top of a scroll bar increases the number, clicking the bottom decreases it. The left scroll "
     "bar is for ones (whole numbers), the right one for fractions, or for decimals when you choose them.\n\n"
     "In our example the label is for 1 Bar, so we set the ones to 1 and left the fraction empty. Then press "
     "Next.",
     true},
    {"IngHelp3",
     "Now select a second measurement if one is available.\n\n"
     "Some choices are greyed out: the program converts them for you. From a volume it knows all the other "
     "volumes, and from a weight all the other weights, so you only give a second measure of the other kind.\n\n"
     "Our example label also gives the weight of the bar, 100 grams, so we chose g. If the label gives no second "
     "measure, choose none.",
     false},
    {"IngHelp4",
     "Now use the scroll buttons to select the quantity of the second measure.\n\n"
     "As before, clicking the top of a scroll bar increases the number and clicking the bottom decreases it; the "
     "left scroll bar is for ones, the right one for fractions or decimals.\n\n"
     "In our example the bar weighs 100 grams, so we set the quantity to 100. Then press Next.",
     true},
    {"IngHelp5",
     "Enter the total number of Calories in your ingredient.\n\n"
     "Take the figure from the label for the amount you described in the earlier steps. Our Chocolate Doodle "
     "Bar has 200 calories, so we typed 200.\n\n"
     "A value below one is typed with a zero first, as 0.5.",
     false},
    {"IngHelp6",
     "Now enter the number of fat calories.\n\n"
     "Most labels give Calories from Fat; our example has 90. If your label only gives the grams of fat, choose "
     "the fat grams option and type the grams instead: the program takes 1 gram of fat as 9 calories.\n\n"
     "Some labels round their figures so that they disagree, for instance 10 g of fat but 70 calories from fat. "
     "Then use your own judgment about which figure to trust.",
     false},
    {"IngHelp7",
     "Enter the number of milligrams of cholesterol in your ingredient.\n\n"
     "Our example has 50 milligrams, so we typed 50. If the label shows none, type 0.",
     false},
    {"IngHelp8",
     "Enter the number of milligrams of sodium in your ingredient.\n\n"
     "Our example has 350 milligrams of sodium, so we typed 350. Salt on a label is sodium too.",
     false},
    {"IngHelp9",
     "Enter the Total Carbohydrates now.\n\n"
     "Only the total carbohydrates are used, not the dietary fiber, sugars or other parts listed under them. Our "
     "example has 20 grams, so we typed 20.",
     false},
    {"IngHelp10",
     "Finally enter the number of protein grams.\n\n"
     "Our example has 7.5 grams of protein, so we typed 7.5. Then press Finish to store your new ingredient; it "
     "appears at once in the ingredient lists of the recipe builder and the ingredient browser.",
     false},
};

// Fills the sample panel with the example figures the step texts speak of. Names the panel variant
// has no label for are skipped.
void fillSamplePanel(NutritionPanel* panel) {
    const char* const captions[][2] = {
        {"lblName", "Chocolate Doodle Bar"},
        {"lbl1M", "1 Bar"},
        {"lbl2M", "100 g"},
        {"lblCals", "200"},
        {"lblFCals", "90"},
        {"lblFg", "10g"},
        {"lblFP", "15 %"},
        {"lblCg", "50mg"},
        {"lblCP", "17 %"},
        {"lblSg", "350mg"},
        {"lblSP", "15 %"},
        {"lblTCg", "20g"},
        {"lblTCP", "7 %"},
        {"lblPg", "7.5g"},
    };
    for (const auto& c : captions)
        if (QLabel* l = panel->label(c[0])) l->setText(c[1]);
}

// A Wizard-variant Nutrition Facts panel filled with the example figures stands at 5745 twips. The
// text fills the space to its left.
QDialog* createWizardHelp(const WizardHelp& help, QWidget* parent) {
    QDialog* d = newHelpDialog(help.name, parent, 8700, 6990);
    auto* panel = new NutritionPanel(NutritionPanel::Variant::Wizard, d);
    ui::moveTwips(panel, 5745, 240);
    fillSamplePanel(panel);

    // With a scroll bar at 240, the text moves to 720 and narrows by the same 480, so it still
    // ends at 5280, left of the panel.
    const double textLeft = help.sampleScrollBar ? 720 : 240;
    addText(d, "Label1", help.text, uiFont("Arial", 9.75), textLeft, 240, 5280 - textLeft, 5250);
    if (help.sampleScrollBar) {
        auto* sample = new ui::ReversedScrollBar(d);
        sample->setObjectName("VScroll1");
        sample->setRange(0, 999);
        // IngHelp4's example quantity is 100 grams, and the other steps show 1. The range 0 to 999
        // leaves room for both.
        sample->setValue(QLatin1String(help.name) == QLatin1String("IngHelp4") ? 100 : 1);
        sample->setFocusPolicy(Qt::NoFocus);
        ui::placeTwips(sample, 240, 1290, 255, 1215);
    }
    addOk(d, uiFont("Arial", 12, true), 2040, 5745, 1455, 495);
    return d;
}

// The help of the recipe viewer and of the ingredient browser: a text and OK.
struct TextHelp {
    const char* name;
    const char* text;
};

const TextHelp TextHelps[] = {
    {"ImportHelp",
     "Paste a recipe at the top, drop a file here, or press Open File. Each ingredient line and sub heading "
     "becomes a row: the amount and food read, the ingredient the line will name (stored, or a USDA food that "
     "will be stored), the amount the line holds and its calories, exactly as the recipe gets them.\n\n"
     "Rows marked \u26A0 want a look; the line under the text says how many, and F8 goes to the next one.\n\n"
     "F2 or typing changes a Quantity or Unit cell, Return confirms it. Ctrl+L chooses another ingredient. "
     "Delete leaves a row out or takes it back. Editing the text keeps the corrections of unchanged lines.\n\n"
     "Add to Recipe (Alt+A or Ctrl+Return) stores the new ingredients and adds the lines; Return alone never "
     "does. Cancel or Escape changes nothing."},
    {"ViewHelp",
     "Choose a recipe in the list at the top (the arrow keys move through the list). Its ingredient lines, its "
     "directions and a Nutrition Facts label per serving are shown; the label is worked out again from the "
     "ingredients as they are stored today.\n\n"
     "Print prints the recipe on one page (Ctrl+P does the same); without a printer it can be saved as a PDF "
     "file.\n\n"
     "Edit takes the recipe into the recipe builder, where you can change it and save it again under its name "
     "or another one.\n\n"
     "Delete removes the recipe after asking you.\n\n"
     "Ctrl+1 to Ctrl+4 switch between the builder, this viewer, the new-ingredient wizard and the ingredient "
     "browser; Tab moves from control to control."},
    {"BrowseHelp",
     "Choose an ingredient in the list (the arrow keys move through the list).\n\n"
     "Delete (or the Delete key) removes it after asking you; the question names the recipes that use it, "
     "since they cannot be shown whole without it.\n\n"
     "Edit opens the ingredient in the new-ingredient wizard, filled in step by step, so you can correct any "
     "figure or its name; Finish stores the change. A new name can be carried into your recipes as well.\n\n"
     "The button \"# ingredients stored\" counts the ingredients in your list.\n\n"
     "Ctrl+1 to Ctrl+4 switch between the recipe builder, the recipe viewer, the new-ingredient wizard and "
     "this browser; Tab moves from control to control."},
};

// The viewer, browser and import help: a text over an OK button in a window the size of SubHelp.
QDialog* createTextHelp(const TextHelp& help, QWidget* parent) {
    QDialog* d = newHelpDialog(help.name, parent, 7335, 5280);
    addText(d, "Label1", help.text, uiFont("Arial", 9.75), 240, 180, 6780, 3960);
    addOk(d, uiFont("Arial", 12, true), 2880, 4260, 1455, 495);
    return d;
}

} // namespace

// Steps 0 to 10 match the eleven entries of WizardHelps. Any other step gives an empty name, which
// createHelpWindow() turns into no window.
QString wizardHelpName(int step) {
    if (step < 0 || step > 10) return {};
    return QString::fromLatin1(WizardHelps[step].name);
}

// Unknown names give nullptr. Both tables are searched in full, and since their names are all
// different, at most one window is made. The window is placed with ui::CenterForm only when one
// was made.
QDialog* createHelpWindow(const QString& objectName, QWidget* parent) {
    QDialog* d = nullptr;
    if (objectName == "CalHelp0") {
        d = createCalHelp0(parent);
    } else if (objectName == "SubHelp") {
        d = createSubHelp(parent);
    } else {
        for (const WizardHelp& help : WizardHelps)
            if (objectName == QLatin1String(help.name)) d = createWizardHelp(help, parent);
        for (const TextHelp& help : TextHelps)
            if (objectName == QLatin1String(help.name)) d = createTextHelp(help, parent);
    }
    if (d) ui::CenterForm(d);
    return d;
}

// Does nothing for an unknown name. Otherwise it shows the window modally and deletes it once
// exec() returns, so each call builds a fresh window.
void openHelp(const QString& objectName, QWidget* parent) {
    QDialog* dialog = createHelpWindow(objectName, parent);
    if (!dialog) return;
    dialog->exec();
    delete dialog;
}

} // namespace saporel
