/*
 * Turns each device call into a PrintRecord and prints nothing. stateRecord takes a snapshot of
 * the origin, font, line width and page number in force, and the records share it. Lines get the
 * origin added back so they can be compared in page coordinates. Texts keep the current position.
 * Measurements use a one-pixel image set to 1440 dots an inch, or else the fixed character width.
 * finish() adds an End record and always reports success.
 */
#include "ui/RecordingPrintSurface.h"

#include <QFontMetricsF>
#include <QImage>

namespace saporel::ui {

namespace {

// A paint device of 1440 dots an inch, so font metrics come out in twips.
const QImage& twipsDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // QImage stores resolution per metre: 1440 / 0.0254 is about 56693 dots a metre, so one
        // dot is one twip.
        const int dotsPerMeter = qRound(1440 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

RecordingPrintSurface::RecordingPrintSurface(double pageWidth, double pageHeight)
    : m_pageWidth(pageWidth), m_pageHeight(pageHeight) {}

QList<PrintRecord> RecordingPrintSurface::texts() const {
    QList<PrintRecord> result;
    for (const PrintRecord& record : m_records) {
        if (record.kind == PrintRecord::Kind::Text) result.append(record);
    }
    return result;
}

PrintRecord RecordingPrintSurface::stateRecord(PrintRecord::Kind kind) const {
    PrintRecord record;
    record.kind = kind;
    record.scaleLeft = scaleLeft();
    record.scaleTop = scaleTop();
    record.fontName = fontName();
    record.fontSize = fontSize();
    record.bold = fontBold();
    record.underline = fontUnderline();
    record.drawWidth = drawWidth();
    record.page = m_page;
    return record;
}

void RecordingPrintSurface::deviceLine(double x1, double y1, double x2, double y2, bool box) {
    PrintRecord record = stateRecord(box ? PrintRecord::Kind::Box : PrintRecord::Kind::Line);
    record.deviceX = x1;
    record.deviceY = y1;
    // drawLine subtracted the origin, and adding it back restores the values the caller passed.
    record.x = x1 + scaleLeft();
    record.y = y1 + scaleTop();
    record.x2 = x2 + scaleLeft();
    record.y2 = y2 + scaleTop();
    m_records.append(record);
}

void RecordingPrintSurface::deviceText(double x, double y, const QString& text) {
    PrintRecord record = stateRecord(PrintRecord::Kind::Text);
    record.text = text;
    record.deviceX = x;
    record.deviceY = y;
    // printLine calls deviceText before it moves the position, so this is where the text's top was
    // asked for.
    record.x = currentX();
    record.y = currentY();
    m_records.append(record);
}

double RecordingPrintSurface::measureWidth(const QString& text) const {
    // Example: with 100 twips set, "Salt" measures 400 whatever the font.
    if (m_fixedCharWidth > 0) return m_fixedCharWidth * text.size();
    return QFontMetricsF(currentFont(), &twipsDevice()).horizontalAdvance(text);
}

double RecordingPrintSurface::measureHeight() const {
    // Line height always uses the real font; the fixed width applies only to widths.
    return QFontMetricsF(currentFont(), &twipsDevice()).lineSpacing();
}

void RecordingPrintSurface::deviceNewPage() {
    // The NewPage record carries the number of the page it ends; later records carry the next
    // number.
    m_records.append(stateRecord(PrintRecord::Kind::NewPage));
    ++m_page;
}

bool RecordingPrintSurface::finish() {
    m_records.append(stateRecord(PrintRecord::Kind::End));
    m_ended = true;
    return true;
}

} // namespace saporel::ui
