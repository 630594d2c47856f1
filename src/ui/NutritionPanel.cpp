/*
 * Builds the nutrition-facts panel per variant (viewer, builder, browser, wizard) as a grey widget
 * of absolutely placed labels with ruled lines painted over them, all positions given in twips.
 * Labels are registered by object name so ShowTotals, ShowIngredientFacts and ClearPanel can set
 * them by name; ShowIngredientFacts feeds ShowTotals, and ClearPanel and ShowTotals emit
 * captionsChanged. The additional-information lines live in a separate frame and are created once
 * by createAdditionalInformation; ShowAdditionalInformation derives them from the texts currently
 * shown in the calorie, fat-calorie, carbohydrate and protein labels, so it must run after the
 * totals are set.
 */
#include "ui/NutritionPanel.h"

#include "common/Text.h"
#include "model/CodePage.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QPainter>

namespace saporel {

using ui::twips;
using ui::uiFont;

namespace {

struct Rule {
    // Twips from the panel top to the rule's centre line.
    double y;
    int width; // pixels, as a line's border width
};

// Every rule runs from x 0 to x 2520 of the panel.
constexpr Rule Rules[] = {{525, 3},  {1365, 4}, {1575, 1}, {1860, 1}, {2160, 3}, {2430, 1},
                          {2760, 1}, {3120, 1}, {3465, 1}, {3960, 1}, {4320, 4}};

constexpr double PanelWidth = 2535;
constexpr double PanelHeight = 5790;
constexpr double RuleEnd = 2520;
constexpr double PercentColumn = 1890;

// The value labels every variant creates; ClearPanel looks them up without a null check, so each
// must be made by the constructor.
const char* const ValueLabels[] = {"lblCals", "lblFCals", "lblFg",  "lblFP",  "lblCg", "lblCP",
                                   "lblSg",   "lblSP",    "lblTCg", "lblTCP", "lblPg", "lblPP"};

} // namespace

NutritionPanel::NutritionPanel(Variant variant, QWidget* parent) : QWidget(parent), m_variant(variant) {
    setObjectName("Picture1");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    const bool viewer = variant == Variant::Viewer;
    const bool builder = variant == Variant::Builder;
    const bool wizard = variant == Variant::Wizard;
    const bool ownMeasures = variant == Variant::Browser || wizard; // serving size lines instead of "makes"

    // The wizard's panel sits 105 twips further right and lower than the others' 7875, 210.
    if (wizard)
        ui::placeTwips(this, 7980, 315, PanelWidth, PanelHeight);
    else
        ui::placeTwips(this, 7875, 210, PanelWidth, PanelHeight);

    const QFont arial9 = uiFont("Arial", 9);
    const QFont arial9Bold = uiFont("Arial", 9, true);

    // Name above the title.
    QLabel* name = nullptr;
    // Browser and wizard give the name a taller box at the very top; viewer and builder start it
    // 60 twips down, in bold.
    if (ownMeasures)
        name = addLabel("lblName", 105, 0, ui::defaultFont(), {}, 2385, 450);
    else
        name = addLabel("lblName", 105, 60, builder ? uiFont("MS Sans Serif", 8.25, true) : arial9Bold, {}, 2385, 375);
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    name->setWordWrap(true);

    addLabel("Label4", 0, 525, uiFont("Arial", 14.25, true), " Nutrition Facts");
    // Viewer and builder get Per Serving with one measure line; the remaining variants get Serving
    // Size with two, so lbl2M exists only there, and ClearPanel and setCaption skip it when
    // absent.
    if (viewer) {
        addLabel("Label5", 15, 840, arial9, " Per Serving");
        addLabel("lbl1M", 210, 1050, arial9, {}, RuleEnd - 210);
    } else if (builder) {
        addLabel("Label5", 15, 855, arial9, " Per Serving");
        addLabel("lbl1M", 210, 1065, arial9, {}, RuleEnd - 210);
    } else {
        const double top = wizard ? 840 : 855;
        addLabel("Label5", 15, top, arial9, "Serving Size");
        addLabel("lbl1M", 1050, top, arial9, {}, RuleEnd - 1050);
        addLabel("lbl2M", 1050, wizard ? 1050 : 1065, arial9, {}, RuleEnd - 1050);
    }

    addLabel("Label6", 15, 1395, uiFont("Small Fonts", 6.75, true), " Amount Per Serving");
    addLabel("Label7", 15, 1620, uiFont("Arial", 8.25, true), " Calories");
    // Value labels start at PercentColumn (1890) and stretch to RuleEnd, 630 twips wide.
    addLabel("lblCals", PercentColumn, 1620, arial9, {}, RuleEnd - PercentColumn);
    addLabel("Label8", 105, 1920, arial9, "Calories from Fat");
    addLabel("lblFCals", PercentColumn, 1920, arial9, {}, RuleEnd - PercentColumn);
    addLabel("Label9", 1470, 2220, viewer || builder ? uiFont("Arial", 6.75) : uiFont("Small Fonts", 6.75),
             "% Daily Value *");

    // Small per-variant offsets of the gram column; each gram label ends at PercentColumn, so the
    // viewer's fat label spans 860 to 1890, 1030 twips.
    const double fatLeft = viewer ? 860 : 840;
    const double cholLeft = builder ? 1095 : 1090;
    const double carbLeft = builder ? 1200 : 1210;

    addLabel("Label10", 15, 2490, arial9Bold, " Total Fat");
    addLabel("lblFg", fatLeft, 2490, arial9, {}, PercentColumn - fatLeft);
    addLabel("lblFP", PercentColumn, 2520, arial9, {}, RuleEnd - PercentColumn);
    addLabel("Label12", 15, 2850, arial9Bold, " Cholesterol");
    addLabel("lblCg", cholLeft, 2850, arial9, {}, PercentColumn - cholLeft);
    addLabel("lblCP", PercentColumn, 2850, arial9, {}, RuleEnd - PercentColumn);
    addLabel("Label13", 15, 3210, arial9Bold, " Sodium");
    addLabel("lblSg", 745, 3210, arial9, {}, PercentColumn - 745);
    addLabel("lblSP", PercentColumn, 3210, arial9, {}, RuleEnd - PercentColumn);
    // The viewer splits Total Carbohydrate over two labels; the others wrap one label 1170 twips
    // wide.
    if (viewer) {
        addLabel("Label14", 15, 3510, arial9Bold, "Total ");
        addLabel("Label17", 15, 3720, arial9Bold, "Carbohydrate");
    } else {
        QLabel* carbs = addLabel("Label14", 15, 3510, arial9Bold, "Total Carbohydrate", 1170, 450);
        carbs->setWordWrap(true);
        carbs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    addLabel("lblTCg", carbLeft, 3720, arial9, {}, PercentColumn - carbLeft);
    addLabel("lblTCP", PercentColumn, 3720, arial9, {}, RuleEnd - PercentColumn);
    addLabel("Label15", 15, 4050, arial9Bold, " Protein");
    addLabel("lblPg", 735, 4050, arial9, {}, PercentColumn - 735);
    addLabel("lblPP", PercentColumn, 4050, arial9, {}, RuleEnd - PercentColumn);

    if (viewer) {
        addLabel("Label2", 105, 4410, arial9, "*Percent Daily Values based");
        addLabel("Label3", 105, 4620, arial9, "on a 2,000 calorie diet.  Your");
        addLabel("Label11", 105, 4830, arial9, "daily values may be higher or");
        addLabel("Label16", 105, 5040, arial9, "lower depending on your ");
        addLabel("Label18", 105, 5250, arial9, "calorie needs.");
    } else {
        QLabel* note = addLabel("Label16", 105, 4410, arial9,
                                "* Percent Daily Values based on a 2,000 calorie diet.  Your daily values may be "
                                "higher or lower depending on your calorie needs",
                                2430, 1275);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

QLabel* NutritionPanel::addLabel(const QString& name, double left, double top, const QFont& font,
                                 const QString& caption, double width, double height) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(0, 0, 0, 0);
    label->setMargin(0);
    label->setIndent(0);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without an explicit size the label is fitted to its caption: text width plus 2 pixels, line
    // height plus 1; an empty caption would give a 2-pixel-wide label, so value labels pass a
    // width.
    const int w = width > 0 ? twips(width) : label->fontMetrics().horizontalAdvance(caption) + 2;
    const int h = height > 0 ? twips(height) : label->fontMetrics().height() + 1;
    label->setGeometry(twips(left), twips(top), w, h);
    // label() and the Show methods find the label by this name.
    m_labels.insert(name, label);
    return label;
}

QLabel* NutritionPanel::label(const QString& objectName) const {
    // The additional-information labels are not in the map, so they are searched separately; they
    // stay null until created.
    if (QLabel* l = m_labels.value(objectName)) return l;
    for (QLabel* ai : {m_aiHeading, m_aiFat, m_aiCarbs, m_aiProtein})
        if (ai && ai->objectName() == objectName) return ai;
    return nullptr;
}

void NutritionPanel::createAdditionalInformation(QWidget* frame) {
    // The wizard has no such lines, and a second call does nothing.
    if (m_variant == Variant::Wizard || m_aiHeading) return;
    const bool builder = m_variant == Variant::Builder;
    // The builder's labels carry other object names than the other variants'.
    const QStringList names = builder ? QStringList{"Label25", "Label24", "Label23", "Label21"}
                                      : QStringList{"Label19", "Label20", "Label21", "Label22"};
    const double left = 7875;
    const double width = PanelWidth;
    auto make = [&](const QString& name, double top, const QFont& font, const QString& caption) {
        auto* label = new QLabel(caption, frame);
        label->setObjectName(name);
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        // Height is the font's line height plus 2 pixels; only position and width come from twips.
        label->setGeometry(twips(left), twips(top), twips(width), label->fontMetrics().height() + 2);
        return label;
    };
    m_aiHeading = make(names[0], 6195, uiFont("Arial", 9, true, true), "Additional Information:");
    m_aiFat = make(names[1], 6510, uiFont("Arial", 9), {});
    m_aiCarbs = make(names[2], 6825, ui::defaultFont(), {});
    m_aiProtein = make(names[3], 7140, ui::defaultFont(), {});
}

void NutritionPanel::ClearPanel() {
    for (const char* name : {"lblName", "lbl1M", "lbl2M"})
        if (QLabel* l = m_labels.value(name)) l->clear();
    // Value labels are cleared unconditionally; the fixed captions and the additional heading
    // stay.
    for (const char* name : ValueLabels)
        m_labels.value(name)->clear();
    for (QLabel* ai : {m_aiFat, m_aiCarbs, m_aiProtein})
        if (ai) ai->clear();
    // Listeners learn of the change once, after all labels are cleared.
    emit captionsChanged();
}

void NutritionPanel::setCaption(const QString& name, const std::string& cp1252) {
    // Unknown names are ignored, which keeps lbl2M harmless in viewer and builder.
    if (QLabel* l = m_labels.value(name)) l->setText(saporel::toQString(cp1252));
}

void NutritionPanel::ShowTotals(const NutritionTotals& totals) {
    const PanelCaptions c = totalsCaptions(totals);
    setCaption("lblCals", c.lblCals);
    setCaption("lblFCals", c.lblFCals);
    setCaption("lblFg", c.lblFg);
    setCaption("lblFP", c.lblFP);
    setCaption("lblCg", c.lblCg);
    setCaption("lblCP", c.lblCP);
    setCaption("lblSg", c.lblSg);
    setCaption("lblSP", c.lblSP);
    setCaption("lblTCg", c.lblTCg);
    setCaption("lblTCP", c.lblTCP);
    setCaption("lblPg", c.lblPg);
    emit captionsChanged();
}

void NutritionPanel::ShowIngredientFacts(const IngredientRecord& record) {
    setCaption("lblName", trimSpaces(record.Name));
    setCaption("lbl1M", measureCaption(record.Qty1, record.Measure1));
    // A zero second quantity means no second measure, so that line is emptied.
    setCaption("lbl2M", record.Qty2 != 0 ? measureCaption(record.Qty2, record.Measure2) : std::string());
    // The record's own facts go through ShowTotals, which also emits captionsChanged.
    ShowTotals(ingredientFacts(record));
}

void NutritionPanel::ShowAdditionalInformation() {
    if (!m_aiHeading) return;
    // The figures are read back from the shown captions, so ShowTotals must have run first; these
    // four names exist in every variant, so the lookups are never null.
    auto text = [this](const char* name) { return saporel::fromQString(m_labels.value(name)->text()); };
    const AdditionalInformation info =
        computeAdditionalInformation(text("lblCals"), text("lblFCals"), text("lblTCg"), text("lblPg"));
    if (!info.shown) {
        // The builder keeps the lines of its last recipe with calories; the others show none.
        if (m_variant != Variant::Builder) {
            m_aiFat->clear();
            m_aiCarbs->clear();
            m_aiProtein->clear();
        }
        return;
    }
    m_aiFat->setText(saporel::toQString(info.fat));
    m_aiCarbs->setText(saporel::toQString(info.carbs));
    m_aiProtein->setText(saporel::toQString(info.protein));
}

void NutritionPanel::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const int right = twips(RuleEnd);
    for (const Rule& rule : Rules) {
        // A wide rule is centred on its line, as a line of that border width is drawn.
        const int y = twips(rule.y) - rule.width / 2;
        painter.drawRect(0, y, right, rule.width);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // One-pixel frame round the panel, inset by one on the right and bottom so it stays inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace saporel
