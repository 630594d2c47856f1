#pragma once
// A page to print on, measured in twips (1/1440 inch), with the printer's own model: a movable
// origin (the coordinates given to the printable area's left and top edges), a current
// position, a line width, a font (name, size, bold, underline), lines, one text line printed
// at the current position, text measurement and the end of the document. The printed recipe
// is composed against this class only; PainterPrintSurface puts it on paper (or into a PDF),
// RecordingPrintSurface keeps every call for the tests.

#include <QFont>
#include <QString>

namespace saporel::ui {

class PrintSurface {
  public:
    virtual ~PrintSurface() = default;

    // The whole sheet of paper, and the height of its printable area.
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    virtual double printableHeight() const = 0;

    // Origin: a point (x, y) lands x - scaleLeft() right of and y - scaleTop() below the
    // printable area's top-left corner.
    void setScaleLeft(double left) { m_scaleLeft = left; }
    void setScaleTop(double top) { m_scaleTop = top; }
    double scaleLeft() const { return m_scaleLeft; }
    double scaleTop() const { return m_scaleTop; }

    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }
    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }

    // Line width in screen pixels (15 twips each), as the panel's rules are drawn on screen.
    void setDrawWidth(int width) { m_drawWidth = width; }
    int drawWidth() const { return m_drawWidth; }

    void setFontName(const QString& name) { m_fontName = name; }
    void setFontSize(double points) { m_fontSize = points; }
    void setFontBold(bool bold) { m_fontBold = bold; }
    void setFontUnderline(bool underline) { m_fontUnderline = underline; }
    QString fontName() const { return m_fontName; }
    double fontSize() const { return m_fontSize; }
    bool fontBold() const { return m_fontBold; }
    bool fontUnderline() const { return m_fontUnderline; }
    QFont currentFont() const;

    // A line, or with `box` the rectangle it spans, in the current line width.
    void drawLine(double x1, double y1, double x2, double y2, bool box = false);
    // Prints `text` with its top at the current position; the position then moves to the
    // start of the next line (x 0, y one line lower).
    void printLine(const QString& text);
    // Width and line height of a text in the current font, in twips.
    double textWidth(const QString& text) const { return measureWidth(text); }
    double textHeight() const { return measureHeight(); }
    // Continues on a fresh sheet; the position goes to 0, 0.
    void newPage();
    // The document is complete and goes to the printer. False when the printer failed.
    bool endDocument() { return finish(); }

  protected:
    // Device operations, in twips from the printable area's top-left corner.
    virtual void deviceLine(double x1, double y1, double x2, double y2, bool box) = 0;
    virtual void deviceText(double x, double y, const QString& text) = 0;
    virtual double measureWidth(const QString& text) const = 0;
    virtual double measureHeight() const = 0;
    virtual void deviceNewPage() = 0;
    virtual bool finish() = 0;

  private:
    double m_scaleLeft = 0;
    double m_scaleTop = 0;
    double m_currentX = 0;
    double m_currentY = 0;
    int m_drawWidth = 1;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_fontBold = false;
    bool m_fontUnderline = false;
};

} // namespace saporel::ui
