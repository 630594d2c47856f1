// QuantityValue of any text ends and gives a number; the texts the quantity selectors build
// give their exact values.

#include "FuzzSupport.h"

#include "common/Numbers.h"
#include "common/SharedProcs.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace saporel;
    const std::string_view text = fuzz::bytesOf(data, size);
    const float value = QuantityValue(text);
    (void)numberText(value);
    if (std::isfinite(value) && std::fabs(value) < 1e15f) (void)roundHalfEven(value);

    // A whole number and a selector fraction, as the builder writes them.
    if (size >= 2) {
        static const char* const fractions[] = {"1/8", "1/4", "1/3", "3/8", "1/2", "5/8", "2/3", "3/4", "7/8"};
        const int whole = (data[0] << 8 | data[1]) % 1000;
        const char* fraction = fractions[data[0] % 9];
        const float expected = static_cast<float>(whole + double(fraction[0] - '0') / double(fraction[2] - '0'));
        const std::string built = whole == 0 ? std::string(fraction) : std::to_string(whole) + " " + fraction;
        fuzz::require(QuantityValue(built) == expected, "a selector quantity");
    }
    return 0;
}
