// The application shell: start-up from the data files, the toolbar, Quit, the help windows and
// the Nutrition Facts panel.

#include "ModalHelper.h"

#include "app/Artwork.h"
#include "app/SplashFrm.h"
#include "ui/HelpWindows.h"
#include "ui/ImageButton.h"
#include "ui/NutritionPanel.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;

namespace {

// Item texts of a list widget in display order, so a sort can be compared as a whole.
QStringList entries(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Item texts of a combo box in display order.
QStringList entries(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QByteArray twoIngredients() {
    // File order Butter, apple: sorted ignoring letter case they read apple, Butter (a
    // case-sensitive sort would put Butter first).
    return makeIngredient("Butter", 1, "stick", 113, "g", 810, 92, 243, 12, 0, 1) +
           makeIngredient("apple", 1, "Apple", 0, "", 95, 0.3f, 0, 2, 25, 0.5f, -1);
}

// An ingredient that differs from others only by its name, with zero nutrients, for tests of list
// order.
IngredientRecord named(const QString& name) {
    return ingredient(name, 1, "cup", 0, "", 0, 0, 0, 0, 0, 0);
}

// File order is Soup, then apple pie. The viewer lists "apple pie" first because its sort ignores
// letter case.
QByteArray twoRecipes() {
    const std::string soup = makeRecipe("Soup", "4", {makeIngredientLine("Butter", true, "1/2", "stick")}, "Boil.");
    const std::string pie = makeRecipe("apple pie", "8", {makeIngredientLine("apple", false, "6", "Apple")}, "Bake.");
    return makeRecipeFile({soup, pie});
}

// Finds a toolbar ImageButton of the main program by object name.
ui::ImageButton* image(TestProgram& p, const char* name) {
    return p.find<ui::ImageButton>(name);
}

} // namespace

// A plain QObject, unlike SaveTest. Tests that must answer or count modal windows create their own
// ModalHelper.
class ShellTest : public QObject {
    Q_OBJECT
  private slots:
    void splashShowsThenLoadsMainWindow();
    void startsWithMissingFiles();
    void startsWithTwoIngredients();
    void startsWithRecipes();
    void ingredientListsStayInStep();
    void toolbarShowsOneWorkWindow_data();
    void toolbarShowsOneWorkWindow();
    void toolbarPicturesAreDrawnWhole_data();
    void toolbarPicturesAreDrawnWhole();
    void hiddenWindowKeepsItsState();
    void firstOpeningOfViewerSelectsFirstRecipe();
    void viewerWithoutRecipesSelectsNothing();
    void quitEndsTheProgram();
    void helpWindowOpensCentredAndClosesWithOk_data();
    void helpWindowOpensCentredAndClosesWithOk();
    void calHelpKeepsFocusOnOk();
    void wizardHelpShowsSamplePanel();
    void panelShowsWorkedExample();
    void additionalInformationAtZeroCalories();
    void browserPanelShowsIngredientFacts();
};

void ShellTest::splashShowsThenLoadsMainWindow() {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The program reads and creates Ing.dat and Recipe.Dat by relative path. A temporary current
    // directory keeps those files out of the real one. The inner scope destroys the windows before
    // the old directory is restored.
    QDir::setCurrent(dir.path());
    {
        InterfaceFrm main;
        SplashFrm splash(main);
        splash.load();
        splash.show();
        QCOMPARE(splash.size(), QSize(436, 292));
        QCOMPARE(splash.cursor().shape(), Qt::WaitCursor);
        const QRect screen = splash.screen()->geometry();
        // The expected rectangle is 436×292 offset by half the spare screen width and height, so
        // its centre is the centre of a screen at the origin.
        QCOMPARE(splash.geometry().center(),
                 QRect(QPoint((screen.width() - 436) / 2, (screen.height() - 292) / 2), QSize(436, 292)).center());
        auto* timer = splash.findChild<QTimer*>("SplashTmr");
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 3000);
        QVERIFY(!main.isVisible());
        QVERIFY2(!QFile::exists("Ing.dat"), "nothing is read before the splash goes");

        // The spy is made before the timer is restarted, so the finished signal cannot be missed.
        QSignalSpy finished(&splash, &SplashFrm::finished);
        // A zero interval fires the single shot at once instead of after 3000 ms.
        timer->start(0); // the tick, without waiting for it
        QVERIFY(finished.wait());
        QVERIFY(!splash.isVisible());
        QCOMPARE(splash.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(main.isVisible());
        QVERIFY(main.calcFrm()->isVisible());
        // Only after the tick is the data loaded, which creates both files.
        QVERIFY(QFile::exists("Ing.dat") && QFile::exists("Recipe.Dat"));
    }
    QDir::setCurrent(previous);
}

void ShellTest::startsWithMissingFiles() {
    // With no file bytes both data files are created empty, the builder is the work window shown,
    // and the ingredient browser stays unloaded.
    TestProgram p;
    QVERIFY(p.fileExists("Ing.dat"));
    QVERIFY(p.fileExists("Recipe.Dat"));
    QCOMPARE(p.fileBytes("Ing.dat").size(), 0);
    QCOMPARE(p.fileBytes("Recipe.Dat").size(), 0);

    QCOMPARE(p.main().windowTitle(), QString(" Saporel "));
    QVERIFY(p.main().isVisible());
    QVERIFY(p.calcFrm()->isVisible());
    QVERIFY(!p.viewFrm()->isVisible());
    QVERIFY(!p.ingredientWizard()->isVisible());
    QVERIFY(!p.deleteIngFrm()->isVisible());
    QVERIFY(p.calcFrm()->isLoaded());
    QVERIFY(p.viewFrm()->isLoaded());
    QVERIFY(p.ingredientWizard()->isLoaded());
    QVERIFY2(!p.deleteIngFrm()->isLoaded(), "with no ingredient the browser is loaded later");
    // A border of 1 marks the button of the work window in view. Every other toolbar button has 0.
    QCOMPARE(image(p, "ARimg")->borderStyle(), 1);
    for (const char* other : {"Vimg", "AIimg", "SIimg", "QuitImg"})
        QCOMPARE(image(p, other)->borderStyle(), 0);

    QCOMPARE(p.find<QListWidget>("IngLst", p.calcFrm())->count(), 0);
    auto* recipes = p.find<QComboBox>("RecipeLst", p.viewFrm());
    QCOMPARE(recipes->count(), 0);
    QCOMPARE(recipes->currentIndex(), -1);
    QVERIFY(p.book().ingredients().empty());
    QVERIFY(p.book().recipes().empty());

    // The work windows live inside the main window, below the toolbar strip.
    QWidget* holdPic = p.find<QWidget>("HoldPic");
    // ui::twips converts a size in twips to pixels, so the toolbar strip is 660 twips high.
    QCOMPARE(holdPic->height(), ui::twips(660));
    const QPoint calcTop = p.calcFrm()->mapTo(&p.main(), QPoint(0, 0));
    // The builder's top edge must be at or below the strip's bottom edge, in main-window
    // coordinates.
    QVERIFY(calcTop.y() >= holdPic->mapTo(&p.main(), QPoint(0, holdPic->height())).y());
}

void ShellTest::startsWithTwoIngredients() {
    TestProgram p(twoIngredients());
    QCOMPARE(p.book().ingredients().size(), std::size_t(2));
    // The table keeps file order, while both lists are sorted ignoring case, so index 0 here is
    // not row 0 of the lists.
    QCOMPARE(p.book().ingredients()[0].Name, std::string("Butter")); // the table keeps file order
    const QStringList expected{"apple", "Butter"};
    QCOMPARE(entries(p.find<QListWidget>("IngLst", p.calcFrm())), expected);
    QCOMPARE(entries(p.find<QListWidget>("IngLst", p.deleteIngFrm())), expected);
    QVERIFY2(p.deleteIngFrm()->isLoaded(), "the first list entry loads the browser");
    QVERIFY(!p.deleteIngFrm()->isVisible());
    QCOMPARE(p.find<QListWidget>("IngLst", p.calcFrm())->currentRow(), -1);
}

void ShellTest::startsWithRecipes() {
    TestProgram p(QByteArray(), twoRecipes());
    QCOMPARE(p.book().recipes().size(), std::size_t(2));
    auto* recipes = p.find<QComboBox>("RecipeLst", p.viewFrm());
    QCOMPARE(entries(recipes), (QStringList{"apple pie", "Soup"}));
    QCOMPARE(recipes->currentIndex(), -1);
    QCOMPARE(recipes->currentText(), QString());
    QVERIFY(!p.viewFrm()->isVisible());
}

void ShellTest::ingredientListsStayInStep() {
    // Ingredients are added through the book, and the test shows that the builder's and the
    // browser's lists change in step with it.
    TestProgram p{QByteArray()};
    auto* builderList = p.find<QListWidget>("IngLst", p.calcFrm());
    QVERIFY(!p.deleteIngFrm()->isLoaded());
    p.book().addIngredientKeptOnWriteFailure(named("Cherry"));
    QVERIFY2(p.deleteIngFrm()->isLoaded(), "the browser loads on its first entry");
    auto* browserList = p.find<QListWidget>("IngLst", p.deleteIngFrm());
    for (const char* name : {"apple", "Banana", "cherry", "Éclair", "Apple"})
        p.book().addIngredientKeptOnWriteFailure(named(name));
    // Letter case ignored, accents folded; names equal but for case go in byte order.
    const QStringList expected{"Apple", "apple", "Banana", "Cherry", "cherry", "Éclair"};
    QCOMPARE(entries(builderList), expected);
    QCOMPARE(entries(browserList), expected);

    // Row 2, "Banana", is selected in the browser before it is removed.
    browserList->setCurrentRow(2);
    QSignalSpy rowChanges(browserList, &QListWidget::currentRowChanged);
    p.book().removeIngredientKeptOnWriteFailure("Banana"); // row 2 of both lists
    QCOMPARE(entries(builderList), (QStringList{"Apple", "apple", "Cherry", "cherry", "Éclair"}));
    QCOMPARE(entries(browserList), entries(builderList));
    // Removing the selected row leaves no selection. The spy shows that this happens without a
    // currentRowChanged signal.
    QCOMPARE(browserList->currentRow(), -1);
    QCOMPARE(rowChanges.count(), 0);
}

// Each toolbar button is paired with the object name of the one work window it shows;
// "frmIngrediant" is the wizard's object name as spelt.
void ShellTest::toolbarShowsOneWorkWindow_data() {
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ARimg") << "ARimg"
                           << "CalcFrm";
    QTest::newRow("Vimg") << "Vimg"
                          << "ViewFrm";
    QTest::newRow("AIimg") << "AIimg"
                           << "frmIngrediant";
    QTest::newRow("SIimg") << "SIimg"
                           << "DeleteIngFrm";
}

void ShellTest::toolbarShowsOneWorkWindow() {
    QFETCH(QString, imageName);
    QFETCH(QString, shown);
    TestProgram p; // no ingredients: the browser is not loaded yet
    // From every other window in view, and twice in a row (the second click changes nothing).
    for (const char* from : {"SIimg", "AIimg", "Vimg", "ARimg"}) {
        p.click(from);
        p.click(imageName);
        p.click(imageName);
        QVERIFY2(p.deleteIngFrm()->isLoaded(), "any toolbar click loads the browser");
        // Exactly one of the four work windows is visible: the one whose object name matches the
        // row.
        for (QWidget* w : {static_cast<QWidget*>(p.calcFrm()), static_cast<QWidget*>(p.viewFrm()),
                           static_cast<QWidget*>(p.ingredientWizard()), static_cast<QWidget*>(p.deleteIngFrm())})
            QCOMPARE(w->isVisible(), w->objectName() == shown);
        for (const char* name : {"ARimg", "Vimg", "AIimg", "SIimg"})
            QCOMPARE(image(p, name)->borderStyle(), imageName == name ? 1 : 0);
        QCOMPARE(image(p, "QuitImg")->borderStyle(), 0);
    }
    QVERIFY(p.main().isVisible());
}

// Ten rows: each of the five buttons at device pixel ratios 1 and 2, with names like "ARimg at 2".
void ShellTest::toolbarPicturesAreDrawnWhole_data() {
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<double>("ratio"); // the screen's device pixel ratio (2 on a desktop scaled twice)
    for (const char* name : {"ARimg", "Vimg", "AIimg", "SIimg", "QuitImg"})
        for (const double ratio : {1.0, 2.0})
            QTest::addRow("%s at %g", name, ratio) << QString(name) << ratio;
}

// Checks that no icon is drawn into the face's top border. Each of the first 3×ratio rows must be
// one colour from margin to width−margin. At ratio 2 that is rows 0 to 5 and x from 12 to
// width−13.
void ShellTest::toolbarPicturesAreDrawnWhole() {
    QFETCH(QString, imageName);
    QFETCH(double, ratio);
    TestProgram p;
    ui::ImageButton* button = image(p, imageName.toLatin1().constData());
    // At ratio 1 the picture the toolbar shows; at 2 the one it would show on a scaled screen.
    const QPixmap picture = ratio == 1.0 ? button->pixmap() : artwork::toolbarPicture(imageName, button->size(), ratio);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.size(), button->size() * ratio);
    // The face's border and the rows just inside it are plain across: no icon reaches into them
    // (a face shaded from top to bottom has one colour along a row).
    const QImage face = picture.toImage();
    const int margin = int(6 * ratio);
    for (int y = 0; y < int(3 * ratio); ++y)
        for (int x = margin; x < face.width() - margin; ++x)
            QVERIFY2(face.pixel(x, y) == face.pixel(margin, y),
                     qPrintable(QString("an icon reaches the face's top at %1, %2").arg(x).arg(y)));
}

// The builder's selection survives two switches away. Coming back through showBuilder, not a
// toolbar click, still moves the border to ARimg.
void ShellTest::hiddenWindowKeepsItsState() {
    TestProgram p(twoIngredients());
    auto* list = p.find<QListWidget>("IngLst", p.calcFrm());
    list->setCurrentRow(1);
    p.click("SIimg");
    p.click("AIimg");
    // Shown through the main window's method rather than the ARimg button.
    p.main().showBuilder();
    QVERIFY(p.calcFrm()->isVisible());
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(image(p, "ARimg")->borderStyle(), 1);
    QCOMPARE(image(p, "AIimg")->borderStyle(), 0);
}

void ShellTest::firstOpeningOfViewerSelectsFirstRecipe() {
    TestProgram p(twoIngredients(), twoRecipes());
    // No message box is expected while the viewer opens or the recipe changes; noMessages holds
    // those empty expectations.
    ModalHelper noMessages;
    auto* recipes = p.find<QComboBox>("RecipeLst", p.viewFrm());
    QSignalSpy selections(recipes, &QComboBox::currentIndexChanged);
    QVERIFY(!p.main().RecipeViewerOpened());
    p.click("Vimg");
    QVERIFY(p.main().RecipeViewerOpened());
    // The first opening selects row 0, "apple pie", the first recipe in sorted order.
    QCOMPARE(recipes->currentIndex(), 0);
    QCOMPARE(recipes->currentText(), QString("apple pie"));
    QCOMPARE(selections.count(), 1); // the selection handler ran once

    // The cook chooses the other recipe, goes away and comes back: it is still there.
    recipes->setCurrentIndex(1);
    p.click("ARimg");
    p.click("Vimg");
    QCOMPARE(recipes->currentIndex(), 1);
    // The second change came from setCurrentIndex(1). Reopening the viewer did not select again.
    QCOMPARE(selections.count(), 2);
    noMessages.verifyAllAnswered(0);
}

// With no recipes the first opening selects nothing. A recipe added later is not selected when the
// viewer opens again, since the first opening has already happened.
void ShellTest::viewerWithoutRecipesSelectsNothing() {
    TestProgram p;
    auto* recipes = p.find<QComboBox>("RecipeLst", p.viewFrm());
    p.click("Vimg");
    QVERIFY(p.main().RecipeViewerOpened());
    QCOMPARE(recipes->currentIndex(), -1);
    // Recipes saved later are not selected by a later opening either.
    p.viewFrm()->addRecipeName("Soup");
    QCOMPARE(recipes->currentIndex(), -1);
    p.click("ARimg");
    p.click("Vimg");
    QCOMPARE(recipes->currentIndex(), -1);
}

void ShellTest::quitEndsTheProgram() {
    TestProgram p(twoIngredients(), twoRecipes());
    const QByteArray ingBefore = p.fileBytes("Ing.dat");
    const QByteArray recipesBefore = p.fileBytes("Recipe.Dat");
    // The spy watches for the main window's unloaded signal, emitted once on Quit.
    QSignalSpy unloaded(&p.main(), &InterfaceFrm::unloaded);
    p.click("QuitImg");
    QCOMPARE(unloaded.count(), 1);
    // Quit keeps the border on QuitImg as it hides the windows.
    QCOMPARE(image(p, "QuitImg")->borderStyle(), 1);
    QVERIFY(!p.main().isVisible());
    QVERIFY(!p.calcFrm()->isVisible());
    // Nothing is written at exit.
    QCOMPARE(p.fileBytes("Ing.dat"), ingBefore);
    QCOMPARE(p.fileBytes("Recipe.Dat"), recipesBefore);
}

// Both fixed help windows come with their outer size in twips. The eleven wizard step windows,
// steps 0 to 10, get an invalid QSize, which skips the size check.
void ShellTest::helpWindowOpensCentredAndClosesWithOk_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("outerTwips");
    QTest::newRow("CalHelp0") << "CalHelp0" << QSize(7560, 7275);
    QTest::newRow("SubHelp") << "SubHelp" << QSize(7335, 5280);
    // One row per wizard step, named by wizardHelpName.
    for (int step = 0; step <= 10; ++step) {
        const QString name = wizardHelpName(step);
        QTest::newRow(qPrintable(name)) << name << QSize();
    }
}

void ShellTest::helpWindowOpensCentredAndClosesWithOk() {
    QFETCH(QString, name);
    QFETCH(QSize, outerTwips);
    TestProgram p;
    const QRect screen = p.main().screen()->geometry();
    // Twice in a row: each opening starts afresh and is centred.
    for (int opening = 0; opening < 2; ++opening) {
        ModalHelper m;
        QRect seen;
        // The callback records the frame geometry, checks that the window is modal, titled "Help"
        // and fixed in size, then presses OK.
        m.expectDialog(name, [&seen](QDialog* d) {
            seen = d->frameGeometry();
            QVERIFY(d->isModal());
            QCOMPARE(d->windowTitle(), QString("Help"));
            QCOMPARE(d->minimumSize(), d->maximumSize()); // not resizable
            auto* ok = d->findChild<QPushButton*>("OkCmd");
            QVERIFY(ok);
            QCOMPARE(ok->text(), QString("OK"));
            ok->click();
        });
        openHelp(name, &p.main());
        m.verifyAllAnswered();
        QVERIFY(!seen.isNull());
        // Centred before it is shown, when the frame the window system adds is not known yet.
        QVERIFY2(qAbs(seen.center().x() - screen.center().x()) <= 3, "centred across");
        QVERIFY2(qAbs(seen.center().y() - screen.center().y()) <= 3, "centred down");
        // The wider tolerance on height leaves room for a title bar that the outer size in twips
        // may not match exactly.
        if (outerTwips.isValid())
            QVERIFY(qAbs(seen.width() - ui::twips(outerTwips.width())) <= 8 &&
                    qAbs(seen.height() - ui::twips(outerTwips.height())) <= 30);
    }
    // Both openings ended, so no modal window remains.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void ShellTest::calHelpKeepsFocusOnOk() {
    // Created without a parent, so the unique_ptr owns and deletes it.
    std::unique_ptr<QDialog> d(createHelpWindow("CalHelp0", nullptr));
    d->show();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    auto* ok = d->findChild<QPushButton*>("OkCmd");
    QCOMPARE(d->focusWidget(), ok);
    // Focus given to the text, the scroll bar or the picture goes back to OK at once.
    for (const char* name : {"Text1", "VScroll1", "Picture1"}) {
        auto* w = d->findChild<QWidget*>(name);
        QVERIFY2(w, name);
        w->setFocus();
        QCOMPARE(QApplication::focusWidget(), ok);
    }
    // Tab and Backtab cannot move focus away from OK either.
    QTest::keyClick(ok, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ok);
    // Space presses the focused OK, which closes the window as Accepted.
    QTest::keyClick(ok, Qt::Key_Space);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));

    // The servings sample is the builder's: Min 1000, Max 1, Value 500.
    std::unique_ptr<QDialog> again(createHelpWindow("CalHelp0", nullptr));
    auto* sample = again->findChild<QScrollBar*>("VScroll1");
    QCOMPARE(sample->value(), 500);
    QVERIFY(again->findChild<QPlainTextEdit*>("Text1")->toPlainText().startsWith(
        "To calculate a recipe requires only a few easy steps."));
}

void ShellTest::wizardHelpShowsSamplePanel() {
    // The wizard's first help window holds a sample Nutrition Facts panel of the Wizard variant
    // with fixed example values.
    std::unique_ptr<QDialog> d(createHelpWindow("ingHelp0", nullptr));
    auto* panel = d->findChild<NutritionPanel*>("Picture1");
    QVERIFY(panel);
    QCOMPARE(panel->variant(), NutritionPanel::Variant::Wizard);
    QCOMPARE(panel->label("lblName")->text(), QString("Chocolate Doodle Bar"));
    QCOMPARE(panel->label("lbl1M")->text(), QString("1 Bar"));
    QCOMPARE(panel->label("lbl2M")->text(), QString("100 g"));
    QCOMPARE(panel->label("lblCals")->text(), QString("200"));
    QCOMPARE(panel->label("lblPg")->text(), QString("7.5g"));
    // The sample leaves the protein percentage label empty.
    QCOMPARE(panel->label("lblPP")->text(), QString());
    QVERIFY(d->findChild<QLabel*>("Label1")->text().startsWith("This is real easy.  Just type in the name"));

    // Enter on OK closes it, as a click would.
    d->show();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    QCOMPARE(d->focusWidget(), d->findChild<QPushButton*>("OkCmd"));
    // Return on the focused OK closes the window as a click would.
    QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    QVERIFY(!d->isVisible());
}

void ShellTest::panelShowsWorkedExample() {
    // 1 cup: 200 calories, 10 g fat, 20 mg cholesterol, 150 mg sodium, 15 g carbohydrate,
    // 2.5 g protein; 2 cup in a recipe of 4 servings.
    const IngredientRecord record = ingredient("Example", 1, "cup", 0, "", 200, 10, 20, 150, 15, 2.5f);
    // The frame is the parent for the Additional Information labels, which sit outside the panel.
    QWidget frame;
    NutritionPanel panel(NutritionPanel::Variant::Builder, &frame);
    panel.createAdditionalInformation(&frame);
    QCOMPARE(panel.pos(), QPoint(ui::twips(7875), ui::twips(210)));
    QCOMPARE(panel.size(), QSize(ui::twips(2535), ui::twips(5790)));

    NutritionTotals totals;
    // Two cups of a 1-cup record over 4 servings gives half the record per serving: 100 calories,
    // 5g fat, 10mg cholesterol, 75mg sodium and 7.5g carbohydrate. The 1.25 g of protein shows as
    // "1.2g", and 5 g fat × 9 gives 45 fat calories.
    AccumulateLine(totals, record, "cup", 2, 4);
    panel.ShowTotals(totals);
    const std::pair<const char*, const char*> expected[] = {
        {"lblCals", "100"}, {"lblFCals", "45"}, {"lblFg", "5g"},   {"lblFP", "8%"},
        {"lblCg", "10mg"},  {"lblCP", "3%"},    {"lblSg", "75mg"}, {"lblSP", "3%"},
        {"lblTCg", "7.5g"}, {"lblTCP", "2%"},   {"lblPg", "1.2g"}, {"lblPP", ""},
    };
    for (const auto& [name, text] : expected)
        QCOMPARE(panel.label(name)->text(), QString(text));

    // The shares fit energy from 5 g fat ×9 = 45, 7.5 g carbohydrate ×4 = 30 and 1.2 g protein ×4
    // = 4.8. Over a total of 79.8 that gives 56.4%, 37.6% and 6%.
    panel.ShowAdditionalInformation();
    QCOMPARE(panel.label("Label25")->text(), QString("Additional Information:"));
    QCOMPARE(panel.label("Label24")->text(), QString("56.4% of calories from Fat"));
    QCOMPARE(panel.label("Label23")->text(), QString("37.6% from Carbohydrates"));
    QCOMPARE(panel.label("Label21")->text(), QString("6% from Protein"));
    QCOMPARE(panel.label("Label24")->parentWidget(), &frame);
    // The labels sit in the frame below the panel: its top at 210 twips plus its height of 5790
    // puts its bottom at 6000, and they start at 6510.
    QCOMPARE(panel.label("Label24")->pos(), QPoint(ui::twips(7875), ui::twips(6510)));

    // Clearing empties every value and the fat line but keeps the headings.
    panel.ClearPanel();
    for (const auto& [name, text] : expected)
        QCOMPARE(panel.label(name)->text(), QString());
    QCOMPARE(panel.label("Label24")->text(), QString());
    QCOMPARE(panel.label("Label25")->text(), QString("Additional Information:"));
    QCOMPARE(panel.label("Label4")->text(), QString(" Nutrition Facts"));
}

void ShellTest::additionalInformationAtZeroCalories() {
    const IngredientRecord record = ingredient("Example", 1, "cup", 0, "", 200, 10, 20, 150, 15, 2.5f);
    NutritionTotals totals;
    AccumulateLine(totals, record, "cup", 2, 4);
    // The builder keeps the lines of its last recipe with calories; the viewer and the browser
    // show none.
    for (auto variant :
         {NutritionPanel::Variant::Builder, NutritionPanel::Variant::Viewer, NutritionPanel::Variant::Browser}) {
        QWidget frame;
        NutritionPanel panel(variant, &frame);
        panel.createAdditionalInformation(&frame);
        // Non-zero totals first put text in the lines, so the zero totals that follow show whether
        // each variant keeps or clears them.
        panel.ShowTotals(totals);
        panel.ShowAdditionalInformation();
        QVERIFY(!panel.additionalFatLine()->text().isEmpty());
        panel.ShowTotals(NutritionTotals{});
        panel.ShowAdditionalInformation();
        const bool kept = variant == NutritionPanel::Variant::Builder;
        QCOMPARE(panel.additionalFatLine()->text(), kept ? QString("56.4% of calories from Fat") : QString());
        QCOMPARE(panel.additionalProteinLine()->text(), kept ? QString("6% from Protein") : QString());
    }
}

void ShellTest::browserPanelShowsIngredientFacts() {
    QWidget frame;
    NutritionPanel panel(NutritionPanel::Variant::Browser, &frame);
    panel.createAdditionalInformation(&frame);
    // The Browser variant has its own heading labels.
    QCOMPARE(panel.label("Label19")->text(), QString("Additional Information:"));
    QCOMPARE(panel.label("Label5")->text(), QString("Serving Size"));

    // Leading spaces in the ingredient's name are not shown.
    panel.ShowIngredientFacts(ingredient("  Flour", 1, "cup", 120, "g", 455, 1.2f, 0, 2, 95.4f, 12.9f));
    QCOMPARE(panel.label("lblName")->text(), QString("Flour"));
    QCOMPARE(panel.label("lbl1M")->text(), QString("1 cup"));
    QCOMPARE(panel.label("lbl2M")->text(), QString("120 g"));
    QCOMPARE(panel.label("lblCals")->text(), QString("455"));
    QCOMPARE(panel.label("lblTCg")->text(), QString("95.4g"));

    // With the second measure's weight given as 0 and no unit, lbl2M stays empty.
    panel.ShowIngredientFacts(ingredient("Egg", 1, "Egg", 0, "", 70, 5, 186, 70, 0.6f, 6, -1));
    QCOMPARE(panel.label("lbl1M")->text(), QString("1 Egg"));
    QCOMPARE(panel.label("lbl2M")->text(), QString());
    // A weight with no unit still shows, followed by the separating space: "240 ".
    panel.ShowIngredientFacts(ingredient("Odd", 0.5f, "cup", 240, "", 70, 5, 186, 70, 0.6f, 6));
    QCOMPARE(panel.label("lbl1M")->text(), QString("0.5 cup"));
    QCOMPARE(panel.label("lbl2M")->text(), QString("240 "));
}

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
