#include "ui/NameLists.h"

#include "common/Text.h"
#include "model/CodePage.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include <string>

namespace saporel::ui {

int addSortedName(QListWidget* list, const QString& name) {
    const std::string key = fromQString(name);
    int lo = 0;
    int hi = list->count();
    // Binary search for the first entry that sorts after the name: equal names go after the
    // ones already there, as a sorted list box places them.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (saporel::compareIgnoreCase(fromQString(list->item(mid)->text()), key) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    list->insertItem(lo, name);
    return lo;
}

int removeName(QListWidget* list, const QString& name) {
    int row = -1;
    for (int i = 0; i < list->count() && row < 0; ++i) {
        if (list->item(i)->text() == name) row = i;
    }
    if (row < 0) return row;
    const bool wasCurrent = list->currentRow() == row;
    const QSignalBlocker blocker(list);
    const QSignalBlocker selectionBlocker(list->selectionModel());
    delete list->takeItem(row);
    if (wasCurrent) {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    list->viewport()->update();
    return row;
}

int addSortedName(QComboBox* box, const QString& name) {
    const std::string key = fromQString(name);
    int lo = 0;
    int hi = box->count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (saporel::compareIgnoreCase(fromQString(box->itemText(mid)), key) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int before = box->currentIndex();
    {
        // QComboBox selects the first entry it is given; that must neither show nor run anything.
        const QSignalBlocker blocker(box);
        box->insertItem(lo, name);
        if (before < 0) box->setCurrentIndex(-1);
    }
    return lo;
}

} // namespace saporel::ui
