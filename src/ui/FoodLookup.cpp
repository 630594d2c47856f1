/*
 * A modal dialog that searches a food table by typed words, lists the matching foods, then the
 * portions of the chosen food, and shows the nutrition of the chosen portion. Typing reruns the
 * table's search into m_listed, the table indices behind the food list's rows. Choosing a food
 * refills the portions and preselects the database's default portion. Choosing a portion maps it
 * into m_chosen, fills the panel and enables OK. Each handler ends by calling the one below it, so
 * one change refreshes every list under it, and a file-level record carries the query and food
 * from one opening to the next.
 */
#include "ui/FoodLookup.h"

#include "model/CodePage.h"
#include "ui/Fonts.h"
#include "ui/NutritionPanel.h"
#include "ui/Twips.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace saporel {

// Shown word-wrapped in small type under the lists.
const char* const FoodLookup::Citation =
    "Source: US Department of Agriculture, Agricultural Research Service, Nutrient Data Laboratory. USDA National "
    "Nutrient Database for Standard Reference, Release 28. Version Current: September 2015. Internet: "
    "http://www.ars.usda.gov/ba/bhnrc/ndl";

namespace {

// What the lookup showed when it last closed, shown again when it reopens: the words typed and
// the food chosen among their results (an index into the table, or -1). The table itself never
// changes; only this memory of the lookup does.
struct LastLookup {
    QString query;
    // Signed and wide, so that -1 can mean no food; since m_listed holds unsigned indices, -1
    // never matches a listed row.
    std::int64_t food = -1;
};
// One record for the whole process: every lookup opened reads it and overwrites it when it closes.
LastLookup lastLookup;

} // namespace

namespace {

// Gives the word used in the note on missing figures; a value outside the six gives an empty
// string.
QString nutrientName(Nutrient n) {
    switch (n) {
    case Nutrient::Calories:
        return QStringLiteral("calories");
    case Nutrient::Fat:
        return QStringLiteral("fat");
    case Nutrient::Cholesterol:
        return QStringLiteral("cholesterol");
    case Nutrient::Sodium:
        return QStringLiteral("sodium");
    case Nutrient::Carbohydrate:
        return QStringLiteral("carbohydrate");
    case Nutrient::Protein:
        return QStringLiteral("protein");
    }
    return {};
}

} // namespace

FoodLookup::FoodLookup(const FoodTable& table, QWidget* parent) : QDialog(parent), m_table(table) {
    setObjectName("FoodLookup");
    setWindowTitle("Look Up an Ingredient");
    setModal(true);
    setFont(ui::defaultFont());

    // The ampersand makes Alt+T a shortcut that moves the focus to the buddy, the search box.
    auto* searchLabel = new QLabel("&Type words of the food's name (for example: ched sharp):", this);
    m_search = new QLineEdit(this);
    m_search->setObjectName("SearchTxt");
    m_search->setFont(ui::uiFont("Arial", 12));
    searchLabel->setBuddy(m_search);
    m_search->installEventFilter(this); // Up and Down move through the foods

    auto* foodsLabel = new QLabel("&Foods:", this);
    m_foods = new QListWidget(this);
    m_foods->setObjectName("FoodLst");
    // Uniform sizes let the list skip measuring each row, which matters for long result lists.
    m_foods->setUniformItemSizes(true);
    m_foods->setMinimumWidth(ui::twips(5400));
    foodsLabel->setBuddy(m_foods);

    auto* portionsLabel = new QLabel("&Portion:", this);
    m_portions = new QListWidget(this);
    m_portions->setObjectName("PortionLst");
    m_portions->setMinimumWidth(ui::twips(3300));
    portionsLabel->setBuddy(m_portions);

    m_note = new QLabel(this);
    m_note->setObjectName("NoteLbl");
    m_missing = new QLabel(this);
    m_missing->setObjectName("MissingLbl");
    m_missing->setWordWrap(true);

    m_panel = new NutritionPanel(NutritionPanel::Variant::Wizard, this);
    // Fixed at its own size, so the grid can neither stretch nor shrink it.
    m_panel->setFixedSize(m_panel->size());

    auto* citation = new QLabel(Citation, this);
    citation->setObjectName("CitationLbl");
    citation->setWordWrap(true);
    citation->setFont(ui::uiFont("Arial", 7.5));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName("LookupButtons");
    // OK stays disabled until onPortionChanged finds both a food and a portion chosen.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);

    auto* grid = new QGridLayout;
    grid->addWidget(searchLabel, 0, 0, 1, 2);
    grid->addWidget(m_search, 1, 0, 1, 2);
    grid->addWidget(m_note, 2, 0, 1, 2);
    grid->addWidget(foodsLabel, 3, 0);
    grid->addWidget(portionsLabel, 3, 1);
    grid->addWidget(m_foods, 4, 0);
    grid->addWidget(m_portions, 4, 1);
    // The panel spans rows 1 to 4 of a third column, to the right of the search box, the note and
    // both lists.
    grid->addWidget(m_panel, 1, 2, 4, 1, Qt::AlignTop);
    grid->addWidget(m_missing, 5, 0, 1, 3);
    // The foods column gets three parts of the spare width to the portions column's two.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(citation);
    layout->addWidget(m_buttons);

    connect(m_search, &QLineEdit::textChanged, this, &FoodLookup::onSearchChanged);
    connect(m_foods, &QListWidget::currentRowChanged, this, &FoodLookup::onFoodChanged);
    connect(m_portions, &QListWidget::currentRowChanged, this, &FoodLookup::onPortionChanged);
    // Enter on a food only moves on to the portions; Enter on a portion is what accepts.
    connect(m_foods, &QListWidget::itemActivated, this, [this] { m_portions->setFocus(); });
    // A double click on a food chooses it with the portion shown, as OK does.
    connect(m_foods, &QListWidget::itemDoubleClicked, this, [this] {
        QPushButton* ok = m_buttons->button(QDialogButtonBox::Ok);
        if (ok->isEnabled()) ok->click();
    });
    // Accepts directly, but only while a food and a portion are chosen.
    connect(m_portions, &QListWidget::itemActivated, this, [this] {
        if (m_buttons->button(QDialogButtonBox::Ok)->isEnabled()) accept();
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    resize(ui::twips(13800), ui::twips(7600));
    // Reopened, the lookup shows the last query (selected, so that typing replaces it), its
    // results and the food chosen among them.
    {
        // The blocker keeps setText from starting a search, so the search runs once, through the
        // explicit call below.
        const QSignalBlocker quiet(m_search);
        m_search->setText(lastLookup.query);
    }
    // The search leaves row 0 current; the remembered food replaces it only if it is still among
    // the results.
    onSearchChanged();
    const auto kept = std::find(m_listed.begin(), m_listed.end(), lastLookup.food);
    if (kept != m_listed.end()) m_foods->setCurrentRow(static_cast<int>(kept - m_listed.begin()));
    // Selected, so that the first key typed replaces the old query.
    m_search->selectAll();
    m_search->setFocus();
}

// Accept and reject both end here, so the query and food are remembered however the dialog closes.
void FoodLookup::done(int result) {
    lastLookup.query = m_search->text();
    const int row = m_foods->currentRow();
    // A row outside the listed results is remembered as -1, no food.
    lastLookup.food = row >= 0 && static_cast<std::size_t>(row) < m_listed.size()
                           ? static_cast<std::int64_t>(m_listed[static_cast<std::size_t>(row)])
                           : -1;
    QDialog::done(result);
}

bool FoodLookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && m_foods->count() > 0) {
            // Clamped to the list: from no row (-1) Down gives 0, Up on row 0 stays on 0, and Down
            // on the last row stays there.
            const int row = std::clamp(m_foods->currentRow() + (key == Qt::Key_Down ? 1 : -1), 0, m_foods->count() - 1);
            m_foods->setCurrentRow(row);
            // Consuming the key keeps the line edit from also moving its cursor.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FoodLookup::onSearchChanged() {
    const QString query = m_search->text();
    // Row i of the food list shows the food at table index m_listed[i]; the other methods rely on
    // this to map a row back to a food.
    m_listed = m_table.search->find(saporel::fromQString(query));
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(m_listed.size()));
    for (std::uint32_t i : m_listed)
        entries << saporel::toQString(m_table.database.foods()[i].description);

    // Blocked, so that clearing and refilling don't run onFoodChanged once per row; it runs once,
    // at the end.
    const QSignalBlocker blocker(m_foods);
    m_foods->clear();
    m_foods->addItems(entries);
    if (query.trimmed().isEmpty())
        m_note->setText("Type words of the food's name; every word must begin a word of the name.");
    else if (m_listed.empty())
        m_note->setText(QStringLiteral("No food matches \"%1\".").arg(query.trimmed()));
    else
        m_note->setText(m_listed.size() == 1 ? QStringLiteral("1 food")
                                             : QStringLiteral("%1 foods").arg(m_listed.size()));
    // The first result becomes current, or no row when nothing matched.
    m_foods->setCurrentRow(m_listed.empty() ? -1 : 0);
    onFoodChanged();
}

void FoodLookup::setSearchText(const QString& words) {
    // Unlike the constructor's setText, this one runs the search through the live textChanged
    // signal.
    m_search->setText(words);
}

void FoodLookup::selectFood(const std::string& ndb) {
    // Looks only among the listed results; an ndb not listed leaves the current row as it was.
    for (std::size_t i = 0; i < m_listed.size(); ++i) {
        if (m_table.database.foods()[m_listed[i]].ndb == ndb) {
            m_foods->setCurrentRow(static_cast<int>(i));
            m_foods->scrollToItem(m_foods->currentItem());
            return;
        }
    }
}

std::string FoodLookup::chosenNdb() const {
    const Food* food = currentFood();
    return food ? food->ndb : std::string();
}

const Food* FoodLookup::currentFood() const {
    const int row = m_foods->currentRow();
    // Null when no row is current or the row lies past the listed results.
    if (row < 0 || static_cast<std::size_t>(row) >= m_listed.size()) return nullptr;
    return &m_table.database.foods()[m_listed[static_cast<std::size_t>(row)]];
}

void FoodLookup::onFoodChanged() {
    const Food* food = currentFood();
    // Blocked while refilling, so that onPortionChanged runs once at the end and not on each row
    // added.
    const QSignalBlocker blocker(m_portions);
    m_portions->clear();
    if (food) {
        for (const std::string& text : portionTexts(m_table.database, *food))
            m_portions->addItem(saporel::toQString(text));
        m_portions->setCurrentRow(static_cast<int>(defaultPortion(m_table.database, *food)));
    }
    onPortionChanged();
}

void FoodLookup::onPortionChanged() {
    const Food* food = currentFood();
    const int row = m_portions->currentRow();
    // A portion counts only together with a food; either one missing clears the panel and disables
    // OK.
    const bool chosen = food && row >= 0;
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(chosen);
    if (!chosen) {
        m_chosen = {};
        m_panel->ClearPanel();
        m_missing->clear();
        return;
    }
    // The mapping also reports which nutrients had no figure in the database.
    m_chosen = mapPortion(m_table.database, *food, static_cast<std::size_t>(row));
    m_panel->ShowIngredientFacts(m_chosen.record);
    QStringList missing;
    for (Nutrient n : m_chosen.missing)
        missing << nutrientName(n);
    QString note = QStringLiteral("The figures are USDA's own; stored unchanged, they are not questioned.");
    if (!missing.isEmpty()) {
        // One name stands alone; more are joined with commas and a final "and", so fat, sodium and
        // protein read "fat, sodium and protein".
        const QString list = missing.size() == 1
                                 ? missing.front()
                                 : missing.mid(0, missing.size() - 1).join(", ") + " and " + missing.back();
        note += QStringLiteral(" The database has no figure for %1 of this food; it is entered as 0.").arg(list);
    }
    m_missing->setText(note);
}

} // namespace saporel
