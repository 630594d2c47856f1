#include "common/SharedProcs.h"

#include "common/Numbers.h"
#include "common/Text.h"

namespace saporel {

namespace {

// Position (from 1) of the first `c` in `text`, 0 when absent. A delimiter that trims to
// nothing (a space) is an empty search text, which is found at position 1 of a non-empty text.
std::size_t positionOf(const std::string& text, char c) {
    if (c == ' ') return text.empty() ? 0 : 1;
    const auto pos = text.find(c);
    return pos == std::string::npos ? 0 : pos + 1;
}

double digitValue(char c) {
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

double leadingNumber(std::string_view text) {
    double value = 0;
    return parseNumber(std::string(text), value) ? value : 0.0;
}

} // namespace

std::string TextBetween(std::string_view text, char open, char close) {
    const std::string trimmed = trimSpaces(text);
    if (trimmed.empty()) return {};
    const std::size_t s = positionOf(trimmed, open);
    if (s == 0) return {};
    const std::size_t closePos = positionOf(trimmed, close);
    // Both searches start at the beginning, so a closing character before the opening one
    // gives a negative length and an empty result.
    const long n = static_cast<long>(closePos) - static_cast<long>(s) - 1;
    if (n <= 0) return {};
    return trimmed.substr(s, static_cast<std::size_t>(n));
}

float QuantityValue(std::string_view text) {
    const std::string t = trimSpaces(text);
    if (t.find('/') == std::string::npos) return static_cast<float>(leadingNumber(t));
    const std::size_t n = t.size();
    if (n < 3) return 0;
    // The fraction is always the last three characters, one digit over one digit; what
    // precedes it (with its separating space) is the whole part.
    const double numerator = digitValue(t[n - 3]);
    const double denominator = digitValue(t[n - 1]);
    if (t[n - 2] != '/' || denominator == 0) return 0;
    const double whole = n == 3 ? 0.0 : leadingNumber(std::string_view(t).substr(0, n - 3));
    return static_cast<float>(whole + numerator / denominator);
}

} // namespace saporel
