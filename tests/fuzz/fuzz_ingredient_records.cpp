// Ing.dat of any bytes: every whole record decodes, encodes back to the same bytes, and the
// panel arithmetic over it (browser facts, a recipe line's share, captions, Additional
// Information, the rescale) neither crashes nor overflows.

#include "FuzzSupport.h"

#include "nutrition/NutritionTotals.h"
#include "store/IngredientTable.h"
#include "store/MeasureConversion.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace saporel;
    IngredientTable table;
    NutritionTotals recipe;
    for (std::size_t at = 0; at + IngredientRecordSize <= size; at += IngredientRecordSize) {
        const IngredientRecord record = DecodeIngredient(data + at);
        const IngredientBytes again = EncodeIngredient(record);
        fuzz::require(std::memcmp(again.data(), data + at, IngredientRecordSize) == 0, "decode/encode round trip");
        table.append(record);

        const NutritionTotals facts = IngredientFacts(record);
        const PanelCaptions captions = TotalsCaptions(facts);
        (void)ComputeAdditionalInformation(captions.lblCals, captions.lblFCals, captions.lblCg, captions.lblPg);
        (void)MeasureCaption(record.Qty1, record.Measure1);
        (void)MeasureCaption(record.Qty2, record.Measure2);
        (void)ComputeMeasureKind(record.Measure1, record.Measure2);
        for (const char* measure : {"cup", "tbs", "g", "lb", "ml"}) {
            (void)ResolveMeasure(measure, record);
            AccumulateLine(recipe, record, measure, 991.875f, 0.125f);
        }
        AccumulateLine(recipe, record, record.Measure2, 2.5f, 4);
    }
    const PanelCaptions captions = TotalsCaptions(recipe);
    (void)ComputeAdditionalInformation(captions.lblCals, captions.lblFCals, captions.lblCg, captions.lblPg);
    (void)TotalsCaptions(RescaleTotals(recipe, 0.125f, 991));
    for (const auto& record : table.records()) {
        fuzz::require(table.findIgnoreCase(record.Name) >= 0, "a stored name is not found ignoring case");
        fuzz::require(table.findExact(record.Name) >= 0, "a stored name is not found exactly");
    }
    return 0;
}
