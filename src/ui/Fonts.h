#pragma once
// Fonts by the names the design gives them ("Arial", "MS Sans Serif", "Small Fonts"), drawn
// with free fonts of the same build.

#include <QFont>
#include <QString>

namespace saporel::ui {

// A font by its design name; the substitutes are installed on first use.
QFont uiFont(const QString& family, double pointSize, bool bold = false, bool underline = false);
// "Arial" -> Liberation Sans (same metrics), "MS Sans Serif" -> Liberation Sans,
// "Small Fonts" -> DejaVu Sans. Safe to call more than once.
void installFontSubstitutes();
// The font a window's controls get when the design names none: MS Sans Serif 8.25.
QFont defaultFont();

} // namespace saporel::ui
