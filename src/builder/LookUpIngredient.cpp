#include "builder/LookUpIngredient.h"

#include "common/InputCheck.h"
#include "common/Text.h"
#include "model/CodePage.h"
#include "model/RecipeBook.h"
#include "store/NewIngredient.h"
#include "ui/FoodLookup.h"
#include "ui/Messages.h"

namespace saporel {

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

std::optional<QString> lookUpIngredient(QWidget* parent, RecipeBook& book) {
    QString why;
    const FoodTable* table = sharedFoodTable(&why);
    if (!table) {
        ui::showMessage(parent, "There's a Problem", "The food table could not be read:" + CrLf + why,
                        ui::MsgIcon::Critical);
        return std::nullopt;
    }
    FoodLookup lookup(*table, parent);
    if (lookup.exec() != QDialog::Accepted) return std::nullopt;

    IngredientRecord record = lookup.chosen().record;
    record.Name = trimSpaces(record.Name);
    record.Measure1 = trimRight(record.Measure1);
    record.Measure2 = trimRight(record.Measure2);
    const QString name = saporel::toQString(record.Name);
    // The wizard's name rules: a name of 1 to 50 characters that the files can hold.
    const QList<uint> ucs4 = name.toUcs4();
    if (record.Name.empty() || name.size() > 50 ||
        firstUnstorableChar(std::u32string(ucs4.begin(), ucs4.end()), TextField::Name)) {
        ui::showMessage(parent, "There's a Problem",
                        "50 letters is the maximum for the " + CrLf + "name of the ingrediant." + CrLf + CrLf +
                            "Or you did not enter anything, the " + CrLf + "ingrediant must have a name." + CrLf +
                            CrLf + "Please enter it again.",
                        ui::MsgIcon::Exclamation);
        return std::nullopt;
    }
    // An ingredient of that name is already stored: the cook goes on with it.
    if (IngredientNameExists(book.ingredients(), record.Name)) return name;

    // USDA's figures, unchanged: stored without the consistency question, as the wizard's
    // Finish stores them.
    SetMeasureKind(record);
    const FileResult written = book.addIngredient(record, lookup.chosen().extras);
    if (!written) {
        ui::showFileFailure(parent, "There's a Problem", ui::DataFile::Ingredients, book.ingredientFile(),
                            written.reason, "Nothing was stored.");
        return std::nullopt;
    }
    return name;
}

} // namespace saporel
