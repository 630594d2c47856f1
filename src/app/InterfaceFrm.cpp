#include "app/InterfaceFrm.h"

#include "app/Artwork.h"
#include "browser/DeleteIngFrm.h"
#include "builder/CalcFrm.h"
#include "common/Text.h"
#include "model/CodePage.h"
#include "ui/HelpWindows.h"
#include "ui/ImageButton.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"
#include "ui/Twips.h"
#include "viewer/ViewFrm.h"
#include "wizard/frmIngrediant.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <filesystem>

namespace saporel {

namespace {

constexpr double HoldPicHeight = 660;
constexpr double TopPicWidth = 10725;
constexpr double TopPicHeight = 645;
const QColor MainBackColour(0xC0, 0xC0, 0xC0);

} // namespace

InterfaceFrm::InterfaceFrm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("InterfaceFrm");
    setWindowIcon(artwork::windowIcon());

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, MainBackColour);
    client->setPalette(pal);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_holdPic = new QWidget(client);
    m_holdPic->setObjectName("HoldPic");
    m_holdPic->setFixedHeight(ui::twips(HoldPicHeight));
    layout->addWidget(m_holdPic);

    m_workArea = new QWidget(client);
    m_workArea->setObjectName("WorkArea");
    layout->addWidget(m_workArea, 1);
    setCentralWidget(client);

    createToolbar();

    // Created once, never closed while the program runs; their load handlers run in load().
    m_wizard = new frmIngrediant(m_book, m_workArea);
    m_calcFrm = new CalcFrm(m_book, m_workArea);
    m_deleteIngFrm = new DeleteIngFrm(m_book, m_workArea);
    m_viewFrm = new ViewFrm(m_book, m_workArea);
    for (QWidget* w : {static_cast<QWidget*>(m_wizard), static_cast<QWidget*>(m_calcFrm),
                       static_cast<QWidget*>(m_deleteIngFrm), static_cast<QWidget*>(m_viewFrm)})
        w->hide();

    // The questions about renaming or deleting an ingredient count the recipe being built.
    m_book.setUnsavedRecipeCheck(
        [this](std::string_view name) { return m_calcFrm->linesNameIngredient(std::string(name)); });

    // The browser's Edit: the wizard comes into view, as by AIimg, filled with the record.
    connect(m_deleteIngFrm, &DeleteIngFrm::editRequested, this, [this](int index) {
        // A half-entered ingredient in the wizard is not replaced without a word.
        if (m_wizard->hasWorkInProgress()) {
            const QString name =
                saporel::toQString(trimSpaces(m_book.ingredients()[static_cast<std::size_t>(index)].Name));
            const QString what = m_wizard->editing() ? "The changes to the ingredient you are editing have not been "
                                                       "stored."
                                                     : "The new ingredient you are entering has not been stored.";
            if (ui::showMessage(this, "Edit Ingredient?", what + "\r\nEdit " + name + " and lose it?",
                                ui::MsgIcon::Question, ui::MsgButtons::YesNoDefaultNo) != ui::MsgResult::Yes)
                return;
        }
        onAIimgClicked();
        m_wizard->editIngredient(index);
    });
    // The eight figures are kept in memory when their file cannot be written; the cook hears of it.
    connect(&m_book, &RecipeBook::nutrientFileNotWritten, this, [this](const QString& reason) {
        ui::showMessage(this, "Nutrient File",
                        "The file Nutrients.dat could not be written:\r\n" + reason +
                            "\r\nThe figures of the full label are kept until Saporel ends and written with the next "
                            "change.",
                        ui::MsgIcon::Exclamation);
    });
    // The viewer's Edit: the builder comes into view, as by ARimg, and takes the recipe over.
    connect(m_viewFrm, &ViewFrm::editRequested, this, [this](const RecipeDraft& draft) {
        showBuilder();
        m_calcFrm->takeOverRecipe(draft);
    });
}

InterfaceFrm::~InterfaceFrm() = default;

void InterfaceFrm::createToolbar() {
    m_holdPic->setAutoFillBackground(true);
    QPalette pal = m_holdPic->palette();
    pal.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    m_holdPic->setPalette(pal);

    m_topPic = new QWidget(m_holdPic);
    m_topPic->setObjectName("TopPic");
    ui::placeTwips(m_topPic, 0, 0, TopPicWidth, TopPicHeight);

    m_arImg = createToolbarImage("ARimg", 105, 1950, 630);
    m_vImg = createToolbarImage("Vimg", 2105, 1890, 570);
    m_aiImg = createToolbarImage("AIimg", 4060, 1890, 570);
    m_siImg = createToolbarImage("SIimg", 6015, 1890, 570);
    m_quitImg = createToolbarImage("QuitImg", 9975, 615, 570);
    m_arImg->setBorderStyle(1);

    connect(m_arImg, &ui::ImageButton::clicked, this, &InterfaceFrm::onARimgClicked);
    connect(m_vImg, &ui::ImageButton::clicked, this, &InterfaceFrm::onVimgClicked);
    connect(m_aiImg, &ui::ImageButton::clicked, this, &InterfaceFrm::onAIimgClicked);
    connect(m_siImg, &ui::ImageButton::clicked, this, &InterfaceFrm::onSIimgClicked);
    connect(m_quitImg, &ui::ImageButton::clicked, this, &InterfaceFrm::onQuitImgClicked);

    // Every image is reachable from the keyboard too, in toolbar order; the tooltip names the
    // action and its key.
    const struct {
        ui::ImageButton* image;
        const char* action;
        QKeySequence keys;
    } shortcuts[] = {
        {m_arImg, "Analyze a new recipe", QKeySequence(Qt::CTRL | Qt::Key_1)},
        {m_vImg, "View, print or edit stored recipes", QKeySequence(Qt::CTRL | Qt::Key_2)},
        {m_aiImg, "Add a new ingredient", QKeySequence(Qt::CTRL | Qt::Key_3)},
        {m_siImg, "View or delete a stored ingredient", QKeySequence(Qt::CTRL | Qt::Key_4)},
        {m_quitImg, "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& s : shortcuts) {
        s.image->setToolTip(QStringLiteral("%1 (%2)").arg(s.action, s.keys.toString(QKeySequence::NativeText)));
        auto* shortcut = new QShortcut(s.keys, this);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, s.image, &ui::ImageButton::clicked);
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, &InterfaceFrm::onHelpKey);
}

void InterfaceFrm::onHelpKey() {
    // The help of the window or step in view.
    if (QApplication::activeModalWidget()) return;
    if (m_viewFrm->isVisible()) {
        openHelp("ViewHelp", m_viewFrm);
        return;
    }
    if (m_deleteIngFrm->isVisible()) {
        openHelp("BrowseHelp", m_deleteIngFrm);
        return;
    }
    if (m_calcFrm->isVisible())
        m_calcFrm->showHelp();
    else if (m_wizard->isVisible())
        m_wizard->showHelp();
}

ui::ImageButton* InterfaceFrm::createToolbarImage(const char* name, double left, double width, double height) {
    auto* image = new ui::ImageButton(m_topPic);
    image->setObjectName(name);
    ui::placeTwips(image, left, 10, width, height);
    image->setPixmap(artwork::toolbarPicture(name, image->size(), image->devicePixelRatioF()));
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

void InterfaceFrm::load() {
    if (m_loaded) return;
    m_loaded = true;

    setWindowTitle(" Saporel ");
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) setGeometry(s->geometry());

    // Centred once, on the width the strip has now; a later resize does not move it.
    m_topPic->move((width() - m_topPic->width()) / 2, 0);

    // The data files are fixed in the directory the program started in.
    m_book.setIngredientFile(std::filesystem::absolute("Ing.dat"));
    m_book.setRecipeFile(std::filesystem::absolute("Recipe.Dat"));
    m_book.setNutrientFile(std::filesystem::absolute("Nutrients.dat"));

    m_wizard->load();
    m_calcFrm->load();

    // Both ingredient lists fill themselves from the book's signal.
    const FileResult ingredients = m_book.loadIngredients();
    if (!ingredients)
        ui::showMessage(this, "Ingredient File",
                        QString("The ingredient file Ing.dat could not be read:\r\n%1")
                            .arg(QString::fromStdString(ingredients.reason)),
                        ui::MsgIcon::Critical);

    // The eight figures of the full label; a damaged file costs only what cannot be read.
    const NutrientFileReport figures = m_book.loadNutrientFigures();
    if (!figures.read)
        ui::showMessage(this, "Nutrient File",
                        QString("The file Nutrients.dat could not be read:\r\n%1\r\n"
                                "The full label shows no figures beyond the six of the ingredients.")
                            .arg(QString::fromStdString(figures.read.reason)),
                        ui::MsgIcon::Exclamation);
    else if (figures.damaged())
        ui::showMessage(this, "Nutrient File",
                        QString("The file Nutrients.dat is damaged or is not Saporel's: %1 of its lines could not "
                                "be read.\r\nEvery figure that could be read is used; the rest is dropped at the "
                                "next change of an ingredient's figures.")
                            .arg(figures.unreadLines),
                        ui::MsgIcon::Exclamation);

    const FileResult recipes = m_book.loadRecipeText();
    if (!recipes)
        ui::showMessage(
            this, "Recipe File",
            QString("The recipe file Recipe.Dat could not be read:\r\n%1").arg(QString::fromStdString(recipes.reason)),
            ui::MsgIcon::Critical);

    m_viewFrm->load();
}

void InterfaceFrm::showAfterSplash() {
    showMaximized();
    showWork(m_calcFrm);
}

template <typename Window> void InterfaceFrm::showWork(Window* w) {
    if (!w->isLoaded()) w->load();
    const bool inView = w->isVisible();
    w->show();
    w->raise();
    // Showing puts the keys on the window's first control; a window already in view gets the
    // same, so the shortcut to a window always lands in the same place.
    if (inView) ui::focusEntryControl(w);
}

template <typename Window> void InterfaceFrm::hideWork(Window* w) {
    if (!w->isLoaded()) w->load(); // a window loaded by a hide stays hidden
    w->hide();
}

void InterfaceFrm::setActiveImage(ui::ImageButton* active) {
    for (ui::ImageButton* image : {m_arImg, m_vImg, m_aiImg, m_siImg})
        image->setBorderStyle(image == active ? 1 : 0);
}

void InterfaceFrm::showBuilder() {
    onARimgClicked();
}

bool InterfaceFrm::mayLeaveWizard() {
    if (!m_wizard->isVisible() || !m_wizard->editing()) return true;
    return ui::showMessage(this, "Leave the Edit?",
                           "The changes to the ingredient you are editing have not been stored.\r\n"
                           "Leave the wizard and lose them?",
                           ui::MsgIcon::Question, ui::MsgButtons::YesNoDefaultNo) == ui::MsgResult::Yes;
}

void InterfaceFrm::onARimgClicked() {
    if (!mayLeaveWizard()) return;
    setActiveImage(m_arImg);
    hideWork(m_deleteIngFrm);
    hideWork(m_viewFrm);
    hideWork(m_wizard);
    showWork(m_calcFrm);
}

void InterfaceFrm::onVimgClicked() {
    if (!mayLeaveWizard()) return;
    setActiveImage(m_vImg);
    hideWork(m_deleteIngFrm);
    hideWork(m_wizard);
    hideWork(m_calcFrm);
    showWork(m_viewFrm);
    if (!m_recipeViewerOpened) {
        // The first opening shows the recipe whose name sorts first; later openings keep
        // whatever the viewer shows.
        m_viewFrm->showFirstRecipe();
    }
    m_recipeViewerOpened = true;
}

void InterfaceFrm::onAIimgClicked() {
    setActiveImage(m_aiImg);
    hideWork(m_deleteIngFrm);
    hideWork(m_calcFrm);
    hideWork(m_viewFrm);
    showWork(m_wizard);
}

void InterfaceFrm::onSIimgClicked() {
    if (!mayLeaveWizard()) return;
    setActiveImage(m_siImg);
    showWork(m_deleteIngFrm);
    hideWork(m_viewFrm);
    hideWork(m_wizard);
    hideWork(m_calcFrm);
}

void InterfaceFrm::onQuitImgClicked() {
    m_quitImg->setBorderStyle(1);
    close();
}

void InterfaceFrm::closeEvent(QCloseEvent* event) {
    // Nothing to write: every change reached its file when it was made. Only what is half
    // entered would be lost, so the cook is asked first, with No as the answer Enter gives.
    const bool recipe = m_calcFrm->hasWorkInProgress();
    const bool ingredient = m_wizard->hasWorkInProgress();
    if (recipe || ingredient) {
        const QString what = recipe && ingredient ? "The recipe you are building and the new ingredient you are "
                                                    "entering have not been saved."
                             : recipe             ? "The recipe you are building has not been saved."
                                                  : "The new ingredient you are entering has not been stored.";
        const QString question = recipe && ingredient ? "Quit and lose them?" : "Quit and lose it?";
        if (ui::showMessage(this, "Quit?", what + "\r\n" + question, ui::MsgIcon::Question,
                            ui::MsgButtons::YesNoDefaultNo) != ui::MsgResult::Yes) {
            m_quitImg->setBorderStyle(0);
            event->ignore();
            return;
        }
    }
    event->accept();
    for (QWidget* w : {static_cast<QWidget*>(m_wizard), static_cast<QWidget*>(m_calcFrm),
                       static_cast<QWidget*>(m_deleteIngFrm), static_cast<QWidget*>(m_viewFrm)})
        w->hide();
    emit unloaded();
}

} // namespace saporel
