#include "builder/RecipeImport.h"

#include "common/Text.h"
#include "import/RecipePage.h"
#include "model/CodePage.h"
#include "model/RecipeBook.h"
#include "ui/FoodLookup.h"
#include "ui/Hourglass.h"
#include "ui/Messages.h"
#include "usda/PortionMapping.h"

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
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace saporel {

namespace {

constexpr int PauseMs = 300; // the pause in typing after which the text is read again
constexpr int MaxNameLength = 50;
constexpr int MaxMeasureLength = 30;

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString sourceText(const MatchedLine& m) {
    switch (m.source) {
    case MatchSource::Stored:
        return QStringLiteral("stored");
    case MatchSource::Usda:
        return QStringLiteral("USDA ") + QString::fromStdString(m.ndb);
    case MatchSource::None:
        break;
    }
    return {};
}

// The stored form of a name: storable characters only, at most 50.
std::string storableName(const std::string& cp1252, std::size_t limit) {
    return cp1252.size() > limit ? cp1252.substr(0, limit) : cp1252;
}

QTableWidgetItem* cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

// The little dialog that picks another ingredient for a row: a stored one from the list, or a
// USDA food through the lookup.
class ChooseIngredient : public QDialog {
  public:
    ChooseIngredient(const IngredientTable& stored, const FoodTable* foods, const QString& words, QWidget* parent)
        : QDialog(parent), m_foods(foods), m_words(words) {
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
            if (lookup.exec() != QDialog::Accepted || lookup.chosen().record.Name.empty()) return;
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
    QListWidget* m_list = nullptr;
    bool m_fromLookup = false;
    std::string m_storedName;
    IngredientRecord m_looked;
    std::string m_ndb;
};

} // namespace

RecipeImport::RecipeImport(RecipeBook& book, QWidget* parent) : QDialog(parent), m_book(book) {
    setObjectName("RecipeImport");
    setWindowTitle("Import Recipe");
    setAcceptDrops(true);
    {
        ui::HourglassGuard busy(parent ? parent : this);
        m_foods = sharedFoodTable();
    }
    m_matcher = std::make_unique<RecipeMatcher>(book.ingredients(), m_foods ? &m_foods->database : nullptr,
                                                m_foods && m_foods->search ? &*m_foods->search : nullptr);

    auto* layout = new QGridLayout(this);
    auto* pasteLbl = new QLabel("&Paste or type a recipe:", this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName("ImportTxt");
    m_text->setTabChangesFocus(true);
    m_text->setAcceptDrops(false); // drops go to the dialog, which reads files as well as text
    pasteLbl->setBuddy(m_text);
    m_openBtn = new QPushButton("Open File\u2026", this);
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

    m_table = new QTableWidget(0, 9, this);
    m_table->setObjectName("ImportTbl");
    m_table->setHorizontalHeaderLabels(
        {"Line", "Quantity", "Unit", "Food", "Ingredient", "Source", "Amount", "Calories", "Note"});
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [column, width] : {std::pair{LineCol, 220}, std::pair{QuantityCol, 62}, std::pair{UnitCol, 56},
                                        std::pair{FoodCol, 140}, std::pair{IngredientCol, 190},
                                        std::pair{SourceCol, 84}, std::pair{AmountCol, 80}, std::pair{CaloriesCol, 60}})
        m_table->setColumnWidth(column, width);
    m_table->setWordWrap(false);
    m_table->installEventFilter(this);
    m_chooseBtn = new QPushButton("&Choose Ingredient\u2026", this);
    m_chooseBtn->setObjectName("ImportChooseBtn");
    m_leaveOutBtn = new QPushButton("&Leave Out", this);
    m_leaveOutBtn->setObjectName("ImportLeaveOutBtn");
    m_total = new QLabel(this);
    m_total->setObjectName("ImportTotalLbl");

    auto* directionsLbl = new QLabel("&Directions:", this);
    m_directions = new QPlainTextEdit(this);
    m_directions->setObjectName("ImportDirectionsTxt");
    m_directions->setTabChangesFocus(true);
    directionsLbl->setBuddy(m_directions);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName("ImportButtons");
    m_buttons->button(QDialogButtonBox::Ok)->setText("Add to Recipe");
    m_buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    m_buttons->button(QDialogButtonBox::Ok)->setDefault(false);

    layout->addWidget(pasteLbl, 0, 0, 1, 3);
    layout->addWidget(m_openBtn, 0, 3);
    layout->addWidget(m_text, 1, 0, 1, 4);
    layout->addWidget(m_status, 2, 0, 1, 4);
    layout->addWidget(titleLbl, 3, 0);
    layout->addWidget(m_title, 3, 1);
    layout->addWidget(servingsLbl, 3, 2);
    layout->addWidget(m_servings, 3, 3);
    layout->addWidget(m_table, 4, 0, 1, 4);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(m_chooseBtn);
    rowButtons->addWidget(m_leaveOutBtn);
    rowButtons->addStretch(1);
    rowButtons->addWidget(m_total);
    layout->addLayout(rowButtons, 5, 0, 1, 4);
    layout->addWidget(directionsLbl, 6, 0, 1, 4);
    layout->addWidget(m_directions, 7, 0, 1, 4);
    layout->addWidget(m_buttons, 8, 0, 1, 4);
    layout->setRowStretch(1, 2);
    layout->setRowStretch(4, 3);
    layout->setRowStretch(7, 1);
    // Room for the table's columns, but never more than the screen the builder is on.
    QSize size(1180, 720);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    resize(size);

    setTabOrder(m_text, m_openBtn);
    setTabOrder(m_openBtn, m_title);
    setTabOrder(m_title, m_servings);
    setTabOrder(m_servings, m_table);
    setTabOrder(m_table, m_chooseBtn);
    setTabOrder(m_chooseBtn, m_leaveOutBtn);
    setTabOrder(m_leaveOutBtn, m_directions);
    setTabOrder(m_directions, m_buttons);

    m_pause = new QTimer(this);
    m_pause->setSingleShot(true);
    m_pause->setInterval(PauseMs);
    connect(m_pause, &QTimer::timeout, this, &RecipeImport::readNow);
    connect(m_text, &QPlainTextEdit::textChanged, this, &RecipeImport::onTextChanged);
    connect(m_openBtn, &QPushButton::clicked, this, &RecipeImport::onOpenFileClicked);
    connect(m_table, &QTableWidget::cellChanged, this, &RecipeImport::onCellChanged);
    connect(m_chooseBtn, &QPushButton::clicked, this, &RecipeImport::chooseIngredient);
    connect(m_leaveOutBtn, &QPushButton::clicked, this, &RecipeImport::toggleLeaveOut);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &RecipeImport::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!m_foods) m_status->setText("The USDA food table could not be read; only stored ingredients are matched.");
    m_text->setFocus();
}

QString RecipeImport::status() const {
    return m_status->text();
}

void RecipeImport::onTextChanged() {
    m_pause->start();
}

void RecipeImport::readNow() {
    m_pause->stop();
    const QByteArray bytes = m_text->toPlainText().toUtf8();
    const ReadRecipe recipe =
        readRecipeText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    m_rows.clear();
    m_rows.reserve(recipe.lines.size());
    for (const ReadIngredient& line : recipe.lines) {
        Row row;
        row.read = line;
        row.match = m_matcher->match(line);
        m_rows.push_back(std::move(row));
    }
    reconcileNewFoods();
    m_title->setText(utf8(recipe.title).left(MaxNameLength));
    bool titleChanged = false;
    const std::string plainTitle = plainStorableText(recipe.title, false, &titleChanged);
    m_servings->setText(recipe.servings > 0 ? QString::number(recipe.servings) : QString());
    m_directions->setPlainText(utf8(recipe.directions));
    if (recipe.cut)
        m_status->setText(QStringLiteral("Only the first %1 KB and %2 lines of the text were read.")
                              .arg(ImportTextLimit / 1024)
                              .arg(ImportLineLimit));
    else if (recipe.lines.empty() && !m_text->toPlainText().trimmed().isEmpty())
        m_status->setText("No ingredient lines were found in the text.");
    else if (titleChanged)
        m_status->setText(QStringLiteral("The title will be written as \"%1\".").arg(saporel::toQString(plainTitle)));
    else if (m_foods)
        m_status->clear();
    fillTable();
}

// A food that several lines use becomes one record: the first line's. Later lines take that
// record when it can take their unit.
void RecipeImport::reconcileNewFoods() {
    std::map<std::string, IngredientRecord> firstRecord; // folded name -> record
    for (Row& row : m_rows) {
        if (row.leftOut || row.match.source != MatchSource::Usda) continue;
        const std::string key = foldCase(trimSpaces(row.match.record.Name));
        auto [it, inserted] = firstRecord.emplace(key, row.match.record);
        if (inserted) continue;
        const IngredientRecord& first = it->second;
        if (first.Measure1 == row.match.record.Measure1 && first.Qty1 == row.match.record.Qty1) continue;
        row.match = m_matcher->matchWith(row.read, first, MatchSource::Usda, row.match.ndb);
    }
}

void RecipeImport::rematch(Row& row) {
    if (row.chosen && row.match.source != MatchSource::None)
        row.match = m_matcher->matchWith(row.read, row.match.record, row.match.source, row.match.ndb);
    else
        row.match = m_matcher->match(row.read);
}

void RecipeImport::fillRow(int index) {
    const Row& row = m_rows[static_cast<std::size_t>(index)];
    const ReadIngredient& r = row.read;
    const MatchedLine& m = row.match;
    m_table->setItem(index, LineCol, cell(r.heading ? QString() : utf8(r.text), false));
    if (r.heading) {
        // A sub heading: its text in Food, "sub heading" in Note, the other cells empty.
        for (int c = QuantityCol; c <= CaloriesCol; ++c)
            m_table->setItem(index, c, cell({}, false));
        m_table->setItem(index, FoodCol, cell(utf8(r.food), false));
        // A character the recipe file cannot hold in a sub heading becomes a plain one.
        bool changed = false;
        plainStorableText(r.text, false, &changed);
        const std::string plain = plainStorableText(r.food, false);
        QString note = row.leftOut ? QStringLiteral("left out") : QStringLiteral("sub heading");
        if (changed) note += QStringLiteral("; written as \"%1\"").arg(saporel::toQString(plain));
        m_table->setItem(index, NoteCol, cell(note, false));
        return;
    }
    m_table->setItem(index, QuantityCol, cell(r.hasQuantity ? utf8(quantityColumnText(r.quantity)) : QString(), true));
    m_table->setItem(index, UnitCol, cell(utf8(r.unit), true));
    m_table->setItem(index, FoodCol, cell(utf8(r.food), false));
    m_table->setItem(index, IngredientCol, cell(saporel::toQString(trimSpaces(m.record.Name)), false));
    m_table->setItem(index, SourceCol, cell(sourceText(m), false));
    m_table->setItem(index, AmountCol,
                     cell(m.counted ? utf8(m.quantityText) + " " + saporel::toQString(m.measure) : QString(), false));
    m_table->setItem(index, CaloriesCol, cell(m.counted ? QString::number(m.calories) : QString(), false));
    QString note = utf8(m.note);
    if (row.leftOut) note = note.isEmpty() ? QStringLiteral("left out") : QStringLiteral("left out; ") + note;
    m_table->setItem(index, NoteCol, cell(note, false));
    if (row.leftOut) {
        for (int c = 0; c < m_table->columnCount(); ++c)
            m_table->item(index, c)->setForeground(Qt::gray);
    }
}

void RecipeImport::fillTable() {
    m_filling = true;
    const int current = m_table->currentRow();
    const int column = std::max(0, m_table->currentColumn());
    m_table->setRowCount(static_cast<int>(m_rows.size()));
    long total = 0;
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        fillRow(i);
        const Row& row = m_rows[static_cast<std::size_t>(i)];
        if (!row.leftOut && row.match.counted) total += row.match.calories;
    }
    m_total->setText(QStringLiteral("Calories in all: %1").arg(total));
    if (current >= 0 && current < m_table->rowCount()) m_table->setCurrentCell(current, column);
    m_filling = false;
}

void RecipeImport::onCellChanged(int rowIndex, int column) {
    if (m_filling || rowIndex < 0 || rowIndex >= static_cast<int>(m_rows.size())) return;
    if (column != QuantityCol && column != UnitCol) return;
    Row& row = m_rows[static_cast<std::size_t>(rowIndex)];
    if (row.read.heading) return;
    // The cells read again as a line of their own, with the row's food.
    const QString quantity = m_table->item(rowIndex, QuantityCol)->text().trimmed();
    const QString unit = m_table->item(rowIndex, UnitCol)->text().trimmed();
    const std::string food = row.read.food;
    const QByteArray line = (quantity + " " + unit + " x").toUtf8();
    ReadIngredient again =
        readIngredientLine(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
    again.text = row.read.text;
    again.food = food;
    if (!unit.isEmpty() && again.unit.empty() && again.hasQuantity) {
        // A unit the reader does not know stays as typed: the ingredient's own measure may be it.
        again.unit = saporel::fromQString(unit);
    }
    again.note.clear();
    row.read = again;
    rematch(row);
    fillTable();
}

void RecipeImport::chooseIngredient() {
    const int index = m_table->currentRow();
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
    Row& row = m_rows[static_cast<std::size_t>(index)];
    if (row.read.heading) return;
    ChooseIngredient dialog(m_book.ingredients(), m_foods, utf8(row.read.food), this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (dialog.fromLookup()) {
        const long stored = m_book.ingredients().findIgnoreCase(dialog.looked().Name);
        if (stored >= 0)
            row.match = m_matcher->matchWith(row.read, m_book.ingredients()[static_cast<std::size_t>(stored)],
                                             MatchSource::Stored);
        else
            row.match = m_matcher->matchWith(row.read, dialog.looked(), MatchSource::Usda, dialog.ndb());
    } else {
        const long stored = m_book.ingredients().findIgnoreCase(dialog.storedName());
        if (stored < 0) return;
        row.match =
            m_matcher->matchWith(row.read, m_book.ingredients()[static_cast<std::size_t>(stored)], MatchSource::Stored);
    }
    row.chosen = true;
    fillTable();
    m_table->setFocus();
}

void RecipeImport::toggleLeaveOut() {
    const int index = m_table->currentRow();
    if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
    Row& row = m_rows[static_cast<std::size_t>(index)];
    row.leftOut = !row.leftOut;
    fillTable();
    m_table->setFocus();
}

bool RecipeImport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        // While a cell is edited its editor has the keys; these reach the table itself.
        auto* key = static_cast<QKeyEvent*>(event);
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

void RecipeImport::onOpenFileClicked() {
    QFileDialog dialog(this, "Open a Recipe");
    dialog.setObjectName("ImportFileDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Recipes (*.html *.htm *.json *.txt)", "Saved web pages (*.html *.htm)",
                           "JSON-LD files (*.json)", "Text files (*.txt)", "All files (*)"});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    openFile(dialog.selectedFiles().constFirst());
}

void RecipeImport::openFile(const QString& path) {
    const OpenedFile opened = readRecipeFile(path);
    if (!opened.ok) {
        m_status->setText(opened.message);
        return;
    }
    m_text->setPlainText(opened.text);
    readNow();
    m_status->setText(QStringLiteral("Read from %1.").arg(QFileInfo(path).fileName()));
}

bool RecipeImport::dropData(const QMimeData* data) {
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                openFile(url.toLocalFile());
                return true;
            }
        }
    }
    if (data->hasText()) {
        m_text->setPlainText(data->text());
        readNow();
        return true;
    }
    return false;
}

void RecipeImport::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) event->acceptProposedAction();
}

void RecipeImport::dropEvent(QDropEvent* event) {
    if (dropData(event->mimeData())) event->acceptProposedAction();
}

void RecipeImport::accept() {
    if (m_pause->isActive()) readNow();
    // New ingredients, each name once (a name stored meanwhile is the stored one).
    std::vector<IngredientRecord> added;
    std::vector<ExtraNutrients> addedFigures;  // the eight of today's label, as USDA has them
    std::map<std::string, std::string> nameOf; // folded name -> stored name
    ImportedRecipe result;
    QStringList replaced;
    for (const Row& row : m_rows) {
        if (row.leftOut) continue;
        if (row.read.heading) {
            bool changed = false;
            ImportedLine line;
            line.heading = true;
            line.text = storableName(plainStorableText(row.read.food, false, &changed), MaxNameLength);
            if (changed) replaced << utf8(row.read.food);
            result.lines.push_back(std::move(line));
            continue;
        }
        if (!row.match.counted) continue;
        IngredientRecord record = row.match.record;
        record.Name = storableName(trimSpaces(record.Name), MaxNameLength);
        record.Measure1 = storableName(trimSpaces(record.Measure1), MaxMeasureLength);
        record.Measure2 = storableName(trimSpaces(record.Measure2), MaxMeasureLength);
        const std::string key = foldCase(record.Name);
        if (row.match.source == MatchSource::Usda && m_book.ingredients().findIgnoreCase(record.Name) < 0 &&
            nameOf.find(key) == nameOf.end()) {
            added.push_back(record);
            const Food* food = m_foods ? m_foods->database.findByNdb(row.match.ndb) : nullptr;
            addedFigures.push_back(food ? extrasOfRecord(*food, record) : ExtraNutrients{});
            nameOf.emplace(key, record.Name);
        }
        ImportedLine line;
        line.name = nameOf.count(key) ? nameOf[key] : record.Name;
        line.quantityText = row.match.quantityText;
        line.fractions = row.match.fractions;
        line.measure = storableName(row.match.measure, MaxMeasureLength);
        line.quantity = row.match.quantity;
        result.lines.push_back(std::move(line));
    }
    bool titleChanged = false;
    const std::string title =
        storableName(plainStorableText(m_title->text().trimmed().toStdString(), false, &titleChanged), MaxNameLength);
    result.title = saporel::toQString(title);
    bool directionsChanged = false;
    result.directions =
        saporel::toQString(plainStorableText(m_directions->toPlainText().toStdString(), true, &directionsChanged));
    bool servingsOk = false;
    const double servings = m_servings->text().trimmed().toDouble(&servingsOk);
    result.servings = servingsOk && servings > 0 ? static_cast<float>(std::min(servings, 991.0)) : 0;

    const FileResult written = m_book.addIngredients(added, addedFigures);
    if (!written) {
        const QString file = QDir::toNativeSeparators(
            QFileInfo(QString::fromStdString(m_book.ingredientFile().string())).absoluteFilePath());
        ui::showFileFailure(this, "Ingredients Not Saved",
                            "The ingredient file " + file + " could not be written:", written.reason,
                            "Nothing was stored and nothing was added to the recipe. You can try again.");
        return;
    }
    m_imported = std::move(result);
    QDialog::accept();
}

} // namespace saporel
