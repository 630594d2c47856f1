#pragma once
// The ingredient store: IngredientTable mirrors Ing.dat entry for entry (entry i is record
// i + 1). Appends go to the end; a removal moves the last entry into the removed place.
// After start-up the table is the authority and every change is written through at once.

#include "common/FileIo.h"
#include "store/IngredientRecord.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace saporel {

class IngredientTable {
  public:
    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    const IngredientRecord& operator[](std::size_t i) const { return m_records[i]; }
    const std::vector<IngredientRecord>& records() const { return m_records; }

    void append(const IngredientRecord& record);
    void append(IngredientRecord&& record);
    void reserve(std::size_t count) { m_records.reserve(count); }
    // Puts `record` at position i (an index beyond the end changes nothing).
    void replaceAt(std::size_t i, IngredientRecord record);
    // Moves the last entry into position i and drops the last position.
    void removeAt(std::size_t i);
    void clear();

    // Position of the entry whose trimmed Name equals trimmed `name`: exact (letter case
    // counts; the first match, or the last with findLastExact) or ignoring letter case (the
    // last match in table order wins). -1 when none matches.
    long findExact(std::string_view name) const;
    long findLastExact(std::string_view name) const;
    long findIgnoreCase(std::string_view name) const;

  private:
    std::vector<IngredientRecord> m_records;
    // Folded trimmed name -> positions; built on demand, dropped by every change.
    mutable std::unordered_map<std::string, std::vector<std::size_t>> m_index;
    mutable bool m_indexValid = false;
    void buildIndex() const;
};

// Reads Ing.dat whole into an empty table (creating an empty file when none exists). A
// trailing partial record is ignored; there is no limit on the number of records.
FileResult LoadIngredients(const std::filesystem::path& file, IngredientTable& table);
void AppendIngredient(IngredientTable& table, const IngredientRecord& record);
// Rewrites the file from the table atomically; the table is never changed by it.
FileResult SaveIngredientFile(const std::filesystem::path& file, const IngredientTable& table);
// Removes the entry named `name` (trimmed, exact) and rewrites the file; removing the only
// entry empties the table and deletes the file. Deliberately, the table keeps the change when
// the write fails: the next successful rewrite stores it.
FileResult RemoveIngredient(const std::filesystem::path& file, IngredientTable& table, std::string_view name);
// Puts `record` in place of entry `index` and rewrites the file. Transactional, unlike the two
// above: on a failed write the table stays as it was. An index beyond the end changes nothing
// and writes nothing.
FileResult replaceIngredient(const std::filesystem::path& file, IngredientTable& table, std::size_t index,
                             const IngredientRecord& record);

} // namespace saporel
