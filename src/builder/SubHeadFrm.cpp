/*
 * Builds the fixed-size sub heading dialog and holds its text to the length limit while the cook
 * types. The constructor lays out a label, the text box and the Done, Cancel and Help buttons at
 * twip positions. It wires Done to accept and Cancel to reject, and the caller reads subHeading()
 * once the dialog is accepted. Every edit passes through onTextChanged, which empties the box
 * rather than cutting it when the trimmed text grows past 50.
 */
#include "builder/SubHeadFrm.h"

#include "common/Text.h"
#include "model/CodePage.h"
#include "ui/Fonts.h"
#include "ui/HelpWindows.h"
#include "ui/Keyboard.h"
#include "ui/Messages.h"
#include "ui/StorableText.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace saporel {

SubHeadFrm::SubHeadFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("SubHeadFrm");
    setWindowTitle("Add a Sub list Heading");
    setFont(ui::uiFont("Arial", 9.75));
    setFixedSize(ui::twips(5115), ui::twips(2715));

    auto* label = new QLabel("Enter a Sub Heading", this);
    label->setObjectName("Label1");
    label->setAlignment(Qt::AlignCenter);
    ui::placeTwips(label, 120, 150, 4875, 300);

    m_subHeadTxt = new QLineEdit(this);
    m_subHeadTxt->setObjectName("SubHeadTxt");
    ui::placeTwips(m_subHeadTxt, 240, 570, 4635, 390);
    ui::guardStorableText(m_subHeadTxt, TextField::SubHeading);
    connect(m_subHeadTxt, &QLineEdit::textChanged, this, &SubHeadFrm::onTextChanged);

    auto* done = new QPushButton("Done", this);
    done->setObjectName("DoneCmd");
    ui::placeTwips(done, 240, 1380, 1455, 495);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CancelCmd");
    ui::placeTwips(cancel, 1830, 1380, 1455, 495);
    auto* help = new QPushButton("Help", this);
    help->setObjectName("HelpCmd");
    ui::placeTwips(help, 3420, 1380, 1455, 495);
    // With auto-default off, no button turns default when it takes focus, so Enter does only what
    // the two connections below give it.
    for (QPushButton* button : {done, cancel, help})
        button->setAutoDefault(false);

    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { openHelp("SubHelp", this); });
    // Enter in the box is Done, as in any one-line dialog; on a button it presses that button.
    connect(m_subHeadTxt, &QLineEdit::returnPressed, done, &QPushButton::click);
    ui::pressButtonsOnEnter(this);

    m_subHeadTxt->clear();
    ui::CenterForm(this);
}

QString SubHeadFrm::subHeading() const {
    return m_subHeadTxt->text();
}

void SubHeadFrm::onTextChanged() {
    // Only leading and trailing spaces are ignored. A trimmed text of 51 characters shows the
    // message and empties the whole box.
    if (trimSpaces(saporel::fromQString(m_subHeadTxt->text())).size() > 50) {
        ui::showMessage(this, "Too many Letters", "Max length is 50.", ui::MsgIcon::Exclamation);
        // clear() emits textChanged again with an empty text, which passes the test, so the
        // handler does not loop.
        m_subHeadTxt->clear();
    }
}

} // namespace saporel
