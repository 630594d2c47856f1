#include "wizard/frmIngrediant.h"

#include "app/InterfaceFrm.h"
#include "common/ui/Ui.h"
#include "nutrition/NutritionPanel.h"
#include "store/AppState.h"

#include <QGroupBox>
#include <QScreen>

namespace saporel {

frmIngrediant::frmIngrediant(AppState& state, InterfaceFrm& main, QWidget* parent)
    : QWidget(parent), m_state(state), m_main(main) {
    setObjectName("frmIngrediant");
    setWindowTitle("New Ingrediant");
    setFont(ui::defaultFont());
    resize(ui::twips(10755), ui::twips(7740));

    m_frame = new QGroupBox(this);
    m_frame->setObjectName("IngFrame");
    ui::placeTwips(m_frame, 105, 105, 7755, 7575);

    m_panel = new NutritionPanel(NutritionPanel::Variant::Wizard, this);
}

void frmIngrediant::load() {
    if (m_loaded) return;
    m_loaded = true;
    const int screenWidth = screen() ? screen()->geometry().width() : width();
    move((screenWidth - width()) / 2, 0);
}

} // namespace saporel
