/*
 * Browses the stored ingredients. Its list is changed only through the book's ingredient signals,
 * so it holds the same sorted names as the table. Choosing a name copies the last record with that
 * exact name into m_browsedIngredient, which feeds the nutrition panel and the full-label source.
 * Delete (the image or the Delete key) names the recipes that use the ingredient and asks first;
 * the book's removal signal then drops the row. Edit emits editRequested with the record's table
 * index. The window loads once, on the first name the book sends.
 */
#include "browser/DeleteIngFrm.h"

#include "common/Text.h"
#include "model/CodePage.h"
#include "model/RecipeBook.h"
#include "store/IngredientTable.h"
#include "store/RecipeDisplay.h"
#include "ui/ButtonFaces.h"
#include "ui/Fonts.h"
#include "ui/FullLabelPanel.h"
#include "ui/ImageButton.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"
#include "ui/NameLists.h"
#include "ui/NutritionPanel.h"
#include "ui/Twips.h"
#include "ui/WorkWindowSize.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace saporel {

DeleteIngFrm::DeleteIngFrm(RecipeBook& book, QWidget* parent) : QWidget(parent), m_book(book) {
    setObjectName("DeleteIngFrm");
    setFont(ui::defaultFont());
    resize(ui::twips(ui::WorkWindowWidth), ui::twips(ui::WorkWindowHeight));

    m_frame = new QGroupBox(this);
    m_frame->setObjectName("DeleteFra");
    ui::placeTwips(m_frame, 105, 105, 10515, 7575);

    auto* title = new QLabel("Select Ingredient ", m_frame);
    title->setObjectName("Label1");
    title->setFont(ui::uiFont("Arial", 15.75, true));
    title->setAlignment(Qt::AlignCenter);
    ui::placeTwips(title, 2100, 315, 5160, 435);

    // Filled by the main window (at start-up) and the wizard, always with the builder's list.
    m_ingLst = new QListWidget(m_frame);
    m_ingLst->setObjectName("IngLst");
    m_ingLst->setFont(ui::uiFont("Arial", 11.25));
    m_ingLst->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::placeTwips(m_ingLst, 2100, 840, 5160, 5925);
    // A chosen entry, by mouse or keys; the list taking the focus chooses nothing.
    connect(m_ingLst, &QListWidget::itemSelectionChanged, this, &DeleteIngFrm::onIngredientChosen);

    m_deleteImg = new ui::ImageButton(m_frame);
    m_deleteImg->setObjectName("DeleteImg");
    m_deleteImg->setPixmap(ui::buttonFacePicture(ui::ButtonFace::Delete));
    m_deleteImg->setScaledContents(true);
    ui::placeTwips(m_deleteImg, 315, 840, 1365, 330);
    connect(m_deleteImg, &ui::ImageButton::clicked, this, &DeleteIngFrm::onDeleteClicked);

    m_editImg = new ui::ImageButton(m_frame);
    m_editImg->setObjectName("EditImg");
    m_editImg->setPixmap(ui::buttonFacePicture(ui::ButtonFace::Edit));
    m_editImg->setScaledContents(true);
    ui::placeTwips(m_editImg, 315, 1275, 1365, 330);
    connect(m_editImg, &ui::ImageButton::clicked, this, &DeleteIngFrm::onEditClicked);

    m_countCmd = new QPushButton("# ingredients stored", m_frame);
    m_countCmd->setObjectName("Command1");
    ui::placeTwips(m_countCmd, 210, 3885, 1590, 540);
    m_countCmd->hide();
    connect(m_countCmd, &QPushButton::clicked, this, &DeleteIngFrm::onCountClicked);

    // Adds, removals and replacements all arrive here from the book, so this window never edits
    // the list on its own and stays in step with the builder's list.
    connect(&m_book, &RecipeBook::ingredientsLoaded, this, &DeleteIngFrm::onIngredientsLoaded);
    connect(&m_book, &RecipeBook::ingredientAdded, this, &DeleteIngFrm::onIngredientAdded);
    connect(&m_book, &RecipeBook::ingredientRemoved, this, &DeleteIngFrm::onIngredientRemoved);
    connect(&m_book, &RecipeBook::ingredientReplaced, this, &DeleteIngFrm::onIngredientReplaced);

    m_panel = new NutritionPanel(NutritionPanel::Variant::Browser, m_frame);
    m_panel->createAdditionalInformation(m_frame);
    // Today's label of the chosen ingredient's own reference amount.
    m_fullLabel = new FullLabelPanel(NutritionPanel::Variant::Browser, m_frame);
    // While the panel shows no name (before any choice or after ResetBrowser), the full label gets
    // empty totals. Otherwise it is built from the browsed record and the book's extra figures
    // stored under that record's Name.
    m_fullLabel->setSource(m_panel, [this] {
        if (m_panel->label("lblName")->text().isEmpty()) return LabelTotals{};
        return labelOfIngredient(m_browsedIngredient, m_book.nutrientFigures().find(m_browsedIngredient.Name));
    });
    // A caption change in the panel or new nutrient figures in the book rebuilds the full label,
    // so it never shows totals older than the panel.
    connect(m_panel, &NutritionPanel::captionsChanged, m_fullLabel, &FullLabelPanel::refresh);
    connect(&m_book, &RecipeBook::nutrientFiguresChanged, m_fullLabel, &FullLabelPanel::refresh);
    m_fullLabelChk = createFullLabelCheck(m_frame, 7875, 7350, m_panel, m_fullLabel);

    // The Delete key in the list does what the Delete image does.
    m_ingLst->installEventFilter(this);
    // Tab runs list, Delete image, Edit image, full-label check, following the order of the
    // controls on screen.
    setTabOrder(m_ingLst, m_deleteImg);
    setTabOrder(m_deleteImg, m_editImg);
    setTabOrder(m_editImg, m_fullLabelChk);
    ui::focusOnShow(this, [this] { return m_ingLst; });
}

bool DeleteIngFrm::eventFilter(QObject* watched, QEvent* event) {
    // Only the Delete key in the list is taken. Returning true keeps the list from handling it as
    // well; every other event goes on to the base filter.
    if (watched == m_ingLst && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        onDeleteClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// With four recipes A to D and nothing being built, the result is "Egg is used in 4 recipes: A, B,
// C, ..."; the unsaved-recipe sentence is appended after a full stop. With no stored recipe it is
// either the building-only sentence or empty.
QString DeleteIngFrm::usedInRecipesText(const QString& name) const {
    const std::vector<std::string> recipes = recipesUsingIngredient(m_book.recipes(), saporel::fromQString(name));
    const QString building = m_book.unsavedRecipeNamesIngredient(saporel::fromQString(name))
                                 ? "The recipe you are building uses " + name + " as well."
                                 : QString();
    if (recipes.empty()) return building.isEmpty() ? QString() : name + " is used in the recipe you are building.";
    constexpr std::size_t Named = 3; // the first few names; the count tells the rest
    QStringList names;
    for (std::size_t i = 0; i < recipes.size() && i < Named; ++i)
        names << saporel::toQString(recipes[i]);
    QString text = name + " is used in " + QString::number(recipes.size()) +
                   (recipes.size() == 1 ? " recipe: " : " recipes: ") + names.join(", ");
    if (recipes.size() > Named) text += ", ...";
    return building.isEmpty() ? text + "." : text + ". " + building;
}

void DeleteIngFrm::load() {
    if (m_loaded) return;
    m_loaded = true;
    // Without a screen, the window's own width stands in, which places it at x 0.
    const int screenWidth = screen() ? screen()->geometry().width() : width();
    // Centred across the screen and pinned to the top. max keeps the left edge on screen: a
    // 900-wide window on an 800-wide screen gives -50, clamped to 0.
    move(std::max(0, (screenWidth - width()) / 2), 0);
    ResetBrowser();
}

void DeleteIngFrm::ResetBrowser() {
    m_frame->setTitle(QString());
    m_panel->ClearPanel();
}

void DeleteIngFrm::FindBrowsedIngredient(const QString& name) {
    const IngredientTable& table = m_book.ingredients();
    // findLastExact returns -1 when no record matches. The previous record then stays browsed, so
    // the panel repeats it.
    const long index = table.findLastExact(saporel::fromQString(name));
    if (index >= 0) m_browsedIngredient = table[static_cast<std::size_t>(index)];
}

void DeleteIngFrm::onIngredientChosen() {
    const QList<QListWidgetItem*> chosen = m_ingLst->selectedItems();
    // A selection that was just cleared (for example by a removal) leaves the panel as it was.
    if (chosen.isEmpty()) return;
    FindBrowsedIngredient(chosen.first()->text());
    m_panel->ShowIngredientFacts(m_browsedIngredient);
    m_panel->ShowAdditionalInformation();
}

void DeleteIngFrm::onDeleteClicked() {
    // Style 1 gives the image a pressed look for the whole action, including the message boxes; it
    // is set back to 0 at the end on every path.
    m_deleteImg->setBorderStyle(1);
    const QList<QListWidgetItem*> chosen = m_ingLst->selectedItems();
    const QString text = chosen.isEmpty() ? QString() : chosen.first()->text();
    // A blank or all-space name counts as nothing chosen, the same as no selection.
    if (trimSpaces(saporel::fromQString(text)).empty()) {
        ui::showMessage(this, "Nothing was chosen", "You must first select an ingredient to delete it.",
                        ui::MsgIcon::Information);
    } else if (ui::showMessage(this, "Delete?", questionText(text), ui::MsgIcon::Question,
                               ui::MsgButtons::YesNoDefaultNo) == ui::MsgResult::Yes) {
        // Both lists drop the name on the book's signal, at the same row.
        const FileResult written = m_book.removeIngredientKeptOnWriteFailure(trimSpaces(saporel::fromQString(text)));
        // The record on the panel was the one just removed, so the panel and caption are emptied
        // whether or not the file was written.
        ResetBrowser();
        if (!written) {
            // The table and both lists keep the deletion; the previous file is still whole and
            // the next store or delete writes the whole table again.
            ui::showFileFailure(this, "There's a Problem", ui::DataFile::Ingredients, m_book.ingredientFile(),
                                written.reason,
                                "The ingredient is gone from your lists; the file will be written with the next "
                                "change.");
        }
    }
    m_deleteImg->setBorderStyle(0);
}

void DeleteIngFrm::onEditClicked() {
    m_editImg->setBorderStyle(1);
    const QList<QListWidgetItem*> chosen = m_ingLst->selectedItems();
    const std::string name = trimSpaces(saporel::fromQString(chosen.isEmpty() ? QString() : chosen.first()->text()));
    // The record the panel shows: the last one of that name, as FindBrowsedIngredient takes.
    const long index = name.empty() ? -1 : m_book.ingredients().findLastExact(name);
    // The border is restored before the message or the signal, so the image does not stay pressed
    // while either runs.
    m_editImg->setBorderStyle(0);
    if (index < 0) {
        ui::showMessage(this, "Nothing was chosen", "You must first select an ingredient to edit it.",
                        ui::MsgIcon::Information);
        return;
    }
    // The table index is a long; editRequested carries it as an int.
    emit editRequested(static_cast<int>(index));
}

void DeleteIngFrm::onIngredientReplaced(const QString& oldName, const QString& newName) {
    // The new name goes to its sorted place rather than the old row, so the list stays in the same
    // order as the builder's list.
    ui::removeName(m_ingLst, oldName);
    ui::addSortedName(m_ingLst, newName);
    // The panel may still show the record under its old name, so it is cleared.
    ResetBrowser();
}

void DeleteIngFrm::onIngredientsLoaded(const QStringList& sortedNames) {
    // An empty table neither loads the window nor adds rows; loading waits for the first name.
    if (sortedNames.isEmpty()) return;
    // load runs before the names are added, so its reset comes first and does not touch the new
    // rows.
    if (!m_loaded) load();
    m_ingLst->addItems(sortedNames);
}

void DeleteIngFrm::onIngredientAdded(const QString& name) {
    // The first ingredient ever stored also loads the window, even when Ing.dat held none.
    if (!m_loaded) load();
    ui::addSortedName(m_ingLst, name);
}

void DeleteIngFrm::onIngredientRemoved(const QString& name) {
    ui::removeName(m_ingLst, name);
}

QString DeleteIngFrm::questionText(const QString& name) const {
    // The cook decides knowingly: recipes that use the ingredient can no longer be shown whole.
    const QString used = usedInRecipesText(name);
    const QString question = "Are you sure you want to delete " + name + "?";
    // The usage text and the question are separated by one blank line.
    return used.isEmpty() ? question : used + "\r\n\r\n" + question;
}

void DeleteIngFrm::onCountClicked() {
    // The button's caption becomes the current number of rows in the list.
    m_countCmd->setText(QString::number(m_ingLst->count()));
}

} // namespace saporel
