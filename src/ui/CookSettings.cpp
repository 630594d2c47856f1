/*
 * Opens the cook's settings as an INI file in the user's configuration folder.
 */
#include "ui/CookSettings.h"

#include <QStandardPaths>

namespace saporel::ui {

QSettings cookSettings() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/saporel/saporel.conf",
            QSettings::IniFormat};
}

} // namespace saporel::ui
