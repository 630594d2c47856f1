#pragma once
// The recipe-line dialog: the cook clicked a line of the recipe and chooses to insert the next
// line after it, delete it, or replace it with the next line added. The dialog only answers:
// choice() once it closed (Cancel and the close box choose nothing); the builder carries the
// choice out.

#include <QDialog>

class QLabel;
class QPushButton;

namespace saporel {

class EditFrm : public QDialog {
    Q_OBJECT
  public:
    enum class LineChoice { None, Insert, Delete, Replace };

    // `line` is the clicked line as the builder's edit area holds it.
    EditFrm(const QString& line, QWidget* parent);

    LineChoice choice() const { return m_choice; }

  private:
    QPushButton* addRow(const char* buttonName, const QString& caption, const char* labelName, const QString& text,
                        double top);

    LineChoice m_choice = LineChoice::None;
};

} // namespace saporel
