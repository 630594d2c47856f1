// Editing a stored ingredient: the browser's Edit fills the wizard with the chosen record,
// Finish replaces it in place (same position in Ing.dat and both lists at the sorted place),
// leaving the wizard changes nothing, a new name may be carried into the recipe lines, and a
// failed write of either data file changes nothing and names the file.

#include "FullDisk.h"
#include "ModalHelper.h"

#include "builder/CalcFrm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;

namespace {

// The three records are in name order, so Butter is record 1, the one renamedRecord(…, 1, …)
// rewrites below. Every test compares Ing.dat byte for byte against this value, so an edit that
// changes nothing must write exactly these bytes back.
QByteArray threeIngredients() {
    return makeIngredient("Apple", 1, "cup", 125, "g", 65, 0.2f, 0, 1, 17.3f, 0.3f) +
           makeIngredient("Butter", 1, "tbs", 14, "g", 102, 11.5f, 31, 91, 0, 0.1f) +
           makeIngredient("Cocoa", 1, "cup", 0, "", 196, 11.8f, 0, 18, 47, 16.9f);
}

// Two recipes name Butter in a line (one in other letter case), one does not; a sub heading
// with the same word is no ingredient line.
std::vector<std::string> recipesNaming(const QString& butter, const QString& lowerButter,
                                       const QString& directions = "Bake.") {
    // Only the Cake line uses this first argument. The Toast line takes lowerButter, so a rename
    // can be checked on a line whose name differs in letter case. The Pie sub heading always stays
    // "Butter".
    const std::string b = butter.toStdString();
    return {makeRecipe("Cake", "8",
                       {makeIngredientLine(b, true, "2", "tbs"), makeIngredientLine("Cocoa", true, "1/2", "cup")},
                       directions),
            makeRecipe("Pie", "6", {makeSubHeadingLine("Butter"), makeIngredientLine("Apple", true, "3", "cup")},
                       directions),
            makeRecipe("Toast", "1", {makeIngredientLine(lowerButter.toStdString(), false, "0.5", "tbs")}, directions)};
}

// Collects the item texts from top to bottom, so one QCOMPARE checks both the names and their
// sorted order.
QStringList entries(QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Ing.dat with the name field of record `index` set to `name` and every other byte kept.
QByteArray renamedRecord(QByteArray file, int index, const QString& name) {
    // Each record is 146 bytes, and its name takes the first 50 of them, padded with spaces. Index
    // 1, for example, replaces bytes 146 to 195 with "Whipped butter" and 36 spaces. Because 50
    // bytes replace 50 bytes, the file keeps its 438 bytes (3 × 146). leftJustified pads short
    // names but does not cut long ones, so the names used here stay under 50 characters.
    return file.replace(index * 146, 50, name.toLatin1().leftJustified(50, ' '));
}

// Holds the TestProgram by reference and takes its ingredient wizard once, so each edit and Finish
// in a test works on the same wizard object. An Editor must not outlive the program it was built
// from.
class Editor {
  public:
    explicit Editor(TestProgram& program) : p(program), wizard(program.ingredientWizard()) {}

    // Both lists share the object name IngLst. They are told apart only by the form searched: the
    // delete form holds the browser, and calcFrm holds the builder.
    QListWidget* browserList() { return p.find<QListWidget>("IngLst", p.deleteIngFrm()); }
    QListWidget* builderList() { return p.find<QListWidget>("IngLst", p.calcFrm()); }
    QLineEdit* name() { return p.find<QLineEdit>("txtName", wizard); }
    // Edit on the browser with `ingredient` chosen: the wizard comes up filled with it.
    void edit(const QString& ingredient) {
        // SIimg brings the browser to the front. The item is clicked at the centre of its visual
        // rectangle so the selection comes from a real mouse event. A failed QVERIFY returns only
        // from edit; QTest has already recorded the failure before the caller goes on.
        p.click("SIimg");
        QListWidget* list = browserList();
        const QList<QListWidgetItem*> found = list->findItems(ingredient, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(found.first()).center());
        p.click("EditImg", p.deleteIngFrm());
        QVERIFY(wizard->isVisible());
        // editing() separates an edit of a stored record from a new entry. The tests check it
        // after each Finish, Start Over or leave to see whether the edit is still open.
        QVERIFY(wizard->editing());
        QCOMPARE(name()->text(), ingredient);
    }
    void rename(const QString& newName) {
        // Selecting first makes the typed text replace the whole old name instead of being added
        // to it.
        name()->selectAll();
        QTest::keyClicks(name(), newName);
        QCOMPARE(name()->text(), newName);
    }
    // Finish may raise modal boxes, so each answer must be queued on the ModalHelper before this
    // call.
    void finish() { p.find<QPushButton>("cmdFinish", wizard)->click(); }

    TestProgram& p;
    frmIngrediant* wizard;
};

// The text of the box shown after a successful edit. The tests expect it with an empty title.
QString changed(const QString& name) {
    return name + " has now been changed in your list of ingredients.";
}

// The count of 2 is the Cake line and the lower-case Toast line; the Pie sub heading is not
// counted. Lines break with \r\n.
const QString RenameQuestion = "2 recipes name Butter in their ingredients.\r\n\r\nDo you want it renamed to "
                               "Salted butter there too?\r\n\r\nIf you answer No, those recipes will show it as "
                               "missing.";

} // namespace

class EditIngredientTest : public QObject {
    Q_OBJECT
  private slots:
    void editReplacesTheRecordInPlace();
    void leavingTheWizardOrStartingOverChangesNothing();
    void renameAsksAboutTheRecipes_data();
    void renameAsksAboutTheRecipes();
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void editWithNothingChosen();
    void renameReachesTheBuilder();
    void editAsksBeforeDroppingANewIngredient();
};

// The recipe file is empty, so no recipe names Butter and no rename question is queued for either
// Finish.
void EditIngredientTest::editReplacesTheRecordInPlace() {
    TestProgram p(threeIngredients(), QByteArray());
    Editor e(p);
    ModalHelper m;

    // Its own name is no duplicate; Finish on an unchanged record writes the same bytes.
    e.edit("Butter");
    // A Finish with the name unchanged must not raise the duplicate box against its own record.
    m.expect("", changed("Butter"), QMessageBox::Ok);
    e.finish();
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Ing.dat"), threeIngredients());
    // A successful Finish ends the edit, so the next part of the test must open it again with
    // edit().
    QVERIFY(!e.wizard->editing());

    // Another stored name is a duplicate; the edit goes on.
    e.edit("Butter");
    e.rename("Cocoa");
    m.expectTitle("Duplicate", QMessageBox::Ok);
    e.finish();
    m.verifyAllAnswered();
    // After the Duplicate box the wizard stays in the edit, so the rename below goes on without a
    // new edit() call.
    QVERIFY(e.wizard->editing());
    QCOMPARE(p.fileBytes("Ing.dat"), threeIngredients());

    // A new name: the second record in place, the lists at the sorted place.
    e.rename("Whipped butter");
    m.expect("", changed("Whipped butter"), QMessageBox::Ok);
    e.finish();
    m.verifyAllAnswered();
    // Only the name bytes of record 1 change. Every other figure of Butter and both other records
    // keep their bytes.
    QCOMPARE(p.fileBytes("Ing.dat"), renamedRecord(threeIngredients(), 1, "Whipped butter"));
    // "Whipped butter" stays second in the file but moves last in both lists, because the lists
    // are sorted by name.
    const QStringList sorted{"Apple", "Cocoa", "Whipped butter"};
    QCOMPARE(entries(e.browserList()), sorted);
    QCOMPARE(entries(e.builderList()), sorted);
    QCOMPARE(p.fileBytes("Recipe.Dat"), QByteArray());
}

void EditIngredientTest::leavingTheWizardOrStartingOverChangesNothing() {
    TestProgram p(threeIngredients(), QByteArray());
    Editor e(p);

    e.edit("Apple");
    e.rename("Pear");
    ModalHelper m;
    // No keeps the typed Pear and the open edit. Yes, asked by the same box, ends the edit and
    // empties the name box.
    m.expect("Start Over?", "Start over and lose the ingredient you are entering?", QMessageBox::No);
    p.find<QPushButton>("cmdStartOver", e.wizard)->click();
    m.verifyAllAnswered();
    QVERIFY(e.wizard->editing());
    m.expect("Start Over?", "Start over and lose the ingredient you are entering?", QMessageBox::Yes);
    p.find<QPushButton>("cmdStartOver", e.wizard)->click();
    m.verifyAllAnswered();
    QVERIFY(!e.wizard->editing());
    QCOMPARE(e.name()->text(), QString());

    // Leaving for another window asks first; No keeps the edit in view.
    e.edit("Cocoa");
    e.rename("Cacao");
    const QString leave = "The changes to the ingredient you are editing have not been stored.\r\n"
                          "Leave the wizard and lose them?";
    // expectEnter answers with the Enter key, so here Enter must give No and leave the wizard
    // showing "Cacao".
    m.expectEnter("Leave the Edit?", leave, QMessageBox::No);
    p.click("ARimg");
    m.verifyAllAnswered();
    QVERIFY(e.wizard->isVisible());
    QCOMPARE(e.name()->text(), QString("Cacao"));
    m.expect("Leave the Edit?", leave, QMessageBox::Yes);
    p.click("ARimg"); // away to the builder
    m.verifyAllAnswered();
    QVERIFY(!e.wizard->editing());
    QCOMPARE(p.fileBytes("Ing.dat"), threeIngredients());
    // The builder list still shows the old names, so nothing of the abandoned "Cacao" reached it.
    QCOMPARE(entries(e.builderList()), (QStringList{"Apple", "Butter", "Cocoa"}));
}

// Each row gives the answer to the rename question and the Recipe.Dat expected afterwards. On Yes,
// both the Cake line and the lower-case Toast line read "Salted butter". On No, the file equals
// the starting file built at the top of the test.
void EditIngredientTest::renameAsksAboutTheRecipes_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("recipeFile");
    QTest::newRow("Yes renames the lines") << true << makeRecipeFile(recipesNaming("Salted butter", "Salted butter"));
    QTest::newRow("No leaves the recipes") << false << makeRecipeFile(recipesNaming("Butter", "butter"));
}

void EditIngredientTest::renameAsksAboutTheRecipes() {
    QFETCH(bool, yes);
    QFETCH(QByteArray, recipeFile);
    // Every row starts from the same recipes; only the answer and the expected bytes differ.
    TestProgram p(threeIngredients(), makeRecipeFile(recipesNaming("Butter", "butter")));
    Editor e(p);
    ModalHelper m;

    e.edit("Butter");
    e.rename("Salted butter");
    m.expect("Rename in Recipes?", RenameQuestion, yes ? QMessageBox::Yes : QMessageBox::No);
    m.expect("", changed("Salted butter"), QMessageBox::Ok);
    e.finish();
    m.verifyAllAnswered();

    QCOMPARE(p.fileBytes("Recipe.Dat"), recipeFile);
    // The recipe text held in memory, plus a final \r\n, must match the file. This shows the
    // answer reached both the book and the disk.
    QCOMPARE(QByteArray::fromStdString(p.book().recipeText() + "\r\n"), recipeFile);
    QCOMPARE(p.fileBytes("Ing.dat"), renamedRecord(threeIngredients(), 1, "Salted butter"));
    QCOMPARE(entries(e.builderList()), (QStringList{"Apple", "Cocoa", "Salted butter"}));
}

void EditIngredientTest::failedWriteChangesNothing_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QByteArray>("recipeFile");
    // "limit" is the byte count handed to FullDisk.
    QTest::addColumn<int>("limit");
    // Ing.dat is 438 bytes. A long Recipe.Dat is refused first; a short one is written, and
    // put back when Ing.dat is refused after it.
    QTest::newRow("Recipe.Dat") << "Recipe.Dat"
                                << makeRecipeFile(recipesNaming("Butter", "butter", QString(300, QChar(0x78)))) << 500;
    // Here 400 is below the 438 bytes of Ing.dat, but the short Recipe.Dat fits under it.
    QTest::newRow("Ing.dat") << "Ing.dat" << makeRecipeFile(recipesNaming("Butter", "butter")) << 400;
}

void EditIngredientTest::failedWriteChangesNothing() {
    QFETCH(QString, failing);
    QFETCH(QByteArray, recipeFile);
    QFETCH(int, limit);
    TestProgram p(threeIngredients(), recipeFile);
    Editor e(p);
    ModalHelper m;

    e.edit("Butter");
    e.rename("Salted butter");
    // The full path of the refused file appears in the error text, so it is taken from the book
    // rather than written out.
    const std::filesystem::path file = failing == "Ing.dat" ? p.book().ingredientFile() : p.book().recipeFile();
    m.expect("Rename in Recipes?", RenameQuestion, QMessageBox::Yes);
    m.expect("There's a Problem",
             QString(failing == "Ing.dat" ? "The ingredient file " : "The recipe file ") +
                 QString::fromStdString(file.string()) + " could not be written:\r\nFile too large\r\n\r\n" +
                 "Nothing was changed; the ingredient and your recipes are as they were.",
             QMessageBox::Ok);
    {
        // FullDisk holds only inside this block, so the second Finish further down runs with room
        // again.
        FullDisk full(static_cast<rlim_t>(limit));
        e.finish();
        m.verifyAllAnswered();
    }
    QCOMPARE(p.fileBytes("Recipe.Dat"), recipeFile);
    QCOMPARE(p.fileBytes("Ing.dat"), threeIngredients());
    // Hidden files are listed too, so no file left over by the failed write, hidden or not, would
    // escape this check.
    QCOMPARE(QDir(p.dir()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Ing.dat", "Recipe.Dat"}));
    QCOMPARE(QByteArray::fromStdString(p.book().recipeText() + "\r\n"), recipeFile);
    QCOMPARE(entries(e.browserList()), (QStringList{"Apple", "Butter", "Cocoa"}));
    // Still editing: with room again the same Finish goes through.
    QVERIFY(e.wizard->editing());
    // The same rename question comes again, because nothing from the failed attempt was kept.
    m.expect("Rename in Recipes?", RenameQuestion, QMessageBox::Yes);
    m.expect("", changed("Salted butter"), QMessageBox::Ok);
    e.finish();
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Ing.dat"), renamedRecord(threeIngredients(), 1, "Salted butter"));
}

void EditIngredientTest::editWithNothingChosen() {
    TestProgram p(threeIngredients(), QByteArray());
    // The browser opens without any item chosen.
    p.click("SIimg");
    ModalHelper m;
    m.expect("Nothing was chosen", "You must first select an ingredient to edit it.", QMessageBox::Ok);
    p.click("EditImg", p.deleteIngFrm());
    m.verifyAllAnswered();
    // After the message the wizard must stay hidden; the browser remains in front.
    QVERIFY(!p.ingredientWizard()->isVisible());
}

// A recipe half built in the builder names Butter: the rename question counts it (Enter answers
// Yes), its lines take the new name, and Finish and Save stores a recipe the viewer can show.
void EditIngredientTest::renameReachesTheBuilder() {
    TestProgram p(threeIngredients(), QByteArray());
    Editor e(p);
    CalcFrm* builder = p.calcFrm();
    // Names the recipe being built, then adds Butter and then Apple with "2" in OnesTxt. This puts
    // Butter first in both InvisLst and R_IngLst.
    QTest::keyClicks(p.find<QLineEdit>("NameTxt", builder), "Shortbread");
    auto* ingredients = p.find<QListWidget>("IngLst", builder);
    for (const QString& name : {QString("Butter"), QString("Apple")}) {
        QTest::mouseClick(ingredients->viewport(), Qt::LeftButton, Qt::NoModifier,
                          ingredients->visualItemRect(ingredients->findItems(name, Qt::MatchExactly).first()).center());
        QTest::keyClicks(p.find<QLineEdit>("OnesTxt", builder), "2");
        p.find<QPushButton>("Addcmd", builder)->click();
    }
    // InvisLst holds the lines as the builder keeps them, and R_IngLst shows them to the cook.
    // Both are read before the rename so their texts can be compared after it.
    auto* stored = p.find<QComboBox>("InvisLst", builder);
    auto* shown = p.find<QListWidget>("R_IngLst", builder);
    QCOMPARE(stored->count(), 2);
    const QString butterLine = stored->itemText(0);
    const QString appleLine = stored->itemText(1);
    const QString butterShown = shown->item(0)->text();

    ModalHelper m;
    e.edit("Butter");
    // Opening an edit shows the first step with its usual prompt, as a new entry does.
    QCOMPARE(p.find<QLabel>("lblDialog(0)", e.wizard)->text(),
             QString("  First You must enter a name for this ingredient.  Type it in the box below, then press Next.  "
                     "Or press Look Up\u2026 to find the food in the USDA table and fill in every step."));
    e.rename("Salted butter");
    // Recipe.Dat is empty, so the single recipe counted is the one half built in the builder.
    m.expectEnter("Rename in Recipes?",
                  "1 recipe names Butter in its ingredients.\r\n\r\nDo you want it renamed to Salted butter there "
                  "too?\r\n\r\nIf you answer No, those recipes will show it as missing.",
                  QMessageBox::Yes);
    m.expect("", changed("Salted butter"), QMessageBox::Ok);
    e.finish();
    m.verifyAllAnswered();
    // Copying into a QString before replace leaves butterLine as it was. replace changes each
    // "Butter" in the copy. The Apple line must be untouched.
    QCOMPARE(stored->itemText(0), QString(butterLine).replace("Butter", "Salted butter"));
    QCOMPARE(stored->itemText(1), appleLine);
    QCOMPARE(shown->item(0)->text(), QString(butterShown).replace("Butter", "Salted butter"));

    // Deleting an ingredient the builder's recipe uses says so.
    p.click("SIimg");
    QListWidget* list = e.browserList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->findItems("Apple", Qt::MatchExactly).first()).center());
    // Answering No keeps Apple, so the builder's recipe stays whole.
    m.expect("Delete?", "Apple is used in the recipe you are building.\r\n\r\nAre you sure you want to delete Apple?",
             QMessageBox::No);
    p.click("DeleteImg", p.deleteIngFrm());
    m.verifyAllAnswered();
}

void EditIngredientTest::editAsksBeforeDroppingANewIngredient() {
    TestProgram p(threeIngredients(), QByteArray());
    Editor e(p);
    // AIimg opens the wizard for a new ingredient. "Pear" is typed but never stored before the
    // browser is opened.
    p.click("AIimg");
    QTest::keyClicks(e.name(), "Pear");
    p.click("SIimg");
    QListWidget* list = e.browserList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->findItems("Cocoa", Qt::MatchExactly).first()).center());
    ModalHelper m;
    const QString question = "The new ingredient you are entering has not been stored.\r\nEdit Cocoa and lose it?";
    m.expectEnter("Edit Ingredient?", question, QMessageBox::No);
    p.click("EditImg", p.deleteIngFrm());
    m.verifyAllAnswered();
    // No leaves the browser in front, and the wizard keeps "Pear" for when the cook returns to it.
    QVERIFY(!e.wizard->isVisible());
    QCOMPARE(e.name()->text(), QString("Pear"));
    m.expect("Edit Ingredient?", question, QMessageBox::Yes);
    p.click("EditImg", p.deleteIngFrm());
    m.verifyAllAnswered();
    // Yes drops Pear and fills the wizard with Cocoa in edit mode.
    QVERIFY(e.wizard->editing());
    QCOMPARE(e.name()->text(), QString("Cocoa"));
}

// QTEST_MAIN supplies main(). The class is declared in this .cpp with Q_OBJECT, so its moc output
// is included at the end.
QTEST_MAIN(EditIngredientTest)
#include "tst_edit_ingredient.moc"
