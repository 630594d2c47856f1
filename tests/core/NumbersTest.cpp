/*
 * Checks the shared number helpers and two quantity-text helpers, each driven by a table of cases
 * that tags every failure with its input. Rounding goes half-to-even into 64-bit integers,
 * saturating at the limits and turning NaN into 0. Number text keeps seven significant digits in
 * plain decimal form, while the parser accepts only signed plain decimals. TextBetween takes the
 * text between the first opening and first closing character. QuantityValue reads the whole,
 * decimal and fraction forms the selectors build and stays finite on anything else.
 */
#include "common/Numbers.h"
#include "common/SharedProcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace saporel {
namespace {

// Inputs just off a half round the ordinary way, as 2.4999999999 gives 2 and 2.5000000001 gives 3.
// Exact halves go to the even neighbour, mirrored for negatives, so -3.5 gives -4. The sum 4e12 +
// 0.5 is exact in a double, so it checks halves beyond 32 bits.
TEST(NumbersRounding, HalvesGoToEven) {
    struct Case {
        double value;
        std::int64_t expected;
    };
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {0.4, 0},
        {-0.4, 0},
        {2.4999999999, 2},
        {2.5000000001, 3},
        {24.5, 24},
        {125.0, 125},
        {4e12 + 0.5, 4000000000000}, // beyond 32 bits, still exact
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
    EXPECT_EQ(roundHalfEven(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(roundHalfEven(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(roundHalfEven(std::nan("")), 0);
}

// The value is rounded to seven significant digits with halves to even, then written without an
// exponent or trailing zeros. So 12345678 keeps 1234568 and is padded back as "12345680". 1e-7 is
// written with leading zeros, -0.0 loses its sign, and 1e15 needs only one significant digit.
TEST(NumbersText, ShortestDecimalWithSevenDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {5, "5"},
        {7.5, "7.5"},
        {0.5, "0.5"},
        {-3, "-3"},
        {-0.0, "0"},
        {0, "0"},
        {100, "100"},
        {56.4, "56.4"},
        {1234567, "1234567"},
        {12345678, "12345680"}, // seven significant digits, no exponent
        {1048576.5, "1048576"}, // an exact half at the seventh digit goes to even
        {1048577.5, "1048578"},
        {0.0001234567, "0.0001234567"},
        {0.001041666, "0.001041666"},
        {1e-7, "0.0000001"},
        {9999999.5, "10000000"}, // the carry of a rounded half
        {-0.25, "-0.25"},
        {1e15, "1000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.value), c.expected) << c.value;
}

// The float overload follows the same seven-digit rule, so 0.1f, whose exact value lies slightly
// above 0.1, still gives "0.1". 1.0f/3.0f gives "0.3333333". The integer overloads are written in
// full with no seven-digit cut, as -9000000000 shows.
TEST(NumbersText, FloatsAreWrittenFromTheirOwnValue) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {7.5f, "7.5"},
        {0.1f, "0.1"},
        {2.45f, "2.45"},
        {10.666667f, "10.66667"},
        {1.0f / 3.0f, "0.3333333"},
        {0.333f, "0.333"},
        {0.0208333f, "0.0208333"},
        {-0.0f, "0"},
        {16777216.0f, "16777220"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.value), c.expected) << c.value;
    EXPECT_EQ(numberText(std::int64_t{-9000000000}), "-9000000000");
    EXPECT_EQ(numberText(42), "42");
}

// Blanks around the text and one leading sign are accepted, and either side of the point may be
// empty, but not both: "5." and ".5" pass, "." fails. Commas, exponents, units, doubled signs,
// inner blanks and a second point are refused. The output starts at -999, and accepted values are
// compared exactly.
TEST(NumbersParse, AcceptsWhatTheCookTypes) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12", true, 12},    {" 2.5 ", true, 2.5}, {"-3", true, -3},  {"+4", true, 4},   {".5", true, 0.5},
        {"5.", true, 5},     {"0.05", true, 0.05}, {"", false, 0},    {" ", false, 0},   {".", false, 0},
        {"1,5", false, 0},   {"1e3", false, 0},    {"12g", false, 0}, {"--1", false, 0}, {"1 000", false, 0},
        {"1.2.3", false, 0}, {"abc", false, 0},
    };
    for (const Case& c : cases) {
        double value = -999;
        EXPECT_EQ(parseNumber(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}

// The result is empty whenever the first closing character comes before the first opening one, or
// either is missing. Only the first pair counts, as "(a)(b)" gives "a". Blanks inside the pair are
// kept. The last row shows that bytes above 0x7F work as delimiters like any other character.
TEST(SharedProcsTextBetween, TakesTheTextBetweenTheFirstDelimiters) {
    struct Case {
        const char* text;
        char open;
        char close;
        const char* expected;
    };
    const Case cases[] = {
        {"x(abc)y", '(', ')', "abc"},
        {"x()y", '(', ')', ""},
        {"x)abc(y", '(', ')', ""},
        {"abc", '(', ')', ""},
        {"", '(', ')', ""},
        {"   ", '(', ')', ""},
        {"(a)(b)", '(', ')', "a"},
        {"  (a b)  ", '(', ')', "a b"},
        {"x(abc", '(', ')', ""},
        {"(", '(', ')', ""},
        {"a)b(c)d", '(', ')', ""}, // the first closing character comes first
        {"\xCE"
         "Flour\xCF\xBC"
         "1 1/2\xCA"
         "cup\x90",
         '\xCA', '\x90', "cup"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBetween(c.text, c.open, c.close), c.expected) << c.text;
}

// The fraction forms "n/d" and "w n/d" are read alongside plain wholes and decimals, so "2 1/8"
// gives 2.125 and "7/8" gives 0.875. Results are compared exactly as floats.
TEST(SharedProcsQuantityValue, ReadsEveryFormTheSelectorsBuild) {
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"3/4", 0.75f}, {"1 1/2", 1.5f}, {"10 2/3", 10.666667f}, {"1/3", 1.0f / 3.0f}, {"2.5", 2.5f},     {"4", 4.0f},
        {"0.5", 0.5f},  {"991", 991.0f}, {"7/8", 0.875f},        {"2 1/8", 2.125f},    {"0.333", 0.333f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuantityValue(c.text), c.expected) << c.text;
    // The fraction is divided in double precision and rounded once to a float.
    EXPECT_EQ(QuantityValue("10 2/3"), static_cast<float>(10.0 + 2.0 / 3.0));
}

// std::isfinite catches any infinity or NaN from a division by zero or a half-read fraction. Only
// the empty text, letters and "1/0" are pinned to exactly 0.
TEST(SharedProcsQuantityValue, TextOutsideItsFormsGivesZeroWithoutCrashing) {
    for (const char* text : {"", "/", "1/", "/2", "abc", "1/0", "2 3/0", "x/y", "1//", "12/34"})
        EXPECT_TRUE(std::isfinite(QuantityValue(text))) << text;
    EXPECT_EQ(QuantityValue(""), 0.0f);
    EXPECT_EQ(QuantityValue("abc"), 0.0f);
    EXPECT_EQ(QuantityValue("1/0"), 0.0f);
}

} // namespace
} // namespace saporel
