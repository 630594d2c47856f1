#pragma once
// The printed recipe: one sheet that copies the viewer's layout. Every item is printed at the
// place its control has in the viewer's frame, after one shift of the origin for the whole
// sheet: the title, the Nutrition Facts panel with its frame, labels and rules, Additional
// Information when the recipe has calories, the ingredient list with sub headings in bold and
// the directions wrapped to the width of the directions box.

#include "ui/WorkWindowSize.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace saporel::ui {
class PrintSurface;
}

namespace saporel {

struct PrintedRecipe {
    QString title;
    QHash<QString, QString> captions; // panel labels and Label20..Label22 by objectName
    struct Line {
        QString text;
        bool bold = false; // sub headings and the spacer lines before them
    };
    QList<Line> lines;
    QString directions;
    // Set when the viewer shows today's full label: it draws the label, with its top-left
    // corner at the given page place, in place of the design's panel.
    std::function<void(ui::PrintSurface& page, double left, double top)> fullLabel;
};

namespace printout {

inline constexpr double ViewerWidth = ui::WorkWindowWidth;
inline constexpr double ViewerHeight = ui::WorkWindowHeight;
inline constexpr double PanelLeft = 7875;
inline constexpr double PanelTop = 210;
inline constexpr double PanelWidth = 2535;
inline constexpr double PanelHeight = 5790;
inline constexpr double ListLeft = 1575;
inline constexpr double DirectionsWidth = 5790;

struct PanelLabel {
    const char* objectName;
    double left, top;
    const char* fontName;
    double fontSize;
    bool bold;
};
struct PanelRule {
    const char* objectName;
    double y;
    int width;
};

// The panel's labels in the order they are printed, with their printed places and fonts.
const QList<PanelLabel>& panelLabels();
const QList<PanelRule>& panelRules();

} // namespace printout

void PrintPanelLabel(ui::PrintSurface& page, const printout::PanelLabel& label, const QString& caption);
void PrintPanelRule(ui::PrintSurface& page, const printout::PanelRule& rule);
// The directions, from the current position down, each line starting at the list's left edge
// and no wider than the directions box. Typed line breaks start new lines.
void PrintWrapped(ui::PrintSurface& page, const QString& directions, const std::function<void()>& letEventsRun = {});

// The whole sheet, ended with the end of the document. False when the printer failed.
bool printRecipePage(ui::PrintSurface& page, const PrintedRecipe& recipe,
                     const std::function<void()>& letEventsRun = {});

} // namespace saporel
