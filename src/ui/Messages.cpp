/*
 * Wraps QMessageBox for the program's messages: showMessage maps the icon and button choices onto
 * a plain-text, application-modal box and folds the answer to Ok, Yes or No, while showFileFailure
 * composes the single write-failure wording and passes it through showMessage as a critical
 * message.
 */
#include "ui/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace saporel::ui {

void showFileFailure(QWidget* parent, const QString& title, DataFile which, const std::filesystem::path& file,
                     const std::string& reason, const QString& outcome) {
    // The path is made absolute and shown with the platform's separators, so the cook sees exactly
    // which file failed.
    const QString path = QDir::toNativeSeparators(QFileInfo(QString::fromStdString(file.string())).absoluteFilePath());
    const QString what =
        which == DataFile::Recipes ? QStringLiteral("The recipe file ") : QStringLiteral("The ingredient file ");
    showMessage(parent, title,
                what + path + " could not be written:\r\n" + QString::fromStdString(reason) + "\r\n\r\n" + outcome,
                MsgIcon::Critical);
}

MsgResult showMessage(QWidget* parent, const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    QString shown = text;
    // Messages arrive with CR LF breaks; they become single line feeds before display.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(shown);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (buttons != MsgButtons::Ok) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == MsgButtons::YesNoDefaultNo ? QMessageBox::No : QMessageBox::Yes);
        // Escape or closing the window answers No in both Yes/No forms.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setWindowModality(Qt::ApplicationModal);
    const int answer = box.exec();
    // With OK only, the answer is ignored: any way of closing reports Ok.
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    return answer == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

} // namespace saporel::ui
