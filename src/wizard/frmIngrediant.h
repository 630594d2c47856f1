#pragma once
// The new-ingredient wizard: eleven steps, one page each, with a sample panel that fills in
// as the steps are passed.

#include <QWidget>

class QGroupBox;

namespace saporel {

struct AppState;
class InterfaceFrm;
class NutritionPanel;

class frmIngrediant : public QWidget {
    Q_OBJECT
  public:
    frmIngrediant(saporel::AppState& state, saporel::InterfaceFrm& main, QWidget* parent);

    void load(); // the window's load handler; runs once
    bool isLoaded() const { return m_loaded; }

  private:
    saporel::AppState& m_state;
    saporel::InterfaceFrm& m_main;
    bool m_loaded = false;
    QGroupBox* m_frame = nullptr;
    NutritionPanel* m_panel = nullptr;
};

} // namespace saporel
