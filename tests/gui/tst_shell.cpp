// The application shell: start-up, the toolbar, help windows and the Nutrition Facts panel.

#include "ModalHelper.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;

class ShellTest : public QObject {
    Q_OBJECT
  private slots:
    void startsWithMissingFiles();
};

void ShellTest::startsWithMissingFiles() {
    TestProgram p;
    QVERIFY(p.fileExists("Ing.dat"));
    QVERIFY(p.fileExists("Recipe.Dat"));
    QCOMPARE(p.fileBytes("Ing.dat").size(), 0);
    QCOMPARE(p.fileBytes("Recipe.Dat").size(), 0);
}

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
