/*
 * Shows the wait pointer over a widget for the guard's lifetime, then puts its cursor back.
 */
#include "ui/Hourglass.h"

#include <QWidget>

namespace saporel::ui {

HourglassGuard::HourglassGuard(QWidget* w)
    : m_widget(w), m_hadCursor(w && w->testAttribute(Qt::WA_SetCursor)), m_previous(w ? w->cursor() : QCursor()) {
    if (m_widget) m_widget->setCursor(Qt::WaitCursor);
}

HourglassGuard::~HourglassGuard() {
    if (!m_widget) return;
    // A cursor never set explicitly is unset, so the inherited cursor returns.
    if (m_hadCursor)
        m_widget->setCursor(m_previous);
    else
        m_widget->unsetCursor();
}

} // namespace saporel::ui
