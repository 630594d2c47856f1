/*
 * Paints the faces of the grey image buttons in code: a raised bevel, one of three small pictures
 * at the left and a bold word to their right. The pixmap is sized in device pixels but painted in
 * logical ones, so every face keeps its 91 x 22 layout on any screen.
 */
#include "ui/ButtonFaces.h"

#include "ui/Fonts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace saporel::ui {

namespace {

// Drawn without antialiasing; the outgoing sheet is drawn after the body, so it covers the body's
// lower part.
void paintPrinter(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 3.5, 8, 5)); // paper going in
    p.setBrush(QColor(96, 96, 96));
    p.drawRect(QRectF(5.5, 8.5, 16, 7)); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 13.5, 10, 5)); // paper coming out
    p.setPen(QPen(QColor(0, 160, 0), 1));
    p.drawPoint(QPointF(19, 10));
}

// Antialiased: two crossing blades above two red ring handles.
void paintScissors(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 1.6));
    p.drawLine(QPointF(7, 4), QPointF(17, 14));
    p.drawLine(QPointF(17, 4), QPointF(7, 14));
    p.setPen(QPen(QColor(160, 0, 0), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7.5, 16.5), 3, 2.5);
    p.drawEllipse(QPointF(16.5, 16.5), 3, 2.5);
}

void paintCross(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(7, 5), QPointF(18, 17));
    p.drawLine(QPointF(18, 5), QPointF(7, 17));
}

} // namespace

QPixmap buttonFacePicture(ButtonFace face) {
    constexpr int w = 91;
    constexpr int h = 22;
    // Without a running application the ratio is 1; at ratio 2 the pixmap holds 182 x 44 device
    // pixels, while the code below still paints in 91 x 22 coordinates.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(w, h) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor(0xC0, 0xC0, 0xC0));

    QPainter p(&pixmap);
    // Raised face: light upper-left edges, dark lower-right edges.
    p.setPen(Qt::white);
    p.drawLine(0, 0, w - 2, 0);
    p.drawLine(0, 0, 0, h - 2);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
    p.setPen(Qt::black);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);

    QString word;
    // There is no default: a face outside the three gets the bevel alone and an empty word.
    switch (face) {
    case ButtonFace::Print:
        paintPrinter(p);
        word = QStringLiteral("Print");
        break;
    case ButtonFace::Edit:
        paintScissors(p);
        word = QStringLiteral("Edit");
        break;
    case ButtonFace::Delete:
        paintCross(p);
        word = QStringLiteral("Delete");
        break;
    }
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    QFont font = uiFont(QStringLiteral("Arial"), 9, true);
    // The pixel size replaces the point size, so the word stays 12 logical pixels high whatever
    // the screen's dpi.
    font.setPixelSize(12);
    p.setFont(font);
    // The text box starts at x 28, right of the pictures, and stops above the black bottom edge.
    p.drawText(QRect(28, 0, w - 32, h - 1), Qt::AlignVCenter | Qt::AlignLeft, word);
    return pixmap;
}

} // namespace saporel::ui
