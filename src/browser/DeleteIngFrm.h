#pragma once
// The ingredient browser: the stored ingredients in a sorted list; choosing one shows its
// panel for its reference amount, and Delete removes it from the store and both lists.

#include <QWidget>

class QGroupBox;
class QListWidget;

namespace saporel {

struct AppState;
class InterfaceFrm;
class NutritionPanel;

class DeleteIngFrm : public QWidget {
    Q_OBJECT
  public:
    DeleteIngFrm(saporel::AppState& state, saporel::InterfaceFrm& main, QWidget* parent);

    void load(); // the window's load handler; runs once
    bool isLoaded() const { return m_loaded; }

  private:
    saporel::AppState& m_state;
    saporel::InterfaceFrm& m_main;
    bool m_loaded = false;
    QGroupBox* m_frame = nullptr;
    NutritionPanel* m_panel = nullptr;
    QListWidget* m_ingLst = nullptr;
};

} // namespace saporel
