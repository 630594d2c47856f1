// The recipe viewer: the list, the display of one recipe with its panel, a missing ingredient,
// unreadable recipes, deleting, and the refusals of Edit. (A recipe handed back to the builder
// and saved again is tested in tst_builder_reopen.cpp.)

#include "ModalHelper.h"

#include "model/CodePage.h"
#include "ui/ImageButton.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;

namespace {

// Concatenates three ingredient records into the ingredient file the program is started with; the
// per-serving checks below are worked from these numbers, e.g. Soup's 2 cup of Flour over 4
// servings gives 2 × 200 / 4 = 100 kcal.
QByteArray fixtureIngredients() {
    // Flour: the panel example (1 cup: 200 kcal, 10 g fat, 20 mg, 150 mg, 15 g, 2.5 g).
    return makeIngredient("Flour", 1, "cup", 0, "", 200, 10, 20, 150, 15, 2.5f) +
           makeIngredient("Sugar", 1, "cup", 200, "g", 770, 0, 0, 0, 200, 0) +
           makeIngredient("Egg", 1, "Egg", 0, "", 75, 5, 210, 70, 0.6f, 6.3f, -1);
}

// Builds one stored ingredient line for Flour in cups, with the quantity passed as text, so each
// recipe can use its own amount.
std::string flour(const char* quantity) {
    return makeIngredientLine("Flour", true, quantity, "cup");
}

// Eight servings over six lines: two sub headings around a one-space sub heading that shows as a
// spacer, then Sugar and Egg. Per serving this gives 200/8 = 25, 0.5 × 770 / 8 = 48.125 → 48 and 2
// × 75 / 8 = 18.75 → 19 kcal. The directions carry CR LF, which the viewer shows as a single
// newline.
std::string peachPie() {
    return makeRecipe("Peach Pie", "8",
                      {makeSubHeadingLine("Crust"), flour("1"), makeSubHeadingLine(" "), makeSubHeadingLine("Filling"),
                       makeIngredientLine("Sugar", false, "0.5", "cup"), makeIngredientLine("Egg", true, "2", "Egg")},
                      "Mix and bake.\r\nServe warm.");
}
std::string soup() {
    return makeRecipe("Soup", "4", {flour("2")}, "Boil.");
}
// The servings text "1/2" is read as 0.5, so every per-serving value is twice the whole recipe: 1
// cup of Flour gives 200 / 0.5 = 400 kcal. The directions are empty.
std::string halfPie() {
    return makeRecipe("Half Pie", "1/2", {flour("1")}, "");
}
// Beef was deleted in the browser after the recipe was saved.
std::string stew() {
    // Beef is not among the fixture ingredients, so the display stops at the second line. Only the
    // first Flour line counts: 2 × 200 / 4 = 100 kcal.
    return makeRecipe("Stew", "4", {flour("2"), makeIngredientLine("Beef", true, "1", "lb"), flour("1")}, "Simmer.");
}

// A recipe with no ingredient line at all, used to check that the panel stays empty and the totals
// stay zero.
std::string headingsOnly() {
    return makeRecipe("Outline", "2", {makeSubHeadingLine("Crust")}, "");
}

// The stored order is Soup, Peach Pie, Stew, Half Pie. The viewer lists the names sorted, and a
// delete moves the last stored recipe into the removed one's place, so the expected files after a
// delete depend on this order.
QByteArray fixtureRecipes() {
    return makeRecipeFile({soup(), peachPie(), stew(), halfPie()});
}

// Returns a text naming the label when it is not found, so a failed comparison shows which object
// was missing instead of dereferencing null.
QString text(TestProgram& p, const char* name) {
    if (auto* label = p.find<QLabel>(name, p.viewFrm())) return label->text();
    return QStringLiteral("<no label %1>").arg(name);
}

// Reads the visible ingredient list of the viewer, one string per shown line, in display order.
QStringList shownLines(TestProgram& p) {
    QStringList lines;
    auto* list = p.find<QListWidget>("R_IngLst", p.viewFrm());
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QComboBox* recipeLst(TestProgram& p) {
    return p.find<QComboBox>("RecipeLst", p.viewFrm());
}

// Setting the current index is what makes the viewer display the recipe, as the tests below rely
// on. A name that is not listed fails the test and returns from this helper before any index is
// set.
void choose(TestProgram& p, const QString& name) {
    QComboBox* list = recipeLst(p);
    const int row = list->findText(name);
    QVERIFY2(row >= 0, qPrintable(name));
    list->setCurrentIndex(row);
}

// The exact text ModalHelper expects when the display reaches Beef, with the line breaks written
// as CR LF.
const QString MissingBeef = QStringLiteral("Unable to load this recipe.\r\n"
                                           "Could not find one of the ingrediants, (Beef)\r\n"
                                           "To correct problem, delete this recipe and enter it again.");

} // namespace

// Each slot builds its own TestProgram from the fixture bytes, so no file or window state carries
// over from one case to the next.
class ViewFrmTest : public QObject {
    Q_OBJECT
  private slots:
    void listsEveryRecipeSortedAndShowsTheFirstOnFirstOpening();
    // Qt Test runs showsPerServingValues once for each row added here.
    void showsPerServingValues_data();
    void showsPerServingValues();
    void showsSubHeadingsSpacersAndDirections();
    void choosingTheShownRecipeAgainUsesTodaysIngredients();
    void missingIngredientStopsTheDisplay();
    void unreadableRecipeLeavesAnEmptyDisplay();
    void aChoiceDuringADisplayWaitsForIt();
    void deleteShowsTheFirstRemainingRecipe();
    void deleteAnsweredNoKeepsEverything();
    void deletingTheOnlyRecipeRemovesTheFile();
    void failedRewriteIsReportedAndLosesNothing();
};

// Until the viewer is opened, the names are listed with nothing chosen and no title shown.
void ViewFrmTest::listsEveryRecipeSortedAndShowsTheFirstOnFirstOpening() {
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    QComboBox* list = recipeLst(p);
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->itemText(i);
    QCOMPARE(names, (QStringList{"Half Pie", "Peach Pie", "Soup", "Stew"}));
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(text(p, "TitleLbl"), QString());

    // The first opening selects row 0, which after sorting is Half Pie, and displays it.
    p.click("Vimg");
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(text(p, "TitleLbl"), QStringLiteral("Half Pie"));
    QCOMPARE(shownLines(p), QStringList{"1 cup   Flour"});
}

void ViewFrmTest::showsPerServingValues_data() {
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("makes");
    QTest::addColumn<QString>("cals");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("carbs");
    QTest::addColumn<QString>("fatLine");
    // 2 cup of Flour in 4 servings: a quarter of the whole recipe (the panel example).
    QTest::newRow("four servings") << "Soup"
                                   << "makes 4 servings"
                                   << "100"
                                   << "5g"
                                   << "7.5g"
                                   << "56.4% of calories from Fat";
    // 1 cup in half a serving: twice the whole recipe.
    QTest::newRow("half a serving") << "Half Pie"
                                    << "makes 1/2 servings"
                                    << "400"
                                    << "20g"
                                    << "30g"
                                    << "56.2% of calories from Fat"; // 180 of 320, 562.5 tenths to even
}

// QTEST compares each label with the column of the same name in the current data row.
void ViewFrmTest::showsPerServingValues() {
    QFETCH(QString, recipe);
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    p.click("Vimg");
    choose(p, recipe);
    QCOMPARE(text(p, "TitleLbl"), recipe);
    QTEST(text(p, "lbl1M"), "makes");
    QTEST(text(p, "lblCals"), "cals");
    QTEST(text(p, "lblFg"), "fat");
    QTEST(text(p, "lblTCg"), "carbs");
    QTEST(text(p, "Label20"), "fatLine");
    QCOMPARE(text(p, "lblName"), QString());
    // The servings are kept both as their stored text and as a number, where "1/2" becomes 0.5.
    QCOMPARE(p.viewFrm()->ServingsText(), recipe == "Soup" ? QStringLiteral("4") : QStringLiteral("1/2"));
    QCOMPARE(p.viewFrm()->ViewedServings(), recipe == "Soup" ? 4.0f : 0.5f);
    // The totals handed on for the viewed recipe must equal the ones the panel was drawn from.
    QCOMPARE(p.viewFrm()->ViewedRecipeTotals(), p.viewFrm()->ViewerTotals());
}

void ViewFrmTest::showsSubHeadingsSpacersAndDirections() {
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    p.click("Vimg");
    choose(p, "Peach Pie");
    // Sub headings show as their bare text and the spacer as one space; ingredient lines show the
    // quantity and unit, then the name.
    QCOMPARE(shownLines(p), (QStringList{"Crust", "1 cup   Flour", " ", "Filling", "0.5 cup   Sugar", "2  Egg"}));
    auto* invis = p.find<QComboBox>("InvisLst", p.viewFrm());
    // The hidden list keeps the raw stored line behind each shown line, six here, in the same
    // order.
    QCOMPARE(invis->count(), 6);
    QCOMPARE(saporel::fromQString(invis->itemText(0)), makeSubHeadingLine("Crust"));
    QCOMPARE(saporel::fromQString(invis->itemText(5)), makeIngredientLine("Egg", true, "2", "Egg"));
    auto* directions = p.find<QPlainTextEdit>("DirectionsTxt", p.viewFrm());
    QCOMPARE(directions->toPlainText(), QStringLiteral("Mix and bake.\nServe warm."));
    QVERIFY(!directions->font().bold());
    // 200/8 + 385/8 + 150/8 per serving (2 Egg), each line rounded on its own: 25 + 48 + 19.
    QCOMPARE(text(p, "lblCals"), QStringLiteral("92"));
    QCOMPARE(text(p, "lbl1M"), QStringLiteral("makes 8 servings"));
}

void ViewFrmTest::choosingTheShownRecipeAgainUsesTodaysIngredients() {
    TestProgram p(fixtureIngredients(), makeRecipeFile({soup(), headingsOnly()}));
    p.click("Vimg");
    choose(p, "Soup");
    QCOMPARE(text(p, "lblCals"), QStringLiteral("100"));

    // Flour deleted and entered again with other values.
    p.book().removeIngredientKeptOnWriteFailure("Flour");
    p.book().addIngredientKeptOnWriteFailure(ingredient("Flour", 1, "cup", 0, "", 400, 10, 20, 150, 15, 2.5f));
    QComboBox* list = recipeLst(p);
    QTest::keyClick(list, Qt::Key_Shift);       // the cook's choice starts at the list...
    // Choosing the entry already on view must redisplay it with the current ingredients: 2 × 400 /
    // 4 = 200 kcal.
    emit list->activated(list->currentIndex()); // ...and picks the entry already on view
    QCOMPARE(text(p, "lblCals"), QStringLiteral("200"));
    QCOMPARE(shownLines(p), QStringList{"2 cup   Flour"});

    // A recipe of sub headings only: an empty panel, and zero totals for the builder.
    choose(p, "Outline");
    QCOMPARE(shownLines(p), QStringList{"Crust"});
    QCOMPARE(text(p, "lblCals"), QString());
    QCOMPARE(text(p, "Label20"), QString());
    QCOMPARE(p.viewFrm()->ViewedRecipeTotals(), NutritionTotals{});
}

void ViewFrmTest::missingIngredientStopsTheDisplay() {
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    p.click("Vimg");
    choose(p, "Soup");
    ModalHelper m;
    // The warning is expected before the choice, because choose blocks inside the modal box until
    // ModalHelper answers it.
    m.expect("Error", MissingBeef, QMessageBox::Ok, QMessageBox::Warning);
    choose(p, "Stew");
    m.verifyAllAnswered();

    QCOMPARE(text(p, "TitleLbl"), QStringLiteral("Stew"));
    QCOMPARE(text(p, "lbl1M"), QStringLiteral("makes 4 servings"));
    QCOMPARE(shownLines(p), QStringList{"2 cup   Flour"});
    // The hidden list still holds all three stored lines even though only the first one was shown.
    QCOMPARE(p.find<QComboBox>("InvisLst", p.viewFrm())->count(), 3);
    QCOMPARE(text(p, "lblCals"), QStringLiteral("100")); // the line before Beef only
    QCOMPARE(text(p, "Label20"), QString());
    // The directions stay readable; the message named the missing ingredient.
    auto* directions = p.find<QPlainTextEdit>("DirectionsTxt", p.viewFrm());
    QCOMPARE(directions->toPlainText(), QStringLiteral("Simmer."));
    QVERIFY(!directions->font().bold());

    // Re-opening it would give the builder lines without their shown text: refused.
    m.expect("Error",
             "Unable to edit this recipe.\r\nCould not find one of the ingrediants, (Beef)\r\n"
             "Enter that ingredient again, or delete this recipe and enter it again.",
             QMessageBox::Ok);
    // Edit is refused for this recipe, so the viewer stays open and the builder is never shown.
    p.click("EditImg", p.viewFrm());
    m.verifyAllAnswered();
    QVERIFY(p.viewFrm()->isVisible());
    QVERIFY(!p.calcFrm()->isVisible());

    // The next display starts from a clean reset.
    choose(p, "Soup");
    // Soup's directions replace Stew's, showing that the earlier stopped display left nothing
    // behind.
    QCOMPARE(directions->toPlainText(), QStringLiteral("Boil."));
}

void ViewFrmTest::unreadableRecipeLeavesAnEmptyDisplay() {
    // Both bodies end properly, but "Broken" lacks the mark that closes its lines.
    std::string broken = makeRecipe("Broken", "4", {flour("1")}, "Mix.");
    // Removes the first character found at LinesEndMark, leaving the rest of the recipe as it was.
    broken.erase(broken.find(LinesEndMark), 1);
    TestProgram p(fixtureIngredients(), makeRecipeFile({soup(), broken}));
    ModalHelper m;
    m.expect("Error",
             "Unable to load this recipe.\r\nThe stored text of Broken is damaged.\r\n"
             "To correct problem, delete this recipe and enter it again.",
             QMessageBox::Ok);
    // Broken sorts before Soup, so opening the viewer displays it and raises the error at once.
    p.click("Vimg"); // shows Broken, the first name
    m.verifyAllAnswered();
    choose(p, "Soup");
    QCOMPARE(text(p, "TitleLbl"), QStringLiteral("Soup"));
    m.expectTitle("Error", QMessageBox::Ok);
    choose(p, "Broken");
    m.verifyAllAnswered();
    // After an unreadable recipe, the title, list and servings are all left empty rather than
    // showing the previous recipe.
    QCOMPARE(text(p, "TitleLbl"), QString());
    QVERIFY(shownLines(p).isEmpty());
    QCOMPARE(text(p, "lbl1M"), QString());

    m.expect("Error", "Unable to edit this recipe.\r\nIts stored text could not be read.", QMessageBox::Ok);
    p.click("EditImg", p.viewFrm());
    m.verifyAllAnswered();
    QVERIFY(!p.calcFrm()->isVisible());

    // A listed name with no stored recipe behind it.
    p.viewFrm()->addRecipeName("Ghost");
    m.expect("Error",
             "Unable to load this recipe.\r\nThere is no stored recipe named Ghost.\r\n"
             "To correct problem, delete this recipe and enter it again.",
             QMessageBox::Ok);
    choose(p, "Ghost");
    m.verifyAllAnswered();
    QCOMPARE(text(p, "TitleLbl"), QString());
    QVERIFY(shownLines(p).isEmpty());
}

void ViewFrmTest::aChoiceDuringADisplayWaitsForIt() {
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    p.click("Vimg");
    QComboBox* list = recipeLst(p);
    // The display lets window events run while it splits the lines; the cook picks Soup then.
    bool chosenDuringDisplay = false;
    // A zero timeout runs only once the event loop turns, which happens while the Peach Pie
    // display is splitting its lines.
    QTimer::singleShot(0, list, [&] {
        chosenDuringDisplay = true;
        list->setCurrentIndex(list->findText("Soup"));
    });
    list->setCurrentIndex(list->findText("Peach Pie"));
    // Proves that the timer really ran inside the display; otherwise the checks below would only
    // be looking at Soup shown afterwards.
    QVERIFY(chosenDuringDisplay);
    QCOMPARE(text(p, "TitleLbl"), QStringLiteral("Soup"));
    QCOMPARE(shownLines(p), QStringList{"2 cup   Flour"});
    // A single hidden line shows that Soup's display replaced the Peach Pie one instead of adding
    // to it.
    QCOMPARE(p.find<QComboBox>("InvisLst", p.viewFrm())->count(), 1);
    QCOMPARE(text(p, "lblCals"), QStringLiteral("100"));
}

void ViewFrmTest::deleteShowsTheFirstRemainingRecipe() {
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    p.click("Vimg");
    choose(p, "Soup");
    ModalHelper m;
    m.expect("Delete?", "Are you sure you want to delete Soup?", QMessageBox::Yes, QMessageBox::Question);
    p.click("DeleteImg", p.viewFrm());
    m.verifyAllAnswered();

    QComboBox* list = recipeLst(p);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->findText("Soup"), -1);
    // After the delete, the first remaining name is chosen and displayed: Half Pie.
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(text(p, "TitleLbl"), QStringLiteral("Half Pie"));
    // The last recipe moves into the removed one's place.
    QCOMPARE(p.fileBytes("Recipe.Dat"), makeRecipeFile({halfPie(), peachPie(), stew()}));
    // The button's border must not stay drawn after the confirmation box closes.
    QCOMPARE(p.find<ui::ImageButton>("DeleteImg", p.viewFrm())->borderStyle(), 0);
}

void ViewFrmTest::deleteAnsweredNoKeepsEverything() {
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    p.click("Vimg");
    choose(p, "Soup");
    ModalHelper m;
    m.expectTitle("Delete?", QMessageBox::No);
    p.click("DeleteImg", p.viewFrm());
    m.verifyAllAnswered();
    QCOMPARE(recipeLst(p)->count(), 4);
    QCOMPARE(text(p, "TitleLbl"), QStringLiteral("Soup"));
    QCOMPARE(p.fileBytes("Recipe.Dat"), fixtureRecipes());
}

void ViewFrmTest::deletingTheOnlyRecipeRemovesTheFile() {
    TestProgram p(fixtureIngredients(), makeRecipeFile({soup()}));
    p.click("Vimg");
    QCOMPARE(text(p, "TitleLbl"), QStringLiteral("Soup"));
    ModalHelper m;
    m.expectTitle("Delete?", QMessageBox::Yes);
    p.click("DeleteImg", p.viewFrm());
    m.verifyAllAnswered();
    // Deleting the last recipe removes the file instead of leaving it empty, and clears the list
    // and the panel.
    QVERIFY(!p.fileExists("Recipe.Dat"));
    QCOMPARE(recipeLst(p)->count(), 0);
    QCOMPARE(text(p, "TitleLbl"), QString());
    QVERIFY(shownLines(p).isEmpty());
    QCOMPARE(text(p, "lblCals"), QString());
    QVERIFY(p.book().recipes().empty());

    // The three warnings are queued in the same order as the three clicks that follow.
    m.expect("No Recipes", "There are no recipes to print.", QMessageBox::Ok, QMessageBox::Warning);
    m.expect("No Recipes", "There are no recipes to edit.", QMessageBox::Ok, QMessageBox::Warning);
    m.expect("No Recipes", "There are no recipes to delete.", QMessageBox::Ok, QMessageBox::Warning);
    p.click("PrintImg", p.viewFrm());
    p.click("EditImg", p.viewFrm());
    p.click("DeleteImg", p.viewFrm());
    m.verifyAllAnswered();
}

void ViewFrmTest::failedRewriteIsReportedAndLosesNothing() {
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    p.click("Vimg");
    choose(p, "Soup");
    // The file's folder cannot take a new file: a plain file stands where the folder should be.
    p.writeFile("blocked", "x");
    p.book().setRecipeFile(std::filesystem::path(p.path("blocked").toStdString()) / "Recipe.Dat");
    // Keeps the book's text so the test can show that the failed rewrite left it unchanged.
    const std::string textBefore = p.book().recipeText();

    ModalHelper m;
    m.expectTitle("Delete?", QMessageBox::Yes);
    // Two boxes are answered in order: the confirmation, then the report of the failed write.
    m.expectTitle("Recipe File", QMessageBox::Ok);
    p.click("DeleteImg", p.viewFrm());
    m.verifyAllAnswered();
    const QString shown = normalizedText(m.lastText());
    QVERIFY2(shown.startsWith("The recipe file " + p.path("blocked") + "/Recipe.Dat could not be written:\n"),
             qPrintable(shown));
    QVERIFY2(shown.contains("Not a directory"), qPrintable(shown));
    QVERIFY2(shown.endsWith("\n\nSoup has not been deleted."), qPrintable(shown));

    QCOMPARE(p.book().recipeText(), textBefore);
    QCOMPARE(p.book().recipes().size(), std::size_t(4));
    QCOMPARE(recipeLst(p)->count(), 4);
    QCOMPARE(recipeLst(p)->currentText(), QStringLiteral("Soup"));
    QCOMPARE(text(p, "TitleLbl"), QStringLiteral("Soup"));
    // The original file at its first path still holds all four recipes.
    QCOMPARE(p.fileBytes("Recipe.Dat"), fixtureRecipes());
    QCOMPARE(p.find<ui::ImageButton>("DeleteImg", p.viewFrm())->borderStyle(), 0);
}

// QTEST_MAIN supplies main and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ViewFrmTest)
#include "tst_viewfrm.moc"
