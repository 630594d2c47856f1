// Loaded into the real program by tst_e2e (LD_PRELOAD) to tell the test what the program
// shows: every 50 ms it writes each work window's objectName and whether it is visible, one a
// line ("ViewFrm visible"), to the file named by SAPOREL_E2E_PROBE. The program itself is
// unchanged; without that variable the probe does nothing.

#include <QApplication>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

namespace {

void startProbe() {
    const QString file = qEnvironmentVariable("SAPOREL_E2E_PROBE");
    if (file.isEmpty()) return;
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [file] {
        QByteArray report;
        for (const char* name : {"CalcFrm", "ViewFrm", "frmIngrediant", "DeleteIngFrm"}) {
            bool visible = false;
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == QLatin1String(name)) visible = visible || w->isVisible();
            report += QByteArray(name) + (visible ? " visible\n" : " hidden\n");
        }
        QSaveFile out(file); // the test never reads half a report
        if (out.open(QIODevice::WriteOnly)) {
            out.write(report);
            out.commit();
        }
    });
    timer->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
