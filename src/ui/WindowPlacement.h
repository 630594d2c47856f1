#pragma once
// Placing a top-level window on the screen as the design's CenterForm does.

class QWidget;

namespace saporel::ui {

// Centres a top-level window on the whole screen (not the work area); it need not be visible.
void CenterForm(QWidget* window);

} // namespace saporel::ui
