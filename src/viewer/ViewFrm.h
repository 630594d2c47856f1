#pragma once
// The recipe viewer: a drop-down list of the stored recipes; choosing one shows it with its
// per-serving panel, recomputed from the current ingredient records.

#include <QString>
#include <QWidget>

class QComboBox;
class QGroupBox;

namespace saporel {

struct AppState;
class InterfaceFrm;
class NutritionPanel;

class ViewFrm : public QWidget {
    Q_OBJECT
  public:
    ViewFrm(saporel::AppState& state, saporel::InterfaceFrm& main, QWidget* parent);

    void load(); // the window's load handler; runs once
    bool isLoaded() const { return m_loaded; }

    void AddRecipeName(const QString& name); // sorted, selects nothing
    void RemoveRecipeName(const QString& name);
    QString ServingsText() const;

  private:
    saporel::AppState& m_state;
    saporel::InterfaceFrm& m_main;
    bool m_loaded = false;
    QGroupBox* m_frame = nullptr;
    NutritionPanel* m_panel = nullptr;
    QComboBox* m_recipeLst = nullptr;
};

} // namespace saporel
