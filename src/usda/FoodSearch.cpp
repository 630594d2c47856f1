#include "usda/FoodSearch.h"

#include "common/Text.h"

#include <algorithm>
#include <cstring>

namespace saporel {

namespace {

bool isWordByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0x8A ||
           c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

} // namespace

FoodSearch::FoodSearch(const FoodDatabase& database) : m_database(database) {
    const auto& foods = database.foods();
    m_textStart.reserve(foods.size() + 1);
    m_firstWord.reserve(foods.size() + 1);
    for (const Food& food : foods) {
        const auto start = static_cast<std::uint32_t>(m_folded.size());
        m_textStart.push_back(start);
        m_firstWord.push_back(static_cast<std::uint32_t>(m_wordStarts.size()));
        m_folded += foldCase(food.description);
        bool inWord = false;
        for (std::uint32_t i = start; i < m_folded.size(); ++i) {
            const bool word = isWordByte(static_cast<unsigned char>(m_folded[i]));
            if (word && !inWord) m_wordStarts.push_back(i);
            inWord = word;
        }
    }
    m_textStart.push_back(static_cast<std::uint32_t>(m_folded.size()));
    m_firstWord.push_back(static_cast<std::uint32_t>(m_wordStarts.size()));

    // Ties of the ranking go alphabetically; working the order out once keeps a keystroke's
    // sort to comparing numbers.
    std::vector<std::uint32_t> order(foods.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return compareIgnoreCase(foods[a].description, foods[b].description) < 0;
    });
    m_alphabetical.resize(foods.size());
    for (std::uint32_t place = 0; place < order.size(); ++place)
        m_alphabetical[order[place]] = place;
}

std::vector<std::string> FoodSearch::QueryWords(std::string_view query) {
    std::vector<std::string> words;
    const std::string folded = foldCase(query);
    std::string word;
    for (char c : folded) {
        if (isWordByte(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    // A longer word that begins with a shorter one asks more: test it first, and a word that
    // repeats asks nothing new.
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

std::vector<std::uint32_t> FoodSearch::Find(std::string_view query) const {
    const std::vector<std::string> words = QueryWords(query);
    std::vector<std::uint32_t> found;
    if (words.empty()) return found;

    // One number per match that sorts in ranking order: first-word matches first, then the
    // shorter description, then alphabetical order; the food's index in the low bits.
    std::vector<std::uint64_t> matches;
    const char* text = m_folded.data();
    const auto foodCount = static_cast<std::uint32_t>(m_textStart.size() - 1);
    for (std::uint32_t f = 0; f < foodCount; ++f) {
        const std::uint32_t textEnd = m_textStart[f + 1];
        const std::uint32_t* wordsBegin = m_wordStarts.data() + m_firstWord[f];
        const std::uint32_t* wordsEnd = m_wordStarts.data() + m_firstWord[f + 1];
        bool all = true;
        bool firstWord = false;
        for (const std::string& q : words) {
            const char head = q[0];
            const std::size_t size = q.size();
            bool begun = false;
            for (const std::uint32_t* w = wordsBegin; w != wordsEnd; ++w) {
                if (text[*w] != head || *w + size > textEnd) continue;
                if (std::memcmp(text + *w, q.data(), size) == 0) {
                    begun = true;
                    if (w == wordsBegin) firstWord = true;
                    break;
                }
            }
            if (!begun) {
                all = false;
                break;
            }
        }
        if (!all) continue;
        const std::uint64_t length = textEnd - m_textStart[f]; // below 2^16: descriptions are short
        matches.push_back((firstWord ? 0 : 1ULL << 63) | length << 46 | std::uint64_t{m_alphabetical[f]} << 23 | f);
    }
    std::sort(matches.begin(), matches.end());
    found.reserve(matches.size());
    for (std::uint64_t m : matches)
        found.push_back(static_cast<std::uint32_t>(m & ((1U << 23) - 1)));
    return found;
}

} // namespace saporel
