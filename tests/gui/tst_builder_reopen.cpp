// A stored recipe re-opened from the viewer into the builder: name, servings, panel, lines and
// directions come over as the viewer shows them, and saving it again through Replace stores the
// same bytes for it, at the end of the file.

#include "ModalHelper.h"

#include "builder/CalcFrm.h"
#include "store/RecipeStore.h"
#include "ui/Ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;

namespace {

QByteArray fixtureIngredients() {
    return makeIngredient("Flour", 1, "cup", 120, "g", 200, 10, 20, 150, 15, 2.5f) +
           makeIngredient("Milk", 1, "cup", 0, "", 100, 0, 0, 0, 0, 0) +
           makeIngredient("Sugar", 1, "cup", 200, "g", 770, 0, 0, 0, 200, 0) +
           makeIngredient("Egg", 1, "Egg", 0, "", 75, 5, 210, 70, 0.6f, 6.3f, -1);
}

// Pie: sub headings with the spacer line, a fraction and a decimal line, two lines of directions.
std::string pie(const std::string& servings) {
    return "\xAE"
           "Pie"
           "\xA7" +
           servings +
           "\xC8"
           "\xCE\xA5"
           "Crust"
           "\x90"
           "\xCE"
           "Flour"
           "\xCF\xBC"
           "1 1/2"
           "\xCA"
           "cup"
           "\x90"
           "\xCE\xA5"
           " "
           "\x90"
           "\xCE\xA5"
           "Filling"
           "\x90"
           "\xCE"
           "Milk"
           "\xCF\xD0"
           "0.5"
           "\xCA"
           "cup"
           "\x90"
           "\xC6\xBF"
           "Mix.\r\nBake."
           "\xDF";
}

// Peach Pie: an ingredient in its own unit (2 Egg) among the lines.
std::string peachPie() {
    return makeRecipe("Peach Pie", "8",
                      {MakeSubHeadingLine("Crust"), MakeIngredientLine("Flour", true, "1", "cup"),
                       MakeSubHeadingLine(" "), MakeSubHeadingLine("Filling"),
                       MakeIngredientLine("Sugar", false, "0.5", "cup"), MakeIngredientLine("Egg", true, "2", "Egg")},
                      "Mix and bake.\r\nServe warm.");
}

std::string soup() {
    return makeRecipe("Soup", "4", {MakeIngredientLine("Flour", true, "2", "cup")}, "Boil.");
}

QStringList listTexts(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList comboTexts(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class BuilderReopenTest : public QObject {
    Q_OBJECT
  private slots:
    void reopenAndSaveAgain_data();
    void reopenAndSaveAgain();
};

// A stored recipe re-opened with the viewer's Edit: the builder takes it as the viewer shows
// it, and saving it again through Replace stores the same recipe, at the end of the file.
void BuilderReopenTest::reopenAndSaveAgain_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scrollValue");
    QTest::addColumn<QString>("servings");
    QTest::addColumn<float>("count");   // the servings bar's count
    QTest::addColumn<float>("applied"); // the stored servings read as a number
    QTest::addColumn<QByteArray>("after");
    const auto file = [](const std::vector<std::string>& recipes) { return makeRecipeFile(recipes); };
    QTest::newRow("4 servings, alone") << file({pie("4")}) << "Pie" << 13 << "4" << 4.0f << 4.0f << file({pie("4")});
    QTest::newRow("1/2 serving") << file({pie("1/2")}) << "Pie" << 5 << "1/2" << 0.5f << 0.5f << file({pie("1/2")});
    QTest::newRow("1/3 serving") << file({pie("1/3")}) << "Pie" << 3 << "1/3" << 0.333f << 1.0f / 3.0f
                                 << file({pie("1/3")});
    // The last recipe takes the re-opened one's place; it comes back at the end.
    QTest::newRow("own unit, among others")
        << file({peachPie(), soup()}) << "Peach Pie" << 17 << "8" << 8.0f << 8.0f << file({soup(), peachPie()});
}

void BuilderReopenTest::reopenAndSaveAgain() {
    QFETCH(QByteArray, before);
    QFETCH(QString, name);
    QFETCH(int, scrollValue);
    QFETCH(QString, servings);
    QFETCH(float, count);
    QFETCH(float, applied);
    QFETCH(QByteArray, after);
    TestProgram p(fixtureIngredients(), before);
    ModalHelper m;
    p.click("Vimg");
    auto* recipes = p.find<QComboBox>("RecipeLst", p.viewFrm());
    recipes->setCurrentIndex(recipes->findText(name));
    QCOMPARE(p.find<QLabel>("TitleLbl", p.viewFrm())->text(), name);
    const QString viewerCalories = p.find<QLabel>("lblCals", p.viewFrm())->text();
    QVERIFY(!viewerCalories.isEmpty());
    const QStringList viewerLines = listTexts(p.find<QListWidget>("R_IngLst", p.viewFrm()));
    const QStringList viewerStored = comboTexts(p.find<QComboBox>("InvisLst", p.viewFrm()));
    const QString viewerDirections = p.find<QPlainTextEdit>("DirectionsTxt", p.viewFrm())->toPlainText();
    p.click("EditImg", p.viewFrm());
    QVERIFY(p.calcFrm()->isVisible());
    QVERIFY(!p.viewFrm()->isVisible());

    CalcFrm* w = p.calcFrm();
    QCOMPARE(w->findChild<QLineEdit*>("NameTxt")->text(), name);
    QCOMPARE(w->findChild<QScrollBar*>("ServingsVs")->value(), scrollValue);
    QCOMPARE(w->findChild<QLabel*>("ServingsLbl")->text(), servings);
    QCOMPARE(w->draft().servings, count);
    QCOMPARE(p.calcFrm()->windowState().AppliedServings, applied);
    QVERIFY(w->windowState().PromptsOff);
    QVERIFY(!p.calcFrm()->windowState().EditingStoredRecipe);
    QVERIFY(!w->findChild<QTimer*>("FlashTmr")->isActive());
    QCOMPARE(w->findChild<QLabel*>("DirectionsLbl")->text(), QString("Change Items a desired."));
    QCOMPARE(p.find<QLabel>("lblCals", w)->text(), viewerCalories);
    QCOMPARE(listTexts(w->findChild<QListWidget*>("R_IngLst")), viewerLines);
    QCOMPARE(comboTexts(w->findChild<QComboBox*>("InvisLst")), viewerStored);
    QCOMPARE(w->findChild<QWidget*>("DirectionsTxt")->property("plainText").toString(), viewerDirections);
    QCOMPARE(p.fileBytes("Recipe.Dat"), before); // re-opening changes nothing stored

    // Saved again under its name: the conflict dialog, Replace, and the recipe as it was.
    m.expectDialog("SameFrm", [](QDialog* d) { d->findChild<QPushButton*>("ReplaceCmd")->click(); });
    m.expect("Done", name + " has been saved. To view or print this recipe, press the View Recipe button.",
             QMessageBox::Ok);
    w->findChild<QPushButton*>("cmdFinish")->click();
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Recipe.Dat"), after);
    QVERIFY(!w->windowState().PromptsOff);

    p.click("Vimg");
    recipes->setCurrentIndex(recipes->findText(name));
    QCOMPARE(listTexts(p.find<QListWidget>("R_IngLst", p.viewFrm())), viewerLines);
}

QTEST_MAIN(BuilderReopenTest)
#include "tst_builder_reopen.moc"
