#pragma once
// The builder's "Import Recipe" dialog: the cook pastes a recipe (or opens a saved web page, a
// JSON-LD file or a text file), sees every ingredient line read and matched with its calories
// in ImportTbl, corrects rows from the keyboard, and "Add to Recipe" stores the new
// ingredients in one write of Ing.dat and hands the lines back for the builder to add as typed
// lines. Nothing is stored before "Add to Recipe"; Cancel changes nothing.
//
// Keys in ImportTbl: F2 or typing edits a Quantity or Unit cell (the row is worked out again),
// Ctrl+L (or the "Choose Ingredient…" button) chooses another ingredient for the row, Delete
// (or "Leave Out") leaves the row out or takes it back.

#include "import/IngredientReader.h"
#include "import/RecipeMatch.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QMimeData;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace saporel {

class RecipeBook;
struct FoodTable;

// What "Add to Recipe" hands the builder.
struct ImportedLine {
    bool heading = false;
    std::string text; // a sub heading's text (Windows-1252)
    std::string name; // the ingredient's stored name
    std::string quantityText;
    bool fractions = true;
    std::string measure;
    float quantity = 0;
};
struct ImportedRecipe {
    QString title;      // storable, at most 50 characters
    float servings = 0; // 0: none read
    QString directions;
    std::vector<ImportedLine> lines;
};

class RecipeImport : public QDialog {
    Q_OBJECT
  public:
    enum Column { LineCol, QuantityCol, UnitCol, FoodCol, IngredientCol, SourceCol, AmountCol, CaloriesCol, NoteCol };

    RecipeImport(RecipeBook& book, QWidget* parent);

    // Meaningful once the dialog was accepted.
    const ImportedRecipe& imported() const { return m_imported; }

    // Reads the text now rather than after the pause in typing (tests, benchmarks).
    void readNow();
    // Opens a file as "Open File…" does.
    void openFile(const QString& path);
    // The status line under the box ("No recipe was found in ...").
    QString status() const;

    void accept() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    struct Row {
        ReadIngredient read;
        MatchedLine match;
        bool chosen = false; // the cook chose the ingredient
        bool leftOut = false;
    };

    void onTextChanged();
    void onOpenFileClicked();
    void onCellChanged(int row, int column);
    void chooseIngredient();
    void toggleLeaveOut();
    void rematch(Row& row);
    void reconcileNewFoods();
    void fillRow(int index);
    void fillTable();
    bool dropData(const QMimeData* data);

    RecipeBook& m_book;
    const FoodTable* m_foods = nullptr;
    std::unique_ptr<RecipeMatcher> m_matcher;
    std::vector<Row> m_rows;
    ImportedRecipe m_imported;
    bool m_filling = false;

    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_openBtn = nullptr;
    QLabel* m_status = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_servings = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_chooseBtn = nullptr;
    QPushButton* m_leaveOutBtn = nullptr;
    QPlainTextEdit* m_directions = nullptr;
    QLabel* m_total = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QTimer* m_pause = nullptr;
};

} // namespace saporel
