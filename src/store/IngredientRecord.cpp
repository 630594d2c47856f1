/*
 * Converts an ingredient between its in-memory form and the fixed 146-byte record, and classifies
 * a pair of measure names. encodeIngredient writes each field at a fixed offset through the put
 * helpers, and decodeIngredient reads it back through the get helpers. Floats travel as their raw
 * bit patterns through std::bit_cast, so a value round-trips bit for bit. computeMeasureKind
 * builds on the volume and weight lists from MeasureConversion.h.
 */
#include "store/IngredientRecord.h"

#include "common/Text.h"
#include "store/MeasureConversion.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace saporel {

namespace {

// At most `size` bytes are copied and the rest of the field is filled with spaces, so every field
// is fully written. For example, "Salt" in the 50-byte name becomes 4 letters and 46 spaces, and a
// 60-byte name loses its last 10 bytes.
void putText(IngredientBytes& out, std::size_t offset, std::size_t size, std::string_view text) {
    const std::size_t n = text.size() < size ? text.size() : size;
    std::memcpy(out.data() + offset, text.data(), n);
    std::memset(out.data() + offset + n, ' ', size - n);
}

// Writes the least significant byte first whatever the host's byte order, so 0x01020304 becomes 04
// 03 02 01.
void putU32(IngredientBytes& out, std::size_t offset, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        out[offset + i] = static_cast<unsigned char>(v >> (8 * i));
}

void putU16(IngredientBytes& out, std::size_t offset, std::uint16_t v) {
    out[offset] = static_cast<unsigned char>(v);
    out[offset + 1] = static_cast<unsigned char>(v >> 8);
}

// Each byte is widened to uint32_t before shifting, so the shifts run in unsigned 32-bit
// arithmetic and not in int.
std::uint32_t getU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The OR is done in int and is at most 0xFFFF, so the narrowing cast loses nothing.
std::uint16_t getU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::string getText(const unsigned char* p, std::size_t size) {
    return trimRight(std::string_view(reinterpret_cast<const char*>(p), size));
}

// Field offsets of the record.
constexpr std::size_t OffName = 0, OffQty1 = 50, OffMeasure1 = 54, OffQty2 = 84, OffMeasure2 = 88, OffCalories = 118,
                      OffFat = 122, OffCholesterol = 126, OffSodium = 130, OffCarbs = 134, OffProtein = 138,
                      OffKind = 142, OffUnique = 144;

} // namespace

// The offsets cover bytes 0 to 145 with no gaps, so each byte of `out` is written by one of the
// calls below.
IngredientBytes encodeIngredient(const IngredientRecord& r) {
    IngredientBytes out{};
    putText(out, OffName, NameFieldSize, r.Name);
    putU32(out, OffQty1, std::bit_cast<std::uint32_t>(r.Qty1));
    putText(out, OffMeasure1, MeasureFieldSize, r.Measure1);
    putU32(out, OffQty2, std::bit_cast<std::uint32_t>(r.Qty2));
    putText(out, OffMeasure2, MeasureFieldSize, r.Measure2);
    // Casting to unsigned keeps the two's-complement bits, so -1 is written as FF FF FF FF and
    // comes back as -1 when decoded.
    putU32(out, OffCalories, static_cast<std::uint32_t>(r.Calories));
    putU32(out, OffFat, std::bit_cast<std::uint32_t>(r.FatGrams));
    putU32(out, OffCholesterol, static_cast<std::uint32_t>(r.Cholesterol));
    putU32(out, OffSodium, std::bit_cast<std::uint32_t>(r.Sodium));
    putU32(out, OffCarbs, std::bit_cast<std::uint32_t>(r.TotalCarbs));
    putU32(out, OffProtein, std::bit_cast<std::uint32_t>(r.Protein));
    putU16(out, OffKind, static_cast<std::uint16_t>(r.MeasureKind));
    // An UniqueMeasure of -1 is written as FF FF, and the int16_t cast when decoding restores it.
    putU16(out, OffUnique, static_cast<std::uint16_t>(r.UniqueMeasure));
    return out;
}

// Nothing is checked here: the caller must supply 146 readable bytes.
IngredientRecord decodeIngredient(const unsigned char* p) {
    IngredientRecord r;
    r.Name = getText(p + OffName, NameFieldSize);
    r.Qty1 = std::bit_cast<float>(getU32(p + OffQty1));
    r.Measure1 = getText(p + OffMeasure1, MeasureFieldSize);
    r.Qty2 = std::bit_cast<float>(getU32(p + OffQty2));
    r.Measure2 = getText(p + OffMeasure2, MeasureFieldSize);
    r.Calories = static_cast<std::int32_t>(getU32(p + OffCalories));
    r.FatGrams = std::bit_cast<float>(getU32(p + OffFat));
    r.Cholesterol = static_cast<std::int32_t>(getU32(p + OffCholesterol));
    r.Sodium = std::bit_cast<float>(getU32(p + OffSodium));
    r.TotalCarbs = std::bit_cast<float>(getU32(p + OffCarbs));
    r.Protein = std::bit_cast<float>(getU32(p + OffProtein));
    r.MeasureKind = static_cast<std::int16_t>(getU16(p + OffKind));
    r.UniqueMeasure = static_cast<std::int16_t>(getU16(p + OffUnique));
    return r;
}

// The match is exact and case-sensitive and the name is not trimmed, so "Cup" and " cup" are both
// false.
bool isVolumeMeasure(std::string_view name) {
    return std::find(VolumeMeasures.begin(), VolumeMeasures.end(), name) != VolumeMeasures.end();
}

bool isWeightMeasure(std::string_view name) {
    return std::find(WeightMeasures.begin(), WeightMeasures.end(), name) != WeightMeasures.end();
}

// Measure1 decides first, and Measure2 only matters when Measure1 is of neither family. For
// example, ("cup", "g") gives 0, ("cup", "tbs") gives 1, ("slice", "oz") gives 2 and ("slice", "")
// gives 3.
std::int16_t computeMeasureKind(std::string_view measure1, std::string_view measure2) {
    const std::string m1 = trimSpaces(measure1);
    const std::string m2 = trimSpaces(measure2);
    if (isVolumeMeasure(m1)) return isWeightMeasure(m2) ? 0 : 1;
    if (isWeightMeasure(m1)) return isVolumeMeasure(m2) ? 0 : 2;
    if (isVolumeMeasure(m2)) return 1;
    if (isWeightMeasure(m2)) return 2;
    return 3;
}

} // namespace saporel
