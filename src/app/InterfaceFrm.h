#pragma once
// The main window: the picture toolbar (HoldPic, TopPic and its five images) and, below it,
// the four work windows as child windows, one in view at a time. It owns the RecipeBook that
// every work window shares and runs the start-up load: wizard, builder, Ing.dat into the book
// (whose signal fills both ingredient lists), Recipe.Dat into the recipe text, then the viewer,
// whose load parses it.
//
// A test starts a program in a directory of its own with exactly:
//   QDir::setCurrent(dir); InterfaceFrm w; w.load(); w.showAfterSplash();

#include "model/RecipeBook.h"

#include <QMainWindow>
#include <QString>

namespace saporel {

class CalcFrm;
class ViewFrm;
class frmIngrediant;
class DeleteIngFrm;
namespace ui {
class ImageButton;
}

class InterfaceFrm : public QMainWindow {
    Q_OBJECT
  public:
    explicit InterfaceFrm(QWidget* parent = nullptr); // shows and reads nothing
    ~InterfaceFrm() override;

    void load();            // the main window's load, on the data files of the current directory
    void showAfterSplash(); // shows the main window and the recipe builder

    RecipeBook& book() { return m_book; }
    CalcFrm* calcFrm() { return m_calcFrm; }
    ViewFrm* viewFrm() { return m_viewFrm; }
    frmIngrediant* ingredientWizard() { return m_wizard; }
    DeleteIngFrm* deleteIngFrm() { return m_deleteIngFrm; }

    // The parent of the four work windows: the client area below the toolbar strip.
    QWidget* workArea() const { return m_workArea; }
    bool RecipeViewerOpened() const { return m_recipeViewerOpened; }

    void showBuilder(); // what a click on ARimg does (the viewer's Edit uses it)

  signals:
    // The main window was unloaded (Quit or its title bar): the program ends.
    void unloaded();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createToolbar();
    ui::ImageButton* createToolbarImage(const char* name, double left, double width, double height);
    void setActiveImage(ui::ImageButton* active);

    // Leaving the wizard during an edit drops the edit: the cook is asked first. False keeps the
    // wizard in view.
    bool mayLeaveWizard();
    void onARimgClicked();
    void onVimgClicked();
    void onAIimgClicked();
    void onSIimgClicked();
    void onQuitImgClicked();
    void onHelpKey();

    template <typename Window> void showWork(Window* w);
    template <typename Window> void hideWork(Window* w);

    RecipeBook m_book;
    bool m_recipeViewerOpened = false;
    bool m_loaded = false;

    QWidget* m_holdPic = nullptr;
    QWidget* m_topPic = nullptr;
    QWidget* m_workArea = nullptr;
    ui::ImageButton* m_arImg = nullptr;
    ui::ImageButton* m_vImg = nullptr;
    ui::ImageButton* m_aiImg = nullptr;
    ui::ImageButton* m_siImg = nullptr;
    ui::ImageButton* m_quitImg = nullptr;

    CalcFrm* m_calcFrm = nullptr;
    ViewFrm* m_viewFrm = nullptr;
    frmIngrediant* m_wizard = nullptr;
    DeleteIngFrm* m_deleteIngFrm = nullptr;
};

} // namespace saporel
