// The printed recipe: the page's layout on the recording surface, the wrap of the directions,
// page breaks, one printout at a time, the missing default printer, and a real PDF.

#include "ModalHelper.h"

#include "ui/ImageButton.h"
#include "ui/PainterPrintSurface.h"
#include "ui/RecordingPrintSurface.h"
#include "viewer/RecipePrintout.h"

#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace saporel;
using namespace saporel::test;
using ui::PrintRecord;

namespace {

// Two ingredients for the recipes below, Flour and Sugar, so that the printed panel has figures of
// its own to show.
QByteArray fixtureIngredients() {
    return makeIngredient("Flour", 1, "cup", 0, "", 200, 10, 20, 150, 15, 2.5f) +
           makeIngredient("Sugar", 1, "cup", 200, "g", 770, 0, 0, 0, 200, 0);
}

// Two sub headings with a one-space spacer heading between them, two ingredient lines and
// directions split by a CRLF, so the printout has bold and plain list lines and two direction
// lines; the "8" comes back as "makes 8 servings".
std::string peachPie() {
    return makeRecipe("Peach Pie", "8",
                      {makeSubHeadingLine("Crust"), makeIngredientLine("Flour", true, "1", "cup"),
                       makeSubHeadingLine(" "), makeSubHeadingLine("Filling"),
                       makeIngredientLine("Sugar", false, "0.5", "cup")},
                      "Mix and bake.\r\nServe warm.");
}
// A recipe with a single sub heading and empty directions, so no line adds calories and the
// printout ends at the directions' heading.
std::string headingsOnly() {
    return makeRecipe("Outline", "2", {makeSubHeadingLine("Crust")}, "");
}

// The Text records from the one with `text` on.
QList<PrintRecord> textsFrom(const ui::RecordingPrintSurface& page, const QString& text) {
    // Drops records from the front until the first whose text matches; if none matches, the result
    // is empty and any indexing into it fails the test.
    QList<PrintRecord> texts = page.texts();
    while (!texts.isEmpty() && texts.first().text != text)
        texts.removeFirst();
    return texts;
}

// Returns a pointer into `texts` itself (the first match, or nullptr), so the pointer is only good
// while that list lives unchanged.
const PrintRecord* findText(const QList<PrintRecord>& texts, const QString& text) {
    for (const PrintRecord& r : texts)
        if (r.text == text) return &r;
    return nullptr;
}

QStringList wrapped(const QString& directions, ui::RecordingPrintSurface& page) {
    // The result holds every text on the page, including any printed before this call, so callers
    // pass a fresh surface.
    PrintWrapped(page, directions);
    QStringList lines;
    for (const PrintRecord& r : page.texts())
        lines << r.text;
    return lines;
}

// Prints the recipe on view through the Print image onto `page`.
void printThroughViewer(TestProgram& p, ui::RecordingPrintSurface& page) {
    // The lambda captures the caller's surface by reference, so the surface must outlive the click
    // that prints through it.
    p.viewFrm()->setPrintSurfaceFactory([&page] { return &page; });
    p.click("PrintImg", p.viewFrm());
}

} // namespace

// Each private slot is one test; QtTest runs initTestCase once before all the others.
class PrintTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void pageFollowsTheViewerLayout();
    void printedFiguresAreTheViewersOwn();
    void noAdditionalInformationWithoutCalories();
    void wrapsTheDirections_data();
    void wrapsTheDirections();
    void directionsContinueOnANewPage();
    void onePrintoutAtATime();
    void withoutADefaultPrinterOffersAPdf();
    void pdfFolderIsTheDocumentsThenTheLastUsed();
    void realPdfShowsTheTitleInItsPlace();

  private:
    // A temporary directory used as the home folder for the whole run; it is removed when the test
    // object is destroyed.
    QTemporaryDir m_home;
};

void PrintTest::initTestCase() {
    // A PDF saved here is remembered in the cook's settings: the test's own home keeps them.
    QVERIFY(m_home.isValid());
    // Settings then go under this home's .config, where pdfFolderIsTheDocumentsThenTheLastUsed
    // looks for saporel.conf.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qunsetenv("XDG_CONFIG_HOME");
}

void PrintTest::pageFollowsTheViewerLayout() {
    TestProgram p(fixtureIngredients(), makeRecipeFile({peachPie()}));
    p.click("Vimg");
    // 12240 by 15840 twips is 8.5 by 11 inches at 1440 twips an inch, a Letter sheet.
    ui::RecordingPrintSurface page(12240, 15840);
    printThroughViewer(p, page);
    QVERIFY(page.ended());
    // The End record must be the last one, so nothing is drawn after the printout ends.
    QCOMPARE(page.records().last().kind, PrintRecord::Kind::End);
    QCOMPARE(p.find<ui::ImageButton>("PrintImg", p.viewFrm())->borderStyle(), 0);

    // The frame of the panel, once in width 1 and once in width 3.
    QList<PrintRecord> boxes, rules;
    // A record is either a Box or a Line here, so boxes and rules are kept in separate lists.
    for (const PrintRecord& r : page.records()) {
        if (r.kind == PrintRecord::Kind::Box) boxes << r;
        if (r.kind == PrintRecord::Kind::Line) rules << r;
    }
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].drawWidth, 1);
    QCOMPARE(boxes[1].drawWidth, 3);
    // The thick frame spans 7875 to 10410 across, which is the 2535 twips that each rule spans
    // below.
    QCOMPARE(QRectF(QPointF(boxes[1].x, boxes[1].y), QPointF(boxes[1].x2, boxes[1].y2)),
             QRectF(QPointF(7875, 210), QPointF(10410, 6000)));
    // On a Letter sheet a frame point lands 142.5 twips right and 2025 twips down.
    QCOMPARE(boxes[0].deviceX, 7875 + 142.5);
    QCOMPARE(boxes[0].deviceY, 210 + 2025.0);

    // Line2 ... Line11 run to the right edge of the panel's box.
    const QList<int> widths{4, 1, 1, 3, 1, 1, 1, 1, 1, 4};
    // Each y is an offset from the panel's top at 210; the first rule, for example, lies at 210 +
    // 1365 = 1575.
    const QList<double> ys{1365, 1575, 1860, 2160, 2430, 2760, 3120, 3465, 3960, 4320};
    QCOMPARE(rules.size(), 10);
    for (int i = 0; i < rules.size(); ++i) {
        QCOMPARE(rules[i].drawWidth, widths[i]);
        QCOMPARE(rules[i].x, 7875.0);
        QCOMPARE(rules[i].x2, 7875.0 + 2535);
        QCOMPARE(rules[i].y, 210 + ys[i]);
        QCOMPARE(rules[i].y2, 210 + ys[i]);
    }

    const QList<PrintRecord> texts = page.texts();
    const PrintRecord& title = texts.first();
    QCOMPARE(title.text, QStringLiteral("Peach Pie"));
    QCOMPARE(title.deviceX, 1575 + 142.5);
    // (210 - 2025) / 2 + 2025 = 1117.5 twips, the same value that realPdfShowsTheTitleInItsPlace
    // converts to points.
    QCOMPARE(title.deviceY, (210 - 2025) / 2.0 + 2025); // halfway between the sheet's top and the panel
    QCOMPARE(title.fontSize, 17.75);
    QVERIFY(title.bold && title.underline);
    QCOMPARE(title.fontName, QStringLiteral("Arial"));

    const PrintRecord* facts = findText(texts, " Nutrition Facts");
    QVERIFY(facts);
    // The heading sits at 7890, 735: 15 twips inside the frame and 525 below its top.
    QCOMPARE(QPointF(facts->x, facts->y), QPointF(7875 + 15, 210 + 525)); // 15 from the left, unlike the screen
    QCOMPARE(facts->fontSize, 14.25);
    QVERIFY(facts->bold && !facts->underline);
    const PrintRecord* amount = findText(texts, " Amount Per Serving");
    QVERIFY(amount);
    QCOMPARE(amount->fontName, QStringLiteral("Arial")); // not the screen's small font
    QCOMPARE(amount->fontSize, 6.75);
    const PrintRecord* makes = findText(texts, "makes 8 servings");
    QVERIFY(makes);
    QCOMPARE(QPointF(makes->x, makes->y), QPointF(7875 + 210, 210 + 1050));

    const PrintRecord* ai = findText(texts, "Additional Information:");
    QVERIFY(ai);
    // 6195 is 195 twips below the frame's bottom at 6000.
    QCOMPARE(QPointF(ai->x, ai->y), QPointF(7875, 6195));
    QVERIFY(ai->bold && ai->underline);
    QCOMPARE(ai->fontSize, 10.0);
    // Pointer arithmetic gives the index only because `ai` points into this same `texts` list.
    const int aiAt = static_cast<int>(ai - texts.constData());
    // The lines under the heading follow every 315 twips: 6510 for the first line and 7140 for the
    // third.
    QCOMPARE(QPointF(texts[aiAt + 1].x, texts[aiAt + 1].y), QPointF(7875, 6510));
    QVERIFY(texts[aiAt + 1].text.endsWith("% of calories from Fat"));
    QVERIFY(!texts[aiAt + 1].bold && !texts[aiAt + 1].underline);
    QCOMPARE(QPointF(texts[aiAt + 3].x, texts[aiAt + 3].y), QPointF(7875, 7140));

    // The ingredient list: heading, an empty line, the lines with sub headings and spacers in bold.
    const QList<PrintRecord> list = textsFrom(page, "List of Ingredients:");
    // The ingredient list starts at the top of the panel (y 210), in the page's left column.
    QCOMPARE(QPointF(list[0].x, list[0].y), QPointF(1575, 210));
    QVERIFY(list[0].bold && list[0].underline);
    QCOMPARE(list[0].fontSize, 11.0);
    QCOMPARE(list[1].text, QString());
    const QStringList expected{"Crust", "1 cup   Flour", " ", "Filling", "0.5 cup   Sugar"};
    // The one-space spacer line prints bold, like the sub headings around it.
    const QList<bool> bold{true, false, true, true, false};
    for (int i = 0; i < expected.size(); ++i) {
        const PrintRecord& line = list[2 + i];
        QCOMPARE(line.text, expected[i]);
        QCOMPARE(line.bold, bold[i]);
        QCOMPARE(line.x, 1575.0);
        QCOMPARE(line.fontSize, 10.0);
        QVERIFY(!line.underline);
        // Each line must lie lower than the one before it, starting from the empty line after the
        // heading.
        QVERIFY(line.y > list[1 + i].y);
    }
    QCOMPARE(list[7].text, QString()); // the empty line before the directions' heading
    QCOMPARE(list[8].text, QStringLiteral("Instructions for preparation"));
    QVERIFY(list[8].bold && list[8].underline);
    QCOMPARE(list[8].fontSize, 11.0);
    QCOMPARE(list[9].text, QStringLiteral("Mix and bake."));
    QCOMPARE(list[10].text, QStringLiteral("Serve warm."));
    for (int i = 9; i <= 10; ++i) {
        QCOMPARE(list[i].deviceX, 1575 + 142.5);
        QVERIFY(!list[i].bold && list[i].fontSize == 10.0);
    }
    // 11 texts: the heading, an empty line, five list lines, an empty line, the directions'
    // heading and two direction lines.
    QCOMPARE(list.size(), 11);
    // Printing the directions leaves the surface's left scale as it found it.
    QCOMPARE(page.scaleLeft(), -142.5); // kept round the directions
}

// Every figure of the printed panel, and the three lines under it, say what the viewer shows for
// the same recipe, each in its own place (x, y from the panel's top left corner).
void PrintTest::printedFiguresAreTheViewersOwn() {
    TestProgram p(fixtureIngredients(), makeRecipeFile({peachPie()}));
    p.click("Vimg");
    // The default surface size is used; only positions relative to the panel matter here.
    ui::RecordingPrintSurface page;
    printThroughViewer(p, page);
    QVERIFY(page.ended());
    const QList<PrintRecord> texts = page.texts();
    // Collects every text printed at exactly (x, y); comparing it with a one-element list fails
    // both when nothing is printed there and when two texts share the spot.
    auto printedAt = [&texts](double x, double y) {
        QStringList found;
        for (const PrintRecord& r : texts)
            if (r.x == x && r.y == y) found << r.text;
        return found;
    };
    struct Place {
        const char* objectName;
        double x, y;
    };
    // Offsets from the panel's corner at 7875, 210; lblCals, for example, is looked for at 9765,
    // 1830.
    const Place panel[] = {
        {"lbl1M", 210, 1050},  {"lblCals", 1890, 1620}, {"lblFCals", 1890, 1920}, {"lblFg", 860, 2490},
        {"lblFP", 1890, 2520}, {"lblCg", 1090, 2850},   {"lblCP", 1890, 2850},    {"lblSg", 745, 3210},
        {"lblSP", 1890, 3210}, {"lblTCg", 1210, 3720},  {"lblTCP", 1890, 3720},   {"lblPg", 735, 4050},
        {"lblPP", 1890, 4050},
    };
    QStringList figures;
    for (const Place& place : panel) {
        const QLabel* shown = p.find<QLabel>(place.objectName, p.viewFrm());
        QVERIFY2(shown, place.objectName);
        // Only lblPP may be blank on screen.
        if (qstrcmp(place.objectName, "lblPP") != 0) // protein has no daily value
            QVERIFY2(!shown->text().trimmed().isEmpty(), place.objectName);
        QCOMPARE(printedAt(7875 + place.x, 210 + place.y), QStringList{shown->text()});
        figures << shown->text();
    }
    // The recipe's figures differ from each other, so a figure printed in another's place shows.
    QCOMPARE(figures.size(), int(std::size(panel)));
    // At least 10 of the 13 figures must differ, so that a swap between two of them would show up.
    QCOMPARE(QSet<QString>(figures.begin(), figures.end()).size() >= 10, true);
    // Indexes 9 and 11 are lblTCg and lblPg, and 10 and 12 are lblTCP and lblPP.
    QVERIFY(figures[9] != figures[11] && figures[10] != figures[12]); // carbohydrate and protein
    // The y values are made relative to the panel so that 210 + y gives 6510, 6825 and 7140, the
    // 315-twip steps checked in pageFollowsTheViewerLayout.
    const Place additional[] = {{"Label20", 0, 6510 - 210}, {"Label21", 0, 6825 - 210}, {"Label22", 0, 7140 - 210}};
    for (const Place& place : additional) {
        const QLabel* shown = p.find<QLabel>(place.objectName, p.viewFrm());
        QVERIFY2(shown, place.objectName);
        QVERIFY2(shown->text().contains('%'), place.objectName);
        QCOMPARE(printedAt(7875 + place.x, 210 + place.y), QStringList{shown->text()});
    }
}

void PrintTest::noAdditionalInformationWithoutCalories() {
    TestProgram p(fixtureIngredients(), makeRecipeFile({headingsOnly()}));
    p.click("Vimg");
    ui::RecordingPrintSurface page;
    printThroughViewer(p, page);
    QVERIFY(page.ended());
    // The Additional Information block and its lines are left out when the recipe has no calories.
    QVERIFY(!findText(page.texts(), "Additional Information:"));
    const QList<PrintRecord> list = textsFrom(page, "List of Ingredients:");
    // The list needs at least five texts: the heading, an empty line, Crust, an empty line and the
    // directions' heading.
    QVERIFY(list.size() >= 5);
    QCOMPARE(list[2].text, QStringLiteral("Crust"));
    QVERIFY(list[2].bold);
    // No directions: the heading and nothing visible under it.
    QCOMPARE(list.last().text, QStringLiteral("Instructions for preparation"));
}

void PrintTest::wrapsTheDirections_data() {
    QTest::addColumn<QString>("directions");
    QTest::addColumn<QStringList>("lines");
    // Every character is 579 twips wide: ten of them fill the 5790-twip box exactly.
    QTest::newRow("short line once") << "Mix well." << QStringList{"Mix well."};
    // The rows show that ten characters (exactly 5790 twips) do not fit on one line, so at most
    // nine characters print per line; "one two" is 7 characters, and adding " three" would make
    // 13.
    QTest::newRow("break at the last space") << "one two three four" << QStringList{"one two", "three", "four"};
    // "aaaa bbbbb" is 10 characters, so it does not fit on one line and breaks at the space.
    QTest::newRow("last word at exactly the width") << "aaaa bbbbb" << QStringList{"aaaa", "bbbbb"};
    QTest::newRow("long word broken at the width")
        << "abcdefghijklmnopqrstuvwxy" << QStringList{"abcdefghi", "jklmnopqr", "stuvwxy"};
    QTest::newRow("long word after a short one") << "ab cdefghijklmn" << QStringList{"ab", "cdefghijk", "lmn"};
    // Deliberate: typed line breaks start printed lines, so paragraphs print as the cook typed them.
    QTest::newRow("typed line breaks") << "Mix.\r\nBake now.\nServe." << QStringList{"Mix.", "Bake now.", "Serve."};
    QTest::newRow("paragraphs wrap on their own")
        << "one two three\r\n\r\nfour" << QStringList{"one two", "three", "", "four"};
    // A tab becomes a space and the other control characters are dropped: the input becomes "a
    // bc".
    QTest::newRow("no control characters") << QString("a\tb\x01"
                                                      "c") +
                                                  QChar(0x90)
                                           << QStringList{"a bc"};
    QTest::newRow("trailing spaces") << "Stir.   " << QStringList{"Stir."};
    // Empty directions print no text record at all.
    QTest::newRow("nothing") << "" << QStringList{};
}

void PrintTest::wrapsTheDirections() {
    QFETCH(QString, directions);
    ui::RecordingPrintSurface page;
    page.setFixedCharWidth(579);
    page.setScaleLeft(-142.5);
    QTEST(wrapped(directions, page), "lines");
    for (const PrintRecord& r : page.texts())
        QCOMPARE(r.deviceX, 1575 + 142.5);
    QCOMPARE(page.scaleLeft(), -142.5);
}

void PrintTest::directionsContinueOnANewPage() {
    ui::RecordingPrintSurface page(12240, 15840);
    page.setFixedCharWidth(579);
    page.setFontSize(10);
    const double lineHeight = page.textHeight();
    // Half a line of slack, so exactly two lines fit before the page's bottom at 15840.
    page.setCurrentY(15840 - 2.5 * lineHeight); // room for two lines
    PrintWrapped(page, "one\r\ntwo\r\nthree\r\nfour");
    const QList<PrintRecord> texts = page.texts();
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts[1].page, 1);
    QCOMPARE(texts[2].page, 2);
    QCOMPARE(texts[2].text, QStringLiteral("three"));
    // The first line on the new page starts back at the top margin, 210, and the next one follows
    // a line height below it.
    QCOMPARE(texts[2].y, 210.0);
    QCOMPARE(texts[3].y, 210 + lineHeight);
    QCOMPARE(texts[2].deviceX, texts[0].deviceX); // the same left edge
    int newPages = 0;
    for (const PrintRecord& r : page.records())
        newPages += r.kind == PrintRecord::Kind::NewPage;
    // A single NewPage record: the page breaks once, not once per line that follows it.
    QCOMPARE(newPages, 1);
}

void PrintTest::onePrintoutAtATime() {
    TestProgram p(fixtureIngredients(), makeRecipeFile({peachPie()}));
    p.click("Vimg");
    ui::RecordingPrintSurface page;
    int started = 0;
    // Counts how often the viewer asks for a new surface; this must happen once per printout.
    p.viewFrm()->setPrintSurfaceFactory([&] {
        ++started;
        return &page;
    });
    // The page lets window events run while the directions are wrapped; a second press then
    // must not start another printout.
    bool pressedDuringPrintout = false;
    // A zero timer fires only when events are processed, which happens during the wrapping, so
    // this second press arrives mid-printout.
    QTimer::singleShot(0, p.viewFrm(), [&] {
        pressedDuringPrintout = p.viewFrm()->isPrinting();
        p.click("PrintImg", p.viewFrm());
    });
    p.click("PrintImg", p.viewFrm());
    QVERIFY(pressedDuringPrintout);
    // The second press did not ask for another surface, and only one End was recorded.
    QCOMPARE(started, 1);
    int ends = 0;
    for (const PrintRecord& r : page.records())
        ends += r.kind == PrintRecord::Kind::End;
    QCOMPARE(ends, 1);
    // The printing flag is cleared once the printout finishes.
    QVERIFY(!p.viewFrm()->isPrinting());
}

void PrintTest::withoutADefaultPrinterOffersAPdf() {
    // The question below is only asked when no default printer is found.
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
    TestProgram p(fixtureIngredients(), makeRecipeFile({peachPie()}));
    p.click("Vimg");
    // The PDF is saved in the test program's data folder, where the check at 363 reads it back.
    const QString pdf = p.path("Peach Pie.pdf");
    ModalHelper m;
    m.expect("No Printer",
             "There is no default printer, so the recipe cannot be printed.\r\n\r\n"
             "Would you like to save the recipe as a PDF file instead?",
             QMessageBox::Yes, QMessageBox::Question);
    // Answering Yes opens the save dialog; it is given the path and accepted.
    m.expectDialog("SavePdfDlg", [pdf](QDialog* d) {
        static_cast<QFileDialog*>(d)->selectFile(pdf);
        d->accept();
    });
    p.click("PrintImg", p.viewFrm());
    m.verifyAllAnswered();
    QVERIFY(QFile::exists(pdf));
    // A PDF file starts with "%PDF".
    QVERIFY(p.fileBytes("Peach Pie.pdf").startsWith("%PDF"));

    // Answering No must not open the save dialog; verifyAllAnswered fails if anything else shows
    // up.
    m.expectTitle("No Printer", QMessageBox::No);
    p.click("PrintImg", p.viewFrm());
    m.verifyAllAnswered();
}

void PrintTest::pdfFolderIsTheDocumentsThenTheLastUsed() {
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
    // Removing the settings file means no folder is remembered yet, so the dialog opens in
    // Documents.
    QFile::remove(m_home.filePath(".config/saporel/saporel.conf"));
    const QString documents = m_home.filePath("Documents");
    const QString kitchen = m_home.filePath("Kitchen/Printouts");
    QVERIFY(QDir().mkpath(documents) && QDir().mkpath(kitchen));

    TestProgram p(fixtureIngredients(), makeRecipeFile({peachPie()}));
    p.click("Vimg");
    // Saves into `saveIn` after checking where the dialog opened; an empty `saveIn` cancels.
    auto printAsPdf = [&](const QString& expectedFolder, const QString& saveIn) {
        ModalHelper m;
        m.expectTitle("No Printer", QMessageBox::Yes);
        QString opened;
        m.expectDialog("SavePdfDlg", [&](QDialog* d) {
            auto* dialog = static_cast<QFileDialog*>(d);
            opened = dialog->directory().absolutePath();
            if (saveIn.isEmpty()) {
                d->reject();
                return;
            }
            dialog->selectFile(saveIn + "/Peach Pie.pdf");
            d->accept();
        });
        p.click("PrintImg", p.viewFrm());
        m.verifyAllAnswered();
        QCOMPARE(opened, expectedFolder);
    };
    // Cancel, then save in Kitchen/Printouts, then the dialog opens there; after a save in
    // Documents and a cancel, Documents stays.
    printAsPdf(documents, QString()); // a cancelled dialog remembers nothing
    printAsPdf(documents, kitchen);
    QVERIFY(QFile::exists(kitchen + "/Peach Pie.pdf"));
    printAsPdf(kitchen, documents);
    printAsPdf(documents, QString());
    // The data folder is not where printouts go, and holds nothing new.
    QVERIFY(!QFile::exists(p.path("Peach Pie.pdf")));
    QVERIFY(QFile::exists(m_home.filePath(".config/saporel/saporel.conf")));
}

void PrintTest::realPdfShowsTheTitleInItsPlace() {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) QSKIP("pdftoppm (poppler-utils) is not installed");
    TestProgram p(fixtureIngredients(), makeRecipeFile({peachPie()}));
    p.click("Vimg");
    // Letter size with zero margins, so the page's device offsets are the only shift on the sheet.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(p.path("recipe.pdf"));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    ui::PainterPrintSurface surface(printer);
    QVERIFY(surface.begin());
    p.viewFrm()->setPrintSurfaceFactory([&surface] { return &surface; });
    p.click("PrintImg", p.viewFrm());
    QVERIFY(!surface.isActive());
    QTemporaryDir dir;

    // One pixel a point (72 dots an inch): twips / 20.
    QProcess render;
    // At 72 dpi a Letter page renders as 612 by 792 pixels, one pixel per point, and a point is 20
    // twips.
    render.start(pdftoppm, {"-r", "72", "-png", "-singlefile", p.path("recipe.pdf"), dir.filePath("page")});
    QVERIFY(render.waitForFinished(30000));
    QImage image(dir.filePath("page.png"));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(612, 792));
    // Setting SAPOREL_PRINT_PNG keeps the rendered page for a look by eye.
    const QString keep = qEnvironmentVariable("SAPOREL_PRINT_PNG");
    if (!keep.isEmpty()) image.save(keep);

    // Counts pixels darker than mid-gray inside `area`, with both edges included.
    auto darkIn = [&image](QRect area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        return dark;
    };
    QVERIFY(darkIn(image.rect()) > 500);
    // The title's top is 1117.5 twips down and 1717.5 twips right: about 56 and 86 points.
    QVERIFY(darkIn(QRect(86, 56, 100, 22)) > 40);
    // Rows 20 to 53 above the title must be blank, so the title has not moved upward.
    QCOMPARE(darkIn(QRect(86, 20, 100, 34)), 0);
    // The panel's frame: its left edge at 7875 + 142.5 twips = 401 points, from y 112 down.
    QVERIFY(darkIn(QRect(399, 150, 5, 100)) > 100);
}

// QTEST_MAIN creates the application and runs every slot in order.
QTEST_MAIN(PrintTest)
#include "tst_print.moc"
