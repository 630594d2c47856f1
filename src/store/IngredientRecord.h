#pragma once
// One ingredient and its 146-byte record in Ing.dat (little-endian, texts in Windows-1252,
// space-padded): Name 50, Qty1 f32, Measure1 30, Qty2 f32, Measure2 30, Calories i32,
// FatGrams f32, Cholesterol i32, Sodium f32, TotalCarbs f32, Protein f32, MeasureKind i16,
// UniqueMeasure i16.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace saporel {

struct IngredientRecord {
    // Texts are held without their padding (trailing spaces dropped); compare them trimmed.
    std::string Name;
    float Qty1 = 0;
    std::string Measure1;
    float Qty2 = 0;
    std::string Measure2;
    std::int32_t Calories = 0;
    float FatGrams = 0;
    std::int32_t Cholesterol = 0;
    float Sodium = 0;
    float TotalCarbs = 0;
    float Protein = 0;
    std::int16_t MeasureKind = 0;   // 0 volume and weight, 1 volume, 2 weight, 3 neither
    std::int16_t UniqueMeasure = 0; // -1 when Measure1 is the ingredient's own unit
};

inline constexpr std::size_t IngredientRecordSize = 146;
inline constexpr std::size_t NameFieldSize = 50;
inline constexpr std::size_t MeasureFieldSize = 30;

using IngredientBytes = std::array<unsigned char, IngredientRecordSize>;

// Texts longer than their field are cut at the field's length; shorter ones padded with spaces.
IngredientBytes encodeIngredient(const IngredientRecord& record);
IngredientRecord decodeIngredient(const unsigned char* bytes); // reads exactly 146 bytes

// The measure families the builder may offer, from the trimmed measure names.
std::int16_t computeMeasureKind(std::string_view measure1, std::string_view measure2);
bool isVolumeMeasure(std::string_view name); // tsp tbs cup pint quart ml (exact)
bool isWeightMeasure(std::string_view name); // g oz lb (exact)

} // namespace saporel
