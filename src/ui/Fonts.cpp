#include "ui/Fonts.h"

#include <QStringList>

namespace saporel::ui {

void installFontSubstitutes() {
    // Substitutions are a property of the process's font database, not of a program, so a
    // second program in the same process shares them.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Small Fonts", {"DejaVu Sans", "Liberation Sans"});
}

QFont uiFont(const QString& family, double pointSize, bool bold, bool underline) {
    installFontSubstitutes();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont defaultFont() {
    return uiFont("MS Sans Serif", 8.25);
}

} // namespace saporel::ui
