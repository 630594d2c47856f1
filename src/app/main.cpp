// Saporel: nutrition facts for home-cooked recipes. Reads its command line, takes its data
// folder (DataFolder.h) or brings forward the program that has it (Activation.h), then starts
// with the splash window; its timer loads the main window, which reads Ing.dat and Recipe.Dat
// from the data folder, made the working directory.

#include "app/Activation.h"
#include "app/Artwork.h"
#include "app/DataFolder.h"
#include "app/InterfaceFrm.h"
#include "app/SplashFrm.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

// --help and --version on standard output; a wrong command line on standard error.
int answerOnTerminal(const saporel::StartOptions& options) {
    if (options.action == saporel::StartOptions::Action::Fail) {
        std::fprintf(stderr, "saporel: %s\nTry 'saporel --help' for the options.\n", qPrintable(options.text));
        return 2;
    }
    std::fputs(options.text.toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName("Saporel");
    QCoreApplication::setApplicationVersion(SAPOREL_VERSION);
    QGuiApplication::setDesktopFileName("org.saporel.Saporel");

    // Without a screen Qt would abort with a long message; say plainly what to do instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // The terminal's answers need no screen.
        QCoreApplication terminal(argc, argv);
        const saporel::StartOptions options =
            saporel::parseCommandLine(terminal.arguments(), saporel::userDataFolder());
        if (options.action != saporel::StartOptions::Action::Run) return answerOnTerminal(options);
        std::fprintf(stderr, "saporel: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
                             "to run it on a virtual screen use: xvfb-run -a ./scripts/run.sh\n");
        return 1;
    }

    QApplication app(argc, argv);
    const saporel::StartOptions options = saporel::parseCommandLine(app.arguments(), saporel::userDataFolder());
    if (options.action != saporel::StartOptions::Action::Run) return answerOnTerminal(options);
    // The program ends when the main window is unloaded, not when the splash or a message box
    // happens to be the last window to close.
    app.setQuitOnLastWindowClosed(false);
    saporel::ui::installFontSubstitutes();
    app.setWindowIcon(saporel::artwork::windowIcon());

    // Before any window: the data folder is created when missing, locked for the whole run and
    // cleared of a killed save's leftovers; the windows find the data files in it.
    const saporel::DataFolder dataFolder = saporel::openDataFolder(options.dataFolder);
    if (!dataFolder) {
        // Started again on the same folder: the running program's window comes forward. From the
        // launcher that is the whole answer; a terminal is still told why nothing new started.
        if (dataFolder.heldByAnotherProgram && saporel::activateRunningProgram(options.dataFolder)) {
            if (!saporel::startedFromTerminal()) return 0;
            saporel::reportDataFolderProblemOnTerminal(dataFolder);
            return 1;
        }
        saporel::reportDataFolderProblem(dataFolder);
        return 1;
    }
    QDir::setCurrent(options.dataFolder);

    saporel::InterfaceFrm mainWindow;
    saporel::ActivationServer activation;
    activation.listen(options.dataFolder);
    QObject::connect(&activation, &saporel::ActivationServer::activationRequested, &mainWindow,
                     [&mainWindow](const QString& token) { saporel::bringToFront(&mainWindow, token); });
    QObject::connect(&mainWindow, &saporel::InterfaceFrm::unloaded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    saporel::SplashFrm splash(mainWindow);
    splash.load();
    splash.show();
    return app.exec();
}
