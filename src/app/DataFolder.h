#pragma once
// Where the program keeps Ing.dat and Recipe.Dat, and how it makes sure it is alone there.
//
// The command line chooses the data folder: the working directory when nothing is given (as
// the program always did), --data-dir DIR, or --user-data for the per-user folder
// ($XDG_DATA_HOME/saporel), which the desktop launcher asks for. Before any window opens the
// folder is created when missing and locked for the whole run: each program rewrites whole
// files from its own memory, so a second program on the same folder would silently undo the
// first one's changes. A second start is turned away before it reads or writes a data file;
// the lock of a program that was killed is taken over. With the lock held, the temporary files
// a killed save left beside the data files are removed.

#include "ui/Messages.h"

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace saporel {

struct StartOptions {
    enum class Action { Run, ShowHelp, ShowVersion, Fail };
    Action action = Action::Run;
    QString dataFolder; // absolute and clean, when the action is Run
    QString text;       // the help or version text, or what is wrong with the command line
};

// `arguments` as QCoreApplication::arguments() gives them: the program's name first.
// `userFolder` is what --user-data stands for (userDataFolder() in the program).
StartOptions parseCommandLine(const QStringList& arguments, const QString& userFolder);

// $XDG_DATA_HOME/saporel, ~/.local/share/saporel when XDG_DATA_HOME is not set.
QString userDataFolder();

// The name of the lock file inside a data folder.
inline constexpr const char* LockFileName = ".saporel.lock";

struct DataFolder {
    std::unique_ptr<QLockFile> lock; // held as long as this lives; null when the folder is not usable
    // Why the folder is not usable, as the program tells the cook.
    QString title;
    QString message;
    ui::MsgIcon icon = ui::MsgIcon::None;
    bool heldByAnotherProgram = false; // refused because a running program holds the lock
    explicit operator bool() const { return lock != nullptr; }
};

// Creates the folder when missing, locks it and removes the leftovers of a killed save. When
// the folder cannot be created or written, or another program holds it, nothing in it is
// changed and the result carries the message.
DataFolder openDataFolder(const QString& folder);

// Tells the cook why the folder is not usable: on the terminal, and in a message box when the
// program has windows.
void reportDataFolderProblem(const DataFolder& folder);
// The same on the terminal alone.
void reportDataFolderProblemOnTerminal(const DataFolder& folder);

} // namespace saporel
