/*
 * Builds help dialogs identified by object name and runs them modally. openHelp gets one from
 * createHelpWindow, waits in exec until OK accepts it, then deletes it.
 */
#include "app/HelpWindows.h"

#include "common/ui/Ui.h"

#include <QDialog>
#include <QPushButton>

namespace saporel {

QString wizardHelpName(int step) {
    // Steps 0 to 2 give lower-case names such as ingHelp2, and steps 3 to 10 capitalised ones such
    // as IngHelp7. Any other step gives an empty string.
    if (step >= 0 && step <= 2) return QStringLiteral("ingHelp%1").arg(step);
    if (step >= 3 && step <= 10) return QStringLiteral("IngHelp%1").arg(step);
    return {};
}

QDialog* createHelpWindow(const QString& objectName, QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle("Help");
    auto* ok = new QPushButton("OK", dialog);
    ok->setObjectName("OkCmd");
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    ui::CenterForm(dialog);
    return dialog;
}

void openHelp(const QString& objectName, QWidget* parent) {
    QDialog* dialog = createHelpWindow(objectName, parent);
    if (!dialog) return;
    dialog->exec();
    delete dialog;
}

} // namespace saporel
