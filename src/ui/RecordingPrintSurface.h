#pragma once
// A printing surface that prints nothing and keeps every line and text it is given, with the
// position, origin, font and line width in force at the time. Text is measured with the real
// fonts at 1440 dots an inch, or, for exact wrap arithmetic, with a fixed width per character.

#include "ui/PrintSurface.h"

#include <QList>

namespace saporel::ui {

struct PrintRecord {
    enum class Kind { Text, Line, Box, NewPage, End };
    Kind kind = Kind::Text;
    QString text;
    double x = 0, y = 0, x2 = 0, y2 = 0; // in the page's coordinates (origin applied by the caller)
    double deviceX = 0, deviceY = 0;     // twips from the printable area's top-left corner
    double scaleLeft = 0, scaleTop = 0;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool underline = false;
    int drawWidth = 0;
    int page = 1;
};

class RecordingPrintSurface : public PrintSurface {
  public:
    explicit RecordingPrintSurface(double pageWidth = 12240, double pageHeight = 15840);

    // Every character measures `twips` wide (0: measure with the real font).
    void setFixedCharWidth(double twips) { m_fixedCharWidth = twips; }

    double pageWidth() const override { return m_pageWidth; }
    double pageHeight() const override { return m_pageHeight; }
    double printableHeight() const override { return m_pageHeight; }

    const QList<PrintRecord>& records() const { return m_records; }
    QList<PrintRecord> texts() const; // the Text records only, in order
    bool ended() const { return m_ended; }

  protected:
    void deviceLine(double x1, double y1, double x2, double y2, bool box) override;
    void deviceText(double x, double y, const QString& text) override;
    double measureWidth(const QString& text) const override;
    double measureHeight() const override;
    void deviceNewPage() override;
    bool finish() override;

  private:
    PrintRecord stateRecord(PrintRecord::Kind kind) const;
    double m_pageWidth;
    double m_pageHeight;
    double m_fixedCharWidth = 0;
    int m_page = 1;
    bool m_ended = false;
    QList<PrintRecord> m_records;
};

} // namespace saporel::ui
