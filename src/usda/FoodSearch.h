#pragma once
// Finding foods as the cook types or as a recipe line names them. This is the lookup's ranking
// for the wizard's lookup window and for any caller that matches ingredient words to foods
// without a window (FoodSearch::find: "rank foods for these words"; the first result is the
// food the words most likely mean).
//
// Matching: every word of the query must begin a word of the description, in any order,
// letter case ignored ("ched sharp" finds "Cheese, cheddar, sharp, sliced"). Words are runs of
// letters and digits. Plural and singular forms match each other ("breasts" finds "breast",
// "tomato" finds "Tomatoes"), and a query word of digits only matches that whole number ("2"
// finds "2%" but not "25").
//
// Cooking synonyms (CookingSynonyms, kept as data in usda/cooking-synonyms.txt) translate the
// cook's words into USDA's: a phrase becomes other words ("ketchup" -> "catsup") or names a
// food ("plain flour" -> 20081). A named food comes first when the rest of the query fits it;
// the foods the translated words find come next, then those the cook's own words find.
//
// Ranking, best first: every query word a whole word of the description; not a baby food,
// fast food, meal, snack, restaurant or branded item; a query word beginning the first word
// of the description; no process ("cooked", "canned", ...) the query does not name; more of
// USDA's household portions (USDA lists them mainly for common foods); the shorter
// description; alphabetical order.
// The folded descriptions, their word starts and each food's fixed signals are worked out
// once, when the search is built, so a keystroke only compares bytes.

#include "usda/FoodDatabase.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace saporel {

// The words of a Windows-1252 text in their order, as they stand: runs of letters (accented ones
// included) and digits.
std::vector<std::string> splitWords(std::string_view text);

// The table of cooking synonyms. One entry a line: "phrase, phrase = target", the target
// being USDA's words, a food's NDB number (five digits), "~" and an NDB number for the nearest
// stand-in of a food the database lacks (a cheese by its name: the recipe import says so in
// its note), or "none" for a food the database lacks with no stand-in close enough (the import
// then finds no food rather than a poor one); "#" starts a comment.
class CookingSynonyms {
  public:
    struct Entry {
        std::vector<std::string> phrase; // folded, singular words
        std::vector<std::string> words;  // folded words to search instead; empty when `ndb` is set
        std::string ndb;
        bool standIn = false; // `ndb` is the nearest stand-in, not the food itself
        bool none = false;    // no food of the database is close: neither `words` nor `ndb`
    };
    // False (with the line and what was wrong in `error`) when the bytes are not such a table;
    // the table is then empty.
    bool parse(std::string_view bytes, std::string* error = nullptr);
    const std::vector<Entry>& entries() const { return m_entries; }

  private:
    std::vector<Entry> m_entries;
};

class FoodSearch {
  public:
    // `synonyms` may be null; both must outlive the search.
    explicit FoodSearch(const FoodDatabase& database, const CookingSynonyms* synonyms = nullptr);

    // Indexes into database.foods() of every match, best first. A query without any word
    // matches nothing.
    std::vector<std::uint32_t> find(std::string_view query) const;

    // The query's words, folded: what find looks for.
    static std::vector<std::string> queryWords(std::string_view query);
    // A folded word in its singular form ("BERRIES" -> "BERRY", "TOMATOES" -> "TOMATO").
    static std::string singular(std::string_view folded);
    // The cooking synonyms the search translates with, or null.
    const CookingSynonyms* synonyms() const { return m_synonyms; }

    // The foods with a folded, singular word as a whole word of their description (or its
    // singular), as a bit set (bit f % 64 of word f / 64); its count of set bits tells how
    // common the word is in the database.
    using FoodSet = std::vector<std::uint64_t>;
    FoodSet foodsWithWord(std::string_view word) const;
    std::size_t foodCount() const { return m_textStart.size() - 1; }
    // A baby, fast-food, meal, snack, restaurant or branded item: never what a plain word means.
    bool demoted(std::uint32_t food) const { return m_demoted[food] != 0; }

  private:
    std::vector<std::uint32_t> findWords(const std::vector<std::string>& words) const;
    bool matchesAll(std::uint32_t food, const std::vector<std::string>& words) const;

    const FoodDatabase& m_database;
    const CookingSynonyms* m_synonyms;
    std::string m_folded;                      // per food: description folded, then the singular forms that differ
    std::vector<std::uint32_t> m_textStart;    // per food, into m_folded; one more at the end
    std::vector<std::uint32_t> m_wordStarts;   // offsets into m_folded of every word
    std::vector<std::uint32_t> m_firstWord;    // per food, into m_wordStarts; one more at the end
    std::vector<std::uint32_t> m_alphabetical; // per food, its place in alphabetical order
    std::vector<std::uint16_t> m_length;       // per food, its description's length
    std::vector<std::uint8_t> m_demoted;       // per food: a baby, fast, restaurant, branded... item
    std::vector<std::uint8_t> m_portionRank;   // per food: 7 - its portion count (at most 7)
    std::vector<std::uint64_t> m_processes;    // per food: bit i set when it names process i
    std::vector<std::int32_t> m_synonymFood;   // per synonym entry, its food's index or -1
    // Per whole word of the descriptions (and its singular), the foods holding it in order;
    // made the first time foodsWithWord needs it.
    mutable std::once_flag m_wordIndexMade;
    mutable std::unordered_map<std::string, std::vector<std::uint32_t>> m_wordIndex;
};

} // namespace saporel
