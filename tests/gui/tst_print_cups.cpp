// End to end: the Print image in the running program prints to the system's default printer.
// The test starts a CUPS server of its own (a private socket and spool) whose only printer, the
// default, writes each job to a file, and finds the page there as a PDF. It needs root for the
// server's spool and is skipped without it (an allowed skip, see tests/allowed-skips.txt); a
// server that is installed but does not start fails the test.

#include "ModalHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

using namespace saporel;
using namespace saporel::test;

class PrintCupsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void printImagePrintsOnTheDefaultPrinter();

  private:
    bool run(const QString& program, const QStringList& arguments);
    QTemporaryDir m_root;
    QProcess m_cupsd;
    QString m_socket;
    QString m_output;
};

bool PrintCupsTest::run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void PrintCupsTest::initTestCase() {
    const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
    const QString lpadmin = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"});
    if (cupsd.isEmpty() || lpadmin.isEmpty()) QSKIP("the CUPS server (cups-daemon, cups-client) is not installed");
    if (geteuid() != 0) QSKIP("a private CUPS server needs root for its spool");
    QVERIFY(m_root.isValid());

    const QString root = m_root.path();
    // The server's own user (lp) must reach the output folder.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    for (const char* sub : {"etc", "spool", "tmp", "log", "cache", "state", "out", "bin/backend"})
        QVERIFY(QDir(root).mkpath(sub));
    QFile::setPermissions(root + "/out", QFileDevice::Permissions(0x7777));
    m_socket = root + "/cups.sock";
    m_output = root + "/out/page.pdf";

    auto write = [](const QString& path, const QString& text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    };
    // The server's programs, with one backend of the test's own that writes each job to the file
    // its device names (CUPS hands a raw job to no program of its own).
    for (const QFileInfo& entry : QDir("/usr/lib/cups").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.fileName() != "backend") QFile::link(entry.filePath(), root + "/bin/" + entry.fileName());
    const QString backend = root + "/bin/backend/saporelfile";
    write(backend,
          QStringLiteral("#!/bin/sh\n"
                         "if [ $# -eq 0 ]; then echo 'direct saporelfile \"Unknown\" \"Saporel test\"'; exit 0; fi\n"
                         "out=${DEVICE_URI#saporelfile:}\n"
                         "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                         "mv \"$out.part\" \"$out\"\n")); // the page appears whole
    QFile::setPermissions(backend, QFileDevice::Permissions(0x7755));
    write(root + "/etc/cupsd.conf",
          QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nDefaultAuthType None\n"
                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
              .arg(m_socket));
    write(root + "/etc/cups-files.conf",
          QStringLiteral("FileDevice Yes\nServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                         "StateDir %1/state\nCacheDir %1/cache\nErrorLog %1/log/error_log\n"
                         "AccessLog %1/log/access_log\nPageLog %1/log/page_log\nUser lp\nGroup lp\n"
                         "SystemGroup root\nServerBin %1/bin\n")
              .arg(root));

    m_cupsd.start(cupsd, {"-f", "-c", root + "/etc/cupsd.conf", "-s", root + "/etc/cups-files.conf"});
    QVERIFY2(m_cupsd.waitForStarted(10000), "the CUPS server could not be started");
    if (!QTest::qWaitFor([this] { return QFileInfo::exists(m_socket); }, 10000)) {
        QFile log(root + "/log/error_log");
        log.open(QIODevice::ReadOnly);
        QFAIL(
            qPrintable("the CUPS server did not open its socket; its log:\n" + QString::fromLocal8Bit(log.readAll())));
    }

    // A raw queue hands the job over as the program made it: a PDF.
    QVERIFY(run(lpadmin, {"-h", m_socket, "-p", "SaporelTest", "-E", "-v", "saporelfile:" + m_output, "-m", "raw"}));
    QVERIFY(run(lpadmin, {"-h", m_socket, "-d", "SaporelTest"}));
    qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
}

void PrintCupsTest::cleanupTestCase() {
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) m_cupsd.kill();
    }
}

void PrintCupsTest::printImagePrintsOnTheDefaultPrinter() {
    TestProgram p(makeIngredient("Flour", 1, "cup", 0, "", 200, 10, 20, 150, 15, 2.5f),
                  makeRecipeFile({makeRecipe("Soup", "4", {makeIngredientLine("Flour", true, "2", "cup")}, "Boil.")}));
    p.click("Vimg");
    ModalHelper m; // nothing may ask anything: the printer is there
    p.click("PrintImg", p.viewFrm());
    m.verifyAllAnswered(0);

    // The backend renames the finished page into place, so once it exists it is whole.
    (void)QTest::qWaitFor([this] { return QFileInfo::exists(m_output); }, 30000);
    QFile page(m_output);
    if (!page.open(QIODevice::ReadOnly)) {
        QFile log(m_root.path() + "/log/error_log");
        log.open(QIODevice::ReadOnly);
        QFAIL(qPrintable("no job reached the printer; the server's log:\n" + QString::fromLocal8Bit(log.readAll())));
    }
    const QByteArray pdf = page.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY2(pdf.trimmed().endsWith("%%EOF"), "the page is not a whole PDF");

    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) QSKIP("pdftoppm (poppler-utils) is not installed: the page was not looked at");
    QProcess render;
    render.start(pdftoppm, {"-r", "72", "-png", "-singlefile", m_output, m_root.path() + "/page"});
    QVERIFY(render.waitForFinished(30000));
    QImage image(m_root.path() + "/page.png");
    QVERIFY(!image.isNull());
    const QString keep = qEnvironmentVariable("SAPOREL_PRINT_PNG");
    if (!keep.isEmpty()) image.save(keep);
    int darkInTopQuarter = 0;
    for (int y = 0; y < image.height() / 4; ++y)
        for (int x = 0; x < image.width() / 3; ++x)
            darkInTopQuarter += qGray(image.pixel(x, y)) < 128;
    QVERIFY2(darkInTopQuarter > 40, "no title at the top left of the page");

    // The page's text: each figure stands on the line of its heading as the viewer shows it, and
    // the lines under the panel read as the viewer's.
    QProcess toText;
    toText.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", m_output, "-"});
    QVERIFY(toText.waitForFinished(30000));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(toText.readAllStandardOutput()).split('\n'))
        lines << line.simplified();
    auto shown = [&p](const char* objectName) {
        const QLabel* label = p.find<QLabel>(objectName, p.viewFrm());
        return label ? label->text().simplified() : QString("<no %1>").arg(objectName);
    };
    auto lineOf = [&lines](const QString& heading) {
        for (const QString& line : lines)
            if (line.contains(heading)) return line;
        return QString();
    };
    const QList<QStringList> rows{{"Label7", "lblCals"},           {"Label10", "lblFg", "lblFP"},
                                  {"Label12", "lblCg", "lblCP"},   {"Label13", "lblSg", "lblSP"},
                                  {"Label17", "lblTCg", "lblTCP"}, {"Label15", "lblPg", "lblPP"}};
    for (const QStringList& row : rows) {
        const QString line = lineOf(shown(qPrintable(row[0])));
        QVERIFY2(!line.isEmpty(), qPrintable(shown(qPrintable(row[0])) + " is not on the page"));
        for (int i = 1; i < row.size(); ++i)
            QVERIFY2(line.contains(" " + shown(qPrintable(row[i]))),
                     qPrintable(QString("%1 not in \"%2\"").arg(shown(qPrintable(row[i])), line)));
    }
    QVERIFY(shown("lblTCg") != shown("lblPg"));
    for (const char* additional : {"Label20", "Label21", "Label22"})
        QVERIFY2(lines.contains(shown(additional)), qPrintable(shown(additional)));
}

QTEST_MAIN(PrintCupsTest)
#include "tst_print_cups.moc"
