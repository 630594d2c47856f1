#include "browser/DeleteIngFrm.h"

#include "app/InterfaceFrm.h"
#include "common/ui/Ui.h"
#include "nutrition/NutritionPanel.h"
#include "store/AppState.h"

#include <QGroupBox>
#include <QListWidget>
#include <QScreen>

namespace saporel {

DeleteIngFrm::DeleteIngFrm(AppState& state, InterfaceFrm& main, QWidget* parent)
    : QWidget(parent), m_state(state), m_main(main) {
    setObjectName("DeleteIngFrm");
    setFont(ui::defaultFont());
    resize(ui::twips(10755), ui::twips(7740));

    m_frame = new QGroupBox(this);
    m_frame->setObjectName("DeleteFra");
    ui::placeTwips(m_frame, 105, 105, 10515, 7575);

    m_ingLst = new QListWidget(m_frame);
    m_ingLst->setObjectName("IngLst");
    m_ingLst->setFont(ui::uiFont("Arial", 11.25));
    ui::placeTwips(m_ingLst, 2100, 840, 5160, 5925);

    m_panel = new NutritionPanel(NutritionPanel::Variant::Browser, m_frame);
    m_panel->createAdditionalInformation(m_frame);
}

void DeleteIngFrm::load() {
    if (m_loaded) return;
    m_loaded = true;
    const int screenWidth = screen() ? screen()->geometry().width() : width();
    move((screenWidth - width()) / 2, 0);
}

} // namespace saporel
