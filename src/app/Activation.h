#pragma once
// Bringing the running program forward when the cook starts it again on the same data folder.
//
// The program that holds a data folder's lock (DataFolder.h) listens on a local socket named
// after that folder; a second start on the folder, turned away by the lock, asks it through the
// socket to bring its window to the front and ends. Two data folders have two sockets, so two
// programs on different folders never answer for each other. Started from a terminal, the second
// start still says that the folder is in use; from the desktop launcher it ends quietly.

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace saporel {

// The full path of the socket of the program that holds `folder` (an existing folder): in the
// cook's runtime folder ($XDG_RUNTIME_DIR), the temporary folder when there is none.
QString activationServerName(const QString& folder);

// What the program holding the data folder listens on for as long as it runs.
class ActivationServer : public QObject {
    Q_OBJECT
  public:
    explicit ActivationServer(QObject* parent = nullptr);
    ~ActivationServer() override;

    // Listens for `folder`, whose lock this program holds: a socket left by a killed program is
    // replaced. False when the socket cannot be made; the program then runs without it.
    bool listen(const QString& folder);
    QString serverName() const;

  signals:
    // A second start asked for the window. `activationToken` is the desktop's token for the
    // second start (Wayland's XDG_ACTIVATION_TOKEN), empty when it had none.
    void activationRequested(const QString& activationToken);

  private:
    void onNewConnection();

    QLocalServer* m_server = nullptr;
};

// Asks the program that holds `folder` to bring its window forward; true once it has answered,
// false when nobody answers within `timeoutMs`.
bool activateRunningProgram(const QString& folder, int timeoutMs = 3000);

// Brings `window` to the front: shown again when minimized, raised and activated, or the modal
// dialog it has open. With a desktop's activation token the window may take the focus from
// another program.
void bringToFront(QWidget* window, const QString& activationToken);

// Standard input or standard error is a terminal: the program was started from a shell, not from
// the desktop launcher.
bool startedFromTerminal();

} // namespace saporel
