#pragma once
// Finding foods as the cook types: every word of the query must begin a word of the
// description, in any order, letter case ignored ("ched sharp" finds "Cheese, cheddar, sharp,
// sliced"). Words are runs of letters and digits. The best matches come first: foods whose
// first word a query word begins, then shorter descriptions, then alphabetical order.
// The folded descriptions and their word starts are worked out once, when the search is
// built, so a keystroke only compares bytes.

#include "usda/FoodDatabase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {

class FoodSearch {
  public:
    explicit FoodSearch(const FoodDatabase& database);

    // Indexes into database.foods() of every match, best first. A query without any word
    // matches nothing.
    std::vector<std::uint32_t> Find(std::string_view query) const;

    // The query's words, folded: what Find looks for.
    static std::vector<std::string> QueryWords(std::string_view query);

  private:
    const FoodDatabase& m_database;
    std::string m_folded;                      // every description folded, one after the other
    std::vector<std::uint32_t> m_textStart;    // per food, into m_folded; one more at the end
    std::vector<std::uint32_t> m_wordStarts;   // offsets into m_folded of every word
    std::vector<std::uint32_t> m_firstWord;    // per food, into m_wordStarts; one more at the end
    std::vector<std::uint32_t> m_alphabetical; // per food, its place in alphabetical order
};

} // namespace saporel
