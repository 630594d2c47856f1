/*
 * Keeps keyboard focus on visible work windows, lets Enter press push buttons, and ties a
 * digit-only quantity box to a scroll bar. Each WorkWindowFocus is parented to its window and
 * listed in a static registry; one application-wide focusChanged handler, connected on first
 * construction, moves focus out of any hidden work window to the entry control of the visible one
 * in the same top-level window.
 */
#include "ui/Keyboard.h"

#include "ui/StorableText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>
#include <QWidget>

namespace saporel::ui {

namespace {

class WorkWindowFocus : public QObject {
  public:
    WorkWindowFocus(QWidget* window, std::function<QWidget*()> entryControl)
        : QObject(window), m_window(window), m_entry(std::move(entryControl)) {
        window->installEventFilter(this);
        registry().append(this);
        // Connected once for all instances; the static handler walks the registry.
        static bool watching = false;
        if (!watching) {
            watching = true;
            QObject::connect(qApp, &QApplication::focusChanged, qApp, &WorkWindowFocus::onFocusChanged);
        }
    }
    // Leaving the registry on destruction keeps the static handler from touching a deleted window.
    ~WorkWindowFocus() override { registry().removeAll(this); }

    static void focusEntryOf(const QWidget* window) {
        for (WorkWindowFocus* w : registry())
            if (w->m_window == window && window->isVisible()) w->focusEntry();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show) focusEntry();
        return QObject::eventFilter(watched, event);
    }

  private:
    static QList<WorkWindowFocus*>& registry() {
        static QList<WorkWindowFocus*> windows;
        return windows;
    }

    bool holds(const QWidget* widget) const { return widget && (widget == m_window || m_window->isAncestorOf(widget)); }

    void focusEntry() {
        QWidget* entry = m_entry ? m_entry() : nullptr;
        // The entry control gets the focus only when enabled and visible; otherwise a focus widget
        // outside this window is cleared rather than left on a control that may be hidden.
        if (entry && entry->isEnabled() && entry->isVisible()) {
            entry->setFocus(Qt::OtherFocusReason);
        } else if (QWidget* focused = QApplication::focusWidget(); focused && !holds(focused)) {
            focused->clearFocus();
        }
    }

    static void onFocusChanged(QWidget*, QWidget* now) {
        if (!now) return;
        for (WorkWindowFocus* hidden : registry()) {
            // Finds a hidden registered window that holds the new focus widget; focus in visible
            // windows is left alone.
            if (!hidden->holds(now) || hidden->m_window->isVisible()) continue;
            now->clearFocus();
            for (WorkWindowFocus* shown : registry()) {
                // If no visible work window shares that top-level window, the focus simply stays
                // cleared.
                if (shown->m_window->isVisible() && shown->m_window->window() == now->window()) {
                    shown->focusEntry();
                    break;
                }
            }
            return;
        }
    }

    QWidget* m_window;
    std::function<QWidget*()> m_entry;
};

class EnterPressesButton : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return QObject::eventFilter(watched, event);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && button->isEnabled() && !key->isAutoRepeat()) button->click();
        // Enter is consumed even on a disabled button or an auto-repeat, so it never reaches
        // another handler.
        return true;
    }
};

// Digits only, at most `maximum`. A refused key is never dropped silently: a note under the
// box says why ("1500" must not quietly become 150, nor "2x" 2).
class WholeNumberValidator : public QValidator {
  public:
    WholeNumberValidator(int maximum, QLineEdit* box) : QValidator(box), m_maximum(maximum), m_box(box) {}
    State validate(QString& input, int&) const override {
        if (input.isEmpty()) return Acceptable;
        bool digits = true;
        for (const QChar c : input)
            if (c < u'0' || c > u'9') digits = false;
        bool ok = false;
        const int value = digits ? input.toInt(&ok) : 0;
        // Example: with maximum 999, typing 1500 gives digits and ok, but 1500 > 999, so the key
        // is refused; a digit string too long for int fails toInt and is refused the same way, and
        // "2x" gets the digits-only note.
        if (digits && ok && value <= m_maximum) return Acceptable;
        const QString text = digits ? QStringLiteral("%1 is the largest amount. For more, choose a larger measure "
                                                     "(kg instead of g, lb instead of oz, quart instead of cup).")
                                          .arg(m_maximum)
                                    : QStringLiteral("Only the digits 0 to 9 can be typed here.");
        // Text set by the program is kept whatever the answer; only a refused change is explained.
        QPointer<QLineEdit> box(m_box);
        const QString refused = input;
        // Deferred to the event loop: if the box then still holds the refused text, the program
        // set it and it was kept, so no note is shown.
        QTimer::singleShot(0, m_box, [box, refused, text] {
            if (box && box->text() != refused) showRefusalNote(box, QStringLiteral("Quantity Not Taken"), text);
        });
        return Invalid;
    }

  private:
    int m_maximum;
    QLineEdit* m_box;
};

} // namespace

void pressButtonsOnEnter(QWidget* root) {
    auto* filter = new EnterPressesButton(root);
    for (QPushButton* button : root->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

void typeIntoScrollBar(QLineEdit* box, QScrollBar* bar, int maximum) {
    box->setValidator(new WholeNumberValidator(maximum, box));
    QObject::connect(box, &QLineEdit::textEdited, bar, [box, bar](const QString& text) {
        // Writing the box back while the cook types would move the cursor: only the bar moves.
        const QSignalBlocker blocker(box);
        const QString typed = text;
        const int cursor = box->cursorPosition();
        // The bar's change handler rewrites the box; restoring the typed text and cursor
        // afterwards keeps the cook's own typing in place. An emptied box gives toInt 0, so the
        // bar goes to 0.
        bar->setValue(text.toInt());
        box->setText(typed);
        box->setCursorPosition(cursor);
    });
}

void focusOnShow(QWidget* window, std::function<QWidget*()> entryControl) {
    // Parented to the window, the object lives as long as the window does.
    new WorkWindowFocus(window, std::move(entryControl));
}

void focusEntryControl(const QWidget* window) {
    WorkWindowFocus::focusEntryOf(window);
}

} // namespace saporel::ui
