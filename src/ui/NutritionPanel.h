#pragma once
// The "Nutrition Facts" panel every work window carries: a grey picture box (objectName
// "Picture1") with the rules, fixed captions and value labels of a food label, in the form of
// the window that owns it. The arithmetic lives in nutrition/NutritionTotals.h; the panel only
// writes its captions. The Additional Information heading and lines stand under the panel, in
// the owner's frame, created by createAdditionalInformation.

#include "nutrition/NutritionTotals.h"
#include "store/IngredientRecord.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;

namespace saporel {

class NutritionPanel : public QWidget {
    Q_OBJECT
  public:
    enum class Variant { Viewer, Builder, Browser, Wizard };

    // Places itself at its place in the parent: 7875, 210 of the frame for the builder, viewer
    // and browser; 7980, 315 of the window for the wizard.
    NutritionPanel(Variant variant, QWidget* parent);

    Variant variant() const { return m_variant; }

    // lblName, lbl1M, lbl2M (browser and wizard), lblCals ... lblPP, and the fixed captions
    // (Label4 ...), and once created the Additional Information labels. nullptr when absent.
    QLabel* label(const QString& objectName) const;

    // The heading "Additional Information:" and its three lines, at x 7875 of `frame`:
    // Label19..Label22 in the viewer and the browser, Label25, Label24, Label23, Label21 in the
    // builder (heading, fat, carbohydrate, protein). The wizard has none.
    void createAdditionalInformation(QWidget* frame);
    QLabel* additionalHeading() const { return m_aiHeading; }
    QLabel* additionalFatLine() const { return m_aiFat; }
    QLabel* additionalCarbsLine() const { return m_aiCarbs; }
    QLabel* additionalProteinLine() const { return m_aiProtein; }

    // Empties lblName, lbl1M, lbl2M, the twelve value labels and the three Additional
    // Information lines. (The owner zeroes its own totals.)
    void ClearPanel();
    // The eleven value labels (never lblPP, lblName, lbl1M).
    void ShowTotals(const saporel::NutritionTotals& totals);
    // The browser's fill for one ingredient: name, serving size lines and its own figures.
    void ShowIngredientFacts(const saporel::IngredientRecord& record);
    // The three lines from the captions on show. When calories are not above 0 the builder
    // keeps the lines it had; the viewer and the browser show none.
    void ShowAdditionalInformation();

  signals:
    // The value labels were written or emptied (ShowTotals, ShowIngredientFacts, ClearPanel).
    void captionsChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* addLabel(const QString& name, double left, double top, const QFont& font, const QString& caption = {},
                     double width = 0, double height = 0);
    void setCaption(const QString& name, const std::string& cp1252);

    Variant m_variant;
    QHash<QString, QLabel*> m_labels;
    QLabel* m_aiHeading = nullptr;
    QLabel* m_aiFat = nullptr;
    QLabel* m_aiCarbs = nullptr;
    QLabel* m_aiProtein = nullptr;
};

} // namespace saporel
