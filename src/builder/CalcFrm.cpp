#include "builder/CalcFrm.h"

#include "app/InterfaceFrm.h"
#include "common/ui/Ui.h"
#include "nutrition/NutritionPanel.h"
#include "store/AppState.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>

namespace saporel {

CalcFrm::CalcFrm(AppState& state, InterfaceFrm& main, QWidget* parent) : QWidget(parent), m_state(state), m_main(main) {
    setObjectName("CalcFrm");
    setFont(ui::defaultFont());
    resize(ui::twips(10755), ui::twips(7740));

    m_frame = new QGroupBox(this);
    m_frame->setObjectName("CalcFrame");
    m_frame->setGeometry(0, 0, width(), height());

    m_ingLst = new QListWidget(m_frame);
    m_ingLst->setObjectName("IngLst");
    ui::placeTwips(m_ingLst, 120, 2400, 1800, 5160);

    m_panel = new NutritionPanel(NutritionPanel::Variant::Builder, m_frame);
    m_panel->createAdditionalInformation(m_frame);
}

void CalcFrm::load() {
    if (m_loaded) return;
    m_loaded = true;
    const int screenWidth = screen() ? screen()->geometry().width() : width();
    move((screenWidth - width()) / 2, 0);
}

void CalcFrm::StartOver() {}

void CalcFrm::ResetBuilder() {}

} // namespace saporel
