// The new-ingredient wizard driven through its controls: a whole entry stored byte for byte,
// navigation, the refusals of each kind of step, the consistency question, duplicates,
// measure kinds, and what happens when Finish or the file write cannot go through.

#include "ModalHelper.h"

#include "ui/NutritionPanel.h"
#include "wizard/frmIngrediant.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using saporel::frmIngrediant;
using saporel::test::ModalHelper;
using saporel::test::TestProgram;

namespace {

// The title and text of the box that refuses a nutrient figure. Both are compared as whole
// strings, so wording changes in the wizard must be made here too.
const QString DoItAgain = QStringLiteral("Do it again.");
const QString DoItAgainText = QStringLiteral("Enter only numbers. Equal to or greater than zero.");
const QString AlmostDone = QStringLiteral("Almost Done");
// The line breaks are "\r\n" pairs, kept exactly as the wizard's boxes hold them.
const QString AlmostDoneText = QStringLiteral("Now if all the information looks correct, \r\npress the Finish button.");
// One text serves for a name that is too long and for one that is empty. nameRefusals and
// finishStopsOnRefusingStep both expect it.
const QString NameProblemText = QStringLiteral("50 letters is the maximum for the \r\nname of the ingrediant.\r\n\r\n"
                                               "Or you did not enter anything, the \r\ningrediant must have a name."
                                               "\r\n\r\nPlease enter it again.");

// Pads a measure to the 30 characters that lbl1M and lbl2M show. leftJustified does not cut text,
// so a measure longer than 30 letters would come back as it is.
QString padded(const QString& measure) {
    return measure.leftJustified(30, ' ');
}

// What the cook types and chooses, step by step. The defaults are the Chocolate Doodle Bar.
struct Entry {
    QString name = "Chocolate Doodle Bar";
    int first = 11; // optUnits index; 11 is "Unique"
    QString unique = "Bar";
    // ones1 is the value set on vsOnes, the whole part of the first quantity. With no fraction, 1
    // gives "1 Bar".
    int ones1 = 1;
    int second = 7; // opt2ndM index; 11 is "NONE"
    // ones2 is set on vsOnes2 only when the second measure is not NONE; otherwise walk skips that
    // step.
    int ones2 = 100;
    // Figures are kept as text so that tests can type decimals such as "7.5" or "28.25", or text
    // the wizard refuses.
    QString calories = "200";
    QString fat = "90";
    // When set, optFatCals(1) makes the fat figure grams. When unset, "90" is calories and the
    // panel shows 10.0g.
    bool fatGrams = false;
    QString cholesterol = "50";
    QString sodium = "350";
    QString carbs = "20";
    QString protein = "7.5";
};

// Sets every nutrient to "0" so that no consistency question can arise, leaving only the measures
// to vary. The name "Item" then appears in the box that confirms the entry.
Entry zeroFigures(int first, const QString& unique, int second) {
    Entry e;
    e.name = "Item";
    e.first = first;
    e.unique = unique;
    e.second = second;
    e.calories = e.fat = e.cholesterol = e.sodium = e.carbs = e.protein = "0";
    return e;
}

// The wizard of a fresh program, brought up by its toolbar picture.
class Wizard {
  public:
    // Clicking AIimg brings up the wizard. The TestProgram is held by reference, so it must
    // outlive this object.
    explicit Wizard(TestProgram& program) : p(program), w(program.ingredientWizard()) { p.click("AIimg"); }

    // A missing control ends the whole test run through qFatal rather than failing later on a null
    // pointer.
    template <typename T> T* get(const QString& name) const {
        T* control = w->findChild<T*>(name);
        if (!control) qFatal("no control %s", qPrintable(name));
        return control;
    }
    QLineEdit* box(const QString& name) const { return get<QLineEdit>(name); }
    QPushButton* button(const QString& name) const { return get<QPushButton>(name); }
    QRadioButton* option(const QString& name) const { return get<QRadioButton>(name); }
    QScrollBar* bar(const QString& name) const { return get<QScrollBar>(name); }
    // Reads a label of the summary panel, such as lblCals or lblFP.
    QString panel(const QString& name) const { return get<QLabel>(name)->text(); }
    QString stepLabel() const { return get<QLabel>("SteppLbl")->text(); }
    bool enabled(const QString& name) const { return button(name)->isEnabled(); }
    // Asks the wizard's top-level window which widget has focus, that is, where keys would go
    // next.
    QWidget* focus() const { return w->window()->focusWidget(); }

    // Focuses the box first so that the keys arrive as a user's typing would. keyClicks adds to
    // the text already in the box and does not clear it.
    void type(const QString& name, const QString& text) const {
        QLineEdit* b = box(name);
        b->setFocus();
        QTest::keyClicks(b, text);
    }
    // A character a keyboard layout may give but QTest's key table does not know.
    void typeCharacter(const QString& name, QChar character) const {
        // keyClicks maps each character through QTest's key table. A hand-built event with
        // Key_unknown and the character as its text lets the line edit insert it from the text
        // alone.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box(name), &press);
    }
    void next() const { button("cmdNext")->click(); }
    void back() const { button("cmdBack")->click(); }
    void finish() const { button("cmdFinish")->click(); }

    // Steps 1 to 11 with Next on each; the last Next brings "Almost Done".
    void walk(ModalHelper& m, const Entry& e, int lastStep = 10) const {
        type("txtName", e.name);
        next();
        // The option names carry the index in parentheses, as optUnits(11) or opt2ndM(7).
        option(QStringLiteral("optUnits(%1)").arg(e.first))->click();
        if (e.first == 11) type("txtUnique", e.unique);
        next();
        bar("vsOnes")->setValue(e.ones1);
        next();
        option(QStringLiteral("opt2ndM(%1)").arg(e.second))->click();
        next();
        // With NONE the quantity page is skipped, so an extra Next here would move past the
        // calories step.
        if (e.second != 11) {
            bar("vsOnes2")->setValue(e.ones2);
            next();
        }
        if (e.fatGrams) option("optFatCals(1)")->click();
        // The six figure boxes in step order. Step s uses entry s - 5, so step 5 is calories and
        // step 10 is protein.
        const QPair<const char*, QString> figures[] = {{"txtCal", e.calories},     {"txtFat", e.fat},
                                                       {"txtChol", e.cholesterol}, {"txtSodium", e.sodium},
                                                       {"txtTotalCarbs", e.carbs}, {"txtProtein", e.protein}};
        // lastStep cuts the walk short. With 4 the loop does not run and the wizard waits on
        // calories; with 5 it stops on fat ("Step 7 of 11"); with 7 it stops on sodium.
        for (int step = 5; step <= lastStep; ++step) {
            type(figures[step - 5].first, figures[step - 5].second);
            // The box appears during the click on Next and blocks it, so the helper must be armed
            // before Next is pressed.
            if (step == 10) m.expect(AlmostDone, AlmostDoneText, QMessageBox::Ok);
            next();
        }
    }

    // Both members are public so that tests can reach the wizard's own accessors, such as
    // pageInFront, currentStep and newIngredient.
    TestProgram& p;
    frmIngrediant* w;
};

// The start most tests share: a fresh program (with `ingDat` as Ing.dat, when given) and its
// wizard brought up, a helper for the message boxes, the entry walked through its steps (to
// "Almost Done", or only up to `lastStep`), then Back pressed `backs` times. A test names the
// parts as it would name its own:
//
//     WalkedWizard walked(e, 10, 2);
//     auto& [p, z, m] = walked;
struct WalkedWizard {
    explicit WalkedWizard(const Entry& e, int lastStep = 10, int backs = 0,
                          std::optional<QByteArray> ingDat = std::nullopt)
        : p(std::move(ingDat)) {
        z.walk(m, e, lastStep);
        // Each Back moves one page toward the start. From page 10, two Backs leave page 8 and five
        // leave page 5.
        for (int i = 0; i < backs; ++i)
            z.back();
    }

    TestProgram p;
    Wizard z{p};
    ModalHelper m;
};

// Keeps list order, so comparisons also check the order of the entries.
QStringList entries(QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// The record is a 50-byte name, four bytes, a 30-byte first measure, four bytes and a 30-byte
// second measure. Six four-byte figures and two two-byte fields follow, 50+4+30+4+30+24+4 = 146
// bytes, the size the other tests check for each record.
QByteArray chocolateDoodleBarRecord() {
    QByteArray r;
    r += QByteArray("Chocolate Doodle Bar").leftJustified(50, ' ');
    r += QByteArray::fromHex("0000803F");
    r += QByteArray("Bar").leftJustified(30, ' ');
    r += QByteArray::fromHex("0000C842");
    r += QByteArray("g").leftJustified(30, ' ');
    r += QByteArray::fromHex("C8000000"
                             "00002041"
                             "32000000"
                             "0000AF43"
                             "0000A041"
                             "0000F040"
                             "0200"
                             "FFFF");
    return r;
}

} // namespace

// Every slot builds its own TestProgram, so no test sees another's files, book or wizard state.
class WizardTest : public QObject {
    Q_OBJECT
  private slots:
    void storesChocolateDoodleBarByteForByte();
    void navigation();
    void nameRefusals_data();
    void nameRefusals();
    void uniqueMeasureLimit();
    void quantityOfZeroRefused();
    void fractionQuantities();
    void nutrientEntryCheck_data();
    void nutrientEntryCheck();
    void figuresBeyondSixteenBits();
    void consistencyQuestion();
    void agreeingFiguresStoredWithoutQuestion();
    void duplicates();
    void measureKinds_data();
    void measureKinds();
    void noneChosenAfterSecondQuantity();
    void finishStopsOnRefusingStep();
    void unstorableCharacters();
    void failedWriteReported();
    void helpWindowsOfSteps();
};

// Walks the default entry to the last page, checks what the summary page shows, presses Finish and
// then compares the stored record byte for byte. It also checks both ingredient lists and the
// emptied wizard.
void WizardTest::storesChocolateDoodleBarByteForByte() {
    WalkedWizard walked{Entry()};
    auto& [p, z, m] = walked;
    // Confirms that the "Almost Done" box armed by walk was shown and answered before anything on
    // the last page is checked.
    m.verifyAllAnswered();

    QCOMPARE(z.stepLabel(), QString("Step 11 of 11"));
    QVERIFY(!z.enabled("cmdNext"));
    QVERIFY(z.enabled("cmdFinish"));
    QCOMPARE(z.focus(), z.button("cmdFinish"));
    // The quantity steps build their prompts from the measures chosen earlier, after two leading
    // blanks: "Bar" from the unique box and "g" from opt2ndM(7).
    QCOMPARE(z.get<QLabel>("lblDialog(2)")->text(), QString("  Now enter the number of Bar in this item."));
    QCOMPARE(z.get<QLabel>("lblDialog(4)")->text(), QString("  Now enter the number of g in this item."));
    // Fat was given as 90 calories, so the panel shows 90 / 9 = 10.0g. The percentages agree with
    // 10/65 giving 15 %, 50/300 giving 17 %, 350/2400 giving 15 % and 20/300 giving 7 %. Protein
    // has no percentage, so lblPP stays empty.
    const QPair<const char*, QString> shown[] = {{"lblName", "Chocolate Doodle Bar"},
                                                 {"lbl1M", "1 " + padded("Bar")},
                                                 {"lbl2M", "100 " + padded("g")},
                                                 {"lblCals", "200"},
                                                 {"lblFCals", "90"},
                                                 {"lblFg", "10.0g"},
                                                 {"lblFP", "15 %"},
                                                 {"lblCg", "50mg"},
                                                 {"lblCP", "17 %"},
                                                 {"lblSg", "350mg"},
                                                 {"lblSP", "15 %"},
                                                 {"lblTCg", "20g"},
                                                 {"lblTCP", "7 %"},
                                                 {"lblPg", "7.5g"},
                                                 {"lblPP", ""}};
    for (const auto& [label, text] : shown)
        QCOMPARE(z.panel(label), text);

    // The box that confirms a stored entry has an empty title and no icon. Both are checked, not
    // only its text.
    m.expect("", "Chocolate Doodle Bar has now been added to you list of ingredients.", QMessageBox::Ok,
             QMessageBox::NoIcon);
    z.finish();
    m.verifyAllAnswered();

    QCOMPARE(p.fileBytes("Ing.dat"), chocolateDoodleBarRecord());
    // The new name must reach the lists of both the calculating form and the deleting form, not
    // only the file.
    QCOMPARE(entries(p.find<QListWidget>("IngLst", p.calcFrm())), QStringList{"Chocolate Doodle Bar"});
    QCOMPARE(entries(p.find<QListWidget>("IngLst", p.deleteIngFrm())), QStringList{"Chocolate Doodle Bar"});
    // Emptied for the next ingredient.
    QCOMPARE(z.stepLabel(), QString("Step 1 of 11"));
    QCOMPARE(z.w->pageInFront(), 0);
    QVERIFY(!z.enabled("cmdNext") && !z.enabled("cmdBack") && !z.enabled("cmdFinish"));
    QVERIFY(z.box("txtName")->text().isEmpty());
    QVERIFY(z.panel("lblName").isEmpty() && z.panel("lblCals").isEmpty());
    QCOMPARE(z.focus(), z.box("txtName"));
}

// Follows Next, Back and Enter across the steps, the NONE skip, a trip to another work window and
// Start Over.
void WizardTest::navigation() {
    TestProgram p;
    Wizard z(p);
    ModalHelper m;
    QCOMPARE(z.stepLabel(), QString("Step 1 of 11"));
    QVERIFY(!z.enabled("cmdNext") && !z.enabled("cmdBack") && !z.enabled("cmdFinish") && z.enabled("cmdHelp"));
    QCOMPARE(z.focus(), z.box("txtName")); // brought up from the toolbar, ready for typing

    // Any change of the name enables Next, even back to empty; the check waits for Next.
    z.type("txtName", "Pear");
    QVERIFY(z.enabled("cmdNext"));
    z.next();
    QCOMPARE(z.stepLabel(), QString("Step 2 of 11"));
    QCOMPARE(z.w->pageInFront(), 1);
    QVERIFY(!z.enabled("cmdNext"));
    QVERIFY(z.enabled("cmdBack"));
    // Keys go to the page on view, not to the name box now hidden behind it.
    QCOMPARE(z.focus(), z.option("optUnits(0)"));
    z.back();
    QCOMPARE(z.stepLabel(), QString("Step 1 of 11"));
    QVERIFY(!z.enabled("cmdBack"));
    QVERIFY(z.enabled("cmdNext")); // the name was taken in

    // Enter on the name box is one click on Next; on a measure option it confirms the option,
    // and on Next it is one click.
    QTest::keyClick(z.box("txtName"), Qt::Key_Return);
    QCOMPARE(z.stepLabel(), QString("Step 2 of 11"));
    z.option("optUnits(4)")->click();
    QVERIFY(z.enabled("cmdNext"));
    QTest::keyClick(z.option("optUnits(4)"), Qt::Key_Return);
    QCOMPARE(z.stepLabel(), QString("Step 3 of 11"));
    // After Back, Return on the Next button must advance only once: the wizard lands on step 3 and
    // not further.
    z.back();
    QTest::keyClick(z.button("cmdNext"), Qt::Key_Return);
    QCOMPARE(z.stepLabel(), QString("Step 3 of 11"));
    QCOMPARE(z.get<QLabel>("lblDialog(2)")->text(), QString("  Now enter the number of cup in this item."));

    // On step 3 a click on the mode options enables Next as the bars do; the boxes only show.
    QVERIFY(!z.enabled("cmdNext"));
    // optForD(0) is the fractions mode. Choosing a mode counts as a change, just as moving a bar
    // does.
    z.option("optForD(0)")->click();
    QVERIFY(z.enabled("cmdNext"));
    QVERIFY(z.box("txtFrac")->isReadOnly() && z.box("txtFrac2")->isReadOnly());
    // The bar's value changes first so that Next is on; Return on the bar then moves the wizard to
    // step 4.
    z.bar("vsOnes")->setValue(2);
    QTest::keyClick(z.bar("vsOnes"), Qt::Key_Return);
    QCOMPARE(z.stepLabel(), QString("Step 4 of 11"));

    // "NONE" skips the second quantity in both directions.
    QVERIFY(!z.enabled("cmdNext"));
    // Index 11 of opt2ndM is NONE, so the page for the second quantity (page 4) is never shown.
    z.option("opt2ndM(11)")->click();
    z.next();
    QCOMPARE(z.stepLabel(), QString("Step 6 of 11"));
    // The label counts from one and pageInFront from zero, so "Step 6 of 11" is page 5.
    QCOMPARE(z.w->pageInFront(), 5);
    QCOMPARE(z.focus(), z.box("txtCal"));
    QVERIFY(!z.enabled("cmdNext"));
    // Back from calories returns to page 3 and passes over the skipped page 4.
    z.back();
    QCOMPARE(z.stepLabel(), QString("Step 4 of 11"));
    QCOMPARE(z.w->pageInFront(), 3);
    z.next();
    QCOMPARE(z.stepLabel(), QString("Step 6 of 11"));

    // Another work window and back: the entry is still there.
    z.type("txtCal", "120");
    // ARimg brings up another work window and hides the wizard. Clicking AIimg again shows the
    // wizard on the same step, with the box still filled and focused.
    p.click("ARimg");
    QVERIFY(!z.w->isVisible());
    p.click("AIimg");
    QCOMPARE(z.stepLabel(), QString("Step 6 of 11"));
    QCOMPARE(z.box("txtCal")->text(), QString("120"));
    QCOMPARE(z.focus(), z.box("txtCal"));
    // Key_Enter, the keypad key, counts as Next just as Return does, and the calories reach the
    // summary panel.
    QTest::keyClick(z.box("txtCal"), Qt::Key_Enter);
    QCOMPARE(z.stepLabel(), QString("Step 7 of 11"));
    QCOMPARE(z.panel("lblCals"), QString("120"));

    // Answering Yes to Start Over empties every box, label and option choice and goes back to step
    // 1.
    m.expect("Start Over?", "Start over and lose the ingredient you are entering?", QMessageBox::Yes);
    z.button("cmdStartOver")->click();
    m.verifyAllAnswered();
    QCOMPARE(z.stepLabel(), QString("Step 1 of 11"));
    QCOMPARE(z.w->pageInFront(), 0);
    QVERIFY(!z.enabled("cmdNext") && !z.enabled("cmdBack") && !z.enabled("cmdFinish"));
    QVERIFY(z.box("txtName")->text().isEmpty() && z.box("txtCal")->text().isEmpty());
    QVERIFY(z.panel("lblName").isEmpty() && z.panel("lbl1M").isEmpty() && z.panel("lblCals").isEmpty());
    QVERIFY(!z.option("optUnits(4)")->isChecked() && !z.option("opt2ndM(11)")->isChecked());
    // After a start over, decimals (optForD(1)) is the chosen mode again, not the fractions chosen
    // earlier.
    QVERIFY(z.option("optForD(1)")->isChecked());
    QCOMPARE(z.focus(), z.box("txtName"));
    m.verifyAllAnswered();
}

void WizardTest::nameRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("51 letters") << QString(51, 'n') << false;
    QTest::newRow("50 letters") << QString(50, 'n') << true;
    // A name of blanks alone counts as empty and is refused.
    QTest::newRow("blanks only") << QString("   ") << false;
    // Leading blanks only pass the check; the name is stored with them, as typed.
    QTest::newRow("leading blanks kept") << QString("  Pear") << true;
}

// A refused name brings the box, then empties the name box and turns Next off. An accepted name is
// taken into newIngredient when Next is pressed.
void WizardTest::nameRefusals() {
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    TestProgram p;
    Wizard z(p);
    ModalHelper m;
    z.type("txtName", name);
    if (!accepted) m.expect("There's a Problem", NameProblemText, QMessageBox::Ok, QMessageBox::Information);
    z.next();
    m.verifyAllAnswered();
    if (accepted) {
        QCOMPARE(z.stepLabel(), QString("Step 2 of 11"));
        QCOMPARE(z.panel("lblName"), name);
        QCOMPARE(QString::fromStdString(z.w->newIngredient().Name), name);
    } else {
        QCOMPARE(z.stepLabel(), QString("Step 1 of 11"));
        QVERIFY(z.box("txtName")->text().isEmpty());
        QVERIFY(!z.enabled("cmdNext"));
        QVERIFY(z.panel("lblName").isEmpty());
    }
}

// The unique measure takes at most 30 letters. It is taken into newIngredient at each change,
// before any Next.
void WizardTest::uniqueMeasureLimit() {
    TestProgram p;
    Wizard z(p);
    ModalHelper m;
    z.type("txtName", "Butter");
    z.next();
    z.option("optUnits(11)")->click();
    QVERIFY(!z.enabled("cmdNext"));
    // Choosing optUnits(11) ("Unique") shows the picUnique area with the txtUnique box. Next stays
    // off until something is typed.
    QVERIFY(!z.get<QWidget>("picUnique")->isHidden());

    z.type("txtUnique", QString(30, 's'));
    QVERIFY(z.enabled("cmdNext"));
    QCOMPARE(z.w->newIngredient().Measure1, std::string(30, 's'));
    m.expect("There's a Problem",
             "30 letters is the maximum for the \r\nname of the ingrediant.\r\n\r\nPlease enter it again.",
             QMessageBox::Ok);
    // The 31st letter brings the refusal box and empties the whole box. It is typed without type()
    // because the box already has focus.
    QTest::keyClicks(z.box("txtUnique"), "s");
    m.verifyAllAnswered();
    QVERIFY(z.box("txtUnique")->text().isEmpty());
    QVERIFY(!z.enabled("cmdNext"));

    // Emptying the box leaves Next on and the measure blank.
    z.type("txtUnique", "stick");
    z.box("txtUnique")->clear();
    QVERIFY(z.enabled("cmdNext"));
    QVERIFY(z.w->newIngredient().Measure1.empty());
    // An emptied box leaves Measure1 blank and UniqueMeasure at -1, the value this wizard gives a
    // unique measure.
    QCOMPARE(z.w->newIngredient().UniqueMeasure, std::int16_t(-1));

    // A listed measure hides the box again.
    z.option("optUnits(0)")->click();
    QVERIFY(z.get<QWidget>("picUnique")->isHidden());
    // Choosing a listed measure sets Measure1 to that measure's name ("oz" for index 0) and
    // UniqueMeasure to 0.
    QCOMPARE(z.w->newIngredient().Measure1, std::string("oz"));
    QCOMPARE(z.w->newIngredient().UniqueMeasure, std::int16_t(0));
}

void WizardTest::quantityOfZeroRefused() {
    TestProgram p;
    Wizard z(p);
    ModalHelper m;
    z.type("txtName", "Rice");
    z.next();
    z.option("optUnits(4)")->click();
    z.next();
    // QScrollBar signals only a real change of value. Going through 1 makes sure the wizard sees a
    // change to 0, whatever the bar held before.
    z.bar("vsOnes")->setValue(1);
    z.bar("vsOnes")->setValue(0);
    // A quantity of 0 still turns Next on; it is refused only when Next is pressed.
    QVERIFY(z.enabled("cmdNext"));
    m.expect("Error", "The quantity must be greater than zero.  Please enter it again.", QMessageBox::Ok,
             QMessageBox::Warning);
    z.next();
    m.verifyAllAnswered();
    QCOMPARE(z.stepLabel(), QString("Step 3 of 11"));
    QCOMPARE(z.w->pageInFront(), 2);
    QVERIFY(!z.enabled("cmdNext"));
    // The refused step stays unfinished, so stepDone(2) is false and the wizard stays on page 2.
    QVERIFY(!z.w->stepDone(2));
}

void WizardTest::fractionQuantities() {
    TestProgram p;
    Wizard z(p);
    z.type("txtName", "Oats");
    z.next();
    z.option("optUnits(4)")->click();
    z.next();
    // Fractions, whole part 0, a half: " 1/2 cup".
    z.option("optForD(0)")->click();
    QVERIFY(z.get<QLabel>("lblDecimal")->isHidden());
    // In fractions mode the vsFrac value picks a fraction rather than tenths: 5 gives "1/2" and 3
    // gives "1/3". lblDecimal stays hidden.
    z.bar("vsFrac")->setValue(5);
    QCOMPARE(z.box("txtFrac")->text(), QString("1/2"));
    z.next();
    QCOMPARE(z.w->newIngredient().Qty1, 0.5f);
    QCOMPARE(z.panel("lbl1M"), " 1/2 " + padded("cup"));

    // The thirds: 1.333 for the first quantity, 1.33 for the second.
    z.back();
    z.bar("vsOnes")->setValue(1);
    z.bar("vsFrac")->setValue(3);
    z.next();
    // A third is rounded differently for each quantity: 1 1/3 is stored as 1.333 for the first and
    // as 1.33 for the second.
    QCOMPARE(z.w->newIngredient().Qty1, 1.333f);
    QCOMPARE(z.panel("lbl1M"), "1 1/3 " + padded("cup"));
    z.option("opt2ndM(7)")->click();
    z.next();
    z.option("optForD2(0)")->click();
    z.bar("vsOnes2")->setValue(1);
    z.bar("vsFrac2")->setValue(3);
    z.next();
    QCOMPARE(z.w->newIngredient().Qty2, 1.33f);

    // Decimals: bars at 2 and 5 make 2.5.
    z.back();
    z.option("optForD2(1)")->click();
    // Decimal mode shows lblDecimal2. vsFrac2 then gives tenths, so the bars at 2 and 5 make 2.5.
    QVERIFY(!z.get<QLabel>("lblDecimal2")->isHidden());
    z.bar("vsOnes2")->setValue(2);
    z.bar("vsFrac2")->setValue(5);
    QCOMPARE(z.box("txtFrac2")->text(), QString("5"));
    z.next();
    QCOMPARE(z.w->newIngredient().Qty2, 2.5f);
    // The second measure shown is "g" because Entry's default second choice, opt2ndM(7), is "g".
    QCOMPARE(z.panel("lbl2M"), "2.5 " + padded("g"));
}

// "pasted" sets the whole text in one change with setText, instead of typing it key by key. "left"
// is what the box holds afterwards.
void WizardTest::nutrientEntryCheck_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("left");
    // The letter empties the whole box, not only the last key.
    QTest::newRow("letter after 12") << "12a" << false << true << "";
    QTest::newRow("leading minus") << "-" << false << true << "";
    QTest::newRow("leading point") << "." << false << true << "";
    QTest::newRow("pasted negative") << "-5" << true << true << "";
    // A point after a digit is kept as a number still being typed.
    QTest::newRow("zero then point") << "0." << false << false << "0.";
    QTest::newRow("zero") << "0" << false << false << "0";
    // 2147483648 is one more than the largest 32-bit int. It is refused while 2147483647 passes.
    QTest::newRow("beyond 32 bits") << "2147483648" << true << true << "";
    QTest::newRow("largest 32-bit") << "2147483647" << true << false << "2147483647";
}

void WizardTest::nutrientEntryCheck() {
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(bool, refused);
    QFETCH(QString, left);
    WalkedWizard walked(Entry(), 4); // stops on the calories step
    auto& [p, z, m] = walked;
    QCOMPARE(z.stepLabel(), QString("Step 6 of 11"));
    // Each refused text brings the message once; the box is emptied after it.
    if (refused) m.expect(DoItAgain, DoItAgainText, QMessageBox::Ok, QMessageBox::Information);
    // With setText the wizard sees one change of the whole text; with type() it sees a change for
    // each key.
    if (pasted)
        z.box("txtCal")->setText(typed);
    else
        z.type("txtCal", typed);
    m.verifyAllAnswered();
    QCOMPARE(z.box("txtCal")->text(), left);
    QCOMPARE(z.enabled("cmdNext"), !refused);
    if (refused) QCOMPARE(z.focus(), z.box("txtCal"));
}

// Fat and cholesterol go far beyond 16-bit ranges. Lines are kept in whole, and the stored
// cholesterol keeps its full 32-bit value.
void WizardTest::figuresBeyondSixteenBits() {
    Entry e;
    e.calories = "99.5";
    e.fatGrams = true;
    // With fatGrams set, 10000 is grams: the panel shows 10000g and 10000 × 9 = 90000 calories.
    e.fat = "10000";
    e.cholesterol = "2147483647";
    WalkedWizard walked(e, 7);
    auto& [p, z, m] = walked;
    QCOMPARE(z.panel("lblCals"), QString("99.5"));
    QCOMPARE(z.w->newIngredient().Calories, 100); // halves to even
    QCOMPARE(z.panel("lblFCals"), QString("90000"));
    QCOMPARE(z.panel("lblFg"), QString("10000g"));
    // 10000 g of fat over 65 is 153.846, which shows as 15385 %. This is the same rule that gives
    // 15 % for 10 g.
    QCOMPARE(z.panel("lblFP"), QString("15385 %"));
    QCOMPARE(z.panel("lblCg"), QString("2147483647mg"));
    // 2147483647 over 300 times 100 is 715827882.33, shown as 715827882 %. This is the rule that
    // gives 17 % for 50 mg.
    QCOMPARE(z.panel("lblCP"), QString("715827882 %"));
    QCOMPARE(z.w->newIngredient().Cholesterol, 2147483647);
    m.verifyAllAnswered();
}

// Carbohydrate that does not fit the total calories brings a Yes/No question at Finish. No keeps
// the entry unstored; Yes stores it.
void WizardTest::consistencyQuestion() {
    Entry e;
    e.calories = "100";
    // With fat and protein at 0, only the carbohydrate can clash with the 100 calories. 28.25 g
    // brings the question, while 28 g passes in the next test.
    e.fat = e.protein = "0";
    e.carbs = "28.25";
    // Back to an earlier page first: after No the last page is in front again.
    WalkedWizard walked(e, 10, 2);
    auto& [p, z, m] = walked;
    // Two Backs from page 10 leave page 8 in front when Finish is pressed.
    QCOMPARE(z.w->pageInFront(), 8);
    const QString question =
        "The following has caused an error:\r\n\r\n-------------------------------------------\r\n\r\n"
        "1) There are more calories from Carbohydrates than there are total calories.\r\n\r\n"
        "2) There are more calories from adding up the individual amounts from Fat, Carbohydrates, and protein  "
        "than there are in the total calories that you entered.\r\n\r\n"
        "--------------------------------------------\r\n\r\n   Please check your data. \r\n\r\n"
        "If you have checked it and its all ok, press YES, otherwise press NO.";
    m.expect("Houston we have a problem.", question, QMessageBox::No, QMessageBox::Warning);
    z.finish();
    m.verifyAllAnswered();
    // After No nothing is written or added to the book. Last page, buttons and typed figures stay
    // as they were, with focus on Start Over.
    QCOMPARE(p.fileBytes("Ing.dat"), QByteArray());
    QCOMPARE(p.book().ingredients().size(), std::size_t(0));
    QCOMPARE(z.w->currentStep(), 10);
    QCOMPARE(z.w->pageInFront(), 10);
    QCOMPARE(z.stepLabel(), QString("Step 11 of 11"));
    QVERIFY(!z.enabled("cmdNext"));
    QVERIFY(z.enabled("cmdFinish"));
    QCOMPARE(z.focus(), z.button("cmdStartOver"));
    QCOMPARE(z.box("txtTotalCarbs")->text(), QString("28.25"));
    QCOMPARE(z.panel("lblTCg"), QString("28.25g"));

    // Yes stores the entry anyway. The success box follows, and Ing.dat then holds one 146-byte
    // record.
    m.expect("Houston we have a problem.", question, QMessageBox::Yes);
    m.expect("", "Chocolate Doodle Bar has now been added to you list of ingredients.", QMessageBox::Ok);
    z.finish();
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Ing.dat").size(), 146);
    QCOMPARE(z.stepLabel(), QString("Step 1 of 11"));
}

void WizardTest::agreeingFiguresStoredWithoutQuestion() {
    // 28 g of carbohydrate against 100 calories is exactly at the upper bound: no question.
    Entry e;
    e.calories = "100";
    e.fat = e.protein = "0";
    e.carbs = "28";
    WalkedWizard walked(e);
    auto& [p, z, m] = walked;
    m.expect("", "Chocolate Doodle Bar has now been added to you list of ingredients.", QMessageBox::Ok);
    z.finish();
    m.verifyAllAnswered();
    QCOMPARE(p.book().ingredients().size(), std::size_t(1));
    // The carbohydrate figure is stored as the float 28.0, unchanged.
    QCOMPARE(p.book().ingredients()[0].TotalCarbs, 28.0f);
}

void WizardTest::duplicates() {
    Entry e = zeroFigures(4, "", 11);
    // The blanks around the name do not keep it from matching the stored "Apple". The duplicate
    // check looks past them.
    e.name = "  Apple  ";
    // Ing.dat starts with one Apple record, which is why the file is 146 bytes both before and
    // after the refusal.
    WalkedWizard walked(e, 10, 0, saporel::test::makeIngredient("Apple", 1, "cup", 0, "", 80, 0, 0, 0, 20, 0));
    auto& [p, z, m] = walked;
    m.expect("Duplicate",
             "Apple is already stored.\r\n\r\nIf the stored data is wrong or if you want to enter something a little "
             "different, you must use another name.\r\n\r\nAfter you change the name press the Finish Button.",
             QMessageBox::Ok, QMessageBox::Warning);
    z.finish();
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Ing.dat").size(), 146);
    // After the duplicate box the wizard shows step 1 with the name as typed. Finish stays on and
    // the other boxes keep their figures, so only the name needs changing.
    QCOMPARE(z.stepLabel(), QString("Step 1 of 11"));
    QCOMPARE(z.w->pageInFront(), 0);
    QVERIFY(z.enabled("cmdFinish"));
    QCOMPARE(z.focus(), z.box("txtName"));
    QCOMPARE(z.box("txtName")->text(), QString("  Apple  "));
    QCOMPARE(z.box("txtProtein")->text(), QString("0"));

    // Letter case counts: "apple" is another ingredient.
    z.box("txtName")->setText("apple");
    m.expect("", "apple has now been added to you list of ingredients.", QMessageBox::Ok);
    z.finish();
    m.verifyAllAnswered();
    // 292 bytes are two 146-byte records: the new one is appended after Apple, and both lists show
    // them in that order.
    QCOMPARE(p.fileBytes("Ing.dat").size(), 292);
    QCOMPARE(entries(p.find<QListWidget>("IngLst", p.calcFrm())), (QStringList{"Apple", "apple"}));
    QCOMPARE(entries(p.find<QListWidget>("IngLst", p.deleteIngFrm())), (QStringList{"Apple", "apple"}));
}

// "secondEnabled" lists which opt2ndM options step 4 allows after each first measure. After a
// volume (cup, tsp) it allows weights and NONE; after g it allows volumes and NONE; after Unique
// it allows all twelve. In the "kind" column, 0 means a volume and a weight, 1 a volume only, 2 a
// weight only and 3 neither.
void WizardTest::measureKinds_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("unique");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("secondEnabled");
    const QList<int> weights{0, 1, 7, 8, 11};
    const QList<int> volumes{2, 3, 4, 5, 6, 9, 10, 11};
    const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("cup, oz") << 4 << "" << 0 << 0 << weights;
    QTest::newRow("tsp, NONE") << 2 << "" << 11 << 1 << weights;
    QTest::newRow("g, ml") << 7 << "" << 9 << 0 << volumes;
    QTest::newRow("g, NONE") << 7 << "" << 11 << 2 << volumes;
    QTest::newRow("Unique, NONE") << 11 << "Bar" << 11 << 3 << all;
    QTest::newRow("Unique, cup") << 11 << "egg" << 4 << 1 << all;
}

void WizardTest::measureKinds() {
    QFETCH(int, first);
    QFETCH(QString, unique);
    QFETCH(int, second);
    QFETCH(int, kind);
    QFETCH(QList<int>, secondEnabled);
    // Zero figures keep the consistency question away, so only the measures vary from row to row.
    WalkedWizard walked(zeroFigures(first, unique, second));
    auto& [p, z, m] = walked;
    for (int i = 0; i < 12; ++i)
        QCOMPARE(z.option(QStringLiteral("opt2ndM(%1)").arg(i))->isEnabled(), secondEnabled.contains(i));
    m.expect("", "Item has now been added to you list of ingredients.", QMessageBox::Ok);
    z.finish();
    m.verifyAllAnswered();
    QCOMPARE(p.book().ingredients().size(), std::size_t(1));
    const saporel::IngredientRecord& stored = p.book().ingredients()[0];
    QCOMPARE(int(stored.MeasureKind), kind);
    // UniqueMeasure is -1 for a unique first measure and 0 for a listed one.
    QCOMPARE(int(stored.UniqueMeasure), first == 11 ? -1 : 0);
    const QByteArray bytes = p.fileBytes("Ing.dat");
    QCOMPARE(bytes.size(), 146);
    // Byte 142 is 50+4+30+4+30 = 118 plus the six four-byte figures (24). It must hold the kind.
    QCOMPARE(int(bytes[142]), kind);
}

// Turns the second measure into NONE after a second quantity was already set.
void WizardTest::noneChosenAfterSecondQuantity() {
    // Back to the second measure, which becomes NONE; the bars of step 5 still say 100.
    WalkedWizard walked(Entry(), 10, 7);
    auto& [p, z, m] = walked;
    QCOMPARE(z.stepLabel(), QString("Step 4 of 11"));
    z.option("opt2ndM(11)")->click();
    z.next();
    QCOMPARE(z.stepLabel(), QString("Step 6 of 11"));
    m.expect("", "Chocolate Doodle Bar has now been added to you list of ingredients.", QMessageBox::Ok);
    z.finish();
    m.verifyAllAnswered();
    const saporel::IngredientRecord& stored = p.book().ingredients()[0];
    QVERIFY(stored.Measure2.empty());
    // Qty2 keeps the 100 from the bars while Measure2 is empty, and the kind is 3 as for a unique
    // measure with NONE.
    QCOMPARE(stored.Qty2, 100.0f);
    QCOMPARE(int(stored.MeasureKind), 3);
    // The second measure field starts at 50+4+30+4 = 88 and is all blanks.
    QCOMPARE(p.fileBytes("Ing.dat").mid(88, 30), QByteArray(30, ' '));
}

// When a single step is wrong, Finish shows that step's refusal once and brings its page to the
// front. Steps fixed in place without Next still end in the same record.
void WizardTest::finishStopsOnRefusingStep() {
    // A nutrient box emptied after going Back: refused once, the wizard on that step.
    WalkedWizard walked(Entry(), 10, 5);
    auto& [p, z, m] = walked;
    QCOMPARE(z.stepLabel(), QString("Step 6 of 11"));
    z.box("txtCal")->clear();
    z.back(); // the emptied step is left without Next
    m.expect(DoItAgain, DoItAgainText, QMessageBox::Ok);
    z.finish();
    m.verifyAllAnswered();
    // Ing.dat is either absent or empty, since TestProgram was given no file here.
    QVERIFY(!p.fileExists("Ing.dat") || p.fileBytes("Ing.dat").isEmpty());
    QCOMPARE(z.w->currentStep(), 5);
    QCOMPARE(z.w->pageInFront(), 5);
    QCOMPARE(z.stepLabel(), QString("Step 6 of 11"));
    QVERIFY(!z.enabled("cmdNext"));
    QCOMPARE(z.focus(), z.box("txtCal"));

    // Put right, then the name emptied: the name's refusal, once, on step 1.
    z.type("txtCal", "200");
    z.box("txtName")->clear();
    m.expect("There's a Problem", NameProblemText, QMessageBox::Ok);
    z.finish();
    m.verifyAllAnswered();
    QCOMPARE(z.stepLabel(), QString("Step 1 of 11"));
    QCOMPARE(z.w->pageInFront(), 0);
    QCOMPARE(p.book().ingredients().size(), std::size_t(0));

    // A quantity set back to 0 stops on step 3.
    z.type("txtName", "Chocolate Doodle Bar");
    // The bar sits on page 2 while page 0 is in front. Its change is still taken, and Finish
    // reports it.
    z.bar("vsOnes")->setValue(0);
    m.expect("Error", "The quantity must be greater than zero.  Please enter it again.", QMessageBox::Ok);
    z.finish();
    m.verifyAllAnswered();
    QCOMPARE(z.stepLabel(), QString("Step 3 of 11"));
    QCOMPARE(z.w->pageInFront(), 2);

    // Everything right again: stored.
    z.bar("vsOnes")->setValue(1);
    m.expect("", "Chocolate Doodle Bar has now been added to you list of ingredients.", QMessageBox::Ok);
    z.finish();
    m.verifyAllAnswered();
    // After the three refusals the stored record equals the first test's record exactly.
    QCOMPARE(p.fileBytes("Ing.dat"), chocolateDoodleBarRecord());
}

// Characters that cannot be stored are stopped as they are typed. The refusal is shown on the box
// itself, not in a message box.
void WizardTest::unstorableCharacters() {
    TestProgram p;
    Wizard z(p);
    ModalHelper m;
    // The recipe start mark and a character outside the code page.
    z.type("txtName", "Pie");
    z.typeCharacter("txtName", QChar(0x00AE));
    // refusalShown gives the text of that refusal. For the recipe start mark the text begins with
    // the character itself.
    QVERIFY(saporel::test::refusalShown(z.box("txtName"))
                .startsWith(QChar(0x00AE) + QString(" marks the start of a recipe")));
    QCOMPARE(z.box("txtName")->text(), QString("Pie"));
    z.next();
    z.option("optUnits(11)")->click();
    z.type("txtUnique", "slice");
    z.typeCharacter("txtUnique", QChar(0x03A9));
    QVERIFY(saporel::test::refusalShown(z.box("txtUnique"))
                .endsWith("the letters and signs of Western European languages."));
    // No message box may appear for these refusals, so the helper must have answered none.
    m.verifyAllAnswered(0);
    QCOMPARE(z.box("txtUnique")->text(), QString("slice"));
    // The refused character is never inserted, and Measure1 keeps only "slice".
    QCOMPARE(z.w->newIngredient().Measure1, std::string("slice"));
}

// When Ing.dat cannot be written, the cause is reported first. The entry is then added to the book
// and to both lists all the same.
void WizardTest::failedWriteReported() {
    // The program starts with an empty Ing.dat in its directory. That file stays empty because the
    // writes go elsewhere.
    TestProgram p(QByteArray{});
    // The file's directory is gone: the write fails and says why.
    p.book().setIngredientFile(std::filesystem::path(p.dir().toStdString()) / "gone" / "Ing.dat");
    Wizard z(p);
    ModalHelper m;
    z.walk(m, Entry());
    m.verifyAllAnswered();
    // The record of the walk's boxes is reset, so that answered().first() below is the first box
    // shown by Finish.
    m.reset();
    // Only the title is matched, because the text includes the system's error message. That
    // message is checked separately for "No such file or directory", the text for a missing
    // directory.
    m.expectTitle("There's a Problem", QMessageBox::Ok);
    m.expect("", "Chocolate Doodle Bar has now been added to you list of ingredients.", QMessageBox::Ok);
    z.finish();
    m.verifyAllAnswered();
    QVERIFY2(m.answered().first().contains("No such file or directory"), qPrintable(m.answered().first()));
    QCOMPARE(p.book().ingredients().size(), std::size_t(1));
    QCOMPARE(entries(p.find<QListWidget>("IngLst", p.calcFrm())), QStringList{"Chocolate Doodle Bar"});
    QCOMPARE(entries(p.find<QListWidget>("IngLst", p.deleteIngFrm())), QStringList{"Chocolate Doodle Bar"});
    QVERIFY(p.fileExists("Ing.dat"));
    QCOMPARE(p.fileBytes("Ing.dat"), QByteArray());
}

// Each step's Help opens its own dialog. Closing it with OkCmd returns focus to that step's box.
void WizardTest::helpWindowsOfSteps() {
    TestProgram p;
    Wizard z(p);
    ModalHelper m;
    // Clicks the help dialog's OkCmd button, which the helper needs to close that modal dialog.
    auto closeHelp = [](QDialog* d) { d->findChild<QPushButton*>("OkCmd")->click(); };
    // The dialog for step 1 is named "ingHelp0" and the one for step 7 "IngHelp6". Both names are
    // matched exactly as they stand.
    m.expectDialog("ingHelp0", closeHelp);
    z.button("cmdHelp")->click();
    m.verifyAllAnswered();
    QCOMPARE(z.focus(), z.box("txtName"));
    Entry e;
    // Walking with lastStep 5 types the calories and presses Next, so the fat step (Step 7 of 11)
    // is in front.
    z.walk(m, e, 5);
    QCOMPARE(z.stepLabel(), QString("Step 7 of 11"));
    m.expectDialog("IngHelp6", closeHelp);
    z.button("cmdHelp")->click();
    m.verifyAllAnswered();
    QCOMPARE(z.focus(), z.box("txtFat"));
}

// QTEST_MAIN creates the application object that the widgets need and runs every slot of
// WizardTest.
QTEST_MAIN(WizardTest)
#include "tst_wizard.moc"
