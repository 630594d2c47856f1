#pragma once
// The printing surface on a real QPrinter (the default printer, or a PDF file): twips become
// printer dots at the printer's resolution, fonts are sized in points on the printer itself.

#include "ui/PrintSurface.h"

#include <QPainter>

class QPrinter;

namespace saporel::ui {

class PainterPrintSurface : public PrintSurface {
  public:
    explicit PainterPrintSurface(QPrinter& printer);
    ~PainterPrintSurface() override;

    // Starts the print job; false when the printer cannot be started.
    bool begin();
    bool isActive() const { return m_painter.isActive(); }

    double pageWidth() const override;
    double pageHeight() const override;
    double printableHeight() const override;

  protected:
    void deviceLine(double x1, double y1, double x2, double y2, bool box) override;
    void deviceText(double x, double y, const QString& text) override;
    double measureWidth(const QString& text) const override;
    double measureHeight() const override;
    void deviceNewPage() override;
    bool finish() override;

  private:
    double toDots(double twips) const;
    QPrinter& m_printer;
    QPainter m_painter;
};

} // namespace saporel::ui
