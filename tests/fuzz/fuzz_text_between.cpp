// TextBetween with any text and delimiters ends and returns a piece of the text that holds
// neither delimiter's first occurrence.

#include "FuzzSupport.h"

#include "common/SharedProcs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace saporel;
    if (size < 2) return 0;
    const char open = static_cast<char>(data[0]), close = static_cast<char>(data[1]);
    const std::string_view text = fuzz::bytesOf(data + 2, size - 2);
    const std::string between = TextBetween(text, open, close);
    fuzz::require(between.size() + 2 <= text.size() || between.empty(), "result longer than the text allows");
    fuzz::require(text.find(between) != std::string_view::npos, "result not taken from the text");
    if (!between.empty() && open != ' ' && close != ' ') {
        // The result is what lies between the first opening and the first closing character.
        const std::size_t s = text.find(open);
        fuzz::require(s != std::string_view::npos, "a result without an opening character");
        fuzz::require(text.substr(s + 1, between.size()) == between, "not the text after the opening character");
        fuzz::require(text.find(close) == s + 1 + between.size(), "not up to the first closing character");
    }
    return 0;
}
