#include "store/QuantitySetting.h"

#include "store/NewIngredient.h"

#include <algorithm>
#include <cmath>

namespace saporel {

float quantityOfSetting(const QuantitySetting& setting, bool secondQuantity) {
    const float fraction = setting.fractions ? FractionValue(setting.fraction, secondQuantity)
                                             : static_cast<float>(setting.fraction / 10.0);
    return static_cast<float>(setting.whole + static_cast<double>(fraction));
}

QuantitySetting settingForQuantity(double quantity, bool fractionsAllowed) {
    QuantitySetting s;
    if (!(quantity > 0)) return s;
    if (quantity >= LargestWholePart + 0.9) return {LargestWholePart, 9, false};

    double whole = std::floor(quantity);
    const double rest = quantity - whole;
    // The table's thirds are 0.333 / 0.33 and 0.666: within half a hundredth counts as the fraction.
    for (int position = 1; fractionsAllowed && position <= 9; ++position) {
        const double exact = position == 3 ? 1.0 / 3 : position == 7 ? 2.0 / 3 : FractionValue(position, false);
        if (std::abs(rest - exact) < 0.005) {
            // A tenth that is also a fraction (0.5) reads better as the fraction, "1/2".
            return {static_cast<int>(whole), position, true};
        }
    }
    if (rest > 1 - 0.005) return {static_cast<int>(whole) + 1, 0, false};
    // Quantities come from decimals of at most three places: the tiny term keeps their halves halves.
    int tenths = static_cast<int>(std::floor(rest * 10 + 0.5 + 1e-9));
    if (tenths == 10) {
        whole += 1;
        tenths = 0;
    }
    if (whole == 0 && tenths == 0) tenths = 1; // the smallest quantity the bars can give
    s.whole = static_cast<int>(std::min<double>(whole, LargestWholePart));
    s.fraction = tenths;
    return s;
}

} // namespace saporel
