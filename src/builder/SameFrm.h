#pragma once
// The name-conflict dialog of Finish and Save: the recipe's name is already stored. Replace
// removes the stored version (the save then stores the new one), Change To gives the recipe
// the new name typed in the dialog (keeping the same name counts as Replace), Cancel sets
// SaveCancelled so that nothing is saved and the next OK asks again.

#include <QDialog>

#include <string>

class QLineEdit;

namespace saporel {

struct AppState;
class InterfaceFrm;

class SameFrm : public QDialog {
    Q_OBJECT
  public:
    // `builderName` is the builder's NameTxt: its text is the name N in conflict, and Change To
    // writes the new name into it.
    SameFrm(saporel::AppState& state, saporel::InterfaceFrm& main, QLineEdit* builderName, QWidget* parent);

  private:
    void onReplaceClicked();
    void onChangeClicked();
    void onCancelClicked();
    void onNameChanged();
    // Removes the stored recipe of the builder's name from the store, the file and the
    // viewer's list; false (reported) when the file could not be rewritten.
    bool removeStoredVersion();

    saporel::AppState& m_state;
    saporel::InterfaceFrm& m_main;
    QLineEdit* m_builderName;
    QLineEdit* m_nameTxt = nullptr;
};

} // namespace saporel
