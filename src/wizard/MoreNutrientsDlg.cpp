/*
 * Collects eight optional label figures in a dialog and checks them against the total fat and
 * carbohydrate given when it is built. The constructor lays out one captioned box per Boxes entry,
 * filled in from the figures passed in. On OK, accept reads every box, refuses text that is not a
 * number or is below zero, then runs checkMoreNutrients. Any refusal shows a message, selects the
 * box at fault and keeps the dialog open. Only a read that passes both checks replaces the stored
 * figures.
 */
#include "wizard/MoreNutrientsDlg.h"

#include "common/Numbers.h"
#include "ui/Fonts.h"
#include "ui/Messages.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace saporel {

namespace {

// One row of the dialog: the box's object name, a caption whose & marks the mnemonic letter, and
// the unit shown after the box.
struct Box {
    const char* objectName;
    const char* caption;
    const char* unit;
};
// Indexed by the numeric value of Extra, so this order must match Extra's; plain, refuse and both
// loops index it with static_cast.
constexpr Box Boxes[ExtraCount] = {
    {"txtSatFat", "Saturated &fat", "g"}, {"txtTransFat", "&Trans fat", "g"},   {"txtFibre", "Dietary fi&ber", "g"},
    {"txtSugars", "Total &sugars", "g"},  {"txtVitD", "&Vitamin D", "mcg"},     {"txtCalcium", "&Calcium", "mg"},
    {"txtIron", "&Iron", "mg"},           {"txtPotassium", "&Potassium", "mg"},
};

// Turns a caption into message text, e.g. "Dietary fi&ber" becomes "dietary fiber".
QString plain(Extra e) {
    return QString::fromLatin1(Boxes[static_cast<std::size_t>(e)].caption).remove('&').toLower();
}

// Allows a tiny excess, so figures that add up exactly (0.1 + 0.2 against 0.3) pass.
bool above(double part, double whole) {
    return part > whole + 1e-9;
}

} // namespace

std::optional<NutrientProblem> checkMoreNutrients(const ExtraNutrients& f, std::optional<double> fatGrams,
                                                  std::optional<double> carbs) {
    // An unknown figure counts as 0, so when only one of saturated and trans fat is known, the sum
    // is that one alone.
    const auto value = [&f](Extra e) { return f[e].value_or(0); };
    // Runs only when total fat is known and at least one of the two is entered. The saturated fat
    // box is blamed whenever it holds a figure. Example: fat 5, saturated 3, trans 2.5 gives 5.5 >
    // 5, so saturated fat is refused.
    if (fatGrams && (f[Extra::SaturatedFat] || f[Extra::TransFat]) &&
        above(value(Extra::SaturatedFat) + value(Extra::TransFat), *fatGrams))
        return NutrientProblem{f[Extra::SaturatedFat] ? Extra::SaturatedFat : Extra::TransFat,
                               "Saturated fat and trans fat together are more than the total fat (" +
                                   QString::fromStdString(numberText(*fatGrams)) + " g)."};
    // Fibre and sugars are each compared alone with carbohydrate, fibre first; the first excess
    // returns, so only one problem is reported.
    for (Extra e : {Extra::Fibre, Extra::Sugars})
        if (carbs && f[e] && above(*f[e], *carbs))
            return NutrientProblem{e, "There is more " + plain(e) + " than total carbohydrate (" +
                                          QString::fromStdString(numberText(*carbs)) + " g)."};
    return std::nullopt;
}

MoreNutrientsDlg::MoreNutrientsDlg(const ExtraNutrients& figures, std::optional<double> fatGrams,
                                   std::optional<double> carbs, QWidget* parent)
    : QDialog(parent), m_figures(figures), m_fatGrams(fatGrams), m_carbs(carbs) {
    setObjectName("MoreNutrientsDlg");
    setWindowTitle("More Nutrients");
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel("The figures of today's label for the same amount as the calories. "
                             "Leave a box empty when you do not know the figure.",
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < ExtraCount; ++i) {
        auto* label = new QLabel(QString::fromLatin1(Boxes[i].caption), this);
        auto* box = new QLineEdit(this);
        box->setObjectName(Boxes[i].objectName);
        if (figures.values[i]) box->setText(QString::fromStdString(numberText(*figures.values[i])));
        // The buddy lets the caption's mnemonic move the focus to this box.
        label->setBuddy(box);
        grid->addWidget(label, static_cast<int>(i), 0);
        grid->addWidget(box, static_cast<int>(i), 1);
        grid->addWidget(new QLabel(QString::fromLatin1(Boxes[i].unit), this), static_cast<int>(i), 2);
        m_boxes[i] = box;
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &MoreNutrientsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_boxes[0]->setFocus();
}

// The box is selected so that the next typing replaces the refused entry.
void MoreNutrientsDlg::refuse(Extra e, const QString& text) {
    ui::showMessage(this, "Do it again.", text, ui::MsgIcon::Information);
    QLineEdit* box = m_boxes[static_cast<std::size_t>(e)];
    box->setFocus();
    box->selectAll();
}

void MoreNutrientsDlg::accept() {
    ExtraNutrients read;
    for (std::size_t i = 0; i < ExtraCount; ++i) {
        // A box holding only spaces counts as empty, so its figure is unknown.
        const QString text = m_boxes[i]->text().trimmed();
        if (text.isEmpty()) continue; // not known
        double value = 0;
        if (!parseNumber(text.toStdString(), value) || value < 0) {
            refuse(static_cast<Extra>(i), "Enter only numbers. Equal to or greater than zero.");
            return;
        }
        read.values[i] = value;
    }
    if (const std::optional<NutrientProblem> problem = checkMoreNutrients(read, m_fatGrams, m_carbs)) {
        refuse(problem->figure, problem->text);
        return;
    }
    // The figures change only here; a refusal or Cancel leaves the ones passed in untouched.
    m_figures = read;
    QDialog::accept();
}

} // namespace saporel
