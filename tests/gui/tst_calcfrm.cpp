// The recipe builder driven through its controls: name, servings and OK, the quantity
// selector, the measure list, recipe lines with their panel, line editing, sub headings, the
// guidance texts, and the builder's guards.

#include "BuilderWindow.h"
#include "ModalHelper.h"
#include "WindowTest.h"

#include "builder/CalcFrm.h"
#include "model/CodePage.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;

namespace {

const QString Prompt0 = "First type in the name of your recipe.";
const QString Prompt1 = "Select the number of servings in this recipe. Then press the OK button.";
const QString Prompt2 = "Now select an ingedient from the list of possible ingrediants.";
const QString Prompt3 =
    "Select the quantity of this ingredient.  You can use fraction or decimal values. Fractions are default.";
const QString Prompt4 = "Now select the measure used.";
const QString Prompt5 = "Press the Add this Ingredient button to the right.  If it's the Last Ingredient, type in you "
                        "directions then press the Finish and Save button.";
const QString Prompt7 = "After you've entered all the instructions, press the finish button.";
const QString Reminder = "Remember to press the OK button after changing the servings.";
const QString NoIngredients = "There are no ingredients yet. Press Look Up\u2026 under the list to add one, then "
                              "select it from the list of possible ingredients.";

// Flour is the panel example's ingredient (per 1 cup: 200 calories, 10 g fat, 20 mg
// cholesterol, 150 mg sodium, 15 g carbohydrate, 2.5 g protein).
QByteArray fixtureIngredients() {
    return makeIngredient("Flour", 1, "cup", 120, "g", 200, 10, 20, 150, 15, 2.5f) +
           makeIngredient("Milk", 1, "cup", 0, "", 100, 0, 0, 0, 0, 0) +
           makeIngredient("Egg", 1, "Egg", 50, "g", 70, 5, 185, 70, 0.5f, 6, -1) +
           makeIngredient("Chocolate Bar", 1, "Bar", 100, "g", 500, 30, 10, 80, 60, 7, -1) +
           makeIngredient("Saffron", 1, "Pinch", 0, "", 1, 0, 0, 0, 0, 0, -1) +
           makeIngredient("Nothing", 0, "cup", 0, "", 100, 1, 1, 1, 1, 1);
}

// Typing characters beyond ASCII, which QTest::keyClicks cannot send.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A stored line written out with its marker bytes.
QString storedLine(const char* cp1252) {
    return saporel::toQString(cp1252);
}

} // namespace

class CalcFrmTest : public WindowTest {
    Q_OBJECT
  private slots:
    void freshWindowAndAssignmentSemantics();
    void servingsTable_data();
    void servingsTable();
    void blinkingStopsAtOk();
    void panelExampleThroughTheBuilder();
    void rescaleAtOk();
    void quantitySelector_data();
    void quantitySelector();
    void measureList_data();
    void measureList();
    void lineFormsAndRefusals();
    void editingLines();
    void pendingEditOutlivesDeletion_data();
    void pendingEditOutlivesDeletion();
    void subHeadings();
    void guidanceThroughARecipe();
    void guidanceWithoutIngredients();
    void promptsOffAfterHandOver();
    void nameLongerThanFiftyKeepsTheRecipe();
    void resetsClearPendingEditsAndServings();
    void linesAddedInBulkAsByHand();
    void unstorableCharactersAreRefused();
    void keysAndHelp();
};

void CalcFrmTest::freshWindowAndAssignmentSemantics() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    QVERIFY(b.w->isVisible());
    QCOMPARE(b.w->size(), QSize(ui::twips(10755), ui::twips(7740)));
    QCOMPARE(b.text("ServingsLbl"), QString("1"));
    QCOMPARE(b.servings()->value(), 10);
    QVERIFY(b.get<QRadioButton>("F_DOpt(0)")->isChecked());
    QCOMPARE(b.guidance(), Prompt0);
    QVERIFY(b.get<QLabel>("FlashImg")->isHidden());
    QVERIFY(!b.get<QTimer>("FlashTmr")->isActive());
    QCOMPARE(b.get<QTimer>("FlashTmr")->interval(), 800);
    QCOMPARE(b.text("lblName"), QString());
    QCOMPARE(b.text("lbl1M"), QString());
    QCOMPARE(b.text("lblCals"), QString());
    QCOMPARE(b.lines()->count(), 0);
    QCOMPARE(b.ingredients()->count(), 6);
    QVERIFY(b.editArea()->isReadOnly());
    QCOMPARE(p.calcFrm()->windowState().SelectedServings, 1.0f);
    QCOMPARE(p.calcFrm()->windowState().AppliedServings, 1.0f);
    QCOMPARE(b.w->draft().servings, 1.0f);
    // Nothing pending, nothing taken over, and nothing viewed yet.
    const CalcFrm::WindowState& fresh = b.w->windowState();
    const RecipeDraft& draft = b.w->draft();
    QVERIFY(!draft.InsertLineChosen && !draft.DeleteLineChosen && !draft.ReplaceLineChosen);
    QCOMPARE(draft.LinePosition, 0);
    QVERIFY(!fresh.EditingStoredRecipe && !fresh.SaveCancelled);
    QCOMPARE(p.viewFrm()->ViewedRecipeTotals(), NutritionTotals{});
    QCOMPARE(p.viewFrm()->ViewedServings(), 0.0f);
    // Scroll bars keep the design's values, upper arrow increasing.
    QCOMPARE(b.servings()->minimum(), 1);
    QCOMPARE(b.servings()->maximum(), 1000);
    QCOMPARE(b.ones()->maximum(), 1000);
    QCOMPARE(b.fraction()->maximum(), 9);

    // Assigning the value a control already has runs nothing.
    b.servings()->setValue(10);
    QVERIFY(!b.get<QTimer>("FlashTmr")->isActive());
    b.fraction()->setValue(3);
    QCOMPARE(b.text("FracTxt"), QString("1/3"));
    b.get<QRadioButton>("F_DOpt(0)")->setChecked(true);
    QCOMPARE(b.fraction()->value(), 3);
    // A new value runs the handler: the switch to decimals resets the fraction part.
    b.ones()->setValue(2);
    b.get<QRadioButton>("F_DOpt(1)")->setChecked(true);
    QCOMPARE(b.fraction()->value(), 0);
    QCOMPARE(b.text("FracTxt"), QString("0"));
    QVERIFY(!b.get<QLabel>("DLbl")->isHidden());
    QCOMPARE(b.w->windowState().Quantity, 2.0f);
}

void CalcFrmTest::servingsTable_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    QTest::addColumn<float>("count");
    const char* fractions[] = {"1/8", "1/4", "1/3", "3/8", "1/2", "5/8", "2/3", "3/4", "7/8"};
    const float counts[] = {0.125f, 0.25f, 0.333f, 0.375f, 0.5f, 0.625f, 0.666f, 0.75f, 0.875f};
    for (int v = 1; v <= 9; ++v)
        QTest::addRow("%d", v) << v << QString(fractions[v - 1]) << counts[v - 1];
    QTest::newRow("11") << 11 << "2" << 2.0f;
    QTest::newRow("13") << 13 << "4" << 4.0f;
    QTest::newRow("1000") << 1000 << "991" << 991.0f;
}

void CalcFrmTest::servingsTable() {
    QFETCH(int, value);
    QFETCH(QString, label);
    QFETCH(float, count);
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    b.servings()->setValue(value);
    QCOMPARE(b.text("ServingsLbl"), label);
    QVERIFY(b.w->draft().servings == count); // exact: the thirds are 0.333 and 0.666
    QVERIFY(p.calcFrm()->windowState().SelectedServings == count);
    QCOMPARE(b.text("lbl1M"), "Makes " + label + " servings");
    QCOMPARE(b.guidance(), Reminder);
    QVERIFY(b.get<QTimer>("FlashTmr")->isActive());
    QVERIFY(!b.get<QLabel>("FlashImg")->isHidden());
    QCOMPARE(p.calcFrm()->windowState().AppliedServings, 1.0f); // only OK applies it
}

void CalcFrmTest::blinkingStopsAtOk() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    auto* image = b.get<QLabel>("FlashImg");
    b.servings()->setValue(11);
    QVERIFY(!image->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(image->isHidden(), 5000);  // the timer turns it off ...
    QTRY_VERIFY_WITH_TIMEOUT(!image->isHidden(), 5000); // ... and on again
    b.click("OkCmd");
    QVERIFY(!b.get<QTimer>("FlashTmr")->isActive());
    QVERIFY(image->isHidden());
    QCOMPARE(b.guidance(), Prompt2);
    QCOMPARE(b.w->windowState().PromptIndex, 2);
    QCOMPARE(p.calcFrm()->windowState().AppliedServings, 2.0f);
}

void CalcFrmTest::panelExampleThroughTheBuilder() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    QTest::keyClicks(b.name(), "Cake");
    b.servings()->setValue(13);
    b.click("OkCmd");
    b.addLine("Flour", 2, 0, "cup");

    const QStringList labels = {"lblCals", "lblFCals", "lblFg",  "lblFP",  "lblCg", "lblCP",
                                "lblSg",   "lblSP",    "lblTCg", "lblTCP", "lblPg", "lblPP"};
    auto captions = [&] {
        QStringList texts;
        for (const QString& label : labels)
            texts << b.text(qPrintable(label));
        return texts;
    };
    QCOMPARE(captions(), QStringList({"100", "45", "5g", "8%", "10mg", "3%", "75mg", "3%", "7.5g", "2%", "1.2g", ""}));
    QCOMPARE(b.text("lblName"), QString("Cake"));
    QCOMPARE(b.text("lbl1M"), QString("Makes 4 servings"));
    QCOMPARE(b.text("Label24"), QString("56.4% of calories from Fat"));
    QCOMPARE(b.text("Label23"), QString("37.6% from Carbohydrates"));
    QCOMPARE(b.text("Label21"), QString("6% from Protein"));

    b.addLine("Flour", 2, 0, "cup");
    QCOMPARE(captions(),
             QStringList({"200", "90", "10g", "15%", "20mg", "7%", "150mg", "6%", "15g", "5%", "2.4g", ""}));
    QCOMPARE(b.text("Label24"), QString("56.4% of calories from Fat"));
    QCOMPARE(b.text("Label21"), QString("6% from Protein"));
}

void CalcFrmTest::rescaleAtOk() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    b.servings()->setValue(13);
    b.click("OkCmd");
    b.addLine("Milk", 1, 0, "cup");
    QCOMPARE(b.text("lblCals"), QString("25"));

    b.servings()->setValue(11); // 2 servings: the totals wait for OK
    QCOMPARE(b.text("lblCals"), QString("25"));
    b.click("OkCmd");
    QCOMPARE(b.text("lblCals"), QString("50"));
    QCOMPARE(b.w->draft().totals.Calories, 50);
    QCOMPARE(p.calcFrm()->windowState().AppliedServings, 2.0f);
    b.click("OkCmd"); // nothing left to apply
    QCOMPARE(b.text("lblCals"), QString("50"));
}

void CalcFrmTest::quantitySelector_data() {
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("fractionValue");
    QTest::addColumn<QString>("onesText");
    QTest::addColumn<QString>("fracText");
    QTest::addColumn<float>("quantity");
    QTest::addColumn<QString>("lineQuantity"); // "Error": no line is added

    QTest::newRow("fractions 1 1/2") << false << 1 << 5 << "1"
                                     << "1/2" << 1.5f << "1 1/2";
    QTest::newRow("fractions 1/3") << false << 0 << 3 << ""
                                   << "1/3" << 0.333f << "1/3";
    QTest::newRow("fractions whole") << false << 2 << 0 << "2"
                                     << "" << 2.0f << "2";
    QTest::newRow("fractions nothing") << false << 0 << 0 << ""
                                       << "" << 0.0f << "Error";
    QTest::newRow("fractions top") << false << 1000 << 9 << "1000"
                                   << "7/8" << 1000.875f << "1000 7/8";
    QTest::newRow("decimals 2.5") << true << 2 << 5 << "2"
                                  << "5" << 2.5f << "2.5";
    QTest::newRow("decimals 0.5") << true << 0 << 5 << "0"
                                  << "5" << 0.5f << "0.5";
    QTest::newRow("decimals whole") << true << 3 << 0 << "3"
                                    << "0" << 3.0f << "3";
    QTest::newRow("decimals nothing") << true << 0 << 0 << "0"
                                      << "0" << 0.0f << "Error";
    QTest::newRow("decimals top") << true << 1000 << 9 << "1000"
                                  << "9" << 1000.9f << "1000.9";
}

void CalcFrmTest::quantitySelector() {
    QFETCH(bool, decimals);
    QFETCH(int, whole);
    QFETCH(int, fractionValue);
    QFETCH(QString, onesText);
    QFETCH(QString, fracText);
    QFETCH(float, quantity);
    QFETCH(QString, lineQuantity);

    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    b.pick("Flour");
    if (decimals) b.click("F_DOpt(1)");
    b.ones()->setValue(whole + 1); // moved first, so a whole part of 0 is one the cook chose
    b.ones()->setValue(whole);
    b.fraction()->setValue(fractionValue);
    QCOMPARE(b.text("OnesTxt"), onesText);
    QCOMPARE(b.text("FracTxt"), fracText);
    QCOMPARE(b.get<QLabel>("DLbl")->isHidden(), !decimals);
    QCOMPARE(b.w->windowState().Quantity, quantity);
    QCOMPARE(b.guidance(), Prompt4);

    b.measure("cup");
    ModalHelper& m = modals();
    if (lineQuantity == "Error")
        m.expect("* * * * Error * * * *", "You must enter a quantity.", QMessageBox::Ok, QMessageBox::Warning);
    b.click("Addcmd");
    m.verifyAllAnswered();
    if (lineQuantity == "Error") {
        QCOMPARE(b.lines()->count(), 0);
        QCOMPARE(b.editArea()->text(), QString("Flour"));
        return;
    }
    QCOMPARE(b.shownLines(), QStringList{lineQuantity + "  cup     Flour"});
    const char mark = decimals ? '\xD0' : '\xBC';
    QCOMPARE(b.storedLines(), QStringList{saporel::toQString(std::string("\xCE"
                                                                         "Flour"
                                                                         "\xCF") +
                                                             mark + saporel::fromQString(lineQuantity) +
                                                             "\xCA"
                                                             "cup"
                                                             "\x90")});
    // The selector is cleared for the next line.
    QCOMPARE(b.text("OnesTxt"), QString());
    QCOMPARE(b.text("FracTxt"), QString());
    QVERIFY(b.get<QRadioButton>("F_DOpt(0)")->isChecked());
    QVERIFY(b.get<QLabel>("DLbl")->isHidden());
    QCOMPARE(b.ones()->value(), 0);
    QCOMPARE(b.fraction()->value(), 0);
}

void CalcFrmTest::measureList_data() {
    QTest::addColumn<QString>("ingredient");
    QTest::addColumn<QStringList>("measures");
    QTest::newRow("volume and weight") << "Flour"
                                       << QStringList{"ml", "tsp", "tbs", "cup", "pint", "quart", "oz", "g", "lb"};
    QTest::newRow("volume only") << "Milk" << QStringList{"ml", "tsp", "tbs", "cup", "pint", "quart"};
    QTest::newRow("unique and weight") << "Chocolate Bar" << QStringList{"Bar", "oz", "g", "lb"};
    QTest::newRow("unique only") << "Saffron" << QStringList{"Pinch"};
}

// The pick chooses the ingredient's own first measure: cup for Flour and Milk, the unique one
// for the Chocolate Bar.

void CalcFrmTest::measureList() {
    QFETCH(QString, ingredient);
    QFETCH(QStringList, measures);
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    b.pick(ingredient);
    QStringList shown;
    for (int i = 0; i < b.measures()->count(); ++i)
        shown << b.measures()->itemText(i);
    QCOMPARE(shown, measures);
    QCOMPARE(b.measures()->currentText(), ingredient == "Flour" || ingredient == "Milk" ? "cup" : measures.first());
    QCOMPARE(b.editArea()->text(), ingredient);
    QCOMPARE(b.guidance(), Prompt3);
    QCOMPARE(saporel::toQString(b.w->windowState().CurrentIngredient.Name), ingredient);
}

void CalcFrmTest::lineFormsAndRefusals() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    ModalHelper& m = modals();
    const QString nothing = "You must first select an ingredient before you can add it.";

    m.expect("Nothing Selected", nothing, QMessageBox::Ok, QMessageBox::Warning);
    b.click("Addcmd");
    m.verifyAllAnswered();
    QCOMPARE(b.lines()->count(), 0);

    b.addLine("Egg", 2, 0, "Egg");
    QCOMPARE(b.editArea()->text(), QString()); // a new pick is needed for the next line
    QCOMPARE(b.ingredients()->selectedItems().size(), 0);
    b.addLine("Flour", 0, 5, "tbs", true);
    QCOMPARE(b.shownLines(), QStringList({"2  Egg", "0.5  tbs     Flour"}));
    QCOMPARE(b.storedLines(), QStringList({storedLine("\xCE"
                                                      "Egg"
                                                      "\xCF\xBC"
                                                      "2"
                                                      "\xCA"
                                                      "Egg"
                                                      "\x90"),
                                           storedLine("\xCE"
                                                      "Flour"
                                                      "\xCF\xD0"
                                                      "0.5"
                                                      "\xCA"
                                                      "tbs"
                                                      "\x90")}));
    QCOMPARE(b.text("lblCals"), QString("146")); // 2 x 70 + 200 / 32 rounded

    // The edit area is the program's: the cook cannot type a name into it, and a name put
    // there without a pick in IngLst adds nothing.
    QTest::keyClicks(b.editArea(), "Milk");
    QCOMPARE(b.editArea()->text(), QString());
    b.editArea()->setText("Milk");
    b.quantity(1, 0);
    m.expect("Nothing Selected", nothing, QMessageBox::Ok);
    b.click("Addcmd");
    m.verifyAllAnswered();
    QCOMPARE(b.lines()->count(), 2);

    // An ingredient whose reference quantity is 0 is never divided by: its line adds nothing.
    b.addLine("Nothing", 1, 0, "cup");
    QCOMPARE(b.lines()->count(), 3);
    QCOMPARE(b.text("lblCals"), QString("146"));
}

void CalcFrmTest::editingLines() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    b.addLine("Flour", 1, 0, "cup"); // 200 calories
    b.addLine("Milk", 1, 0, "cup");  // 100
    b.addLine("Egg", 1, 0, "Egg");   // 70
    QCOMPARE(b.text("lblCals"), QString("370"));
    b.pick("Chocolate Bar");

    ModalHelper& m = modals();
    auto answer = [&](const char* button, const QString& expectedLine = {}) {
        m.expectDialog("EditFrm", [button, expectedLine](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Edit or Delete"));
            if (!expectedLine.isEmpty())
                QCOMPARE(d->findChild<QLabel*>("DeleteLbl")->text(), " Press Delete to delete {" + expectedLine + "}.");
            d->findChild<QPushButton*>(button)->click();
        });
    };

    // Cancel, twice on the same line: nothing changes, the edit area shows the pick again.
    answer("CancelCmd", "1  cup     Milk");
    answer("CancelCmd");
    Builder::clickRow(b.lines(), 1);
    Builder::clickRow(b.lines(), 1);
    m.verifyAllAnswered();
    QCOMPARE(m.answered().size(), 2);
    QCOMPARE(b.lines()->count(), 3);
    QCOMPARE(b.editArea()->text(), QString("Chocolate Bar"));
    QCOMPARE(b.text("lblCals"), QString("370"));

    // Delete the second line: both lists lose it, the totals lose its share.
    answer("DeleteCmd");
    Builder::clickRow(b.lines(), 1);
    m.verifyAllAnswered();
    QCOMPARE(b.shownLines(), QStringList({"1  cup     Flour", "1  Egg"}));
    QCOMPARE(b.stored()->count(), 2);
    QCOMPARE(b.text("lblCals"), QString("270"));
    QCOMPARE(b.editArea()->text(), QString());
    QVERIFY(!p.calcFrm()->draft().DeleteLineChosen);

    // Replace the first line: the next added line takes its place.
    answer("EditCmd");
    Builder::clickRow(b.lines(), 0);
    m.verifyAllAnswered();
    QCOMPARE(b.shownLines(), QStringList({"1  Egg"}));
    b.addLine("Milk", 2, 0, "cup");
    QCOMPARE(b.shownLines(), QStringList({"2  cup     Milk", "1  Egg"}));
    QCOMPARE(b.text("lblCals"), QString("270"));
    QVERIFY(!p.calcFrm()->draft().ReplaceLineChosen);

    // Insert after the first line.
    answer("InsertCmd");
    Builder::clickRow(b.lines(), 0);
    m.verifyAllAnswered();
    b.addLine("Flour", 1, 0, "cup");
    QCOMPARE(b.shownLines(), QStringList({"2  cup     Milk", "1  cup     Flour", "1  Egg"}));
    QCOMPARE(b.storedLines().at(1), storedLine("\xCE"
                                               "Flour"
                                               "\xCF\xBC"
                                               "1"
                                               "\xCA"
                                               "cup"
                                               "\x90"));
    QCOMPARE(b.text("lblCals"), QString("470"));

    // The arrow keys only move along the lines; Enter opens the dialog of the line reached.
    answer("CancelCmd", "1  cup     Flour");
    b.lines()->setFocus();
    QTest::keyClick(b.lines(), Qt::Key_Down);
    QTest::keyClick(b.lines(), Qt::Key_Return);
    m.verifyAllAnswered();

    // Deliberate: Cancel keeps the clicked line even with a Replace pending; the cook cancelled.
    // The next added line still takes the replaced place.
    answer("EditCmd");
    Builder::clickRow(b.lines(), 2);
    m.verifyAllAnswered();
    answer("CancelCmd");
    Builder::clickRow(b.lines(), 1);
    m.verifyAllAnswered();
    QCOMPARE(b.shownLines(), QStringList({"2  cup     Milk", "1  cup     Flour"}));
    QVERIFY(p.calcFrm()->draft().ReplaceLineChosen);
    b.addLine("Egg", 2, 0, "Egg");
    QCOMPARE(b.shownLines(), QStringList({"2  cup     Milk", "1  cup     Flour", "2  Egg"}));
    QCOMPARE(b.text("lblCals"), QString("540"));
}

// A pending Replace or Insert survives a Delete on another line: the next added line goes to
// the deleted line's place (Replace) or after it (Insert). Steps: "Replace n", "Delete n",
// "Insert n" on the line at row n; "Sub" adds the heading Filling. The recipe starts as
// A B C D (Flour, Milk, Egg, Chocolate Bar) and the step E (2 Egg) is added last.
void CalcFrmTest::pendingEditOutlivesDeletion_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected"); // the lines by letter after E is added
    QTest::addColumn<QString>("calories");

    QTest::newRow("replace, then delete before it")
        << QStringList{"Replace 2", "Delete 0"} << QStringList{"E", "B", "D"} << "740";
    QTest::newRow("replace, then delete after it")
        << QStringList{"Replace 0", "Delete 1"} << QStringList{"B", "E", "D"} << "740";
    QTest::newRow("replace, then delete the last line")
        << QStringList{"Replace 1", "Delete 2"} << QStringList{"A", "C", "E"} << "410";
    QTest::newRow("replace, sub heading between, delete the heading")
        << QStringList{"Sub", "Replace 1", "Delete 4"} << QStringList{"A", "C", "D", "Blank", "E"} << "910";
    QTest::newRow("insert, then delete elsewhere")
        << QStringList{"Insert 0", "Delete 1"} << QStringList{"A", "C", "E", "D"} << "910";
}

void CalcFrmTest::pendingEditOutlivesDeletion() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(QString, calories);

    struct Line {
        QString shown;
        const char* stored;
    };
    const QMap<QString, Line> lines{
        {"A",
         {"1  cup     Flour", "\xCE"
                              "Flour\xCF\xBC"
                              "1\xCA"
                              "cup\x90"}},
        {"B",
         {"1  cup     Milk", "\xCE"
                             "Milk\xCF\xBC"
                             "1\xCA"
                             "cup\x90"}},
        {"C",
         {"1  Egg", "\xCE"
                    "Egg\xCF\xBC"
                    "1\xCA"
                    "Egg\x90"}},
        {"D",
         {"1  Bar     Chocolate Bar", "\xCE"
                                      "Chocolate Bar\xCF\xBC"
                                      "1\xCA"
                                      "Bar\x90"}},
        {"E",
         {"2  Egg", "\xCE"
                    "Egg\xCF\xBC"
                    "2\xCA"
                    "Egg\x90"}},
        {"Sub",
         {"Filling", "\xCE\xA5"
                     "Filling\x90"}},
        {"Blank", {" ", "\xCE\xA5 \x90"}},
    };

    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    b.addLine("Flour", 1, 0, "cup");
    b.addLine("Milk", 1, 0, "cup");
    b.addLine("Egg", 1, 0, "Egg");
    b.addLine("Chocolate Bar", 1, 0, "Bar");

    ModalHelper& m = modals();
    for (const QString& step : steps) {
        const QStringList words = step.split(' ');
        if (words.first() == "Sub") {
            m.expectDialog("SubHeadFrm", [](QDialog* d) {
                d->findChild<QLineEdit*>("SubHeadTxt")->setText("Filling");
                d->findChild<QPushButton*>("DoneCmd")->click();
            });
            b.get<QCheckBox>("AddSubchk")->click();
        } else {
            const char* button = words.first() == "Replace"  ? "EditCmd"
                                 : words.first() == "Delete" ? "DeleteCmd"
                                                             : "InsertCmd";
            m.expectDialog("EditFrm", [button](QDialog* d) { d->findChild<QPushButton*>(button)->click(); });
            Builder::clickRow(b.lines(), words.at(1).toInt());
        }
        m.verifyAllAnswered();
    }
    b.addLine("Egg", 2, 0, "Egg");

    QStringList shown;
    QStringList stored;
    for (const QString& key : expected) {
        shown << lines[key].shown;
        stored << storedLine(lines[key].stored);
    }
    QCOMPARE(b.shownLines(), shown);
    QCOMPARE(b.storedLines(), stored);
    QCOMPARE(b.text("lblCals"), calories);
    QVERIFY(!p.calcFrm()->draft().ReplaceLineChosen);
    QVERIFY(!p.calcFrm()->draft().InsertLineChosen);
}

void CalcFrmTest::subHeadings() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    auto* box = b.get<QCheckBox>("AddSubchk");
    ModalHelper& m = modals();
    auto heading = [&](const QString& text, const char* button = "DoneCmd") {
        m.expectDialog("SubHeadFrm", [text, button](QDialog* d) {
            QCOMPARE(d->windowTitle(), QString("Add a Sub list Heading"));
            d->findChild<QLineEdit*>("SubHeadTxt")->setText(text);
            d->findChild<QPushButton*>(button)->click();
        });
        box->click();
        m.verifyAllAnswered();
        QVERIFY(!box->isChecked());
    };

    heading("Crust"); // the first line: no blank line before it
    QCOMPARE(b.shownLines(), QStringList{"Crust"});
    QCOMPARE(b.storedLines(), QStringList{storedLine("\xCE\xA5"
                                                     "Crust"
                                                     "\x90")});

    b.addLine("Flour", 1, 0, "cup");
    const QString fifty(50, 'x');
    heading("  " + fifty + "  "); // 50 letters once trimmed: accepted as typed
    QCOMPARE(b.shownLines(), QStringList({"Crust", "1  cup     Flour", " ", "  " + fifty + "  "}));
    QCOMPARE(b.storedLines().at(2), storedLine("\xCE\xA5 \x90"));
    // Headings stand out in bold; the stored lines carry no trace of it.
    QVERIFY(b.lines()->item(0)->font().bold());
    QVERIFY(!b.lines()->item(1)->font().bold());
    QCOMPARE(b.storedLines().at(3), saporel::toQString("\xCE\xA5  " + saporel::fromQString(fifty) + "  \x90"));

    heading("Topping", "CancelCmd");
    QCOMPARE(b.lines()->count(), 4);

    // 51 letters: refused and emptied, the dialog stays open.
    m.expectDialog("SubHeadFrm", [](QDialog* d) { d->findChild<QLineEdit*>("SubHeadTxt")->setText(QString(51, 'y')); });
    m.expect("Too many Letters", "Max length is 50.", QMessageBox::Ok, QMessageBox::Warning);
    m.expectDialog("SubHeadFrm", [](QDialog* d) {
        QCOMPARE(d->findChild<QLineEdit*>("SubHeadTxt")->text(), QString());
        d->findChild<QPushButton*>("CancelCmd")->click();
    });
    box->click();
    m.verifyAllAnswered();
    QCOMPARE(b.lines()->count(), 4);

    // Deleting a heading takes nothing from the totals; its blank line opens no dialog.
    const QString calories = b.text("lblCals");
    Builder::clickRow(b.lines(), 2);
    m.expectDialog("EditFrm", [](QDialog* d) { d->findChild<QPushButton*>("DeleteCmd")->click(); });
    Builder::clickRow(b.lines(), 3);
    m.verifyAllAnswered();
    QCOMPARE(b.lines()->count(), 3);
    QCOMPARE(b.text("lblCals"), calories);

    // Clearing the box by program runs its handler, which does nothing for a cleared box.
    box->setChecked(false);
    QCOMPARE(b.lines()->count(), 3);
}

void CalcFrmTest::guidanceThroughARecipe() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    QCOMPARE(b.guidance(), Prompt0);
    QTest::keyClicks(b.name(), "   ");
    QCOMPARE(b.guidance(), Prompt0); // blanks only: no step
    QCOMPARE(b.text("lblName"), QString("   "));
    QTest::keyClicks(b.name(), "Pie");
    QCOMPARE(b.guidance(), Prompt1);
    b.servings()->setValue(12);
    QCOMPARE(b.guidance(), Reminder);
    b.click("OkCmd");
    QCOMPARE(b.guidance(), Prompt2);
    b.pick("Flour");
    QCOMPARE(b.guidance(), Prompt3);
    b.ones()->setValue(1);
    QCOMPARE(b.guidance(), Prompt4);
    b.measures()->setCurrentIndex(7); // g rather than its own cup
    QCOMPARE(b.guidance(), Prompt5);
    b.click("Addcmd");
    QCOMPARE(b.guidance(), Prompt2);
    QTest::keyClicks(b.directions(), "Bake.");
    QCOMPARE(b.guidance(), Prompt7);
    QCOMPARE(b.w->windowState().PromptIndex, 7);
    modals().expectTitle("Start Over?", QMessageBox::Yes);
    b.click("cmdStartOver");
    modals().verifyAllAnswered();
    QCOMPARE(b.guidance(), Prompt0);
    QCOMPARE(b.lines()->count(), 0);
    QCOMPARE(b.text("lblCals"), QString());
    QCOMPARE(b.text("Label24"), QString());
    QCOMPARE(b.directions()->toPlainText(), QString());
    QVERIFY(!b.get<QTimer>("FlashTmr")->isActive());
    // Directions typed with no lines suggest picking an ingredient.
    QTest::keyClicks(b.directions(), "x");
    QCOMPARE(b.guidance(), Prompt2);
}

void CalcFrmTest::guidanceWithoutIngredients() {
    TestProgram p; // a first start: no Ing.dat
    Builder b{p.calcFrm()};
    QCOMPARE(b.guidance(), Prompt0); // the name comes first, ingredients or not
    QTest::keyClicks(b.name(), "Soup");
    QCOMPARE(b.guidance(), Prompt1);
    b.click("OkCmd");
    // Nothing to pick: the guidance says how to add one, by the button's own caption.
    QCOMPARE(b.guidance(), NoIngredients);
    QVERIFY(b.guidance().contains(b.get<QAbstractButton>("LookUpIngBtn")->text()));
    QTest::keyClicks(b.directions(), "x");
    QCOMPARE(b.guidance(), NoIngredients);

    // The first ingredient stored (the lookup, the wizard) turns it into the usual text; the last
    // one deleted in the browser turns it back.
    QVERIFY(p.book().addIngredient(ingredient("Leek", 1, "cup", 90, "g", 55, 0.3f, 0, 18, 13, 1.3f)));
    QCOMPARE(b.guidance(), Prompt2);
    QVERIFY(p.book().removeIngredientKeptOnWriteFailure("Leek"));
    QCOMPARE(b.guidance(), NoIngredients);
    // Any other step's text stays as it is.
    b.servings()->setValue(3);
    QCOMPARE(b.guidance(), Reminder);
    QVERIFY(p.book().addIngredient(ingredient("Leek", 1, "cup", 90, "g", 55, 0.3f, 0, 18, 13, 1.3f)));
    QCOMPARE(b.guidance(), Reminder);
}

void CalcFrmTest::promptsOffAfterHandOver() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    // What the viewer's Edit hands over: Start Over, then the recipe taken over by the name.
    b.servings()->setValue(20);
    RecipeDraft draft;
    draft.name = "Soup";
    draft.servingsText = "4";
    draft.servings = 4;
    draft.totals.Calories = 123;
    b.w->takeOverRecipe(draft);
    QCOMPARE(b.name()->text(), QString("Soup"));
    QVERIFY(!p.calcFrm()->windowState().EditingStoredRecipe);
    QVERIFY(b.w->windowState().PromptsOff);
    QCOMPARE(b.w->draft().totals.Calories, 123);
    QCOMPARE(b.servings()->value(), 13);
    QCOMPARE(b.text("ServingsLbl"), QString("4"));
    QVERIFY(!b.get<QTimer>("FlashTmr")->isActive());
    QVERIFY(b.get<QLabel>("FlashImg")->isHidden());

    b.get<QLabel>("DirectionsLbl")->setText("Change Items a desired.");
    b.pick("Flour");
    b.ones()->setValue(1);
    QCOMPARE(b.guidance(), QString("Change Items a desired."));
    // The measure list's focus shows its text all the same.
    p.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.main()));
    b.measures()->setFocus();
    QTRY_COMPARE(b.guidance(), Prompt5);
    b.click("cmdStartOver");
    QVERIFY(!b.w->windowState().PromptsOff);
    QCOMPARE(b.guidance(), Prompt0);
}

// Deliberate: only the 51st letter is refused, so the cook keeps the recipe entered so far.
void CalcFrmTest::nameLongerThanFiftyKeepsTheRecipe() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    b.servings()->setValue(13);
    b.click("OkCmd");
    b.addLine("Flour", 1, 0, "cup");
    QTest::keyClicks(b.directions(), "Mix.");
    const QString fifty(50, 'n');
    b.name()->setText(fifty);
    ModalHelper& m = modals();
    m.expect("There's a Problem",
             "50 letters is the maximum for the \r\nname of the recipe.\r\n\r\nPlease enter it again.", QMessageBox::Ok,
             QMessageBox::Information);
    QTest::keyClick(b.name(), Qt::Key_X);
    m.verifyAllAnswered();
    QCOMPARE(b.name()->text(), fifty);
    QCOMPARE(b.text("lblName"), fifty);
    QCOMPARE(b.lines()->count(), 1);
    QCOMPARE(b.text("ServingsLbl"), QString("4"));
    QCOMPARE(b.directions()->toPlainText(), QString("Mix."));
    QCOMPARE(b.text("lblCals"), QString("50"));
}

void CalcFrmTest::resetsClearPendingEditsAndServings() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    b.addLine("Flour", 1, 0, "cup");
    b.addLine("Milk", 1, 0, "cup");
    ModalHelper& m = modals();
    m.expectDialog("EditFrm", [](QDialog* d) { d->findChild<QPushButton*>("InsertCmd")->click(); });
    Builder::clickRow(b.lines(), 1);
    m.verifyAllAnswered();
    QVERIFY(p.calcFrm()->draft().InsertLineChosen);
    QCOMPARE(p.calcFrm()->draft().LinePosition, 2);

    // Start Over ends the pending Insert and a servings change that OK has not applied: the
    // servings are 1 again, on the bar and for OK.
    b.servings()->setValue(12);
    QCOMPARE(p.calcFrm()->windowState().SelectedServings, 3.0f);
    m.expectTitle("Start Over?", QMessageBox::Yes);
    b.click("cmdStartOver");
    m.verifyAllAnswered();
    QVERIFY(!p.calcFrm()->draft().InsertLineChosen);
    QVERIFY(!p.calcFrm()->draft().ReplaceLineChosen);
    QCOMPARE(p.calcFrm()->windowState().SelectedServings, 1.0f);
    QCOMPARE(b.text("ServingsLbl"), QString("1"));
    QCOMPARE(b.servings()->value(), 10);

    b.addLine("Egg", 1, 0, "Egg");
    b.addLine("Milk", 1, 0, "cup");
    QCOMPARE(b.shownLines(), QStringList({"1  Egg", "1  cup     Milk"}));

    // Nothing is left to rescale: the totals stay those of 1 serving.
    b.click("OkCmd");
    QCOMPARE(b.text("lblCals"), QString("170"));
}

// Lines added in bulk (as an import does) land as the same lines added through the controls:
// a pending Replace taken by the first ingredient line, sub headings last after their blank
// line, the totals of every stored ingredient.
void CalcFrmTest::linesAddedInBulkAsByHand() {
    ModalHelper& m = modals();
    auto startWithAReplace = [&m](Builder& b) {
        b.addLine("Flour", 1, 0, "cup");
        b.addLine("Egg", 1, 0, "Egg");
        m.expectDialog("EditFrm", [](QDialog* d) { d->findChild<QPushButton*>("EditCmd")->click(); });
        Builder::clickRow(b.lines(), 0);
        m.verifyAllAnswered();
    };
    QStringList shown, stored;
    QString calories;
    {
        TestProgram p(fixtureIngredients());
        Builder b{p.calcFrm()};
        startWithAReplace(b);
        b.addLine("Milk", 2, 0, "cup");
        m.expectDialog("SubHeadFrm", [](QDialog* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>("SubHeadTxt"), "Topping");
            d->findChild<QPushButton*>("DoneCmd")->click();
        });
        b.get<QCheckBox>("AddSubchk")->click();
        m.verifyAllAnswered();
        b.addLine("Chocolate Bar", 1, 0, "Bar");
        shown = b.shownLines();
        stored = b.storedLines();
        calories = b.text("lblCals");
    }
    QCOMPARE(calories, QString("770"));

    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    startWithAReplace(b);
    b.w->addLines({ingredientLine("Milk", true, "2", "cup"), subHeadingLine("Topping"),
                   ingredientLine("Chocolate Bar", true, "1", "Bar")});
    QCOMPARE(b.shownLines(), shown);
    QCOMPARE(b.storedLines(), stored);
    QCOMPARE(b.text("lblCals"), calories);
    QVERIFY(b.lines()->item(3)->font().bold());
    QVERIFY(!b.w->draft().ReplaceLineChosen);

    // A line naming no stored ingredient is added without a share of the totals.
    b.w->addLines({ingredientLine("Dragon Fruit", true, "1", "cup")});
    QCOMPARE(b.lines()->count(), shown.size() + 1);
    QCOMPARE(b.text("lblCals"), calories);
}

void CalcFrmTest::unstorableCharactersAreRefused() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    ModalHelper& m = modals();
    QTest::keyClicks(b.name(), "Soup");
    typeText(b.name(), QString(QChar(0x00AE))); // the recipe-start mark
    QVERIFY(!refusalShown(b.name()).isEmpty());
    QCOMPARE(b.name()->text(), QString("Soup"));

    QTest::keyClicks(b.directions(), "Boil");
    typeText(b.directions(), QString(QChar(0x00DF))); // the recipe-end mark: written ss
    QVERIFY(!refusalShown(b.directions()).isEmpty());
    QCOMPARE(b.directions()->toPlainText(), QString("Boilss"));
    // The box keeps its undo history: Ctrl+Z takes back what was typed before the refusal,
    // and Ctrl+Y brings it back with the refused character written as ss.
    b.directions()->setFocus();
    QTest::keySequence(b.directions(), QKeySequence::Undo);
    QVERIFY(b.directions()->toPlainText() != "Boilss");
    QTest::keySequence(b.directions(), QKeySequence::Redo);
    QCOMPARE(b.directions()->toPlainText(), QString("Boilss"));

    // In a dialog too; the dialog stays open for the cook to go on.
    m.expectDialog("SubHeadFrm", [](QDialog* d) {
        auto* text = d->findChild<QLineEdit*>("SubHeadTxt");
        QTest::keyClicks(text, "Top");
        typeText(text, QString(QChar(0x20AC)) + QChar(0x0100)); // the euro sign fits, A-macron does not
        QVERIFY(refusalShown(text).startsWith(QChar(0x0100) + QString(" cannot be stored")));
        QCOMPARE(text->text(), QString("Top") + QChar(0x20AC));
        d->findChild<QPushButton*>("CancelCmd")->click();
    });
    b.get<QCheckBox>("AddSubchk")->click();
    m.verifyAllAnswered();
}

void CalcFrmTest::keysAndHelp() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    p.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.main()));
    b.name()->setFocus();
    QTest::keyClick(b.name(), Qt::Key_Return);
    QTRY_VERIFY(b.servings()->hasFocus());

    // Enter in IngLst picks, even with nothing selected: the edit area stays empty.
    QTest::keyClick(b.ingredients(), Qt::Key_Return);
    QCOMPARE(b.guidance(), Prompt3);
    QCOMPARE(b.editArea()->text(), QString());

    ModalHelper& m = modals();
    m.expectDialog("CalHelp0", [](QDialog* d) { d->accept(); });
    b.click("Command1");
    m.expectDialog("SubHeadFrm", [](QDialog* d) { d->findChild<QPushButton*>("HelpCmd")->click(); });
    m.expectDialog("SubHelp", [](QDialog* d) { d->accept(); });
    m.expectDialog("SubHeadFrm", [](QDialog* d) { d->findChild<QPushButton*>("CancelCmd")->click(); });
    b.get<QCheckBox>("AddSubchk")->click();
    m.verifyAllAnswered();
    QCOMPARE(b.lines()->count(), 0);
}

QTEST_MAIN(CalcFrmTest)
#include "tst_calcfrm.moc"
