/*
 * Converts the design's twips to pixels and back through the primary screen's logical dpi, read
 * afresh on each call, and sets widget geometry from twip figures.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace saporel::ui {

namespace {

double logicalDpi() {
    if (auto* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchY();
        if (dpi > 0) return dpi;
    }
    // Without a screen, or when the screen reports no positive dpi, 96 dpi is assumed.
    return 96.0;
}

} // namespace

int twips(double t) {
    // At 96 dpi, 15 twips give one pixel and 120 twips give 8. Halves round away from zero.
    return static_cast<int>(std::lround(t * logicalDpi() / 1440.0));
}

double pixelsToTwips(int pixels) {
    return pixels * 1440.0 / logicalDpi();
}

void placeTwips(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

void moveTwips(QWidget* w, double left, double top) {
    w->move(twips(left), twips(top));
}

} // namespace saporel::ui
