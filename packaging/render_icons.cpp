// Writes the program's icon for the install: <dir>/<n>x<n>/apps/<name>.png for each size
// given, and <dir>/scalable/apps/<name>.svg, the layout of the hicolor icon theme.
//
//   render_icons <dir> <name> <size>...

#include "app/Artwork.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icons <dir> <name> <size>...\n");
        return 2;
    }
    // Painting needs no screen: the build may run where there is none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);

    auto write = [&](const QString& subdir, const QString& file, const QByteArray* bytes, const QPixmap* pixmap) {
        const QString path = dir.filePath(subdir + "/apps/" + file);
        bool ok = QDir().mkpath(QFileInfo(path).path());
        if (ok && bytes) {
            QFile out(path);
            ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(*bytes) == bytes->size();
        } else if (ok && pixmap) {
            ok = pixmap->save(path, "PNG");
        }
        if (!ok) std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(path));
        return ok;
    };

    bool ok = true;
    for (int i = 3; i < argc; ++i) {
        const int side = QByteArray(argv[i]).toInt();
        if (side <= 0) {
            std::fprintf(stderr, "render_icons: not a size: %s\n", argv[i]);
            return 2;
        }
        const QPixmap picture = saporel::artwork::iconPicture(side);
        ok = write(QString("%1x%1").arg(side), name + ".png", nullptr, &picture) && ok;
    }
    const QByteArray svg = saporel::artwork::iconSvg();
    ok = write("scalable", name + ".svg", &svg, nullptr) && ok;
    return ok ? 0 : 1;
}
