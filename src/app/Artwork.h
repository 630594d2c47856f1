#pragma once
// The program's pictures, painted in code so they stay sharp at any dpi: the splash picture,
// the five toolbar pictures and the program's icon (the window icon, and the icon files the
// install puts beside the desktop launcher).

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace saporel::artwork {

QPixmap splashPicture(); // 436 x 292 pixels
// ARimg, Vimg, AIimg, SIimg, QuitImg at the given size in pixels, drawn for a screen of that
// device pixel ratio so that they stay sharp on a scaled desktop.
QPixmap toolbarPicture(const QString& imageName, const QSize& size, double devicePixelRatio = 1.0);
QIcon windowIcon();
QPixmap iconPicture(int side); // the icon, side x side pixels
QByteArray iconSvg();          // the same icon as a scalable SVG file

} // namespace saporel::artwork
