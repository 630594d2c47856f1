// The ingredient browser driven through its controls: serving size lines and Additional
// Information of a chosen ingredient, and Delete from the table, Ing.dat and both lists.

#include "ModalHelper.h"

#include "browser/DeleteIngFrm.h"
#include "ui/ImageButton.h"
#include "ui/NutritionPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QtTest>

using saporel::DeleteIngFrm;
using saporel::test::makeIngredient;
using saporel::test::ModalHelper;
using saporel::test::TestProgram;

namespace {

// Builds Ing.dat bytes from makeIngredient records, starts a TestProgram on them and drives the
// ingredient browser the way a cook would. Browser wraps the browser window, which it opens
// through the SIimg button, and reaches the builder's ingredient list through the same program.
// Each test chooses an ingredient by clicking it, then checks the labels, the two lists, the
// in-memory table and the bytes on disc. Questions are queued on a ModalHelper with expect before
// the click that raises them and checked with verifyAllAnswered afterwards, in the order they
// appear.
QByteArray threeIngredients() {
    return makeIngredient("Apple", 1, "cup", 125, "g", 65, 0.2f, 0, 1, 17.3f, 0.3f) +
           makeIngredient("Butter", 1, "tbs", 14, "g", 102, 11.5f, 31, 91, 0, 0.1f) +
           makeIngredient("Cocoa", 1, "cup", 0, "", 196, 11.8f, 0, 18, 47, 16.9f);
}

// Opening the browser in the constructor means every test starts with it shown; p and w stay
// public so tests can read the window's own state through b.w.
class Browser {
  public:
    explicit Browser(TestProgram& program) : p(program), w(program.deleteIngFrm()) { p.click("SIimg"); }

    QListWidget* list() const { return w->findChild<QListWidget*>("IngLst"); }
    QListWidget* builderList() const { return p.find<QListWidget>("IngLst", p.calcFrm()); }
    QString label(const QString& name) const { return w->findChild<QLabel*>(name)->text(); }
    // Clicks the centre of the item's drawn rectangle in the viewport, so the selection goes
    // through the same mouse path a cook uses rather than being set directly.
    void choose(const QString& name) const {
        const QList<QListWidgetItem*> found = list()->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        QListWidget* l = list();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(found.first()).center());
    }
    void clickDelete() const { p.click("DeleteImg", w); }

    TestProgram& p;
    DeleteIngFrm* w;
};

// The item texts in display order, for comparing whole lists with QCOMPARE.
QStringList entries(QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Treats the file as 146-byte records whose first 50 bytes hold the padded name; a trailing
// partial record is skipped by the loop bound. With three records (438 bytes) the starts are 0,
// 146 and 292.
QByteArray records(const QStringList& names, const QByteArray& file) {
    // The records of `file` picked by name, in the order given.
    QByteArray out;
    for (const QString& name : names) {
        for (int at = 0; at + 146 <= file.size(); at += 146) {
            if (file.mid(at, 50).trimmed() == name.toLatin1()) out += file.mid(at, 146);
        }
    }
    return out;
}

} // namespace

class BrowserTest : public QObject {
    Q_OBJECT
  private slots:
    void servingSizeAndPanel_data();
    void servingSizeAndPanel();
    void deleteFromBothLists_data();
    void deleteFromBothLists();
    void deleteNeedsChoiceAndYes();
    void failedWriteReported();
};

// The third row gives a second quantity with a blank measure, so lbl2M is expected as "50 " with
// the trailing space kept.
void BrowserTest::servingSizeAndPanel_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstMeasure");
    QTest::addColumn<QString>("secondMeasure");
    QTest::addColumn<QString>("calories");
    QTest::addColumn<bool>("additionalInformation");
    QTest::newRow("cup and grams") << makeIngredient("Milk", 1, "cup", 240, "g", 150, 8, 24, 105, 12, 8) << "Milk"
                                   << "1 cup"
                                   << "240 g"
                                   << "150" << true;
    QTest::newRow("no second measure") << makeIngredient("Salt", 1, "tsp", 0, "", 0, 0, 0, 2325, 0, 0) << "Salt"
                                       << "1 tsp"
                                       << ""
                                       << "0" << false;
    QTest::newRow("second quantity, blank measure")
        << makeIngredient("Egg", 1, "egg", 50, "", 78, 5.3f, 186, 62, 0.6f, 6.3f, -1) << "Egg"
        << "1 egg"
        << "50 "
        << "78" << true;
}

// The Apple, Butter and Cocoa records come first so the chosen one is picked out of several, and
// lblName must be empty until something is chosen.
void BrowserTest::servingSizeAndPanel() {
    QFETCH(QByteArray, record);
    QFETCH(QString, name);
    QFETCH(QString, firstMeasure);
    QFETCH(QString, secondMeasure);
    QFETCH(QString, calories);
    QFETCH(bool, additionalInformation);
    TestProgram p(threeIngredients() + record);
    Browser b(p);
    QVERIFY(b.label("lblName").isEmpty());
    b.choose(name);
    QCOMPARE(b.label("lblName"), name);
    QCOMPARE(b.label("lbl1M"), firstMeasure);
    QCOMPARE(b.label("lbl2M"), secondMeasure);
    QCOMPARE(b.label("lblCals"), calories);
    QCOMPARE(b.w->browsedIngredient().Name, name.toStdString());
    // The three lines under the panel only when there are calories to share out.
    for (const char* line : {"Label20", "Label21", "Label22"})
        QCOMPARE(!b.label(line).isEmpty(), additionalInformation);
    if (additionalInformation) QVERIFY(b.label("Label20").endsWith("% of calories from Fat"));
}

// When Apple is deleted the lists stay alphabetical (Butter, Cocoa) while the file order becomes
// Cocoa, Butter, so lists and file are compared separately.
void BrowserTest::deleteFromBothLists_data() {
    const QByteArray apple = makeIngredient("Apple", 1, "cup", 125, "g", 65, 0.2f, 0, 1, 17.3f, 0.3f);
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QByteArray>("fileAfter"); // empty: the file is removed
    QTest::newRow("both lists at the same position") << threeIngredients() << "Butter" << QStringList{"Apple", "Cocoa"}
                                                     << records({"Apple", "Cocoa"}, threeIngredients());
    // The last record takes the removed one's place: C, B.
    QTest::newRow("the first: the last takes its place")
        << threeIngredients() << "Apple" << QStringList{"Butter", "Cocoa"}
        << records({"Cocoa", "Butter"}, threeIngredients());
    QTest::newRow("the only one: the file goes") << apple << "Apple" << QStringList{} << QByteArray();
}

// After the deletion nothing stays selected, every detail label is blank and the Delete button's
// border is back to 0.
void BrowserTest::deleteFromBothLists() {
    QFETCH(QByteArray, file);
    QFETCH(QString, chosen);
    QFETCH(QStringList, left);
    QFETCH(QByteArray, fileAfter);
    TestProgram p(file);
    Browser b(p);
    ModalHelper m;
    b.choose(chosen);
    m.expect("Delete?", "Are you sure you want to delete " + chosen + "?", QMessageBox::Yes, QMessageBox::Question);
    b.clickDelete();
    m.verifyAllAnswered();
    QCOMPARE(entries(b.list()), left);
    QCOMPARE(entries(b.builderList()), left);
    QCOMPARE(p.book().ingredients().size(), std::size_t(left.size()));
    if (fileAfter.isEmpty())
        QVERIFY(!p.fileExists("Ing.dat"));
    else
        QCOMPARE(p.fileBytes("Ing.dat"), fileAfter);
    QVERIFY(b.list()->selectedItems().isEmpty());
    for (const char* label : {"lblName", "lbl1M", "lbl2M", "lblCals", "lblFg", "lblPg", "Label20"})
        QVERIFY2(b.label(label).isEmpty(), label);
    QCOMPARE(b.w->findChild<saporel::ui::ImageButton*>("DeleteImg")->borderStyle(), 0);
}

// Clicking Delete with no choice must raise only the information box; answering No afterwards must
// leave the lists, the file bytes and the shown ingredient exactly as they were.
void BrowserTest::deleteNeedsChoiceAndYes() {
    TestProgram p(threeIngredients());
    Browser b(p);
    ModalHelper m;
    m.expect("Nothing was chosen", "You must first select an ingredient to delete it.", QMessageBox::Ok,
             QMessageBox::Information);
    b.clickDelete();
    m.verifyAllAnswered();
    b.choose("Cocoa");
    m.expect("Delete?", "Are you sure you want to delete Cocoa?", QMessageBox::No);
    b.clickDelete();
    m.verifyAllAnswered();
    QCOMPARE(entries(b.list()), (QStringList{"Apple", "Butter", "Cocoa"}));
    QCOMPARE(p.fileBytes("Ing.dat"), threeIngredients());
    QCOMPARE(b.label("lblName"), QString("Cocoa"));
}

// The ingredient file is pointed into a directory that does not exist, so saving after the
// deletion fails and the problem box follows the Delete? question.
void BrowserTest::failedWriteReported() {
    TestProgram p(threeIngredients());
    p.book().setIngredientFile(std::filesystem::path(p.dir().toStdString()) / "gone" / "Ing.dat");
    Browser b(p);
    ModalHelper m;
    b.choose("Apple");
    m.expect("Delete?", "Are you sure you want to delete Apple?", QMessageBox::Yes);
    m.expectTitle("There's a Problem", QMessageBox::Ok);
    b.clickDelete();
    m.verifyAllAnswered();
    // The last answered box must carry the system's error text, which shows the failure reason
    // reaches the cook.
    QVERIFY2(m.answered().last().contains("No such file or directory"), qPrintable(m.answered().last()));
    // The deletion stands in the table and both lists; the file on disc is untouched.
    QCOMPARE(p.book().ingredients().size(), std::size_t(2));
    QCOMPARE(entries(b.list()), (QStringList{"Butter", "Cocoa"}));
    QCOMPARE(entries(b.builderList()), (QStringList{"Butter", "Cocoa"}));
    QCOMPARE(p.fileBytes("Ing.dat"), threeIngredients());
}

QTEST_MAIN(BrowserTest)
#include "tst_browser.moc"
