// A full disk under the windows: with the file-size limit lowered (RLIMIT_FSIZE, SIGXFSZ
// ignored) saving a recipe, replacing one, deleting one and deleting an ingredient each tell
// the cook, with the system's reason, and leave the data file byte for byte as it was.
// (As root a read-only directory refuses nothing, so the limit is what really fails here.)

#include "BuilderWindow.h"
#include "FullDisk.h"
#include "ModalHelper.h"

#include "store/RecipeStore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <functional>

using namespace saporel;
using namespace saporel::test;

namespace {

QByteArray ingredients() {
    return makeIngredient("Flour", 1, "cup", 120, "g", 200, 10, 20, 150, 15, 2.5f) +
           makeIngredient("Milk", 1, "cup", 0, "", 100, 0, 0, 0, 0, 0) +
           makeIngredient("Sugar", 1, "cup", 200, "g", 770, 0, 0, 2, 200, 0);
}

std::string recipe(const QString& name) {
    return makeRecipe(name, "4",
                      {makeIngredientLine("Flour", true, "1", "cup"), makeIngredientLine("Milk", true, "2", "cup")},
                      "Boil.");
}

QByteArray recipes() {
    return makeRecipeFile({recipe("Soup"), recipe("Stew"), recipe("Tea")});
}

// The builder with a new recipe named `name` (one line of Flour, directions typed).
void buildRecipe(TestProgram& p, const QString& name) {
    const Builder b{p.calcFrm()};
    b.name()->setText(name);
    b.click("OkCmd");
    b.addLine("Flour", 3, 0, "cup");
    b.directions()->setPlainText("Stir well, then bake for an hour.");
}

const QString TooLarge = QString::fromLocal8Bit(std::strerror(EFBIG)); // "File too large"

} // namespace

class FullDiskTest : public QObject {
    Q_OBJECT
  private slots:
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void replacingWithALongerRecipe();
};

void FullDiskTest::failedWriteChangesNothing_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("saving a recipe") << "save"
                                     << "Recipe.Dat" << recipes();
    QTest::newRow("replacing a recipe") << "replace"
                                        << "Recipe.Dat" << recipes();
    QTest::newRow("deleting a recipe") << "delete recipe"
                                       << "Recipe.Dat" << recipes();
    QTest::newRow("deleting an ingredient") << "delete ingredient"
                                            << "Ing.dat" << ingredients();
}

void FullDiskTest::failedWriteChangesNothing() {
    QFETCH(QString, action);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    TestProgram p(ingredients(), recipes());
    ModalHelper m;
    std::function<void()> act;
    if (action == "save" || action == "replace") {
        buildRecipe(p, action == "save" ? "Cake" : "Stew");
        if (action == "replace")
            m.expectDialog("SameFrm", [](QDialog* d) { d->findChild<QPushButton*>("ReplaceCmd")->click(); });
        m.expectTitle("Recipe Not Saved", QMessageBox::Ok);
        act = [&p] { p.find<QAbstractButton>("cmdFinish", p.calcFrm())->click(); };
    } else if (action == "delete recipe") {
        p.click("Vimg"); // shows the first recipe, Soup
        m.expect("Delete?", "Are you sure you want to delete Soup?", QMessageBox::Yes);
        m.expectTitle("Recipe File", QMessageBox::Ok);
        act = [&p] { p.click("DeleteImg", p.viewFrm()); };
    } else {
        p.click("SIimg");
        auto* list = p.find<QListWidget>("IngLst", p.deleteIngFrm());
        list->setCurrentRow(list->row(list->findItems("Milk", Qt::MatchExactly).first()));
        m.expect("Delete?", "Milk is used in 3 recipes: Soup, Stew, Tea.\r\n\r\nAre you sure you want to delete Milk?",
                 QMessageBox::Yes);
        m.expectTitle("There's a Problem", QMessageBox::Ok);
        act = [&p] { p.click("DeleteImg", p.deleteIngFrm()); };
    }
    {
        FullDisk disk(64);
        act();
        m.verifyAllAnswered();
    }
    QVERIFY2(m.lastText().contains(TooLarge), qPrintable(m.lastText()));
    QCOMPARE(p.fileBytes(file), bytes);
    QCOMPARE(QDir(p.dir()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Ing.dat", "Recipe.Dat"}));
    if (action == "delete recipe") QCOMPARE(p.find<QComboBox>("RecipeLst", p.viewFrm())->count(), 3);

    if (action == "save") {
        // With room again the same recipe is saved.
        m.expect("Done", "Cake has been saved. To view or print this recipe, press the View Recipe button.",
                 QMessageBox::Ok);
        act();
        m.verifyAllAnswered();
        const QByteArray after = p.fileBytes("Recipe.Dat");
        QVERIFY(after.startsWith(recipes().chopped(2)));
        QVERIFY(after.endsWith(QByteArray("\xDF\r\n")));
        QVERIFY(after.contains(QByteArray("\xAE"
                                          "Cake\xA7")));
    }
}

// Room enough for the file without the stored version, not for the file with the new one: the
// Replace is one write, so the stored version stays until the new one is written.
void FullDiskTest::replacingWithALongerRecipe() {
    TestProgram p(ingredients(), recipes());
    buildRecipe(p, "Stew");
    ModalHelper m;
    m.expectDialog("SameFrm", [](QDialog* d) { d->findChild<QPushButton*>("ReplaceCmd")->click(); });
    m.expectTitle("Recipe Not Saved", QMessageBox::Ok);
    {
        FullDisk disk(static_cast<rlim_t>(recipes().size()));
        p.find<QAbstractButton>("cmdFinish", p.calcFrm())->click();
        m.verifyAllAnswered();
    }
    QVERIFY2(m.lastText().contains(TooLarge), qPrintable(m.lastText()));
    QVERIFY2(m.lastText().contains("Nothing was saved."), qPrintable(m.lastText()));
    QCOMPARE(p.fileBytes("Recipe.Dat"), recipes());
    QCOMPARE(p.book().recipes().size(), std::size_t(3));
    auto* listed = p.find<QComboBox>("RecipeLst", p.viewFrm());
    QCOMPARE(listed->count(), 3);
    QVERIFY(listed->findText("Stew") >= 0);
    QCOMPARE(p.calcFrm()->findChild<QListWidget*>("R_IngLst")->count(), 1);

    // With room again, Finish and Save replaces it without asking twice: the last recipe takes
    // the place of the one replaced, the new version comes last.
    m.expect("Done", "Stew has been saved. To view or print this recipe, press the View Recipe button.",
             QMessageBox::Ok);
    p.find<QAbstractButton>("cmdFinish", p.calcFrm())->click();
    m.verifyAllAnswered();
    const QByteArray after = p.fileBytes("Recipe.Dat");
    QVERIFY(after.startsWith(makeRecipeFile({recipe("Soup"), recipe("Tea")}).chopped(2)));
    QVERIFY(after.contains(QByteArray("Stir well, then bake for an hour.")));
    QCOMPARE(after.count(QByteArray("\xAE"
                                    "Stew\xA7")),
             1);
    QCOMPARE(listed->count(), 3);
}

QTEST_MAIN(FullDiskTest)
#include "tst_hostile_disk.moc"
