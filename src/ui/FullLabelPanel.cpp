/*
 * Draws today's full Nutrition Facts label as a grid of labels placed in twips, and keeps the
 * cook's choice between it and the design's panel. The constructor lays out every caption and
 * value label through add(), which records each one in m_labels by object name and in m_items with
 * its twips geometry. showLabel() and setValue() fill the values; refresh() fills them from the
 * source given to setSource(), but only while the panel is in view. paintEvent() and printOn()
 * both draw the rules from the same Rules table, and printOn() reprints the labels from m_items.
 * FullLabelChoice is a single shared object that reads the choice once, writes it later and keeps
 * every window's check box in step.
 */
#include "ui/FullLabelPanel.h"

#include "model/CodePage.h"
#include "ui/CookSettings.h"
#include "ui/Fonts.h"
#include "ui/PrintSurface.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <cmath>

namespace saporel {

using ui::twips;

namespace {

// Twips, the unit of every position below; the panel is this wide and tall wherever it is placed.
constexpr double PanelWidth = 2535;
constexpr double PanelHeight = 5790;
constexpr double Left = 45;
constexpr double Right = 2490; // right edge of the text
// Parts such as Saturated Fat start at Left + Indent = 245 instead of 45.
constexpr double Indent = 200; // the parts of a nutrient stand under it
// Left edge of the % Daily Value column; an amount's width stops 30 twips short of it.
constexpr double PercentLeft = 2150;
constexpr double RowSize = 7.5;
constexpr const char* Family = "Arial";

// One horizontal rule: its height on the panel in twips and its thickness in pixels.
struct Rule {
    double y;
    int width; // pixels
};
// Thin rules between the rows, a thick one under the serving size and after protein, a
// medium one under calories and before the footnote, as today's label has them.
constexpr Rule Rules[] = {{870, 1},  {1320, 6}, {1870, 3}, {2045, 1}, {2235, 1}, {2425, 1},
                          {2615, 1}, {2805, 1}, {2995, 1}, {3185, 1}, {3375, 1}, {3565, 1},
                          {3790, 6}, {4025, 1}, {4215, 1}, {4405, 1}, {4630, 3}};

// One nutrient line. The amount and percent strings are the object names of its value labels, and
// top is the line's height on the panel in twips.
struct Row {
    LabelNutrient nutrient;
    const char* caption;
    bool part; // a part of the line above: indented, caption not bold
    const char* amount;
    const char* percent; // nullptr: no daily value on this line
    double top;
};
// The order here is the order of the printed label. The rows with a null percent get no % Daily
// Value label.
constexpr Row Rows[] = {
    {LabelNutrient::TotalFat, "Total Fat", false, "lblFg", "lblFP", 2060},
    {LabelNutrient::SaturatedFat, "Saturated Fat", true, "lblSatFg", "lblSatFP", 2250},
    {LabelNutrient::TransFat, "Trans Fat", true, "lblTransFg", nullptr, 2440},
    {LabelNutrient::Cholesterol, "Cholesterol", false, "lblCg", "lblCP", 2630},
    {LabelNutrient::Sodium, "Sodium", false, "lblSg", "lblSP", 2820},
    {LabelNutrient::TotalCarbs, "Total Carbohydrate", false, "lblTCg", "lblTCP", 3010},
    {LabelNutrient::Fibre, "Dietary Fiber", true, "lblFibg", "lblFibP", 3200},
    {LabelNutrient::Sugars, "Total Sugars", true, "lblSugg", nullptr, 3390},
    {LabelNutrient::Protein, "Protein", false, "lblPg", nullptr, 3580},
    {LabelNutrient::VitaminD, "Vitamin D", false, "lblVitDg", "lblVitDP", 3840},
    {LabelNutrient::Calcium, "Calcium", false, "lblCalcg", "lblCalcP", 4030},
    {LabelNutrient::Iron, "Iron", false, "lblIrong", "lblIronP", 4220},
    {LabelNutrient::Potassium, "Potassium", false, "lblPotg", "lblPotP", 4410},
};

// Settings key under which the choice is stored as a bool; it defaults to false, the design's
// panel.
constexpr const char* SettingsKey = "panel/fullLabel";
// The choice is written a moment after it is made, so that the label comes into view in the
// frame the cook ticked it (writing the settings file takes longer than a frame), and a few
// quick changes make one write. A pending choice is written when the program quits.
constexpr int WriteDelayMs = 500;

// Tells every window's check box of a choice made in one of them.
class FullLabelChoice : public QObject {
  public:
    // Created on first use, which also connects the write to aboutToQuit.
    static FullLabelChoice& instance() {
        static FullLabelChoice choice;
        return choice;
    }
    // Reads the settings only on the first call and answers from memory after that.
    bool full() {
        if (!m_read) {
            m_full = ui::cookSettings().value(SettingsKey, false).toBool();
            m_read = true;
        }
        return m_full;
    }
    // Returns at once when the value is unchanged, which ends the loop set off below. Setting the
    // other boxes fires their toggled signal, and that calls set() again with the same value. Only
    // the first change of a burst starts the timer, so several changes within WriteDelayMs end in
    // a single write of the last value.
    void set(bool full) {
        if (m_read && full == m_full) return;
        m_full = full;
        m_read = true;
        if (!m_unsaved) {
            m_unsaved = true;
            QTimer::singleShot(WriteDelayMs, this, &FullLabelChoice::write);
        }
        for (QCheckBox* box : m_boxes)
            box->setChecked(full);
    }
    // A destroyed box removes itself from the list, so set() never touches a deleted widget.
    void add(QCheckBox* box) {
        m_boxes.push_back(box);
        QObject::connect(box, &QObject::destroyed, this, [this, box] { m_boxes.removeAll(box); });
    }

  private:
    FullLabelChoice() {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &FullLabelChoice::write);
    }
    // Runs from the timer and again on quit. It writes only while a change is pending, so quitting
    // after the timer has fired writes nothing twice.
    void write() {
        if (!m_unsaved) return;
        m_unsaved = false;
        ui::cookSettings().setValue(SettingsKey, m_full);
    }

    bool m_full = false;
    bool m_read = false;
    bool m_unsaved = false;
    QList<QCheckBox*> m_boxes;
};

} // namespace

bool fullLabelChosen() {
    return FullLabelChoice::instance().full();
}

void setFullLabelChosen(bool full) {
    FullLabelChoice::instance().set(full);
}

// The box, its Alt+F shortcut and the visibility switch between `panel` and `full` are set up
// together. The box starts from the stored choice and registers with FullLabelChoice so that it
// follows the other windows.
QCheckBox* createFullLabelCheck(QWidget* frame, double left, double top, NutritionPanel* panel, FullLabelPanel* full) {
    auto* box = new QCheckBox(QStringLiteral("&Full label"), frame);
    box->setObjectName("FullLabelChk");
    box->setFont(ui::uiFont(Family, 8.25));
    box->setToolTip(QStringLiteral("Today's label, with saturated fat, fibre, sugars, vitamin D, calcium, iron and "
                                   "potassium"));
    ui::placeTwips(box, left, top, 2535, 240);
    // The three windows each have one such box in the same main window, so the mnemonic is
    // the window's own: Alt+F reaches the box of the window that has the keys, and no other.
    box->setShortcut(QKeySequence());
    auto* mnemonic = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), frame);
    mnemonic->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(mnemonic, &QShortcut::activated, box, [box] {
        box->setFocus(Qt::ShortcutFocusReason);
        box->click();
    });
    // Captured by value in the slot below. Raising `full` keeps it above `panel`, which has the
    // same place.
    auto apply = [panel, full](bool on) {
        // Both are kept filled: the switch only changes which one is seen.
        full->setVisible(on);
        panel->setVisible(!on);
        if (on) full->raise();
    };
    const bool chosen = fullLabelChosen();
    box->setChecked(chosen);
    apply(chosen);
    // The slot is owned by `full`, so it goes away with the label panel.
    QObject::connect(box, &QCheckBox::toggled, full, [apply](bool on) {
        apply(on);
        setFullLabelChosen(on);
    });
    FullLabelChoice::instance().add(box);
    return box;
}

// Lays out every label once, at twips offsets inside a white panel. The panel's own place in the
// parent depends on the variant. It starts hidden.
FullLabelPanel::FullLabelPanel(NutritionPanel::Variant variant, QWidget* parent) : QWidget(parent), m_variant(variant) {
    setObjectName("FullLabel");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    if (variant == NutritionPanel::Variant::Wizard)
        ui::placeTwips(this, 7980, 315, PanelWidth, PanelHeight);
    else
        ui::placeTwips(this, 7875, 210, PanelWidth, PanelHeight);

    // Only the Browser and Wizard variants get a "Serving size" caption with two measure lines
    // (lbl1M, lbl2M). The others get a single lbl1M across the full width and no lbl2M.
    const bool ownMeasures = variant == NutritionPanel::Variant::Browser || variant == NutritionPanel::Variant::Wizard;
    QLabel* name = add("lblName", 105, 45, 2385, 9, true, {}, false, 450);
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    name->setWordWrap(true);
    add("flTitle", Left, 500, Right - Left, 15.75, true, "Nutrition Facts");
    if (ownMeasures) {
        add("flServing", Left, 900, 1000, 8.25, true, "Serving size");
        add("lbl1M", 1050, 900, Right - 1050, 8.25, true);
        add("lbl2M", 1050, 1100, Right - 1050, 8.25, true);
    } else {
        add("lbl1M", Left, 900, Right - Left, 8.25, false);
    }
    add("flAmount", Left, 1380, Right - Left, 6.75, true, "Amount per serving");
    add("flCalories", Left, 1520, 1500, 12, true, "Calories");
    add("lblCals", 1300, 1520, Right - 1300, 12, true, {}, true);
    add("flDaily", Left, 1890, Right - Left, 6.75, true, "% Daily Value*", true);

    const QFont bold = ui::uiFont(Family, RowSize, true);
    const QFont plain = ui::uiFont(Family, RowSize);
    // For each row: a caption, an amount placed just after the caption's measured width, and a
    // right-aligned percent when the row has one.
    for (const Row& row : Rows) {
        // The parts of fat and carbohydrate stand indented; the vitamins and minerals in plain type.
        const bool plainType = row.part || row.nutrient >= LabelNutrient::VitaminD;
        const double captionLeft = row.part ? Left + Indent : Left;
        const QString caption = QString::fromLatin1(row.caption);
        // The caption's name comes from the amount label's name: "lblFg" minus its first three
        // characters gives "Fg", so the caption is "flFg".
        const QString captionName = QStringLiteral("fl") + QString::fromLatin1(row.amount).mid(3);
        // A width of 0 makes add() size the label to its caption.
        add(captionName, captionLeft, row.top, 0, RowSize, !plainType, caption);
        // The amount follows its caption, as on a printed label.
        const QFontMetricsF metrics(plainType ? plain : bold);
        // Measured with the same font the caption got, then rounded up to whole pixels and turned
        // back into twips. For Total Fat with a caption W twips wide, the amount starts at 45 + W
        // + 60 and is 2150 - 30 - (105 + W) twips wide.
        const double captionWidth = ui::pixelsToTwips(static_cast<int>(std::ceil(metrics.horizontalAdvance(caption))));
        const double amountLeft = captionLeft + captionWidth + 60;
        add(QString::fromLatin1(row.amount), amountLeft, row.top, PercentLeft - 30 - amountLeft, RowSize, false);
        if (row.percent)
            add(QString::fromLatin1(row.percent), PercentLeft, row.top, Right - PercentLeft, RowSize, true, {}, true);
    }

    QLabel* footnote = add("flFootnote", Left, 4670, Right - Left, 6, false,
                           "* The % Daily Value (DV) tells you how much a nutrient in a serving of food contributes "
                           "to a daily diet. 2,000 calories a day is used for general nutrition advice.",
                           false, 570);
    footnote->setWordWrap(true);
    QLabel* note = add("lblLabelNote", Left, 5260, Right - Left, 6, false, {}, false, 520);
    note->setWordWrap(true);
    hide();
}

// A width or height of 0 sizes the label to its caption: the text advance plus 2 pixels, and the
// font height plus 1. The Item keeps the width in twips, converted back from pixels when measured,
// because printOn() uses it for right alignment and for wrapping.
QLabel* FullLabelPanel::add(const QString& name, double left, double top, double width, double size, bool bold,
                            const QString& caption, bool rightAligned, double height) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setFont(ui::uiFont(Family, size, bold));
    label->setTextFormat(Qt::PlainText);
    label->setContentsMargins(0, 0, 0, 0);
    label->setMargin(0);
    label->setIndent(0);
    label->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    const int w = width > 0 ? twips(width) : label->fontMetrics().horizontalAdvance(caption) + 2;
    const int h = height > 0 ? twips(height) : label->fontMetrics().height() + 1;
    label->setGeometry(twips(left), twips(top), w, h);
    m_labels.insert(name, label);
    m_items.push_back({label, left, top, width > 0 ? width : ui::pixelsToTwips(w), rightAligned});
    return label;
}

// Names with no label are ignored. The text arrives in code page 1252 and is converted before it
// is shown.
void FullLabelPanel::setValue(const QString& name, const std::string& cp1252) {
    if (QLabel* l = m_labels.value(name)) l->setText(saporel::toQString(cp1252));
}

// lblName and lbl1M exist in every variant. lbl2M exists only where the constructor made it, hence
// the check.
void FullLabelPanel::setHeading(const QString& name, const QString& line1, const QString& line2) {
    m_labels.value("lblName")->setText(name);
    m_labels.value("lbl1M")->setText(line1);
    if (QLabel* l = m_labels.value("lbl2M")) l->setText(line2);
}

// Only marks the label stale; nothing is filled until refresh() runs while the panel is in view.
void FullLabelPanel::setSource(const NutritionPanel* design, std::function<LabelTotals()> source) {
    m_design = design;
    m_source = std::move(source);
    m_stale = true;
}

// Marks the label stale before the visibility check, so that a refresh asked for while hidden is
// done by showEvent() the next time the panel is shown.
void FullLabelPanel::refresh() {
    m_stale = true;
    if (!isVisibleTo(parentWidget()) || !m_source) return;
    m_stale = false;
    if (m_design) followHeading(*m_design);
    showLabel(m_source());
}

void FullLabelPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_stale) refresh();
}

// Copies the design panel's heading texts. A name the design panel lacks empties the label here.
void FullLabelPanel::followHeading(const NutritionPanel& panel) {
    for (const char* name : {"lblName", "lbl1M", "lbl2M"})
        if (QLabel* own = m_labels.value(name)) own->setText(panel.label(name) ? panel.label(name)->text() : QString());
}

// When no line is present, every value, the calories and the note are emptied. The heading is left
// as it is.
void FullLabelPanel::showLabel(const LabelTotals& totals) {
    if (!totals.anyLine) {
        for (const Row& row : Rows) {
            setValue(QString::fromLatin1(row.amount), {});
            if (row.percent) setValue(QString::fromLatin1(row.percent), {});
        }
        setValue("lblCals", {});
        setValue("lblLabelNote", {});
        return;
    }
    setValue("lblCals", labelLineText(LabelNutrient::Calories, totals[LabelNutrient::Calories]).amount);
    for (const Row& row : Rows) {
        const LabelLineText text = labelLineText(row.nutrient, totals[row.nutrient]);
        setValue(QString::fromLatin1(row.amount), text.amount);
        if (row.percent) setValue(QString::fromLatin1(row.percent), text.percent);
    }
    setValue("lblLabelNote", lackingNote(totals, 2));
}

// Empties the heading, then passes a default-constructed LabelTotals to showLabel().
void FullLabelPanel::clearLabel() {
    setHeading({}, {}, {});
    showLabel(LabelTotals{});
}

// Rules are drawn across the full panel width, thicker where their pixel width says. Labels with
// empty text are skipped, and every other label is printed at its twips offset from (left, top) in
// its own font size and weight.
void FullLabelPanel::printOn(ui::PrintSurface& page, double left, double top) const {
    for (const Rule& rule : Rules) {
        page.setDrawWidth(rule.width);
        page.drawLine(left, top + rule.y, left + PanelWidth, top + rule.y);
    }
    page.setDrawWidth(1);
    page.drawLine(left, top, left + PanelWidth, top + PanelHeight, true);
    page.setFontName(Family);
    for (const Item& item : m_items) {
        const QString text = item.label->text();
        if (text.isEmpty()) continue;
        const QFont font = item.label->font();
        page.setFontSize(font.pointSizeF());
        page.setFontBold(font.bold());
        page.setCurrentY(top + item.top);
        // Greedy wrapping. Words are added while the line fits item.width; a word that would
        // overflow starts the next line. A single word wider than the width still prints alone on
        // its line, because an empty line always takes the next word.
        if (item.label->wordWrap()) {
            // Short notes: broken at spaces to the label's width.
            QString line;
            for (const QString& word : text.split(' ')) {
                const QString longer = line.isEmpty() ? word : line + ' ' + word;
                if (!line.isEmpty() && page.textWidth(longer) > item.width) {
                    page.setCurrentX(left + item.left);
                    page.printLine(line);
                    line = word;
                } else {
                    line = longer;
                }
            }
            page.setCurrentX(left + item.left);
            page.printLine(line);
            continue;
        }
        // A right-aligned label ends at item.left + item.width, so its start moves left by the
        // printed width of the text.
        const double x = item.rightAligned ? item.left + item.width - page.textWidth(text) : item.left;
        page.setCurrentX(left + x);
        page.printLine(text);
    }
}

// Each rule becomes a filled bar, with its thickness centred on its twips height: a 6-pixel rule
// starts 3 pixels above it. The bars reach one pixel past the text edges. A 1-pixel frame goes
// around the whole panel.
void FullLabelPanel::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const int left = twips(Left) - 1;
    const int right = twips(Right) + 1;
    for (const Rule& rule : Rules) {
        const int y = twips(rule.y) - rule.width / 2;
        painter.drawRect(left, y, right - left, rule.width);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace saporel
