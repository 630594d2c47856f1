#pragma once
// The eight nutrients of today's food label that Ing.dat has no room for: saturated fat,
// trans fat, fibre, sugars, vitamin D, calcium, iron and potassium, each for the record's
// reference amount (Qty1 Measure1) like the six of the record, and each possibly unknown
// (a hand-entered ingredient, a USDA food without that figure). Unknown is never zero.
//
// They live in Nutrients.dat beside Ing.dat, keyed by the ingredient's trimmed name, so that
// Ing.dat and Recipe.Dat keep their bytes. Each entry also carries a fingerprint of the Ing.dat
// record it was written for: an entry whose name is gone, or whose record has changed without
// it (a save killed between the two writes, an Ing.dat put back from a copy), is ignored at load
// and dropped at the next save, so figures never attach to the wrong ingredient. Writers put a
// record's new entry into Nutrients.dat beside the old one before Ing.dat is written (see
// RecipeBook), so a crash between the two writes keeps the old figures of the old record.
//
// Nutrients.dat (Windows-1252 text, LF line ends):
//   SAPOREL-NUTRIENTS 1
//   # comment lines
//   <fingerprint> TAB satFat TAB transFat TAB fibre TAB sugars TAB vitD TAB calcium TAB iron TAB potassium TAB name
// Fingerprint: 16 hex digits (FNV-1a, 64 bits, of the 146 record bytes). Units: grams for the
// first four, micrograms for vitamin D, milligrams for the last three; a plain decimal ("0.3",
// "12") or an empty field for unknown. The name is the rest of the line (it may hold tabs).

#include "common/FileIo.h"
#include "store/IngredientRecord.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace saporel {

class IngredientTable;

enum class Extra { SaturatedFat, TransFat, Fibre, Sugars, VitaminD, Calcium, Iron, Potassium };
inline constexpr std::size_t ExtraCount = 8;
inline constexpr std::array<Extra, ExtraCount> AllExtras = {Extra::SaturatedFat, Extra::TransFat, Extra::Fibre,
                                                            Extra::Sugars,       Extra::VitaminD, Extra::Calcium,
                                                            Extra::Iron,         Extra::Potassium};

struct ExtraNutrients {
    std::array<std::optional<double>, ExtraCount> values{};

    std::optional<double>& operator[](Extra e) { return values[static_cast<std::size_t>(e)]; }
    const std::optional<double>& operator[](Extra e) const { return values[static_cast<std::size_t>(e)]; }
    bool anyKnown() const;
    bool operator==(const ExtraNutrients&) const = default;
};

// The fingerprint of a record as Ing.dat holds it.
std::uint64_t recordFingerprint(const IngredientRecord& record);

// The figures of every ingredient that has any, by trimmed name (letter case counts, as the
// ingredient store's names do).
class NutrientFigures {
  public:
    // Nothing known when the ingredient has no entry.
    const ExtraNutrients* find(std::string_view name) const;
    ExtraNutrients figuresOf(std::string_view name) const;
    // Figures with nothing known remove the entry.
    void set(std::string_view name, const ExtraNutrients& figures);
    // The same for a name already trimmed (the file's reader).
    void setTrimmed(std::string name, const ExtraNutrients& figures);
    void erase(std::string_view name);
    std::size_t size() const { return m_byName.size(); }
    bool empty() const { return m_byName.empty(); }
    void clear() { m_byName.clear(); }
    void reserve(std::size_t count) { m_byName.reserve(count); }

  private:
    std::unordered_map<std::string, ExtraNutrients> m_byName;
};

// What reading Nutrients.dat came to.
struct NutrientFileReport {
    FileResult read;             // the file could not be read (a missing file is fine)
    bool present = false;        // the file exists
    bool foreign = false;        // its first line is not ours; its lines are read all the same
    std::size_t unreadLines = 0; // damaged lines, skipped
    std::size_t stale = 0;       // entries of names gone or of records changed since, ignored
    // Something the cook should hear of (a damaged or foreign file, or one that cannot be read).
    bool damaged() const { return !read || foreign || unreadLines > 0; }
};

// Reads the file into `figures` (cleared first), keeping only entries whose name is in `table`
// with the record they were written for. Never fails on content: what cannot be read is
// skipped and counted.
NutrientFileReport loadNutrientFile(const std::filesystem::path& file, const IngredientTable& table,
                                    NutrientFigures& figures);

// An entry to write beside the table's own: the figures of a record not yet in Ing.dat.
struct PendingFigures {
    IngredientRecord record;
    ExtraNutrients figures;
};
// Rewrites the file whole and atomically: the figures of every record of `table` that has
// any, then `pending`. Figures of names not in the table are not written.
FileResult saveNutrientFile(const std::filesystem::path& file, const IngredientTable& table,
                            const NutrientFigures& figures, const std::vector<PendingFigures>& pending = {});

// The bytes saveNutrientFile writes (also for the benchmarks and tests).
std::string nutrientFileBytes(const IngredientTable& table, const NutrientFigures& figures,
                              const std::vector<PendingFigures>& pending = {});

} // namespace saporel
