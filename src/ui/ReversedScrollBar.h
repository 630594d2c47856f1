#pragma once
// The builder's vertical scroll bars, whose larger values are at the top.

#include <QScrollBar>

namespace saporel::ui {

// A vertical scroll bar whose upper arrow, Up key and wheel turned away from the cook increase
// value(), as a design scroll bar with its minimum above its maximum does. value(), minimum()
// and maximum() are the ordinary ascending range (minimum() <= maximum()). A short bar keeps
// its thumb small enough to travel, and a bar in focus shows a dotted frame.
class ReversedScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    explicit ReversedScrollBar(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void onActionTriggered(int action);
    bool m_mouseDown = false;
};

} // namespace saporel::ui
