/*
 * Implements the shared number rules: rounding halves to even into a 64-bit integer, the text form
 * of a number, and a strict parser for typed or stored numbers. numberText asks std::to_chars for
 * seven significant digits in scientific form and rewrites that string as plain decimal, so
 * callers see one format whatever the size of the value. parseNumber checks the whole pattern
 * itself and then hands only the digits to std::from_chars.
 */
#include "common/Numbers.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace saporel {

std::int64_t roundHalfEven(double value) {
    // NaN gives 0 and never reaches the cast, which the language leaves undefined for it.
    if (std::isnan(value)) return 0;
    // nearbyint honours the current rounding mode, which the program never changes from
    // round-to-nearest-even.
    const double rounded = std::nearbyint(value);
    constexpr double limit = 9223372036854775807.0; // 2^63, the first value past the range
    // Results at or past 2^63, infinities included, saturate to the int64 limits instead of
    // reaching an out-of-range cast. -2^63 itself is exact and passes through.
    if (rounded >= limit) return std::numeric_limits<std::int64_t>::max();
    if (rounded < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

std::string numberText(double value) {
    if (std::isnan(value)) return "0";
    if (value == 0) return "0"; // also -0
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

    // Seven significant digits, rounded once from the exact binary value; then written out
    // in plain decimal form without trailing zeros.
    char buffer[64];
    // Precision 6 after the point gives seven significant digits: 10.666667 becomes
    // "1.066667e+01".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));

    std::string out;
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const auto ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') digits += c;
    }
    int exponent = 0;
    const std::string_view expText = sci.substr(ePos + 1);
    const char* expBegin = expText.data() + (expText.front() == '+' ? 1 : 0);
    std::from_chars(expBegin, expText.data() + expText.size(), exponent);

    // Trailing zeros carry no value: 0.5 gives "5.000000e-01", whose digits "5000000" are kept as
    // "5".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // The exponent tells how many digits stand before the point. "1066667" with exponent 1 gives
    // "10.66667", and "1234568" with exponent 9 is padded to "1234568000".
    if (exponent >= 0) {
        const auto intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits;
            out.append(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits);
            out += '.';
            out += digits.substr(intDigits);
        }
    } else {
        // A negative exponent e puts -e-1 zeros after "0.": digits "5" give "0.5" with exponent -1
        // and "0.005" with exponent -3.
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

std::string numberText(float value) {
    return numberText(static_cast<double>(value));
}

std::string numberText(std::int64_t value) {
    return std::to_string(value);
}

bool parseNumber(const std::string& text, double& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    // The sign is taken here because from_chars accepts no '+'. Applying it afterwards also keeps
    // "-0" as negative zero.
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digitCount = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digitCount;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digitCount;
        }
    }
    // A lone sign, a lone '.' or an empty text is refused, while "5." and ".5" pass.
    if (digitCount == 0) return false;
    const std::size_t end = i;
    while (i < n && text[i] == ' ')
        ++i;
    // Only spaces may follow the number, so "5 kg" is refused.
    if (i != n) return false;

    double value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large, or too small to tell from 0: a non-zero whole part means too large.
        const std::string_view whole(text.data() + start, end - start);
        const bool large = whole.substr(0, whole.find('.')).find_first_not_of('0') != std::string_view::npos;
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + end) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

} // namespace saporel
