/*
 * Turns the lines of an imported recipe into review rows the cook can correct, then into new foods
 * and recipe lines for the builder. Each row holds the cook's corrections (edits), its own match
 * for the corrected line (own, set by rematch) and the outcome that settle works out across all
 * rows (result, name, storage, look). Every correction method records the edit, rematches only
 * that row and then settles every row again. This is because whether a row reuses a stored
 * ingredient, an earlier row's new food or a food of its own depends on the rows before it.
 * newFoods, recipeLines and draft read only the settled fields.
 */
#include "import/ImportReview.h"

#include "common/PlainStorableText.h"
#include "common/Text.h"
#include "store/IngredientRecord.h"
#include "store/IngredientTable.h"
#include "store/MeasureConversion.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace saporel {

namespace {

// The widths of the name and measure fields of Ing.dat; every cut below uses them.
constexpr std::size_t MaxNameLength = 50;
constexpr std::size_t MaxMeasureLength = 30;

std::string cut(const std::string& text, std::size_t limit) {
    // Cuts first and trims after, so spaces left at the cut go too: a 52-character name whose 50th
    // character is a space comes back at most 49 long.
    return trimSpaces(text.size() > limit ? text.substr(0, limit) : text);
}

// The record as Ing.dat will hold it: name and measures trimmed and cut to their fields.
IngredientRecord storable(IngredientRecord record) {
    record.Name = cut(record.Name, MaxNameLength);
    record.Measure1 = cut(record.Measure1, MaxMeasureLength);
    record.Measure2 = cut(record.Measure2, MaxMeasureLength);
    return record;
}

// "Name (2)", "Name (3)", ...: the first that `taken` refuses, within 50 characters.
template <class Taken> std::string nameOfItsOwn(const std::string& name, Taken taken) {
    for (int n = 2;; ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        // The name is cut to leave room for the suffix, so " (2)" leaves 46 characters and " (10)"
        // leaves 45; the loop only ends when the predicate refuses a candidate.
        const std::string candidate = cut(name, MaxNameLength - suffix.size()) + suffix;
        if (!taken(candidate)) return candidate;
    }
}

std::size_t wordCount(std::string_view text) {
    std::size_t words = 0;
    bool inWord = false;
    for (char c : text) {
        // Only spaces and tabs separate words: "2  cups\tflour" counts 3.
        const bool blank = c == ' ' || c == '\t';
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    return words;
}

bool namesASize(std::string_view measure) {
    const std::string folded = foldCase(measure);
    for (const char* size : {"SMALL", "MEDIUM", "LARGE", "EXTRA LARGE", "JUMBO"}) {
        const std::string_view s = size;
        // The size word must be the whole folded measure or be followed by a space or comma, so
        // "large, diced" matches and "largest" does not.
        if (folded.compare(0, s.size(), s) == 0 &&
            (folded.size() == s.size() || folded[s.size()] == ' ' || folded[s.size()] == ','))
            return true;
    }
    return false;
}

// A line that reads like a sentence rather than an ingredient: many words, or a full stop
// after several.
bool looksLikeProse(const ReadIngredient& read) {
    const std::size_t words = wordCount(read.text);
    const bool sentence = !read.text.empty() && (read.text.back() == '.' || read.text.back() == '!');
    // "Season to taste with salt and pepper." has 7 words and ends in a full stop, so it counts;
    // 15 words count with or without one.
    return words > 14 || (sentence && words > 6);
}

LookReason lookOf(const ReviewRow& row) {
    // The checks run in order and the first that applies is the row's only reason; headings and
    // left-out rows are never flagged.
    if (row.heading() || row.leftOut()) return LookReason::None;
    if (looksLikeProse(row.read)) return LookReason::Prose;
    if (!row.read.hasQuantity) return LookReason::NoAmount;
    if (row.result.source == MatchSource::None) return LookReason::NoFood;
    if (row.result.weak && !row.edits.chosen) return LookReason::CheckFood;
    if (!row.result.counted) return LookReason::NoFittingPortion;
    if (row.result.amountOff) return LookReason::AmountOff;
    if (row.result.amountGuessed) return LookReason::AmountGuessed;
    // Flagged only for a line with no unit whose measure names a size and which is not settled as
    // a stored ingredient.
    if (row.read.unit.empty() && row.storage != Storage::Stored && namesASize(row.result.measure))
        return LookReason::CountAsSize;
    return LookReason::None;
}

// Holds the row's amount, within 2 %.
bool holds(const MatchedLine& m) {
    return m.counted && !m.amountOff;
}

// A counted line ("1 large onion") in the weight its USDA record gives that count ("150 g"),
// for an ingredient that holds weights but not the count; nothing when the record has no
// weight for the measure the line uses.
std::optional<ReadIngredient> inItsWeight(const ReadIngredient& read, const MatchedLine& usda) {
    const IngredientRecord& r = usda.record;
    const std::string weight = trimSpaces(r.Measure2);
    // The line's unit must fall in MeasureFamily::Other, the match must have used the record's
    // first measure, the second measure must be a weight, and both quantities must be positive so
    // the ratio exists.
    if (unitFamily(read.unit) != MeasureFamily::Other || usda.measure != trimSpaces(r.Measure1) ||
        !isWeightMeasure(weight) || !(r.Qty1 > 0) || !(r.Qty2 > 0))
        return std::nullopt;
    ReadIngredient inWeight = read;
    inWeight.unit = weight;
    // The quantity scales by Qty2/Qty1: 2 of a measure whose record gives Qty1 1 and Qty2 150
    // becomes 300 of the weight measure.
    inWeight.quantity = read.quantity * static_cast<double>(r.Qty2) / static_cast<double>(r.Qty1);
    inWeight.decimalWritten = true; // grams and ounces are held in tenths
    return inWeight;
}

} // namespace

ImportReview::ImportReview(const IngredientTable& stored, const RecipeMatcher& matcher)
    : m_stored(stored), m_matcher(matcher) {}

void ImportReview::setRecipe(const ReadRecipe& recipe) {
    // The corrections of the rows read before, by their line text, for the rows read now.
    std::multimap<std::string, RowEdits> kept;
    // Only rows with some correction are kept. The key is the text, with a "#" in front for
    // headings, so a heading and an ingredient of the same text never swap edits; the multimap
    // lets repeated lines each keep a set.
    for (ReviewRow& row : m_rows) {
        const RowEdits& e = row.edits;
        if (e.quantity || e.unit || e.chosen || e.leftOut)
            kept.emplace((row.heading() ? "#" : "") + row.read.text, std::move(row.edits));
    }
    m_rows.clear();
    m_rows.reserve(recipe.lines.size());
    for (const ReadIngredient& line : recipe.lines) {
        ReviewRow row;
        row.read = line;
        if (const auto it = kept.find((line.heading ? "#" : "") + line.text); it != kept.end()) {
            row.edits = std::move(it->second);
            // Erasing the used entry makes a second line of the same text take another kept set,
            // not the same one again.
            kept.erase(it);
        }
        m_rows.push_back(std::move(row));
    }
    // Rows are matched only once all are built; settle must follow because each result depends on
    // the rows before it.
    for (ReviewRow& row : m_rows)
        rematch(row);
    title = recipe.title;
    // Servings that are not positive leave the text empty, which servingsValue reads as 0.
    servings = recipe.servings > 0 ? quantityColumnText(recipe.servings) : std::string();
    directions = recipe.directions;
    settle();
}

void ImportReview::rematch(ReviewRow& row) {
    if (row.heading()) {
        // A heading is never matched; its own match is reset to carry only the note.
        row.own = {};
        row.own.note = "sub heading";
        return;
    }
    const RowEdits& e = row.edits;
    // Corrections overwrite the read line itself, so a typed quantity makes the line have one even
    // when the import found none.
    if (e.quantity) {
        row.read.hasQuantity = true;
        row.read.quantity = e.quantity->value;
        row.read.decimalWritten = e.quantity->decimal;
    }
    if (e.unit) row.read.unit = *e.unit;
    if (e.quantity || e.unit) row.read.note.clear(); // what was assumed in reading no longer holds
    // A food the cook chose is matched against exactly that record; otherwise the matcher's own
    // choice is used.
    if (e.chosen)
        row.own = m_matcher.matchWith(row.read, e.chosenRecord, e.chosenSource, e.chosenNdb);
    else
        row.own = m_matcher.match(row.read);
}

void ImportReview::settle() {
    // The foods this import stores so far: the first row of each food name, and every name taken.
    std::map<std::string, const ReviewRow*> firstOfName; // folded name of the food
    // Both containers hold folded names, so names differing only in letter case count as one food.
    std::set<std::string> newNames;                      // folded names the new foods are stored under
    const auto storedIndex = [&](const std::string& name) { return m_stored.findIgnoreCase(name); };
    for (ReviewRow& row : m_rows) {
        // Every settled field is reset before deciding, so nothing carries over from an earlier
        // settle.
        row.result = row.own;
        row.storage = Storage::Nothing;
        row.name.clear();
        if (row.heading() || row.leftOut() || row.own.source == MatchSource::None) {
            row.look = lookOf(row);
            continue;
        }
        if (row.own.source == MatchSource::Stored) {
            row.name = trimSpaces(row.own.record.Name);
            // A stored match is stored only when its amount was counted; otherwise it is stored
            // nowhere and lookOf flags it.
            row.storage = row.own.counted ? Storage::Stored : Storage::Nothing;
            row.look = lookOf(row);
            continue;
        }
        // A USDA food: the record it becomes, as Ing.dat will hold it, for the amount the
        // matcher counted (a count it weighed is in grams).
        // A food offered only for a look stays uncounted until the cook chooses one.
        if (!row.own.counted && row.own.weak) {
            row.result = row.own;
            row.look = lookOf(row);
            continue;
        }
        const ReadIngredient& counted = row.own.line;
        // Rematching against the storable record makes the cut name and measures the ones the
        // counted amount rests on.
        const IngredientRecord record = storable(row.own.record);
        row.result = m_matcher.matchWith(counted, record, MatchSource::Usda, row.own.ndb);
        if (!row.result.counted) {
            row.look = lookOf(row);
            continue;
        }
        // From here the row settles on the first that holds its amount: a stored ingredient of
        // this name, then the record an earlier row stores, then the food's own record.
        const std::string key = foldCase(record.Name);
        // The food's own record keeps all the matcher noted; another record notes how it holds
        // the amount, and whether the food wants a look.
        const auto settleAs = [&](MatchedLine m, std::string name, Storage storage, bool ownRecord) {
            if (ownRecord)
                m.note = row.own.note;
            else if (row.own.weak)
                m.note = "check the food" + (m.note.empty() ? "" : "; " + m.note);
            m.weak = row.own.weak;
            row.result = std::move(m);
            row.name = std::move(name);
            row.storage = storage;
            row.look = lookOf(row);
        };
        // The row's amount in another record of that name: by its measures, else by the weight
        // the food's own record gives the row's count.
        const auto heldBy = [&](const IngredientRecord& other, MatchSource source, const std::string& ndb) {
            MatchedLine m = m_matcher.matchWith(counted, other, source, ndb);
            if (holds(m)) return m;
            // When the line's own measure does not hold, its count is retried as the weight the
            // food's own record gives it, and the note records both amounts joined by "as".
            if (const std::optional<ReadIngredient> w = inItsWeight(counted, row.result)) {
                m = m_matcher.matchWith(*w, other, source, ndb);
                const std::string how = cookQuantityText(counted.quantity) + " " + cp1252ToUtf8(row.result.measure) +
                                        " as " + m.quantityText + " " + cp1252ToUtf8(m.measure);
                m.note += (m.note.empty() ? "" : "; ") + how;
            }
            return m;
        };
        // A stored ingredient of that name that holds the amount.
        if (const long i = storedIndex(record.Name); i >= 0) {
            const IngredientRecord& stored = m_stored[static_cast<std::size_t>(i)];
            MatchedLine asStored = heldBy(stored, MatchSource::Stored, {});
            if (holds(asStored)) {
                settleAs(std::move(asStored), trimSpaces(stored.Name), Storage::Stored, false);
                continue;
            }
        }
        // The record an earlier row stores for that food, when it holds the amount.
        if (const auto it = firstOfName.find(key); it != firstOfName.end()) {
            // The pointer stays valid because m_rows is not resized while settling; that row's
            // name and storage were set by settleAs.
            const ReviewRow& first = *it->second;
            MatchedLine asFirst = heldBy(first.result.record, MatchSource::Usda, first.result.ndb);
            if (holds(asFirst)) {
                settleAs(std::move(asFirst), first.name, first.storage, false);
                continue;
            }
        }
        // The food's own record, under its name or, when that is taken, a name of its own.
        std::string name = record.Name;
        Storage storage = Storage::New;
        // A name is taken when a stored ingredient or an earlier new food of this import has it,
        // letter case ignored; the renamed food is stored as NewNamed.
        if (storedIndex(name) >= 0 || newNames.count(key)) {
            name = nameOfItsOwn(record.Name, [&](const std::string& candidate) {
                return storedIndex(candidate) >= 0 || newNames.count(foldCase(candidate)) > 0;
            });
            storage = Storage::NewNamed;
        }
        MatchedLine own = row.result;
        own.record.Name = name;
        newNames.insert(foldCase(name));
        settleAs(std::move(own), name, storage, true);
        // emplace keeps the first row of a food name, so later rows of that food try that row's
        // record.
        firstOfName.emplace(key, &row);
    }
}

bool ImportReview::setQuantity(std::size_t index, std::string_view typed) {
    // An index out of range, a heading or an unreadable amount returns false and changes nothing.
    if (index >= m_rows.size() || m_rows[index].heading()) return false;
    const TypedAmount amount = readTypedAmount(typed);
    if (!amount.ok) return false;
    ReviewRow& row = m_rows[index];
    row.edits.quantity = amount;
    row.edits.quantityText = trimSpaces(typed);
    rematch(row);
    settle();
    return true;
}

void ImportReview::setUnit(std::size_t index, std::string_view typed) {
    if (index >= m_rows.size() || m_rows[index].heading()) return;
    ReviewRow& row = m_rows[index];
    // Unlike setQuantity, any typed text is accepted as a unit.
    row.edits.unit = readTypedUnit(typed);
    rematch(row);
    settle();
}

void ImportReview::choose(std::size_t index, const IngredientRecord& record, MatchSource source, std::string_view ndb) {
    if (index >= m_rows.size() || m_rows[index].heading()) return;
    ReviewRow& row = m_rows[index];
    row.edits.chosen = true;
    row.edits.chosenRecord = record;
    row.edits.chosenSource = source;
    row.edits.chosenNdb = std::string(ndb);
    rematch(row);
    settle();
}

void ImportReview::toggleLeftOut(std::size_t index) {
    if (index >= m_rows.size()) return;
    // Headings can be left out too; no rematch is needed, since leaving out only changes what
    // settle decides.
    m_rows[index].edits.leftOut = !m_rows[index].edits.leftOut;
    settle();
}

std::string ImportReview::quantityText(const ReviewRow& row) {
    if (row.heading() || !row.read.hasQuantity) return {};
    // A quantity typed or read as a decimal shows in the column form, any other in the cook's
    // form.
    return row.read.decimalWritten ? quantityColumnText(row.read.quantity) : cookQuantityText(row.read.quantity);
}

std::string ImportReview::sourceText(const ReviewRow& row) {
    // The settled storage decides first; a row stored nowhere still names where its match came
    // from.
    switch (row.storage) {
    case Storage::Stored:
        return "stored";
    case Storage::New:
        return "USDA " + row.result.ndb + ", new";
    case Storage::NewNamed:
        return "USDA " + row.result.ndb + ", stored as " + cp1252ToUtf8(row.name);
    case Storage::Nothing:
        break;
    }
    if (row.result.source == MatchSource::Stored) return "stored";
    if (row.result.source == MatchSource::Usda) return "USDA " + row.result.ndb;
    return {};
}

std::string ImportReview::amountText(const ReviewRow& row) {
    if (!row.result.counted) return {};
    return row.result.quantityText + " " + cp1252ToUtf8(row.result.measure);
}

std::string ImportReview::noteText(const ReviewRow& row) {
    if (row.heading()) return row.leftOut() ? "left out" : "sub heading";
    std::string note = row.result.note;
    // Only these two reasons go in front of the match's note; "left out" then goes in front of
    // everything.
    if (row.look == LookReason::CountAsSize || row.look == LookReason::Prose) {
        const std::string why = lookText(row.look);
        note = note.empty() ? why : why + "; " + note;
    }
    if (row.leftOut()) note = note.empty() ? "left out" : "left out; " + note;
    return note;
}

std::string ImportReview::lookText(LookReason reason) {
    switch (reason) {
    case LookReason::NoAmount:
        return "no amount";
    case LookReason::NoFood:
        return "no matching food";
    case LookReason::CheckFood:
        return "check the food";
    case LookReason::NoFittingPortion:
        return "no fitting portion";
    case LookReason::AmountOff:
        return "amount held more than 2 % off";
    case LookReason::AmountGuessed:
        return "amount guessed";
    case LookReason::CountAsSize:
        return "a count taken as a portion size";
    case LookReason::Prose:
        return "reads like a sentence";
    case LookReason::None:
        break;
    }
    return {};
}

long ImportReview::totalCalories() const {
    long total = 0;
    for (const ReviewRow& row : m_rows)
        if (row.added() && !row.heading()) total += row.result.calories;
    return total;
}

std::vector<std::size_t> ImportReview::rowsToCheck() const {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].look != LookReason::None) rows.push_back(i);
    return rows;
}

std::optional<std::size_t> ImportReview::nextToCheck(std::optional<std::size_t> after) const {
    const std::size_t n = m_rows.size();
    // The search wraps: with 5 rows and after = 3 it checks rows 4, 0, 1, 2, 3, so the starting
    // row comes last. With no rows the loop never runs, so the modulo is never taken.
    const std::size_t start = after ? *after + 1 : 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (start + k) % n;
        if (m_rows[i].look != LookReason::None) return i;
    }
    return std::nullopt;
}

std::vector<IngredientRecord> ImportReview::newFoods(std::vector<std::string>* ndbs) const {
    std::vector<IngredientRecord> foods;
    std::set<std::string> named;
    for (const ReviewRow& row : m_rows) {
        if (!row.added() || (row.storage != Storage::New && row.storage != Storage::NewNamed)) continue;
        // Rows sharing a name, letter case ignored, add one food with the first row's record;
        // ndbs, when given, stays parallel to the returned foods.
        if (!named.insert(foldCase(row.name)).second) continue;
        IngredientRecord record = row.result.record;
        record.Name = row.name;
        foods.push_back(std::move(record));
        if (ndbs) ndbs->push_back(row.result.ndb);
    }
    return foods;
}

std::vector<RecipeLine> ImportReview::recipeLines() const {
    std::vector<RecipeLine> lines;
    for (const ReviewRow& row : m_rows) {
        if (!row.added()) continue;
        if (row.heading()) {
            // Heading text is made plain storable, then cut like a name.
            lines.push_back(subHeadingLine(cut(plainStorableText(row.read.food, false), MaxNameLength)));
            continue;
        }
        lines.push_back(ingredientLine(row.name, row.result.fractions, row.result.quantityText,
                                       cut(row.result.measure, MaxMeasureLength)));
    }
    return lines;
}

std::string ImportReview::storableTitle(bool* changed) const {
    return cut(plainStorableText(trimSpaces(title), false, changed), MaxNameLength);
}

std::string ImportReview::storableDirections() const {
    return plainStorableText(directions, true);
}

RecipeDraft ImportReview::draft() const {
    RecipeDraft d;
    d.name = storableTitle();
    d.servings = servingsValue();
    // The servings text is rebuilt from the capped value, so it can differ from what was typed.
    d.servingsText = d.servings > 0 ? quantityColumnText(d.servings) : std::string();
    d.lines = recipeLines();
    // Directions are stored with CR LF breaks. Each CR is dropped and every LF gets one in front,
    // so "a\r\nb" and "a\nb" both become "a\r\nb", and a lone CR vanishes.
    for (char c : storableDirections()) {
        if (c == '\r') continue;
        if (c == '\n') d.directions += '\r';
        d.directions += c;
    }
    return d;
}

float ImportReview::servingsValue() const {
    const TypedAmount amount = readTypedAmount(servings);
    // An unreadable servings text gives 0, and larger values are capped at 991.
    return amount.ok ? static_cast<float>(std::min(amount.value, 991.0)) : 0;
}

} // namespace saporel
