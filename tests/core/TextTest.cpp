#include "common/Text.h"

#include <gtest/gtest.h>

namespace saporel {
namespace {

TEST(TextCodePage, AllBytesSurviveUnicodeRoundTrip) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const auto back = unicodeToCp1252(cp1252ToUnicode(byte));
        ASSERT_TRUE(back.has_value()) << b;
        EXPECT_EQ(*back, byte) << b;
    }
}

} // namespace
} // namespace saporel
