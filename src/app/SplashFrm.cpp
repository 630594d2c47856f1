/*
 * Shows the splash picture, sized to its label and centred, under a wait cursor. load starts a
 * single-shot 3000 ms timer. Its timeout hides the window, runs the main window's load, shows the
 * main window and the builder, then emits finished. m_done lets that sequence run at most once.
 */
#include "app/SplashFrm.h"

#include "app/Artwork.h"
#include "app/InterfaceFrm.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QTimer>

namespace saporel {

SplashFrm::SplashFrm(InterfaceFrm& main, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_main(main) {
    setObjectName("SplashFrm");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(pal);

    m_splashImg = new QLabel(this);
    m_splashImg->setObjectName("SplashImg");
    m_splashImg->setPixmap(artwork::splashPicture());
    m_splashImg->resize(ui::twips(6540), ui::twips(4380));
    m_splashImg->setScaledContents(true);

    m_splashTmr = new QTimer(this);
    m_splashTmr->setObjectName("SplashTmr");
    m_splashTmr->setInterval(3000);
    m_splashTmr->setSingleShot(true);
    connect(m_splashTmr, &QTimer::timeout, this, &SplashFrm::onSplashTmr);
}

void SplashFrm::load() {
    setCursor(Qt::WaitCursor);
    m_splashImg->move(0, 0);
    setFixedSize(m_splashImg->size());
    ui::CenterForm(this);
    m_splashTmr->start();
}

void SplashFrm::onSplashTmr() {
    if (m_done) return;
    m_done = true;
    hide();
    // The main window's load runs before showAfterSplash, so the main window is shown with its
    // data files already read.
    unload();
    m_main.showAfterSplash();
    emit finished();
}

void SplashFrm::unload() {
    m_main.load();
    unsetCursor();
}

} // namespace saporel
