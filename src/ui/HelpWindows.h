#pragma once
// The static help windows: CalHelp0 (the recipe builder), SubHelp (sub headings) and one per
// step of the new-ingredient wizard, ingHelp0, ingHelp1, ingHelp2, IngHelp3 ... IngHelp10, and
// ViewHelp (the recipe viewer), BrowseHelp (the ingredient browser) and ImportHelp (the
// builder's import review), text only.
// Each is a modal QDialog captioned "Help", of fixed size, centred on the screen, closed by OK;
// it is built afresh at every opening, so it always starts from its designed state. The OK
// button's objectName is "OkCmd"; the wizard's windows carry a sample panel ("Picture1", the
// wizard's form) filled with the Chocolate Doodle Bar.

#include <QString>

class QDialog;
class QWidget;

namespace saporel {

// Builds the help window of that objectName (centred, not yet shown), or nullptr for an
// unknown name. The caller owns it.
QDialog* createHelpWindow(const QString& objectName, QWidget* parent);
// Opens it modally and returns when it closes.
void openHelp(const QString& objectName, QWidget* parent);

// The help window of a wizard step (0 to 10): ingHelp0 ... IngHelp10.
QString wizardHelpName(int step);

} // namespace saporel
