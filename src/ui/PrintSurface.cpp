/*
 * Subtracts the origin from the caller's coordinates before each device call, and moves the
 * current position after each printed line and each new page.
 */
#include "ui/PrintSurface.h"

namespace saporel::ui {

QFont PrintSurface::currentFont() const {
    QFont font(m_fontName);
    font.setPointSizeF(m_fontSize);
    font.setBold(m_fontBold);
    font.setUnderline(m_fontUnderline);
    return font;
}

void PrintSurface::drawLine(double x1, double y1, double x2, double y2, bool box) {
    // Example: with scaleLeft 720, an x of 1000 lands 280 twips right of the printable area's left
    // edge.
    deviceLine(x1 - m_scaleLeft, y1 - m_scaleTop, x2 - m_scaleLeft, y2 - m_scaleTop, box);
}

void PrintSurface::printLine(const QString& text) {
    deviceText(m_currentX - m_scaleLeft, m_currentY - m_scaleTop, text);
    m_currentX = 0;
    m_currentY += measureHeight();
}

void PrintSurface::newPage() {
    deviceNewPage();
    m_currentX = 0;
    m_currentY = 0;
}

} // namespace saporel::ui
