/*
 * Reads the food table's text format into the three vectors of FoodDatabase, and writes the table
 * back with the names filled in. parse takes the lines in a fixed order: the magic line, '#'
 * comment lines, an "M n" count with n measure lines, then an "F n" count with n tab-separated
 * food lines. On any failure it empties all three vectors and reports the line number. The
 * portions of every food go into one shared vector, and each food keeps a start and a count into
 * it. foodTableNamedBy parses once to learn the layout, lets a FoodNamer name the foods, then
 * copies the bytes line by line, rewriting only each food line's name field.
 */
#include "usda/FoodDatabase.h"

#include "store/IngredientRecord.h"

#include <charconv>
#include <limits>

namespace saporel {

namespace {

// The first version has no fields beyond the name; the second adds the eight of today's label.
constexpr std::string_view Magic = "SAPOREL-FOODS 1";
// Both magic lines are accepted by parse, which then reads each food line by its field count
// alone, not by the version the magic line states.
constexpr std::string_view Magic2 = "SAPOREL-FOODS 2";
// Field index, counted from 0, of the first of the ExtraCount further nutrients; fields 0 to 10
// are number, description, six nutrients, portions, group and name.
constexpr int FirstExtraField = 11;

// Lines of the file one at a time, without their LF.
class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : m_rest(bytes) {}
    // Hands out the text up to the next LF, or all that is left when there is none; a final LF
    // yields no extra empty line, and a CR before the LF stays part of the line.
    bool next(std::string_view& line) {
        if (m_rest.empty()) return false;
        const std::size_t end = m_rest.find('\n');
        line = m_rest.substr(0, end);
        m_rest = end == std::string_view::npos ? std::string_view() : m_rest.substr(end + 1);
        ++m_number;
        return true;
    }
    // The count of lines handed out so far, so after a failed next it still names the last line
    // read; fail puts it into the error.
    int number() const { return m_number; }

  private:
    std::string_view m_rest;
    int m_number = 0;
};

// Accepts exactly the tag, one space and an unsigned decimal filling the rest of the line: "M 12"
// gives 12, while "M 12 ", "M -1", "M" or a count too large for size_t fail.
bool readCount(std::string_view line, char tag, std::size_t& count) {
    if (line.size() < 3 || line[0] != tag || line[1] != ' ') return false;
    const char* end = line.data() + line.size();
    auto [ptr, ec] = std::from_chars(line.data() + 2, end, count);
    return ec == std::errc() && ptr == end;
}

// Splits at `separator`; the pieces view into `text`.
template <typename F> void forEachPiece(std::string_view text, char separator, F&& f) {
    // Calls f on each piece until f returns false; empty text gives one empty piece and a trailing
    // separator gives a last empty one, so "a;" yields "a" and "".
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (!f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) return;
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

} // namespace

// Digits, optionally a point and up to three more digits, scaled to thousandths: "14.2" gives
// whole 14 and fraction 2 in one place, padded to 200, so 14200; "0.06" gives 60. ".5" and "5."
// pass, while signs, spaces, exponents and a lone "." fail.
bool parseMilli(std::string_view text, Milli& out) {
    if (text.empty()) return false;
    Milli whole = 0;
    std::size_t i = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        whole = whole * 10 + (text[i] - '0');
        digits = true;
        // Capping the whole part at a thousand million keeps whole * 1000 well inside Milli and
        // refuses longer numbers before they can overflow.
        if (whole > 1'000'000'000) return false;
    }
    Milli fraction = 0;
    int places = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // A fourth decimal fails the text rather than being rounded.
            if (++places > 3) return false;
            fraction = fraction * 10 + (text[i] - '0');
            digits = true;
        }
    }
    if (!digits || i != text.size()) return false;
    // Pads the fraction to three places: one decimal is multiplied by 100, while no decimals leave
    // 0.
    for (; places < 3; ++places)
        fraction *= 10;
    out = whole * 1000 + fraction;
    return true;
}

bool FoodDatabase::parse(std::string_view bytes, std::string* error, FoodNamer namer) {
    // Clearing first means a second call, or a later failure, leaves no foods of an earlier table
    // behind.
    m_foods.clear();
    m_portions.clear();
    m_measures.clear();
    LineReader reader(bytes);
    std::string_view line;
    // Every failure goes through here and empties the database again, so callers never see a
    // partly read table.
    auto fail = [&](const char* what) {
        if (error) *error = "line " + std::to_string(reader.number()) + ": " + what;
        m_foods.clear();
        m_portions.clear();
        m_measures.clear();
        return false;
    };

    if (!reader.next(line) || (line != Magic && line != Magic2)) return fail("not a food table");
    // Skips comment lines; afterwards `line` holds the first other line, or the last line read
    // when the file ended, which then fails as a count.
    while (reader.next(line) && !line.empty() && line[0] == '#') {
    }
    std::size_t measureCount = 0;
    if (!readCount(line, 'M', measureCount)) return fail("expected the measures' count");
    m_measures.reserve(measureCount);
    for (std::size_t i = 0; i < measureCount; ++i) {
        if (!reader.next(line)) return fail("measures missing");
        // Each measure line is kept whole as a name; FoodPortion::measure indexes into this list.
        m_measures.emplace_back(line);
    }

    std::size_t foodCount = 0;
    // The F line must follow the last measure directly, with no comment lines between them.
    if (!reader.next(line) || !readCount(line, 'F', foodCount)) return fail("expected the foods' count");
    m_foods.reserve(foodCount);
    m_portions.reserve(foodCount * 2);
    std::size_t named = 0;         // foods whose line carries a name of its own
    std::size_t withNameField = 0; // foods whose line has the name field, empty or not
    for (std::size_t i = 0; i < foodCount; ++i) {
        if (!reader.next(line)) return fail("foods missing");
        Food food;
        int field = 0;
        bool ok = true;
        // Fields are taken by position; a false from the callback on a bad field stops the split
        // at once, and `field` ends as the number of fields read.
        forEachPiece(line, '\t', [&](std::string_view piece) {
            if (field == 0) {
                food.ndb = piece;
            } else if (field == 1) {
                food.description = piece;
            } else if (field <= 7) {
                // Fields 2 to 7 are the six nutrients in Nutrient order; an empty field is absent,
                // and anything else must parse or the line is damaged.
                Milli& value = food.per100g[static_cast<std::size_t>(field - 2)];
                if (piece.empty())
                    value = AbsentValue;
                else
                    ok = parseMilli(piece, value);
            } else if (field == 8) {
                // Portions are appended to the shared vector; the food remembers where its run
                // starts, and portionCount below is the number appended since, 0 for an empty
                // field.
                food.firstPortion = static_cast<std::uint32_t>(m_portions.size());
                if (!piece.empty()) {
                    forEachPiece(piece, ';', [&](std::string_view portionText) {
                        FoodPortion portion;
                        const std::size_t a = portionText.find(':');
                        // Each portion is amount:measure:grams; when there is no first colon, b
                        // also stays npos and the portion fails.
                        const std::size_t b = portionText.find(':', a == std::string_view::npos ? a : a + 1);
                        std::size_t measure = 0;
                        if (b == std::string_view::npos || !parseMilli(portionText.substr(0, a), portion.amount) ||
                            !parseMilli(portionText.substr(b + 1), portion.grams)) {
                            ok = false;
                            return false;
                        }
                        // The measure index must be a plain decimal below the M count, so
                        // measureOf never reads past m_measures.
                        const std::string_view index = portionText.substr(a + 1, b - a - 1);
                        auto [ptr, ec] = std::from_chars(index.data(), index.data() + index.size(), measure);
                        if (ec != std::errc() || ptr != index.data() + index.size() || measure >= measureCount) {
                            ok = false;
                            return false;
                        }
                        portion.measure = static_cast<std::uint32_t>(measure);
                        m_portions.push_back(portion);
                        return true;
                    });
                }
                food.portionCount = static_cast<std::uint32_t>(m_portions.size()) - food.firstPortion;
            } else if (field == 9) {
                food.group = piece;
            } else if (field == 10) {
                // An empty name field: the description itself is the name (checked below).
                food.name = piece;
                // A name longer than NameFieldSize damages the line.
                ok = food.name.size() <= NameFieldSize;
                if (!piece.empty()) ++named;
                ++withNameField;
            } else if (field < FirstExtraField + static_cast<int>(ExtraCount)) {
                Milli& value = food.extraPer100g[static_cast<std::size_t>(field - FirstExtraField)];
                if (piece.empty())
                    value = AbsentValue;
                else
                    ok = parseMilli(piece, value);
            } else {
                ok = false;
            }
            ++field;
            return ok;
        });
        // At least nine fields (up to the portions) and a nonempty description are required;
        // group, name and extras may be missing.
        if (!ok || field < 9 || food.description.empty()) return fail("a food line is damaged");
        m_foods.push_back(std::move(food));
    }
    // The names are worked out when the file does not carry them (see the file's format): no
    // food has a name of its own, as the table make_usda_foods.py writes.
    if (named == 0) {
        // When no food has a name, every name ends empty and is left to namer; the table is then
        // accepted even if only some lines carry the name field.
        for (Food& food : m_foods)
            food.name.clear();
        if (namer) namer(m_foods);
        return true;
    }
    // Once any food has a name, every food line must carry the name field, empty or not.
    if (withNameField != m_foods.size()) return fail("some foods have no name");
    for (Food& food : m_foods) {
        if (!food.name.empty()) continue;
        // An empty name falls back to the description, which must then fit NameFieldSize as well.
        if (food.description.size() > NameFieldSize) return fail("a food's name is too long");
        food.name = food.description;
    }
    return true;
}

std::string foodTableNamedBy(std::string_view bytes, FoodNamer namer, std::string* error) {
    FoodDatabase database;
    // Parsed without a namer; whatever names the file held are cleared below, so namer names every
    // food afresh.
    if (!database.parse(bytes, error)) return {};
    std::vector<Food> foods = database.foods();
    for (Food& food : foods)
        food.name.clear();
    namer(foods);

    std::string out;
    out.reserve(bytes.size() + foods.size() * 24);
    LineReader reader(bytes);
    std::string_view line;
    // The food lines come after the magic line, the comments, the M line, the measures and
    // the F line.
    constexpr std::size_t NotYet = std::numeric_limits<std::size_t>::max();
    // `number` counts lines from 0 and `food` counts the food lines written so far; lines before
    // firstFood and any after the last food are copied unchanged.
    std::size_t number = 0, firstFood = NotYet, food = 0;
    for (; reader.next(line); ++number) {
        // With the M line at index n and m measures, the F line is at n + m + 1 and the first food
        // at n + m + 2. For example, magic at 0, one comment at 1 and M at 2 with three measures
        // put the first food at 7. Only the first line starting with "M " sets it, and the magic
        // and '#' lines cannot.
        if (firstFood == NotYet && line.starts_with("M ")) firstFood = number + database.measures().size() + 2;
        if (number >= firstFood && food < foods.size()) {
            // The first ten fields (the group empty when missing), then the name, then the
            // fields after the name as they were.
            std::size_t tabs = 0, end = 0;
            // `end` stops on the tenth tab, just before the name field, or at the line's end when
            // the line has fewer than eleven fields.
            for (; end < line.size(); ++end)
                if (line[end] == '\t' && ++tabs == 10) break;
            out.append(line.substr(0, end));
            // A nine-field line (8 tabs) has no group field, so an empty one is added to put the
            // name in field 10.
            if (tabs == 8) out += '\t';
            const Food& f = foods[food++];
            out += '\t';
            // A name equal to the description is written as an empty field, which parse reads back
            // as the description.
            if (f.name != f.description) out += f.name;
            // The next tab after the name field starts the extras, and the rest of the line from
            // there is copied unchanged; a line without extras ends at the name.
            const std::size_t afterName = end < line.size() ? line.find('\t', end + 1) : std::string_view::npos;
            if (afterName != std::string_view::npos) out.append(line.substr(afterName));
        } else {
            out.append(line);
        }
        out += '\n';
    }
    // Every line got an LF above; the last one is dropped again when the input had none, so the
    // output ends the way the input did.
    if (!bytes.ends_with('\n')) out.pop_back();
    return out;
}

// A linear scan, so when numbers repeat, the first food in table order wins.
const Food* FoodDatabase::findByNdb(std::string_view ndb) const {
    for (const Food& food : m_foods)
        if (food.ndb == ndb) return &food;
    return nullptr;
}

} // namespace saporel
