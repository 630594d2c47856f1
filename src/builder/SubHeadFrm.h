#pragma once
// The sub heading dialog: the cook types a heading (at most 50 characters once trimmed) that
// groups the recipe lines after it. Done accepts the dialog; the builder then appends the
// heading, with a blank line before it when the recipe already has lines.

#include <QDialog>

class QLineEdit;

namespace saporel {

class SubHeadFrm : public QDialog {
    Q_OBJECT
  public:
    explicit SubHeadFrm(QWidget* parent);

    QString subHeading() const; // the text as typed, blanks included

  private:
    void onTextChanged();

    QLineEdit* m_subHeadTxt = nullptr;
};

} // namespace saporel
