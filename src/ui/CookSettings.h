#pragma once

#include <QSettings>

namespace saporel::ui {

// The cook's own settings, $XDG_CONFIG_HOME/saporel/saporel.conf (the data folder holds the data
// files alone): the panel chosen, the folder of the last PDF saved.
QSettings cookSettings();

} // namespace saporel::ui
