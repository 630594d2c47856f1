// The program used from the keyboard alone, with real key presses on the focused widget: where
// the keys go when a work window comes into view, Tab and Enter, the shortcuts, the scroll bars'
// direction, the wizard walked without the mouse, and the questions that stand between one
// slip and lost work.

#include "ModalHelper.h"
#include "ScrollBarThumb.h"

#include "model/RecipeBook.h"
#include "store/RecipeStore.h"
#include "ui/ImageButton.h"
#include "ui/StorableText.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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
    const std::string egg = makeIngredientLine("Egg", true, "2", "Egg");
    const std::string flour = makeIngredientLine("Flour", true, "1", "cup");
    const std::string milk = makeIngredientLine("Milk", true, "1", "cup");
    return makeRecipeFile({makeRecipe("Omelette", "1", {egg, milk}, "Beat."),
                           makeRecipe("Doodle Pancakes", "4", {flour, egg}, "Fry."),
                           makeRecipe("Toast", "1", {flour}, "Toast.")});
}

// The widget that would receive a key press now; it must be one the cook can see.
QWidget* keyTarget() {
    QWidget* focused = QApplication::focusWidget();
    if (focused && !focused->isVisible()) qWarning("the focus is on a hidden %s", qPrintable(focused->objectName()));
    return focused && focused->isVisible() ? focused : nullptr;
}

void typeKeys(const QString& text) {
    QWidget* target = keyTarget();
    QVERIFY2(target, "no visible widget has the focus");
    QTest::keyClicks(target, text);
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = keyTarget();
    QVERIFY2(target, "no visible widget has the focus");
    QTest::keyClick(target, key, modifiers);
}

QString focusName() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

void activate(TestProgram& p) {
    p.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.main()));
}

// A modal box took the keyboard; on a virtual screen the main window does not get it back by
// itself when the box closes.
void answered(ModalHelper& m, TestProgram& p) {
    m.verifyAllAnswered();
    activate(p);
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
  private slots:
    void keysGoToTheWorkWindowInView();
    void tabAndEnterThroughTheBuilder();
    void shortcutsAndToolbarKeys();
    void scrollBarsRiseUpwards_data();
    void scrollBarsRiseUpwards();
    void wizardWalkedFromTheKeyboard();
    void oneSlipLosesNothing();
    void pastedNameKeepsOneLine();
};

void KeyboardTest::keysGoToTheWorkWindowInView() {
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    activate(p);
    auto* builderName = p.find<QLineEdit>("NameTxt", p.calcFrm());
    auto* wizardName = p.find<QLineEdit>("txtName", p.ingredientWizard());

    // Typing right after start-up names the recipe, not the hidden wizard's ingredient.
    typeKeys("Soup");
    QCOMPARE(builderName->text(), QString("Soup"));
    QCOMPARE(wizardName->text(), QString());

    // Each window in view takes the keys at its first control; the others keep what they had.
    p.click("AIimg");
    QCOMPARE(focusName(), QString("txtName"));
    typeKeys("Pear");
    p.click("ARimg");
    QCOMPARE(focusName(), QString("NameTxt"));
    typeKeys("s");
    QCOMPARE(builderName->text(), QString("Soups"));
    QCOMPARE(wizardName->text(), QString("Pear"));
    p.click("Vimg");
    QCOMPARE(focusName(), QString("RecipeLst"));
    p.click("SIimg");
    QCOMPARE(focusName(), QString("IngLst"));

    // A hidden window's own focus call (the wizard's reset after Start Over) leaves the keys alone.
    p.click("ARimg");
    p.ingredientWizard()->ResetWizard();
    QCOMPARE(focusName(), QString("NameTxt"));
}

void KeyboardTest::tabAndEnterThroughTheBuilder() {
    TestProgram p(fixtureIngredients());
    activate(p);
    ModalHelper m;
    QCOMPARE(focusName(), QString("NameTxt"));
    // Round the window and on to the toolbar.
    QStringList order{focusName()};
    for (int i = 0; i < 19; ++i) {
        pressKey(Qt::Key_Tab);
        order << focusName();
    }
    QCOMPARE(order, (QStringList{"NameTxt", "ServingsVs", "OkCmd", "IngLst", "LookUpIngBtn", "ImportRecipeBtn",
                                 "OnesTxt", "OnesVs", "F_DOpt(0)", "FracVs", "MeasureLst", "Addcmd", "AddSubchk",
                                 "R_IngLst", "DirectionsTxt", "cmdFinish", "cmdStartOver", "Command1",
                                 "FullLabelChk", "ARimg"}));

    // Tab leaves the directions box and types nothing into it; Shift+Tab comes back.
    auto* directions = p.find<QPlainTextEdit>("DirectionsTxt", p.calcFrm());
    directions->setFocus();
    typeKeys("Boil");
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("cmdFinish"));
    QCOMPARE(directions->toPlainText(), QString("Boil"));
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QString("DirectionsTxt"));
    directions->clear();

    // A recipe line from the keys: name, Enter, OK by Enter, an ingredient, digits, Add by Enter.
    p.find<QLineEdit>("NameTxt", p.calcFrm())->setFocus();
    typeKeys("Bread");
    pressKey(Qt::Key_Return);
    QCOMPARE(focusName(), QString("ServingsVs"));
    pressKey(Qt::Key_Up); // 2 servings
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Return); // OK
    QCOMPARE(focusName(), QString("IngLst"));
    pressKey(Qt::Key_Home); // Egg
    pressKey(Qt::Key_Down); // Flour
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("LookUpIngBtn"));
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("ImportRecipeBtn"));
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("OnesTxt"));
    typeKeys("12");
    QCOMPARE(p.find<QScrollBar>("OnesVs", p.calcFrm())->value(), 12);
    typeKeys("0000"); // 12000 cannot be a quantity: refused as the bar would
    QCOMPARE(p.find<QLineEdit>("OnesTxt", p.calcFrm())->text(), QString("120"));
    p.find<QPushButton>("Addcmd", p.calcFrm())->setFocus();
    pressKey(Qt::Key_Enter);
    auto* lines = p.find<QListWidget>("R_IngLst", p.calcFrm());
    QCOMPARE(lines->count(), 1);
    QCOMPARE(lines->item(0)->text(), QString("120  cup     Flour")); // its own measure
    m.verifyAllAnswered();
}

void KeyboardTest::shortcutsAndToolbarKeys() {
    TestProgram p(fixtureIngredients());
    activate(p);
    ModalHelper m;
    const struct {
        Qt::Key key;
        QWidget* window;
        const char* image;
    } windows[] = {{Qt::Key_2, p.viewFrm(), "Vimg"},
                   {Qt::Key_3, p.ingredientWizard(), "AIimg"},
                   {Qt::Key_4, p.deleteIngFrm(), "SIimg"},
                   {Qt::Key_1, p.calcFrm(), "ARimg"}};
    for (const auto& w : windows) {
        pressKey(w.key, Qt::ControlModifier);
        QVERIFY2(w.window->isVisible(), w.image);
        QVERIFY(p.find<QWidget>(w.image)->toolTip().contains(
            QKeySequence(Qt::CTRL | w.key).toString(QKeySequence::NativeText)));
    }

    // A toolbar image takes the focus and answers Space.
    auto* viewImage = p.find<QWidget>("Vimg");
    viewImage->setFocus();
    pressKey(Qt::Key_Space);
    QVERIFY(p.viewFrm()->isVisible());

    // Ctrl+P prints the recipe on view (there is none); F1 opens the help of the window in view.
    m.expect("No Recipes", "There are no recipes to print.", QMessageBox::Ok);
    pressKey(Qt::Key_P, Qt::ControlModifier);
    answered(m, p);
    pressKey(Qt::Key_1, Qt::ControlModifier);
    m.expectDialog("CalHelp0", [](QDialog* d) { d->accept(); });
    pressKey(Qt::Key_F1);
    answered(m, p);
    pressKey(Qt::Key_3, Qt::ControlModifier);
    m.expectDialog("ingHelp0", [](QDialog* d) { d->accept(); });
    pressKey(Qt::Key_F1);
    answered(m, p);
}

void KeyboardTest::scrollBarsRiseUpwards_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("bar");
    QTest::newRow("servings") << "CalcFrm"
                              << "ServingsVs";
    QTest::newRow("builder whole part") << "CalcFrm"
                                        << "OnesVs";
    QTest::newRow("builder fraction") << "CalcFrm"
                                      << "FracVs";
    QTest::newRow("wizard whole part") << "frmIngrediant"
                                       << "vsOnes";
    QTest::newRow("wizard fraction") << "frmIngrediant"
                                     << "vsFrac";
}

void KeyboardTest::scrollBarsRiseUpwards() {
    QFETCH(QString, window);
    QFETCH(QString, bar);
    TestProgram p(fixtureIngredients());
    QWidget* w = p.find<QWidget>(window);
    auto* scroll = p.find<QScrollBar>(bar, w);
    // The bar as its window shows it.
    if (window == "frmIngrediant") {
        activate(p);
        pressKey(Qt::Key_3, Qt::ControlModifier);
        p.ingredientWizard()->editIngredient(0);
        pressKey(Qt::Key_Return); // on to the step of the bar
        pressKey(Qt::Key_Return);
        if (bar.endsWith("2")) {
            pressKey(Qt::Key_Return);
            pressKey(Qt::Key_Return);
        }
    }
    QVERIFY(scroll->isVisible());
    const int middle = (scroll->minimum() + scroll->maximum() + 1) / 2;

    // The largest value stands at the top: the thumb climbs as the value rises.
    scroll->setValue(scroll->minimum());
    const int low = thumbTop(scroll);
    scroll->setValue(scroll->maximum());
    QVERIFY2(thumbTop(scroll) < low, "the thumb goes down as the value rises");

    // The upper arrow, the Up key and dragging the thumb up all raise the value.
    scroll->setValue(middle);
    QTest::mouseClick(scroll, Qt::LeftButton, Qt::NoModifier, QPoint(scroll->width() / 2, 3));
    QCOMPARE(scroll->value(), middle + 1);
    scroll->setFocus();
    QTest::keyClick(scroll, Qt::Key_Up);
    QCOMPARE(scroll->value(), middle + 2);
    scroll->setValue(middle);
    const QPoint grip(scroll->width() / 2, thumbTop(scroll) + 3);
    QTest::mousePress(scroll, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip - QPoint(0, 20)),
                     scroll->mapToGlobal(QPointF(grip - QPoint(0, 20))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(scroll, &move);
    QTest::mouseRelease(scroll, Qt::LeftButton, Qt::NoModifier, grip - QPoint(0, 20));
    QVERIFY2(scroll->value() > middle, qPrintable(QString::number(scroll->value())));
}

void KeyboardTest::wizardWalkedFromTheKeyboard() {
    TestProgram p(fixtureIngredients());
    activate(p);
    ModalHelper m;
    frmIngrediant* wizard = p.ingredientWizard();
    pressKey(Qt::Key_3, Qt::ControlModifier);
    auto stepLabel = [&] { return p.find<QLabel>("SteppLbl", wizard)->text(); };
    auto expectEntry = [&](const QString& step, const QString& entry) {
        QCOMPARE(stepLabel(), step);
        QCOMPARE(focusName(), entry);
    };

    typeKeys("Pear");
    pressKey(Qt::Key_Return);
    // The first measure: the arrow keys choose among the options, Enter confirms.
    expectEntry("Step 2 of 11", "optUnits(0)");
    for (int i = 0; i < 5; ++i) // oz, lb, g, tsp, tbs, cup
        pressKey(Qt::Key_Down);
    QCOMPARE(focusName(), QString("optUnits(4)"));
    QVERIFY(p.find<QRadioButton>("optUnits(4)", wizard)->isChecked());
    pressKey(Qt::Key_Return);
    expectEntry("Step 3 of 11", "txtOnes");
    typeKeys("2");
    QCOMPARE(p.find<QScrollBar>("vsOnes", wizard)->value(), 2);
    pressKey(Qt::Key_Return);

    // The second measure: the volumes are disabled but legible, the arrows skip them.
    expectEntry("Step 4 of 11", "opt2ndM(0)");
    auto* cupAgain = p.find<QRadioButton>("opt2ndM(4)", wizard);
    QVERIFY(!cupAgain->isEnabled());
    QVERIFY(cupAgain->palette().color(QPalette::Disabled, QPalette::WindowText).lightness() < 128);
    pressKey(Qt::Key_Down); // lb
    pressKey(Qt::Key_Down); // g
    QVERIFY(p.find<QRadioButton>("opt2ndM(7)", wizard)->isChecked());
    pressKey(Qt::Key_Space); // Space leaves the choice as it is
    pressKey(Qt::Key_Return);
    expectEntry("Step 5 of 11", "txtOnes2");
    typeKeys("240");
    pressKey(Qt::Key_Return);

    const char* boxes[] = {"txtCal", "txtFat", "txtChol", "txtSodium", "txtTotalCarbs", "txtProtein"};
    const char* figures[] = {"100", "0", "0", "0", "25", "0"};
    for (int i = 0; i < 6; ++i) {
        expectEntry(QStringLiteral("Step %1 of 11").arg(6 + i), boxes[i]);
        typeKeys(figures[i]);
        if (i == 5) m.expectTitle("Almost Done", QMessageBox::Ok);
        pressKey(Qt::Key_Return);
    }
    answered(m, p);
    QCOMPARE(focusName(), QString("cmdFinish"));
    m.expect(QString(), "Pear has now been added to you list of ingredients.", QMessageBox::Ok);
    pressKey(Qt::Key_Return);
    answered(m, p);

    const long stored = p.book().ingredients().findIgnoreCase("Pear");
    QVERIFY(stored >= 0);
    const IngredientRecord& pear = p.book().ingredients()[static_cast<std::size_t>(stored)];
    QCOMPARE(pear.Qty1, 2.0f);
    QCOMPARE(pear.Qty2, 240.0f);
    QCOMPARE(QString::fromStdString(pear.Measure2), QString("g"));
    expectEntry("Step 1 of 11", "txtName");
}

void KeyboardTest::oneSlipLosesNothing() {
    TestProgram p(fixtureIngredients(), fixtureRecipes());
    activate(p);
    ModalHelper m;

    // The ingredient-in-use question, with No as the default: Enter keeps the ingredient.
    pressKey(Qt::Key_4, Qt::ControlModifier);
    auto* ingredients = p.find<QListWidget>("IngLst", p.deleteIngFrm());
    ingredients->setCurrentRow(0); // Egg
    m.expectEnter("Delete?",
                  "Egg is used in 2 recipes: Doodle Pancakes, Omelette.\r\n\r\nAre you sure you want to delete Egg?",
                  QMessageBox::No);
    pressKey(Qt::Key_Delete);
    answered(m, p);
    QCOMPARE(ingredients->count(), 3);

    // The viewer's Delete key asks as its Delete image does; Enter keeps the recipe.
    pressKey(Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(focusName(), QString("RecipeLst"));
    m.expectEnter("Delete?", "Are you sure you want to delete Doodle Pancakes?", QMessageBox::No);
    pressKey(Qt::Key_Delete);
    answered(m, p);
    QCOMPARE(p.book().recipes().size(), std::size_t(3));

    // Start Over in the builder with lines asks; Enter keeps them.
    pressKey(Qt::Key_1, Qt::ControlModifier);
    auto* builder = p.calcFrm();
    p.find<QListWidget>("IngLst", builder)->setCurrentRow(1); // Flour
    p.find<QScrollBar>("OnesVs", builder)->setValue(1);
    p.find<QPushButton>("Addcmd", builder)->click();
    typeKeys("Bread");
    auto* startOver = p.find<QPushButton>("cmdStartOver", builder);
    startOver->setFocus();
    m.expectEnter("Start Over?",
                  "Start over and lose the recipe you are building?\r\nIts lines and directions are not saved.",
                  QMessageBox::No);
    pressKey(Qt::Key_Space);
    answered(m, p);
    QCOMPARE(p.find<QListWidget>("R_IngLst", builder)->count(), 1);

    // Quit with a recipe half built: Enter answers No and the program stays; Yes leaves.
    m.expectEnter("Quit?", "The recipe you are building has not been saved.\r\nQuit and lose it?", QMessageBox::No);
    pressKey(Qt::Key_Q, Qt::ControlModifier);
    answered(m, p);
    QVERIFY(p.main().isVisible());
    QCOMPARE(p.find<ui::ImageButton>("QuitImg")->borderStyle(), 0);
    m.expect("Quit?", "The recipe you are building has not been saved.\r\nQuit and lose it?", QMessageBox::Yes);
    p.main().close();
    m.verifyAllAnswered();
    QVERIFY(!p.main().isVisible());
}

void KeyboardTest::pastedNameKeepsOneLine() {
    TestProgram p(fixtureIngredients());
    activate(p);
    ModalHelper m;
    QGuiApplication::clipboard()->setText("Apple\r\n\tCrumble\n");
    pressKey(Qt::Key_V, Qt::ControlModifier);
    m.verifyAllAnswered();
    QCOMPARE(p.find<QLineEdit>("NameTxt", p.calcFrm())->text(), QString("Apple Crumble "));

    // A refused character is explained in the cook's words, and the keys typed after it go on
    // into the name.
    auto* name = p.find<QLineEdit>("NameTxt", p.calcFrm());
    QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key_unknown, QString(QChar(0x00DF)), Qt::NoModifier);
    QCOMPARE(
        refusalShown(name),
        QString("\u00DF marks the end of a recipe in the recipe file and cannot be stored here. Write ss instead."));
    QCOMPARE(name->text(), QString("Apple Crumble ss")); // written as the note says
    typeKeys("Pie");
    m.verifyAllAnswered(0);
    QCOMPARE(name->text(), QString("Apple Crumble ssPie"));
    QCOMPARE(ui::unstorableMessage(U'\n', TextField::SubHeading),
             QString("Line breaks cannot be part of a sub heading."));
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
