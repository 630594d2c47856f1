// The ingredient lookup: the wizard's "Look Up…" button opens the FoodLookup dialog, a food
// and a portion are chosen, and the wizard's steps are filled so that Finish stores the
// record through the usual checks. The builder's "Look Up…" stores the chosen food itself and
// selects it in IngLst.

#include "FullDisk.h"
#include "ModalHelper.h"

#include "builder/CalcFrm.h"
#include "ui/FoodLookup.h"
#include "wizard/frmIngrediant.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using saporel::test::ModalHelper;
using saporel::test::TestProgram;

namespace {

// Gives the item texts of a list in shown order, so a whole list or its first few rows can be
// compared at once.
QStringList entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The measure labels show the unit padded to 30 characters after the amount, for example "1 "
// followed by "tbs" and 27 spaces.
QString padded(const QString& measure) {
    return measure.leftJustified(30, ' ');
}

// Pointers to the lookup dialog's controls, found by object name. They are valid only while the
// dialog is open, so they are used only inside an expectDialog callback.
struct Lookup {
    QLineEdit* search;
    QListWidget* foods;
    QListWidget* portions;
    QPushButton* ok;
    QDialog* dialog;
    QString label(const char* name) const { return dialog->findChild<QLabel*>(name)->text(); }
};

// The OK button has no object name of its own; it is taken from the dialog's QDialogButtonBox.
Lookup controls(QDialog* d) {
    auto* buttons = d->findChild<QDialogButtonBox*>();
    return {d->findChild<QLineEdit*>("SearchTxt"), d->findChild<QListWidget*>("FoodLst"),
            d->findChild<QListWidget*>("PortionLst"), buttons->button(QDialogButtonBox::Ok), d};
}

// Types `query`, chooses the food shown as `food` and the portion shown as `portion`, and
// presses OK.
void choose(QDialog* d, const QString& query, const QString& food, const QString& portion) {
    // Setting the current items directly skips mouse events. QVERIFY2 prints the missing food or
    // portion text when the search did not list it.
    const Lookup l = controls(d);
    QTest::keyClicks(l.search, query);
    const auto foods = l.foods->findItems(food, Qt::MatchExactly);
    QVERIFY2(!foods.isEmpty(), qPrintable(food));
    l.foods->setCurrentItem(foods.front());
    const auto portions = l.portions->findItems(portion, Qt::MatchExactly);
    QVERIFY2(!portions.isEmpty(), qPrintable(portion));
    l.portions->setCurrentItem(portions.front());
    l.ok->click();
}

// The title of the box that questions figures which do not add up.
const QString Houston = QStringLiteral("Houston we have a problem.");

// The text of the box shown after a new ingredient is stored; it is expected with an empty title.
QString added(const QString& name) {
    return name + " has now been added to you list of ingredients.";
}

} // namespace

class FoodLookupTest : public QObject {
    Q_OBJECT
  private slots:
    void butterByTheTablespoonWithTheKeyboard();
    void lookedUpPortionsStoreAsMapped_data();
    void lookedUpPortionsStoreAsMapped();
    void usdasFiguresSkipTheQuestionChangedOnesGetIt();
    void emptyResultAndCancel();
    void builderLooksUpStoresAndSelects();
    void doubleClickChoosesAndReopeningKeepsTheQuery();
    void builderLookUpFailedWriteStoresNothing();
};

void FoodLookupTest::butterByTheTablespoonWithTheKeyboard() {
    // A record already in Ing.dat shows that a looked-up food is appended after it, while the
    // lists sort Butter before Zucchini.
    const QByteArray zucchini = saporel::test::makeIngredient("Zucchini", 1, "cup", 0, "", 20, 0.2f, 0, 10, 4, 1.5f);
    TestProgram p(zucchini);
    p.click("AIimg");
    auto* w = p.ingredientWizard();
    auto* name = p.find<QLineEdit>("txtName", w);
    auto* lookUp = p.find<QPushButton>("LookUpBtn", w);
    QCOMPARE(lookUp->text(), QStringLiteral("Look Up\u2026"));

    // Tab from the name box reaches the button; Space opens the lookup. "butter" lists
    // "Butter, salted" first with its tablespoon chosen, and Enter is OK.
    name->setFocus();
    // Tab order runs from the name box to Look Up, so the lookup can be reached without the mouse.
    QTest::keyClick(name, Qt::Key_Tab);
    QCOMPARE(w->window()->focusWidget(), lookUp);
    ModalHelper m;
    QStringList shownFoods, shownPortions;
    QString panelCalories, citation;
    // The callback runs while the dialog is modal. Values are copied into locals and compared only
    // after the dialog has closed.
    m.expectDialog("FoodLookup", [&](QDialog* d) {
        const Lookup l = controls(d);
        QCOMPARE(d->focusWidget(), l.search);
        QTest::keyClicks(l.search, "butter");
        shownFoods = entries(l.foods).mid(0, 2);
        shownPortions = entries(l.portions);
        // The chosen portion is added with a "chosen:" prefix, so a single compare checks both the
        // list and which row is current.
        if (l.portions->currentItem()) shownPortions << "chosen: " + l.portions->currentItem()->text();
        panelCalories = l.label("lblCals");
        citation = l.label("CitationLbl");
        // Return in the search box acts as OK.
        QTest::keyClick(l.search, Qt::Key_Return);
    });
    QTest::keyClick(lookUp, Qt::Key_Space);
    m.verifyAllAnswered();
    QCOMPARE(shownFoods, (QStringList{"Butter, salted", "Butter, without salt"}));
    QCOMPARE(shownPortions, (QStringList{"1 pat (1\" sq, 1/3\" high) (5 g)", "1 tbsp (14.2 g)", "1 cup (227 g)",
                                         "1 stick (113 g)", "100 g", "chosen: 1 tbsp (14.2 g)"}));
    QCOMPARE(panelCalories, QString("102"));
    QVERIFY(citation.contains("USDA National Nutrient Database for Standard Reference, Release 28"));

    // Step 1 with every step filled: Next walks through them, each page showing its entry.
    QCOMPARE(w->currentStep(), 0);
    QCOMPARE(name->text(), QString("Butter, salted"));
    QCOMPARE(w->window()->focusWidget(), name);
    auto* next = p.find<QPushButton>("cmdNext", w);
    QVERIFY(next->isEnabled());
    QVERIFY(!p.find<QPushButton>("cmdBack", w)->isEnabled());
    QCOMPARE(p.find<QLabel>("lbl1M", w)->text(), "1 " + padded("tbs"));
    QCOMPARE(p.find<QLabel>("lbl2M", w)->text(), "14.2 " + padded("g"));
    // The fat label shows the two decimals kept from the database, 11.52, not the 11.5 a typed
    // entry might give.
    QCOMPARE(p.find<QLabel>("lblFg", w)->text(), QString("11.52g"));

    // Each pair gives the page Next should reach and a check of that page's entry. The tablespoon
    // portion maps to 1 of units option 3. Its 14.2 g becomes second-measure option 7, with 14 in
    // txtOnes2 and 2 in txtFrac2.
    const QPair<int, std::function<bool()>> pages[] = {
        {1, [&] { return p.find<QRadioButton>("optUnits(3)", w)->isChecked(); }},
        {2, [&] { return p.find<QLineEdit>("txtOnes", w)->text() == "1"; }},
        {3, [&] { return p.find<QRadioButton>("opt2ndM(7)", w)->isChecked(); }},
        {4,
         [&] {
             return p.find<QLineEdit>("txtOnes2", w)->text() == "14" && p.find<QLineEdit>("txtFrac2", w)->text() == "2";
         }},
        {5, [&] { return p.find<QLineEdit>("txtCal", w)->text() == "102"; }},
        {6,
         [&] {
             return p.find<QLineEdit>("txtFat", w)->text() == "11.52" &&
                    p.find<QRadioButton>("optFatCals(1)", w)->isChecked();
         }},
        {7, [&] { return p.find<QLineEdit>("txtChol", w)->text() == "31"; }},
        {8, [&] { return p.find<QLineEdit>("txtSodium", w)->text() == "91"; }},
        {9, [&] { return p.find<QLineEdit>("txtTotalCarbs", w)->text() == "0.01"; }},
        {10, [&] { return p.find<QLineEdit>("txtProtein", w)->text() == "0.12"; }},
    };
    // One Next per page, from 1 through 10. QVERIFY2 names the page whose entry was wrong.
    for (const auto& [page, filled] : pages) {
        next->click();
        QCOMPARE(w->pageInFront(), page);
        QVERIFY2(filled(), qPrintable(QString::number(page)));
        QVERIFY(next->isEnabled());
    }
    m.expect("Almost Done", "Now if all the information looks correct, \r\npress the Finish button.", QMessageBox::Ok);
    // Next on the last page raises the "Almost Done" box instead of another page.
    next->click();
    m.expect("", added("Butter, salted"), QMessageBox::Ok);
    p.find<QPushButton>("cmdFinish", w)->click();
    m.verifyAllAnswered();

    // The record is appended after Zucchini, so the file keeps insertion order while both lists
    // below are sorted.
    QCOMPARE(p.fileBytes("Ing.dat"), zucchini + saporel::test::makeIngredient("Butter, salted", 1, "tbs", 14.2f, "g",
                                                                              102, 11.52f, 31, 91, 0.01f, 0.12f));
    const QStringList names{"Butter, salted", "Zucchini"};
    QCOMPARE(entries(p.find<QListWidget>("IngLst", p.calcFrm())), names);
    QCOMPARE(entries(p.find<QListWidget>("IngLst", p.deleteIngFrm())), names);
}

// Each row gives the search text, the food and portion to choose, and the exact bytes Ing.dat must
// then hold. Examples: "0.25 cup (30 g)" stores 0.25 cup with 30 g as second measure. "1 fl oz
// (30.5 g)" stores 30 ml. "100 g" and "3 oz (85 g)" store no second measure. "1 cup, chopped" adds
// "chopped" to the name. "1 quart (1016 g)" stores its weight as 35.8 oz (1016 ÷ 28.35).
void FoodLookupTest::lookedUpPortionsStoreAsMapped_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("food");
    QTest::addColumn<QString>("portion");
    QTest::addColumn<QByteArray>("record");
    using saporel::test::makeIngredient;
    QTest::newRow("unique measure") << "egg whole"
                                    << "Egg, whole, raw, fresh"
                                    << "1 large (50 g)"
                                    << makeIngredient("Egg, whole, raw, fresh", 1, "large", 50, "g", 72, 4.76f, 186, 71,
                                                      0.36f, 6.28f, -1);
    QTest::newRow("fraction") << "buttermilk dried"
                              << "Milk, buttermilk, dried"
                              << "0.25 cup (30 g)"
                              << makeIngredient("Milk, buttermilk, dried", 0.25f, "cup", 30, "g", 116, 1.73f, 21, 155,
                                                14.7f, 10.29f);
    QTest::newRow("fl oz as ml") << "milk whole 3.25"
                                 << "Milk, whole, 3.25% milkfat, with added vitamin D"
                                 << "1 fl oz (30.5 g)"
                                 << makeIngredient("Milk, whole, 3.25% milkfat, with added vitamin D", 30, "ml", 30.5f,
                                                   "g", 19, 0.99f, 3, 13, 1.46f, 0.96f);
    QTest::newRow("100 g") << "butter salted"
                           << "Butter, salted"
                           << "100 g"
                           << makeIngredient("Butter, salted", 100, "g", 0, "", 717, 81.11f, 215, 643, 0.06f, 0.85f);
    QTest::newRow("weight, long name") << "chicken breast skinless boneless raw"
                                       << "Chicken, broiler or fryers, breast, skinless, boneless, meat only, raw"
                                       << "3 oz (85 g)"
                                       << makeIngredient("Chicken, breast, skinless boneless, meat only, raw", 3, "oz",
                                                         0, "", 102, 2.23f, 62, 38, 0, 19.13f);
    QTest::newRow("qualifier") << "onions raw"
                               << "Onions, raw"
                               << "1 cup, chopped (160 g)"
                               << makeIngredient("Onions, raw, chopped", 1, "cup", 160, "g", 64, 0.16f, 0, 6, 14.94f,
                                                 1.76f);
    QTest::newRow("heavier than the bars")
        << "eggnog"
        << "Eggnog"
        << "1 quart (1016 g)"
        << makeIngredient("Eggnog", 1, "quart", 35.8f, "oz", 894, 42.57f, 599, 549, 81.79f, 46.23f);
}

// Finish comes straight after the lookup. The stored bytes must match without any step being
// visited.
void FoodLookupTest::lookedUpPortionsStoreAsMapped() {
    QFETCH(QString, query);
    QFETCH(QString, food);
    QFETCH(QString, portion);
    QFETCH(QByteArray, record);
    TestProgram p;
    p.click("AIimg");
    auto* w = p.ingredientWizard();
    ModalHelper m;
    m.expectDialog("FoodLookup", [&](QDialog* d) { choose(d, query, food, portion); });
    p.find<QPushButton>("LookUpBtn", w)->click();
    // The expected message uses the first 50 bytes of the record, trimmed. This follows the name
    // actually stored, such as the shortened chicken name or the onion name with its qualifier.
    m.expect("", added(QString::fromLatin1(record.left(50)).trimmed()), QMessageBox::Ok);
    p.find<QPushButton>("cmdFinish", w)->click();
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Ing.dat"), record);
}

void FoodLookupTest::usdasFiguresSkipTheQuestionChangedOnesGetIt() {
    // Wine's calories come mostly from alcohol, which the check does not count; the database
    // has neither its cholesterol nor its sodium. USDA's own figures are stored as they are.
    TestProgram p;
    p.click("AIimg");
    auto* w = p.ingredientWizard();
    const QString name = "wine, table, red, Cabernet Sauvignon";
    // Fat, cholesterol and sodium are stored as 0. The figures still go in without the check
    // question because they are unchanged from the database.
    const QByteArray record = saporel::test::makeIngredient(name, 30, "ml", 29.4f, "g", 24, 0, 0, 0, 0.76f, 0.02f);
    ModalHelper m;
    QString missing;
    auto lookUp = [&] {
        m.expectDialog("FoodLookup", [&](QDialog* d) {
            choose(d, "cabernet", "Alcoholic Beverage, wine, table, red, Cabernet Sauvignon", "1 fl oz (29.4 g)");
            // MissingLbl is read after choosing, while the dialog is still open.
            missing = controls(d).label("MissingLbl");
        });
        p.find<QPushButton>("LookUpBtn", w)->click();
        m.verifyAllAnswered();
    };
    lookUp();
    QCOMPARE(missing, QString("The figures are USDA's own; stored unchanged, they are not questioned. The database "
                              "has no figure for cholesterol and sodium of this food; it is entered as 0."));
    QCOMPARE(p.find<QLineEdit>("txtChol", w)->text(), QString("0"));
    m.expect("", added(name), QMessageBox::Ok);
    p.find<QPushButton>("cmdFinish", w)->click();
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Ing.dat"), record);

    // The same food again with one figure changed: now the question comes, and No stores nothing.
    p.find<QLineEdit>("txtName", w)->setText("Red wine");
    lookUp();
    p.find<QLineEdit>("txtName", w)->setText("Red wine");
    auto* calories = p.find<QLineEdit>("txtCal", w);
    // One figure changed from the database's 24. The fat, carbohydrate and protein amounts now
    // give fewer calories than the total entered, so Finish asks.
    calories->setText("25");
    const QString question =
        "The following has caused an error:\r\n\r\n-------------------------------------------\r\n\r\n"
        "1) There are fewer calories from adding up the individual amounts from Fat, Carbohydrates, and Protein "
        "than there are in the total calories that you entered.\r\n\r\n"
        "--------------------------------------------\r\n\r\n   Please check your data. \r\n\r\n"
        "If you have checked it and its all ok, press YES, otherwise press NO.";
    m.expect(Houston, question, QMessageBox::No);
    p.find<QPushButton>("cmdFinish", w)->click();
    m.verifyAllAnswered();
    // No stores nothing: Ing.dat still holds only the first wine record.
    QCOMPARE(p.fileBytes("Ing.dat"), record);
}

void FoodLookupTest::emptyResultAndCancel() {
    TestProgram p;
    p.click("AIimg");
    auto* w = p.ingredientWizard();
    auto* name = p.find<QLineEdit>("txtName", w);
    QTest::keyClicks(name, "Half typed");
    ModalHelper m;
    QString note;
    int listed = -1;
    bool okEnabled = true;
    m.expectDialog("FoodLookup", [&](QDialog* d) {
        const Lookup l = controls(d);
        // No food matches this text, so the food list stays empty and OK stays disabled.
        QTest::keyClicks(l.search, "butter xyzzy");
        note = l.label("NoteLbl");
        listed = l.foods->count();
        okEnabled = l.ok->isEnabled();
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    p.find<QPushButton>("LookUpBtn", w)->click();
    m.verifyAllAnswered();
    QCOMPARE(note, QString("No food matches \"butter xyzzy\"."));
    QCOMPARE(listed, 0);
    QVERIFY(!okEnabled);
    // Cancel leaves the wizard as it was: the half-typed name, step 0, Finish disabled and no
    // calories shown.
    QCOMPARE(name->text(), QString("Half typed"));
    QCOMPARE(w->currentStep(), 0);
    QVERIFY(!p.find<QPushButton>("cmdFinish", w)->isEnabled());
    QVERIFY(p.find<QLabel>("lblCals", w)->text().isEmpty());

    // Chosen and then cancelled: still nothing changes.
    m.expectDialog("FoodLookup", [&](QDialog* d) {
        QTest::keyClicks(controls(d).search, "butter");
        // reject() here closes a dialog that is showing results and a chosen food. The wizard must
        // still be unchanged.
        d->reject();
    });
    p.find<QPushButton>("LookUpBtn", w)->click();
    m.verifyAllAnswered();
    QCOMPARE(name->text(), QString("Half typed"));
    QVERIFY(p.find<QLabel>("lblCals", w)->text().isEmpty());
}

void FoodLookupTest::builderLooksUpStoresAndSelects() {
    const QByteArray zucchini = saporel::test::makeIngredient("Zucchini", 1, "cup", 0, "", 20, 0.2f, 0, 10, 4, 1.5f);
    TestProgram p(zucchini);
    saporel::CalcFrm* b = p.calcFrm();
    auto* lookUp = p.find<QPushButton>("LookUpIngBtn", b);
    auto* ingredients = p.find<QListWidget>("IngLst", b);
    QCOMPARE(lookUp->text(), QStringLiteral("Look Up\u2026"));
    QVERIFY(lookUp->isVisible());
    // The button must take Tab focus, because the steps below reach it with the keyboard.
    QVERIFY(lookUp->focusPolicy() & Qt::TabFocus);

    // Cancel changes nothing.
    ModalHelper m;
    m.expectDialog("FoodLookup", [&](QDialog* d) {
        QTest::keyClicks(controls(d).search, "egg");
        // Escape closes the dialog as Cancel.
        QTest::keyClick(controls(d).search, Qt::Key_Escape);
    });
    lookUp->setFocus();
    QTest::keyClick(lookUp, Qt::Key_Space);
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Ing.dat"), zucchini);
    QCOMPARE(entries(ingredients), QStringList{"Zucchini"});

    // OK stores the egg as the wizard would (USDA's figures: no question) and selects it.
    const QByteArray egg = saporel::test::makeIngredient("Egg, whole, raw, fresh", 1, "large", 50, "g", 72, 4.76f, 186,
                                                         71, 0.36f, 6.28f, -1);
    auto lookUpEgg = [&] {
        m.expectDialog("FoodLookup", [&](QDialog* d) {
            // "eggs" lists the whole raw egg first, with its large portion already chosen, so
            // Return can act as OK at once.
            QTest::keyClicks(controls(d).search, "eggs");
            QCOMPARE(controls(d).foods->currentItem()->text(), QString("Egg, whole, raw, fresh"));
            QCOMPARE(controls(d).portions->currentItem()->text(), QString("1 large (50 g)"));
            QTest::keyClick(controls(d).search, Qt::Key_Return);
        });
        QTest::keyClick(lookUp, Qt::Key_Space);
        m.verifyAllAnswered();
    };
    lookUp->setFocus();
    lookUpEgg();
    QCOMPARE(p.fileBytes("Ing.dat"), zucchini + egg);
    QCOMPARE(entries(ingredients), (QStringList{"Egg, whole, raw, fresh", "Zucchini"}));
    // The stored egg becomes the current and selected item, ready for the next steps without
    // another click.
    QVERIFY(ingredients->currentItem() && ingredients->currentItem()->isSelected());
    QCOMPARE(ingredients->currentItem()->text(), QString("Egg, whole, raw, fresh"));

    // The cook goes straight on: two of them, Add puts the line in the recipe.
    auto* measures = p.find<QComboBox>("MeasureLst", b);
    // The measure "large", 2 set on the OnesVs scroll bar, and Add give a single recipe line
    // naming the egg.
    measures->setCurrentIndex(measures->findText("large"));
    p.find<QScrollBar>("OnesVs", b)->setValue(2);
    p.find<QPushButton>("Addcmd", b)->click();
    auto* lines = p.find<QListWidget>("R_IngLst", b);
    QCOMPARE(lines->count(), 1);
    QVERIFY(lines->item(0)->text().contains("Egg, whole, raw, fresh"));

    // The same food again is only selected: nothing written twice.
    ingredients->setCurrentRow(1);
    lookUp->setFocus();
    lookUpEgg();
    // Ing.dat is unchanged: a food already stored is only selected, not appended again.
    QCOMPARE(p.fileBytes("Ing.dat"), zucchini + egg);
    QCOMPARE(ingredients->currentItem()->text(), QString("Egg, whole, raw, fresh"));
}

void FoodLookupTest::doubleClickChoosesAndReopeningKeepsTheQuery() {
    TestProgram p;
    saporel::CalcFrm* b = p.calcFrm();
    auto* lookUp = p.find<QPushButton>("LookUpIngBtn", b);
    auto* ingredients = p.find<QListWidget>("IngLst", b);

    // A double click on the second food of "butter" stores it with the portion shown, as OK
    // does, and selects it.
    ModalHelper m;
    QString portion;
    m.expectDialog("FoodLookup", [&](QDialog* d) {
        const Lookup l = controls(d);
        QTest::keyClicks(l.search, "butter");
        QListWidgetItem* unsalted = l.foods->item(1);
        QCOMPARE(unsalted->text(), QString("Butter, without salt"));
        const QPoint at = l.foods->visualItemRect(unsalted).center();
        // A single click first makes the unsalted butter current, so its portion list fills. That
        // portion is read before the double click closes the dialog.
        QTest::mouseClick(l.foods->viewport(), Qt::LeftButton, {}, at);
        portion = l.portions->currentItem()->text();
        QTest::mouseDClick(l.foods->viewport(), Qt::LeftButton, {}, at);
    });
    lookUp->click();
    m.verifyAllAnswered();
    QCOMPARE(portion, QString("1 tbsp (14.2 g)"));
    // The stored record differs from the salted one in sodium, 2 instead of 91.
    QCOMPARE(p.fileBytes("Ing.dat"), saporel::test::makeIngredient("Butter, without salt", 1, "tbs", 14.2f, "g", 102,
                                                                   11.52f, 31, 2, 0.01f, 0.12f));
    QCOMPARE(ingredients->currentItem()->text(), QString("Butter, without salt"));

    // Reopened, here from the wizard, the lookup shows that query, selected so that typing
    // replaces it, its results and the food chosen; Cancel keeps what was typed last.
    p.click("AIimg");
    auto* w = p.ingredientWizard();
    QString shown, selected, current;
    QStringList foods;
    m.expectDialog("FoodLookup", [&](QDialog* d) {
        const Lookup l = controls(d);
        shown = l.search->text();
        selected = l.search->selectedText();
        foods = entries(l.foods).mid(0, 2);
        current = l.foods->currentItem() ? l.foods->currentItem()->text() : QString();
        QTest::keyClicks(l.search, "cabernet");
        QTest::keyClick(l.search, Qt::Key_Escape);
    });
    p.find<QPushButton>("LookUpBtn", w)->click();
    m.verifyAllAnswered();
    QCOMPARE(shown, QString("butter"));
    // The whole query is selected, so typing replaces it instead of being added to it.
    QCOMPARE(selected, shown);
    QCOMPARE(foods, (QStringList{"Butter, salted", "Butter, without salt"}));
    QCOMPARE(current, QString("Butter, without salt"));
    // Escape kept the wizard's name box empty: a cancelled lookup fills nothing.
    QVERIFY(p.find<QLineEdit>("txtName", w)->text().isEmpty());

    m.expectDialog("FoodLookup", [&](QDialog* d) {
        shown = controls(d).search->text();
        d->reject();
    });
    p.find<QPushButton>("LookUpBtn", w)->click();
    m.verifyAllAnswered();
    // The text typed before Escape, "cabernet", is what the next opening shows, even though that
    // lookup was cancelled.
    QCOMPARE(shown, QString("cabernet"));
}

void FoodLookupTest::builderLookUpFailedWriteStoresNothing() {
    const QByteArray zucchini = saporel::test::makeIngredient("Zucchini", 1, "cup", 0, "", 20, 0.2f, 0, 10, 4, 1.5f);
    TestProgram p(zucchini);
    saporel::CalcFrm* b = p.calcFrm();
    auto* ingredients = p.find<QListWidget>("IngLst", b);
    // Zucchini is selected before the lookup; after the failure the selection must still be on it.
    ingredients->setCurrentRow(0);

    // The egg chosen while the disk is full: the cook is told which files failed and why, and
    // nothing is stored, listed or selected.
    ModalHelper m;
    m.expectDialog("FoodLookup", [&](QDialog* d) {
        QTest::keyClicks(controls(d).search, "eggs");
        QTest::keyClick(controls(d).search, Qt::Key_Return);
    });
    // The egg's full-label figures are written first, and fail first: the cook hears of both files.
    m.expect("Nutrient File",
             "The file Nutrients.dat could not be written:\r\nFile too large\r\nThe figures of the full label are "
             "kept until Saporel ends and written with the next change.",
             QMessageBox::Ok);
    m.expect("There's a Problem",
             "The ingredient file " + QString::fromStdString(p.book().ingredientFile().string()) +
                 " could not be written:\r\nFile too large\r\n\r\nNothing was stored.",
             QMessageBox::Ok);
    {
        // With 200 bytes allowed, the 146-byte Zucchini record fits, but Ing.dat with the egg
        // appended (292 bytes) does not.
        saporel::test::FullDisk full(200);
        p.find<QPushButton>("LookUpIngBtn", b)->click();
        m.verifyAllAnswered();
    }
    QCOMPARE(p.fileBytes("Ing.dat"), zucchini);
    // Neither Nutrients.dat nor any other new file may remain, hidden files included.
    QCOMPARE(QDir(p.dir()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Ing.dat", "Recipe.Dat"}));
    // The book still holds only Zucchini, so memory matches the unchanged file.
    QCOMPARE(p.book().ingredients().size(), std::size_t(1));
    QCOMPARE(entries(ingredients), QStringList{"Zucchini"});
    QCOMPARE(entries(p.find<QListWidget>("IngLst", p.deleteIngFrm())), QStringList{"Zucchini"});
    // The selection stays on Zucchini, as set before the lookup.
    QCOMPARE(ingredients->currentRow(), 0);
    QVERIFY(ingredients->currentItem()->isSelected());
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(FoodLookupTest)
#include "tst_food_lookup.moc"
