// Saporel: nutrition facts for home-cooked recipes. Starts with the splash window; its timer
// loads the main window, which reads Ing.dat and Recipe.Dat from the working directory.

#include "app/Artwork.h"
#include "app/InterfaceFrm.h"
#include "app/SplashFrm.h"
#include "ui/Ui.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Without a screen Qt would abort with a long message; say plainly what to do instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "saporel: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
                             "to run it on a virtual screen use: xvfb-run -a ./scripts/run.sh\n");
        return 1;
    }

    QApplication app(argc, argv);
    app.setApplicationName("Saporel");
    // The program ends when the main window is unloaded, not when the splash or a message box
    // happens to be the last window to close.
    app.setQuitOnLastWindowClosed(false);
    saporel::ui::installFontSubstitutes();
    app.setWindowIcon(saporel::artwork::windowIcon());

    saporel::InterfaceFrm mainWindow;
    QObject::connect(&mainWindow, &saporel::InterfaceFrm::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    saporel::SplashFrm splash(mainWindow);
    splash.load();
    splash.show();
    return app.exec();
}
