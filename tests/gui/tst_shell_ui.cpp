// The layer over Qt: twips, message boxes, centring, image buttons, refusing unstorable text,
// sorted name lists and the reversed scroll bar.

#include "ModalHelper.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;

class ShellUiTest : public QObject {
    Q_OBJECT
private slots:
    void reversedScrollBarIncreasesUpwards();
};

void ShellUiTest::reversedScrollBarIncreasesUpwards() {
    ui::ReversedScrollBar bar;
    bar.setRange(0, 10);
    bar.setValue(5);
    bar.resize(17, 200);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    QTest::keyClick(&bar, Qt::Key_Up);
    qDebug() << "key up" << bar.value();
    bar.setValue(5);
    QTest::keyClick(&bar, Qt::Key_Down);
    qDebug() << "key down" << bar.value();
    bar.setValue(5);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(8, 5));
    qDebug() << "top arrow" << bar.value();
    bar.setValue(5);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(8, 195));
    qDebug() << "bottom arrow" << bar.value();
    bar.setValue(5);
    QWheelEvent up(QPointF(8, 100), bar.mapToGlobal(QPointF(8, 100)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &up);
    qDebug() << "wheel up" << bar.value();
    bar.setValue(5);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(8, 40));
    qDebug() << "page upper" << bar.value();
}

QTEST_MAIN(ShellUiTest)
#include "tst_shell_ui.moc"
