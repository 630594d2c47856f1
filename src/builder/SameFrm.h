#pragma once
// The name-conflict dialog of Finish and Save: the recipe's name is already stored. The cook
// answers Replace (remove the stored version, the save then stores the new one), Change To
// (give the recipe the new name typed in the dialog; the builder treats keeping the same name
// as Replace), or Cancel (nothing is saved and the next OK asks again); the close box answers
// nothing. The dialog changes nothing itself: the builder acts on answer() once it closed.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace saporel {

class SameFrm : public QDialog {
    Q_OBJECT
  public:
    enum class Answer { Closed, Replace, ChangeTo, Cancel };

    // `name` is the builder's name N in conflict, as typed.
    SameFrm(const QString& name, QWidget* parent);

    Answer answer() const { return m_answer; }
    // With ChangeTo: the new name, trimmed and never empty.
    QString newName() const { return m_newName; }

  private:
    void onChangeClicked();
    void onNameChanged();

    Answer m_answer = Answer::Closed;
    QString m_newName;
    QLineEdit* m_nameTxt = nullptr;
};

} // namespace saporel
