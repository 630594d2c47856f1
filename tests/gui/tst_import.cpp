// Importing a recipe into the builder: a pasted recipe read, matched and added, then saved;
// Cancel and a failed write; saved web pages of different shapes; junk.

#include "FullDisk.h"
#include "ModalHelper.h"

#include "builder/CalcFrm.h"
#include "builder/RecipeImport.h"
#include "common/Text.h"
#include "store/IngredientRecord.h"
#include "store/IngredientTable.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;

namespace {

// Eggs are stored, counted by the large egg.
QByteArray storedEggs() {
    IngredientRecord eggs;
    eggs.Name = "Eggs";
    eggs.Qty1 = 1;
    eggs.Measure1 = "large";
    eggs.Qty2 = 50;
    eggs.Measure2 = "g";
    eggs.Calories = 72;
    eggs.MeasureKind = computeMeasureKind(eggs.Measure1, eggs.Measure2);
    eggs.UniqueMeasure = -1;
    const IngredientBytes bytes = encodeIngredient(eggs);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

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

QStringList column(QTableWidget* table, int c) {
    QStringList cells;
    for (int r = 0; r < table->rowCount(); ++r)
        cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return cells;
}

std::vector<std::string> namesIn(const QByteArray& ingDat) {
    std::vector<std::string> names;
    for (qsizetype at = 0; at + 146 <= ingDat.size(); at += 146)
        names.push_back(
            trimSpaces(decodeIngredient(reinterpret_cast<const unsigned char*>(ingDat.constData() + at)).Name));
    return names;
}

QPushButton* addButton(QDialog* d) {
    return d->findChild<QDialogButtonBox*>("ImportButtons")->button(QDialogButtonBox::Ok);
}

void paste(QDialog* d, const QString& text) {
    d->findChild<QPlainTextEdit*>("ImportTxt")->setPlainText(text);
    static_cast<RecipeImport*>(d)->readNow();
}

} // namespace

class ImportTest : public QObject {
    Q_OBJECT
  private slots:
    void pastedRecipeIntoTheBuilderThenSaved();
    void cancelAndFailedWriteChangeNothing();
    void savedPages_data();
    void savedPages();
    void filesWithoutARecipe();
    void junkNeverBreaksTheDialog();
    void unstorableCharactersBecomePlain();
    void intoARecipeUnderWayOnlyTheLines();
    void droppedFileOrText();
};

void ImportTest::pastedRecipeIntoTheBuilderThenSaved() {
    TestProgram p(storedEggs(), QByteArray());
    CalcFrm* builder = p.calcFrm();
    auto* importBtn = builder->findChild<QPushButton*>("ImportRecipeBtn");
    QVERIFY(importBtn);
    QCOMPARE(importBtn->text(), QString("Import Recipe\u2026"));
    QCOMPARE(importBtn->shortcut(), QKeySequence("Ctrl+I"));

    ModalHelper m;
    m.expectDialog("RecipeImport", [](QDialog* d) {
        QCOMPARE(d->windowTitle(), QString("Import Recipe"));
        const QSize room = d->screen()->availableGeometry().size();
        QVERIFY2(d->width() <= room.width() && d->height() <= room.height(), "the dialog fits on the screen");
        auto* table = d->findChild<QTableWidget*>("ImportTbl");
        QStringList headers;
        for (int c = 0; c < table->columnCount(); ++c)
            headers << table->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, QStringList({"Line", "Quantity", "Unit", "Food", "Ingredient", "Source", "Amount", "Calories",
                                       "Note"}));
        QCOMPARE(addButton(d)->text(), QString("Add to Recipe"));
        paste(d, Pancakes);
        QCOMPARE(column(table, RecipeImport::QuantityCol), QStringList({"1.5", "2", "1", "", "2", ""}));
        QCOMPARE(column(table, RecipeImport::UnitCol), QStringList({"cup", "large", "cup", "", "tbs", ""}));
        const QStringList sources = column(table, RecipeImport::SourceCol);
        QVERIFY2(sources[0].startsWith("USDA 20"), qPrintable(sources[0]));
        QCOMPARE(sources[1], QString("stored"));
        QCOMPARE(column(table, RecipeImport::AmountCol)[1], QString("2  large").simplified());
        QCOMPARE(column(table, RecipeImport::CaloriesCol)[1], QString("144"));
        QCOMPARE(column(table, RecipeImport::NoteCol)[3], QString("sub heading"));
        QCOMPARE(column(table, RecipeImport::FoodCol)[3], QString("For the topping"));
        QCOMPARE(column(table, RecipeImport::LineCol)[3], QString());
        QCOMPARE(column(table, RecipeImport::NoteCol)[5], QString("no amount"));
        QCOMPARE(d->findChild<QLineEdit*>("ImportTitleTxt")->text(), QString("Sunday Pancakes"));
        QCOMPARE(d->findChild<QLineEdit*>("ImportServingsTxt")->text(), QString("4"));

        // A corrected quantity is worked out again.
        table->item(2, RecipeImport::QuantityCol)->setText("2");
        QCOMPARE(table->item(2, RecipeImport::AmountCol)->text(), QString("2 cup"));
        addButton(d)->click();
    });
    // Ctrl+I from the builder, as the cook opens it.
    p.main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.main()));
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
    m.verifyAllAnswered();

    // The flour is one new record though two lines use it; milk is the other.
    const std::vector<std::string> names = namesIn(p.fileBytes("Ing.dat"));
    QCOMPARE(names.size(), std::size_t(3));
    QCOMPARE(names[0], std::string("Eggs"));
    QCOMPARE(p.book().ingredients().size(), std::size_t(3));

    auto* lines = builder->findChild<QListWidget*>("R_IngLst");
    QCOMPARE(lines->count(), 6); // three lines, a blank line and the sub heading, one line
    QCOMPARE(builder->findChild<QLineEdit*>("NameTxt")->text(), QString("Sunday Pancakes"));
    QCOMPARE(builder->findChild<QLabel*>("ServingsLbl")->text(), QString("4"));
    QCOMPARE(builder->findChild<QPlainTextEdit*>("DirectionsTxt")->toPlainText(),
             QString("Whisk everything together.\nFry in a hot pan."));
    QVERIFY(!builder->findChild<QLabel*>("lblCals")->text().isEmpty());

    m.expect("Done", "Sunday Pancakes has been saved. To view or print this recipe, press the View Recipe button.",
             QMessageBox::Ok);
    builder->findChild<QPushButton*>("cmdFinish")->click();
    m.verifyAllAnswered();
    const QByteArray recipe = p.fileBytes("Recipe.Dat");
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

void ImportTest::cancelAndFailedWriteChangeNothing() {
    TestProgram p(storedEggs(), QByteArray());
    CalcFrm* builder = p.calcFrm();
    auto* importBtn = builder->findChild<QPushButton*>("ImportRecipeBtn");
    ModalHelper m;
    m.expectDialog("RecipeImport", [](QDialog* d) {
        paste(d, Pancakes);
        d->findChild<QDialogButtonBox*>("ImportButtons")->button(QDialogButtonBox::Cancel)->click();
    });
    importBtn->click();
    m.verifyAllAnswered();
    QCOMPARE(p.fileBytes("Ing.dat"), storedEggs());
    QCOMPARE(builder->findChild<QListWidget*>("R_IngLst")->count(), 0);

    // The disk is full: nothing is stored, the dialog stays open with the recipe in it.
    RecipeImport dialog(p.book(), builder);
    dialog.show();
    paste(&dialog, Pancakes);
    m.expectTitle("Ingredients Not Saved", QMessageBox::Ok);
    {
        FullDisk full(200);
        addButton(&dialog)->click();
    }
    m.verifyAllAnswered();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.findChild<QTableWidget*>("ImportTbl")->rowCount(), 6);
    QCOMPARE(p.fileBytes("Ing.dat"), storedEggs());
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
        << QStringList{"butter", "packed brown sugar", "eggs", "all-purpose flour", "rolled oats", "ground cinnamon"}
        << "Heat the oven to 350\u00B0F.\nCream the butter and sugar, beat in the eggs, then fold in the rest.";
}

void ImportTest::savedPages() {
    QFETCH(QString, file);
    TestProgram p(storedEggs(), QByteArray());
    RecipeImport dialog(p.book(), p.calcFrm());
    dialog.openFile(QString(SAPOREL_TEST_DATA) + "/import/" + file);
    QTEST(dialog.findChild<QLineEdit*>("ImportTitleTxt")->text(), "title");
    QTEST(dialog.findChild<QLineEdit*>("ImportServingsTxt")->text(), "servings");
    QTEST(column(dialog.findChild<QTableWidget*>("ImportTbl"), RecipeImport::FoodCol), "foods");
    QTEST(dialog.findChild<QPlainTextEdit*>("ImportDirectionsTxt")->toPlainText(), "directions");
}

void ImportTest::filesWithoutARecipe() {
    TestProgram p(storedEggs(), QByteArray());
    RecipeImport dialog(p.book(), p.calcFrm());
    dialog.openFile(QString(SAPOREL_TEST_DATA) + "/import/no-recipe.html");
    QCOMPARE(dialog.status(), QString("No recipe was found in no-recipe.html."));
    dialog.openFile(p.path("missing.html"));
    QVERIFY2(dialog.status().startsWith("missing.html could not be read: "), qPrintable(dialog.status()));
    QCOMPARE(dialog.findChild<QTableWidget*>("ImportTbl")->rowCount(), 0);
}

void ImportTest::junkNeverBreaksTheDialog() {
    TestProgram p(storedEggs(), QByteArray());
    RecipeImport dialog(p.book(), p.calcFrm());
    QByteArray junk;
    for (unsigned i = 0; i < 3u * 1024 * 1024; ++i)
        junk += static_cast<char>((i * 2654435761u) >> 24);
    paste(&dialog, QString::fromLatin1(junk));
    QVERIFY(dialog.findChild<QTableWidget*>("ImportTbl")->rowCount() <= int(ImportLineLimit));
    QVERIFY2(dialog.status().startsWith("Only the first"), qPrintable(dialog.status()));
    paste(&dialog, "\n\n   \n");
    QCOMPARE(dialog.findChild<QTableWidget*>("ImportTbl")->rowCount(), 0);
    paste(&dialog, "Just a note about the weather, nothing to cook here.");
    QCOMPARE(p.fileBytes("Ing.dat"), storedEggs());
}

void ImportTest::unstorableCharactersBecomePlain() {
    TestProgram p(storedEggs(), QByteArray());
    RecipeImport dialog(p.book(), p.calcFrm());
    dialog.show();
    paste(&dialog, "Stra\u00DFe Pie\nServes 2\nIngredients\nFor the \u2153 glaze:\n2 eggs\n");
    QCOMPARE(dialog.status(), QString("The title will be written as \"Strasse Pie\"."));
    auto* table = dialog.findChild<QTableWidget*>("ImportTbl");
    QCOMPARE(table->item(0, RecipeImport::NoteCol)->text(), QString("sub heading; written as \"For the 1/3 glaze\""));
    addButton(&dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const ImportedRecipe& imported = dialog.imported();
    QCOMPARE(imported.title, QString("Strasse Pie"));
    QCOMPARE(imported.lines.size(), std::size_t(2));
    QCOMPARE(imported.lines[0].text, std::string("For the 1/3 glaze"));
    QCOMPARE(imported.lines[1].name, std::string("Eggs"));
}

void ImportTest::intoARecipeUnderWayOnlyTheLines() {
    TestProgram p(storedEggs(), QByteArray());
    CalcFrm* builder = p.calcFrm();
    builder->findChild<QLineEdit*>("NameTxt")->setText("Omelette");
    ImportedRecipe recipe;
    recipe.title = "Something Else";
    recipe.servings = 6;
    recipe.directions = "Other steps.";
    ImportedLine eggs;
    eggs.name = "Eggs";
    eggs.quantityText = "3";
    eggs.measure = "large";
    eggs.quantity = 3;
    recipe.lines.push_back(eggs);
    builder->addImportedRecipe(recipe);
    builder->addImportedRecipe(recipe);
    QCOMPARE(builder->findChild<QLineEdit*>("NameTxt")->text(), QString("Omelette"));
    QCOMPARE(builder->findChild<QLabel*>("ServingsLbl")->text(), QString("1"));
    QCOMPARE(builder->findChild<QPlainTextEdit*>("DirectionsTxt")->toPlainText(), QString());
    auto* lines = builder->findChild<QListWidget*>("R_IngLst");
    QCOMPARE(lines->count(), 2);
    QCOMPARE(lines->item(1)->text(), QString("3  large     Eggs"));
    QCOMPARE(builder->findChild<QLabel*>("lblCals")->text(), QString("432"));
}

void ImportTest::droppedFileOrText() {
    TestProgram p(storedEggs(), QByteArray());
    RecipeImport dialog(p.book(), p.calcFrm());
    dialog.show();
    const auto drop = [&dialog](QMimeData* data) {
        QDropEvent event(QPointF(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // Handed to the dialog itself: on the virtual screen no drag is under way for the
        // application to route a drop.
        static_cast<QObject&>(dialog).event(&event);
        delete data;
    };
    auto* file = new QMimeData;
    file->setUrls({QUrl::fromLocalFile(QString(SAPOREL_TEST_DATA) + "/import/page-array.htm")});
    drop(file);
    QCOMPARE(dialog.findChild<QLineEdit*>("ImportTitleTxt")->text(), QString("Granny's Oat Cookies"));
    auto* text = new QMimeData;
    text->setText("3 eggs\n");
    drop(text);
    QCOMPARE(column(dialog.findChild<QTableWidget*>("ImportTbl"), RecipeImport::IngredientCol), QStringList{"Eggs"});
}

QTEST_MAIN(ImportTest)
#include "tst_import.moc"
