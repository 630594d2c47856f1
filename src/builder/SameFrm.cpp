/*
 * Asks what to do when a recipe's name is already saved: replace the stored recipe, store it under
 * a new name typed in the box, or do nothing. The constructor places everything in twips at fixed
 * spots: three button rows, each beside a grey explanation and between thick lines, with the name
 * box filled with the name. Each button sets m_answer before closing; Change To also keeps the
 * trimmed new name in m_newName. Only Cancel rejects, and the name box is checked against the
 * 50-character limit on each change.
 */
#include "builder/SameFrm.h"

#include "common/Text.h"
#include "model/CodePage.h"
#include "ui/Fonts.h"
#include "ui/Messages.h"
#include "ui/StorableText.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

namespace saporel {

namespace {

constexpr int MaxNameLength = 50;

// A command button whose caption wraps onto several lines, as " Change         To" does.
class WrappingButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    // The style draws the button with its caption removed. The caption is then drawn trimmed and
    // word-wrapped in a rectangle 4 pixels inside the button, so a caption wider than the button
    // breaks at its spaces.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        painter.setFont(font());
        // A disabled button takes the disabled button-text colour.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, text().trimmed());
    }
};

QLabel* greyLabel(QWidget* parent, const char* name, const QString& text, double left, double top, double width,
                  double height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(ui::uiFont("Arial", 9.75, true));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The background is painted only because autoFillBackground is set; the palette colour alone
    // would not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    label->setPalette(palette);
    ui::placeTwips(label, left, top, width, height);
    return label;
}

void thickLine(QWidget* parent, const char* name, double top) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(3);
    // The line spans the form's full 9705-twip width.
    ui::placeTwips(line, 0, top, 9705, 60);
}

QPushButton* rowButton(QPushButton* button, const char* name, double top, double height) {
    button->setObjectName(name);
    button->setFont(ui::uiFont("Arial", 12, true));
    // With autoDefault off, a focused button does not become the default button that Return
    // presses.
    button->setAutoDefault(false);
    ui::placeTwips(button, 240, top, 1680, height);
    return button;
}

} // namespace

SameFrm::SameFrm(const QString& name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("SameFrm");
    setFont(ui::defaultFont());
    // The form is 9705 by 5055 twips, and every place below uses the same twips.
    setFixedSize(ui::twips(9705), ui::twips(5055));
    const QString n = name;

    auto* top = new QLabel(n + " is already saved.", this);
    top->setObjectName("TopLbl");
    top->setFont(ui::uiFont("Arial", 14.25, true));
    top->setAlignment(Qt::AlignCenter);
    top->setWordWrap(true);
    ui::placeTwips(top, 240, 90, 9225, 720);
    thickLine(this, "Line1", 870);

    QPushButton* replace = rowButton(new QPushButton("Replace", this), "ReplaceCmd", 1050, 780);
    greyLabel(this, "ReplaceLbl", "Replace the stored version of " + n + " with this version.", 2100, 1050, 7365, 780);
    thickLine(this, "Line2", 1950);

    QPushButton* change = rowButton(new WrappingButton(" Change         To", this), "ChangeCmd", 2130, 1080);
    greyLabel(this, "ChangeLbl",
              "Change the name of " + n +
                  " to a new name.  Type the new name in the box below and press the Change To button.",
              2100, 2130, 7365, 600);
    m_nameTxt = new QLineEdit(this);
    m_nameTxt->setObjectName("NameTxt");
    m_nameTxt->setFont(ui::uiFont("Arial", 11.25, true));
    ui::placeTwips(m_nameTxt, 2100, 2790, 7365, 420);
    ui::guardStorableText(m_nameTxt, TextField::Name);
    connect(m_nameTxt, &QLineEdit::textChanged, this, &SameFrm::onNameChanged);
    thickLine(this, "Line3", 3390);

    QPushButton* cancel = rowButton(new QPushButton(" Cancel", this), "CancelCmd", 3570, 660);
    greyLabel(this, "Label1", "Exit and do nothing.", 2100, 3570, 7365, 660);

    connect(replace, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Replace;
        accept();
    });
    connect(change, &QPushButton::clicked, this, &SameFrm::onChangeClicked);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Cancel;
        reject();
    });

    // Load: centred, captioned, the new name box holding N.
    ui::CenterForm(this);
    setWindowTitle("Name Conflict");
    m_nameTxt->setText(n);
}

void SameFrm::onChangeClicked() {
    // Spaces are trimmed before the check, so a name of only spaces is refused like an empty one,
    // and the dialog stays open.
    const std::string newName = trimSpaces(saporel::fromQString(m_nameTxt->text()));
    if (newName.empty()) {
        ui::showMessage(this, "No Name", "You must give your recipe a name.", ui::MsgIcon::Exclamation);
        m_nameTxt->setFocus();
        return;
    }
    m_answer = Answer::ChangeTo;
    m_newName = saporel::toQString(newName);
    accept();
}

void SameFrm::onNameChanged() {
    const QString text = m_nameTxt->text();
    if (text.size() > MaxNameLength) {
        ui::showMessage(this, "There's a Problem",
                        "50 letters is the maximum for the \r\nname of the recipe.\r\n\r\nPlease enter it again.",
                        ui::MsgIcon::Information);
        // The text is cut to 49 characters: a 51-character paste keeps its first 49. The shorter
        // text sends textChanged again, which passes the check, so the message does not repeat.
        m_nameTxt->setText(text.left(MaxNameLength - 1));
        m_nameTxt->setFocus();
    }
}

} // namespace saporel
