/*
 * Stores the ingredient entries in a vector with a name index built on demand, and provides the
 * file operations that load, rewrite, remove and replace entries. Every change clears
 * m_indexValid, so the next lookup rebuilds the index. Each lookup narrows the search by the
 * folded name and then compares exactly where that matters. Loading decodes whole records into the
 * table, and every save writes the entire file from the table through writeFileAtomically.
 */
#include "store/IngredientTable.h"

#include "common/Text.h"

#include <utility>

namespace saporel {

// The new position is missing from any existing index, so the index is marked stale. Rebuilding
// costs one pass over all entries at the next lookup.
void IngredientTable::append(const IngredientRecord& record) {
    m_records.push_back(record);
    m_indexValid = false;
}

void IngredientTable::append(IngredientRecord&& record) {
    m_records.push_back(std::move(record));
    m_indexValid = false;
}

void IngredientTable::replaceAt(std::size_t i, IngredientRecord record) {
    if (i >= m_records.size()) return;
    m_records[i] = std::move(record);
    m_indexValid = false;
}

// This removal takes constant time but reorders entries: removing entry 1 of [A, B, C] leaves [A,
// C]. C then moves from record 3 to record 2 on the next save, and every stored position in the
// index becomes wrong.
void IngredientTable::removeAt(std::size_t i) {
    if (i >= m_records.size()) return;
    if (i + 1 != m_records.size()) m_records[i] = std::move(m_records.back());
    m_records.pop_back();
    m_indexValid = false;
}

void IngredientTable::clear() {
    m_records.clear();
    // Clearing the map here also frees its lists right away instead of waiting for the next
    // rebuild.
    m_index.clear();
    m_indexValid = false;
}

void IngredientTable::buildIndex() const {
    m_index.clear();
    m_index.reserve(m_records.size());
    // Positions are added in table order, so each list is ascending.
    for (std::size_t i = 0; i < m_records.size(); ++i)
        m_index[foldCase(trimSpaces(m_records[i].Name))].push_back(i);
    m_indexValid = true;
}

long IngredientTable::findExact(std::string_view name) const {
    if (!m_indexValid) buildIndex();
    const std::string wanted = trimSpaces(name);
    const auto it = m_index.find(foldCase(wanted));
    if (it == m_index.end()) return -1;
    // The folded key gathers names that differ only in letter case. This loop returns the first
    // one whose trimmed name matches exactly, with letter case counting.
    for (std::size_t i : it->second) {
        if (trimSpaces(m_records[i].Name) == wanted) return static_cast<long>(i);
    }
    return -1;
}

long IngredientTable::findLastExact(std::string_view name) const {
    if (!m_indexValid) buildIndex();
    const std::string wanted = trimSpaces(name);
    const auto it = m_index.find(foldCase(wanted));
    if (it == m_index.end()) return -1;
    // Walking the list backwards makes the last exact match win.
    for (auto i = it->second.rbegin(); i != it->second.rend(); ++i) {
        if (trimSpaces(m_records[*i].Name) == wanted) return static_cast<long>(*i);
    }
    return -1;
}

long IngredientTable::findIgnoreCase(std::string_view name) const {
    if (!m_indexValid) buildIndex();
    const auto it = m_index.find(foldCase(trimSpaces(name)));
    // Several entries may differ only in letter case; the one latest in the table wins.
    if (it == m_index.end() || it->second.empty()) return -1;
    // No comparison is needed here because every position in the list already shares the folded
    // key.
    return static_cast<long>(it->second.back());
}

FileResult LoadIngredients(const std::filesystem::path& file, IngredientTable& table) {
    std::string bytes;
    const FileResult result = readOrCreateFile(file, bytes);
    if (!result) return result;
    // Whole records only: a trailing partial record was never written by the program.
    const std::size_t count = bytes.size() / IngredientRecordSize;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The reserve is added to the current size, so loading into a table that already has entries
    // appends after them.
    table.reserve(table.size() + count);
    for (std::size_t n = 0; n < count; ++n)
        table.append(decodeIngredient(data + n * IngredientRecordSize));
    return result;
}

void AppendIngredient(IngredientTable& table, const IngredientRecord& record) {
    // Only the table changes, and its index is dropped; nothing reaches the file until a save.
    table.append(record);
}

FileResult SaveIngredientFile(const std::filesystem::path& file, const IngredientTable& table) {
    std::string bytes;
    // The whole file image is built in memory before anything is written.
    bytes.reserve(table.size() * IngredientRecordSize);
    for (const IngredientRecord& record : table.records()) {
        const IngredientBytes encoded = encodeIngredient(record);
        bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    }
    return writeFileAtomically(file, bytes);
}

FileResult RemoveIngredient(const std::filesystem::path& file, IngredientTable& table, std::string_view name) {
    const long i = table.findExact(name);
    // With only one entry left, the file is deleted rather than written empty; LoadIngredients
    // creates it again later.
    if (i >= 0 && table.size() == 1) {
        table.clear();
        return deleteFile(file);
    }
    // When the name is not found, i is -1 and nothing is removed, but the file is still rewritten
    // from the table below.
    if (i >= 0) table.removeAt(static_cast<std::size_t>(i));
    return SaveIngredientFile(file, table);
}

FileResult replaceIngredient(const std::filesystem::path& file, IngredientTable& table, std::size_t index,
                             const IngredientRecord& record) {
    if (index >= table.size()) return FileResult::success();
    // The change is made on a copy, so `table` is replaced only after the write succeeds.
    IngredientTable replaced = table;
    replaced.replaceAt(index, record);
    const FileResult result = SaveIngredientFile(file, replaced);
    if (result) table = std::move(replaced);
    return result;
}

} // namespace saporel
