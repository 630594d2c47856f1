#pragma once
// The builder's "Import Recipe" dialog: the cook pastes a recipe (or opens a saved web page, a
// JSON-LD file or a text file), sees every ingredient line read and matched with its calories
// in ImportTbl, corrects rows from the keyboard, and "Add to Recipe" hands the review back. The
// dialog keeps the review (import/ImportReview.h), shows it through ImportTableModel and sends
// the cook's edits to it; the builder's window has the data model store the review's new
// foods and adds its lines. The dialog stores nothing itself; Cancel changes nothing.
//
// Keys in ImportTbl: F2 or typing edits a Quantity or Unit cell (the row is worked out again)
// and Return confirms it, Ctrl+L (or "Choose Ingredient…") chooses another ingredient for the
// row, Delete (or "Leave Out") leaves the row out or takes it back. Anywhere: F8 goes to the
// next row that wants a look, F1 gives the help. Return never adds the recipe: "Add to
// Recipe" takes its button, Alt+A or Ctrl+Return.

#include "import/ImportReview.h"
#include "import/RecipeMatch.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class QDialogButtonBox;
class QLabel;
class QMimeData;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace saporel {

class ImportTableModel;
class RecipeBook;
struct FoodTable;

class RecipeImport : public QDialog {
    Q_OBJECT
  public:
    // `underWay`: the builder holds a recipe already, which keeps its title, servings and
    // directions; the dialog says so.
    RecipeImport(RecipeBook& book, bool underWay, QWidget* parent);
    ~RecipeImport() override;

    // What the cook reviewed; handed on when the dialog was accepted.
    const ImportReview& review() const { return *m_review; }

    // Reads the text now rather than after the pause in typing (tests, benchmarks).
    void readNow();
    // Opens a file as "Open File…" does.
    void openFile(const QString& path);
    // The status line under the box ("No recipe was found in ...").
    QString status() const;

    void accept() override;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void onTextChanged();
    void onOpenFileClicked();
    void chooseIngredient();
    void toggleLeaveOut();
    void goToNextToCheck();
    void showHelp();
    void reviewChanged();
    void showStatus();
    std::optional<std::size_t> currentRow() const;
    void focusRow(std::size_t row);
    bool dropData(const QMimeData* data);

    RecipeBook& m_book;
    const FoodTable* m_foods = nullptr;
    std::unique_ptr<RecipeMatcher> m_matcher;
    std::unique_ptr<ImportReview> m_review;
    ImportTableModel* m_model = nullptr;

    // The parts of the status line.
    QString m_readFrom;     // the file the text came from
    QString m_readNote;     // what reading the text found (cut, nothing found, the title's characters)
    bool m_loading = false; // the text is being put into the box by the dialog itself

    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_openBtn = nullptr;
    QLabel* m_status = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_servings = nullptr;
    QLabel* m_underWay = nullptr;
    QTableView* m_table = nullptr;
    QPushButton* m_chooseBtn = nullptr;
    QPushButton* m_leaveOutBtn = nullptr;
    QPushButton* m_nextBtn = nullptr;
    QPlainTextEdit* m_directions = nullptr;
    QLabel* m_total = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QTimer* m_pause = nullptr;
};

} // namespace saporel
