#pragma once
// The hourglass pointer over a window while it works.

#include <QCursor>

class QWidget;

namespace saporel::ui {

// Hourglass pointer over a window for the guard's lifetime.
class HourglassGuard {
  public:
    explicit HourglassGuard(QWidget* w);
    ~HourglassGuard();
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;

  private:
    QWidget* m_widget;
    bool m_hadCursor;
    QCursor m_previous;
};

} // namespace saporel::ui
