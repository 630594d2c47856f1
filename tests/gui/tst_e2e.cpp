// End to end: the real saporel binary (beside this test in the build directory) on a virtual
// X screen (Xvfb) in an empty directory. The test sees the splash and then the main window,
// switches the four work windows with real mouse clicks on the toolbar images (xdotool) and
// checks that each click shows its window and hides the others, ends the program with the
// Quit image, and checks its exit status and the two empty data files it created. Then
// several programs on one data folder: a second start that only brings the first one forward
// and ends, the takeover of a killed program's lock.
//
// Which window is visible is reported from inside the running program by a probe preloaded
// into it (e2e_probe, see tests/gui/e2e_probe.cpp); the program itself is the one users run.
//
// The screen is photographed by this same executable run as `tst_e2e --grab <file>` on the
// virtual screen (Qt's xcb platform), so the test needs nothing beyond Xvfb and xdotool.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <optional>

namespace {

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;

// Toolbar images: left edge and size in twips inside the 10725-twip strip that the main
// window centres at its top; 15 twips a pixel at 96 dpi.
// `shows` is the objectName of the work window the image brings into view.
struct ToolbarImage {
    const char* name;
    double left, width, height;
    const char* shows;
};
constexpr ToolbarImage ARimg{"ARimg", 105, 1950, 630, "CalcFrm"};
constexpr ToolbarImage Vimg{"Vimg", 2105, 1890, 570, "ViewFrm"};
constexpr ToolbarImage AIimg{"AIimg", 4060, 1890, 570, "frmIngrediant"};
constexpr ToolbarImage SIimg{"SIimg", 6015, 1890, 570, "DeleteIngFrm"};
constexpr ToolbarImage QuitImg{"QuitImg", 9975, 615, 570, ""};
const char* const WorkWindows[] = {"CalcFrm", "ViewFrm", "frmIngrediant", "DeleteIngFrm"};
constexpr double StripTwips = 10725;
constexpr double StripHeightTwips = 660;

QPoint centreOf(const ToolbarImage& image) {
    const int stripLeft = (ScreenWidth - qRound(StripTwips / 15)) / 2;
    return {stripLeft + qRound((image.left + image.width / 2) / 15), qRound((10 + image.height / 2) / 15)};
}

class EndToEndTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void startSwitchAndQuit();
    void oneProgramPerDataFolder();

  private:
    QString run(const QString& program, const QStringList& args, int timeoutMs = 10000);
    QString xdotool(const QStringList& args) { return run(m_xdotool, args); }
    // The visible windows whose name matches `pattern` exactly.
    QStringList windows(const QString& pattern) {
        return xdotool({"search", "--onlyvisible", "--name", pattern}).split('\n', Qt::SkipEmptyParts);
    }
    bool waitFor(const std::function<bool()>& condition, int timeoutMs);
    QImage grab(const QString& name);
    void click(const ToolbarImage& image);
    // The probe's last report: "CalcFrm visible", ... one a line.
    // The program's environment with the probe, which reports the work windows in view.
    QProcessEnvironment probedEnvironment();
    QStringList probeReport() const;
    // Waits until `window` is the only work window visible; false at the deadline.
    bool waitUntilOnlyVisible(const char* window, int timeoutMs);
    // The one visible window titled `title` (a message box), or an empty string.
    QString waitForWindow(const QString& title, int timeoutMs);
    void pressEnter(const QString& window);

    QString m_xdotool;
    QProcess m_xvfb;
    QString m_display;
    QProcessEnvironment m_env;
    QTemporaryDir m_shots;
    QString m_probeFile;
};

QString EndToEndTest::run(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.setProcessEnvironment(m_env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

bool EndToEndTest::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (condition()) return true;
        QTest::qWait(100);
    }
    return condition();
}

QImage EndToEndTest::grab(const QString& name) {
    const QString file = m_shots.filePath(name + ".png");
    QProcess p;
    QProcessEnvironment env = m_env;
    env.insert("QT_QPA_PLATFORM", "xcb");
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {"--grab", file});
    p.waitForFinished(20000);
    return QImage(file);
}

void EndToEndTest::click(const ToolbarImage& image) {
    const QPoint at = centreOf(image);
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

QProcessEnvironment EndToEndTest::probedEnvironment() {
    // The probe goes into the program only, not into xdotool or the photographer. A report left
    // by an earlier program is removed first.
    QProcessEnvironment programEnv = m_env;
    m_probeFile = m_shots.filePath("probe.txt");
    QFile::remove(m_probeFile);
    programEnv.insert("SAPOREL_E2E_PROBE", m_probeFile);
    programEnv.insert("LD_PRELOAD", SAPOREL_E2E_PROBE_LIB);
    // In a sanitizer build the preloaded probe comes before the sanitizer's runtime.
    programEnv.insert("ASAN_OPTIONS",
                      (m_env.value("ASAN_OPTIONS").isEmpty() ? QString() : m_env.value("ASAN_OPTIONS") + ":") +
                          "verify_asan_link_order=0");
    return programEnv;
}

QStringList EndToEndTest::probeReport() const {
    QFile f(m_probeFile);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

bool EndToEndTest::waitUntilOnlyVisible(const char* window, int timeoutMs) {
    QStringList expected;
    for (const char* w : WorkWindows)
        expected << QString::fromLatin1(w) + (qstrcmp(w, window) == 0 ? " visible" : " hidden");
    return waitFor([&] { return probeReport() == expected; }, timeoutMs);
}

QString EndToEndTest::waitForWindow(const QString& title, int timeoutMs) {
    QString found;
    waitFor(
        [&] {
            const QStringList all = windows("^" + title + "$");
            found = all.isEmpty() ? QString() : all.first();
            return !found.isEmpty();
        },
        timeoutMs);
    return found;
}

void EndToEndTest::pressEnter(const QString& window) {
    // No window manager on the virtual screen: give the box the keyboard, then press Enter.
    xdotool({"windowfocus", "--sync", window});
    xdotool({"key", "Return"});
}

void EndToEndTest::initTestCase() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    m_xdotool = QStandardPaths::findExecutable("xdotool");
    if (xvfb.isEmpty() || m_xdotool.isEmpty()) QSKIP("Xvfb and xdotool are needed (Debian: xvfb, xdotool)");
    QVERIFY(m_shots.isValid());

    // -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
    // -noreset: by default the server resets whenever its last client leaves (a program that
    // quit, an xdotool call), and a client connecting during that reset is refused; the next
    // program would then die with "could not connect to display".
    m_xvfb.start(xvfb,
                 {"-displayfd", "1", "-noreset", "-screen", "0",
                  QStringLiteral("%1x%2x24").arg(ScreenWidth).arg(ScreenHeight), "-dpi", "96", "-nolisten", "tcp"});
    QVERIFY2(m_xvfb.waitForStarted(10000), "Xvfb did not start");
    QVERIFY2(waitFor([this] { return m_xvfb.canReadLine() || m_xvfb.state() != QProcess::Running; }, 20000) &&
                 m_xvfb.canReadLine(),
             "Xvfb gave no display number");
    m_display = ":" + QString::fromLatin1(m_xvfb.readLine()).trimmed();

    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert("DISPLAY", m_display);
    m_env.remove("WAYLAND_DISPLAY");
    m_env.insert("QT_QPA_PLATFORM", "xcb"); // CTest runs window tests offscreen; the program runs on X

    // In a sanitizer build: the D-Bus library that Qt's X11 platform loads keeps one buffer
    // until exit, which LeakSanitizer would report as the program's own leak (exit status 1).
    QFile suppressions(m_shots.filePath("lsan.supp"));
    QVERIFY(suppressions.open(QIODevice::WriteOnly));
    suppressions.write("leak:libdbus-1.so\n");
    suppressions.close();
    m_env.insert("LSAN_OPTIONS", "suppressions=" + suppressions.fileName());
}

void EndToEndTest::cleanupTestCase() {
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000)) m_xvfb.kill();
    }
}

void EndToEndTest::startSwitchAndQuit() {
    const QString program = QCoreApplication::applicationDirPath() + "/saporel";
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable("no program at " + program));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).isEmpty());

    QProcess saporel;
    saporel.setProcessEnvironment(probedEnvironment());
    saporel.setWorkingDirectory(dir.path());
    saporel.setProcessChannelMode(QProcess::ForwardedChannels);
    saporel.start(program, {});
    QVERIFY2(saporel.waitForStarted(10000), "the program did not start");

    // The splash: a 436 x 292 window of the program, alone on the screen.
    auto visibleWindows = [this] {
        return xdotool({"search", "--onlyvisible", "--class", "saporel"}).split('\n', Qt::SkipEmptyParts);
    };
    QString splash;
    QVERIFY2(waitFor(
                 [&] {
                     for (const QString& w : visibleWindows())
                         if (xdotool({"getwindowgeometry", w}).contains("436x292")) splash = w;
                     return !splash.isEmpty();
                 },
                 20000),
             "no splash window");
    QCOMPARE(visibleWindows(), QStringList{splash});

    // Then the main window, caption " Saporel ", over the whole screen, with the builder in
    // view; the splash is gone and the two data files are there.
    QVERIFY2(waitFor([&] { return !windows("^ Saporel $").isEmpty(); }, 30000), "no main window");
    QVERIFY(waitFor([&] { return !visibleWindows().contains(splash); }, 5000));
    QVERIFY2(waitUntilOnlyVisible("CalcFrm", 10000), qPrintable("the probe reports: " + probeReport().join(", ")));
    QVERIFY(waitFor([&] { return QFileInfo::exists(dir.filePath("Ing.dat")); }, 5000));
    QVERIFY(QFileInfo::exists(dir.filePath("Recipe.Dat")));

    // The four work windows, each brought into view by its toolbar image: the program shows
    // that window alone, and the area under the toolbar strip shows something else each time.
    const QRect workArea(0, qRound(StripHeightTwips / 15) + 2, ScreenWidth, ScreenHeight - 60);
    QList<QPair<const char*, QImage>> shots;
    shots.append({"builder at start", grab("0-start").copy(workArea)});
    QVERIFY2(!shots.first().second.isNull(), "the screen could not be photographed");
    // After a click the screen is photographed until it changes (a slow machine redraws late).
    auto afterClick = [&](const ToolbarImage& image, const QImage& before) {
        click(image);
        const bool shown = waitUntilOnlyVisible(image.shows, 10000);
        [&] {
            QVERIFY2(shown, qPrintable(QStringLiteral("%1 did not show %2 alone; the probe reports: %3")
                                           .arg(image.name, image.shows, probeReport().join(", "))));
        }();
        QImage now;
        waitFor([&] { return (now = grab(image.name).copy(workArea)) != before; }, 5000);
        return now;
    };
    for (const ToolbarImage* image : {&Vimg, &AIimg, &SIimg}) {
        shots.append({image->name, afterClick(*image, shots.last().second)});
        if (QTest::currentTestFailed()) return;
    }
    const QImage builderAgain = afterClick(ARimg, shots.last().second);
    if (QTest::currentTestFailed()) return;
    for (int i = 0; i < shots.size(); ++i)
        for (int j = i + 1; j < shots.size(); ++j)
            QVERIFY2(shots[i].second != shots[j].second,
                     qPrintable(QStringLiteral("%1 and %2 look the same").arg(shots[i].first, shots[j].first)));
    for (int j = 1; j < shots.size(); ++j)
        QVERIFY2(builderAgain != shots[j].second,
                 qPrintable(QStringLiteral("ARimg left %1 in view").arg(shots[j].first)));

    // Quit ends the program at once, with status 0, leaving the two empty files it created.
    click(QuitImg);
    QVERIFY2(saporel.state() == QProcess::NotRunning || saporel.waitForFinished(15000),
             "the program did not end after Quit");
    QCOMPARE(saporel.exitStatus(), QProcess::NormalExit);
    QCOMPARE(saporel.exitCode(), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"Ing.dat", "Recipe.Dat"}));
    QCOMPARE(QFileInfo(dir.filePath("Ing.dat")).size(), 0);
    QCOMPARE(QFileInfo(dir.filePath("Recipe.Dat")).size(), 0);
}

// Two programs on one data folder (--data-dir): the second is turned away by a message box
// naming the folder and leaves the data files as they were; after the first is killed, its
// lock is taken over by the next start. A folder that cannot be made is reported the same
// way, before any window.
void EndToEndTest::oneProgramPerDataFolder() {
    const QString program = QCoreApplication::applicationDirPath() + "/saporel";
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString kitchen = root.filePath("kitchen");
    QVERIFY(QDir().mkpath(kitchen));
    QVERIFY(QFile::copy(SAPOREL_TEST_DATA "/chocolate_doodle_bar.dat", kitchen + "/Ing.dat"));
    QVERIFY(QFile::copy(SAPOREL_TEST_DATA "/peach_pie.Dat", kitchen + "/Recipe.Dat"));
    auto bytes = [&](const QString& name) {
        QFile f(kitchen + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QByteArray ingredients = bytes("Ing.dat");
    const QByteArray recipes = bytes("Recipe.Dat");
    QVERIFY(!ingredients.isEmpty() && !recipes.isEmpty());
    {
        QFile leftover(kitchen + "/.Recipe.Dat.tmp-99999"); // a killed save's
        QVERIFY(leftover.open(QIODevice::WriteOnly));
    }

    auto start = [&](QProcess& p, const QString& folder, bool probed = false) {
        p.setProcessEnvironment(probed ? probedEnvironment() : m_env);
        p.setWorkingDirectory(root.path());
        p.start(program, {"--data-dir", folder});
        return p.waitForStarted(10000);
    };
    auto mainWindowShown = [&] { return waitFor([&] { return !windows("^ Saporel $").isEmpty(); }, 30000); };

    // What a program that shows no main window was doing, for the failure message.
    auto whyNoWindow = [&](QProcess& p, const char* what) {
        const QString running = p.state() == QProcess::NotRunning ? QString("ended with status %1").arg(p.exitCode())
                                                                  : QString("still running");
        return QString("%1 shows no main window (%2; it said: %3)")
            .arg(what, running, QString::fromLocal8Bit(p.readAllStandardError()))
            .toLocal8Bit();
    };

    QProcess first;
    QVERIFY(start(first, kitchen));
    QVERIFY2(mainWindowShown(), whyNoWindow(first, "the first program").constData());
    QVERIFY(!QFileInfo::exists(kitchen + "/.Recipe.Dat.tmp-99999"));

    // Started again as the launcher starts it (no terminal): the first program's window comes
    // forward and the second start ends quietly, with no message box.
    QProcess second;
    QVERIFY(start(second, kitchen));
    QVERIFY2(second.waitForFinished(20000), "the second program did not end");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    const QString secondSaid = QString::fromLocal8Bit(second.readAllStandardError());
    QVERIFY2(!secondSaid.contains("already open"), qPrintable(secondSaid));
    QCOMPARE(windows("^Saporel$"), QStringList());
    QCOMPARE(bytes("Ing.dat"), ingredients);
    QCOMPARE(bytes("Recipe.Dat"), recipes);
    QCOMPARE(first.state(), QProcess::Running);

    // Killed: its lock stays behind and the next start takes it over.
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(kitchen + "/.saporel.lock"));
    QVERIFY(waitFor([&] { return windows("^ Saporel $").isEmpty(); }, 10000));
    QProcess third;
    QVERIFY(start(third, kitchen, true));
    QVERIFY2(mainWindowShown(), "the killed program's lock was not taken over");
    QVERIFY2(waitUntilOnlyVisible("CalcFrm", 10000), qPrintable("the probe reports: " + probeReport().join(", ")));
    click(QuitImg);
    // It may have ended already, while click() let events run.
    QVERIFY2(third.state() == QProcess::NotRunning || third.waitForFinished(15000),
             "the program did not end after Quit");
    QCOMPARE(third.exitCode(), 0);
    QCOMPARE(QDir(kitchen).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"Ing.dat", "Recipe.Dat"}));
    QCOMPARE(bytes("Ing.dat"), ingredients);
    QCOMPARE(bytes("Recipe.Dat"), recipes);

    // A folder under a file cannot be made: the message comes before any window.
    {
        QFile plain(root.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    QProcess fourth;
    QVERIFY(start(fourth, root.filePath("plain/kitchen")));
    const QString problem = waitForWindow("Data Folder", 20000);
    QVERIFY2(!problem.isEmpty(), "no message box for a folder that cannot be made");
    QVERIFY(windows("^ Saporel $").isEmpty());
    pressEnter(problem);
    QVERIFY(fourth.state() == QProcess::NotRunning || fourth.waitForFinished(15000));
    QCOMPARE(fourth.exitCode(), 1);
    QVERIFY(QString::fromLocal8Bit(fourth.readAllStandardError()).contains("could not be created: not a directory."));
}

} // namespace

int main(int argc, char* argv[]) {
    // The photographer: run on the virtual screen by the test itself.
    if (argc == 3 && std::strcmp(argv[1], "--grab") == 0) {
        QGuiApplication app(argc, argv);
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen && screen->grabWindow(0).save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
    }
    QApplication app(argc, argv);
    EndToEndTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e.moc"
