#pragma once
// The recipe-line dialog: the cook clicked a line of the recipe and chooses to insert the next
// line after it, delete it, or replace it with the next line added. The choice goes into the
// program-wide InsertLineChosen, DeleteLineChosen or ReplaceLineChosen; Cancel and the close
// box set nothing. The builder carries the choice out when the dialog has closed.

#include <QDialog>

class QLabel;
class QPushButton;

namespace saporel {

struct AppState;

class EditFrm : public QDialog {
    Q_OBJECT
  public:
    // `line` is the clicked line as the builder's edit area holds it.
    EditFrm(saporel::AppState& state, const QString& line, QWidget* parent);

  private:
    QPushButton* addRow(const char* buttonName, const QString& caption, const char* labelName, const QString& text,
                        double top);

    saporel::AppState& m_state;
};

} // namespace saporel
