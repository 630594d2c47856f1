#pragma once
// A quantity as the wizard's selectors hold it: a whole part on one bar (0..1000) and a
// fraction or a decimal digit on the other (0..9, fractions mode or decimals mode). Filling
// the wizard from a value (a looked-up food, a stored ingredient) sets the bars from a number;
// the quantity the bars then give is quantityOfSetting, the same figure the wizard takes in.

namespace saporel {

struct QuantitySetting {
    int whole = 0;          // the whole-part bar, 0..1000
    int fraction = 0;       // the fraction bar, 0..9
    bool fractions = false; // fractions mode (1/8 ... 7/8) rather than tenths

    bool operator==(const QuantitySetting&) const = default;
};

inline constexpr int LargestWholePart = 1000;

// The quantity the bars give, worked out as the wizard does (the whole part plus the 32-bit
// fraction, rounded to a 32-bit float). `secondQuantity`: the second selector, whose third is
// 0.33 instead of 0.333.
float quantityOfSetting(const QuantitySetting& setting, bool secondQuantity);

// The nearest setting for `quantity`: a fraction of the table (1/4, 1/3, 1/2 ...) in fractions
// mode when the quantity lies that close to one, otherwise tenths, halves rounded away from
// zero; only tenths when `fractionsAllowed` is false (gram weights). Never 0 for a quantity
// above 0 (the wizard refuses 0), never beyond 1000.9.
QuantitySetting settingForQuantity(double quantity, bool fractionsAllowed = true);

} // namespace saporel
