/*
 * Reads the food and cooking-synonym resources compiled into the program, parses both, and builds
 * the search over them inside one FoodTable. sharedFoodTable keeps the first table that loads for
 * every later caller.
 */
#include "model/FoodTable.h"

#include "usda/PortionMapping.h"

#include <QFile>

#include <string_view>

namespace saporel {

namespace {

// The bytes of one of the program's resources; false (and the reason in `error`) when it
// cannot be read.
bool readResource(const QString& path, QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

std::string_view view(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

std::unique_ptr<FoodTable> loadFoodTable(QString* error) {
    QByteArray foods, synonyms;
    if (!readResource(QStringLiteral(":/usda/usda-sr28-foods.txt"), foods, error) ||
        !readResource(QStringLiteral(":/usda/cooking-synonyms.txt"), synonyms, error))
        return nullptr;
    auto table = std::make_unique<FoodTable>();
    std::string why;
    // The || stops at the first parse that fails, so `why` holds that parse's reason.
    if (!readFoodTable(table->database, view(foods), &why) || !table->synonyms.parse(view(synonyms), &why)) {
        if (error) *error = QString::fromStdString(why);
        return nullptr;
    }
    // The search is built last, in place inside the table, from the finished database and the
    // synonyms' address.
    table->search.emplace(table->database, &table->synonyms);
    return table;
}

const FoodTable* sharedFoodTable(QString* error) {
    static std::unique_ptr<FoodTable> shared;
    // After a failed load `shared` stays null, so the next call reads the resources again.
    if (!shared) shared = loadFoodTable(error);
    return shared.get();
}

} // namespace saporel
