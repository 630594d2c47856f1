/*
 * Builds the fixed-size "Edit or Delete" dialog. It has three rows, each a button beside a white,
 * word-wrapped label that quotes the clicked line in braces, and a Cancel button below them.
 * Insert, Delete and Replace each store their LineChoice before accepting. Cancel and the close
 * box reject, so choice() stays None. Every position and size is given in twips and converted by
 * the ui helpers.
 */
#include "builder/EditFrm.h"

#include "ui/Fonts.h"
#include "ui/Keyboard.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>

namespace saporel {

// The customize hint with only the title and close-button hints keeps a title bar and a close box
// and drops the other window buttons; the size is fixed just below.
EditFrm::EditFrm(const QString& line, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("EditFrm");
    setWindowTitle("Edit or Delete");
    setFont(ui::defaultFont());
    setFixedSize(ui::twips(10320), ui::twips(4410));

    // The row tops step by 960 twips (240, 1200, 2160) and the buttons are 660 high, which leaves
    // 300 twips between rows. Cancel at 3240 takes the next step.
    QPushButton* insert = addRow("InsertCmd", "Insert", "InsertLbl",
                                 " Press Insert to insert the next ingredient after {" + line + "}.", 240);
    QPushButton* remove = addRow("DeleteCmd", "Delete", "DeleteLbl", " Press Delete to delete {" + line + "}.", 1200);
    QPushButton* replace = addRow("EditCmd", "Replace", "EditLbl",
                                  " Press Replace to replace {" + line + "} with your next selection.", 2160);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CancelCmd");
    cancel->setFont(ui::uiFont("Arial", 12, true));
    cancel->setAutoDefault(false);
    ui::placeTwips(cancel, 240, 3240, 1560, 660);

    connect(insert, &QPushButton::clicked, this, [this] {
        m_choice = LineChoice::Insert;
        accept();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        m_choice = LineChoice::Delete;
        accept();
    });
    connect(replace, &QPushButton::clicked, this, [this] {
        m_choice = LineChoice::Replace;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter presses the button in focus, as Space does: no button stands in as a default.
    ui::pressButtonsOnEnter(this);
    // The tab order runs top to bottom, in the order the rows are laid out.
    setTabOrder(insert, remove);
    setTabOrder(remove, replace);
    setTabOrder(replace, cancel);

    ui::CenterForm(this);
}

// Adds one row: a 1560-wide button at left 240 and its label at left 1980, which leaves a 180-twip
// gap. The label starts 60 twips above the button and is 780 high against the button's 660, so it
// reaches 60 below it as well and stays centred on it.
QPushButton* EditFrm::addRow(const char* buttonName, const QString& caption, const char* labelName, const QString& text,
                             double top) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(buttonName);
    button->setFont(ui::uiFont("Arial", 12, true));
    button->setAutoDefault(false);
    ui::placeTwips(button, 240, top, 1560, 660);

    auto* label = new QLabel(text, this);
    label->setObjectName(labelName);
    label->setFont(ui::uiFont("Arial", 12, true));
    label->setWordWrap(true);
    // Without auto-fill the label would not paint the white Window colour set in its palette.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    ui::placeTwips(label, 1980, top - 60, 8100, 780);
    return button;
}

} // namespace saporel
