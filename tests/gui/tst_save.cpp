// Finish and Save in the recipe builder: the bytes written to Recipe.Dat, the checks and their
// messages in order, the name conflict dialog, and a write that fails.

#include "BuilderWindow.h"
#include "ModalHelper.h"
#include "WindowTest.h"

#include "builder/CalcFrm.h"
#include "ui/Ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;

namespace {

QByteArray fixtureIngredients() {
    return makeIngredient("Flour", 1, "cup", 120, "g", 200, 10, 20, 150, 15, 2.5f) +
           makeIngredient("Milk", 1, "cup", 0, "", 100, 0, 0, 0, 0, 0);
}

// Expected bytes of the stored ingredient line "1 cup Flour". The literal is split after each hex
// escape so that letters that are hex digits, such as F, c and 1, are not read as part of the
// escape.
const std::string LineA = "\xCE"
                          "Flour"
                          "\xCF\xBC"
                          "1"
                          "\xCA"
                          "cup"
                          "\x90";
// Expected bytes of the line "2 cup Milk", built the same way as LineA. buildSoup adds the two
// lines in this order, and the file keeps that order.
const std::string LineB = "\xCE"
                          "Milk"
                          "\xCF\xBC"
                          "2"
                          "\xCA"
                          "cup"
                          "\x90";

// Expected bytes of one whole recipe as the builder saves it: the name, the serving count "4",
// LineA then LineB, and the directions. Callers pass the name already trimmed, as it is written to
// the file. The default directions match buildSoup's default, so storedRecipe("Soup") pairs with
// buildSoup(b, "Soup").
std::string storedRecipe(const std::string& name, const std::string& directions = "Boil.") {
    return "\xAE" + name +
           "\xA7"
           "4"
           "\xC8" +
           LineA + LineB + "\xC6\xBF" + directions + "\xDF";
}
// Builds the expected Recipe.Dat from stored recipes in the vector's order. That order is the file
// order the tests check, which can differ from the viewer's sorted list.
QByteArray fileOf(const std::vector<std::string>& recipes) {
    return makeRecipeFile(recipes);
}

// Text of the Done box. It takes the name untrimmed: savesTheRecipeBytes passes " Soup " here
// while the file gets "Soup".
QString doneText(const QString& name) {
    return name + " has been saved. To view or print this recipe, press the View Recipe button.";
}

// Soup's recipe under `recipeName`: 4 servings, 1 cup Flour, 2 cup Milk, the directions.
void buildSoup(const Builder& b, const QString& recipeName, const QString& directions = "Boil.") {
    b.name()->setText(recipeName);
    b.servings()->setValue(13);
    // OK comes after the name and servings and before any line is added. Once NameCheckOn is set,
    // OK also opens the conflict dialog (see cancelledConflictAsksAgainAtOk).
    b.click("OkCmd");
    b.addLine("Flour", 1, 0, "cup");
    b.addLine("Milk", 2, 0, "cup");
    // Directions go in last. Blank or whitespace-only text makes Finish ask the No Directions
    // question first.
    b.directions()->setPlainText(directions);
}

// The viewer combo's items in display order. The tests show that order sorted ignoring letter
// case: "Apple Pie" before "Soup", "Broth" before "Soup".
QStringList recipeList(TestProgram& p) {
    QStringList names;
    auto* list = p.find<QComboBox>("RecipeLst", p.viewFrm());
    for (int i = 0; i < list->count(); ++i)
        names << list->itemText(i);
    return names;
}

} // namespace

// Each slot builds its own TestProgram from ingredient bytes and, where needed, Recipe.Dat bytes.
// It then registers the expected message boxes and dialogs with modals() before a click and checks
// them with verifyAllAnswered after it.
class SaveTest : public WindowTest {
    Q_OBJECT
  private slots:
    void savesTheRecipeBytes();
    void emptyDirectionsAnsweredNo();
    void checksBeforeSaving();
    void nameConflicts_data();
    void nameConflicts();
    void cancelledConflictAsksAgainAtOk();
    void conflictDialogNameRules();
    void failedWriteKeepsTheRecipe();
    void failedReplaceSavesNothing();
};

void SaveTest::savesTheRecipeBytes() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    // The name has spaces on both sides, so the test shows that they are trimmed for the file and
    // the list but kept in the Done message.
    buildSoup(b, " Soup ");
    modals().expect("Done", doneText(" Soup "), QMessageBox::Ok, QMessageBox::Information);
    b.click("cmdFinish");
    modals().verifyAllAnswered();

    QCOMPARE(p.fileBytes("Recipe.Dat"), fileOf({storedRecipe("Soup")}));
    QCOMPARE(recipeList(p), QStringList{"Soup"});
    QCOMPARE(p.book().recipes().size(), std::size_t(1));
    // The builder is blank for the next recipe.
    QCOMPARE(b.name()->text(), QString());
    QCOMPARE(b.lines()->count(), 0);
    QCOMPARE(b.get<QLabel>("ServingsLbl")->text(), QString("1"));
    QCOMPARE(b.get<QLabel>("lblCals")->text(), QString());

    // A second recipe goes after the first; multi-line directions keep their CR LF inside it.
    buildSoup(b, "Apple Pie", "Peel.\nBake.");
    modals().expect("Done", doneText("Apple Pie"), QMessageBox::Ok);
    b.click("cmdFinish");
    modals().verifyAllAnswered();
    // The new recipe is appended: Soup stays first in the file even though "Apple Pie" sorts
    // before it.
    QCOMPARE(p.fileBytes("Recipe.Dat"), fileOf({storedRecipe("Soup"), storedRecipe("Apple Pie", "Peel.\r\nBake.")}));
    QCOMPARE(recipeList(p), QStringList({"Apple Pie", "Soup"}));
}

void SaveTest::emptyDirectionsAnsweredNo() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    // Directions of three spaces count as none. Answering No still saves, and the stored
    // directions are empty rather than the spaces.
    buildSoup(b, "Soup", "   ");
    modals().expect("No Directions?", "There are no directions for this recipe.  Would like to enter some.",
                    QMessageBox::No, QMessageBox::Question);
    modals().expect("Done", doneText("Soup"), QMessageBox::Ok);
    b.click("cmdFinish");
    modals().verifyAllAnswered();
    QCOMPARE(p.fileBytes("Recipe.Dat"), fileOf({storedRecipe("Soup", "")}));
}

// Three checks run one after another on the same builder: a blank name, empty directions answered
// Yes, and no lines. None of them writes anything.
void SaveTest::checksBeforeSaving() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    ModalHelper& m = modals();

    // No name: nothing saved, the name box emptied, the first guidance text back.
    buildSoup(b, "   ");
    m.expect("No Name", "Your recipe must have a name.", QMessageBox::Ok, QMessageBox::Warning);
    b.click("cmdFinish");
    m.verifyAllAnswered();
    QCOMPARE(b.name()->text(), QString());
    // After the No Name box the prompt sequence restarts at index 0, the step that asks for the
    // name.
    QCOMPARE(b.w->windowState().PromptIndex, 0);
    QCOMPARE(b.get<QLabel>("DirectionsLbl")->text(), QString("First type in the name of your recipe."));

    // No directions, answered Yes: nothing saved, the recipe stays.
    b.name()->setText("Soup");
    b.get<QPlainTextEdit>("DirectionsTxt")->clear();
    // Yes means the cook wants to type directions, so Finish stops without saving and both lines
    // stay.
    m.expect("No Directions?", "There are no directions for this recipe.  Would like to enter some.", QMessageBox::Yes);
    b.click("cmdFinish");
    m.verifyAllAnswered();
    QCOMPARE(b.lines()->count(), 2);

    // No lines. Start Over with lines asks first; No (the default) keeps them.
    m.expect("Start Over?",
             "Start over and lose the recipe you are building?\r\nIts lines and directions are not saved.",
             QMessageBox::No);
    b.click("cmdStartOver");
    m.verifyAllAnswered();
    QCOMPARE(b.lines()->count(), 2);
    // The second Start Over, answered Yes, empties the lines. The name is typed again before
    // Finish so that only the no-ingredients check can stop the save.
    m.expect("Start Over?",
             "Start over and lose the recipe you are building?\r\nIts lines and directions are not saved.",
             QMessageBox::Yes);
    b.click("cmdStartOver");
    m.verifyAllAnswered();
    b.name()->setText("Soup");
    // With a name and no lines, Finish shows a Critical box rather than asking a question.
    m.expect("Strange Recipe", "Your Recipe has no ingredients. Your Recipe was NOT saved!", QMessageBox::Ok,
             QMessageBox::Critical);
    b.click("cmdFinish");
    m.verifyAllAnswered();

    // Recipe.Dat exists but is empty: TestProgram creates it empty, and none of the three checks
    // wrote to it.
    QCOMPARE(p.fileBytes("Recipe.Dat"), QByteArray());
    QVERIFY(p.book().recipes().empty());
}

// The rows cover the answers SameFrm can give when Soup and Stew are already stored. fileRecipes
// shows that a replaced recipe moves to the end of the file ("Stew", then "soup"), while the
// viewer list stays sorted.
void SaveTest::nameConflicts_data() {
    QTest::addColumn<QString>("name");            // the builder's recipe name
    QTest::addColumn<QString>("button");          // pressed in SameFrm
    QTest::addColumn<QString>("newName");         // typed into SameFrm before Change To
    QTest::addColumn<QString>("savedAs");         // empty: nothing saved
    QTest::addColumn<QStringList>("fileRecipes"); // Recipe.Dat afterwards, in order
    QTest::addColumn<QStringList>("listed");      // the viewer's list afterwards

    // Stored at the start: Soup, Stew.
    QTest::newRow("replace other case") << "soup"
                                        << "ReplaceCmd"
                                        << ""
                                        << "soup" << QStringList{"Stew", "soup"} << QStringList{"soup", "Stew"};
    // Change To with the name left as it is saves as Replace does.
    QTest::newRow("change to, name kept") << "Soup"
                                          << "ChangeCmd"
                                          << ""
                                          << "Soup" << QStringList{"Stew", "Soup"} << QStringList{"Soup", "Stew"};
    // Typing the same name in another case still replaces the stored Soup, now spelt "SOUP".
    QTest::newRow("change to, other case") << "Soup"
                                           << "ChangeCmd"
                                           << "SOUP"
                                           << "SOUP" << QStringList{"Stew", "SOUP"} << QStringList{"SOUP", "Stew"};
    // A name that is not stored is appended, and the old Soup stays untouched.
    QTest::newRow("change to a new name")
        << "Soup"
        << "ChangeCmd"
        << "Broth"
        << "Broth" << QStringList{"Soup", "Stew", "Broth"} << QStringList{"Broth", "Soup", "Stew"};
    QTest::newRow("change to another stored name") << "Soup"
                                                   << "ChangeCmd"
                                                   << "stew"
                                                   << "" << QStringList{"Soup", "Stew"} << QStringList{"Soup", "Stew"};
    QTest::newRow("close box") << "Soup"
                               << "close"
                               << ""
                               << "" << QStringList{"Soup", "Stew"} << QStringList{"Soup", "Stew"};
    QTest::newRow("cancel") << "Soup"
                            << "CancelCmd"
                            << ""
                            << "" << QStringList{"Soup", "Stew"} << QStringList{"Soup", "Stew"};
}

void SaveTest::nameConflicts() {
    QFETCH(QString, name);
    QFETCH(QString, button);
    QFETCH(QString, newName);
    QFETCH(QString, savedAs);
    QFETCH(QStringList, fileRecipes);
    QFETCH(QStringList, listed);

    // The stored Soup and Stew differ from what the builder saves (1 serving, no lines' Milk).
    auto stored = [](const std::string& n) {
        return "\xAE" + n +
               "\xA7"
               "1"
               "\xC8" +
               LineA +
               "\xC6\xBF"
               "Old."
               "\xDF";
    };
    TestProgram p(fixtureIngredients(), fileOf({stored("Soup"), stored("Stew")}));
    Builder b{p.calcFrm()};
    buildSoup(b, name);

    // The callback checks that the title and both labels name the builder's recipe and that
    // NameTxt starts with that name. It then types newName if the row has one and presses the
    // row's button, or closes the dialog with its close box.
    modals().expectDialog("SameFrm", [=](QDialog* d) {
        QCOMPARE(d->windowTitle(), QString("Name Conflict"));
        QCOMPARE(d->findChild<QLabel*>("TopLbl")->text(), name + " is already saved.");
        QCOMPARE(d->findChild<QLabel*>("ReplaceLbl")->text(),
                 "Replace the stored version of " + name + " with this version.");
        auto* box = d->findChild<QLineEdit*>("NameTxt");
        QCOMPARE(box->text(), name);
        if (!newName.isEmpty()) box->setText(newName);
        if (button == "close")
            d->close();
        else
            d->findChild<QPushButton*>(qPrintable(button))->click();
    });
    if (!savedAs.isEmpty()) modals().expect("Done", doneText(savedAs), QMessageBox::Ok);
    // Change To onto another stored name saves nothing, and says so.
    if (button == "ChangeCmd" && savedAs.isEmpty())
        modals().expect("Name Conflict",
                        "Nothing was saved: a recipe named " + newName +
                            " is already stored. Press Finish and Save again to replace it or to choose another name.",
                        QMessageBox::Ok, QMessageBox::Warning);
    b.click("cmdFinish");
    modals().verifyAllAnswered();

    // Builds the expected file. The entry equal to savedAs (exact case) gets the builder's bytes,
    // and every other entry gets the old stored bytes. For "change to a new name" that gives
    // stored("Soup"), stored("Stew"), storedRecipe("Broth").
    std::vector<std::string> expected;
    for (const QString& recipe : fileRecipes) {
        const std::string n = ui::fromQString(recipe);
        expected.push_back(recipe == savedAs ? storedRecipe(n) : stored(n));
    }
    QCOMPARE(p.fileBytes("Recipe.Dat"), fileOf(expected));
    QCOMPARE(recipeList(p), listed);
    if (savedAs.isEmpty()) {
        // Nothing saved: the recipe stays in the builder, under the name chosen.
        QCOMPARE(b.lines()->count(), 2);
        // In the builder the name is whatever was typed in SameFrm. For "change to another stored
        // name" it becomes "stew".
        QCOMPARE(b.name()->text(), newName.isEmpty() ? name : newName);
        // SaveCancelled is set by Cancel alone; the close box and a failed Change To leave it
        // false.
        QCOMPARE(p.calcFrm()->windowState().SaveCancelled, button == "CancelCmd");
    } else {
        QCOMPARE(b.lines()->count(), 0);
    }
}

// Cancel leaves NameCheckOn set, so OK keeps raising SameFrm. A Replace that saves turns it off.
void SaveTest::cancelledConflictAsksAgainAtOk() {
    TestProgram p(fixtureIngredients(), fileOf({storedRecipe("Soup")}));
    Builder b{p.calcFrm()};
    buildSoup(b, "Soup");
    auto cancel = [](QDialog* d) { d->findChild<QPushButton*>("CancelCmd")->click(); };
    modals().expectDialog("SameFrm", cancel);
    b.click("cmdFinish");
    modals().verifyAllAnswered();
    QVERIFY(b.w->windowState().NameCheckOn);

    // OK keeps checking the name until the recipe is saved or the builder reset.
    modals().expectDialog("SameFrm", cancel);
    b.click("OkCmd");
    modals().verifyAllAnswered();
    modals().expectDialog("SameFrm", [](QDialog* d) { d->findChild<QPushButton*>("ReplaceCmd")->click(); });
    modals().expect("Done", doneText("Soup"), QMessageBox::Ok);
    b.click("cmdFinish");
    modals().verifyAllAnswered();
    // Replacing a recipe with identical bytes leaves a single Soup in the file, not two.
    QCOMPARE(p.fileBytes("Recipe.Dat"), fileOf({storedRecipe("Soup")}));
    QVERIFY(!b.w->windowState().NameCheckOn);
    // NameCheckOn is off, so OK no longer opens SameFrm and no expectation is registered.
    b.click("OkCmd"); // no dialog any more
}

// SameFrm opens three times: blank name, over-long name, refused character. Each refusal shows its
// message and brings the dialog back, still holding the name typed.
void SaveTest::conflictDialogNameRules() {
    TestProgram p(fixtureIngredients(), fileOf({storedRecipe("Soup")}));
    Builder b{p.calcFrm()};
    buildSoup(b, "Soup");
    ModalHelper& m = modals();
    // An empty new name, then one over 50 letters cut to 49, then a refused character.
    m.expectDialog("SameFrm", [](QDialog* d) {
        d->findChild<QLineEdit*>("NameTxt")->setText("  ");
        d->findChild<QPushButton*>("ChangeCmd")->click();
    });
    m.expect("No Name", "You must give your recipe a name.", QMessageBox::Ok, QMessageBox::Warning);
    // This round presses no button. The 51-letter name leads to the limit message, and the next
    // round finds the box cut to 49 letters.
    m.expectDialog("SameFrm", [](QDialog* d) { d->findChild<QLineEdit*>("NameTxt")->setText(QString(51, 'b')); });
    m.expect("There's a Problem",
             "50 letters is the maximum for the \r\nname of the recipe.\r\n\r\nPlease enter it again.", QMessageBox::Ok,
             QMessageBox::Information);
    m.expectDialog("SameFrm", [](QDialog* d) {
        auto* box = d->findChild<QLineEdit*>("NameTxt");
        QCOMPARE(box->text(), QString(49, 'b'));
        box->setText("Stock");
        // The key event carries a character that NameTxt refuses. refusalShown reports the
        // refusal, and the box keeps "Stock".
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(QChar(0x00A7)), Qt::NoModifier);
        QVERIFY(!refusalShown(box).isEmpty());
        QCOMPARE(box->text(), QString("Stock"));
        d->findChild<QPushButton*>("ChangeCmd")->click();
    });
    m.expect("Done", doneText("Stock"), QMessageBox::Ok);
    b.click("cmdFinish");
    m.verifyAllAnswered();
    // "Stock" is added as a new recipe, and the stored Soup stays.
    QCOMPARE(recipeList(p), QStringList({"Soup", "Stock"}));
}

void SaveTest::failedWriteKeepsTheRecipe() {
    TestProgram p(fixtureIngredients());
    Builder b{p.calcFrm()};
    // A file inside a directory that does not exist cannot be written, even by root.
    const std::filesystem::path good = p.book().recipeFile();
    // The recipe file is moved to a path under a directory that does not exist, so the write after
    // Finish fails.
    p.book().setRecipeFile(std::filesystem::path(ui::fromQString(p.path("missing"))) / "Recipe.Dat");
    buildSoup(b, "Soup");
    modals().expectTitle("Recipe Not Saved", QMessageBox::Ok);
    b.click("cmdFinish");
    modals().verifyAllAnswered();
    const QString message = modals().lastText();
    QVERIFY2(message.contains(p.path("missing")), qPrintable(message));
    QVERIFY2(message.contains("No such file or directory"), qPrintable(message));

    // Nothing is lost: the builder keeps the recipe, the store matches the file.
    QCOMPARE(b.name()->text(), QString("Soup"));
    QCOMPARE(b.lines()->count(), 2);
    // Neither the recipe table nor its text kept the recipe, so the store still matches the empty
    // file.
    QVERIFY(p.book().recipes().empty());
    QVERIFY(p.book().recipeText().empty());
    QCOMPARE(recipeList(p), QStringList());

    // Once the file can be written, saving again works.
    p.book().setRecipeFile(good);
    modals().expect("Done", doneText("Soup"), QMessageBox::Ok);
    b.click("cmdFinish");
    modals().verifyAllAnswered();
    QCOMPARE(p.fileBytes("Recipe.Dat"), fileOf({storedRecipe("Soup")}));
}

void SaveTest::failedReplaceSavesNothing() {
    const QByteArray before = fileOf({storedRecipe("Soup", "Old."), storedRecipe("Stew")});
    TestProgram p(fixtureIngredients(), before);
    Builder b{p.calcFrm()};
    // Ing.dat is a regular file, so a path below it cannot be created and the replace write fails.
    p.book().setRecipeFile(std::filesystem::path(ui::fromQString(p.path("Ing.dat"))) /
                           "Recipe.Dat"); // a file as directory
    buildSoup(b, "Soup");
    // Replace is chosen, so the failure comes after the conflict dialog, on the write of the
    // replaced file.
    modals().expectDialog("SameFrm", [](QDialog* d) { d->findChild<QPushButton*>("ReplaceCmd")->click(); });
    modals().expectTitle("Recipe Not Saved", QMessageBox::Ok);
    b.click("cmdFinish");
    modals().verifyAllAnswered();
    QCOMPARE(p.fileBytes("Recipe.Dat"), before);
    QCOMPARE(p.book().recipes().size(), std::size_t(2));
    // recipeText lacks only the file's trailing CR LF. Adding one must give back the bytes of the
    // untouched file, with the old Soup ("Old.") still in it.
    QCOMPARE(ui::toQString(p.book().recipeText()) + "\r\n",
             ui::toQString(std::string(before.constData(), before.size())));
    QCOMPARE(recipeList(p), QStringList({"Soup", "Stew"}));
    QCOMPARE(b.lines()->count(), 2);
}

QTEST_MAIN(SaveTest)
#include "tst_save.moc"
