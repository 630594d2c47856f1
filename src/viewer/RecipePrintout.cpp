#include "viewer/RecipePrintout.h"

#include "ui/PrintSurface.h"

#include <QRegularExpression>

namespace saporel {

namespace printout {

const QList<PanelLabel>& panelLabels() {
    // " Nutrition Facts" prints 15 twips further right than on screen, and " Amount Per
    // Serving" in Arial rather than the screen's small bitmap font.
    static const QList<PanelLabel> labels{
        {"Label4", 15, 525, "Arial", 14.25, true},    {"Label5", 15, 840, "Arial", 9, false},
        {"lbl1M", 210, 1050, "Arial", 9, false},      {"Label6", 15, 1395, "Arial", 6.75, true},
        {"Label7", 15, 1620, "Arial", 8.25, true},    {"lblCals", 1890, 1620, "Arial", 9, false},
        {"Label8", 105, 1920, "Arial", 9, false},     {"lblFCals", 1890, 1920, "Arial", 9, false},
        {"Label9", 1470, 2220, "Arial", 6.75, false}, {"Label10", 15, 2490, "Arial", 9, true},
        {"lblFg", 860, 2490, "Arial", 9, false},      {"lblFP", 1890, 2520, "Arial", 9, false},
        {"Label12", 15, 2850, "Arial", 9, true},      {"lblCg", 1090, 2850, "Arial", 9, false},
        {"lblCP", 1890, 2850, "Arial", 9, false},     {"Label13", 15, 3210, "Arial", 9, true},
        {"lblSg", 745, 3210, "Arial", 9, false},      {"lblSP", 1890, 3210, "Arial", 9, false},
        {"Label14", 15, 3510, "Arial", 9, true},      {"lblTCg", 1210, 3720, "Arial", 9, false},
        {"lblTCP", 1890, 3720, "Arial", 9, false},    {"Label15", 15, 4050, "Arial", 9, true},
        {"lblPg", 735, 4050, "Arial", 9, false},      {"lblPP", 1890, 4050, "Arial", 9, false},
        {"Label2", 105, 4410, "Arial", 9, false},     {"Label17", 15, 3720, "Arial", 9, true},
        {"Label3", 105, 4620, "Arial", 9, false},     {"Label11", 105, 4830, "Arial", 9, false},
        {"Label16", 105, 5040, "Arial", 9, false},    {"Label18", 105, 5250, "Arial", 9, false},
    };
    return labels;
}

const QList<PanelRule>& panelRules() {
    static const QList<PanelRule> rules{
        {"Line2", 1365, 4}, {"Line3", 1575, 1}, {"Line4", 1860, 1}, {"Line5", 2160, 3},  {"Line6", 2430, 1},
        {"Line7", 2760, 1}, {"Line8", 3120, 1}, {"Line9", 3465, 1}, {"Line10", 3960, 1}, {"Line11", 4320, 4},
    };
    return rules;
}

} // namespace printout

using namespace printout;

namespace {

// Where a page that the list or the directions spilled onto continues: level with the top of
// the ingredient list on the first sheet.
constexpr double ContinuedPageTop = 210;

// Nothing the printer cannot show reaches the page: a tab becomes a space, every other control
// character (the recipe grammar's line end mark among them) is dropped.
QString printable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\t'))
            out += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control)
            out += c;
    }
    return out;
}

QString trimmedRight(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString trimmedLeft(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char(' '))
        ++n;
    return text.mid(n);
}

// Starts a new sheet when the next line would run past the bottom of this one; the line keeps
// its left edge.
void makeRoomForLine(ui::PrintSurface& page) {
    const double bottom = page.scaleTop() + page.printableHeight();
    if (page.currentY() + page.textHeight() <= bottom) return;
    const double x = page.currentX();
    page.newPage();
    page.setCurrentX(x);
    page.setCurrentY(ContinuedPageTop);
}

void printListLine(ui::PrintSurface& page, const QString& text) {
    makeRoomForLine(page);
    page.printLine(text);
}

void wrapParagraph(ui::PrintSurface& page, const QString& paragraph, const std::function<void()>& letEventsRun) {
    QString pending;
    qsizetype wordLength = 0;
    for (const QChar c : paragraph) {
        wordLength = c == QLatin1Char(' ') ? 0 : wordLength + 1;
        pending += c;
        if (page.textWidth(pending) >= DirectionsWidth) {
            if (wordLength < pending.size()) {
                // Break at the last space; the word in progress moves to the next line.
                const QString done = trimmedRight(pending.left(pending.size() - wordLength));
                if (!done.isEmpty()) printListLine(page, done);
                pending = pending.right(wordLength);
            }
            // A word that alone reaches the width of the box is broken at the width.
            while (pending.size() > 1 && page.textWidth(pending) >= DirectionsWidth) {
                qsizetype fits = pending.size() - 1;
                while (fits > 1 && page.textWidth(pending.left(fits)) >= DirectionsWidth)
                    --fits;
                printListLine(page, pending.left(fits));
                pending = pending.mid(fits);
                wordLength = pending.size();
            }
        }
        if (letEventsRun) letEventsRun();
    }
    printListLine(page, trimmedLeft(pending));
}

} // namespace

void PrintPanelLabel(ui::PrintSurface& page, const PanelLabel& label, const QString& caption) {
    page.setCurrentX(PanelLeft + label.left);
    page.setCurrentY(PanelTop + label.top);
    page.setFontName(QString::fromLatin1(label.fontName));
    page.setFontSize(label.fontSize);
    page.setFontBold(label.bold);
    page.printLine(printable(caption));
}

void PrintPanelRule(ui::PrintSurface& page, const PanelRule& rule) {
    // Every rule runs to the right edge of the panel's box, not to its own end on screen.
    page.setDrawWidth(rule.width);
    page.drawLine(PanelLeft, PanelTop + rule.y, PanelLeft + PanelWidth, PanelTop + rule.y);
}

void PrintWrapped(ui::PrintSurface& page, const QString& directions, const std::function<void()>& letEventsRun) {
    const double keptScaleLeft = page.scaleLeft();
    // A printed line starts at x 0; moving the origin puts x 0 under the list's left edge.
    page.setScaleLeft(keptScaleLeft - ListLeft);
    page.setCurrentX(0);
    const QString text = trimmedRight(directions);
    if (!text.isEmpty()) {
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        for (const QString& paragraph : text.split(lineBreak))
            wrapParagraph(page, printable(paragraph), letEventsRun);
    }
    page.setScaleLeft(keptScaleLeft);
}

bool printRecipePage(ui::PrintSurface& page, const PrintedRecipe& recipe, const std::function<void()>& letEventsRun) {
    page.setScaleLeft(600 - (page.pageWidth() - ViewerWidth) / 2);
    page.setScaleTop(-(page.pageHeight() - ViewerHeight) / 4);

    // The panel's frame, once in the current width and once in width 3.
    if (!recipe.fullLabel) {
        page.drawLine(PanelLeft, PanelTop, PanelLeft + PanelWidth, PanelTop + PanelHeight, true);
        page.setDrawWidth(3);
        page.drawLine(PanelLeft, PanelTop, PanelLeft + PanelWidth, PanelTop + PanelHeight, true);
    }

    // The title, halfway between the top of the printable area and the panel's top.
    page.setFontName(QStringLiteral("Arial"));
    page.setFontSize(15.75 + 2);
    page.setFontBold(true);
    page.setFontUnderline(true);
    page.setCurrentX(ListLeft);
    page.setCurrentY((page.scaleTop() + PanelTop) / 2);
    page.printLine(printable(recipe.title));
    page.setFontUnderline(false);

    if (recipe.fullLabel) {
        recipe.fullLabel(page, PanelLeft, PanelTop);
    } else {
        for (const PanelLabel& label : panelLabels())
            PrintPanelLabel(page, label, recipe.captions.value(QString::fromLatin1(label.objectName)));
        for (const PanelRule& rule : panelRules())
            PrintPanelRule(page, rule);
    }

    bool caloriesOk = false;
    const double calories = recipe.captions.value(QStringLiteral("lblCals")).trimmed().toDouble(&caloriesOk);
    if (caloriesOk && calories > 0) {
        page.setFontBold(true);
        page.setFontUnderline(true);
        page.setFontSize(10);
        page.setCurrentX(PanelLeft);
        page.setCurrentY(6195);
        page.printLine(QStringLiteral("Additional Information:"));
        page.setFontBold(false);
        page.setFontUnderline(false);
        page.setFontSize(10);
        const double tops[] = {6510, 6825, 7140};
        const char* names[] = {"Label20", "Label21", "Label22"};
        for (int i = 0; i < 3; ++i) {
            page.setCurrentX(PanelLeft);
            page.setCurrentY(tops[i]);
            page.printLine(printable(recipe.captions.value(QString::fromLatin1(names[i]))));
        }
    }

    page.setCurrentX(ListLeft);
    page.setCurrentY(210);
    page.setFontBold(true);
    page.setFontUnderline(true);
    page.setFontSize(9 + 2);
    page.printLine(QStringLiteral("List of Ingredients:"));
    page.printLine(QString());
    page.setFontBold(false);
    page.setFontUnderline(false);
    page.setFontSize(9 + 1);

    for (const PrintedRecipe::Line& line : recipe.lines) {
        page.setCurrentX(ListLeft);
        page.setFontBold(line.bold);
        printListLine(page, printable(line.text));
        page.setFontBold(false);
    }

    printListLine(page, QString());
    page.setCurrentX(ListLeft);
    page.setFontBold(true);
    page.setFontUnderline(true);
    page.setFontSize(11);
    printListLine(page, QStringLiteral("Instructions for preparation"));
    page.setFontBold(false);
    page.setFontUnderline(false);
    page.setFontSize(10);

    PrintWrapped(page, recipe.directions, letEventsRun);
    return page.endDocument();
}

} // namespace saporel
