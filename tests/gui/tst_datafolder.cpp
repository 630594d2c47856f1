// The data folder: what the command line chooses, creating and locking the folder, turning a
// second program away and bringing the first one forward, taking over a killed program's lock,
// clearing a killed save's temporaries, and the real program's answers on a terminal without a
// display.

#include "ModalHelper.h"

#include "app/Activation.h"
#include "app/DataFolder.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSysInfo>
#include <QThread>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace saporel;
using namespace saporel::test;

namespace {

const QString UserFolder = "/home/cook/.local/share/saporel";

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every name in the folder with its bytes, to show that nothing in it changed.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        files.insert(name, readFile(dir.filePath(name)));
    return files;
}

QString alreadyOpen(const QString& folder) {
    return "The data in " + folder +
           " is already open in another window of Saporel.\r\nGo on in that window, or close it and start Saporel "
           "again.";
}

// Opens the data folder in a forked child that first becomes the user "nobody" when it runs as
// root, so that permissions count. Its report: "unprivileged" (or "still root"),
// "refused" or "opened", then the title, the message (CR LF kept) and the icon.
QStringList openAsUnprivilegedUser(const QString& folder) {
    int fds[2];
    if (::pipe(fds) != 0) return {"no pipe"};
    const pid_t pid = ::fork();
    if (pid < 0) return {"no child"};
    if (pid == 0) {
        ::close(fds[0]);
        QStringList report;
        bool unprivileged = ::geteuid() != 0;
        if (!unprivileged) {
            const passwd* nobody = ::getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 65534;
            const gid_t gid = nobody ? nobody->pw_gid : 65534;
            unprivileged = ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 &&
                           ::geteuid() == uid && ::setuid(0) != 0; // and there is no way back
        }
        report << (unprivileged ? "unprivileged" : "still root");
        if (unprivileged) {
            const DataFolder opened = openDataFolder(folder);
            report << (opened ? "opened" : "refused") << opened.title << opened.message
                   << QString::number(int(opened.icon));
        }
        const QByteArray bytes = report.join(QChar(0)).toUtf8();
        const bool whole = ::write(fds[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::_exit(whole ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return QString::fromUtf8(bytes).split(QChar(0));
}

// A program that holds a folder's socket and answers a second start in its own way, on a thread
// of its own, so that it goes on while the second start waits.
class FakeRunningProgram : public QThread {
  public:
    enum Way { Answers, NeverAnswers, ClosesAtOnce, AnswersSomethingElse, AnswersTooLate };
    FakeRunningProgram(const QString& folder, Way way) : m_name(activationServerName(folder)), m_way(way) {}
    ~FakeRunningProgram() override {
        quit();
        wait();
    }
    bool startListening() {
        start();
        return m_ready.tryAcquire(1, 5000) && m_listening;
    }

  protected:
    void run() override {
        QLocalServer server;
        QLocalServer::removeServer(m_name);
        m_listening = server.listen(m_name);
        QObject::connect(&server, &QLocalServer::newConnection, &server, [&server, this] {
            QLocalSocket* socket = server.nextPendingConnection();
            if (m_way == ClosesAtOnce) {
                socket->disconnectFromServer();
                return;
            }
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, this] {
                if (!socket->canReadLine()) return;
                socket->readAll();
                if (m_way == Answers) socket->write("ok\n");
                if (m_way == AnswersSomethingElse) socket->write("busy\n");
                if (m_way == AnswersTooLate) {
                    QThread::msleep(800);
                    socket->write("ok\n");
                }
                socket->flush();
            });
        });
        m_ready.release();
        exec();
    }

  private:
    QString m_name;
    Way m_way;
    bool m_listening = false;
    QSemaphore m_ready;
};

} // namespace

class DataFolderTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void newAndExistingFolders();
    void unusableFolders_data();
    void unusableFolders();
    void secondProgramIsTurnedAway();
    void leftLocksAreTakenOver_data();
    void leftLocksAreTakenOver();
    void leftoverTemporariesGoOnlyWithTheLock();
    void problemIsShownInAMessageBox();
    void secondStartBringsTheFirstForward_data();
    void secondStartBringsTheFirstForward();
    void eachFolderHasItsOwnSocket();
    void requestedWindowComesToTheFront();
    void onlyAnAnswerBringsTheProgramForward_data();
    void onlyAnAnswerBringsTheProgramForward();
    void anOpenQuestionStaysInFront_data();
    void anOpenQuestionStaysInFront();
    void terminalAnswersWithoutADisplay_data();
    void terminalAnswersWithoutADisplay();

  private:
    QString m_program;
};

void DataFolderTest::initTestCase() {
    QCoreApplication::setApplicationName("Saporel");
    QCoreApplication::setApplicationVersion("9.8");
    m_program = QCoreApplication::applicationDirPath() + "/saporel";
}

void DataFolderTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("folderOrText"); // the data folder for Run, a part of the text otherwise

    const QString cwd = QDir::currentPath();
    using A = StartOptions::Action;
    QTest::newRow("nothing: the working directory") << QStringList{} << int(A::Run) << cwd;
    QTest::newRow("relative folder") << QStringList{"--data-dir", "kitchen/../pantry"} << int(A::Run)
                                     << cwd + "/pantry";
    QTest::newRow("absolute folder, = form") << QStringList{"--data-dir=/srv/food/"} << int(A::Run) << "/srv/food";
    QTest::newRow("per-user folder") << QStringList{"--user-data"} << int(A::Run) << UserFolder;
    QTest::newRow("help") << QStringList{"--help"} << int(A::ShowHelp) << "--data-dir <dir>";
    QTest::newRow("help names the launcher's option") << QStringList{"-h"} << int(A::ShowHelp) << "--user-data";
    QTest::newRow("version") << QStringList{"--version"} << int(A::ShowVersion) << "Saporel 9.8\n";
    QTest::newRow("unknown option") << QStringList{"--data-folder", "x"} << int(A::Fail) << "data-folder";
    QTest::newRow("missing folder") << QStringList{"--data-dir"} << int(A::Fail) << "data-dir";
    QTest::newRow("empty folder") << QStringList{"--data-dir", ""} << int(A::Fail) << "needs a folder";
    QTest::newRow("two folders") << QStringList{"--data-dir", "a", "--data-dir", "b"} << int(A::Fail) << "once";
    QTest::newRow("both choices") << QStringList{"--user-data", "--data-dir", "a"} << int(A::Fail) << "one of them";
    QTest::newRow("a stray argument") << QStringList{"Ing.dat"} << int(A::Fail) << "'Ing.dat'";
}

void DataFolderTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, folderOrText);
    const StartOptions options = parseCommandLine(QStringList{"saporel"} + arguments, UserFolder);
    QCOMPARE(int(options.action), action);
    if (options.action == StartOptions::Action::Run) {
        QCOMPARE(options.dataFolder, folderOrText);
    } else if (options.action == StartOptions::Action::ShowVersion) {
        QCOMPARE(options.text, folderOrText);
    } else {
        QVERIFY2(options.text.contains(folderOrText), qPrintable(options.text));
        QVERIFY(options.dataFolder.isEmpty());
    }
}

void DataFolderTest::newAndExistingFolders() {
    QTemporaryDir root;
    QVERIFY(root.isValid());

    // A new folder, parents and all, is created and locked.
    const QString fresh = root.filePath("a/b/kitchen");
    {
        const DataFolder folder = openDataFolder(fresh);
        QVERIFY2(folder, qPrintable(folder.message));
        QVERIFY(folder.lock->isLocked());
        QCOMPARE(QDir(fresh).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{LockFileName});
    }
    // The lock goes with the program; the folder stays.
    QVERIFY(QDir(fresh).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // An existing folder keeps its data files as they are.
    const QString existing = root.filePath("existing");
    QVERIFY(QDir().mkpath(existing));
    writeFile(existing + "/Ing.dat", QByteArray(146, 'x'));
    writeFile(existing + "/Recipe.Dat", "recipes\r\n");
    const auto before = snapshot(existing);
    {
        const DataFolder folder = openDataFolder(existing);
        QVERIFY2(folder, qPrintable(folder.message));
        auto during = snapshot(existing);
        QVERIFY(during.remove(LockFileName) == 1);
        QCOMPARE(during, before);
    }
    QCOMPARE(snapshot(existing), before);
}

void DataFolderTest::unusableFolders_data() {
    QTest::addColumn<QString>("relative"); // under the scratch folder
    QTest::addColumn<QString>("message");
    QTest::newRow("under a file") << "plain/kitchen"
                                  << "The data folder %1 could not be created: not a directory.";
    QTest::newRow("a file in the way") << "plain"
                                       << "The data folder %1 could not be created: a file of that name "
                                          "is in the way.";
    QTest::newRow("read-only folder") << "readonly"
                                      << "The data folder %1 cannot be written: permission denied.";
    QTest::newRow("under a read-only folder") << "readonly/kitchen"
                                              << "The data folder %1 could not be created: permission denied.";
}

// Permissions do not hold root back, so the folder is opened in a child that, when the tests run
// as root, has become the unprivileged user "nobody" first.
void DataFolderTest::unusableFolders() {
    QFETCH(QString, relative);
    QFETCH(QString, message);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(root.path(), open));
    writeFile(root.filePath("plain"), "a file");
    QVERIFY(QDir(root.path()).mkdir("readonly"));
    writeFile(root.filePath("readonly/Ing.dat"), "data");
    const auto readOnly =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(root.filePath("readonly"), readOnly));
    const auto before = snapshot(root.path());
    const auto readonlyBefore = snapshot(root.filePath("readonly"));

    const QString path = root.filePath(relative);
    const QStringList report = openAsUnprivilegedUser(path);
    QFile::setPermissions(root.filePath("readonly"), open);
    QCOMPARE(report.value(0), QString("unprivileged"));
    QCOMPARE(report.value(1), QString("refused"));
    QCOMPARE(report.value(2), QString("Data Folder"));
    QCOMPARE(report.value(3), message.arg(path) + "\r\nSaporel did not start and changed nothing.");
    QCOMPARE(report.value(4), QString::number(int(ui::MsgIcon::Critical)));
    QCOMPARE(snapshot(root.path()), before);
    QCOMPARE(snapshot(root.filePath("readonly")), readonlyBefore);
}

void DataFolderTest::secondProgramIsTurnedAway() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("Ing.dat"), QByteArray(146, 'x'));
    const DataFolder first = openDataFolder(dir.path());
    QVERIFY(first);
    // What looks like a killed save may be the first program saving right now.
    writeFile(dir.filePath(".Recipe.Dat.tmp-12345"), "half a save");
    // Held for hours: age alone never makes a living program's lock stale.
    QFile lockFile(dir.filePath(LockFileName));
    QVERIFY(lockFile.open(QIODevice::ReadWrite));
    QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-6 * 3600), QFileDevice::FileModificationTime));
    lockFile.close();
    const auto before = snapshot(dir.path());

    const DataFolder second = openDataFolder(dir.path());
    QVERIFY(!second);
    QCOMPARE(second.title, QString("Saporel"));
    QCOMPARE(second.message, alreadyOpen(dir.path()));
    QCOMPARE(int(second.icon), int(ui::MsgIcon::Exclamation));
    QCOMPARE(snapshot(dir.path()), before);
    QVERIFY(first.lock->isLocked());
}

void DataFolderTest::leftLocksAreTakenOver_data() {
    QTest::addColumn<QByteArray>("lockBytes");
    // A program that ended without unlocking: its process id names no running program.
    QProcess gone;
    gone.start("true");
    gone.waitForFinished();
    const QByteArray goneId = QByteArray::number(gone.processId());
    QTest::newRow("killed program") << goneId + "\nsaporel\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    QTest::newRow("killed while writing its lock") << QByteArray();
}

void DataFolderTest::leftLocksAreTakenOver() {
    QFETCH(QByteArray, lockBytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath(LockFileName), lockBytes);
    const DataFolder folder = openDataFolder(dir.path());
    QVERIFY2(folder, qPrintable(folder.message));
    QVERIFY(
        readFile(dir.filePath(LockFileName)).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + "\n"));
}

void DataFolderTest::leftoverTemporariesGoOnlyWithTheLock() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    writeFile(dir.filePath("Ing.dat"), QByteArray(146, 'x'));
    writeFile(dir.filePath("Recipe.Dat"), "recipes\r\n");
    writeFile(dir.filePath(".Ing.dat.tmp-4242"), "half");
    writeFile(dir.filePath(".Recipe.Dat.tmp-4243"), "half");
    writeFile(dir.filePath(".Recipe.Dat.tmp-old"), "not a save's");
    const DataFolder folder = openDataFolder(dir.path());
    QVERIFY(folder);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{".Recipe.Dat.tmp-old", LockFileName, "Ing.dat", "Recipe.Dat"}));
    QCOMPARE(readFile(dir.filePath("Ing.dat")), QByteArray(146, 'x'));
    QCOMPARE(readFile(dir.filePath("Recipe.Dat")), QByteArray("recipes\r\n"));
}

void DataFolderTest::problemIsShownInAMessageBox() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const DataFolder first = openDataFolder(dir.path());
    const DataFolder second = openDataFolder(dir.path());
    QVERIFY(!second);
    ModalHelper m;
    m.expect("Saporel", alreadyOpen(dir.path()), QMessageBox::Ok);
    reportDataFolderProblem(second);
    m.verifyAllAnswered();
}

void DataFolderTest::secondStartBringsTheFirstForward_data() {
    QTest::addColumn<bool>("fromTerminal");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("said"); // on the terminal (standard error), empty for nothing
    QTest::newRow("from the launcher: quietly") << false << 0 << "";
    QTest::newRow("from a terminal: says so") << true << 1 << "is already open in another window of Saporel";
}

void DataFolderTest::secondStartBringsTheFirstForward() {
    QFETCH(bool, fromTerminal);
    QFETCH(int, exitCode);
    QFETCH(QString, said);
    QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable("no program at " + m_program));
    QTemporaryDir dir, runtime;
    QVERIFY(dir.isValid() && runtime.isValid());
    // A desktop session's runtime folder, where both programs look for the socket.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard(
        [&] { oldRuntime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", oldRuntime); });
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    writeFile(dir.filePath("Ing.dat"), QByteArray(146, 'x'));
    // This test is the running program: it holds the folder and listens.
    const DataFolder first = openDataFolder(dir.path());
    QVERIFY(first);
    ActivationServer server;
    QVERIFY(server.listen(dir.path()));
    QSignalSpy requests(&server, &ActivationServer::activationRequested);
    const auto before = snapshot(dir.path());

    // A launcher gives the program no terminal (QProcess's pipes); `script` gives it one.
    QProcess second;
    if (fromTerminal)
        second.start("script", {"-qec", QString("'%1' --data-dir '%2'").arg(m_program, dir.path()), "/dev/null"});
    else
        second.start(m_program, {"--data-dir", dir.path()});
    QVERIFY(second.waitForStarted());
    // The event loop runs while the second start waits for the answer.
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 20000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), exitCode);
    QCOMPARE(requests.count(), 1);
    const QString output =
        QString::fromLocal8Bit(second.readAllStandardError() + second.readAllStandardOutput()).trimmed();
    if (said.isEmpty())
        QCOMPARE(output, QString());
    else
        QVERIFY2(output.contains(said), qPrintable(output));
    QCOMPARE(snapshot(dir.path()), before);
    QVERIFY(QFileInfo(server.serverName()).dir() == QDir(runtime.path()));
}

void DataFolderTest::eachFolderHasItsOwnSocket() {
    QTemporaryDir one, two;
    QVERIFY(one.isValid() && two.isValid());
    QVERIFY(activationServerName(one.path()) != activationServerName(two.path()));
    // The same folder by another spelling is the same program's.
    QCOMPARE(activationServerName(one.path() + "/."), activationServerName(one.path()));

    // A killed program's socket is in the way of the next one's: it is replaced.
    writeFile(activationServerName(one.path()), "left by a killed program");
    ActivationServer server;
    QVERIFY(server.listen(one.path()));
    QCOMPARE(server.serverName(), activationServerName(one.path()));
    QSignalSpy requests(&server, &ActivationServer::activationRequested);

    // Nobody holds the other folder: nothing answers there, and this one is not asked.
    QVERIFY(!activateRunningProgram(two.path(), 500));
    QCOMPARE(requests.count(), 0);
}

void DataFolderTest::requestedWindowComesToTheFront() {
    QWidget window;
    window.setWindowTitle("Saporel");
    window.show();
    QWidget other;
    other.show();
    window.showMinimized();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());

    bringToFront(&window, QString());
    QVERIFY(!window.isMinimized());
    QTRY_VERIFY(window.isActiveWindow());
}

// The second start ends quietly only when the running program said its window came forward; a
// program that connects and then says nothing, closes, or says something else has not.
void DataFolderTest::onlyAnAnswerBringsTheProgramForward_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("forward");
    QTest::newRow("answers") << int(FakeRunningProgram::Answers) << true;
    QTest::newRow("connects, never answers") << int(FakeRunningProgram::NeverAnswers) << false;
    QTest::newRow("closes without a word") << int(FakeRunningProgram::ClosesAtOnce) << false;
    QTest::newRow("answers something else") << int(FakeRunningProgram::AnswersSomethingElse) << false;
    QTest::newRow("answers after the wait") << int(FakeRunningProgram::AnswersTooLate) << false;
}

void DataFolderTest::onlyAnAnswerBringsTheProgramForward() {
    QFETCH(int, way);
    QFETCH(bool, forward);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FakeRunningProgram running(dir.path(), FakeRunningProgram::Way(way));
    QVERIFY(running.startListening());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(activateRunningProgram(dir.path(), 400), forward);
    // Nobody waits for ever on a silent program.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

// A question the cook has not answered (a message box open over the window) stays in front when
// the window is brought forward, and keeps the keyboard: the window never covers it.
void DataFolderTest::anOpenQuestionStaysInFront_data() {
    QTest::addColumn<bool>("minimized");
    QTest::newRow("window shown") << false;
    QTest::newRow("window minimized") << true;
}

void DataFolderTest::anOpenQuestionStaysInFront() {
    QFETCH(bool, minimized);
    QWidget window;
    window.setWindowTitle("Saporel");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMessageBox question(QMessageBox::Question, "Delete?", "Are you sure?", QMessageBox::Yes | QMessageBox::No,
                         &window);
    question.setWindowModality(Qt::ApplicationModal);
    question.show(); // open, as exec() leaves it, without a loop of its own
    QVERIFY(QTest::qWaitForWindowExposed(&question));
    QWidget other;
    other.show();
    if (minimized) window.showMinimized();
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());

    bringToFront(&window, QString());
    QTRY_VERIFY(question.isActiveWindow());
    QVERIFY(question.isVisible());
    QVERIFY(!window.isMinimized());
    // And it keeps it once the window's own activation has come through.
    QTest::qWait(100);
    QVERIFY(question.isActiveWindow());
    QCOMPARE(QApplication::activeModalWidget(), &question);
}

void DataFolderTest::terminalAnswersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--data-dir <dir>"
                          << "";
    QTest::newRow("help names the per-user folder") << QStringList{"--help"} << 0 << "/srv/cook-data/saporel"
                                                    << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Saporel "
                             << "";
    QTest::newRow("wrong option") << QStringList{"--colour"} << 2 << ""
                                  << "saporel: Unknown option 'colour'.";
    QTest::newRow("no display to run on") << QStringList{"--data-dir", "x"} << 1 << ""
                                          << "no display found";
}

void DataFolderTest::terminalAnswersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable("no program at " + m_program));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    env.insert("XDG_DATA_HOME", "/srv/cook-data");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(m_program, arguments);
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);
    const QString stdOut = QString::fromLocal8Bit(p.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(p.readAllStandardError());
    if (out.isEmpty())
        QCOMPARE(stdOut, QString());
    else
        QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
    if (err.isEmpty())
        QCOMPARE(stdErr, QString());
    else
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
    // Nothing is made in the working directory or elsewhere without a display.
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QVERIFY(!QFileInfo::exists(dir.filePath("x")));
}

QTEST_MAIN(DataFolderTest)
#include "tst_datafolder.moc"
