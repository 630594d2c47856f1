#pragma once
// Where a scroll bar's thumb is drawn, for window tests of the builder's short bars.

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace saporel::test {

// The thumb's top edge in pixels, as the bar's style draws it at the bar's own size.
inline int thumbTop(QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).top();
}

} // namespace saporel::test
