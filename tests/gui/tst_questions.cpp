// Every Yes/No question the program asks (the table in Questions.h), brought up where the cook
// meets it and answered with Enter: its default button is the table's safe answer, and that
// answer loses nothing.

#include "BuilderWindow.h"
#include "ModalHelper.h"
#include "Questions.h"

#include "builder/RecipeImport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace saporel;
using namespace saporel::test;

namespace {

// Flour's figures agree (25 g of carbohydrate are its 100 calories); Odd's do not: 28.25 g of
// carbohydrate are 113 calories of its 100.
QByteArray fixtureIngredients() {
    // Every figure is compared byte for byte against this data after a safe answer, so a safe
    // answer must leave the ingredient file untouched.
    return makeIngredient("Flour", 1, "cup", 120, "g", 100, 0, 0, 0, 25, 0) +
           makeIngredient("Milk", 1, "cup", 0, "", 100, 0, 0, 0, 0, 0) +
           makeIngredient("Odd", 1, "cup", 0, "", 100, 0, 0, 0, 28.25f, 0);
}

// Both recipes name Flour, which gives the "2 recipes" in the rename question; Recipe.Dat is
// compared against this byte for byte.
QByteArray fixtureRecipes() {
    return makeRecipeFile(
        {makeRecipe("Soup", "4",
                    {makeIngredientLine("Flour", true, "1", "cup"), makeIngredientLine("Milk", true, "2", "cup")},
                    "Boil."),
         makeRecipe("Bread", "8", {makeIngredientLine("Flour", true, "3", "cup")}, "Bake.")});
}

// The builder with a recipe under way: a name, its servings, one line.
void buildARecipe(TestProgram& p) {
    // Naming the recipe and pressing OK comes before the line is added; the one line is what the
    // Start Over and No Directions checks count.
    const Builder b{p.calcFrm()};
    b.name()->setText("Stew");
    b.click("OkCmd");
    b.addLine("Flour", 1, 0, "cup");
}

// The browser's Edit on `ingredient`: the wizard comes up filled with it.
void editIngredient(TestProgram& p, const QString& ingredient) {
    p.click("SIimg");
    // The item is clicked with the mouse at its own rectangle, so selection happens as it would
    // for the cook.
    auto* list = p.find<QListWidget>("IngLst", p.deleteIngFrm());
    const QList<QListWidgetItem*> found = list->findItems(ingredient, Qt::MatchExactly);
    QVERIFY(found.size() == 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.first()).center());
    p.click("EditImg", p.deleteIngFrm());
    QVERIFY(p.ingredientWizard()->isVisible());
}

QLineEdit* wizardName(TestProgram& p) {
    return p.find<QLineEdit>("txtName", p.ingredientWizard());
}

// `title` must match a title in the Questions table, and `where` only names the test row.
struct Opening {
    const char* title;
    const char* where;
    QString text;
    // Brings the question up (queueing in `m` what comes after it).
    std::function<void(TestProgram&, ModalHelper& m)> open;
    // What the safe answer kept.
    std::function<void(TestProgram&)> kept;
};

const QList<Opening>& openings() {
    // Built once on first use; the lambdas capture nothing, so the static list holds no references
    // to any one program.
    static const QList<Opening> all{
        {"Quit?", "quitting with a recipe under way",
         "The recipe you are building has not been saved.\r\nQuit and lose it?",
         [](TestProgram& p, ModalHelper&) {
             buildARecipe(p);
             // Closing the main window with a recipe under way brings up the question, and the
             // safe answer keeps the window open.
             p.main().close();
         },
         [](TestProgram& p) { QVERIFY(p.main().isVisible()); }},
        {"Start Over?", "the builder",
         "Start over and lose the recipe you are building?\r\nIts lines and directions "
         "are not saved.",
         [](TestProgram& p, ModalHelper&) {
             buildARecipe(p);
             p.find<QPushButton>("cmdStartOver", p.calcFrm())->click();
         },
         [](TestProgram& p) { QCOMPARE(p.find<QListWidget>("R_IngLst", p.calcFrm())->count(), 1); }},
        {"Start Over?", "the wizard", "Start over and lose the ingredient you are entering?",
         [](TestProgram& p, ModalHelper&) {
             p.click("AIimg");
             QTest::keyClicks(wizardName(p), "Pear");
             p.find<QPushButton>("cmdStartOver", p.ingredientWizard())->click();
         },
         [](TestProgram& p) { QCOMPARE(wizardName(p)->text(), QString("Pear")); }},
        {"Delete?", "the viewer", "Are you sure you want to delete Bread?", // the first in the list
         [](TestProgram& p, ModalHelper&) {
             p.click("Vimg");
             // The viewer opens on Bread, so Delete asks about Bread.
             p.click("DeleteImg", p.viewFrm());
         },
         [](TestProgram& p) { QCOMPARE(p.fileBytes("Recipe.Dat"), fixtureRecipes()); }},
        {"Delete?", "the browser", "Are you sure you want to delete Odd?",
         [](TestProgram& p, ModalHelper&) {
             p.click("SIimg");
             auto* list = p.find<QListWidget>("IngLst", p.deleteIngFrm());
             // Odd is selected directly by row, not by a mouse click.
             list->setCurrentRow(list->row(list->findItems("Odd", Qt::MatchExactly).first()));
             p.click("DeleteImg", p.deleteIngFrm());
         },
         [](TestProgram& p) { QCOMPARE(p.fileBytes("Ing.dat"), fixtureIngredients()); }},
        {"Rename in Recipes?", "the wizard, renaming an ingredient",
         "2 recipes name Flour in their ingredients.\r\n\r\nDo you want it renamed to Plain flour there "
         "too?\r\n\r\nIf you answer No, those recipes will show it as missing.",
         [](TestProgram& p, ModalHelper& m) {
             editIngredient(p, "Flour");
             wizardName(p)->selectAll();
             QTest::keyClicks(wizardName(p), "Plain flour");
             // The confirmation after the rename is queued here, before Finish, because it appears
             // while Finish is still running.
             m.expect("", "Plain flour has now been changed in your list of ingredients.", QMessageBox::Ok);
             p.find<QPushButton>("cmdFinish", p.ingredientWizard())->click();
         },
         [](TestProgram& p) {
             QVERIFY(p.fileBytes("Recipe.Dat").contains("Plain flour"));
             // The literal is split so that the F of Flour is not read as part of the \xCE hex
             // escape, which would otherwise take in every hex digit that follows it.
             QVERIFY(!p.fileBytes("Recipe.Dat")
                          .contains("\xCE"
                                    "Flour"));
         }},
        {"Leave the Edit?", "the toolbar, editing an ingredient",
         "The changes to the ingredient you are editing have not been stored.\r\nLeave the wizard and lose them?",
         [](TestProgram& p, ModalHelper&) {
             editIngredient(p, "Flour");
             // Leaving through the toolbar while editing asks first; the safe answer keeps the
             // wizard open in edit mode.
             p.click("ARimg");
         },
         [](TestProgram& p) {
             QVERIFY(p.ingredientWizard()->isVisible());
             QVERIFY(p.ingredientWizard()->editing());
         }},
        {"Edit Ingredient?", "the browser, an ingredient half entered",
         "The new ingredient you are entering has not been stored.\r\nEdit Flour and lose it?",
         [](TestProgram& p, ModalHelper&) {
             p.click("AIimg");
             QTest::keyClicks(wizardName(p), "Pear");
             p.click("SIimg");
             auto* list = p.find<QListWidget>("IngLst", p.deleteIngFrm());
             list->setCurrentRow(list->row(list->findItems("Flour", Qt::MatchExactly).first()));
             // Asking to edit Flour while Pear is half entered brings up the question; the safe
             // answer keeps Pear in the wizard.
             p.click("EditImg", p.deleteIngFrm());
         },
         [](TestProgram& p) { QCOMPARE(wizardName(p)->text(), QString("Pear")); }},
        {"Houston we have a problem.", "the wizard, figures that disagree",
         "The following has caused an error:\r\n\r\n-------------------------------------------\r\n\r\n"
         "1) There are more calories from Carbohydrates than there are total calories.\r\n\r\n"
         "2) There are more calories from adding up the individual amounts from Fat, Carbohydrates, and protein  "
         "than there are in the total calories that you entered.\r\n\r\n"
         "--------------------------------------------\r\n\r\n   Please check your data. \r\n\r\n"
         "If you have checked it and its all ok, press YES, otherwise press NO.",
         [](TestProgram& p, ModalHelper& m) {
             editIngredient(p, "Odd");
             // Odd's carbohydrate gives more calories than its total, so Finish asks first; the
             // later message is queued in case the flow reaches it.
             m.expect("", "Odd has now been changed in your list of ingredients.", QMessageBox::Ok);
             p.find<QPushButton>("cmdFinish", p.ingredientWizard())->click();
         },
         [](TestProgram& p) { QCOMPARE(p.fileBytes("Ing.dat"), fixtureIngredients()); }},
        {"No Directions?", "the builder's Finish and Save",
         "There are no directions for this recipe.  Would like to enter some.",
         [](TestProgram& p, ModalHelper&) {
             buildARecipe(p);
             // Finish with no directions asks first; the safe answer saves nothing and keeps the
             // builder's line.
             p.find<QAbstractButton>("cmdFinish", p.calcFrm())->click();
         },
         [](TestProgram& p) {
             QCOMPARE(p.fileBytes("Recipe.Dat"), fixtureRecipes());
             QCOMPARE(p.find<QListWidget>("R_IngLst", p.calcFrm())->count(), 1);
         }},
        {"Rows to Check", "the import's Add to Recipe",
         "This row wants a look:\nsalt to taste (no amount)\n\nRows with no amount, no food or no fitting portion "
         "are not added. Add the recipe anyway?",
         [](TestProgram& p, ModalHelper&) {
             auto* dialog = new RecipeImport(p.book(), false, p.calcFrm());
             // The dialog deletes itself on close, which is how the kept check at 823 disposes of
             // it.
             dialog->setAttribute(Qt::WA_DeleteOnClose);
             dialog->show();
             dialog->findChild<QPlainTextEdit*>("ImportTxt")->setPlainText("Ingredients\nsalt to taste\n");
             // readNow parses the pasted text so that the amountless "salt to taste" row is there
             // when Add is clicked.
             dialog->readNow();
             dialog->findChild<QDialogButtonBox*>("ImportButtons")->button(QDialogButtonBox::Ok)->click();
         },
         [](TestProgram& p) {
             auto* dialog = p.calcFrm()->findChild<RecipeImport*>("RecipeImport");
             QVERIFY(dialog && dialog->isVisible());
             // The safe answer leaves the import open without accepting it.
             QCOMPARE(dialog->result(), int(QDialog::Rejected));
             dialog->close();
         }},
        {"No Printer", "the viewer's Print",
         "There is no default printer, so the recipe cannot be printed.\r\n\r\n"
         "Would you like to save the recipe as a PDF file instead?",
         [](TestProgram& p, ModalHelper& m) {
             // main points the print server at a missing socket, so no default printer should be
             // found.
             QVERIFY2(QPrinterInfo::defaultPrinter().isNull(), "a default printer is there after all");
             p.click("Vimg");
             // Should the save dialog come up, it is cancelled, so no PDF is written.
             m.expectDialog("SavePdfDlg", [](QDialog* d) { d->reject(); });
             p.click("PrintImg", p.viewFrm());
         },
         [](TestProgram& p) { QCOMPARE(p.fileBytes("Recipe.Dat"), fixtureRecipes()); }},
    };
    return all;
}

} // namespace

class QuestionsTest : public QObject {
    Q_OBJECT
  private slots:
    void everyQuestionIsOpenedHere();
    void enterGivesTheSafeAnswer_data();
    void enterGivesTheSafeAnswer();
};

void QuestionsTest::everyQuestionIsOpenedHere() {
    QStringList table, opened;
    // Table titles are not de-duplicated while opened ones are, so a title repeated in the table
    // fails the comparison.
    for (const Question& q : questions())
        table << q.title;
    for (const Opening& o : openings())
        if (!opened.contains(o.title)) opened << o.title;
    table.sort();
    opened.sort();
    QCOMPARE(opened, table);
}

void QuestionsTest::enterGivesTheSafeAnswer_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < openings().size(); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 in %2").arg(openings()[i].title, openings()[i].where))) << i;
}

void QuestionsTest::enterGivesTheSafeAnswer() {
    QFETCH(int, index);
    const Opening& o = openings()[index];
    // Every title must have a safe answer in the table; the question is answered by pressing Enter
    // and expected to give that answer.
    const std::optional<QMessageBox::StandardButton> safe = safeAnswer(o.title);
    QVERIFY(safe);
    // A fresh program with the same fixtures for each row, so no row sees another row's changes.
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    ModalHelper m;
    // Queued before `open` because the question is modal and comes up inside it.
    m.expectEnter(o.title, o.text, *safe);
    o.open(p, m);
    m.verifyAllAnswered();
    o.kept(p);
}

// No printer server: the machine has no default printer, as the No Printer question needs.
int main(int argc, char** argv) {
    // The print server is pointed at a missing socket and the default-printer variables are
    // cleared before the application starts, so printer lookups find none.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    // A hand-written main replaces QTEST_MAIN so that the environment is set before the
    // QApplication is constructed.
    QApplication app(argc, argv);
    QuestionsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_questions.moc"
