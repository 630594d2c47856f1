// The layer over Qt: message boxes, centring, the hourglass, image buttons, refusing text the
// files cannot hold, sorted name lists, the text conversion and the reversed scroll bar.

#include "ModalHelper.h"

#include "model/CodePage.h"
#include "ui/Fonts.h"
#include "ui/Hourglass.h"
#include "ui/ImageButton.h"
#include "ui/Messages.h"
#include "ui/NameLists.h"
#include "ui/ReversedScrollBar.h"
#include "ui/StorableText.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QClipboard>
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
    void twipsAreFifteenAPixel();
    void textSurvivesEveryByte();
    void messageBoxReturnsButton_data();
    void messageBoxReturnsButton();
    void unexpectedModalFailsInsteadOfHanging();
    void unexpectedModalFailsWhereverItAppears_data();
    void unexpectedModalFailsWhereverItAppears();
    void centerFormUsesWholeScreen();
    void hourglassComesAndGoes();
    void imageButtonClicksAndBorder();
    void nameListsSortIgnoringCase();
    void dropDownListSelectsNothing();
    void lineEditRefusesUnstorableCharacter();
    void lineEditKeepsProgramText();
    void directionsRefuseOnlyRecipeEnd();
    void reversedScrollBarIncreasesUpwards_data();
    void reversedScrollBarIncreasesUpwards();
};

void ShellUiTest::twipsAreFifteenAPixel() {
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
    QCOMPARE(ui::twips(15), 1);
    QCOMPARE(ui::twips(6540), 436);
    QCOMPARE(ui::twips(4380), 292);
    QWidget w;
    ui::placeTwips(&w, 150, 300, 1500, 750);
    QCOMPARE(w.geometry(), QRect(10, 20, 100, 50));
    // The design's fonts resolve to installed ones of the same kind.
    QCOMPARE(QFontInfo(ui::uiFont("Arial", 9)).family(), QString("Liberation Sans"));
    QVERIFY(QFontInfo(ui::uiFont("MS Sans Serif", 8.25)).family() != QString());
    const QFont heading = ui::uiFont("Arial", 9, true, true);
    QVERIFY(heading.bold() && heading.underline());
}

void ShellUiTest::textSurvivesEveryByte() {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = saporel::toQString(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(saporel::fromQString(text), all);
    QCOMPARE(saporel::toQString("\xDF\xBC"), QString("ß¼"));
    QCOMPARE(saporel::fromQString("€ ☃"), std::string("\x80 ?"));
}

void ShellUiTest::messageBoxReturnsButton_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << int(ui::MsgButtons::Ok) << int(QMessageBox::Ok) << int(ui::MsgResult::Ok);
    QTest::newRow("Yes") << int(ui::MsgButtons::YesNo) << int(QMessageBox::Yes) << int(ui::MsgResult::Yes);
    QTest::newRow("No") << int(ui::MsgButtons::YesNo) << int(QMessageBox::No) << int(ui::MsgResult::No);
}

void ShellUiTest::messageBoxReturnsButton() {
    QFETCH(int, buttons);
    QFETCH(int, press);
    QFETCH(int, result);
    ModalHelper m;
    // Written with CR LF as the program passes it; compared either way.
    if (ui::MsgButtons(buttons) == ui::MsgButtons::Ok)
        m.expect("Helpful Tip", "first line\r\nsecond line", QMessageBox::Ok, QMessageBox::Information);
    else // not one of the program's questions: its default is given here
        m.expectQuestion("Helpful Tip", "first line\r\nsecond line", QMessageBox::StandardButton(press),
                         QMessageBox::Yes);
    const ui::MsgResult answer = ui::showMessage(nullptr, "Helpful Tip", "first line\r\nsecond line",
                                                 ui::MsgIcon::Information, ui::MsgButtons(buttons));
    m.verifyAllAnswered();
    QCOMPARE(int(answer), result);
    QCOMPARE(m.lastText(), QString("first line\nsecond line"));
}

void ShellUiTest::unexpectedModalFailsInsteadOfHanging() {
    ModalHelper m;
    // Nobody expects this box: it is closed with its escape button (No) and recorded.
    QCOMPARE(ui::showMessage(nullptr, "Surprise", "Why?", ui::MsgIcon::Question, ui::MsgButtons::YesNo),
             ui::MsgResult::No);
    // A dialog the expected action leaves open is closed too.
    m.expectDialog("Stubborn", [](QDialog*) {});
    QDialog stubborn;
    stubborn.setObjectName("Stubborn");
    QCOMPARE(stubborn.exec(), int(QDialog::Rejected));
    // A box with the wrong text still gets the expected button, so the flow goes on.
    m.expect("Title", "expected text", QMessageBox::Yes);
    QCOMPARE(ui::showMessage(nullptr, "Title", "other text", ui::MsgIcon::None, ui::MsgButtons::YesNo),
             ui::MsgResult::Yes);
    // A question of the program whose default is not the safe answer of the table, and a
    // question the table lacks.
    m.expect("Delete?", "Are you sure you want to delete Soup?", QMessageBox::No);
    QCOMPARE(ui::showMessage(nullptr, "Delete?", "Are you sure you want to delete Soup?", ui::MsgIcon::Question,
                             ui::MsgButtons::YesNo),
             ui::MsgResult::No);
    QString why;
    QVERIFY(!m.allAnswered(&why, 0));
    QVERIFY2(why.contains("unexpected message box \"Surprise\""), qPrintable(why));
    QVERIFY2(why.contains("Stubborn"), qPrintable(why));
    QVERIFY2(why.contains("expected \"expected text\""), qPrintable(why));
    QVERIFY2(why.contains("question \"Title\" is not in the table of questions"), qPrintable(why));
    QVERIFY2(why.contains("default button Yes (expected No)"), qPrintable(why));
}

void ShellUiTest::unexpectedModalFailsWhereverItAppears_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("after the last check") << "after check";
    QTest::newRow("posted by the last step") << "posted";
    QTest::newRow("an expectation never checked") << "unchecked";
    QTest::newRow("an Enter never checked") << "unchecked enter";
    QTest::newRow("posted shortly after the last step") << "posted late";
    QTest::newRow("no helper at all") << "no helper";
}

// Each case must fail the test: the failure is expected here, so a case that does not fail
// leaves the expectation pending and the check after it fails instead (XPASS).
void ShellUiTest::unexpectedModalFailsWhereverItAppears() {
    QFETCH(QString, where);
    auto surprise = [] { ui::showMessage(nullptr, "Surprise", "Why?", ui::MsgIcon::None, ui::MsgButtons::Ok); };
    if (where == "no helper") {
        QEXPECT_FAIL("", "a blocking box with no helper fails the test", Continue);
        surprise();
    } else {
        ModalHelper m;
        m.verifyAllAnswered(0);
        if (where == "after check") surprise();
        if (where == "posted") QTimer::singleShot(0, surprise);
        if (where == "unchecked") m.expectTitle("Never", QMessageBox::Ok);
        if (where == "unchecked enter") m.expectEnter("Never", "Nothing asks this.", QMessageBox::Ok);
        if (where == "posted late") QTimer::singleShot(ModalHelper::LateBoxWaitMs / 3, surprise);
        QEXPECT_FAIL("", "the helper fails the test when it goes", Continue);
    }
    QVERIFY2(true, "no failure was reported");
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void ShellUiTest::centerFormUsesWholeScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget small;
    small.resize(200, 100);
    ui::CenterForm(&small);
    QCOMPARE(small.pos(), QPoint((screen.width() - 200) / 2, (screen.height() - 100) / 2));
    QWidget wide;
    wide.resize(screen.width() + 100, 100);
    ui::CenterForm(&wide);
    QCOMPARE(wide.x(), -50);
}

void ShellUiTest::hourglassComesAndGoes() {
    QWidget w;
    {
        ui::HourglassGuard guard(&w);
        QCOMPARE(w.cursor().shape(), Qt::WaitCursor);
    }
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    w.setCursor(Qt::PointingHandCursor);
    { ui::HourglassGuard guard(&w); }
    QCOMPARE(w.cursor().shape(), Qt::PointingHandCursor);
}

void ShellUiTest::imageButtonClicksAndBorder() {
    ui::ImageButton image;
    image.resize(60, 30);
    QSignalSpy clicks(&image, &ui::ImageButton::clicked);
    QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&image, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(clicks.count(), 1);

    // The border is drawn over the picture's edge; the picture itself does not move.
    QPixmap picture(60, 30);
    picture.fill(Qt::yellow);
    image.setPixmap(picture);
    QCOMPARE(image.borderStyle(), 0);
    const QImage plain = image.grab().toImage();
    image.setBorderStyle(1);
    const QImage bordered = image.grab().toImage();
    QCOMPARE(bordered.size(), QSize(60, 30));
    QVERIFY(plain.pixel(0, 0) != bordered.pixel(0, 0));
    QVERIFY(plain.pixel(59, 29) != bordered.pixel(59, 29));
    QCOMPARE(bordered.copy(1, 1, 58, 28), plain.copy(1, 1, 58, 28));
    image.setBorderStyle(0);
    QCOMPARE(image.grab().toImage(), plain);
}

void ShellUiTest::nameListsSortIgnoringCase() {
    QListWidget list;
    QList<int> rows;
    for (const char* name : {"pear", "Apple", "banana", "apple", "Zucchini", "Apricot"})
        rows << ui::addSortedName(&list, name);
    QCOMPARE(rows, (QList<int>{0, 0, 1, 1, 4, 2}));
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << list.item(i)->text();
    QCOMPARE(shown, (QStringList{"Apple", "apple", "Apricot", "banana", "pear", "Zucchini"}));
}

void ShellUiTest::dropDownListSelectsNothing() {
    QComboBox box;
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);
    QCOMPARE(ui::addSortedName(&box, "Soup"), 0);
    QCOMPARE(ui::addSortedName(&box, "apple pie"), 0);
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(changes.count(), 0);
    // A selection the cook made stays on the same recipe when another is added before it.
    box.setCurrentIndex(1);
    changes.clear();
    QCOMPARE(ui::addSortedName(&box, "Bread"), 1);
    QCOMPARE(box.currentText(), QString("Soup"));
    QCOMPARE(changes.count(), 0);
}

void ShellUiTest::lineEditRefusesUnstorableCharacter() {
    QWidget window;
    auto* name = new QLineEdit(&window);
    ui::guardStorableText(name, TextField::Name);
    QSignalSpy changes(name, &QLineEdit::textChanged);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    name->setFocus();

    // The refusal is explained in a notice that leaves the keyboard with the box: the keys typed
    // after the refused one still land in the text.
    ModalHelper m;
    QTest::keyClicks(name, "So");
    QTest::keyClick(name, Qt::Key_ssharp, Qt::NoModifier); // written ss, as the note says
    QCOMPARE(
        refusalShown(name),
        QString("\u00DF marks the end of a recipe in the recipe file and cannot be stored here. Write ss instead."));
    QVERIFY(m.lastText().isEmpty());
    QTest::keyClicks(name, "e Tart");
    QCOMPARE(name->text(), QString("Sosse Tart"));
    QVERIFY(name->hasFocus());
    for (const QList<QVariant>& change : changes)
        QVERIFY(!change.at(0).toString().contains(QChar(0xDF)));
    // Leaving the box takes the notice away.
    auto* other = new QLineEdit(&window);
    other->show();
    other->setFocus();
    QVERIFY(refusalShown(name).isEmpty());
    name->setFocus();

    // Pasted text with a marker (®) or a character outside the code page goes back whole.
    for (const QString& pasted : {QString("Cherry ® Pie"), QString("Snow ☃")}) {
        QGuiApplication::clipboard()->setText(pasted);
        name->paste();
        QVERIFY(!refusalShown(name).isEmpty());
        QCOMPARE(name->text(), QString("Sosse Tart"));
    }
    // Accented letters the code page holds are fine.
    QGuiApplication::clipboard()->setText(" Brûlée");
    name->paste();
    QCOMPARE(name->text(), QString("Sosse Tart Brûlée"));
    m.verifyAllAnswered(0);
}

void ShellUiTest::lineEditKeepsProgramText() {
    QLineEdit name;
    ui::guardStorableText(&name, TextField::Name);
    name.setText("Odd ®");
    QCOMPARE(name.text(), QString("Odd ®"));
    QVERIFY(refusalShown(&name).isEmpty()); // no notice for the program's own text
}

void ShellUiTest::directionsRefuseOnlyRecipeEnd() {
    QPlainTextEdit directions;
    ui::guardStorableText(&directions, TextField::Directions);
    QStringList seen;
    QObject::connect(&directions, &QPlainTextEdit::textChanged, &directions, [&] { seen << directions.toPlainText(); });
    directions.show();
    QVERIFY(QTest::qWaitForWindowExposed(&directions));
    directions.setFocus();

    ModalHelper m;
    QTest::keyClicks(&directions, "Add ¼ cup");
    QCOMPARE(directions.toPlainText(), QString("Add ¼ cup"));
    QVERIFY(refusalShown(&directions).isEmpty());
    // ß marks a recipe's end: it becomes ss, as the note says, and typing goes on after it.
    QTest::keyClicks(&directions, " to the So");
    QTest::keyClick(&directions, Qt::Key_ssharp, Qt::NoModifier);
    QCOMPARE(
        refusalShown(&directions),
        QString("\u00DF marks the end of a recipe in the recipe file and cannot be stored here. Write ss instead."));
    QCOMPARE(directions.toPlainText(), QString("Add ¼ cup to the Soss"));
    QTest::keyClicks(&directions, "e");
    QCOMPARE(directions.toPlainText(), QString("Add ¼ cup to the Sosse"));
    m.verifyAllAnswered(0);
    for (const QString& text : seen)
        QVERIFY2(!text.contains(QChar(0xDF)), "a later handler saw the refused text");
}

void ShellUiTest::reversedScrollBarIncreasesUpwards_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("expected");
    QTest::newRow("upper arrow") << "upper arrow" << 6;
    QTest::newRow("lower arrow") << "lower arrow" << 4;
    QTest::newRow("groove above the thumb") << "upper groove" << 10 + 5;
    QTest::newRow("Up key") << "Up" << 6;
    QTest::newRow("Down key") << "Down" << 4;
    QTest::newRow("wheel away from the cook") << "wheel" << 8;
}

void ShellUiTest::reversedScrollBarIncreasesUpwards() {
    QFETCH(QString, gesture);
    QFETCH(int, expected);
    ui::ReversedScrollBar bar;
    bar.setRange(0, 20);
    bar.setPageStep(10);
    bar.setValue(5);
    bar.resize(17, 200);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy changes(&bar, &QScrollBar::valueChanged);
    if (gesture == "upper arrow") QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(8, 5));
    if (gesture == "lower arrow") QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(8, 195));
    if (gesture == "upper groove") QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(8, 30));
    if (gesture == "Up") QTest::keyClick(&bar, Qt::Key_Up);
    if (gesture == "Down") QTest::keyClick(&bar, Qt::Key_Down);
    if (gesture == "wheel") {
        QWheelEvent wheel(QPointF(8, 100), bar.mapToGlobal(QPointF(8, 100)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&bar, &wheel);
    }
    QCOMPARE(bar.value(), expected);
    QCOMPARE(changes.count(), 1);
}

QTEST_MAIN(ShellUiTest)
#include "tst_shell_ui.moc"
