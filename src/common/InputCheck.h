#pragma once
// Which typed characters the data files can hold. Every character must exist in
// Windows-1252; names (recipe, ingredient, measure) and sub headings are parsed inside recipe
// lines, so they may hold none of the 13 marker characters; directions end only at the
// recipe-end mark (ß), so only that one is refused there.

#include <cstddef>
#include <optional>
#include <string_view>

namespace saporel {

enum class TextField { Name, SubHeading, Directions };

// Index (in code points) of the first character of `text` that cannot be stored in `field`,
// or nothing when the whole text can be stored.
std::optional<std::size_t> firstUnstorableChar(std::u32string_view text, TextField field);

} // namespace saporel
