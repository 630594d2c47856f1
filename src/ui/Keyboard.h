#pragma once
// Working from the keyboard alone.
//
// focusOnShow keeps the keyboard on the work window in view. The four work windows live side by side in
// the main window and a hidden one keeps its whole state, its focus widget included; a key
// must never reach a control the cook cannot see. Each work window names its entry control
// (the one the cook starts with when the window comes into view):
//  - when the window is shown, the focus goes to that control;
//  - whenever the focus lands inside a hidden work window (a handler of a hidden window
//    focusing one of its boxes, the main window handing the keyboard back to a focus widget it
//    remembered), it is taken away and given to the entry control of the work window in view.

#include <functional>

class QLineEdit;
class QScrollBar;
class QWidget;

namespace saporel::ui {

void focusOnShow(QWidget* window, std::function<QWidget*()> entryControl);
// Gives the focus to the entry control of a work window already in view (a shortcut to the
// window in view starts the cook on its first control again, as showing it would).
void focusEntryControl(const QWidget* window);

// Enter (either key) on a focused push button inside `root` presses it, as Space does; outside
// dialogs Qt gives Enter to no button. Buttons created later are not covered.
void pressButtonsOnEnter(QWidget* root);

// A whole-part quantity box that takes typed digits: `box` accepts 0 .. `maximum` (a key that
// would leave that range is refused with a note under the box saying why) and, on every edit, sets `bar` to the typed
// number (an emptied box counts as 0), so box and bar stay in step; the bar's own change handler writes the box as it
// always does.
void typeIntoScrollBar(QLineEdit* box, QScrollBar* bar, int maximum);

} // namespace saporel::ui
