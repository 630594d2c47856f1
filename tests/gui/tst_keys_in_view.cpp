// Keys change only what the cook sees: Tab in the wizard stays on the step in view, every
// dialog of the builder answers Enter, the recipe lines are walked with the arrows, typed
// quantities are never cut without a word, the builder's scroll bars are right at the size the
// window gives them, and the shortcuts and F1 reach the window in view.

#include "ModalHelper.h"
#include "ScrollBarThumb.h"

#include "ui/StorableText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;

namespace {

QByteArray fixtureIngredients() {
    return makeIngredient("Egg", 1, "Egg", 50, "g", 70, 5, 185, 70, 0.5f, 6, -1) +
           makeIngredient("Flour", 1, "cup", 120, "g", 200, 10, 20, 150, 15, 2.5f) +
           makeIngredient("Milk", 1, "cup", 0, "", 100, 0, 0, 0, 0, 0);
}

QByteArray fixtureRecipes() {
    return makeRecipeFile({makeRecipe("Toast", "1", {makeIngredientLine("Flour", true, "1", "cup")}, "Toast.")});
}

QWidget* focused() {
    QWidget* w = QApplication::focusWidget();
    if (w && !w->isVisible()) qWarning("the focus is on a hidden %s", qPrintable(w->objectName()));
    return w && w->isVisible() ? w : nullptr;
}

QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = focused();
    QVERIFY2(target, "no visible widget has the focus");
    QTest::keyClick(target, key, modifiers);
}

void typeKeys(const QString& text) {
    QWidget* target = focused();
    QVERIFY2(target, "no visible widget has the focus");
    QTest::keyClicks(target, text);
}

void activate(TestProgram& p) {
    p.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.main()));
}

// The builder with three lines, as the cook adds them: Flour, a sub heading (after its blank
// spacer line) and Milk.
void buildThreeLines(TestProgram& p, ModalHelper& m) {
    CalcFrm* b = p.calcFrm();
    auto add = [&](const QString& name) {
        auto* list = p.find<QListWidget>("IngLst", b);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->findItems(name, Qt::MatchExactly).first()).center());
        QTest::keyClicks(p.find<QLineEdit>("OnesTxt", b), "1");
        p.find<QPushButton>("Addcmd", b)->click();
    };
    add("Flour");
    m.expectDialog("SubHeadFrm", [](QDialog* d) {
        QTest::keyClicks(QApplication::focusWidget(), "Topping");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter in the box is Done
        QVERIFY(!d->isVisible());
    });
    p.find<QCheckBox>("AddSubchk", b)->click();
    m.verifyAllAnswered();
    add("Milk");
    QCOMPARE(p.find<QListWidget>("R_IngLst", b)->count(), 4); // Flour, spacer, Topping, Milk
    activate(p); // the dialog took the keyboard; a virtual screen does not hand it back
}

// The thumb's place, and whether its picture differs there from the bar's picture at `other`.
struct Drawn {
    int top;
    bool shown;
};
Drawn thumbAt(QScrollBar* bar, int value, int other) {
    bar->setValue(other);
    const QImage away = bar->grab().toImage();
    bar->setValue(value);
    const QImage here = bar->grab().toImage();
    const int top = thumbTop(bar);
    const QPoint centre(bar->width() / 2, top + 3);
    return {top, here.pixel(centre) != away.pixel(centre)};
}

} // namespace

class KeysInViewTest : public QObject {
    Q_OBJECT
  private slots:
    void wizardTabStaysOnTheStepInView();
    void recipeLinesWorkedFromTheKeyboard();
    void editFrmAnswersEnter();
    void typedQuantityNeverCutSilently_data();
    void typedQuantityNeverCutSilently();
    void builderBarsRightAtTheirOwnSize_data();
    void builderBarsRightAtTheirOwnSize();
    void shortcutAndF1ReachTheWindowInView();
};

void KeysInViewTest::wizardTabStaysOnTheStepInView() {
    TestProgram p(fixtureIngredients());
    activate(p);
    frmIngrediant* wizard = p.ingredientWizard();
    pressKey(Qt::Key_3, Qt::ControlModifier);
    // Every step filled and Finish enabled, as after the browser's Edit or a lookup.
    wizard->editIngredient(1);
    const IngredientRecord before = wizard->newIngredient();
    QWidget* step1 = p.find<QFrame>("PicWiz(0)", wizard);
    QCOMPARE(focusName(), QString("txtName"));

    QStringList stops;
    for (int i = 0; i < 12; ++i) {
        pressKey(Qt::Key_Tab);
        QWidget* w = focused();
        QVERIFY(w);
        const bool onStep1 = step1->isAncestorOf(w);
        for (int page = 1; page < frmIngrediant::StepCount; ++page)
            QVERIFY2(!p.find<QFrame>(QStringLiteral("PicWiz(%1)").arg(page), wizard)->isAncestorOf(w),
                     qPrintable("Tab reached " + w->objectName()));
        stops << w->objectName();
        // A digit at a button does nothing; the name box is in view.
        if (!onStep1) QTest::keyClick(w, Qt::Key_7);
        QTest::keyClick(w, Qt::Key_Down);
    }
    QVERIFY(stops.contains("LookUpBtn"));
    QVERIFY(stops.contains("cmdNext"));
    QCOMPARE(wizard->currentStep(), 0);
    const IngredientRecord after = wizard->newIngredient();
    QCOMPARE(after.Qty1, before.Qty1);
    QCOMPARE(after.Measure1, before.Measure1);
    QCOMPARE(after.Qty2, before.Qty2);
    QCOMPARE(after.Calories, before.Calories);
    QCOMPARE(after.FatGrams, before.FatGrams);
}

void KeysInViewTest::recipeLinesWorkedFromTheKeyboard() {
    TestProgram p(fixtureIngredients());
    activate(p);
    ModalHelper m;
    buildThreeLines(p, m);
    auto* lines = p.find<QListWidget>("R_IngLst", p.calcFrm());
    lines->setFocus();

    // Arrows, Home and End only move the selection (an unexpected dialog fails the test).
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_Down})
        pressKey(key);
    QCOMPARE(lines->currentRow(), 1); // the blank spacer line
    // Space and Enter on the spacer open nothing.
    const qsizetype dialogs = m.answered().size();
    pressKey(Qt::Key_Space);
    pressKey(Qt::Key_Return);
    QCOMPARE(m.answered().size(), dialogs);

    // Enter opens the line's dialog; after it the keys are back on the same line, selected.
    pressKey(Qt::Key_End);
    m.expectDialog("EditFrm", [](QDialog* d) {
        QVERIFY(d->findChild<QLabel*>("InsertLbl")->text().contains("Milk"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    pressKey(Qt::Key_Return);
    m.verifyAllAnswered();
    QCOMPARE(p.main().focusWidget(), lines); // the keys it gets back when the dialog is gone
    QCOMPARE(lines->currentRow(), 3);
    QCOMPARE(lines->selectedItems(), QList<QListWidgetItem*>{lines->item(3)});
    QCOMPARE(lines->count(), 4);
}

void KeysInViewTest::editFrmAnswersEnter() {
    TestProgram p(fixtureIngredients());
    activate(p);
    ModalHelper m;
    buildThreeLines(p, m);
    auto* lines = p.find<QListWidget>("R_IngLst", p.calcFrm());
    lines->setFocus();

    // Tab walks the four buttons and nothing else; Enter presses the one in focus.
    QStringList stops;
    m.expectDialog("EditFrm", [&stops](QDialog* d) {
        for (int i = 0; i < 5; ++i) {
            stops << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        while (QApplication::focusWidget()->objectName() != "DeleteCmd")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!d->isVisible());
    });
    pressKey(Qt::Key_Space); // no line current yet: the first one
    m.verifyAllAnswered();
    stops.sort();
    stops.removeDuplicates();
    QCOMPARE(stops, (QStringList{"CancelCmd", "DeleteCmd", "EditCmd", "InsertCmd"}));
    QCOMPARE(lines->count(), 3);
    QVERIFY(!lines->item(0)->text().contains("Flour"));
    QCOMPARE(p.main().focusWidget(), lines);
    QCOMPARE(lines->currentRow(), 0);
}

void KeysInViewTest::typedQuantityNeverCutSilently_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("note");
    QTest::newRow("builder 1500") << "CalcFrm"
                                  << "OnesTxt"
                                  << "1500"
                                  << "150"
                                  << "1000 is the largest amount";
    QTest::newRow("builder 2x") << "CalcFrm"
                                << "OnesTxt"
                                << "2x"
                                << "2"
                                << "Only the digits";
    QTest::newRow("builder 1000") << "CalcFrm"
                                  << "OnesTxt"
                                  << "1000"
                                  << "1000"
                                  << "";
    QTest::newRow("wizard 1234") << "frmIngrediant"
                                 << "txtOnes"
                                 << "1234"
                                 << "123"
                                 << "1000 is the largest amount";
}

void KeysInViewTest::typedQuantityNeverCutSilently() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, note);
    TestProgram p(fixtureIngredients());
    activate(p);
    if (window == "frmIngrediant") {
        pressKey(Qt::Key_3, Qt::ControlModifier);
        p.ingredientWizard()->editIngredient(1);
        pressKey(Qt::Key_Return); // on to step 2 and 3
        pressKey(Qt::Key_Return);
    }
    auto* edit = p.find<QLineEdit>(box, p.find<QWidget>(window));
    edit->setFocus();
    edit->selectAll();
    typeKeys(typed);
    QCOMPARE(edit->text(), kept);
    QCoreApplication::processEvents();
    auto* notice = edit->findChild<QLabel*>(ui::RefusalNoticeName);
    if (note.isEmpty()) {
        QVERIFY(!notice || !notice->isVisible());
    } else {
        QVERIFY2(notice && notice->isVisible(), "the refusal says nothing");
        QVERIFY2(notice->accessibleDescription().contains(note), qPrintable(notice->accessibleDescription()));
    }
}

void KeysInViewTest::builderBarsRightAtTheirOwnSize_data() {
    QTest::addColumn<QString>("bar");
    QTest::newRow("servings") << "ServingsVs";
    QTest::newRow("whole part") << "OnesVs";
    QTest::newRow("fraction") << "FracVs";
}

void KeysInViewTest::builderBarsRightAtTheirOwnSize() {
    QFETCH(QString, bar);
    TestProgram p(fixtureIngredients());
    activate(p);
    auto* scroll = p.find<QScrollBar>(bar, p.calcFrm());
    QVERIFY(scroll->isVisible());
    QVERIFY(scroll->height() < 60); // as the window places it

    // The thumb is drawn at the top for the largest value, well below it for the smallest.
    const Drawn high = thumbAt(scroll, scroll->maximum(), scroll->minimum());
    const Drawn low = thumbAt(scroll, scroll->minimum(), scroll->maximum());
    QVERIFY2(high.shown && low.shown, "the thumb is not drawn where it stands");
    QVERIFY2(low.top - high.top >= scroll->height() / 5, qPrintable(QString("%1 %2").arg(high.top).arg(low.top)));

    // The upper arrow and the Up key raise the value.
    const int start = scroll->minimum() + 1;
    scroll->setValue(start);
    QTest::mouseClick(scroll, Qt::LeftButton, Qt::NoModifier, QPoint(scroll->width() / 2, 3));
    QCOMPARE(scroll->value(), start + 1);
    scroll->setFocus();
    pressKey(Qt::Key_Up);
    QCOMPARE(scroll->value(), start + 2);

    // In focus the bar shows it.
    const QImage withFocus = scroll->grab().toImage();
    p.find<QLineEdit>("NameTxt", p.calcFrm())->setFocus();
    QVERIFY2(scroll->grab().toImage() != withFocus, "no focus mark");
}

void KeysInViewTest::shortcutAndF1ReachTheWindowInView() {
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    activate(p);
    ModalHelper m;
    pressKey(Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(focusName(), QString("RecipeLst"));
    pressKey(Qt::Key_Tab);
    QVERIFY(focusName() != "RecipeLst");
    pressKey(Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(focusName(), QString("RecipeLst"));

    m.expectDialog("ViewHelp", [](QDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    pressKey(Qt::Key_F1);
    m.verifyAllAnswered();
    activate(p);
    pressKey(Qt::Key_4, Qt::ControlModifier);
    m.expectDialog("BrowseHelp", [](QDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    pressKey(Qt::Key_F1);
    m.verifyAllAnswered();
}

QTEST_MAIN(KeysInViewTest)
#include "tst_keys_in_view.moc"
