/*
 * Drives the recipe builder under test as a cook would, looking up each control by objectName
 * under its window. The action helpers turn these lookups into list clicks, scroll-bar values, a
 * combo choice and button presses. addLine chains picking an ingredient, setting its quantity and
 * measure, and pressing Add, in that order. shownLines and storedLines read back the visible line
 * list and the hidden combo so tests can compare them. A missing control ends the test program at
 * once, while a missing ingredient or measure fails the current check.
 */
#pragma once
// The recipe builder driven through its controls, as the window tests share it:
//
//     Builder b{p.calcFrm()};
//     b.name()->setText("Soup");
//     b.addLine("Flour", 1, 0, "cup");            // picked with a click, quantity, measure, Add
//     QCOMPARE(b.shownLines(), QStringList{...});

#include "builder/CalcFrm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace saporel::test {

// The builder under test, reached through its controls by objectName.
struct Builder {
    // The builder window every lookup searches under; the struct never creates or deletes it.
    CalcFrm* w;

    // findChild searches all descendants for the objectName, and a missing control stops the whole
    // test program through qFatal rather than returning null.
    template <typename T> T* get(const char* name) const {
        T* control = w->findChild<T*>(name);
        if (!control) qFatal("no control %s", name);
        return control;
    }
    QLineEdit* name() const { return get<QLineEdit>("NameTxt"); }
    QScrollBar* servings() const { return get<QScrollBar>("ServingsVs"); }
    QListWidget* ingredients() const { return get<QListWidget>("IngLst"); }
    QListWidget* lines() const { return get<QListWidget>("R_IngLst"); }
    QLineEdit* editArea() const { return get<QLineEdit>("R_IngLst"); }
    QComboBox* stored() const { return get<QComboBox>("InvisLst"); }
    QComboBox* measures() const { return get<QComboBox>("MeasureLst"); }
    QScrollBar* ones() const { return get<QScrollBar>("OnesVs"); }
    QScrollBar* fraction() const { return get<QScrollBar>("FracVs"); }
    QPlainTextEdit* directions() const { return get<QPlainTextEdit>("DirectionsTxt"); }
    // A box that takes typing is tried first as a QLineEdit; otherwise the name must belong to a
    // QLabel, or get stops the program.
    QString text(const char* label) const {
        if (auto* box = w->findChild<QLineEdit*>(label)) return box->text(); // a box that takes typing
        return get<QLabel>(label)->text();
    }
    QString guidance() const { return text("DirectionsLbl"); }
    void click(const char* button) const { get<QAbstractButton>(button)->click(); }

    // The row is scrolled into view first, because a click at the centre of an item outside the
    // viewport would land on nothing.
    static void clickRow(QListWidget* list, int row) {
        list->scrollToItem(list->item(row));
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // A click on the ingredient in IngLst, as the cook picks it.
    void pick(const QString& ingredient) const {
        // Only an exact, single match counts; no match or several fail the check and name the
        // ingredient.
        const QList<QListWidgetItem*> found = ingredients()->findItems(ingredient, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(ingredient));
        clickRow(ingredients(), ingredients()->row(found.first()));
    }
    void quantity(int whole, int fractionValue, bool decimals = false) const {
        // The decimal option is clicked before the bars are set, so the fraction value is taken in
        // that mode.
        if (decimals) click("F_DOpt(1)");
        ones()->setValue(whole);
        fraction()->setValue(fractionValue);
    }
    void measure(const QString& measureName) const {
        // The measure must be listed in the combo; otherwise the check fails and names it.
        const int index = measures()->findText(measureName);
        QVERIFY2(index >= 0, qPrintable(measureName));
        measures()->setCurrentIndex(index);
    }
    void addLine(const QString& ingredient, int whole, int fractionValue, const QString& measureName,
                 bool decimals = false) const {
        pick(ingredient);
        quantity(whole, fractionValue, decimals);
        measure(measureName);
        click("Addcmd");
    }
    QStringList shownLines() const {
        QStringList texts;
        for (int i = 0; i < lines()->count(); ++i)
            texts << lines()->item(i)->text();
        return texts;
    }
    // The hidden combo holds the stored forms of the lines, to be compared with the shown texts
    // from R_IngLst.
    QStringList storedLines() const {
        QStringList texts;
        for (int i = 0; i < stored()->count(); ++i)
            texts << stored()->itemText(i);
        return texts;
    }
};

} // namespace saporel::test
