#pragma once
// The number rules every window shares: whole-number rounding with halves to even, and the
// text form of a number (shortest decimal, at most 7 significant digits, no leading space,
// no thousands separator, "0." before a value below 1). Rounding returns 64-bit integers so
// that large panel values never overflow.

#include <cstdint>
#include <string>

namespace saporel {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
std::int64_t roundHalfEven(double value);

// Number text: 5 -> "5", 7.5f -> "7.5", 0.5 -> "0.5", 10.666667f -> "10.66667", -3 -> "-3".
std::string numberText(double value);
std::string numberText(float value);
std::string numberText(std::int64_t value);
inline std::string numberText(int value) { return numberText(static_cast<std::int64_t>(value)); }

// Parses a number as the cook types it or as a caption holds it: optional spaces, optional
// sign, digits with an optional '.'; anything else gives nothing.
bool parseNumber(const std::string& text, double& out);

} // namespace saporel
