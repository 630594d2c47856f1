#pragma once
// Stored texts are Windows-1252 bytes in the core; they become QStrings here. The one
// conversion of the program, used by the data model and by every window.

#include <QString>

#include <string>
#include <string_view>

namespace saporel {

// Windows-1252 bytes <-> QString; all 256 byte values survive the round trip. Characters the
// code page cannot hold become '?'.
QString toQString(std::string_view cp1252);
std::string fromQString(const QString& text);

} // namespace saporel
