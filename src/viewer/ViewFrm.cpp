/*
 * Builds the viewer's controls at their design places, keeps the recipe list in step with the
 * book's signals, and turns each choice into a RecipeDraft whose lines are looked up against the
 * current ingredient records and summed into per-serving totals on the panel. Because a display
 * and a printout let window events run, a choice made during a display only sets a flag, and
 * ShowRecipe repeats the display once the running one ends. Edit and Print first call
 * refuseIncompleteDisplay, which shows the listed entry again when the display belongs to another
 * entry or to none. Print builds a PrintedRecipe from the draft and the panel's captions, then
 * sends it to the factory's surface, the default printer, or a PDF file the cook chooses. Delete
 * goes through the book, and the list changes only when the book's recipeRemoved signal arrives.
 */
#include "viewer/ViewFrm.h"

#include "common/SharedProcs.h"
#include "common/Text.h"
#include "model/CodePage.h"
#include "model/RecipeBook.h"
#include "store/RecipeDisplay.h"
#include "ui/ButtonFaces.h"
#include "ui/CookSettings.h"
#include "ui/Fonts.h"
#include "ui/FullLabelPanel.h"
#include "ui/Hourglass.h"
#include "ui/ImageButton.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"
#include "ui/NameLists.h"
#include "ui/NutritionPanel.h"
#include "ui/PainterPrintSurface.h"
#include "ui/PrintSurface.h"
#include "ui/Twips.h"
#include "ui/WorkWindowSize.h"
#include "viewer/RecipePrintout.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <iterator>
#include <optional>

namespace saporel {

namespace {

// Stored directions and the message texts break lines with CR LF pairs; directions are turned into
// single newlines before they are shown or printed.
const QString CrLf = QStringLiteral("\r\n");

// Written only after a PDF file has been written, so a cancelled or failed save never moves the
// dialog's starting folder.
constexpr const char* PdfFolderKey = "viewer/pdfFolder";

// Where the PDF save dialog opens: the folder of the last PDF saved, at first the cook's
// documents folder (XDG), the home folder when there is none.
QString pdfFolder() {
    const QString last = ui::cookSettings().value(PdfFolderKey).toString();
    // A remembered folder that has since been removed is passed over, so the dialog does not open
    // on a path that no longer exists.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

} // namespace

ViewFrm::ViewFrm(RecipeBook& book, QWidget* parent) : QWidget(parent), m_book(book) {
    setObjectName("ViewFrm");
    setFont(ui::defaultFont());
    resize(ui::twips(ui::WorkWindowWidth), ui::twips(ui::WorkWindowHeight));
    createControls();
    createImageButtons();

    // The image buttons are created after the other controls, so this chain can only be built once
    // both creation steps have run.
    QWidget* const order[] = {m_recipeLst, m_printImg,      m_editImg,     m_deleteImg,
                              m_rIngLst,   m_directionsTxt, m_fullLabelChk};
    // Starting at 1 links each widget to the one before it: seven widgets give six calls, running
    // from the recipe list through the three images, the lines and the directions to the full
    // label check.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Ctrl+P prints the recipe on view, as the Print image does.
    auto* print = new QShortcut(QKeySequence::Print, this);
    print->setContext(Qt::WindowShortcut);
    connect(print, &QShortcut::activated, this, [this] {
        // A window shortcut stays live even when the viewer is hidden; checking isVisible means
        // Ctrl+P prints only while the viewer is on view.
        if (isVisible()) onPrintClicked();
    });
    ui::focusOnShow(this, [this] { return m_recipeLst; });
}

ViewFrm::~ViewFrm() = default;

void ViewFrm::createControls() {
    m_frame = new QGroupBox(this);
    m_frame->setObjectName("ViewFrame");
    ui::placeTwips(m_frame, 105, 105, 10515, 7575);

    m_label1 = new QLabel(QStringLiteral("Select A Recipe"), m_frame);
    m_label1->setObjectName("Label1");
    m_label1->setFont(ui::uiFont("Arial", 12, true));
    ui::placeTwips(m_label1, 3465, 210, 2010, 330);

    m_recipeLst = new QComboBox(m_frame);
    m_recipeLst->setObjectName("RecipeLst");
    m_recipeLst->setFont(ui::uiFont("Arial", 9.75, true));
    m_recipeLst->setEditable(false);
    // Only the left, top and width come from the design; the height is the combo's own size hint,
    // so it follows the font.
    m_recipeLst->setGeometry(ui::twips(2520), ui::twips(525), ui::twips(4110), m_recipeLst->sizeHint().height());
    connect(m_recipeLst, &QComboBox::currentIndexChanged, this, &ViewFrm::onRecipeIndexChanged);
    // Both signals are needed: an index change shows a newly chosen entry, and an activation with
    // no index change (the entry already on view chosen again) shows it afresh. m_indexJustChanged
    // keeps one choice from being shown twice.
    connect(m_recipeLst, &QComboBox::activated, this, &ViewFrm::onRecipeActivated);
    connect(&m_book, &RecipeBook::recipesLoaded, this, [this](const QStringList& names) {
        // Each name is inserted in sorted order, so loading does not select or show anything.
        for (const QString& name : names)
            addRecipeName(name);
    });
    connect(&m_book, &RecipeBook::recipeAdded, this, &ViewFrm::addRecipeName);
    connect(&m_book, &RecipeBook::recipeRemoved, this, &ViewFrm::onRecipeRemoved);
    // An edited ingredient (or its renamed recipe lines) is shown afresh when the viewer next
    // comes into view, so that no message of the display comes up over another window.
    connect(&m_book, &RecipeBook::ingredientReplaced, this, [this] { m_displayStale = m_shown != Shown::Nothing; });
    connect(&m_book, &RecipeBook::ingredientRenamedInRecipes, this,
            [this] { m_displayStale = m_shown != Shown::Nothing; });
    m_recipeLst->installEventFilter(this);
    // The filter also watches the popup view, so a click or key in the open list marks the start
    // of a new choice too.
    m_recipeLst->view()->installEventFilter(this);

    m_titleLbl = new QLabel(m_frame);
    m_titleLbl->setObjectName("TitleLbl");
    m_titleLbl->setFont(ui::uiFont("Arial", 15.75, true));
    // Only the place is fixed; the label's size follows its text, through adjustSize after each
    // setText.
    ui::moveTwips(m_titleLbl, 1575, 945);

    m_rIngLst = new QListWidget(m_frame);
    m_rIngLst->setObjectName("R_IngLst");
    m_rIngLst->setFont(ui::uiFont("Arial", 9));
    ui::placeTwips(m_rIngLst, 1575, 1365, 5790, 2985);

    m_directionsTxt = new QPlainTextEdit(m_frame);
    m_directionsTxt->setObjectName("DirectionsTxt");
    m_directionsTxt->setReadOnly(true);
    m_directionsTxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the directions for the next control in the chain, rather than being typed into a
    // read-only box.
    m_directionsTxt->setTabChangesFocus(true);
    m_directionsTxt->setFont(ui::uiFont("Arial", 9));
    ui::placeTwips(m_directionsTxt, 1575, 4410, 5790, 2850);

    m_panel = new NutritionPanel(NutritionPanel::Variant::Viewer, m_frame);
    m_panel->createAdditionalInformation(m_frame);
    // Today's label for the lines shown (up to a missing ingredient, as the panel).
    m_fullLabel = new FullLabelPanel(NutritionPanel::Variant::Viewer, m_frame);
    m_fullLabel->setSource(m_panel, [this] {
        std::vector<std::string> stored;
        // Both bounds are needed: m_linesShown counts the lines shown, sub headings included, and
        // the draft's count keeps the index inside the vector. Example: when the third line's
        // ingredient is missing, m_linesShown is 2 and the label is built from the first two lines
        // only.
        for (int i = 0; i < m_linesShown && i < m_draft.lineCount(); ++i)
            stored.push_back(m_draft.lines[static_cast<std::size_t>(i)].stored);
        return labelOfLines(stored, m_book.ingredients(), m_book.nutrientFigures(), m_draft.servings);
    });
    connect(&m_book, &RecipeBook::nutrientFiguresChanged, m_fullLabel, &FullLabelPanel::refresh);
    m_fullLabelChk = createFullLabelCheck(m_frame, 7875, 7350, m_panel, m_fullLabel);

    // A hidden child of the panel that gets each stored line's text while a display runs;
    // ResetViewer empties it.
    m_invisLst = new QComboBox(m_panel);
    m_invisLst->setObjectName("InvisLst");
    m_invisLst->setVisible(false);
}

void ViewFrm::createImageButtons() {
    // Each image gets the same left edge, width and height; only its top differs, by about 570
    // twips from one image to the next.
    const struct {
        const char* name;
        ui::ButtonFace face;
        double top;
        void (ViewFrm::*action)();
    } buttons[] = {
        {"PrintImg", ui::ButtonFace::Print, 1365, &ViewFrm::onPrintClicked},
        {"EditImg", ui::ButtonFace::Edit, 1935, &ViewFrm::onEditClicked},
        {"DeleteImg", ui::ButtonFace::Delete, 2520, &ViewFrm::onDeleteClicked},
    };
    for (const auto& b : buttons) {
        auto* image = new ui::ImageButton(m_frame);
        image->setObjectName(b.name);
        image->setPixmap(ui::buttonFacePicture(b.face));
        image->setScaledContents(true);
        ui::placeTwips(image, 90, b.top, 1365, 330);
        connect(image, &ui::ImageButton::clicked, this, b.action);
        // These pointers feed the tab order and the border changes in the click handlers, so every
        // face in the table must set one of them.
        if (b.face == ui::ButtonFace::Print) m_printImg = image;
        if (b.face == ui::ButtonFace::Edit) m_editImg = image;
        if (b.face == ui::ButtonFace::Delete) m_deleteImg = image;
    }
}

void ViewFrm::load() {
    // A second call does nothing, so the list is never filled twice from the stored recipes.
    if (m_loaded) return;
    m_loaded = true;
    // The stored recipes become the book's table and, through its signal, the list; the list
    // selects nothing.
    m_book.parseRecipes();
    // The viewer is centred across its screen with its top edge at 0. Example: a 1920-pixel screen
    // and a 1200-pixel window give x = 360. Without a screen, the window's own width is used,
    // which gives x = 0.
    const int screenWidth = screen() ? screen()->geometry().width() : width();
    move((screenWidth - width()) / 2, 0);
    ResetViewer();
}

void ViewFrm::addRecipeName(const QString& name) {
    ui::addSortedName(m_recipeLst, name);
}

void ViewFrm::removeRecipeName(const QString& name) {
    // Names are trimmed of spaces and compared without regard to case, so " Stew " matches an
    // entry "stew".
    const std::string wanted = trimSpaces(saporel::fromQString(name));
    bool removedShown = false;
    {
        // Removing the chosen entry must not make the list choose (and show) a neighbour.
        const QSignalBlocker blocker(m_recipeLst);
        // Walking backwards keeps the indices still to be checked valid after each removeItem, and
        // every matching entry goes, duplicates included.
        for (int i = m_recipeLst->count() - 1; i >= 0; --i) {
            if (!equalsIgnoreCase(trimSpaces(saporel::fromQString(m_recipeLst->itemText(i))), wanted)) continue;
            if (i == m_recipeLst->currentIndex()) removedShown = true;
            m_recipeLst->removeItem(i);
        }
        // This happens inside the blocker as well, so no index-change signal fires; the display is
        // emptied explicitly just below.
        if (removedShown) m_recipeLst->setCurrentIndex(-1);
    }
    if (removedShown) {
        // A recipe that is no longer stored is not left on view.
        ResetViewer();
        // With Nothing on view, the next Edit or Print shows the listed entry first, through
        // refuseIncompleteDisplay.
        m_shown = Shown::Nothing;
        m_shownName.clear();
        m_missingIngredient.clear();
    }
}

void ViewFrm::onRecipeRemoved(const QString& name) {
    removeRecipeName(name);
    // Signals fire here again, so the first entry is shown when the index actually changes.
    // Example: with entry 2 on view and entry 0 removed, the blocked removal leaves the index at
    // 1, and setting 0 shows the first recipe. With entry 0 on view and a later entry removed,
    // nothing changes and the display stays.
    if (m_recipeLst->count() > 0) m_recipeLst->setCurrentIndex(0);
}

void ViewFrm::showFirstRecipe() {
    // When the first entry is already chosen, the index does not change, no signal fires and
    // nothing is shown again.
    if (m_recipeLst->count() > 0) m_recipeLst->setCurrentIndex(0);
}

void ViewFrm::ResetViewer() {
    // Only the controls and the running totals are cleared; m_draft, m_shown and m_linesShown stay
    // as they are, so callers that start or drop a display reset those themselves.
    m_frame->setTitle(QString());
    m_panel->ClearPanel();
    m_fullLabel->clearLabel();
    m_titleLbl->clear();
    m_titleLbl->adjustSize();
    m_viewerTotals = NutritionTotals{};
    m_invisLst->clear();
    m_rIngLst->clear();
    m_directionsTxt->clear();
    m_directionsTxt->setFont(ui::uiFont("Arial", 9));
}

std::string ViewFrm::FindRecipeBody(const QString& name) const {
    // displayChosenRecipe reads an empty body as meaning that no recipe by that name is stored.
    return saporel::FindRecipeBody(m_book.recipes(), saporel::fromQString(name));
}

void ViewFrm::FindLineIngredient(std::string_view name) {
    // The flag is cleared first, so a failed lookup never leaves the previous line's record marked
    // as found; m_lineIngredient keeps that older record but must not be used.
    m_lineIngredientFound = false;
    const long found = saporel::FindLineIngredient(m_book.ingredients(), name);
    // A negative index means that no ingredient record matches the name.
    if (found < 0) return;
    m_lineIngredient = m_book.ingredients()[static_cast<std::size_t>(found)];
    m_lineIngredientFound = true;
}

bool ViewFrm::eventFilter(QObject* watched, QEvent* event) {
    // The Delete key on the recipe list does what the Delete image does.
    if (watched == m_recipeLst && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Only the combo itself takes Delete this way, and the key is consumed, so the list never
        // sees it.
        onDeleteClicked();
        return true;
    }
    // Every choice the cook makes starts with one of these; what follows is one choice.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // The flag then stays true only between the index change and the activation of this same
        // choice.
        m_indexJustChanged = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ViewFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a display marked stale by an ingredient change is redone; an ordinary show leaves the
    // view as it was.
    if (!m_displayStale) return;
    m_displayStale = false;
    ShowRecipe();
}

void ViewFrm::onRecipeIndexChanged(int) {
    // Example: when the cook picks another entry, this sets the flag and shows it; the activation
    // that follows sees the flag, clears it and returns. When the cook picks the entry already on
    // view, there is no index change, the press has cleared the flag, and the activation shows it
    // again.
    m_indexJustChanged = true;
    ShowRecipe();
}

void ViewFrm::onRecipeActivated(int) {
    // A choice of another entry was shown by the index change; choosing the entry on view
    // again changes no index and shows it afresh here.
    if (m_indexJustChanged) {
        m_indexJustChanged = false;
        return;
    }
    ShowRecipe();
}

void ViewFrm::ShowRecipe() {
    // Window events run while the lines are split; a choice made meanwhile is shown once this
    // display is complete, never inside it.
    if (m_displaying) {
        m_displayAgain = true;
        return;
    }
    m_displaying = true;
    // Example: the cook picks A, then picks B and C while A's lines are being read. Both nested
    // calls only set m_displayAgain, and one more pass after A shows whatever the list now holds,
    // C.
    do {
        m_displayAgain = false;
        displayChosenRecipe();
    } while (m_displayAgain);
    m_displaying = false;
}

void ViewFrm::displayChosenRecipe() {
    // Held in an optional so the hourglass can be dropped before a message box waits for the cook;
    // otherwise it goes when the display returns.
    std::optional<ui::HourglassGuard> hourglass(std::in_place, this);
    // Whichever way the display ends, today's label shows the lines it got to.
    struct RefreshAtEnd {
        FullLabelPanel* label;
        ~RefreshAtEnd() { label->refresh(); }
    } refreshAtEnd{m_fullLabel};
    ResetViewer();
    // A recipe without ingredient lines hands the builder zero totals, not the last recipe's.
    m_draft = RecipeDraft{};
    m_linesShown = 0;
    m_shown = Shown::Nothing;
    m_missingIngredient.clear();
    const QString chosen = m_recipeLst->currentText();
    m_shownName = chosen;
    // With no entry chosen, the display stays empty and m_shownName is empty too, so it still
    // matches the list.
    if (chosen.isEmpty()) return;

    m_titleLbl->setText(chosen);
    m_titleLbl->adjustSize();

    const std::string body = FindRecipeBody(chosen);
    // Empty when no body was found or the body lacks what a draft needs.
    std::optional<RecipeDraft> stored = draftOfStoredRecipe(saporel::fromQString(chosen), body);
    if (!stored) {
        // Clears the title set above, so an unreadable recipe leaves a fully empty display.
        ResetViewer();
        m_shown = Shown::Unreadable;
        hourglass.reset();
        const QString why = body.empty() ? QStringLiteral("There is no stored recipe named ") + chosen + "."
                                         : QStringLiteral("The stored text of ") + chosen + " is damaged.";
        ui::showMessage(this, "Error",
                        QStringLiteral("Unable to load this recipe.") + CrLf + why + CrLf +
                            "To correct problem, delete this recipe and enter it again.",
                        ui::MsgIcon::Exclamation);
        return;
    }

    m_draft = std::move(*stored);
    m_servingsText = saporel::toQString(m_draft.servingsText);
    const float servings = m_draft.servings;
    m_viewedServings = servings;
    // For example, a servings text of "4" shows "makes 4 servings".
    m_panel->label("lbl1M")->setText(QStringLiteral("makes ") + m_servingsText + " servings");

    // The draft is this display's own copy: the book may change while window events run.
    const RecipeDraft draft = m_draft;
    for (const RecipeLine& line : draft.lines) {
        m_invisLst->addItem(saporel::toQString(line.stored));
        // Keeps the window answering while long recipes load; a choice made meanwhile reaches
        // ShowRecipe, which only sets m_displayAgain.
        QCoreApplication::processEvents();
    }

    for (const RecipeLine& shown : draft.lines) {
        const ViewerLine line = readViewerLine(shown.stored);
        if (line.subHeading) {
            m_rIngLst->addItem(saporel::toQString(line.displayText));
            // Sub headings count as shown lines, so m_linesShown indexes m_draft.lines directly in
            // printedRecipe and in the label's source.
            ++m_linesShown;
            QFont bold = m_rIngLst->font();
            bold.setBold(true);
            m_rIngLst->item(m_rIngLst->count() - 1)->setFont(bold);
            continue;
        }
        FindLineIngredient(line.name);
        if (!m_lineIngredientFound) {
            m_shown = Shown::MissingIngredient;
            // The trimmed name is kept for the message and for Edit's later refusal.
            m_missingIngredient = saporel::toQString(trimSpaces(line.name));
            hourglass.reset();
            ui::showMessage(this, "Error",
                            QStringLiteral("Unable to load this recipe.") + CrLf +
                                "Could not find one of the ingrediants, (" + m_missingIngredient + ")" + CrLf +
                                "To correct problem, delete this recipe " + "and enter it again.",
                            ui::MsgIcon::Exclamation);
            // What the cook wrote stays readable: the directions are shown, and the panel and
            // the lines stop at the missing ingredient.
            showDirections();
            return;
        }
        const float quantity = QuantityValue(line.quantityText);
        m_rIngLst->addItem(saporel::toQString(line.displayText));
        ++m_linesShown;
        // Totals are summed line by line and the panel is redrawn after each one, so a display
        // that stops early still shows the partial totals.
        AccumulateLine(m_viewerTotals, m_lineIngredient, line.measure, quantity, servings);
        m_panel->ShowTotals(m_viewerTotals);
        // Set only once an ingredient line has been summed; a recipe with sub headings only keeps
        // hasTotals false, and the printout then uses default captions for the figures.
        m_draft.hasTotals = true;
        m_draft.totals = m_viewerTotals;
    }

    showDirections();
    // Additional Information and Complete are reached only when every line has found its
    // ingredient.
    m_panel->ShowAdditionalInformation();
    m_shown = Shown::Complete;
}

bool ViewFrm::refuseIncompleteDisplay(const QString& action) {
    // The entry on view may have been chosen with its handler held back; show it first.
    if (m_shownName != m_recipeLst->currentText() || m_shown == Shown::Nothing) ShowRecipe();
    // A missing ingredient is not refused here: Print prints the lines before it, and Edit refuses
    // it on its own.
    if (m_shown == Shown::Unreadable) {
        ui::showMessage(this, "Error",
                        QStringLiteral("Unable to %1 this recipe.").arg(action) + CrLf +
                            "Its stored text could not be read.",
                        ui::MsgIcon::Exclamation);
        return true;
    }
    return false;
}

void ViewFrm::onDeleteClicked() {
    // Deleting while a display runs could remove the recipe being read, so the click is ignored.
    if (m_displaying) return;
    const QString name = m_recipeLst->currentText();
    if (name.isEmpty()) {
        ui::showMessage(this, "No Recipes", "There are no recipes to delete.", ui::MsgIcon::Exclamation);
        return;
    }
    // The raised border marks the image as pressed while the question is open; it is reset on
    // every path after this.
    m_deleteImg->setBorderStyle(1);
    const ui::MsgResult answer = ui::showMessage(this, "Delete?", "Are you sure you want to delete " + name + "?",
                                                 ui::MsgIcon::Question, ui::MsgButtons::YesNoDefaultNo);
    if (answer == ui::MsgResult::Yes) {
        // The recipe stays stored, listed and shown unless the file was rewritten. On success
        // the book's signal takes the entry out of the list and shows the first recipe left.
        const FileResult result = m_book.removeRecipe(saporel::fromQString(name));
        if (!result) {
            ui::showFileFailure(this, "Recipe File", ui::DataFile::Recipes, m_book.recipeFile(), result.reason,
                                name + " has not been deleted.");
        }
    }
    m_deleteImg->setBorderStyle(0);
}

void ViewFrm::onEditClicked() {
    if (m_displaying) return;
    if (m_recipeLst->currentText().isEmpty()) {
        ui::showMessage(this, "No Recipes", "There are no recipes to edit.", ui::MsgIcon::Exclamation);
        return;
    }
    if (refuseIncompleteDisplay(QStringLiteral("edit"))) return;
    // Handing over a partial draft would drop the lines after the missing ingredient, so Edit
    // stops here.
    if (m_shown == Shown::MissingIngredient) {
        // Lines after the missing ingredient have no shown text; the builder gets none of them.
        ui::showMessage(this, "Error",
                        QStringLiteral("Unable to edit this recipe.") + CrLf +
                            "Could not find one of the ingrediants, (" + m_missingIngredient + ")" + CrLf +
                            "Enter that ingredient again, or delete this recipe and enter it again.",
                        ui::MsgIcon::Exclamation);
        return;
    }
    m_editImg->setBorderStyle(1);
    handOverToBuilder();
    m_editImg->setBorderStyle(0);
}

void ViewFrm::showDirections() {
    // Each CR LF pair becomes one newline, so no line break is doubled in the text box.
    m_directionsTxt->setPlainText(saporel::toQString(m_draft.directions).replace(CrLf, QStringLiteral("\n")));
}

void ViewFrm::handOverToBuilder() {
    // Receivers get the draft that the lists and the panel show, with the totals of the lines
    // shown.
    emit editRequested(m_draft);
}

PrintedRecipe ViewFrm::printedRecipe() const {
    PrintedRecipe recipe;
    recipe.title = saporel::toQString(m_draft.name);
    // The panel's fixed captions as it shows them; the recipe's own figures from the draft.
    for (const printout::PanelLabel& label : printout::panelLabels()) {
        const QString name = QString::fromLatin1(label.objectName);
        // Labels the panel does not have are left out, and the figures loop below skips them too.
        if (const QLabel* shown = m_panel->label(name)) recipe.captions.insert(name, shown->text());
    }
    // With no ingredient line summed, default captions are used in place of the previous recipe's
    // figures.
    const PanelCaptions figures = m_draft.hasTotals ? totalsCaptions(m_draft.totals) : PanelCaptions{};
    const std::pair<const char*, const std::string*> values[] = {
        {"lblCals", &figures.lblCals}, {"lblFCals", &figures.lblFCals}, {"lblFg", &figures.lblFg},
        {"lblFP", &figures.lblFP},     {"lblCg", &figures.lblCg},       {"lblCP", &figures.lblCP},
        {"lblSg", &figures.lblSg},     {"lblSP", &figures.lblSP},       {"lblTCg", &figures.lblTCg},
        {"lblTCP", &figures.lblTCP},   {"lblPg", &figures.lblPg},
    };
    for (const auto& [name, value] : values) {
        // Only captions already taken from the panel are replaced, so the printed figures come
        // from m_draft.totals rather than from the panel's text.
        if (recipe.captions.contains(QString::fromLatin1(name)))
            recipe.captions.insert(QString::fromLatin1(name), saporel::toQString(*value));
    }
    // Rebuilt from the draft in the same form the display writes to lbl1M.
    recipe.captions.insert(QStringLiteral("lbl1M"),
                           QStringLiteral("makes ") + saporel::toQString(m_draft.servingsText) + " servings");
    // Additional Information follows a complete display only.
    AdditionalInformation info;
    if (m_shown == Shown::Complete)
        info = computeAdditionalInformation(figures.lblCals, figures.lblFCals, figures.lblTCg, figures.lblPg);
    // All three captions are always set, empty unless info.shown, so the printout never uses
    // whatever the panel last showed there.
    recipe.captions.insert(QStringLiteral("Label20"), info.shown ? saporel::toQString(info.fat) : QString());
    recipe.captions.insert(QStringLiteral("Label21"), info.shown ? saporel::toQString(info.carbs) : QString());
    recipe.captions.insert(QStringLiteral("Label22"), info.shown ? saporel::toQString(info.protein) : QString());
    // The label on show is the label printed.
    if (m_fullLabelChk->isChecked()) {
        // Refreshed first, so the printed label matches the figures of the current ingredient
        // records.
        m_fullLabel->refresh();
        // Captures the label widget itself; the printout calls it to draw the label in place of
        // the design's panel.
        recipe.fullLabel = [label = m_fullLabel](ui::PrintSurface& page, double left, double top) {
            label->printOn(page, left, top);
        };
    }
    // The lines shown: all of them, or those before an ingredient that is no longer stored.
    for (int i = 0; i < m_linesShown; ++i) {
        const RecipeLine& shown = m_draft.lines[static_cast<std::size_t>(i)];
        PrintedRecipe::Line line;
        line.text = saporel::toQString(shown.shown);
        // Boldness comes from the stored line, so sub headings print in bold, as they appear in
        // the list.
        line.bold = isSubHeadingLine(shown.stored);
        recipe.lines.append(line);
    }
    // The same CR LF conversion as on screen, so the printed text wraps at the same typed breaks.
    recipe.directions = saporel::toQString(m_draft.directions).replace(CrLf, QStringLiteral("\n"));
    return recipe;
}

void ViewFrm::onPrintClicked() {
    // One printout at a time: the page lets window events run while it is composed.
    if (m_printing || m_displaying) return;
    if (m_recipeLst->currentText().isEmpty()) {
        ui::showMessage(this, "No Recipes", "There are no recipes to print.", ui::MsgIcon::Exclamation);
        return;
    }
    if (refuseIncompleteDisplay(QStringLiteral("print"))) return;
    // Set before the page is composed, so a Ctrl+P or click that arrives while events run returns
    // at the guard above.
    m_printing = true;
    m_printImg->setBorderStyle(1);
    const PrintedRecipe recipe = printedRecipe();
    if (m_printSurfaceFactory) {
        // The surface is the caller's; when the factory returns null, nothing is printed and no
        // message is shown.
        if (ui::PrintSurface* surface = m_printSurfaceFactory()) printOn(*surface, recipe);
    } else {
        printOnDefaultPrinter(recipe);
    }
    m_printImg->setBorderStyle(0);
    m_printing = false;
}

bool ViewFrm::printOn(ui::PrintSurface& surface, const PrintedRecipe& recipe) {
    const ui::HourglassGuard hourglass(this);
    // The page lets events run through this callback while it is composed; m_printing keeps that
    // from starting another printout.
    return printRecipePage(surface, recipe, [] { QCoreApplication::processEvents(); });
}

void ViewFrm::printOnDefaultPrinter(const PrintedRecipe& recipe) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        // With no default printer, the PDF file is offered instead of an error alone.
        offerPdf(recipe, QStringLiteral("There is no default printer, so the recipe cannot be printed."));
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(recipe.title);
    ui::PainterPrintSurface surface(printer);
    // When the printer cannot be started, the PDF is offered with that printer's name in the
    // reason.
    if (!surface.begin()) {
        offerPdf(recipe, QStringLiteral("The printer %1 could not be started.").arg(info.printerName()));
        return;
    }
    // A failure after printing has started brings a message only; no PDF is offered, because part
    // of the page may already have gone to the printer.
    if (!printOn(surface, recipe))
        ui::showMessage(this, "Printer",
                        QStringLiteral("The printer %1 reported a problem.").arg(info.printerName()) + CrLf +
                            "The recipe may not have been printed.",
                        ui::MsgIcon::Critical);
}

void ViewFrm::offerPdf(const PrintedRecipe& recipe, const QString& why) {
    const ui::MsgResult answer = ui::showMessage(
        this, "No Printer", why + CrLf + CrLf + "Would you like to save the recipe as a PDF file instead?",
        ui::MsgIcon::Question, ui::MsgButtons::YesNo);
    if (answer != ui::MsgResult::Yes) return;
    QString suggested = recipe.title;
    suggested.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    QFileDialog dialog(this, QStringLiteral("Save Recipe as PDF"), pdfFolder(), QStringLiteral("PDF files (*.pdf)"));
    dialog.setObjectName("SavePdfDlg");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets .pdf appended.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested + ".pdf");
    // Cancelling, or accepting with no file, leaves without writing anything or showing a message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString file = dialog.selectedFiles().constFirst();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(recipe.title);
    ui::PainterPrintSurface surface(printer);
    // When begin fails, printOn is not called; both failures give the same message.
    if (!surface.begin() || !printOn(surface, recipe)) {
        ui::showMessage(this, "Printer", QStringLiteral("The PDF file %1 could not be written.").arg(file),
                        ui::MsgIcon::Critical);
        return;
    }
    ui::cookSettings().setValue(PdfFolderKey, QFileInfo(file).absolutePath());
}

} // namespace saporel
