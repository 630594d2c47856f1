/*
 * Finds foods of a FoodDatabase by the words of a query and ranks them, optionally rewriting the
 * query first through a list of cooking synonyms. The constructor folds every description once
 * into one long text, appending the singular of each word whose singular differs. It records, per
 * food, where its text and words start, plus the facts the ranking needs, so a search compares
 * only bytes and numbers. findWords keeps the foods whose words begin with every query word and
 * sorts them by one packed 64-bit key. find adds the synonyms on top, putting a synonym's named
 * food first and the rewritten query's matches before the typed query's.
 */
#include "usda/FoodSearch.h"

#include "common/Text.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace saporel {

namespace {

// Digits, ASCII letters, every byte from 0xC0 up and seven listed bytes below it count as letters
// of a word in the Windows-1252 text; any other byte ends a word.
bool isWordByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0x8A ||
           c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

// True only for a nonempty run of ASCII digits; such words are never singularised, and in
// findWords they match only whole words.
bool isDigits(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Ways of preparing a food, folded. A food that names one the query does not name ranks after
// the plain food ("onion" finds "Onions, raw" before "Onions, dehydrated flakes").
constexpr const char* Processes[] = {
    "COOKED",    "CANNED",      "FROZEN",    "DRIED",   "DEHYDRATED", "PREPARED", "FRIED",    "BOILED", "ROASTED",
    "BAKED",     "BRAISED",     "STEWED",    "BROILED", "GRILLED",    "SMOKED",   "PICKLED",  "POWDER", "MIX",
    "INSTANT",   "CONCENTRATE", "SWEETENED", "CURED",   "TOASTED",    "DRAINED",  "SIMMERED", "HEATED", "MICROWAVED",
    "SCRAMBLED", "POACHED",     "STEAMED",   "SAUTEED", "BREADED",    "SPROUTED",
};

// Bit i is set when some word equals Processes[i] exactly; the static_assert keeps the list within
// the mask's 64 bits.
std::uint64_t processMask(const std::vector<std::string>& words) {
    static_assert(std::size(Processes) <= 64);
    std::uint64_t mask = 0;
    for (const std::string& w : words)
        for (std::size_t i = 0; i < std::size(Processes); ++i)
            if (w == Processes[i]) mask |= std::uint64_t{1} << i;
    return mask;
}

// USDA's groups of foods a cook rarely means by a plain word: baby foods, fast foods, meals,
// snacks, American Indian/Alaska Native foods and restaurant foods.
bool demotedGroup(std::string_view group) {
    // Group codes are compared whole, so a food with an empty group is never demoted by this test.
    for (const char* g : {"0300", "2100", "2200", "2500", "3500", "3600"})
        if (group == g) return true;
    return false;
}

// A branded item names its maker in capitals ("Yogurt, Greek, nonfat, vanilla, CHOBANI"); a note
// that the food includes USDA's commodity ("Applesauce, canned, unsweetened ... (includes USDA
// commodity)") names no maker.
bool branded(std::string_view description) {
    // Scans tokens separated by space, comma or parentheses; a token with three or more capitals
    // and no lower-case letter marks the food branded, so "CHOBANI" counts while "Greek" and "OZ"
    // do not. Digits and other bytes neither count nor end a token.
    std::size_t capitals = 0;
    bool lower = false;
    // Text from the commodity note on is cut off, so the capitals of "USDA" in it cannot pass for
    // a maker.
    if (const std::size_t note = description.find("(includes USDA commodity"); note != std::string_view::npos)
        description = description.substr(0, note);
    for (std::size_t i = 0; i <= description.size(); ++i) {
        // One space past the end closes the last token, so a maker named at the very end is still
        // seen.
        const char c = i < description.size() ? description[i] : ' ';
        if (c >= 'A' && c <= 'Z') {
            ++capitals;
        } else if (c >= 'a' && c <= 'z') {
            lower = true;
        } else if (c == ' ' || c == ',' || c == '(' || c == ')') {
            if (capitals >= 3 && !lower) return true;
            capitals = 0;
            lower = false;
        }
    }
    return false;
}

} // namespace

// Words are maximal runs of word bytes; separators never produce an empty word, so empty or
// punctuation-only text gives none.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (isWordByte(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// The rules are tried in order on the word's ending, and the first that fits wins. "BERRIES"
// becomes "BERRY", "TOMATOES" "TOMATO", "PEACHES" "PEACH" and "EGGS" "EGG". "GLASS", "HUMMUS" and
// words of three bytes or fewer stay as they are, while "PIES" is too short for the IES rule and
// becomes "PIE". The suffixes are upper case, so only upper-case endings change.
std::string FoodSearch::singular(std::string_view w) {
    std::string s(w);
    // A tail counts only when at least one byte is left before it.
    const auto ends = [&](std::string_view tail) { return s.size() > tail.size() && s.ends_with(tail); };
    if (s.size() <= 3 || isDigits(s)) return s;
    if (ends("IES") && s.size() > 4) return s.substr(0, s.size() - 3) + "Y";
    if (ends("OES") || ends("SSES") || ends("SHES") || ends("CHES") || ends("XES")) return s.substr(0, s.size() - 2);
    if (ends("S") && !ends("SS") && !ends("US") && !ends("IS")) return s.substr(0, s.size() - 1);
    return s;
}

// ---- cooking synonyms ----

bool CookingSynonyms::parse(std::string_view bytes, std::string* error) {
    m_entries.clear();
    int number = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        ++number;
        line = line.substr(0, line.find('#'));
        // A line holding only spaces, punctuation or a comment is skipped before the '=' test.
        if (splitWords(line).empty()) continue;
        const std::size_t equals = line.find('=');
        const auto fail = [&](const char* what) {
            if (error) *error = "line " + std::to_string(number) + ": " + what;
            m_entries.clear();
            return false;
        };
        // Exactly one '=' is required; a second one fails the line.
        if (equals == std::string_view::npos || line.find('=', equals + 1) != std::string_view::npos)
            return fail("expected phrases = target");
        std::string target = trimSpaces(line.substr(equals + 1));
        const bool standIn = target.starts_with('~');
        if (standIn) target = trimSpaces(target.substr(1));
        std::vector<std::string> words = splitWords(foldCase(target));
        if (words.empty()) return fail("no target");
        // A food target is exactly five digits and nothing else: "01001" qualifies, while "1001"
        // or "01001 x" become word targets. "none" must be written exactly so; "None" is an
        // ordinary word target.
        const bool food = words.size() == 1 && words[0].size() == 5 && isDigits(words[0]) && target == words[0];
        const bool none = target == "none";
        if (standIn && !food) return fail("a stand-in is an NDB number");
        std::string_view phrases = line.substr(0, equals);
        bool any = false;
        while (true) {
            const std::size_t comma = phrases.find(',');
            Entry entry;
            // Phrase words are folded and singularised, the same form find builds from the query
            // before comparing.
            for (const std::string& w : splitWords(foldCase(phrases.substr(0, comma))))
                entry.phrase.push_back(FoodSearch::singular(w));
            // An empty piece, as in "a,,b = c" or with a trailing comma, fails the line.
            if (entry.phrase.empty()) return fail("an empty phrase");
            if (food) {
                entry.ndb = words[0];
                entry.standIn = standIn;
            } else if (none) {
                entry.none = true;
            } else {
                entry.words = words;
            }
            // Each phrase becomes its own entry with its own copy of the target, so one line adds
            // several entries in order.
            m_entries.push_back(std::move(entry));
            any = true;
            if (comma == std::string_view::npos) break;
            phrases = phrases.substr(comma + 1);
        }
        if (!any) return fail("no phrase");
    }
    return true;
}

// ---- the search ----

FoodSearch::FoodSearch(const FoodDatabase& database, const CookingSynonyms* synonyms)
    : m_database(database), m_synonyms(synonyms) {
    // m_textStart and m_firstWord get one entry per food plus a closing one. Food f's text is then
    // m_folded from m_textStart[f] up to m_textStart[f+1], and its word starts run from
    // m_firstWord[f] up to m_firstWord[f+1] in m_wordStarts.
    const auto& foods = database.foods();
    m_textStart.reserve(foods.size() + 1);
    m_firstWord.reserve(foods.size() + 1);
    for (const Food& food : foods) {
        const auto start = static_cast<std::uint32_t>(m_folded.size());
        m_textStart.push_back(start);
        m_firstWord.push_back(static_cast<std::uint32_t>(m_wordStarts.size()));
        const std::string folded = foldCase(food.description);
        m_folded += folded;
        // The singular forms that differ follow the description, so that either form matches.
        const std::vector<std::string> words = splitWords(folded);
        for (const std::string& w : words) {
            const std::string singular = FoodSearch::singular(w);
            // '|' is not a word byte, so each appended singular is a word of its own: a
            // description with one word whose singular differs gets one extra word start.
            if (singular != w) m_folded += '|' + singular;
        }
        // inWord restarts for each food, so a word at the start of a food's text is recorded even
        // when the previous food's text ended inside a word.
        bool inWord = false;
        for (std::uint32_t i = start; i < m_folded.size(); ++i) {
            const bool word = isWordByte(static_cast<unsigned char>(m_folded[i]));
            if (word && !inWord) m_wordStarts.push_back(i);
            inWord = word;
        }
        // Capped at 1023 so the length fits the ten bits the ranking key gives it.
        m_length.push_back(static_cast<std::uint16_t>(std::min<std::size_t>(food.description.size(), 1023)));
        m_demoted.push_back(demotedGroup(food.group) || branded(food.description));
        // More portions rank earlier: seven or more give 0 and none gives 7, which fills three
        // bits of the key.
        m_portionRank.push_back(static_cast<std::uint8_t>(7 - std::min<std::uint32_t>(food.portionCount, 7)));
        // Processes come from the description's own words, not from the appended singulars.
        m_processes.push_back(processMask(words));
    }
    m_textStart.push_back(static_cast<std::uint32_t>(m_folded.size()));
    m_firstWord.push_back(static_cast<std::uint32_t>(m_wordStarts.size()));

    // Ties of the ranking go alphabetically; working the order out once keeps a keystroke's
    // sort to comparing numbers.
    std::vector<std::uint32_t> order(foods.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // stable_sort keeps table order among descriptions that differ only in case; m_alphabetical
    // then maps each food to a unique place that breaks the key's ties.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return compareIgnoreCase(foods[a].description, foods[b].description) < 0;
    });
    m_alphabetical.resize(foods.size());
    for (std::uint32_t place = 0; place < order.size(); ++place)
        m_alphabetical[order[place]] = place;

    // m_synonymFood runs parallel to the synonym entries: it holds the food index of an entry's
    // NDB number, or -1 for a word entry, a none entry or a number the table lacks.
    if (m_synonyms) {
        for (const CookingSynonyms::Entry& e : m_synonyms->entries()) {
            std::int32_t index = -1;
            if (!e.ndb.empty())
                if (const Food* f = database.findByNdb(e.ndb)) index = static_cast<std::int32_t>(f - foods.data());
            m_synonymFood.push_back(index);
        }
    }
}

namespace {

// Longest first, equal lengths in byte order, then duplicates dropped: ["egg", "eggplant", "egg"]
// becomes ["eggplant", "egg"]. The order only speeds up rejecting a food; which foods match, and
// how they rank, does not depend on it.
std::vector<std::string> searchOrder(std::vector<std::string> words) {
    // A longer word that begins with a shorter one asks more: test it first, and a word that
    // repeats asks nothing new.
    std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

} // namespace

std::vector<std::string> FoodSearch::queryWords(std::string_view query) {
    return searchOrder(splitWords(foldCase(query)));
}

namespace {

// How one query word met a food's words.
struct WordMatch {
    bool found = false;
    bool whole = false; // the whole word (or its singular), not only its beginning
    bool first = false; // at the description's first word
};

} // namespace

// A food matches when every query word, or its singular, begins one of the food's words, appended
// singulars included; a digit word must match a whole word, so "1" does not find "10".
std::vector<std::uint32_t> FoodSearch::findWords(const std::vector<std::string>& queryWords) const {
    std::vector<std::uint32_t> found;
    if (queryWords.empty()) return found;
    // Each word with its singular form when that differs; a number matches only whole.
    struct Wanted {
        std::string word, singular;
        bool number;
    };
    std::vector<Wanted> wanted;
    for (const std::string& w : queryWords) {
        std::string s = singular(w);
        // An empty singular stands for "same as the word" and saves a second comparison.
        wanted.push_back({w, s == w ? std::string() : s, isDigits(w)});
    }
    const std::uint64_t queryProcesses = processMask(queryWords);

    const char* text = m_folded.data();
    // Compares q at a word start, bounded by the food's own text end; `whole` is set when the
    // match ends at that end or before a non-word byte.
    const auto atWord = [&](std::uint32_t at, std::uint32_t end, const std::string& q, bool& whole) {
        if (at + q.size() > end || text[at] != q[0] || std::memcmp(text + at, q.data(), q.size()) != 0) return false;
        whole = at + q.size() == end || !isWordByte(static_cast<unsigned char>(text[at + q.size()]));
        return true;
    };

    std::vector<std::uint64_t> matches;
    const auto foodCount = static_cast<std::uint32_t>(m_textStart.size() - 1);
    for (std::uint32_t f = 0; f < foodCount; ++f) {
        const std::uint32_t textEnd = m_textStart[f + 1];
        const std::uint32_t* wordsBegin = m_wordStarts.data() + m_firstWord[f];
        const std::uint32_t* wordsEnd = m_wordStarts.data() + m_firstWord[f + 1];
        bool all = true;
        bool allWhole = true;
        bool firstWord = false;
        for (const Wanted& q : wanted) {
            WordMatch m;
            // The search for one query word stops at its first whole match; a prefix-only match
            // keeps looking in case a later word matches whole.
            for (const std::uint32_t* w = wordsBegin; w != wordsEnd && !(m.found && m.whole); ++w) {
                bool whole = false;
                if (atWord(*w, textEnd, q.word, whole) ||
                    (!q.singular.empty() && atWord(*w, textEnd, q.singular, whole))) {
                    if (q.number && !whole) continue;
                    m.found = true;
                    m.whole = m.whole || whole;
                    // Only the description's first word counts as first; the appended singulars
                    // come after the description.
                    if (w == wordsBegin) m.first = true;
                }
            }
            if (!m.found) {
                all = false;
                break;
            }
            allWhole = allWhole && m.whole;
            firstWord = firstWord || m.first;
        }
        if (!all) continue;
        // Processes the food names but the query does not, counted up to 3 to fit the two-bit
        // field.
        const std::uint64_t processes = std::min(std::popcount(m_processes[f] & ~queryProcesses), 3);
        // Smaller keys rank first, field by field from the top bit: every word matched whole, not
        // demoted, a match at the first word, fewer unasked processes, more portions, a shorter
        // description, then the alphabetical place, with the food index in the low 23 bits. The
        // fields stay apart only while the food count stays below 2^23.
        matches.push_back((allWhole ? 0 : 1ULL << 63) | std::uint64_t{m_demoted[f]} << 62 |
                          (firstWord ? 0 : 1ULL << 61) | processes << 59 | std::uint64_t{m_portionRank[f]} << 56 |
                          std::uint64_t{m_length[f]} << 46 | std::uint64_t{m_alphabetical[f]} << 23 | f);
    }
    std::sort(matches.begin(), matches.end());
    found.reserve(matches.size());
    for (std::uint64_t m : matches)
        found.push_back(static_cast<std::uint32_t>(m & ((1U << 23) - 1)));
    return found;
}

FoodSearch::FoodSet FoodSearch::foodsWithWord(std::string_view word) const {
    // Whole-word lookup, unlike findWords' prefixes. The index is built on the first call only,
    // under std::call_once. It maps every word of every food's text, appended singulars included,
    // to the foods holding it, in ascending order and each food once.
    std::call_once(m_wordIndexMade, [this] {
        for (std::uint32_t f = 0; f < foodCount(); ++f) {
            const std::uint32_t textEnd = m_textStart[f + 1];
            for (std::uint32_t i = m_firstWord[f]; i < m_firstWord[f + 1]; ++i) {
                std::uint32_t end = m_wordStarts[i];
                while (end < textEnd && isWordByte(static_cast<unsigned char>(m_folded[end])))
                    ++end;
                std::vector<std::uint32_t>& holding =
                    m_wordIndex[m_folded.substr(m_wordStarts[i], end - m_wordStarts[i])];
                // Foods are visited in ascending order, so a word repeated within one food only
                // has to be checked against the last entry.
                if (holding.empty() || holding.back() != f) holding.push_back(f);
            }
        }
    });
    // One bit per food, 64 to a word: 130 foods take three words, and food 70 is bit 6 of the
    // second. A word found in no food gives all zeros.
    FoodSet set((foodCount() + 63) / 64, 0);
    const auto it = m_wordIndex.find(std::string(word));
    if (it != m_wordIndex.end())
        for (std::uint32_t f : it->second)
            set[f / 64] |= std::uint64_t{1} << (f % 64);
    return set;
}

// Works from the raw description rather than m_folded: each query word's singular must begin some
// singular of the food's words, and an empty word list always matches.
bool FoodSearch::matchesAll(std::uint32_t food, const std::vector<std::string>& words) const {
    const std::string folded = foldCase(m_database.foods()[food].description);
    std::vector<std::string> own = splitWords(folded);
    for (std::string& w : own)
        w = singular(w);
    for (const std::string& q : words) {
        const std::string s = singular(q);
        if (std::none_of(own.begin(), own.end(), [&](const std::string& w) { return w.starts_with(s); })) return false;
    }
    return true;
}

std::vector<std::uint32_t> FoodSearch::find(std::string_view query) const {
    // Folded query words in typed order; an empty or punctuation-only query finds nothing.
    const std::vector<std::string> typed = splitWords(foldCase(query));
    if (typed.empty()) return {};

    std::vector<std::uint32_t> preferred;
    std::vector<std::string> translated;
    bool rewritten = false;
    // Synonyms rewrite the query left to right, with the singular forms matched against the
    // entries' phrases, while `translated` keeps the typed forms of the words no entry touches.
    if (m_synonyms && !m_synonyms->entries().empty()) {
        std::vector<std::string> singular;
        for (const std::string& w : typed)
            singular.push_back(FoodSearch::singular(w));
        const auto& entries = m_synonyms->entries();
        // Left to right, the longest phrase that starts at each word.
        for (std::size_t at = 0; at < singular.size();) {
            std::size_t best = entries.size();
            for (std::size_t e = 0; e < entries.size(); ++e) {
                const auto& phrase = entries[e].phrase;
                if (phrase.size() > singular.size() - at) continue;
                if (!std::equal(phrase.begin(), phrase.end(), singular.begin() + static_cast<std::ptrdiff_t>(at)))
                    continue;
                // On equal lengths the earlier entry keeps its place, so the entry listed first in
                // the synonyms wins a tie.
                if (best == entries.size() || phrase.size() > entries[best].phrase.size()) best = e;
            }
            // A name the database lacks searches as typed.
            if (best == entries.size() || entries[best].none) {
                translated.push_back(typed[at]);
                ++at;
                continue;
            }
            const CookingSynonyms::Entry& e = entries[best];
            // A word entry replaces the phrase with its target words and calls for a search of the
            // rewritten query.
            if (e.ndb.empty()) {
                translated.insert(translated.end(), e.words.begin(), e.words.end());
                rewritten = true;
            } else {
                // A food entry keeps the typed words, so the rewritten query still finds the usual
                // matches.
                translated.insert(translated.end(), typed.begin() + static_cast<std::ptrdiff_t>(at),
                                  typed.begin() + static_cast<std::ptrdiff_t>(at + e.phrase.size()));
                // The named food leads when the query's other words fit it too.
                const std::int32_t food = m_synonymFood[best];
                if (food >= 0) {
                    // `rest` is every typed word outside the phrase, both before and after it.
                    std::vector<std::string> rest(typed.begin(), typed.begin() + static_cast<std::ptrdiff_t>(at));
                    rest.insert(rest.end(), typed.begin() + static_cast<std::ptrdiff_t>(at + e.phrase.size()),
                                typed.end());
                    if (matchesAll(static_cast<std::uint32_t>(food), rest) &&
                        std::find(preferred.begin(), preferred.end(), food) == preferred.end())
                        preferred.push_back(static_cast<std::uint32_t>(food));
                }
            }
            at += e.phrase.size();
        }
    }

    // Results come in this order: synonym foods that fit the rest of the query, then the rewritten
    // query's matches, then the typed query's. `seen` keeps each food at its first place only. For
    // example, with "scallion = green onion", the query "scallion" lists foods with green and
    // onion before foods with scallion.
    std::vector<std::uint32_t> found = std::move(preferred);
    std::vector<bool> seen(m_textStart.size() - 1, false);
    for (std::uint32_t f : found)
        seen[f] = true;
    const auto append = [&](const std::vector<std::uint32_t>& more) {
        for (std::uint32_t f : more)
            if (!seen[f]) {
                seen[f] = true;
                found.push_back(f);
            }
    };
    // The rewritten words are put into search order too; any repeats they hold are dropped by
    // searchOrder.
    if (rewritten) append(findWords(searchOrder(std::move(translated))));
    append(findWords(searchOrder(typed)));
    return found;
}

} // namespace saporel
