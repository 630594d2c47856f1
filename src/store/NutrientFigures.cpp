/*
 * Reads and writes Nutrients.dat and keeps its figures in memory by trimmed ingredient name.
 * Loading clears the map, then splits each data line into a fingerprint, eight figures and a name.
 * It keeps an entry only when the table holds that name with a record whose current fingerprint
 * matches. Saving rebuilds the whole text from the table's records, in table order, then the
 * pending records. The map holds only entries with at least one known figure, because setTrimmed
 * erases the name rather than store an all-unknown entry.
 */
#include "store/NutrientFigures.h"

#include "common/Numbers.h"
#include "common/Text.h"
#include "store/IngredientTable.h"

#include <charconv>
#include <system_error>

namespace saporel {

namespace {

// Expected as the whole first line; any other first line marks the file foreign and is then read
// as data.
constexpr std::string_view Magic = "SAPOREL-NUTRIENTS 1";
constexpr std::string_view Comment =
    "# Saporel's figures beyond Ing.dat, for each ingredient's first measure and quantity:\n"
    "# record fingerprint, saturated fat g, trans fat g, fibre g, sugars g, vitamin D mcg,\n"
    "# calcium mg, iron mg, potassium mg (an empty field is not known), name.\n";

// A plain decimal as the file writes it: digits with at most one point, no sign, no exponent.
bool readFigure(std::string_view text, std::optional<double>& out) {
    // An empty field is the unknown figure, not zero: it resets `out` and still counts as read.
    if (text.empty()) {
        out.reset();
        return true;
    }
    // The hand check refuses what from_chars would otherwise take, such as a sign or an exponent:
    // "-2" and "1e3" fail here, "12" and "0.3" pass, and "." passes the check but fails in
    // from_chars. Values above 1e9 are refused too, and any refusal makes the whole line unread.
    bool point = false;
    for (char c : text) {
        if (c == '.') {
            if (point) return false;
            point = true;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0) || value > 1e9) return false;
    out = value;
    return true;
}

// Fixed width, lower case, leading zeros: 0x1a gives "000000000000001a", which meets the reader's
// demand for exactly 16 digits.
std::string hex16(std::uint64_t value) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = Digits[value & 0xf];
    return text;
}

void appendEntry(std::string& out, const IngredientRecord& record, const ExtraNutrients& figures) {
    const std::string name = trimSpaces(record.Name);
    // A name the line format cannot carry (a line break in a foreign Ing.dat) keeps no figures.
    if (name.empty() || name.find_first_of("\r\n") != std::string::npos) return;
    out += hex16(recordFingerprint(record));
    // An unknown figure leaves its field empty, so there are always nine tabs before the name.
    // Whatever numberText writes must pass readFigure, or the line counts as unread at the next
    // load.
    for (const std::optional<double>& value : figures.values) {
        out += '\t';
        if (value) out += numberText(*value);
    }
    out += '\t';
    out += name;
    out += '\n';
}

} // namespace

bool ExtraNutrients::anyKnown() const {
    for (const std::optional<double>& value : values)
        if (value) return true;
    return false;
}

// FNV-1a over the record's encoded bytes. A change to any byte of the record, not just its name,
// gives a new fingerprint and leaves the old entry stale.
std::uint64_t recordFingerprint(const IngredientRecord& record) {
    const IngredientBytes bytes = encodeIngredient(record);
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

const ExtraNutrients* NutrientFigures::find(std::string_view name) const {
    if (m_byName.empty()) return nullptr;
    const auto it = m_byName.find(trimSpaces(name));
    return it == m_byName.end() ? nullptr : &it->second;
}

ExtraNutrients NutrientFigures::figuresOf(std::string_view name) const {
    const ExtraNutrients* figures = find(name);
    return figures ? *figures : ExtraNutrients{};
}

void NutrientFigures::set(std::string_view name, const ExtraNutrients& figures) {
    setTrimmed(trimSpaces(name), figures);
}

void NutrientFigures::setTrimmed(std::string name, const ExtraNutrients& figures) {
    if (figures.anyKnown())
        m_byName.insert_or_assign(std::move(name), figures);
    else
        m_byName.erase(name);
}

void NutrientFigures::erase(std::string_view name) {
    m_byName.erase(trimSpaces(name));
}

NutrientFileReport loadNutrientFile(const std::filesystem::path& file, const IngredientTable& table,
                                    NutrientFigures& figures) {
    NutrientFileReport report;
    // Cleared before anything else, so a missing or unreadable file leaves no figures from an
    // earlier load.
    figures.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return report; // no file: nothing known
    report.present = true;
    std::string bytes;
    report.read = readOrCreateFile(file, bytes);
    if (!report.read) return report;

    std::string_view rest = bytes;
    bool first = true;
    figures.reserve(table.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // A trailing CR is dropped, so CRLF lines read the same as LF ones.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            first = false;
            if (line == Magic) continue;
            report.foreign = true;
        }
        if (line.empty() || line[0] == '#') continue;

        // Fingerprint, eight figures, then the name: the rest of the line.
        std::string_view fields[9];
        // Each of the nine fields must end in a tab, and fewer tabs make the line unread. The name
        // is everything after the ninth tab, tabs included.
        std::size_t start = 0;
        bool ok = true;
        for (std::string_view& field : fields) {
            const std::size_t tab = line.find('\t', start);
            if (tab == std::string_view::npos) {
                ok = false;
                break;
            }
            field = line.substr(start, tab - start);
            start = tab + 1;
        }
        std::uint64_t fingerprint = 0;
        ExtraNutrients entry;
        if (ok) {
            const std::string_view fp = fields[0];
            // Exactly 16 hex characters; an overflow or a stray character fails the line.
            auto [ptr, err] = std::from_chars(fp.data(), fp.data() + fp.size(), fingerprint, 16);
            ok = fp.size() == 16 && err == std::errc() && ptr == fp.data() + fp.size();
        }
        for (std::size_t i = 0; ok && i < ExtraCount; ++i)
            ok = readFigure(fields[i + 1], entry.values[i]);
        const std::string_view name = ok ? line.substr(start) : std::string_view();
        if (!ok || name.empty()) {
            ++report.unreadLines;
            continue;
        }
        // The name is looked up exactly as it stands and stored trimmed. An unknown name or a
        // changed record counts as stale, not damaged.
        const long index = table.findExact(name);
        if (index < 0 || recordFingerprint(table[static_cast<std::size_t>(index)]) != fingerprint) {
            ++report.stale;
            continue;
        }
        figures.setTrimmed(trimSpaces(name), entry);
    }
    return report;
}

std::string nutrientFileBytes(const IngredientTable& table, const NutrientFigures& figures,
                              const std::vector<PendingFigures>& pending) {
    std::string out;
    out.reserve(64 + (figures.size() + pending.size()) * 80);
    out += Magic;
    out += '\n';
    out += Comment;
    // Only names still in the table are written, in the table's record order, so stale entries
    // vanish at the next save.
    if (!figures.empty())
        for (const IngredientRecord& record : table.records())
            if (const ExtraNutrients* entry = figures.find(record.Name)) appendEntry(out, record, *entry);
    // A pending record may share its name with a table record, and then both lines are written. At
    // load, a line is kept only when its fingerprint matches the record Ing.dat then holds.
    for (const PendingFigures& p : pending)
        if (p.figures.anyKnown()) appendEntry(out, p.record, p.figures);
    return out;
}

FileResult saveNutrientFile(const std::filesystem::path& file, const IngredientTable& table,
                            const NutrientFigures& figures, const std::vector<PendingFigures>& pending) {
    return writeFileAtomically(file, nutrientFileBytes(table, figures, pending));
}

} // namespace saporel
