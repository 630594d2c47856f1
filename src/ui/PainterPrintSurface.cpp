/*
 * Carries the twip-based PrintSurface calls onto a QPrinter through one QPainter, which begin()
 * opens and finish() or the destructor closes. Page sizes come from the page layout in points,
 * multiplied by 20. Drawing positions turn from twips into printer dots at the printer's
 * resolution, and text measurements turn from dots back into twips. begin() must succeed before
 * anything is drawn.
 */
#include "ui/PainterPrintSurface.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPen>
#include <QPrinter>

namespace saporel::ui {

namespace {
// One point is 20 twips and one inch is 1440, and a screen pixel counts as 15 twips.
constexpr double TwipsPerPoint = 20;
constexpr double TwipsPerInch = 1440;
constexpr double TwipsPerScreenPixel = 15;
} // namespace

PainterPrintSurface::PainterPrintSurface(QPrinter& printer) : m_printer(printer) {}

PainterPrintSurface::~PainterPrintSurface() {
    if (m_painter.isActive()) m_painter.end();
}

bool PainterPrintSurface::begin() {
    if (!m_painter.begin(&m_printer)) return false;
    m_painter.setRenderHint(QPainter::Antialiasing);
    return true;
}

double PainterPrintSurface::pageWidth() const {
    // Example: a Letter sheet 612 points wide gives 12240 twips.
    return m_printer.pageLayout().fullRect(QPageLayout::Point).width() * TwipsPerPoint;
}

double PainterPrintSurface::pageHeight() const {
    return m_printer.pageLayout().fullRect(QPageLayout::Point).height() * TwipsPerPoint;
}

double PainterPrintSurface::printableHeight() const {
    // paintRect leaves out the margins, so this height is the area that can be printed.
    return m_printer.pageLayout().paintRect(QPageLayout::Point).height() * TwipsPerPoint;
}

double PainterPrintSurface::toDots(double twips) const {
    // Example: 1440 twips on a 600 dpi printer give 600 dots.
    return twips * m_printer.resolution() / TwipsPerInch;
}

void PainterPrintSurface::deviceLine(double x1, double y1, double x2, double y2, bool box) {
    QPen pen(Qt::black);
    // Example: a draw width of 1 is 15 twips, which is 6.25 dots at 600 dpi.
    pen.setWidthF(toDots(drawWidth() * TwipsPerScreenPixel));
    // Rules end where they are told to; the frame's corners are closed by the mitre joins.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    const QPointF a(toDots(x1), toDots(y1));
    const QPointF b(toDots(x2), toDots(y2));
    if (box)
        m_painter.drawRect(QRectF(a, b).normalized());
    else
        m_painter.drawLine(a, b);
}

void PainterPrintSurface::deviceText(double x, double y, const QString& text) {
    const QFont font = currentFont();
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    // The metrics are taken on the printer, so the ascent is in the same dots the painter draws
    // in.
    const QFontMetricsF metrics(font, &m_printer);
    // drawText places text by its baseline; adding the ascent puts the top of the text at y, as
    // printLine expects.
    m_painter.drawText(QPointF(toDots(x), toDots(y) + metrics.ascent()), text);
}

double PainterPrintSurface::measureWidth(const QString& text) const {
    const QFontMetricsF metrics(currentFont(), &m_printer);
    // Example: an advance of 600 dots at 600 dpi comes back as 1440 twips.
    return metrics.horizontalAdvance(text) * TwipsPerInch / m_printer.resolution();
}

double PainterPrintSurface::measureHeight() const {
    const QFontMetricsF metrics(currentFont(), &m_printer);
    return metrics.lineSpacing() * TwipsPerInch / m_printer.resolution();
}

void PainterPrintSurface::deviceNewPage() {
    m_printer.newPage();
}

bool PainterPrintSurface::finish() {
    if (!m_painter.isActive()) return false;
    const bool ended = m_painter.end();
    // The job succeeds only if the painter ended and the printer is not in the Error or Aborted
    // state.
    return ended && m_printer.printerState() != QPrinter::Error && m_printer.printerState() != QPrinter::Aborted;
}

} // namespace saporel::ui
