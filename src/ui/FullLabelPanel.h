#pragma once
// Today's full food label (objectName "FullLabel"), shown in place of the design's Nutrition
// Facts panel when the cook ticks "Full label": the same place and size, in today's layout
// (Calories; Total Fat, Saturated Fat, Trans Fat; Cholesterol; Sodium; Total Carbohydrate,
// Dietary Fiber, Total Sugars; Protein; Vitamin D, Calcium, Iron, Potassium; % Daily Value),
// with a note naming the ingredients that lack a figure. The six nutrients the design's panel
// shows keep its value labels' names (lblCals, lblFg, lblFP, ...); the others are lblSatFg,
// lblSatFP, lblTransFg, lblFibg, lblFibP, lblSugg, lblVitDg, lblVitDP, lblCalcg, lblCalcP,
// lblIrong, lblIronP, lblPotg, lblPotP; the note is lblLabelNote.
//
// The numbers come from nutrition/FullLabel.h; this widget only writes their captions. Both
// panels are kept filled, so switching between them only swaps which one is visible.

#include "nutrition/FullLabel.h"
#include "ui/NutritionPanel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace saporel {

namespace ui {
class PrintSurface;
}

class FullLabelPanel : public QWidget {
    Q_OBJECT
  public:
    // At the place of the design panel of `variant` in `parent`; hidden until shown.
    FullLabelPanel(NutritionPanel::Variant variant, QWidget* parent);

    QLabel* label(const QString& objectName) const { return m_labels.value(objectName); }

    // The heading lines: the name, and the servings line or the serving size of an ingredient.
    void setHeading(const QString& name, const QString& line1, const QString& line2 = {});
    // The heading as the design panel shows it (lblName, lbl1M, lbl2M).
    void followHeading(const NutritionPanel& panel);
    // Every line of the label and the note.
    void showLabel(const LabelTotals& totals);
    // Where the label comes from: the heading of `design`, the lines of `source`. refresh()
    // fills the label at once while it is in view, else the next time it comes into view, so
    // a window that is adding lines to a hidden label pays nothing for it.
    void setSource(const NutritionPanel* design, std::function<LabelTotals()> source);
    void refresh();
    // Empties the heading, the values and the note.
    void clearLabel();

    // The label as it stands, drawn on a page with the panel's top-left corner at (left, top)
    // in the page's twips: rules, fixed captions and values at their places.
    void printOn(ui::PrintSurface& page, double left, double top) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct Item {
        QLabel* label;
        double left, top, width; // twips
        bool rightAligned;
    };
    QLabel* add(const QString& name, double left, double top, double width, double size, bool bold,
                const QString& caption = {}, bool rightAligned = false, double height = 0);
    void setValue(const QString& name, const std::string& cp1252);

    NutritionPanel::Variant m_variant;
    QHash<QString, QLabel*> m_labels;
    QList<Item> m_items;
    const NutritionPanel* m_design = nullptr;
    std::function<LabelTotals()> m_source;
    bool m_stale = false;
};

// The cook's choice of panel, kept in the settings file ($XDG_CONFIG_HOME/saporel/saporel.conf)
// and shared by every window: ticking it in one ticks it in all.
bool fullLabelChosen();
void setFullLabelChosen(bool full);

// The check box "&Full label" (FullLabelChk) at `left`, `top` (twips) of `frame`, which shows
// `full` in place of `panel` while ticked; it starts as the cook last chose and follows the
// choice made in another window.
QCheckBox* createFullLabelCheck(QWidget* frame, double left, double top, NutritionPanel* panel, FullLabelPanel* full);

} // namespace saporel
