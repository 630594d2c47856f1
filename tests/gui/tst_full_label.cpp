// Today's full label: FullLabelChk switches the panel in the builder, the viewer and the
// browser, by the keyboard; the label shows the eight figures of Nutrients.dat, marks what is
// only a lower bound and names who lacks a figure; the choice is shared and remembered.

#include "ModalHelper.h"

#include "browser/DeleteIngFrm.h"
#include "store/IngredientTable.h"
#include "store/NutrientFigures.h"
#include "ui/RecordingPrintSurface.h"
#include "viewer/ViewFrm.h"
#include "wizard/frmIngrediant.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace saporel;
using saporel::test::ingredient;
using saporel::test::makeIngredient;
using saporel::test::makeRecipe;
using saporel::test::makeRecipeFile;
using saporel::test::ModalHelper;
using saporel::test::TestProgram;

namespace {

// Oats with figures for all eight, a syrup with none.
const IngredientRecord Oats = ingredient("Rolled oats", 1, "cup", 80, "g", 300, 5.2f, 0, 5, 54, 10.5f);
const IngredientRecord Syrup = ingredient("Maple syrup", 1, "tbs", 20, "g", 52, 0, 0, 2, 13.4f, 0);

ExtraNutrients oatFigures() {
    ExtraNutrients f;
    f[Extra::SaturatedFat] = 0.9;
    f[Extra::TransFat] = 0;
    f[Extra::Fibre] = 8.1;
    f[Extra::Sugars] = 0.8;
    f[Extra::VitaminD] = 0;
    f[Extra::Calcium] = 42;
    f[Extra::Iron] = 3.4;
    f[Extra::Potassium] = 290;
    return f;
}

// A data folder with both ingredients, their figures and a porridge of 2 servings.
std::unique_ptr<TestProgram> porridgeProgram() {
    auto p =
        std::make_unique<TestProgram>(makeIngredient(Oats) + makeIngredient(Syrup),
                                      makeRecipeFile({makeRecipe("Porridge", "2",
                                                                 {makeIngredientLine("Rolled oats", true, "1", "cup"),
                                                                  makeIngredientLine("Maple syrup", true, "2", "tbs")},
                                                                 "Simmer.")}),
                                      false);
    IngredientTable table;
    table.append(Oats);
    table.append(Syrup);
    NutrientFigures figures;
    figures.set("Rolled oats", oatFigures());
    const std::string bytes = nutrientFileBytes(table, figures);
    p->writeFile("Nutrients.dat", QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    p->start();
    return p;
}

QString text(QWidget* within, const char* name) {
    QLabel* label = within->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// Alt+F, the check box's mnemonic, sent to whatever has the keys in the window.
void pressAltF(QWidget* window) {
    window->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window->window()));
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused && window->isAncestorOf(focused) ? focused : window, Qt::Key_F, Qt::AltModifier);
}

} // namespace

class FullLabelTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void browserShowsTheEightOfAnIngredient();
    void viewerMarksWhatIsOnlyALowerBound();
    void theChoiceIsSharedAndRemembered();
    void editTheEightInMoreNutrients();

  private:
    QTemporaryDir m_config;
};

void FullLabelTest::initTestCase() {
    // The choice is remembered in the cook's settings: the test keeps its own.
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void FullLabelTest::browserShowsTheEightOfAnIngredient() {
    auto p = porridgeProgram();
    p->click("SIimg");
    DeleteIngFrm* w = p->deleteIngFrm();
    auto* list = w->findChild<QListWidget*>("IngLst");
    const QList<QListWidgetItem*> oats = list->findItems("Rolled oats", Qt::MatchExactly);
    QVERIFY(!oats.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(oats.first()).center());

    auto* panel = p->find<QWidget>("Picture1", w);
    auto* full = p->find<QWidget>("FullLabel", w);
    auto* check = p->find<QCheckBox>("FullLabelChk", w);
    QVERIFY(panel->isVisible());
    QVERIFY(!full->isVisible());
    QVERIFY(!check->isChecked());
    const QString designFat = text(panel, "lblFg");

    pressAltF(w);
    QVERIFY(check->isChecked());
    QVERIFY(full->isVisible());
    QVERIFY(!panel->isVisible());
    // One cup of oats, its own figures, by the label's rules; the six keep their names.
    const std::pair<const char*, const char*> expected[] = {
        {"lblName", "Rolled oats"},
        {"lbl1M", "1 cup"},
        {"lbl2M", "80 g"},
        {"lblCals", "300"},
        {"lblFg", "5 g"},
        {"lblFP", "6%"},
        {"lblSatFg", "1 g"},
        {"lblSatFP", "5%"},
        {"lblTransFg", "0 g"},
        {"lblCg", "0 mg"},
        {"lblSg", "5 mg"},
        {"lblSP", "0%"},
        {"lblTCg", "54 g"},
        {"lblTCP", "20%"},
        {"lblFibg", "8 g"},
        {"lblFibP", "29%"},
        {"lblSugg", "less than 1 g"},
        {"lblPg", "11 g"},
        {"lblVitDg", "0 mcg"},
        {"lblVitDP", "0%"},
        {"lblCalcg", "40 mg"},
        {"lblCalcP", "4%"},
        {"lblIrong", "3.4 mg"},
        {"lblIronP", "20%"},
        {"lblPotg", "290 mg"},
        {"lblPotP", "6%"},
        {"lblLabelNote", ""},
    };
    for (const auto& [name, value] : expected)
        QCOMPARE(text(full, name), QString::fromUtf8(value));
    QCOMPARE(text(panel, "lblFg"), designFat); // the design's panel is untouched

    // The syrup has no figures: dashes, and no note (nothing is a lower bound).
    const QList<QListWidgetItem*> syrup = list->findItems("Maple syrup", Qt::MatchExactly);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(syrup.first()).center());
    QCOMPARE(text(full, "lblName"), QString("Maple syrup"));
    QCOMPARE(text(full, "lblFibg"), QString::fromUtf8("–"));
    QCOMPARE(text(full, "lblFibP"), QString());
    QCOMPARE(text(full, "lblCals"), QString("50"));
    QCOMPARE(text(full, "lblLabelNote"), QString());

    // Space on the focused box switches back.
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(!check->isChecked());
    QVERIFY(panel->isVisible());
    QVERIFY(!full->isVisible());
}

void FullLabelTest::viewerMarksWhatIsOnlyALowerBound() {
    auto p = porridgeProgram();
    p->click("Vimg");
    ViewFrm* w = p->viewFrm();
    auto* full = p->find<QWidget>("FullLabel", w);
    pressAltF(w);
    QVERIFY(full->isVisible());
    // Half a cup of oats and a tablespoon of syrup a serving.
    QCOMPARE(text(full, "lbl1M"), QString("makes 2 servings"));
    QCOMPARE(text(full, "lblCals"), QString("200"));          // 150 + 52
    QCOMPARE(text(full, "lblFibg"), QString("at least 4 g")); // 4.05 of the oats
    QCOMPARE(text(full, "lblFibP"), QString("14%+"));
    QCOMPARE(text(full, "lblPotg"), QString("at least 150 mg"));
    QCOMPARE(text(full, "lblTCg"), QString("40 g")); // 27 + 13.4: known for both
    QCOMPARE(text(full, "lblTCP"), QString("15%"));
    QCOMPARE(text(full, "lblLabelNote"), QString("\"at least\": no figure for Maple syrup."));

    // The printout carries the label on show, each value beside its caption's row.
    const auto printed = [&] {
        ui::RecordingPrintSurface page(12240, 15840);
        w->setPrintSurfaceFactory([&page] { return &page; });
        p->click("PrintImg", w);
        QMap<QString, double> rows; // text -> y
        for (const ui::PrintRecord& r : page.records())
            if (r.kind == ui::PrintRecord::Kind::Text) rows.insert(r.text, r.y);
        return rows;
    };
    QMap<QString, double> rows = printed();
    QVERIFY(rows.contains("Dietary Fiber"));
    QCOMPARE(rows.value("at least 4 g"), rows.value("Dietary Fiber"));
    QCOMPARE(rows.value("at least 150 mg"), rows.value("Potassium"));
    QVERIFY(!rows.contains("Calories from Fat"));
    pressAltF(w); // back to the design's panel
    rows = printed();
    QVERIFY(rows.contains("Calories from Fat"));
    QVERIFY(!rows.contains("Dietary Fiber"));
    QVERIFY(!full->isVisible());
    QVERIFY(!full->isVisible());
}

void FullLabelTest::theChoiceIsSharedAndRemembered() {
    {
        auto p = porridgeProgram();
        p->click("SIimg");
        pressAltF(p->deleteIngFrm());
        QVERIFY(p->find<QCheckBox>("FullLabelChk", p->deleteIngFrm())->isChecked());
        // The builder follows at once, showing today's label in place of the panel.
        p->click("ARimg");
        QVERIFY(p->find<QCheckBox>("FullLabelChk", p->calcFrm())->isChecked());
        QVERIFY(p->find<QWidget>("FullLabel", p->calcFrm())->isVisible());
        QVERIFY(!p->find<QWidget>("Picture1", p->calcFrm())->isVisible());
    }
    // Written to the cook's settings a moment after the choice, not in the frame that shows it.
    const QString conf = m_config.path() + "/saporel/saporel.conf";
    QTRY_VERIFY(QSettings(conf, QSettings::IniFormat).value("panel/fullLabel").toBool());
    // A new start opens on the full label.
    auto p = porridgeProgram();
    p->click("Vimg");
    QVERIFY(p->find<QCheckBox>("FullLabelChk", p->viewFrm())->isChecked());
    QVERIFY(p->find<QWidget>("FullLabel", p->viewFrm())->isVisible());
    QCOMPARE(text(p->find<QWidget>("FullLabel", p->viewFrm()), "lblCals"), QString("200"));
    pressAltF(p->viewFrm());
    QVERIFY(!p->find<QCheckBox>("FullLabelChk", p->viewFrm())->isChecked());
}

void FullLabelTest::editTheEightInMoreNutrients() {
    auto p = porridgeProgram();
    ModalHelper m;
    // The browser's Edit brings the oats into the wizard; the nutrient steps offer the eight.
    p->click("SIimg");
    auto* list = p->find<QListWidget>("IngLst", p->deleteIngFrm());
    const QList<QListWidgetItem*> oats = list->findItems("Rolled oats", Qt::MatchExactly);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(oats.first()).center());
    p->click("EditImg", p->deleteIngFrm());
    frmIngrediant* wizard = p->ingredientWizard();
    QVERIFY(wizard->editing());
    auto* more = p->find<QPushButton>("MoreNutrientsBtn", wizard);
    QVERIFY(!more->isVisible());
    for (int i = 0; i < 5; ++i)
        p->find<QPushButton>("cmdNext", wizard)->click();
    QVERIFY(more->isVisible());

    const auto type = [](QDialog* d, const char* box, const QString& text) {
        auto* edit = d->findChild<QLineEdit*>(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    };
    m.expectDialog("MoreNutrientsDlg", [&](QDialog* d) {
        // The stored figures are offered; saturated fat above the 5.2 g of fat is refused,
        // a negative figure too, and the dialog stays open on the box at fault.
        QCOMPARE(d->findChild<QLineEdit*>("txtPotassium")->text(), QString("290"));
        QCOMPARE(d->findChild<QLineEdit*>("txtSatFat")->text(), QString("0.9"));
        QPushButton* ok = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        type(d, "txtSatFat", "5.3");
        m.expect("Do it again.", "Saturated fat and trans fat together are more than the total fat (5.2 g).",
                 QMessageBox::Ok);
        ok->click();
        QVERIFY(d->isVisible());
        QCOMPARE(d->focusWidget(), d->findChild<QLineEdit*>("txtSatFat"));
        type(d, "txtSatFat", "1.5");
        type(d, "txtSugars", "60");
        m.expect("Do it again.", "There is more total sugars than total carbohydrate (54 g).", QMessageBox::Ok);
        ok->click();
        QVERIFY(d->isVisible());
        type(d, "txtSugars", "1");
        type(d, "txtFibre", ""); // not known after all
        ok->click();
    });
    more->click();
    m.verifyAllAnswered();
    m.expect("", "Rolled oats has now been changed in your list of ingredients.", QMessageBox::Ok);
    p->find<QPushButton>("cmdFinish", wizard)->click();
    m.verifyAllAnswered();

    // On disk with the record, fibre unknown now.
    IngredientTable table;
    NutrientFigures figures;
    LoadIngredients(p->path("Ing.dat").toStdString(), table);
    loadNutrientFile(p->path("Nutrients.dat").toStdString(), table, figures);
    ExtraNutrients expected = oatFigures();
    expected[Extra::SaturatedFat] = 1.5;
    expected[Extra::Sugars] = 1;
    expected[Extra::Fibre].reset();
    QVERIFY(figures.figuresOf("Rolled oats") == expected);
}

QTEST_MAIN(FullLabelTest)
#include "tst_full_label.moc"
