#include "viewer/ViewFrm.h"

#include "app/InterfaceFrm.h"
#include "common/Text.h"
#include "common/ui/Ui.h"
#include "nutrition/NutritionPanel.h"
#include "store/AppState.h"

#include <QComboBox>
#include <QGroupBox>
#include <QScreen>

namespace saporel {

ViewFrm::ViewFrm(AppState& state, InterfaceFrm& main, QWidget* parent) : QWidget(parent), m_state(state), m_main(main) {
    setObjectName("ViewFrm");
    setFont(ui::defaultFont());
    resize(ui::twips(10755), ui::twips(7740));

    m_frame = new QGroupBox(this);
    m_frame->setObjectName("ViewFrame");
    ui::placeTwips(m_frame, 105, 105, 10515, 7575);

    m_recipeLst = new QComboBox(m_frame);
    m_recipeLst->setObjectName("RecipeLst");
    m_recipeLst->setFont(ui::uiFont("Arial", 9.75, true));
    m_recipeLst->setEditable(false);
    m_recipeLst->setGeometry(ui::twips(2520), ui::twips(525), ui::twips(4110), m_recipeLst->sizeHint().height());

    m_panel = new NutritionPanel(NutritionPanel::Variant::Viewer, m_frame);
    m_panel->createAdditionalInformation(m_frame);
}

void ViewFrm::load() {
    if (m_loaded) return;
    m_loaded = true;
    const int screenWidth = screen() ? screen()->geometry().width() : width();
    move((screenWidth - width()) / 2, 0);
    // The stored recipes become the table and the list; the list selects nothing.
    m_state.RecipeTable.clear();
    ParseRecipes(m_state.RecipeText, m_state.RecipeTable);
    for (const RecipeEntry& entry : m_state.RecipeTable)
        AddRecipeName(ui::toQString(trimSpaces(entry.Name)));
}

void ViewFrm::AddRecipeName(const QString& name) {
    ui::addSortedName(m_recipeLst, name);
}

void ViewFrm::RemoveRecipeName(const QString& name) {
    Q_UNUSED(name);
}

QString ViewFrm::ServingsText() const {
    return {};
}

} // namespace saporel
