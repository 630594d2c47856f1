// The program on data files it did not write: damaged, oversized or arbitrary Ing.dat and
// Recipe.Dat. It starts, lists what it can read, shows every recipe and ingredient it lists
// (numbers on every panel, every stored line of a recipe it can load, the name of each
// ingredient), and neither crashes nor hangs (a hang ends in CTest's timeout).

#include "ModalHelper.h"

#include "model/CodePage.h"
#include "store/RecipeDisplay.h"
#include "store/RecipeStore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include <random>

using namespace saporel;
using namespace saporel::test;

namespace {

// Answers every message box with its default (or only) button and records its title; the
// hostile files decide how many there are, so none is expected in advance.
class AnyBoxAnswerer : public QObject {
  public:
    // Polls every 10 ms for the active modal widget. Each new one has its title recorded and gets
    // one queued answer, so the test never blocks on a box, however many the damaged files cause.
    AnyBoxAnswerer() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            // Skips while no modal widget is up, and skips the one already answered, so a box
            // whose answer is still queued is not queued again on the next tick.
            if (!w || !w->isVisible() || w == m_handling) return;
            m_handling = w;
            titles << w->windowTitle();
            // The box may close or be deleted before the queued call runs; the guard then reads
            // null and the call does nothing.
            QPointer<QWidget> guard(w);
            // Queued with zero delay on the box as context, so the answer is given from inside the
            // box's own event loop, after its exec has started.
            QTimer::singleShot(0, w, [guard] {
                if (!guard) return;
                if (auto* box = qobject_cast<QMessageBox*>(guard.data())) {
                    // Prefers the default button and falls back on the escape button. A box with
                    // neither is ended with done(0).
                    QAbstractButton* button = box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton())
                                                                   : box->escapeButton();
                    if (button)
                        button->click();
                    else
                        box->done(0);
                } else if (auto* dialog = qobject_cast<QDialog*>(guard.data())) {
                    // Any other dialog is refused, as Escape would.
                    dialog->reject();
                } else {
                    // A modal widget that is no dialog is simply closed.
                    guard->close();
                }
            });
        });
        // Runs from construction, so the answerer must exist before the program starts if it is to
        // catch the boxes shown at start-up.
        m_timer.start();
    }
    // Read by lookAtEverything before and after each recipe is shown, to tell whether that recipe
    // caused a box.
    QStringList titles;

  private:
    UnexpectedModalGuard::Pause m_answering; // this answerer takes the place of a ModalHelper
    QTimer m_timer;
    // The widget last answered; compared by pointer only.
    QPointer<QWidget> m_handling;
};

// Seeded, so each row gets the same bytes on every run; only the low 8 bits of each draw are kept.
QByteArray randomBytes(int size, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

QByteArray flour() {
    return makeIngredient("Flour", 1, "cup", 120, "g", 455, 1.2f, 0, 3, 95.4f, 12.9f);
}

// Reserves 146 bytes a record, the record size the data rows also count in. Flour comes last, so
// count records give count + 1 entries, e.g. 40000 gives the 40001 expected.
QByteArray manyIngredients(int count) {
    QByteArray bytes;
    bytes.reserve(count * 146);
    for (int i = 0; i < count; ++i)
        bytes += makeIngredient(QStringLiteral("Ingredient %1").arg(i), 1, "cup", 100, "g", i % 900, 1, 2, 3, 4, 5);
    return bytes + flour();
}

// Stores a subheading and then `lines` Flour lines, so a recipe has lines + 1 stored lines: Soup
// with 3 shows 4, a soup with 6 shows 7.
std::string soupRecipe(const QString& name, int lines) {
    std::vector<std::string> stored{makeSubHeadingLine("Base")};
    for (int i = 0; i < lines; ++i)
        stored.push_back(makeIngredientLine("Flour", i % 2 == 0, i % 2 ? "2.5" : "1 1/2", "cup"));
    return makeRecipe(name, "4", stored, "Stir.\r\nServe hot.");
}

QByteArray bytesOf(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A figure of the Nutrition Facts panel: empty, or a number with its unit.
bool isFigure(const QString& text) {
    // An optional minus sign, digits, an optional decimal part and an optional unit of g, mg or %;
    // the empty string also matches. "12.5g" passes, "1e9" or "nan" does not.
    static const QRegularExpression figure(QStringLiteral("^(-?[0-9]+(\\.[0-9]+)?(g|mg|%)?)?$"));
    return figure.match(text).hasMatch();
}

void checkPanelFigures(TestProgram& p, QWidget* window, const QString& what) {
    for (const char* name : {"lblCals", "lblFCals", "lblFg", "lblFP", "lblCg", "lblCP", "lblSg", "lblSP", "lblTCg",
                             "lblTCP", "lblPg", "lblPP"}) {
        const QLabel* label = p.find<QLabel>(name, window);
        // A label missing from the window fails with its name.
        QVERIFY2(label, name);
        QVERIFY2(isFigure(label->text()),
                 qPrintable(QStringLiteral("%1: %2 is \"%3\"").arg(what, name, label->text())));
    }
}

// Everything a cook can look at: every recipe in the viewer (its panel shows numbers, and its
// list every stored line unless the viewer said it could not load the recipe), every ingredient
// in the browser (its name, and numbers on its panel), and each of the first ingredients picked
// in the builder.
void lookAtEverything(TestProgram& p, const AnyBoxAnswerer& answerer) {
    p.click("Vimg");
    auto* recipes = p.find<QComboBox>("RecipeLst", p.viewFrm());
    QVERIFY(recipes);
    auto* shownLines = p.find<QListWidget>("R_IngLst", p.viewFrm());
    QVERIFY(shownLines);
    for (int i = 0; i < recipes->count(); ++i) {
        // The title count before the recipe is chosen; a box shown while choosing it raises the
        // count.
        const qsizetype complaints = answerer.titles.size();
        recipes->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QString name = recipes->itemText(i);
        checkPanelFigures(p, p.viewFrm(), name);
        // QVERIFY2 only returns from checkPanelFigures, so the loop stops here at the first
        // failing recipe.
        if (QTest::currentTestFailed()) return;
        // The number of stored lines is taken from the book's own copy of the recipe body; a body
        // that cannot be split counts as zero lines.
        const RecipeBodyParts parts = splitRecipeBody(FindRecipeBody(p.book().recipes(), saporel::fromQString(name)));
        const int stored = parts.readable ? static_cast<int>(splitStoredLines(parts.LineSection).size()) : 0;
        // With no complaint the viewer must show every stored line. After a complaint it may show
        // fewer, never more.
        if (answerer.titles.size() == complaints)
            QVERIFY2(
                shownLines->count() == stored,
                qPrintable(QStringLiteral("%1: %2 lines shown of %3").arg(name).arg(shownLines->count()).arg(stored)));
        else
            QVERIFY2(shownLines->count() <= stored, qPrintable(name));
    }
    p.click("SIimg");
    auto* stored = p.find<QListWidget>("IngLst", p.deleteIngFrm());
    QVERIFY(stored);
    auto* shownName = p.find<QLabel>("lblName", p.deleteIngFrm());
    QVERIFY(shownName);
    // Only the first 400 rows, which bounds the time the 40,001-entry row takes.
    for (int i = 0; i < stored->count() && i < 400; ++i) {
        stored->setCurrentRow(i);
        // The ingredient the browser holds must match both the name label and the list row, with
        // surrounding spaces ignored.
        const QString name = saporel::toQString(p.deleteIngFrm()->browsedIngredient().Name);
        QVERIFY2(shownName->text().trimmed() == name.trimmed(),
                 qPrintable(QStringLiteral("row %1: \"%2\" shown for \"%3\"").arg(i).arg(shownName->text(), name)));
        QVERIFY2(stored->item(i)->text().trimmed() == name.trimmed(), qPrintable(name));
        checkPanelFigures(p, p.deleteIngFrm(), name);
        if (QTest::currentTestFailed()) return;
    }
    // In the builder each of the first ingredients goes into a recipe line, so its figures
    // reach the panel's sums.
    p.click("ARimg");
    auto* picks = p.find<QListWidget>("IngLst", p.calcFrm());
    QVERIFY(picks);
    // The name is given and confirmed before any line is added.
    p.find<QLineEdit>("NameTxt", p.calcFrm())->setText("Hostile");
    p.find<QAbstractButton>("OkCmd", p.calcFrm())->click();
    for (int i = 0; i < picks->count() && i < 40; ++i) {
        picks->setCurrentRow(i);
        // Quantities run 1 to 9 in turn.
        p.find<QScrollBar>("OnesVs", p.calcFrm())->setValue(1 + i % 9);
        auto* measures = p.find<QComboBox>("MeasureLst", p.calcFrm());
        // A damaged record can offer no measure; the index then stays as it is.
        if (measures->count() > 0) measures->setCurrentIndex(i % measures->count());
        p.find<QAbstractButton>("Addcmd", p.calcFrm())->click();
    }
    QCoreApplication::processEvents();
    checkPanelFigures(p, p.calcFrm(), "the builder");
}

} // namespace

class HostileFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void startsAndShowsWhatItCan_data();
    void startsAndShowsWhatItCan();
    void recipeFileOverTheOldLimitShowsEveryRecipe();
};

// Each row pairs an ingredient file and a recipe file with the entry count both ingredient lists
// must show and the recipe names the viewer must find.
void HostileFilesTest::startsAndShowsWhatItCan_data() {
    QTest::addColumn<QByteArray>("ingDat");
    QTest::addColumn<QByteArray>("recipeDat");
    QTest::addColumn<int>("ingredients");     // entries in each ingredient list
    QTest::addColumn<QStringList>("recipes"); // names the viewer must list (more may be listed)

    const std::string soup = soupRecipe("Soup", 3);
    const std::string pie = soupRecipe("Pie", 5);
    // One 8-byte sequence repeated 300 times, 2400 bytes.
    QByteArray outOfOrder;
    for (int i = 0; i < 300; ++i)
        outOfOrder += QByteArray("\xDF\xC6\xA7\xAE\xBF\xC8\x90\xCE", 8);
    QByteArray onlyMarks;
    // Cycles through the 13 entries of RecipeMarks, 2000 marks in all.
    for (int i = 0; i < 2000; ++i)
        onlyMarks += RecipeMarks[i % 13];

    // One whole record and the first 73 bytes of a second: only the whole one is listed.
    QTest::newRow("trailing partial record") << flour() + flour().left(73) << QByteArray() << 1 << QStringList();
    QTest::newRow("40,000 records") << manyIngredients(40000) << QByteArray() << 40001 << QStringList();
    // 300 whole records plus 17 stray bytes give 300 entries, whatever the records hold.
    QTest::newRow("arbitrary ingredient bytes")
        << randomBytes(146 * 300 + 17, 3) << QByteArray() << 300 << QStringList();
    // Five records with every byte 0xFF are still five entries.
    QTest::newRow("ingredients of all ones") << QByteArray(146 * 5, '\xFF') << QByteArray() << 5 << QStringList();
    QTest::newRow("empty recipe file") << flour() << QByteArray() << 1 << QStringList();
    QTest::newRow("1-byte recipe file") << flour() << QByteArray("\xAE") << 1 << QStringList();
    // Both recipes are listed though the file lacks its last CR LF; the order is not checked.
    QTest::newRow("no final CR LF") << flour() << bytesOf(soup + pie) << 1 << QStringList{"Pie", "Soup"};
    QTest::newRow("arbitrary recipe bytes") << flour() << randomBytes(60000, 9) << 1 << QStringList();
    // A damaged recipe between two whole ones: Soup and Pie must be listed, and nothing is
    // required of the damaged one.
    QTest::newRow("missing name end") << flour()
                                      << bytesOf(soup +
                                                 "\xAE"
                                                 "Broken4\xC8\xC6\xBF\xDF" +
                                                 pie + "\r\n")
                                      << 1 << QStringList{"Pie", "Soup"};
    // The damaged recipe runs to the end of the file; only Soup is required.
    QTest::newRow("missing recipe end") << flour()
                                        << bytesOf(soup + "\xAE"
                                                          "Broken\xA7"
                                                          "4\xC8\xCE"
                                                          "Flour\xCF\xBC"
                                                          "1\xCA"
                                                          "cup\r\n")
                                        << 1 << QStringList{"Soup"};
    // A recipe body without its inner marks is still listed by name, alongside Soup and Pie.
    QTest::newRow("body without its marks") << flour()
                                            << bytesOf(soup +
                                                       "\xAE"
                                                       "Bare\xA7"
                                                       "just text\xDF" +
                                                       pie + "\r\n")
                                            << 1 << QStringList{"Bare", "Pie", "Soup"};
    QTest::newRow("line without its end mark") << flour()
                                               << bytesOf(std::string("\xAE"
                                                                      "Odd\xA7"
                                                                      "2\xC8\xCE"
                                                                      "Flour\xCF\xBC"
                                                                      "1\xCA"
                                                                      "cup\xC6\xBF"
                                                                      "Go.\xDF\r\n"))
                                               << 1 << QStringList{"Odd"};
    QTest::newRow("markers out of order") << flour() << outOfOrder << 1 << QStringList();
    QTest::newRow("only markers") << flour() << onlyMarks << 1 << QStringList();
    // 64 records' worth of random bytes give 64 entries.
    QTest::newRow("both files arbitrary") << randomBytes(146 * 64, 21) << randomBytes(40000, 22) << 64 << QStringList();
}

void HostileFilesTest::startsAndShowsWhatItCan() {
    QFETCH(QByteArray, ingDat);
    QFETCH(QByteArray, recipeDat);
    QFETCH(int, ingredients);
    QFETCH(QStringList, recipes);

    // Created before the program, so any start-up box is answered and recorded; none is allowed.
    AnyBoxAnswerer answerer;
    TestProgram p(ingDat, recipeDat);
    QVERIFY2(answerer.titles.isEmpty(), qPrintable("start-up showed: " + answerer.titles.join(", ")));
    QVERIFY(p.main().isVisible());
    QCOMPARE(p.find<QListWidget>("IngLst", p.calcFrm())->count(), ingredients);
    QCOMPARE(p.find<QListWidget>("IngLst", p.deleteIngFrm())->count(), ingredients);
    auto* recipeList = p.find<QComboBox>("RecipeLst", p.viewFrm());
    // The viewer lists exactly as many recipes as the book read.
    QCOMPARE(recipeList->count(), static_cast<int>(p.book().recipes().size()));
    for (const QString& name : recipes)
        QVERIFY2(recipeList->findText(name) >= 0, qPrintable(name));

    lookAtEverything(p, answerer);
    if (QTest::currentTestFailed()) return;

    // A well-formed recipe among the damage is shown whole.
    if (recipes.contains("Soup")) {
        p.click("Vimg");
        recipeList->setCurrentIndex(recipeList->findText("Soup"));
        // Soup's subheading and its 3 lines.
        QCOMPARE(p.find<QListWidget>("R_IngLst", p.viewFrm())->count(), 4);
        QCOMPARE(p.find<QLabel>("TitleLbl", p.viewFrm())->text(), QStringLiteral("Soup"));
    }
    // Only the viewer's own complaint about an unreadable recipe may have appeared.
    for (const QString& title : answerer.titles)
        QCOMPARE(title, QStringLiteral("Error"));
    // Looking changes no file.
    QCOMPARE(p.fileBytes("Ing.dat"), ingDat);
    QCOMPARE(p.fileBytes("Recipe.Dat"), recipeDat);
}

// Past the 32,767 bytes a 16-bit length could hold: every recipe is listed and the last one
// in the file shows whole.
void HostileFilesTest::recipeFileOverTheOldLimitShowsEveryRecipe() {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += soupRecipe(QStringLiteral("Soup %1").arg(i, 3, 10, QLatin1Char('0')), 6);
    QVERIFY(text.size() > 32767);
    AnyBoxAnswerer answerer;
    TestProgram p(flour(), bytesOf(text + "\r\n"));
    auto* recipeList = p.find<QComboBox>("RecipeLst", p.viewFrm());
    QCOMPARE(recipeList->count(), 400);
    p.click("Vimg");
    recipeList->setCurrentIndex(recipeList->findText("Soup 399"));
    // The subheading and 6 lines of the last recipe.
    QCOMPARE(p.find<QListWidget>("R_IngLst", p.viewFrm())->count(), 7);
    // The directions may be either text widget. The stored CR LF reads as a single newline.
    QCOMPARE(p.find<QPlainTextEdit>("DirectionsTxt", p.viewFrm())
                 ? p.find<QPlainTextEdit>("DirectionsTxt", p.viewFrm())->toPlainText()
                 : p.find<QTextEdit>("DirectionsTxt", p.viewFrm())->toPlainText(),
             QStringLiteral("Stir.\nServe hot."));
    // A long file must show no box at all.
    QVERIFY2(answerer.titles.isEmpty(), qPrintable(answerer.titles.join(", ")));
}

QTEST_MAIN(HostileFilesTest)
#include "tst_hostile.moc"
