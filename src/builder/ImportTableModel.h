#pragma once
// The import review's rows as a table (ImportTbl in the "Import Recipe" dialog): one row per
// read line, the columns Line, Quantity, Unit, Food, Ingredient, Source, Amount, Calories, Note.
// It shows the ImportReview it is given and sends the Quantity and Unit cells typed into it to
// the review; nothing is kept in the cells. A row that wants a look carries a mark before its
// line and a tinted background; a row left out is grey.

#include <QAbstractTableModel>

namespace saporel {

class ImportReview;

class ImportTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { LineCol, QuantityCol, UnitCol, FoodCol, IngredientCol, SourceCol, AmountCol, CaloriesCol, NoteCol };
    static constexpr int ColumnCount = NoteCol + 1;
    // The mark before the line of a row that wants a look.
    static const QString LookMark;

    ImportTableModel(ImportReview& review, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The review was read anew: every row may have changed, and their number.
    void reviewReset();
    // The review changed in place (an edit): every row may show something else.
    void reviewChanged();

  private:
    ImportReview& m_review;
};

} // namespace saporel
