/*
 * Turns the command line into one data folder and then claims that folder for the run.
 * parseCommandLine resolves the options to an absolute path, or to help text, version text or an
 * error. openDataFolder creates the folder when it is missing, takes its lock file and clears
 * temporaries left beside the data files. Every refusal comes back as a DataFolder with a null
 * lock and a title, message and icon from the helpers below. reportDataFolderProblem prints that
 * message to stderr and, when windows exist, also shows it in a box.
 */
#include "app/DataFolder.h"

#include "common/FileIo.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace saporel {

namespace {

// QFile::encodeName gives the bytes the file system expects for the locale, rather than Qt's own
// string form.
std::filesystem::path toPath(const QString& folder) {
    return std::filesystem::path(QFile::encodeName(folder).toStdString());
}

// The lock stays null, so the result tests false through DataFolder's operator bool.
DataFolder unusable(const QString& title, const QString& message, ui::MsgIcon icon) {
    DataFolder result;
    result.title = title;
    result.message = message;
    result.icon = icon;
    return result;
}

// The folder is shown with native separators. The reason goes after a colon and before the
// template's full stop, so callers pass it in lower case and without its own stop.
DataFolder cannotCreate(const QString& folder, const QString& reason) {
    return unusable(
        "Data Folder",
        QString("The data folder %1 could not be created: %2.\r\nSaporel did not start and changed nothing.")
            .arg(QDir::toNativeSeparators(folder), reason),
        ui::MsgIcon::Critical);
}

DataFolder cannotWrite(const QString& folder, const QString& reason) {
    return unusable("Data Folder",
                    QString("The data folder %1 cannot be written: %2.\r\nSaporel did not start and changed nothing.")
                        .arg(QDir::toNativeSeparators(folder), reason),
                    ui::MsgIcon::Critical);
}

} // namespace

QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/saporel";
}

// The checks run in order: a parse error, then help, version, stray arguments and option
// conflicts. So --help is answered even when the folder options are wrong.
StartOptions parseCommandLine(const QStringList& arguments, const QString& userFolder) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Saporel works out the nutrition facts of home-cooked recipes.\n"
        "It keeps its data files, Ing.dat and Recipe.Dat, in the working directory unless an\n"
        "option below names another folder. One Saporel at a time can use a data folder.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption dataDir("data-dir", "Keep the data files in <dir>; it is created when missing.", "dir");
    const QCommandLineOption userData(
        "user-data",
        QString("Keep the data files in the per-user folder %1 (what the desktop launcher uses).").arg(userFolder));
    parser.addOption(dataDir);
    parser.addOption(userData);

    StartOptions result;
    // The lambda writes into result and returns a copy of it, so each failure is a single return.
    auto fail = [&result](const QString& text) {
        result.action = StartOptions::Action::Fail;
        result.text = text;
        return result;
    };
    if (!parser.parse(arguments)) return fail(parser.errorText());
    if (parser.isSet(help) || parser.isSet("help-all")) {
        result.action = StartOptions::Action::ShowHelp;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = StartOptions::Action::ShowVersion;
        result.text = QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion() + "\n";
        return result;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QString("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    // The parser accepts a repeated option and values() lists each one. Two --data-dir values are
    // refused here, where value() would quietly keep the last.
    if (parser.values(dataDir).size() > 1) return fail("Give --data-dir once.");
    if (parser.isSet(dataDir) && parser.isSet(userData))
        return fail("--data-dir and --user-data name different folders; give one of them.");

    // With neither option the working directory is used.
    QString folder = QDir::currentPath();
    if (parser.isSet(dataDir)) {
        folder = parser.value(dataDir);
        if (folder.isEmpty()) return fail("--data-dir needs a folder.");
    } else if (parser.isSet(userData)) {
        folder = userFolder;
    }
    // Relative folders are taken from the working directory and cleaned. For example, started in
    // /tmp/work with --data-dir ../d, the result is /tmp/d.
    result.dataFolder = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    return result;
}

DataFolder openDataFolder(const QString& folder) {
    const std::filesystem::path path = toPath(folder);
    std::error_code ec;
    // The error_code overload reports a missing path as not found instead of throwing. status
    // follows symbolic links, so a link to a directory counts as a directory.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        return cannotCreate(folder, "a file of that name is in the way");
    // create_directories also makes missing parent folders. Its message is lower-cased to fit the
    // sentence in cannotCreate.
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(path, ec);
        if (ec) return cannotCreate(folder, QString::fromLocal8Bit(ec.message()).toLower());
    }

    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(LockFileName));
    // Stale only when the program that holds it is gone: however long a cook keeps Saporel
    // open, a second one must not take its folder.
    lock->setStaleLockTime(0);
    // A timeout of 0 returns at once instead of waiting for the holder to let go.
    bool locked = lock->tryLock(0);
    if (!locked && lock->error() == QLockFile::LockFailedError) {
        // A lock file without a readable owner (its program was killed while writing it) names
        // nobody to wait for. Removing it fails while a living program holds it.
        qint64 pid = 0;
        QString host, app;
        // The lock is tried a second time only when the removal succeeded. Otherwise locked stays
        // false and the refusal below follows.
        if (!lock->getLockInfo(&pid, &host, &app) && lock->removeStaleLockFile()) locked = lock->tryLock(0);
    }
    if (!locked) {
        // The error is that of the last tryLock. A held lock becomes an exclamation and sets
        // heldByAnotherProgram. Permission and other errors become critical messages saying the
        // folder cannot be written.
        switch (lock->error()) {
        case QLockFile::LockFailedError: {
            DataFolder held = unusable("Saporel",
                                       QString("The data in %1 is already open in another window of Saporel.\r\n"
                                               "Go on in that window, or close it and start Saporel again.")
                                           .arg(QDir::toNativeSeparators(folder)),
                                       ui::MsgIcon::Exclamation);
            held.heldByAnotherProgram = true;
            return held;
        }
        case QLockFile::PermissionError:
            return cannotWrite(folder, "permission denied");
        default:
            return cannotWrite(folder, "no file can be created in it");
        }
    }

    // No other program can be saving here now: what a save left is a killed program's.
    for (const char* name : {"Ing.dat", "Recipe.Dat", "Nutrients.dat"})
        removeLeftoverTemporaries(path / name);

    // A success carries only the lock; its title and message stay empty.
    DataFolder result;
    result.lock = std::move(lock);
    return result;
}

// The messages use \r\n line breaks for the box. Here they become plain newlines, and the text is
// written in the local 8-bit encoding.
void reportDataFolderProblemOnTerminal(const DataFolder& folder) {
    QString text = folder.message;
    text.replace("\r\n", "\n");
    std::fprintf(stderr, "saporel: %s\n", text.toLocal8Bit().constData());
}

void reportDataFolderProblem(const DataFolder& folder) {
    reportDataFolderProblemOnTerminal(folder);
    // The box is shown only when the instance is a QApplication, so a run without widgets reports
    // on the terminal alone.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        ui::showMessage(nullptr, folder.title, folder.message, folder.icon);
}

} // namespace saporel
