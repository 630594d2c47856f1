/*
 * Turns a label into a clickable picture: a left press arms it, a release inside it emits
 * clicked(), and Space, Return or Enter emit it at once; painting adds an optional sunken border
 * and a focus frame over the label's own drawing.
 */
#include "ui/ImageButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace saporel::ui {

ImageButton::ImageButton(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
}

void ImageButton::setBorderStyle(int style) {
    if (style == m_borderStyle) return;
    m_borderStyle = style;
    update();
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        // Releasing outside the widget disarms it without a click, so dragging off cancels the
        // press.
        if (rect().contains(event->position().toPoint())) emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void ImageButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Auto-repeat is accepted but ignored, so holding a key clicks once.
        if (!event->isAutoRepeat()) emit clicked();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void ImageButton::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    // Drawn over the picture so the picture does not move when the border comes and goes.
    if (m_borderStyle == 1) qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/true, 1);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // Inset so the dotted frame stays inside the one-pixel border.
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

} // namespace saporel::ui
