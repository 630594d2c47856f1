// A stored recipe re-opened from the viewer into the builder: servings, panel and lines come
// over as the viewer shows them, and saving it again through Replace writes the same bytes.

#include "ModalHelper.h"

#include "builder/CalcFrm.h"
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
           makeIngredient("Milk", 1, "cup", 0, "", 100, 0, 0, 0, 0, 0);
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

} // namespace

class BuilderReopenTest : public QObject {
    Q_OBJECT
  private slots:
    void reopenAndSaveAgain_data();
    void reopenAndSaveAgain();
};

void BuilderReopenTest::reopenAndSaveAgain_data() {
    QTest::addColumn<QString>("servings");
    QTest::addColumn<int>("scrollValue");
    QTest::addColumn<float>("count");
    QTest::newRow("4") << "4" << 13 << 4.0f;
    QTest::newRow("1/2") << "1/2" << 5 << 0.5f;
    QTest::newRow("1/3") << "1/3" << 3 << 0.333f;
}

void BuilderReopenTest::reopenAndSaveAgain() {
    QFETCH(QString, servings);
    QFETCH(int, scrollValue);
    QFETCH(float, count);
    const QByteArray file = makeRecipeFile({pie(ui::fromQString(servings))});
    TestProgram p(fixtureIngredients(), file);
    ModalHelper m;
    p.click("Vimg"); // the first opening shows the first recipe
    const QString viewerCalories = p.find<QLabel>("lblCals", p.viewFrm())->text();
    QVERIFY(!viewerCalories.isEmpty());
    p.click("EditImg", p.viewFrm());
    QVERIFY(p.calcFrm()->isVisible());

    CalcFrm* w = p.calcFrm();
    QCOMPARE(w->findChild<QLineEdit*>("NameTxt")->text(), QString("Pie"));
    QCOMPARE(w->findChild<QScrollBar*>("ServingsVs")->value(), scrollValue);
    QCOMPARE(w->findChild<QLabel*>("ServingsLbl")->text(), servings);
    QVERIFY(w->windowState().ServingsCount == count);
    QVERIFY(w->windowState().PromptsOff);
    QVERIFY(!p.calcFrm()->windowState().EditingStoredRecipe);
    QVERIFY(!w->findChild<QTimer*>("FlashTmr")->isActive());
    QCOMPARE(w->findChild<QLabel*>("DirectionsLbl")->text(), QString("Change Items a desired."));
    QCOMPARE(p.find<QLabel>("lblCals", w)->text(), viewerCalories);
    auto* lines = w->findChild<QListWidget*>("R_IngLst");
    QCOMPARE(lines->count(), 5);
    QCOMPARE(lines->item(0)->text(), QString("Crust"));

    // Saved again under its name: the conflict dialog, Replace, and the same bytes as before.
    m.expectDialog("SameFrm", [](QDialog* d) { d->findChild<QPushButton*>("ReplaceCmd")->click(); });
    m.expect("Done", "Pie has been saved. To view or print this recipe, press the View Recipe button.",
             QMessageBox::Ok);
    w->findChild<QPushButton*>("cmdFinish")->click();
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Recipe.Dat"), file);
    QVERIFY(!w->windowState().PromptsOff);
}

QTEST_MAIN(BuilderReopenTest)
#include "tst_builder_reopen.moc"
