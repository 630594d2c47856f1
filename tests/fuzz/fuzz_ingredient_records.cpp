// Ing.dat of any bytes: every whole record decodes, encodes back to the same bytes, and the
// panel arithmetic over it (browser facts, a recipe line's share, captions, Additional
// Information, the rescale) ends, and the captions say the record's figures.

#include "FuzzSupport.h"

#include "common/Numbers.h"
#include "nutrition/NutritionTotals.h"
#include "store/IngredientTable.h"
#include "store/MeasureConversion.h"

#include <cstring>

// Only whole records are read: with two and a half records' worth of input, the loop checks two,
// and the trailing half record is never decoded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace saporel;
    IngredientTable table;
    // One running total for the whole input, fed by every record below, so the captions of a sum
    // over many records are checked after the loop.
    NutritionTotals recipe;
    for (std::size_t at = 0; at + IngredientRecordSize <= size; at += IngredientRecordSize) {
        const IngredientRecord record = decodeIngredient(data + at);
        const IngredientBytes again = encodeIngredient(record);
        // The re-encoded record must equal its input slice byte for byte, so decoding may drop no
        // bit that encoding writes back.
        fuzz::require(std::memcmp(again.data(), data + at, IngredientRecordSize) == 0, "decode/encode round trip");
        table.append(record);

        const NutritionTotals facts = ingredientFacts(record);
        const PanelCaptions captions = totalsCaptions(facts);
        // The calories and cholesterol captions must show the record's own integer figures,
        // cholesterol with "mg" added; sodium is compared with the computed facts instead.
        fuzz::require(captions.lblCals == numberText(std::int64_t{record.Calories}), "the calories caption");
        fuzz::require(captions.lblCg == numberText(std::int64_t{record.Cholesterol}) + "mg", "the cholesterol caption");
        fuzz::require(captions.lblSg == numberText(facts.Sodium) + "mg", "the sodium caption");
        const AdditionalInformation info =
            computeAdditionalInformation(captions.lblCals, captions.lblFCals, captions.lblTCg, captions.lblPg);
        // Additional Information is derived only from caption strings, and it must appear exactly
        // when the record's calories are above zero.
        fuzz::require(info.shown == (record.Calories > 0), "Additional Information shown exactly for calories");
        // When shown, the carbohydrate line must be longer than its fixed suffix, so some figure
        // precedes it; when hidden, all three lines must be empty.
        fuzz::require(info.shown ? info.carbs.size() > std::strlen("% from Carbohydrates")
                                 : (info.fat + info.carbs + info.protein).empty(),
                      "the Additional Information lines");
        (void)measureCaption(record.Qty1, record.Measure1);
        (void)measureCaption(record.Qty2, record.Measure2);
        (void)computeMeasureKind(record.Measure1, record.Measure2);
        // Each record is added to the shared totals once per listed measure name, with a large and
        // a fractional argument to stress the arithmetic.
        for (const char* measure : {"cup", "tbs", "g", "lb", "ml"}) {
            (void)ResolveMeasure(measure, record);
            AccumulateLine(recipe, record, measure, 991.875f, 0.125f);
        }
        AccumulateLine(recipe, record, record.Measure2, 2.5f, 4);
    }
    // After every record is summed, the totals' calories caption must again match their own
    // figure.
    const PanelCaptions captions = totalsCaptions(recipe);
    fuzz::require(captions.lblCals == numberText(recipe.Calories), "the recipe's calories caption");
    const AdditionalInformation info =
        computeAdditionalInformation(captions.lblCals, captions.lblFCals, captions.lblTCg, captions.lblPg);
    fuzz::require(info.shown == (recipe.Calories > 0), "the recipe's Additional Information");
    (void)totalsCaptions(RescaleTotals(recipe, 0.125f, 991));
    // Every appended name must be found again by both lookups; a duplicate name passes as long as
    // some index at or above zero comes back.
    for (const auto& record : table.records()) {
        fuzz::require(table.findIgnoreCase(record.Name) >= 0, "a stored name is not found ignoring case");
        fuzz::require(table.findExact(record.Name) >= 0, "a stored name is not found exactly");
    }
    return 0;
}
