#pragma once
// "More Nutrients": the eight figures of today's label beyond the wizard's eleven steps
// (saturated fat, trans fat, fibre, sugars, vitamin D, calcium, iron, potassium), for the same
// reference amount as the six. Every box may stay empty: an empty box is a figure not known,
// never zero. OK checks the figures in the wizard's spirit: numbers not below 0, saturated plus
// trans fat at most the total fat, fibre and sugars each at most the total carbohydrate; a
// refusal names the box, which gets the focus, and the dialog stays open.

#include "store/NutrientFigures.h"

#include <QDialog>

#include <array>
#include <optional>

class QLineEdit;

namespace saporel {

class MoreNutrientsDlg : public QDialog {
    Q_OBJECT
  public:
    // `fatGrams` and `carbs`: the total fat and carbohydrate entered so far, when known.
    MoreNutrientsDlg(const ExtraNutrients& figures, std::optional<double> fatGrams, std::optional<double> carbs,
                     QWidget* parent);

    // The figures as accepted by OK.
    const ExtraNutrients& figures() const { return m_figures; }

    void accept() override;

  private:
    std::array<QLineEdit*, ExtraCount> m_boxes{};
    ExtraNutrients m_figures;
    std::optional<double> m_fatGrams;
    std::optional<double> m_carbs;

    void refuse(Extra box, const QString& text);
};

// What a check of the eight against the total fat and carbohydrate finds: nothing when they
// agree, else the first figure at fault and why.
struct NutrientProblem {
    Extra figure;
    QString text;
};
std::optional<NutrientProblem> checkMoreNutrients(const ExtraNutrients& figures, std::optional<double> fatGrams,
                                                  std::optional<double> carbs);

} // namespace saporel
