#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace saporel::ui {

void CenterForm(QWidget* window) {
    QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect whole = screen->geometry();
    const QSize size = window->frameGeometry().size();
    // Integer halves as the design's twips arithmetic gives them; a window wider than the
    // screen gets a negative left edge.
    window->move(whole.x() + (whole.width() - size.width()) / 2, whole.y() + (whole.height() - size.height()) / 2);
}

} // namespace saporel::ui
