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

    struct Match {
        std::uint32_t food;
        bool firstWord;
        std::uint32_t length;
    };
    std::vector<Match> matches;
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
        if (all) matches.push_back({f, firstWord, textEnd - m_textStart[f]});
    }

    const auto& foods = m_database.foods();
    std::sort(matches.begin(), matches.end(), [&](const Match& a, const Match& b) {
        if (a.firstWord != b.firstWord) return a.firstWord;
        if (a.length != b.length) return a.length < b.length;
        const int order = compareIgnoreCase(foods[a.food].description, foods[b.food].description);
        return order != 0 ? order < 0 : a.food < b.food;
    });
    found.reserve(matches.size());
    for (const Match& m : matches)
        found.push_back(m.food);
    return found;
}

} // namespace saporel
