/*
 * Runs the Import Recipe dialog. Text that is typed, pasted, dropped or opened from a file is read
 * after a pause in typing, handed to the ImportReview, and shown through ImportTableModel. The
 * model's change and reset signals refresh the calorie total, the F8 button and the status line.
 * The review is the one shared state: the title, servings and directions fields write into it as
 * they change, and readNow writes what it read back into them with their signals blocked. The row
 * commands change the review and then tell the model. Accepting asks about rows that want a look
 * before the dialog closes.
 */
#include "builder/RecipeImport.h"

#include "builder/ImportTableModel.h"
#include "common/Text.h"
#include "import/RecipePage.h"
#include "model/CodePage.h"
#include "model/RecipeBook.h"
#include "ui/FoodLookup.h"
#include "ui/HelpWindows.h"
#include "ui/Hourglass.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace saporel {

namespace {

constexpr int PauseMs = 300; // the pause in typing after which the text is read again
// Both the title field and the read title shown in it are cut to this many characters.
constexpr int MaxNameLength = 50;

// The folder "Open File…" opened last in this run of the program; the cook's documents before.
QString& lastFolder() {
    // The folder is static, so it lasts across imports in one run. It stays empty until a file is
    // first opened, which sends onOpenFileClicked to the documents folder or home instead.
    static QString folder;
    return folder;
}

// Both helpers pass the length explicitly, so the whole byte range converts rather than stopping
// at a first zero byte.
QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8Of(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The little dialog that picks another ingredient for a row: a stored one from the list, or a
// USDA food through the lookup, which opens on the row's food, selected.
class ChooseIngredient : public QDialog {
  public:
    // `foods` may be null, and then Look Up stays disabled, which keeps the lookup lambda from
    // dereferencing m_foods. An empty `ndb` opens the lookup on the words with nothing selected.
    ChooseIngredient(const IngredientTable& stored, const FoodTable* foods, const QString& words,
                     const std::string& ndb, QWidget* parent)
        : QDialog(parent), m_foods(foods), m_words(words), m_rowNdb(ndb) {
        setObjectName("ChooseIngredient");
        setWindowTitle("Choose Ingredient");
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel("Stored ingredients:", this);
        m_list = new QListWidget(this);
        m_list->setObjectName("ChooseIngLst");
        m_list->addItems(sortedIngredientNames(stored));
        label->setBuddy(m_list);
        layout->addWidget(label);
        layout->addWidget(m_list, 1);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        auto* lookUp = buttons->addButton("Look Up\u2026", QDialogButtonBox::ActionRole);
        lookUp->setObjectName("ChooseLookUpBtn");
        lookUp->setEnabled(foods != nullptr);
        layout->addWidget(buttons);
        // Ok with no current item leaves the dialog open instead of accepting an empty name.
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (m_list->currentItem()) {
                m_storedName = saporel::fromQString(m_list->currentItem()->text());
                accept();
            }
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
            m_storedName = saporel::fromQString(item->text());
            accept();
        });
        connect(lookUp, &QPushButton::clicked, this, [this] {
            FoodLookup lookup(*m_foods, this);
            lookup.setSearchText(m_words);
            if (!m_rowNdb.empty()) lookup.selectFood(m_rowNdb);
            // A lookup that is accepted without a named record counts as cancelled.
            const bool chosen = lookup.exec() == QDialog::Accepted && !lookup.chosen().record.Name.empty();
            if (!chosen) {
                // Back to this dialog, which the window manager may not have given the keys.
                activateWindow();
                m_list->setFocus();
                return;
            }
            // These three results mark the answer as coming from the lookup; storedName stays
            // empty in that case.
            m_looked = lookup.chosen().record;
            m_ndb = lookup.chosenNdb();
            m_fromLookup = true;
            accept();
        });
        m_list->setFocus();
    }

    bool fromLookup() const { return m_fromLookup; }
    const std::string& storedName() const { return m_storedName; }
    const IngredientRecord& looked() const { return m_looked; }
    const std::string& ndb() const { return m_ndb; }

  private:
    const FoodTable* m_foods;
    QString m_words;
    std::string m_rowNdb;
    QListWidget* m_list = nullptr;
    bool m_fromLookup = false;
    std::string m_storedName;
    IngredientRecord m_looked;
    std::string m_ndb;
};

} // namespace

RecipeImport::RecipeImport(RecipeBook& book, bool underWay, QWidget* parent) : QDialog(parent), m_book(book) {
    setObjectName("RecipeImport");
    setWindowTitle("Import Recipe");
    setAcceptDrops(true);
    {
        // The guard is scoped, so the busy cursor shows only while the shared food table is
        // fetched, over the builder when there is one.
        ui::HourglassGuard busy(parent ? parent : this);
        m_foods = sharedFoodTable();
    }
    // Without a food table the matcher gets no database and no search, so it can match only stored
    // ingredients. A table whose search part is missing gives a database but no search.
    m_matcher = std::make_unique<RecipeMatcher>(book.ingredients(), m_foods ? &m_foods->database : nullptr,
                                                m_foods && m_foods->search ? &*m_foods->search : nullptr);
    // m_matcher is declared before m_review, so it is built before, and destroyed after, the
    // review that is built on it.
    m_review = std::make_unique<ImportReview>(book.ingredients(), *m_matcher);

    auto* layout = new QGridLayout(this);
    auto* pasteLbl = new QLabel("&Paste or type a recipe:", this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName("ImportTxt");
    m_text->setTabChangesFocus(true);
    m_text->setAcceptDrops(false); // drops go to the dialog, which reads files as well as text
    pasteLbl->setBuddy(m_text);
    m_openBtn = new QPushButton("&Open File\u2026", this);
    m_openBtn->setObjectName("ImportFileBtn");
    m_status = new QLabel(this);
    m_status->setObjectName("ImportStatusLbl");
    m_status->setWordWrap(true);

    auto* titleLbl = new QLabel("&Title:", this);
    m_title = new QLineEdit(this);
    m_title->setObjectName("ImportTitleTxt");
    m_title->setMaxLength(MaxNameLength);
    titleLbl->setBuddy(m_title);
    auto* servingsLbl = new QLabel("&Servings:", this);
    m_servings = new QLineEdit(this);
    m_servings->setObjectName("ImportServingsTxt");
    servingsLbl->setBuddy(m_servings);
    m_underWay = new QLabel(this);
    m_underWay->setObjectName("ImportUnderWayLbl");
    m_underWay->setWordWrap(true);
    if (underWay)
        m_underWay->setText("A recipe is under way in the builder: only the ingredient lines are added to it; its "
                            "title, servings and directions stay as they are.");
    m_underWay->setVisible(underWay);

    m_model = new ImportTableModel(*m_review, this);
    m_table = new QTableView(this);
    m_table->setObjectName("ImportTbl");
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key pressed on a cell starts editing it, as F2 and double-click do; the model decides
    // which cells can be edited.
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table for the next control instead of walking its cells.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->setVisible(false);
    // The row height is the font height plus 6, so a 16-pixel font gives 22-pixel rows.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [column, width] :
         {std::pair{ImportTableModel::LineCol, 200}, std::pair{ImportTableModel::QuantityCol, 62},
          std::pair{ImportTableModel::UnitCol, 56}, std::pair{ImportTableModel::FoodCol, 140},
          std::pair{ImportTableModel::IngredientCol, 180}, std::pair{ImportTableModel::SourceCol, 130},
          std::pair{ImportTableModel::AmountCol, 80}, std::pair{ImportTableModel::CaloriesCol, 60}})
        m_table->setColumnWidth(column, width);
    m_table->setWordWrap(false);
    // This lets eventFilter take Delete and Ctrl+L while the table itself has the keys.
    m_table->installEventFilter(this);
    m_chooseBtn = new QPushButton("&Choose Ingredient\u2026", this);
    m_chooseBtn->setObjectName("ImportChooseBtn");
    m_leaveOutBtn = new QPushButton("&Leave Out", this);
    m_leaveOutBtn->setObjectName("ImportLeaveOutBtn");
    m_nextBtn = new QPushButton("&Next to Check", this);
    m_nextBtn->setObjectName("ImportNextBtn");
    m_nextBtn->setToolTip("The next row that wants a look (F8)");
    m_total = new QLabel(this);
    m_total->setObjectName("ImportTotalLbl");

    auto* directionsLbl = new QLabel("&Directions:", this);
    m_directions = new QPlainTextEdit(this);
    m_directions->setObjectName("ImportDirectionsTxt");
    m_directions->setTabChangesFocus(true);
    directionsLbl->setBuddy(m_directions);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    m_buttons->setObjectName("ImportButtons");
    QPushButton* add = m_buttons->button(QDialogButtonBox::Ok);
    add->setText("&Add to Recipe");
    add->setToolTip("Stores the new ingredients and adds the lines to the recipe (Ctrl+Return)");

    layout->addWidget(pasteLbl, 0, 0, 1, 3);
    layout->addWidget(m_openBtn, 0, 3);
    layout->addWidget(m_text, 1, 0, 1, 4);
    layout->addWidget(m_status, 2, 0, 1, 4);
    layout->addWidget(titleLbl, 3, 0);
    layout->addWidget(m_title, 3, 1);
    layout->addWidget(servingsLbl, 3, 2);
    layout->addWidget(m_servings, 3, 3);
    layout->addWidget(m_underWay, 4, 0, 1, 4);
    layout->addWidget(m_table, 5, 0, 1, 4);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(m_chooseBtn);
    rowButtons->addWidget(m_leaveOutBtn);
    rowButtons->addWidget(m_nextBtn);
    rowButtons->addStretch(1);
    rowButtons->addWidget(m_total);
    layout->addLayout(rowButtons, 6, 0, 1, 4);
    layout->addWidget(directionsLbl, 7, 0, 1, 4);
    layout->addWidget(m_directions, 8, 0, 1, 4);
    layout->addWidget(m_buttons, 9, 0, 1, 4);
    layout->setRowStretch(1, 2);
    layout->setRowStretch(5, 3);
    layout->setRowStretch(8, 1);
    // Room for the table's columns, but never more than the screen the builder is on.
    QSize size(1180, 720);
    // On an available area of 1280×800 the bound is 1216×760, which leaves 1180×720 as it is. On
    // 1024×768 the bound is 973×730, giving 973×720.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    resize(size);

    setTabOrder(m_text, m_openBtn);
    setTabOrder(m_openBtn, m_title);
    setTabOrder(m_title, m_servings);
    setTabOrder(m_servings, m_table);
    setTabOrder(m_table, m_chooseBtn);
    setTabOrder(m_chooseBtn, m_leaveOutBtn);
    setTabOrder(m_leaveOutBtn, m_nextBtn);
    setTabOrder(m_nextBtn, m_directions);
    setTabOrder(m_directions, m_buttons);

    // The timer is single-shot and restarted on each change, so the text is read only after
    // PauseMs without typing. readNow stops it when it is called directly.
    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    m_pause->setInterval(PauseMs);
    connect(m_pause, &QTimer::timeout, this, &RecipeImport::readNow);
    connect(m_text, &QPlainTextEdit::textChanged, this, &RecipeImport::onTextChanged);
    connect(m_openBtn, &QPushButton::clicked, this, &RecipeImport::onOpenFileClicked);
    connect(m_chooseBtn, &QPushButton::clicked, this, &RecipeImport::chooseIngredient);
    connect(m_leaveOutBtn, &QPushButton::clicked, this, &RecipeImport::toggleLeaveOut);
    connect(m_nextBtn, &QPushButton::clicked, this, &RecipeImport::goToNextToCheck);
    // Quantity and Unit edits made through the model and the row commands both arrive here,
    // refreshing the total, the F8 button and the status.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &RecipeImport::reviewChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, &RecipeImport::reviewChanged);
    // The fields typed into are the review's.
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString& text) { m_review->title = utf8Of(text); });
    connect(m_servings, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_review->servings = utf8Of(text); });
    connect(m_directions, &QPlainTextEdit::textChanged, this,
            [this] { m_review->directions = utf8Of(m_directions->toPlainText()); });
    // accept is this class's override, which asks about rows to check before closing.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &RecipeImport::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttons, &QDialogButtonBox::helpRequested, this, &RecipeImport::showHelp);
    // The note is set before the first showStatus, so the cook sees it at once. readNow sets it
    // again only when no other note comes first.
    if (!m_foods) m_readNote = "The USDA food table could not be read; only stored ingredients are matched.";
    // This fills the total, the F8 button and the status for the empty review.
    reviewChanged();
    m_text->setFocus();
}

RecipeImport::~RecipeImport() = default;

QString RecipeImport::status() const {
    return m_status->text();
}

void RecipeImport::onTextChanged() {
    if (!m_loading) m_readFrom.clear(); // the text is the cook's own now
    // Every change restarts the pause. openFile's own setPlainText also lands here, and m_loading
    // keeps its file name from being cleared.
    m_pause->start();
}

void RecipeImport::readNow() {
    // The timer is stopped so that a call from accept or openFile does not read the same text a
    // second time when it fires.
    m_pause->stop();
    const QString text = m_text->toPlainText();
    const QByteArray bytes = text.toUtf8();
    const ReadRecipe recipe =
        readRecipeText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The review is replaced as a whole. reviewReset tells the table, and its modelReset runs
    // reviewChanged.
    m_review->setRecipe(recipe);
    m_model->reviewReset();
    {
        // The fields show what was read; the review holds it already.
        const QSignalBlocker titleQuiet(m_title), servingsQuiet(m_servings), directionsQuiet(m_directions);
        m_title->setText(utf8(m_review->title).left(MaxNameLength));
        m_servings->setText(utf8(m_review->servings));
        m_directions->setPlainText(utf8(m_review->directions));
    }
    // The title is written back from the field, so the review holds the title that is shown: a
    // 70-character read title becomes its first 50.
    m_review->title = utf8Of(m_title->text());
    bool titleChanged = false;
    // storableTitle reports through titleChanged whether storing would alter the title's
    // characters; the note below then shows the stored form.
    const std::string plainTitle = m_review->storableTitle(&titleChanged);
    m_readNote.clear();
    // Only one note shows, in this order: a cut text, non-blank text with no lines found, a
    // changed title, no food table.
    if (recipe.cut)
        m_readNote = QStringLiteral("Only the first %1 KB and %2 lines of the text were read.")
                         .arg(ImportTextLimit / 1024)
                         .arg(ImportLineLimit);
    else if (recipe.lines.empty() && !text.trimmed().isEmpty())
        m_readNote = "No ingredient lines were found in the text.";
    else if (titleChanged)
        m_readNote = QStringLiteral("The title will be written as \"%1\".").arg(saporel::toQString(plainTitle));
    else if (!m_foods)
        m_readNote = "The USDA food table could not be read; only stored ingredients are matched.";
    showStatus();
}

void RecipeImport::reviewChanged() {
    m_total->setText(QStringLiteral("Calories in all: %1").arg(m_review->totalCalories()));
    m_nextBtn->setEnabled(!m_review->rowsToCheck().empty());
    showStatus();
}

void RecipeImport::showStatus() {
    QStringList parts;
    if (!m_readFrom.isEmpty()) parts << m_readFrom;
    if (!m_readNote.isEmpty()) parts << m_readNote;
    // The parts are joined with spaces, for example "Read from soup.html. 2 rows want a look (F8
    // goes to the next)." With nothing to say, the line is empty.
    const std::size_t toCheck = m_review->rowsToCheck().size();
    if (toCheck == 1)
        parts << QStringLiteral("1 row wants a look (F8 goes to it).");
    else if (toCheck > 1)
        parts << QStringLiteral("%1 rows want a look (F8 goes to the next).").arg(toCheck);
    m_status->setText(parts.join(' '));
}

std::optional<std::size_t> RecipeImport::currentRow() const {
    const QModelIndex current = m_table->currentIndex();
    // There is no row when no cell is current, or when the table's row lies past the review's
    // rows.
    if (!current.isValid() || static_cast<std::size_t>(current.row()) >= m_review->rowCount()) return std::nullopt;
    return static_cast<std::size_t>(current.row());
}

void RecipeImport::focusRow(std::size_t row) {
    // Back to the table on the row, whichever window the window manager gave the keys.
    activateWindow();
    // The column the cook was in is kept. An invalid current index has column -1, so max falls
    // back to the first column.
    const int column = std::max(0, m_table->currentIndex().column());
    m_table->setCurrentIndex(m_model->index(static_cast<int>(row), column));
    m_table->scrollTo(m_table->currentIndex());
    m_table->setFocus();
}

void RecipeImport::chooseIngredient() {
    const std::optional<std::size_t> index = currentRow();
    // Heading rows have no ingredient to choose.
    if (!index || m_review->row(*index).heading()) return;
    const ReviewRow& row = m_review->row(*index);
    // The lookup opens on the name of the food the import found, listed and selected; a row
    // without one on its food's words.
    QString words = utf8(row.read.food);
    std::string ndb;
    // Only a USDA match that is found in the table swaps in its description and selects it.
    // Otherwise the lookup searches the line's food words.
    if (row.own.source == MatchSource::Usda && m_foods)
        if (const Food* food = m_foods->database.findByNdb(row.own.ndb)) {
            words = saporel::toQString(food->description).toLower();
            ndb = food->ndb;
        }
    ChooseIngredient dialog(m_book.ingredients(), m_foods, words, ndb, this);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (chosen) {
        if (dialog.fromLookup()) {
            m_review->choose(*index, dialog.looked(), MatchSource::Usda, dialog.ndb());
        } else if (const long stored = m_book.ingredients().findIgnoreCase(dialog.storedName()); stored >= 0) {
            m_review->choose(*index, m_book.ingredients()[static_cast<std::size_t>(stored)], MatchSource::Stored);
        }
        m_model->reviewChanged();
    }
    // This runs whether or not a choice was made, so the keys always return to the row.
    focusRow(*index);
}

void RecipeImport::toggleLeaveOut() {
    const std::optional<std::size_t> index = currentRow();
    if (!index) return;
    // Toggling twice restores the row, so Delete both leaves a row out and takes it back.
    m_review->toggleLeftOut(*index);
    m_model->reviewChanged();
    focusRow(*index);
}

void RecipeImport::goToNextToCheck() {
    // With no current cell, nextToCheck gets nothing. When it returns nothing, the focus stays
    // where it is.
    if (const std::optional<std::size_t> next = m_review->nextToCheck(currentRow())) focusRow(*next);
}

void RecipeImport::showHelp() {
    // The QPointer turns null if the focused widget is destroyed while help is open, so setFocus
    // is called only on a widget that still exists.
    QPointer<QWidget> had = QApplication::focusWidget();
    openHelp("ImportHelp", this);
    // The keys come back where they were, whichever window the window manager gave them to.
    activateWindow();
    if (had) had->setFocus();
}

bool RecipeImport::event(QEvent* event) {
    // F1 here is this dialog's help, never the help of the window behind it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QDialog::event(event);
}

bool RecipeImport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        // While a cell is edited its editor has the keys; these reach the table itself.
        auto* key = static_cast<QKeyEvent*>(event);
        // Delete is not checked for modifiers, so Shift+Delete toggles too.
        if (key->key() == Qt::Key_Delete) {
            toggleLeaveOut();
            return true;
        }
        if (key->key() == Qt::Key_L && key->modifiers() == Qt::ControlModifier) {
            chooseIngredient();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RecipeImport::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Return confirms a field and moves on; only Ctrl+Return adds the recipe.
        if (event->modifiers() & Qt::ControlModifier) {
            m_buttons->button(QDialogButtonBox::Ok)->click();
        } else if (QApplication::focusWidget() == m_table) {
            // On the last row Return stays put: with 5 rows, row 4 gives 4 + 1 < 5, which is
            // false.
            if (const std::optional<std::size_t> row = currentRow(); row && *row + 1 < m_review->rowCount())
                focusRow(*row + 1);
        } else {
            // Elsewhere Return moves on like Tab, following the tab order set in the constructor.
            focusNextChild();
        }
        event->accept();
        return;
    }
    if (key == Qt::Key_F8) {
        goToNextToCheck();
        return;
    }
    if (key == Qt::Key_F1) {
        showHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RecipeImport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The button box makes "Add to Recipe" the default button as it is shown; Return never
    // presses it here, so it is not drawn as the default either.
    QPushButton* add = m_buttons->button(QDialogButtonBox::Ok);
    add->setAutoDefault(false);
    add->setDefault(false);
    QTimer::singleShot(0, add, [add] { add->setDefault(false); }); // after the box has chosen
}

void RecipeImport::onOpenFileClicked() {
    QString folder = lastFolder();
    // The folder falls back from the last one to the documents folder and then to home, each used
    // only if it exists.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    QFileDialog dialog(this, "Open a Recipe", folder);
    dialog.setObjectName("ImportFileDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Recipes (*.html *.htm *.json *.txt)", "Saved web pages (*.html *.htm)",
                           "JSON-LD files (*.json)", "Text files (*.txt)", "All files (*)"});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    openFile(dialog.selectedFiles().constFirst());
}

void RecipeImport::openFile(const QString& path) {
    // A failed read leaves the box's text as it was and shows the reader's message in place of any
    // other note.
    const OpenedFile opened = readRecipeFile(path);
    if (!opened.ok) {
        m_readFrom.clear();
        m_readNote = opened.message;
        showStatus();
        return;
    }
    lastFolder() = QFileInfo(path).absolutePath();
    // m_loading is set around setPlainText so that onTextChanged, which runs inside it, keeps
    // m_readFrom; the file name is set just after.
    m_loading = true;
    m_text->setPlainText(opened.text);
    m_loading = false;
    m_readFrom = QStringLiteral("Read from %1.").arg(QFileInfo(path).fileName());
    // The text is read at once rather than after the pause; readNow stops the timer that the text
    // change started.
    readNow();
}

bool RecipeImport::dropData(const QMimeData* data) {
    if (data->hasUrls()) {
        // Only the first local file among the URLs is opened. URLs with no local file fall through
        // to the text, if the drop carries any.
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                openFile(url.toLocalFile());
                return true;
            }
        }
    }
    if (data->hasText()) {
        // m_loading is not set here, so dropped text clears the file name, as the cook's own
        // typing does.
        m_text->setPlainText(data->text());
        readNow();
        return true;
    }
    return false;
}

void RecipeImport::dragEnterEvent(QDragEnterEvent* event) {
    // This accepts anything dropData might use. A drop of URLs with no local file and no text is
    // then refused in dropEvent.
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) event->acceptProposedAction();
}

void RecipeImport::dropEvent(QDropEvent* event) {
    if (dropData(event->mimeData())) event->acceptProposedAction();
}

void RecipeImport::accept() {
    // Typing that has not yet been read is read first, so the review matches the box.
    if (m_pause->isActive()) readNow();
    // Rows that want a look are named before anything is added; the answer that loses nothing
    // goes back to the table.
    const std::vector<std::size_t> toCheck = m_review->rowsToCheck();
    if (!toCheck.empty()) {
        QStringList names;
        for (std::size_t i : toCheck) {
            // At most eight rows are named; after the eighth, an ellipsis is added and the list
            // stops.
            if (names.size() == 8) {
                names << QStringLiteral("\u2026");
                break;
            }
            const ReviewRow& row = m_review->row(i);
            names << QStringLiteral("%1 (%2)").arg(utf8(row.read.text), utf8(ImportReview::lookText(row.look)));
        }
        const QString text = (toCheck.size() == 1 ? QStringLiteral("This row wants a look:")
                                                  : QStringLiteral("These rows want a look:")) +
                             "\n" + names.join('\n') +
                             "\n\nRows with no amount, no food or no fitting portion are not added. Add the recipe "
                             "anyway?";
        // No is the default. Any answer but Yes goes to the first row to check without closing the
        // dialog.
        if (ui::showMessage(this, "Rows to Check", text, ui::MsgIcon::Question, ui::MsgButtons::YesNoDefaultNo) !=
            ui::MsgResult::Yes) {
            focusRow(toCheck.front());
            return;
        }
    }
    QDialog::accept();
}

} // namespace saporel
