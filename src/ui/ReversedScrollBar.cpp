#include "ui/ReversedScrollBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <algorithm>

namespace saporel::ui {

namespace {

// The design's bars are short (the builder's stand 44 and 56 pixels high): with the style's
// arrows and its smallest thumb they leave the thumb no room to travel, and the bar hardly shows
// which way it points. A short bar gets shorter arrows and a thumb small enough to move through
// most of its groove.
class ShortBarStyle : public QProxyStyle {
  public:
    explicit ShortBarStyle(QStyle* base) : QProxyStyle(base) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (widget && widget->height() < 6 * widget->width()) {
            if (metric == PM_ScrollBarSliderMin) return std::max(6, widget->height() / 7);
            if (metric == PM_ScrollBarExtent) return std::min(widget->width(), widget->height() / 4);
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

ReversedScrollBar::ReversedScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    auto* style = new ShortBarStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    setStyle(style);
    // The maximum is drawn at the top. Keys and the wheel already move towards the maximum
    // when they point up; only the arrows and the groove, which Qt ties to the ends of the
    // range, are turned round (onActionTriggered).
    setInvertedAppearance(true);
    setInvertedControls(false);
    setFocusPolicy(Qt::StrongFocus); // a bar is set from the keyboard as well
    connect(this, &QAbstractSlider::actionTriggered, this, &ReversedScrollBar::onActionTriggered);
}

void ReversedScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    // The style draws no focus on a scroll bar: a dotted frame, as the image buttons have.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void ReversedScrollBar::mousePressEvent(QMouseEvent* event) {
    m_mouseDown = true;
    QScrollBar::mousePressEvent(event);
}

void ReversedScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    m_mouseDown = false;
}

void ReversedScrollBar::onActionTriggered(int action) {
    if (!m_mouseDown) return;
    // value() is still the value before the action; the slider position is what Qt made of it.
    switch (action) {
    case SliderSingleStepAdd:
        setSliderPosition(value() - singleStep());
        break;
    case SliderSingleStepSub:
        setSliderPosition(value() + singleStep());
        break;
    case SliderPageStepAdd:
        setSliderPosition(value() - pageStep());
        break;
    case SliderPageStepSub:
        setSliderPosition(value() + pageStep());
        break;
    default:
        break;
    }
}

} // namespace saporel::ui
