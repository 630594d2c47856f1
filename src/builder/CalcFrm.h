#pragma once
// The recipe builder: the cook names a recipe, sets the servings, picks ingredients with a
// quantity and a measure, and watches the per-serving panel fill in line by line.

#include <QWidget>

class QGroupBox;
class QListWidget;

namespace saporel {

struct AppState;
class InterfaceFrm;
class NutritionPanel;

class CalcFrm : public QWidget {
    Q_OBJECT
  public:
    CalcFrm(saporel::AppState& state, saporel::InterfaceFrm& main, QWidget* parent);

    void load(); // the window's load handler; runs once
    bool isLoaded() const { return m_loaded; }

    void StartOver();
    void ResetBuilder();

  private:
    saporel::AppState& m_state;
    saporel::InterfaceFrm& m_main;
    bool m_loaded = false;
    QGroupBox* m_frame = nullptr;
    NutritionPanel* m_panel = nullptr;
    QListWidget* m_ingLst = nullptr;
};

} // namespace saporel
