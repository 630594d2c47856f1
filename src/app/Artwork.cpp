/*
 * Paints the program's pictures with QPainter rather than loading image files: the toolbar button
 * faces, the splash picture, and the program's icon both as pixmaps and as SVG text. Every picture
 * draws from one palette of named colours and gets its text from pictureFont, whose size is set in
 * pixels. toolbarPicture chooses its drawing by image name from small helpers that each paint one
 * figure around a centre point. The icon is kept as one list of shapes on a unit square, which
 * iconPicture, iconSvg and windowIcon all read, so each size and the scalable file show the same
 * picture.
 */
#include "app/Artwork.h"

#include "ui/Fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <vector>

namespace saporel::artwork {

namespace {

// The program's palette: warm paper, a tomato red, a herb green and a deep ink.
const QColor Paper(0xFB, 0xF6, 0xEC);
const QColor PaperShade(0xEE, 0xE4, 0xD0);
const QColor Tomato(0xC8, 0x45, 0x2E);
const QColor Herb(0x3E, 0x7D, 0x4A);
const QColor Ink(0x2B, 0x2A, 0x33);
const QColor Butter(0xE8, 0xB4, 0x38);
const QColor Plum(0x6A, 0x4C, 0x93);

QFont pictureFont(double pixelSize, bool bold = false) {
    QFont f = ui::uiFont("Arial", 8, bold);
    f.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    return f;
}

// The rectangle is inset by 1.5 so that the 1-pixel border and its antialiasing stay inside the
// pixmap; the gradient runs from paper at the top to its shade at the bottom.
void paintButtonFace(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, Paper);
    g.setColorAt(1, PaperShade);
    p.setPen(QPen(QColor(0xB8, 0xAD, 0x98), 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
}

// Words under the icons, one or two lines, centred in `r`.
void paintWords(QPainter& p, const QRectF& r, const QString& words, double pixelSize) {
    p.setPen(Ink);
    QFont f = pictureFont(pixelSize);
    p.setFont(f);
    // Two lines sit close together so both fit the short pictures.
    const QStringList lines = words.split('\n');
    // With one line, the strip is the whole of `r`, so y starts at r.top() and AlignVCenter
    // centres the line. With two lines at 9.5 px, each strip is 9.5 high and the 19-pixel block
    // starts 9.5 above the centre.
    const double lineHeight = lines.size() > 1 ? pixelSize * 1.0 : r.height();
    double y = r.center().y() - lineHeight * lines.size() / 2;
    for (const QString& line : lines) {
        // The lines are closer than the font's height: a line's descenders (g, p) reach below
        // its own strip and must not be cut off there.
        p.drawText(QRectF(r.left(), y, r.width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip,
                   line);
        y += lineHeight;
    }
}

// The almond is two quadratic curves whose control points lie h above and below the centre, so
// each curve peaks h/2 from the middle. The iris radius is 0.42 h and the pupil's is 0.18 h, both
// drawn without a pen.
void paintEye(QPainter& p, const QPointF& c, double w, const QColor& iris) {
    const double h = w * 0.55;
    QPainterPath eye;
    eye.moveTo(c.x() - w / 2, c.y());
    eye.quadTo(c.x(), c.y() - h, c.x() + w / 2, c.y());
    eye.quadTo(c.x(), c.y() + h, c.x() - w / 2, c.y());
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(eye);
    p.setPen(Qt::NoPen);
    p.setBrush(iris);
    p.drawEllipse(c, h * 0.42, h * 0.42);
    p.setBrush(Ink);
    p.drawEllipse(c, h * 0.18, h * 0.18);
}

// Order matters: the grey body covers the lower part of the sheet going in, and the sheet coming
// out is drawn over the body. The figure runs from c.y - 0.5 s to c.y + 0.48 s.
void paintPrinter(QPainter& p, const QPointF& c, double s) {
    p.setPen(QPen(Ink, 1.1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(c.x() - s * 0.3, c.y() - s * 0.5, s * 0.6, s * 0.35)); // paper in
    p.setBrush(QColor(0x8A, 0x8F, 0x99));
    p.drawRoundedRect(QRectF(c.x() - s * 0.5, c.y() - s * 0.2, s, s * 0.45), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(c.x() - s * 0.3, c.y() + s * 0.1, s * 0.6, s * 0.38)); // paper out
}

// The two blades cross above the centre; the tomato-red rings below them are the handles, drawn
// with no fill so the blades show through.
void paintScissors(QPainter& p, const QPointF& c, double s) {
    p.setPen(QPen(Ink, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - s * 0.35, c.y() - s * 0.5), QPointF(c.x() + s * 0.25, c.y() + s * 0.15));
    p.drawLine(QPointF(c.x() + s * 0.35, c.y() - s * 0.5), QPointF(c.x() - s * 0.25, c.y() + s * 0.15));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Tomato, 1.5));
    p.drawEllipse(QPointF(c.x() - s * 0.3, c.y() + s * 0.32), s * 0.17, s * 0.17);
    p.drawEllipse(QPointF(c.x() + s * 0.3, c.y() + s * 0.32), s * 0.17, s * 0.17);
}

// Two rounded bars of length s and thickness 0.28 s, crossing at `c`.
void paintPlus(QPainter& p, const QPointF& c, double s, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const double t = s * 0.28;
    p.drawRoundedRect(QRectF(c.x() - s / 2, c.y() - t / 2, s, t), 1.5, 1.5);
    p.drawRoundedRect(QRectF(c.x() - t / 2, c.y() - s / 2, t, s), 1.5, 1.5);
}

// The round caps and the pen width of 0.24 s carry the strokes about 0.12 s beyond the s-by-s
// square.
void paintCross(QPainter& p, const QPointF& c, double s, const QColor& colour) {
    p.setPen(QPen(colour, s * 0.24, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - s / 2, c.y() - s / 2), QPointF(c.x() + s / 2, c.y() + s / 2));
    p.drawLine(QPointF(c.x() + s / 2, c.y() - s / 2), QPointF(c.x() - s / 2, c.y() + s / 2));
}

// The five arithmetic signs, each on a small coloured tile.
void paintSigns(QPainter& p, const QRectF& r) {
    // Unicode minus, multiplication and division signs, so they are not the hyphen and letters of
    // the keyboard.
    const QString signs[] = {QStringLiteral("+"), QString(QChar(0x2212)), QString(QChar(0x00D7)),
                             QString(QChar(0x00F7)), QStringLiteral("=")};
    const QColor tiles[] = {Herb, Tomato, Butter, Plum, Ink};
    const double tile = r.height();
    const double gap = 3;
    const double total = 5 * tile + 4 * gap;
    double x = r.center().x() - total / 2;
    QFont f = pictureFont(tile * 0.95, true);
    p.setFont(f);
    for (int i = 0; i < 5; ++i) {
        const QRectF t(x, r.top(), tile, tile);
        p.setPen(Qt::NoPen);
        p.setBrush(tiles[i]);
        p.drawRoundedRect(t, 2.5, 2.5);
        p.setPen(Qt::white);
        p.drawText(t.adjusted(0, -1, 0, 0), Qt::AlignCenter, signs[i]);
        x += tile + gap;
    }
}

// The gradient's centre sits up and to the left of the face's centre, giving a light from that
// side. The mouth's ends are at 0.26 d below the centre and its control point at 0.06 d, so the
// curve bows upward into a frown.
void paintFrown(QPainter& p, const QPointF& c, double d) {
    QRadialGradient g(c - QPointF(d * 0.15, d * 0.15), d * 0.6);
    g.setColorAt(0, QColor(0xFF, 0xE0, 0x7A));
    g.setColorAt(1, Butter);
    p.setPen(QPen(Ink, 1.1));
    p.setBrush(g);
    p.drawEllipse(c, d / 2, d / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(c.x() - d * 0.17, c.y() - d * 0.1), d * 0.06, d * 0.08);
    p.drawEllipse(QPointF(c.x() + d * 0.17, c.y() - d * 0.1), d * 0.06, d * 0.08);
    p.setPen(QPen(Ink, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath mouth;
    mouth.moveTo(c.x() - d * 0.2, c.y() + d * 0.26);
    mouth.quadTo(c.x(), c.y() + d * 0.06, c.x() + d * 0.2, c.y() + d * 0.26);
    p.drawPath(mouth);
}

} // namespace

// The pixmap is made size × devicePixelRatio pixels and given that ratio, so the painting below
// works in logical units. An 80×60 button at ratio 2 is 160×120 pixels, painted with coordinates
// 0–80 and 0–60.
QPixmap toolbarPicture(const QString& imageName, const QSize& size, double devicePixelRatio) {
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    paintButtonFace(p, r);
    const double h = r.height();
    // One line of words leaves room for larger icons; two lines need a slimmer icon row.
    const bool twoLines = imageName == "Vimg" || imageName == "SIimg";
    // On a face 60 high, the icon row is 16.2 for two lines of words and 25.2 for one.
    const double iconRow = twoLines ? h * 0.27 : h * 0.42;
    // Below the face's border with room for the icons' outlines: the printer's paper and the
    // scissors' blades reach the top of their row.
    const QRectF icons(r.left() + 4, r.top() + (twoLines ? 4 : 3), r.width() - 8, iconRow);
    // The words end above the face's lower edge with room for descenders (g, p).
    const QRectF words(r.left() + 2, icons.bottom(), r.width() - 4, r.bottom() - icons.bottom() - 4);
    const double cy = icons.center().y();
    const double cx = icons.center().x();
    // Every figure is sized from the row's height, so the icons grow and shrink with the button.
    const double s = iconRow;

    if (imageName == "ARimg") {
        paintSigns(p, icons);
        paintWords(p, words, "analyze a new recipe", h * 0.26);
    } else if (imageName == "Vimg") {
        // The three figures are set 1.7 s apart, centre to centre, so the eye's width of 1.3 s
        // does not run into the printer.
        paintEye(p, QPointF(cx - s * 1.7, cy), s * 1.3, Herb);
        paintPrinter(p, QPointF(cx, cy), s * 0.95);
        paintScissors(p, QPointF(cx + s * 1.7, cy), s * 0.95);
        // Two lines get a fixed 9.5 px rather than a share of the height, so that both fit under
        // the slimmer icon row.
        paintWords(p, words, "view, print, or edit\nstored recipes", 9.5);
    } else if (imageName == "AIimg") {
        paintPlus(p, QPointF(cx, cy), s * 0.95, Herb);
        paintWords(p, words, "add a new ingredient", h * 0.28);
    } else if (imageName == "SIimg") {
        paintEye(p, QPointF(cx - s * 0.9, cy), s * 1.3, Plum);
        paintCross(p, QPointF(cx + s * 0.9, cy), s * 0.75, Tomato);
        paintWords(p, words, "view or delete a\nstored ingredient", 9.5);
    } else if (imageName == "QuitImg") {
        paintFrown(p, QPointF(cx, cy + 1), s * 1.05);
        QFont f = pictureFont(h * 0.3, true);
        p.setFont(f);
        p.setPen(Ink);
        p.drawText(words, Qt::AlignCenter, "Quit");
    }
    // A name not listed above gets the button face alone.
    return pixmap;
}

// A fixed 436×292 picture, not scaled for the screen. No transparent fill is needed because the
// background gradient covers every pixel, and the coordinates below are absolute within that size.
QPixmap splashPicture() {
    const QSize size(436, 292);
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(0, 0, size.width(), size.height());

    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    bg.setColorAt(0, Paper);
    bg.setColorAt(1, PaperShade);
    p.fillRect(r, bg);

    // A band of herb green along the left with a plate and a fork and knife.
    const QRectF band(0, 0, 150, r.height());
    QLinearGradient bandGradient(band.topLeft(), band.bottomRight());
    bandGradient.setColorAt(0, Herb.lighter(112));
    bandGradient.setColorAt(1, Herb.darker(120));
    p.fillRect(band, bandGradient);

    const QPointF plate(75, 130);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // A translucent black disc offset by (3, 4) under the white plate serves as its shadow.
    p.drawEllipse(plate + QPointF(3, 4), 52, 52);
    p.setBrush(Qt::white);
    p.drawEllipse(plate, 52, 52);
    p.setPen(QPen(PaperShade, 2));
    p.setBrush(Paper);
    p.drawEllipse(plate, 38, 38);
    // Tomato slices and a leaf on the plate.
    p.setPen(Qt::NoPen);
    // Each slice is a tomato-red disc of radius 12 with a lighter disc of radius 8 on top.
    for (const QPointF& at : {QPointF(-12, -8), QPointF(10, -12), QPointF(2, 10)}) {
        p.setBrush(Tomato);
        p.drawEllipse(plate + at, 12, 12);
        p.setBrush(QColor(0xE8, 0x6A, 0x50));
        p.drawEllipse(plate + at, 8, 8);
    }
    QPainterPath leaf;
    leaf.moveTo(plate + QPointF(-20, 18));
    leaf.quadTo(plate + QPointF(-8, 4), plate + QPointF(-2, 26));
    leaf.quadTo(plate + QPointF(-16, 30), plate + QPointF(-20, 18));
    p.setBrush(Herb);
    p.drawPath(leaf);
    // Fork and knife.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 90), QPointF(14, 175));
    p.drawLine(QPointF(136, 88), QPointF(136, 175));
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
    // The fork's three tines stand at x 10, 14 and 18, over its handle at x 14.
    for (double x : {10.0, 14.0, 18.0})
        p.drawLine(QPointF(x, 84), QPointF(x, 100));

    // Name and line of purpose.
    p.setPen(Ink);
    QFont title = pictureFont(44, true);
    p.setFont(title);
    p.drawText(QRectF(166, 42, 260, 56), Qt::AlignLeft | Qt::AlignVCenter, "Saporel");
    p.setPen(Tomato);
    p.setFont(pictureFont(15));
    p.drawText(QRectF(168, 98, 260, 22), Qt::AlignLeft | Qt::AlignVCenter, "Nutrition facts for the home cook");

    // A small food label, the panel the program builds.
    const QRectF label(170, 136, 130, 116);
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(label);
    p.setPen(Ink);
    p.setFont(pictureFont(13, true));
    p.drawText(QRectF(label.left() + 6, label.top() + 3, label.width() - 12, 17), Qt::AlignLeft, "Nutrition Facts");
    p.fillRect(QRectF(label.left() + 6, label.top() + 22, label.width() - 12, 3), Ink);
    p.setFont(pictureFont(9));
    const char* rows[][2] = {{"Calories", "200"}, {"Total Fat", "10g"},    {"Cholesterol", "50mg"},
                             {"Sodium", "350mg"}, {"Carbohydrate", "20g"}, {"Protein", "7.5g"}};
    // Six rows at 13.5 apart run from 28 to 109 below the label's top, inside its height of 116,
    // each row with a thin rule under it.
    double y = label.top() + 28;
    for (const auto& row : rows) {
        p.drawText(QRectF(label.left() + 6, y, 80, 13), Qt::AlignLeft | Qt::AlignVCenter, row[0]);
        p.drawText(QRectF(label.right() - 56, y, 50, 13), Qt::AlignRight | Qt::AlignVCenter, row[1]);
        y += 13.5;
        p.fillRect(QRectF(label.left() + 6, y - 0.5, label.width() - 12, 0.8), QColor(0x99, 0x99, 0x99));
    }

    // Steps of the work, beside the label.
    p.setFont(pictureFont(11));
    p.setPen(Ink);
    const char* steps[] = {"Build a recipe", "Save and view it", "Print one page", "Keep your ingredients"};
    // Four steps at 22 apart start at y 142; the last one's strip ends at 142 + 66 + 14 = 222.
    y = 142;
    for (const char* step : steps) {
        p.setPen(Qt::NoPen);
        p.setBrush(Herb);
        p.drawEllipse(QPointF(316, y + 7), 3, 3);
        p.setPen(Ink);
        p.drawText(QRectF(324, y, 110, 14), Qt::AlignLeft | Qt::AlignVCenter, step);
        y += 22;
    }

    p.setPen(QColor(0x8A, 0x80, 0x70));
    p.setFont(pictureFont(10));
    p.drawText(QRectF(166, 264, 260, 16), Qt::AlignRight | Qt::AlignVCenter, "Loading your kitchen...");

    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so it is drawn sharp rather
    // than spread over two pixels.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    return pixmap;
}

namespace {

// The program's icon, a plate with a tomato and a leaf on a herb-green tile, as shapes on a
// square of side 1, so the painted sizes and the scalable file are the same picture.
struct IconShape {
    // Drawn with the corner radius IconCornerRadius × side; rx and ry are then not used.
    bool tile; // the rounded square under everything; otherwise an ellipse
    double cx, cy, rx, ry;
    QColor colour;
};

// The shapes are painted in list order, each over the ones before: the tile, then the plate, then
// the tomato, then the leaf.
std::vector<IconShape> iconShapes() {
    return {
        {true, 0.5, 0.5, 0.5, 0.5, Herb},
        {false, 0.5, 0.5, 0.36, 0.36, Qt::white},
        {false, 0.5, 0.5, 0.2, 0.2, Tomato},
        {false, 0.45, 0.3, 0.08, 0.05, Herb.lighter(130)},
    };
}

// Taken as a fraction of the side: 9.6 pixels on a 48-pixel icon, and 51.2 in the 256-unit SVG.
constexpr double IconCornerRadius = 0.2;

} // namespace

// Every coordinate is scaled by `side`: at 48 the plate's radius is 17.28 and its centre is (24,
// 24).
QPixmap iconPicture(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const IconShape& shape : iconShapes()) {
        p.setBrush(shape.colour);
        const QPointF centre(shape.cx * side, shape.cy * side);
        if (shape.tile)
            p.drawRoundedRect(QRectF(0, 0, side, side).adjusted(0.5, 0.5, -0.5, -0.5), side * IconCornerRadius,
                              side * IconCornerRadius);
        else
            p.drawEllipse(centre, shape.rx * side, shape.ry * side);
    }
    return pixmap;
}

// The unit square is scaled to a 256-unit view box, and numbers keep six significant digits: the
// plate's radius is written as 92.16.
QByteArray iconSvg() {
    constexpr double Side = 256;
    auto number = [](double v) { return QString::number(v * Side, 'g', 6); };
    QString svg = QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\">\n")
                      .arg(Side);
    for (const IconShape& shape : iconShapes()) {
        const QString colour = shape.colour.name(QColor::HexRgb);
        if (shape.tile)
            svg += QString("  <rect x=\"0\" y=\"0\" width=\"%1\" height=\"%1\" rx=\"%2\" fill=\"%3\"/>\n")
                       .arg(number(1), number(IconCornerRadius), colour);
        else
            svg += QString("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"/>\n")
                       .arg(number(shape.cx), number(shape.cy), number(shape.rx), number(shape.ry), colour);
    }
    svg += "</svg>\n";
    return svg.toUtf8();
}

// Holds five painted sizes, so Qt can pick the closest one for each place the window icon appears
// rather than scaling a single picture.
QIcon windowIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64})
        icon.addPixmap(iconPicture(side));
    return icon;
}

} // namespace saporel::artwork
