/*
 * Presents the rows of an ImportReview to Qt views. Every cell is read from the review at each
 * data() call, so the model caches nothing of its own. Typed Quantity and Unit cells go to the
 * review's setQuantity and setUnit, and reviewChanged then repaints the whole table. After the
 * review is read anew, reviewReset must be called, since the number of rows may differ. A sub
 * heading row shows no unit, ingredient, source or calories and cannot be edited.
 */
#include "builder/ImportTableModel.h"

#include "common/PlainStorableText.h"
#include "common/Text.h"
#include "import/ImportReview.h"
#include "model/CodePage.h"

#include <QBrush>
#include <QColor>

namespace saporel {

namespace {

// Converts by explicit length, so the bytes need no terminating null.
QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

const QString ImportTableModel::LookMark = QStringLiteral("\u26A0 ");

ImportTableModel::ImportTableModel(ImportReview& review, QObject* parent)
    : QAbstractTableModel(parent), m_review(review) {}

int ImportTableModel::rowCount(const QModelIndex& parent) const {
    // As a flat table, no cell has children.
    return parent.isValid() ? 0 : static_cast<int>(m_review.rowCount());
}

int ImportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const Headers[ColumnCount] = {"Line",   "Quantity", "Unit",     "Food", "Ingredient",
                                                     "Source", "Amount",   "Calories", "Note"};
    // Only the column captions are given; any other orientation, role or section gets an empty
    // value.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) return {};
    return QString::fromLatin1(Headers[section]);
}

Qt::ItemFlags ImportTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const ReviewRow& row = m_review.row(static_cast<std::size_t>(index.row()));
    // Only Quantity and Unit of an ingredient row are editable, the two columns setData accepts.
    if (!row.heading() && (index.column() == QuantityCol || index.column() == UnitCol)) f |= Qt::ItemIsEditable;
    return f;
}

QVariant ImportTableModel::data(const QModelIndex& index, int role) const {
    // A row past the review's count gives an empty value instead of reaching m_review.row.
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_review.rowCount()) return {};
    const ReviewRow& row = m_review.row(static_cast<std::size_t>(index.row()));
    // One flag drives the mark before the line, the tinted background and the tooltip together.
    const bool marked = row.look != LookReason::None;
    // Grey text and the tint are independent, so a row that is left out can carry both.
    if (role == Qt::ForegroundRole) return row.leftOut() ? QBrush(Qt::gray) : QVariant();
    if (role == Qt::BackgroundRole) return marked ? QBrush(QColor(255, 236, 179)) : QVariant();
    if (role == Qt::ToolTipRole)
        return marked ? QStringLiteral("Wants a look: ") + utf8(ImportReview::lookText(row.look)) : QVariant();
    // Display and edit share the same text, so an editor opens on what the cell shows.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const MatchedLine& m = row.result;
    switch (index.column()) {
    case LineCol:
        // A sub heading's words appear under Food, so its Line cell holds at most the mark.
        if (row.heading()) return marked ? LookMark : QString();
        return (marked ? LookMark : QString()) + utf8(row.read.text);
    case QuantityCol:
        return utf8(ImportReview::quantityText(row));
    case UnitCol:
        return row.heading() ? QString() : utf8(row.read.unit);
    case FoodCol:
        return utf8(row.read.food);
    case IngredientCol:
        if (row.heading()) return QString();
        // A name chosen in the review wins over the trimmed name of the matched record.
        return saporel::toQString(row.name.empty() ? trimSpaces(m.record.Name) : row.name);
    case SourceCol:
        return row.heading() ? QString() : utf8(ImportReview::sourceText(row));
    case AmountCol:
        return utf8(ImportReview::amountText(row));
    case CaloriesCol:
        return m.counted && !row.heading() ? QString::number(m.calories) : QString();
    case NoteCol: {
        QString note = utf8(ImportReview::noteText(row));
        if (row.heading()) {
            // A character the recipe file cannot hold in a sub heading becomes a plain one.
            bool changed = false;
            // Only the changed flag is kept from this call; the quoted form comes from read.food,
            // the heading text shown under Food.
            plainStorableText(row.read.text, false, &changed);
            const std::string plain = plainStorableText(row.read.food, false);
            if (changed) note += QStringLiteral("; written as \"%1\"").arg(saporel::toQString(plain));
        }
        return note;
    }
    default:
        return {};
    }
}

bool ImportTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const auto row = static_cast<std::size_t>(index.row());
    // The QByteArray holds the bytes that the string_view points into and lives until the review
    // calls return.
    const QByteArray typed = value.toString().toUtf8();
    const std::string_view text(typed.constData(), static_cast<std::size_t>(typed.size()));
    if (index.column() == QuantityCol) {
        // A quantity the review refuses returns false, and no change is signalled.
        if (!m_review.setQuantity(row, text)) return false;
    } else if (index.column() == UnitCol) {
        m_review.setUnit(row, text);
    } else {
        return false;
    }
    // The row, and any other row sharing its food, may show something else now.
    reviewChanged();
    return true;
}

void ImportTableModel::reviewReset() {
    // Nothing lies between begin and end: the data lives in the review, and the reset only makes
    // views ask again for counts and cells.
    beginResetModel();
    endResetModel();
}

void ImportTableModel::reviewChanged() {
    // With no rows, rowCount() - 1 would be -1 and the index invalid.
    if (m_review.rowCount() == 0) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

} // namespace saporel
