#pragma once
// Places and sizes in the design's unit, the twip: 15 twips a pixel at 96 dpi, following the
// screen's logical dpi, so every window is laid out with the figures its design states.

class QWidget;

namespace saporel::ui {

// Twips to pixels: 15 twips a pixel at 96 dpi, following the screen's logical dpi.
int twips(double t);
// Pixels back to twips (for reading places the design states in twips).
double pixelsToTwips(int pixels);
void placeTwips(QWidget* w, double left, double top, double width, double height);
void moveTwips(QWidget* w, double left, double top);

} // namespace saporel::ui
