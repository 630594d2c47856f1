// Importing a recipe into the builder: a pasted recipe read, reviewed with the keyboard and
// added, then saved; what the table shows against what the builder counts; keys that must not
// add; Cancel and a failed write; saved web pages of different shapes; junk.

#include "FullDisk.h"
#include "WindowTest.h"

#include "builder/CalcFrm.h"
#include "builder/ImportTableModel.h"
#include "builder/RecipeImport.h"
#include "common/Text.h"
#include "model/FoodTable.h"
#include "store/IngredientRecord.h"
#include "store/IngredientTable.h"
#include "store/QuantitySelector.h"
#include "store/RecipeDisplay.h"
#include "ui/FoodLookup.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;

namespace {

using Col = ImportTableModel::Column;

// Concatenates the encoded bytes of each record in order, giving an ingredient file image that
// TestProgram can start from; an empty vector gives an empty array.
QByteArray bytesOf(const std::vector<IngredientRecord>& records) {
    QByteArray out;
    for (const IngredientRecord& r : records) {
        const IngredientBytes bytes = encodeIngredient(r);
        out += QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }
    return out;
}

// Eggs are stored, counted by the large egg.
QByteArray storedEggs() {
    // One large egg weighs 50 g and has 72 calories, so the tests below expect 144 for two large
    // eggs, 216 for three, and 3 for 2 g (2/50 of 72 is 2.88).
    IngredientRecord eggs;
    eggs.Name = "Eggs";
    eggs.Qty1 = 1;
    eggs.Measure1 = "large";
    eggs.Qty2 = 50;
    eggs.Measure2 = "g";
    eggs.Calories = 72;
    // The measure kind is derived from the two measures, as the program derives it, rather than
    // set by hand.
    eggs.MeasureKind = computeMeasureKind(eggs.Measure1, eggs.Measure2);
    eggs.UniqueMeasure = -1;
    return bytesOf({eggs});
}

// Six table rows come from this text: the three lines under Ingredients, the sub heading, the
// second flour line and the salt. The title, the serving count and the two Method lines fill the
// dialog's other fields.
const char* const Pancakes = "Sunday Pancakes\n"
                             "Serves 4\n"
                             "\n"
                             "Ingredients\n"
                             "1 1/2 cups all-purpose flour\n"
                             "2 large eggs\n"
                             "1 cup whole milk\n"
                             "For the topping:\n"
                             "2 tbsp all-purpose flour\n"
                             "salt to taste\n"
                             "\n"
                             "Method\n"
                             "Whisk everything together.\n"
                             "Fry in a hot pan.\n";

// Every lookup here goes by object name, so renaming a widget in the dialog or builder makes
// findChild return null and the test crash rather than fail.
QTableView* tableOf(QDialog* d) {
    return d->findChild<QTableView*>("ImportTbl");
}

// Reads the display text of a cell, so numbers come back as the table formats them: "144", not
// 144.
QString cell(QTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}

// Each row's text in one column, top to bottom; an empty model gives an empty list.
QStringList column(QTableView* table, int c) {
    QStringList cells;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        cells << cell(table, r, c);
    return cells;
}

// The sum of the Calories column over the rows not left out.
long caloriesShown(QTableView* table) {
    // Rows whose Note begins "left out" are skipped, mirroring what the dialog's total label
    // should count.
    long sum = 0;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        if (!cell(table, r, Col::NoteCol).startsWith("left out")) sum += cell(table, r, Col::CaloriesCol).toLong();
    return sum;
}

QString total(QDialog* d) {
    return d->findChild<QLabel*>("ImportTotalLbl")->text();
}

// Walks the file in 146-byte strides, decoding a record at each and trimming the padding from its
// name. A trailing piece shorter than 146 bytes is skipped.
std::vector<std::string> namesIn(const QByteArray& ingDat) {
    std::vector<std::string> names;
    for (qsizetype at = 0; at + 146 <= ingDat.size(); at += 146)
        names.push_back(
            trimSpaces(decodeIngredient(reinterpret_cast<const unsigned char*>(ingDat.constData() + at)).Name));
    return names;
}

// The Ok role button of the box is the dialog's add button, whatever its caption.
QPushButton* addButton(QDialog* d) {
    return d->findChild<QDialogButtonBox*>("ImportButtons")->button(QDialogButtonBox::Ok);
}

void paste(QDialog* d, const QString& text) {
    // Setting the text alone is not relied on; readNow is called so the table is filled before the
    // next line of the test runs.
    d->findChild<QPlainTextEdit*>("ImportTxt")->setPlainText(text);
    static_cast<RecipeImport*>(d)->readNow();
}

// The cell made current in the table, which takes the keys.
void goTo(QTableView* table, int row, int column) {
    // Focus is set first so that key clicks sent to the table reach it; the comparison stops the
    // test at once if the window does not hold focus.
    table->setFocus();
    table->setCurrentIndex(table->model()->index(row, column));
    QCOMPARE(QApplication::focusWidget(), table);
}

// F2 on the cell, the text typed over what it held, Return.
void typeIntoCell(QTableView* table, int row, int column, const QString& text) {
    // F2 opens the item editor, which takes focus; the check below makes sure the typed keys go to
    // that editor and not to the table.
    goTo(table, row, column);
    QTest::keyClick(table, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != table);
    QTest::keyClicks(editor, text);
    // Return commits the edit, which makes the model work the row out again before the next
    // comparison.
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell is committed once the event loop runs, as after a real key.
    QTRY_COMPARE(QApplication::focusWidget(), table);
}

// The builder's recipe lines as the list shows them, blanks run together.
QStringList builderLines(CalcFrm* builder) {
    QStringList lines;
    // Items are simplified because the builder pads the quantity, unit and name with runs of
    // spaces (see "3  large     Eggs" below).
    auto* list = builder->findChild<QListWidget*>("R_IngLst");
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text().simplified();
    return lines;
}

// Starts the import from the builder with Ctrl+I, as the cook does.
void openImport(TestProgram& p) {
    p.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.main()));
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
}

} // namespace

// Each private slot is one test case, run by QTEST_MAIN in declaration order. WindowTest supplies
// modals(), whose expected dialogs and message boxes are answered in the order they are queued.
class ImportTest : public WindowTest {
    Q_OBJECT
  private slots:
    void pastedRecipeReviewedThenSaved();
    void tableAgreesWithTheBuilderOverStoredNamesakes();
    void returnNeverAdds();
    void choosingAnIngredientForARow();
    void rowsThatWantALook();
    void cancelAndFailedWriteChangeNothing();
    // Supplies the rows for savedPages: a file name and the title, servings, food column and
    // directions expected from it.
    void savedPages_data();
    void savedPages();
    void filesWithoutARecipe();
    void aLargeFileSaysWhereItCameFromAndWhatWasCut();
    void junkNeverBreaksTheDialog();
    void unstorableCharactersBecomePlain();
    void intoARecipeUnderWayOnlyTheLines();
    void droppedFileOrText();
};

void ImportTest::pastedRecipeReviewedThenSaved() {
    // The ingredient file starts with the eggs record alone; the second argument is empty.
    TestProgram p(storedEggs(), QByteArray());
    CalcFrm* builder = p.calcFrm();
    auto* importBtn = builder->findChild<QPushButton*>("ImportRecipeBtn");
    QVERIFY(importBtn);
    QCOMPARE(importBtn->text(), QString("Import Recipe\u2026"));
    QCOMPARE(importBtn->shortcut(), QKeySequence("Ctrl+I"));

    ModalHelper& m = modals();
    m.expectDialog("RecipeImport", [](QDialog* d) {
        QCOMPARE(d->windowTitle(), QString("Import Recipe"));
        const QSize room = d->screen()->availableGeometry().size();
        QVERIFY2(d->width() <= room.width() && d->height() <= room.height(), "the dialog fits on the screen");
        QTableView* table = tableOf(d);
        QStringList headers;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            headers << table->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, QStringList({"Line", "Quantity", "Unit", "Food", "Ingredient", "Source", "Amount", "Calories",
                                       "Note"}));
        QCOMPARE(addButton(d)->text(), QString("&Add to Recipe"));
        paste(d, Pancakes);
        // Quantities keep the recipe's own text ("1 1/2"), while units are normalised: "cups"
        // becomes "cup" and "tbsp" becomes "tbs". The sub heading and the salt have no quantity.
        QCOMPARE(column(table, Col::QuantityCol), QStringList({"1 1/2", "2", "1", "", "2", ""}));
        QCOMPARE(column(table, Col::UnitCol), QStringList({"cup", "large", "cup", "", "tbs", ""}));
        const QStringList sources = column(table, Col::SourceCol);
        // Flour is not stored, so it comes from the USDA table and is marked as a new record.
        QVERIFY2(sources[0].startsWith("USDA 20") && sources[0].endsWith(", new"), qPrintable(sources[0]));
        QCOMPARE(sources[1], QString("stored"));
        QCOMPARE(cell(table, 1, Col::AmountCol), QString("2 large"));
        QCOMPARE(cell(table, 1, Col::CaloriesCol), QString("144"));
        QCOMPARE(cell(table, 3, Col::NoteCol), QString("sub heading"));
        QCOMPARE(cell(table, 3, Col::FoodCol), QString("For the topping"));
        QCOMPARE(cell(table, 3, Col::LineCol), QString());
        // The look mark is put before the line's text only on rows that need attention, such as
        // the salt with no amount.
        QCOMPARE(cell(table, 5, Col::LineCol), ImportTableModel::LookMark + "salt to taste");
        QCOMPARE(cell(table, 5, Col::NoteCol), QString("no amount"));
        QCOMPARE(d->findChild<QLineEdit*>("ImportTitleTxt")->text(), QString("Sunday Pancakes"));
        QCOMPARE(d->findChild<QLineEdit*>("ImportServingsTxt")->text(), QString("4"));
        // The total label must equal the sum over counted rows, so table and label cannot drift
        // apart.
        QCOMPARE(total(d), QStringLiteral("Calories in all: %1").arg(caloriesShown(table)));

        // A corrected quantity is worked out again, its calories with it and the total.
        const QString milkBefore = cell(table, 2, Col::CaloriesCol);
        // Milk changes from 1 cup to 2, so its calories must exactly double; the equality below
        // holds only if the calories are scaled from the same portion.
        typeIntoCell(table, 2, Col::QuantityCol, "2");
        QCOMPARE(cell(table, 2, Col::AmountCol), QString("2 cup"));
        QCOMPARE(cell(table, 2, Col::CaloriesCol).toInt(), 2 * milkBefore.toInt());
        QCOMPARE(total(d), QStringLiteral("Calories in all: %1").arg(caloriesShown(table)));

        // Delete leaves the milk out, "Leave Out" the salt; neither counts.
        goTo(table, 2, Col::FoodCol);
        const long before = caloriesShown(table);
        // Delete on a row leaves it out rather than removing it, so the row count stays six and
        // the total drops by the milk's new, doubled calories.
        QTest::keyClick(table, Qt::Key_Delete);
        QVERIFY(cell(table, 2, Col::NoteCol).startsWith("left out"));
        QCOMPARE(total(d), QStringLiteral("Calories in all: %1").arg(before - 2 * milkBefore.toInt()));
        goTo(table, 5, Col::FoodCol);
        d->findChild<QPushButton*>("ImportLeaveOutBtn")->click();
        QVERIFY(cell(table, 5, Col::NoteCol).startsWith("left out"));
        // After the Leave Out button the keys return to the table, and with no row left wanting a
        // look the status line is empty.
        QCOMPARE(QApplication::focusWidget(), table);
        QCOMPARE(d->findChild<QLabel*>("ImportStatusLbl")->text(), QString());
        // Ctrl+Return adds the recipe. Because no row wants a look, no "Rows to Check" question is
        // asked and the dialog closes.
        QTest::keyClick(table, Qt::Key_Return, Qt::ControlModifier);
    });
    openImport(p);
    m.verifyAllAnswered();

    // The flour is one new record though two lines use it; the milk left out is not stored.
    const std::vector<std::string> names = namesIn(p.fileBytes("Ing.dat"));
    // Eggs were already stored. The two flour lines share one new record, and the milk that was
    // left out gets none, so the file holds two names.
    QCOMPARE(names.size(), std::size_t(2));
    QCOMPARE(names[0], std::string("Eggs"));
    QCOMPARE(p.book().ingredients().size(), std::size_t(2));
    // The USDA food brings the further figures of the full label with it.
    const saporel::ExtraNutrients* flourFigures = p.book().nutrientFigures().find(names[1]);
    QVERIFY(flourFigures && (*flourFigures)[saporel::Extra::Fibre].has_value());

    const QStringList lines = builderLines(builder);
    QCOMPARE(lines.size(), 5); // two lines, a blank line and the sub heading, one line
    // Index 2 is the blank line the builder puts before the sub heading; index 4 is the second
    // flour line.
    QVERIFY2(lines[1] == "2 large Eggs" && lines[3] == "For the topping", qPrintable(lines.join('|')));
    QVERIFY(!lines.join('|').contains("Milk", Qt::CaseInsensitive));
    QCOMPARE(builder->findChild<QLineEdit*>("NameTxt")->text(), QString("Sunday Pancakes"));
    QCOMPARE(builder->findChild<QLabel*>("ServingsLbl")->text(), QString("4"));
    QCOMPARE(builder->findChild<QPlainTextEdit*>("DirectionsTxt")->toPlainText(),
             QString("Whisk everything together.\nFry in a hot pan."));

    // Pressing cmdFinish saves and shows this box, which the queue answers with Ok.
    m.expect("Done", "Sunday Pancakes has been saved. To view or print this recipe, press the View Recipe button.",
             QMessageBox::Ok);
    builder->findChild<QPushButton*>("cmdFinish")->click();
    m.verifyAllAnswered();
    const QByteArray recipe = p.fileBytes("Recipe.Dat");
    // The byte markers around the name, servings and ingredient fields are compared as written.
    // The directions' line break is stored as CR LF, as the next check shows.
    QVERIFY(recipe.startsWith("\xAE"
                              "Sunday Pancakes\xA7"
                              "4\xC8"));
    QVERIFY(recipe.contains("\xCE"
                            "Eggs\xCF\xBC"
                            "2\xCA"
                            "large\x90"));
    QVERIFY(recipe.contains(QByteArray::fromStdString(names[1])));
    QVERIFY(recipe.contains("Whisk everything together.\r\nFry in a hot pan.\xDF"));
}

void ImportTest::tableAgreesWithTheBuilderOverStoredNamesakes() {
    // The onion and the milk are stored as the lookup stores them: the onion by the medium one,
    // the milk by the cup.
    QString why;
    // The shared table is loaded once; if it cannot be, why holds the reason and the test stops.
    const FoodTable* foods = sharedFoodTable(&why);
    QVERIFY2(foods, qPrintable(why));
    // Finds a food by key and returns the record mapped from its first portion whose measure
    // starts with the given word; if there is no match it returns an empty record, which the check
    // below rejects.
    const auto portionRecord = [&](const char* ndb, const char* measure) {
        const Food* food = foods->database.findByNdb(ndb);
        for (std::size_t i = 0; food && i < food->portionCount; ++i)
            if (foods->database.measureOf(foods->database.portionsBegin(*food)[i]).rfind(measure, 0) == 0)
                return mapPortion(foods->database, *food, i).record;
        return IngredientRecord{};
    };
    const IngredientRecord onion = portionRecord("11282", "medium");
    const IngredientRecord milk = portionRecord("01077", "cup");
    QVERIFY(!onion.Name.empty() && !milk.Name.empty());
    // Both records are stored exactly as the lookup would store them, so the import should find
    // them as namesakes rather than create new ones.
    const QByteArray stored = bytesOf({onion, milk});
    TestProgram p(stored, QByteArray());
    CalcFrm* builder = p.calcFrm();

    QStringList shown; // Amount and Ingredient of every row, as the builder's line should read
    long caloriesInTable = 0;
    ModalHelper& m = modals();
    m.expectDialog("RecipeImport", [&](QDialog* d) {
        paste(d, "Farmhouse Supper\n"
                 "Ingredients\n"
                 "1 large onion, chopped\n"
                 "2 cups whole milk\n"
                 "250 ml whole milk\n"
                 "8 pork sausages\n"
                 "1 1/2 cups all-purpose flour\n"
                 "1 onion\n");
        QTableView* table = tableOf(d);
        // Without an Ingredients heading or sub heading among the six lines, each becomes one row.
        QCOMPARE(table->model()->rowCount(), 6);
        // The large onion is the stored one, by its weight; the sausages are new.
        QCOMPARE(cell(table, 0, Col::SourceCol), QString("stored"));
        // The stored onion is counted by the medium one, so the large onion is converted by weight
        // and shown in grams.
        QCOMPARE(cell(table, 0, Col::AmountCol), QString("150 g"));
        QCOMPARE(cell(table, 1, Col::SourceCol), QString("stored"));
        QVERIFY(cell(table, 3, Col::SourceCol).endsWith(", new"));
        for (int r = 0; r < 6; ++r) {
            // Amount and Ingredient, joined and simplified, should be exactly what the builder's
            // list shows for that line after adding.
            shown << (cell(table, r, Col::AmountCol) + " " + cell(table, r, Col::IngredientCol)).simplified();
            caloriesInTable += cell(table, r, Col::CaloriesCol).toLong();
        }
        QCOMPARE(total(d), QStringLiteral("Calories in all: %1").arg(caloriesInTable));
        // The Add button is clicked directly. No row here wants a look, so no question is
        // expected.
        addButton(d)->click();
    });
    openImport(p);
    m.verifyAllAnswered();

    // Line by line what the table showed, and at one serving the same calories in all.
    QCOMPARE(builderLines(builder), shown);
    // No serving count was given, so the builder keeps 1 and its calorie label must equal the
    // table's whole total.
    QCOMPARE(builder->findChild<QLabel*>("ServingsLbl")->text(), QString("1"));
    QCOMPARE(builder->findChild<QLabel*>("lblCals")->text(), QString::number(caloriesInTable));
    // Every line names an ingredient that is stored now.
    const std::vector<std::string> names = namesIn(p.fileBytes("Ing.dat"));
    for (const RecipeLine& line : builder->draft().lines)
        QVERIFY2(p.book().ingredients().findIgnoreCase(lineIngredientName(line.stored)) >= 0, line.shown.c_str());
    // New records are appended, so the bytes that were already in the file must be unchanged at
    // its start.
    QCOMPARE(p.fileBytes("Ing.dat").left(stored.size()), stored);
}

void ImportTest::returnNeverAdds() {
    TestProgram p(storedEggs(), QByteArray());
    ModalHelper& m = modals();
    m.expectDialog("RecipeImport", [](QDialog* d) {
        paste(d, Pancakes);
        QTableView* table = tableOf(d);
        // Return on a cell moves to the next row.
        goTo(table, 0, Col::FoodCol);
        // Plain Return in the table moves down one row, from 0 to 1; only Ctrl+Return adds.
        QTest::keyClick(table, Qt::Key_Return);
        QVERIFY(d->isVisible());
        QCOMPARE(table->currentIndex().row(), 1);
        // A keyboard search in a column that cannot be edited, then Return.
        QTest::keyClicks(table, "whole");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(d->isVisible());
        // Return in the title goes on to the next field.
        auto* title = d->findChild<QLineEdit*>("ImportTitleTxt");
        title->setFocus();
        QTest::keyClick(title, Qt::Key_Return);
        QVERIFY(d->isVisible());
        QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit*>("ImportServingsTxt"));
        // Enter on the keypad behaves like Return; the result is still Rejected, which shows the
        // dialog was not accepted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QVERIFY(d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        // Escape rejects the dialog. The checks after openImport confirm the file and the builder
        // list are untouched.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    openImport(p);
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Ing.dat"), storedEggs());
    QCOMPARE(builderLines(p.calcFrm()), QStringList());
}

void ImportTest::choosingAnIngredientForARow() {
    TestProgram p(storedEggs(), QByteArray());
    // The dialog is built and shown directly, without the builder's Ctrl+I, so the test drives it
    // and its nested modals from outside any callback.
    RecipeImport dialog(p.book(), false, p.calcFrm());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    paste(&dialog, "Ingredients\n3 duck eggs\n1 cup whole milk\n");
    QTableView* table = tableOf(&dialog);
    // Duck eggs are not stored, so the import matches them to a USDA food first.
    QVERIFY(cell(table, 0, Col::SourceCol).startsWith("USDA"));

    // F1 gives the dialog's own help; the keys come back to the table.
    ModalHelper& m = modals();
    m.expectDialog("ImportHelp", [](QDialog* help) { help->accept(); });
    goTo(table, 0, Col::FoodCol);
    QTest::keyClick(table, Qt::Key_F1);
    m.verifyAllAnswered();
    QTRY_COMPARE(QApplication::focusWidget(), table);

    // Ctrl+L on the row: the stored eggs; they stay through corrections of quantity and unit.
    m.expectDialog("ChooseIngredient", [](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("ChooseIngLst");
        QCOMPARE(QApplication::focusWidget(), list);
        // The list opens with focus; picking the stored Eggs and pressing Return chooses it for
        // the row.
        list->setCurrentItem(list->findItems("Eggs", Qt::MatchExactly).constFirst());
        QTest::keyClick(list, Qt::Key_Return);
    });
    goTo(table, 0, Col::FoodCol);
    QTest::keyClick(table, Qt::Key_L, Qt::ControlModifier);
    m.verifyAllAnswered();
    QCOMPARE(cell(table, 0, Col::IngredientCol), QString("Eggs"));
    // Three large eggs at 72 calories each give 216.
    QCOMPARE(cell(table, 0, Col::CaloriesCol), QString("216"));
    typeIntoCell(table, 0, Col::QuantityCol, "2");
    QCOMPARE(cell(table, 0, Col::IngredientCol), QString("Eggs"));
    // The chosen record stays while the quantity changes: two large eggs give 144.
    QCOMPARE(cell(table, 0, Col::CaloriesCol), QString("144"));
    typeIntoCell(table, 0, Col::UnitCol, "g");
    QCOMPARE(cell(table, 0, Col::IngredientCol), QString("Eggs"));
    QCOMPARE(cell(table, 0, Col::AmountCol), QString("2 g"));
    // With the unit changed to grams, 2 g of eggs at 50 g per egg is 2.88 calories, shown rounded
    // as 3.
    QCOMPARE(cell(table, 0, Col::CaloriesCol), QString("3"));

    // "Choose Ingredient…", then Look Up: the lookup opens on the words the import searched, with
    // the row's food selected; OK takes it, and the keys come back to the row.
    const QString source = cell(table, 1, Col::SourceCol);
    QVERIFY(source.startsWith("USDA "));
    // The source reads "USDA " followed by the food key, so characters 5 to 9 are that key.
    const std::string ndb = source.mid(5, 5).toStdString();
    m.expectDialog("ChooseIngredient", [](QDialog* d) { d->findChild<QPushButton*>("ChooseLookUpBtn")->click(); });
    m.expectDialog("FoodLookup", [&ndb](QDialog* d) {
        QVERIFY(!d->findChild<QLineEdit*>("SearchTxt")->text().isEmpty());
        // The lookup opens with the row's current food already chosen, so Ok keeps the same food
        // and the source cell is unchanged.
        QCOMPARE(static_cast<FoodLookup*>(d)->chosenNdb(), ndb);
        d->findChild<QDialogButtonBox*>("LookupButtons")->button(QDialogButtonBox::Ok)->click();
    });
    goTo(table, 1, Col::FoodCol);
    dialog.findChild<QPushButton*>("ImportChooseBtn")->click();
    m.verifyAllAnswered();
    QCOMPARE(cell(table, 1, Col::SourceCol), source);
    QTRY_COMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->currentIndex().row(), 1);
}

void ImportTest::rowsThatWantALook() {
    TestProgram p(storedEggs(), QByteArray());
    RecipeImport dialog(p.book(), false, p.calcFrm());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    paste(&dialog, "Ingredients\n2 large eggs\nsalt to taste\n1 cup whole milk\nfreshly ground pepper\n");
    QTableView* table = tableOf(&dialog);
    auto* status = dialog.findChild<QLabel*>("ImportStatusLbl");
    // The salt and the pepper have no amount; the eggs and milk are worked out, so two rows are
    // counted.
    QCOMPARE(status->text(), QString("2 rows want a look (F8 goes to the next)."));
    QCOMPARE(cell(table, 1, Col::LineCol), ImportTableModel::LookMark + "salt to taste");
    QCOMPARE(cell(table, 2, Col::LineCol), QString("1 cup whole milk"));
    // F8 goes from row to row that wants a look, round to the first.
    goTo(table, 0, Col::FoodCol);
    QTest::keyClick(table, Qt::Key_F8);
    QCOMPARE(table->currentIndex().row(), 1);
    QTest::keyClick(table, Qt::Key_F8);
    // From the salt, F8 skips the milk row and lands on the pepper at row 3.
    QCOMPARE(table->currentIndex().row(), 3);
    dialog.findChild<QPushButton*>("ImportNextBtn")->click();
    // The Next button does what F8 does, wrapping from the last marked row back to the first.
    QCOMPARE(table->currentIndex().row(), 1);
    // An amount typed into the salt's row is worked out; the pepper stays marked.
    typeIntoCell(table, 1, Col::QuantityCol, "1/4");
    typeIntoCell(table, 1, Col::UnitCol, "tsp");
    QCOMPARE(cell(table, 1, Col::AmountCol), QString("1/4 tsp"));
    // Once an amount and unit are given, the row no longer wants a look, so the mark is dropped
    // and the count falls to one.
    QCOMPARE(cell(table, 1, Col::LineCol), QString("salt to taste"));
    QCOMPARE(status->text(), QString("1 row wants a look (F8 goes to it)."));

    // Add names it and asks; No goes back to the table, on that row.
    ModalHelper& m = modals();
    // The question names each row still marked, with its reason in brackets.
    const QString question = "This row wants a look:\nfreshly ground pepper (no amount)\n\n"
                             "Rows with no amount, no food or no fitting portion are not added. Add the recipe anyway?";
    m.expect("Rows to Check", question, QMessageBox::No);
    goTo(table, 2, Col::FoodCol);
    QTest::keyClick(table, Qt::Key_Return, Qt::ControlModifier);
    m.verifyAllAnswered();
    QVERIFY(dialog.isVisible());
    // After No, the dialog stays open and the current row moves to the row the question named, the
    // pepper, not the row where Ctrl+Return was pressed.
    QCOMPARE(table->currentIndex().row(), 3);
    m.expect("Rows to Check", question, QMessageBox::Yes);
    addButton(&dialog)->click();
    m.verifyAllAnswered();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const std::vector<RecipeLine> lines = dialog.review().draft().lines;
    // The pepper is not added, leaving eggs, salt and milk.
    QCOMPARE(lines.size(), std::size_t(3));
    // The salt's line is built from the typed quantity and unit and the stored name, as the
    // builder formats any line.
    QCOMPARE(lines[1].shown, LineDisplayText("1/4", "tsp", lineIngredientName(lines[1].stored)));
}

void ImportTest::cancelAndFailedWriteChangeNothing() {
    TestProgram p(storedEggs(), QByteArray());
    CalcFrm* builder = p.calcFrm();
    auto* importBtn = builder->findChild<QPushButton*>("ImportRecipeBtn");
    ModalHelper& m = modals();
    m.expectDialog("RecipeImport", [](QDialog* d) {
        paste(d, Pancakes);
        // Cancel after a full read must leave both the file and the builder's list as they were.
        d->findChild<QDialogButtonBox*>("ImportButtons")->button(QDialogButtonBox::Cancel)->click();
    });
    importBtn->click();
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Ing.dat"), storedEggs());
    QCOMPARE(builder->findChild<QListWidget*>("R_IngLst")->count(), 0);

    // The disk is full: nothing is stored, the dialog comes back with the review as it was.
    std::optional<FullDisk> full;
    m.expectDialog("RecipeImport", [&full](QDialog* d) {
        paste(d, "Ingredients\n2 large eggs\n1 cup whole milk\n");
        goTo(tableOf(d), 0, Col::FoodCol);
        QTest::keyClick(tableOf(d), Qt::Key_Delete);
        // The disk is made full only now, after the read, so only the writes done by Add meet it.
        full.emplace(200);
        addButton(d)->click();
    });
    // The milk's full-label figures are written first and fail first; then Ing.dat.
    m.expectTitle("Nutrient File", QMessageBox::Ok);
    m.expectTitle("Ingredients Not Saved", QMessageBox::Ok);
    m.expectDialog("RecipeImport", [&full](QDialog* d) {
        // Space is freed as soon as the dialog returns, so the checks and the later file reads are
        // not affected.
        full.reset();
        QCOMPARE(tableOf(d)->model()->rowCount(), 2);
        // The review comes back as it was, including the eggs row left out before the failed
        // write.
        QVERIFY(cell(tableOf(d), 0, Col::NoteCol).startsWith("left out"));
        d->findChild<QDialogButtonBox*>("ImportButtons")->button(QDialogButtonBox::Cancel)->click();
    });
    importBtn->click();
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Ing.dat"), storedEggs());
    // The in-memory book holds only the eggs, so a failed write adds nothing there either.
    QCOMPARE(p.book().ingredients().size(), std::size_t(1));
    QCOMPARE(builder->findChild<QListWidget*>("R_IngLst")->count(), 0);
    QCOMPARE(builder->findChild<QLineEdit*>("NameTxt")->text(), QString());
}

void ImportTest::savedPages_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("servings");
    QTest::addColumn<QStringList>("foods");
    QTest::addColumn<QString>("directions");
    // The row name lists what the page contains; the expected directions keep the section names as
    // their own lines.
    QTest::newRow("@graph, HowToSection, entities")
        << "page-graph.html"
        << "Weeknight Lentil & Carrot Soup"
        << "4" << QStringList{"olive oil",       "onion",        "carrots",      "red lentils",
                              "vegetable stock", "ground cumin", "salt & pepper"}
        << "Start the soup:\nHeat the oil and soften the onion & carrots for 8 minutes.\nStir in the cumin.\n"
           "Finish:\nAdd the lentils and stock; simmer for 20 minutes.\nSeason and serve.";
    QTest::newRow("array, old ingredients, CDATA, text steps")
        << "page-array.htm"
        << "Granny's Oat Cookies"
        << "24"
        << QStringList{"butter", "brown sugar", "eggs", "all-purpose flour", "rolled oats", "ground cinnamon"}
        << "Heat the oven to 350\u00B0F.\nCream the butter and sugar, beat in the eggs, then fold in the rest.";
}

void ImportTest::savedPages() {
    QFETCH(QString, file);
    TestProgram p(storedEggs(), QByteArray());
    RecipeImport dialog(p.book(), false, p.calcFrm());
    // SAPOREL_TEST_DATA is a path given when the test is built; the pages are read from its import
    // folder.
    dialog.openFile(QString(SAPOREL_TEST_DATA) + "/import/" + file);
    QTEST(dialog.findChild<QLineEdit*>("ImportTitleTxt")->text(), "title");
    QTEST(dialog.findChild<QLineEdit*>("ImportServingsTxt")->text(), "servings");
    QTEST(column(tableOf(&dialog), Col::FoodCol), "foods");
    QTEST(dialog.findChild<QPlainTextEdit*>("ImportDirectionsTxt")->toPlainText(), "directions");
    // The status only has to start with the source's file name, as more text may follow.
    QVERIFY2(dialog.status().startsWith("Read from " + file + "."), qPrintable(dialog.status()));
}

void ImportTest::filesWithoutARecipe() {
    TestProgram p(storedEggs(), QByteArray());
    RecipeImport dialog(p.book(), false, p.calcFrm());
    dialog.openFile(QString(SAPOREL_TEST_DATA) + "/import/no-recipe.html");
    // A file that reads but holds no recipe and a file that cannot be read give different
    // messages; neither fills the table.
    QCOMPARE(dialog.status(), QString("No recipe was found in no-recipe.html."));
    dialog.openFile(p.path("missing.html"));
    QVERIFY2(dialog.status().startsWith("missing.html could not be read: "), qPrintable(dialog.status()));
    QCOMPARE(tableOf(&dialog)->model()->rowCount(), 0);
}

void ImportTest::aLargeFileSaysWhereItCameFromAndWhatWasCut() {
    TestProgram p(storedEggs(), QByteArray());
    QByteArray text = "Big Batch\nIngredients\n";
    // The text is built past 600 KB, above the 512 KB limit, so the cut is certain. The status
    // must say both limits.
    while (text.size() < 600 * 1024)
        text += "2 large eggs, beaten until they are pale and frothy all the way through\n";
    QFile file(p.path("big.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    RecipeImport dialog(p.book(), false, p.calcFrm());
    dialog.openFile(p.path("big.txt"));
    QVERIFY2(
        dialog.status().startsWith("Read from big.txt. Only the first 512 KB and 1000 lines of the text were read."),
        qPrintable(dialog.status()));
}

void ImportTest::junkNeverBreaksTheDialog() {
    TestProgram p(storedEggs(), QByteArray());
    RecipeImport dialog(p.book(), false, p.calcFrm());
    QByteArray junk;
    // Three megabytes of spread-out byte values, made the same on every run, give control
    // characters, high Latin-1 bytes and very long lines.
    for (unsigned i = 0; i < 3u * 1024 * 1024; ++i)
        junk += static_cast<char>((i * 2654435761u) >> 24);
    paste(&dialog, QString::fromLatin1(junk));
    // However much is pasted, the table never holds more rows than the line limit.
    QVERIFY(tableOf(&dialog)->model()->rowCount() <= int(ImportLineLimit));
    QVERIFY2(dialog.status().startsWith("Only the first"), qPrintable(dialog.status()));
    paste(&dialog, "\n\n   \n");
    // Text of only blanks and spaces gives no rows.
    QCOMPARE(tableOf(&dialog)->model()->rowCount(), 0);
    paste(&dialog, "Just a note about the weather, nothing to cook here.");
    // Reading alone, without Add, writes nothing to the ingredient file.
    QCOMPARE(p.fileBytes("Ing.dat"), storedEggs());
}

void ImportTest::unstorableCharactersBecomePlain() {
    TestProgram p(storedEggs(), QByteArray());
    RecipeImport dialog(p.book(), false, p.calcFrm());
    dialog.show();
    paste(&dialog, "Stra\u00DFe Pie\nServes 2\nIngredients\nFor the \u2153 glaze:\n2 eggs\n");
    // Characters the store cannot hold are replaced and reported; the sharp s becomes "ss".
    QCOMPARE(dialog.status(), QString("The title will be written as \"Strasse Pie\"."));
    // The fraction character becomes "1/3", and the Note says both that the row is a sub heading
    // and how it will be written.
    QCOMPARE(cell(tableOf(&dialog), 0, Col::NoteCol), QString("sub heading; written as \"For the 1/3 glaze\""));
    // The eggs match the stored record, so no row wants a look and the click accepts at once.
    addButton(&dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const RecipeDraft imported = dialog.review().draft();
    QCOMPARE(imported.name, std::string("Strasse Pie"));
    QCOMPARE(imported.lines.size(), std::size_t(2));
    QCOMPARE(imported.lines[0].shown, std::string("For the 1/3 glaze"));
    QCOMPARE(lineIngredientName(imported.lines[1].stored), std::string("Eggs"));
}

void ImportTest::intoARecipeUnderWayOnlyTheLines() {
    TestProgram p(storedEggs(), QByteArray());
    CalcFrm* builder = p.calcFrm();
    builder->findChild<QLineEdit*>("NameTxt")->setText("Omelette");
    // The dialog says what happens to the title, servings and directions it shows.
    ModalHelper& m = modals();
    m.expectDialog("RecipeImport", [](QDialog* d) {
        // The note is shown only because the builder already has a name, so the recipe counts as
        // under way.
        auto* note = d->findChild<QLabel*>("ImportUnderWayLbl");
        QVERIFY(note->isVisible());
        QVERIFY(note->text().startsWith("A recipe is under way in the builder: only the ingredient lines are added"));
        d->reject();
    });
    builder->findChild<QPushButton*>("ImportRecipeBtn")->click();
    m.verifyAllAnswered();

    RecipeDraft imported;
    imported.name = "Something Else";
    imported.servings = 6;
    imported.directions = "Other steps.";
    imported.lines = {ingredientLine("Eggs", true, "3", "large")};
    // Added twice, the lines accumulate while the name, servings and directions are kept, so two
    // lines appear.
    builder->addImportedRecipe(imported);
    builder->addImportedRecipe(imported);
    QCOMPARE(builder->findChild<QLineEdit*>("NameTxt")->text(), QString("Omelette"));
    QCOMPARE(builder->findChild<QLabel*>("ServingsLbl")->text(), QString("1"));
    QCOMPARE(builder->findChild<QPlainTextEdit*>("DirectionsTxt")->toPlainText(), QString());
    auto* lines = builder->findChild<QListWidget*>("R_IngLst");
    QCOMPARE(lines->count(), 2);
    QCOMPARE(lines->item(1)->text(), QString("3  large     Eggs"));
    // Two lines of three large eggs are six eggs at 72 calories each, 432 at one serving.
    QCOMPARE(builder->findChild<QLabel*>("lblCals")->text(), QString("432"));
}

void ImportTest::droppedFileOrText() {
    TestProgram p(storedEggs(), QByteArray());
    RecipeImport dialog(p.book(), false, p.calcFrm());
    dialog.show();
    const auto drop = [&dialog](QMimeData* data) {
        QDropEvent event(QPointF(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // Handed to the dialog itself: on the virtual screen no drag is under way for the
        // application to route a drop.
        static_cast<QObject&>(dialog).event(&event);
        // The event only borrows the mime data, so the lambda deletes it once the event has been
        // handled.
        delete data;
    };
    auto* file = new QMimeData;
    // A dropped file is read as openFile would read it, so the title comes from the saved page.
    file->setUrls({QUrl::fromLocalFile(QString(SAPOREL_TEST_DATA) + "/import/page-array.htm")});
    drop(file);
    QCOMPARE(dialog.findChild<QLineEdit*>("ImportTitleTxt")->text(), QString("Granny's Oat Cookies"));
    auto* text = new QMimeData;
    text->setText("3 eggs\n");
    // Dropped text replaces what was read from the page, leaving one row matched to the stored
    // Eggs.
    drop(text);
    QCOMPARE(column(tableOf(&dialog), Col::IngredientCol), QStringList{"Eggs"});
}

QTEST_MAIN(ImportTest)
#include "tst_import.moc"
