#include "app/Activation.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace saporel {

namespace {

// What a second start sends, followed by its activation token and a line end; the running
// program answers with Answer once its window is forward.
const QByteArray Request = "activate";
const QByteArray Answer = "ok\n";
constexpr qint64 LongestRequest = 4096;

} // namespace

QString activationServerName(const QString& folder) {
    // The same folder reached through a link is the same lock, so the same socket.
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty()) canonical = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256);
    QString place = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (place.isEmpty() || !QFileInfo(place).isDir()) place = QDir::tempPath();
    return QDir(place).filePath(
        QString("saporel-%1-%2.socket").arg(::getuid()).arg(QString::fromLatin1(hash.toHex().left(16))));
}

ActivationServer::ActivationServer(QObject* parent) : QObject(parent), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ActivationServer::onNewConnection);
}

ActivationServer::~ActivationServer() = default;

bool ActivationServer::listen(const QString& folder) {
    const QString name = activationServerName(folder);
    // The lock is ours: a socket of that name is a killed program's.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

QString ActivationServer::serverName() const {
    return m_server->fullServerName();
}

void ActivationServer::onNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > LongestRequest) socket->abort();
                return;
            }
            const QList<QByteArray> words = socket->readLine(LongestRequest).trimmed().split(' ');
            if (words.value(0) != Request) {
                socket->abort();
                return;
            }
            emit activationRequested(QString::fromUtf8(words.value(1)));
            socket->write(Answer);
            socket->disconnectFromServer();
        });
    }
}

bool activateRunningProgram(const QString& folder, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(activationServerName(folder));
    if (!socket.waitForConnected(timeoutMs)) return false;
    QByteArray request = Request;
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (!token.isEmpty() && !token.contains(' ') && !token.contains('\n') && token.size() < 1024)
        request += ' ' + token;
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    QByteArray answer;
    while (answer.size() < Answer.size() && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    return answer.startsWith(Answer);
}

void bringToFront(QWidget* window, const QString& activationToken) {
    // Still behind the splash window: that is in front already.
    if (!window->isVisible()) return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    // Wayland lets a window take the focus with the token the desktop gave the second start.
    if (!activationToken.isEmpty() && QGuiApplication::platformName().startsWith("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    // A question the cook has not answered yet stays in front of the window.
    QWidget* target = QApplication::activeModalWidget();
    if (!target) target = window;
    target->raise();
    target->activateWindow();
}

bool startedFromTerminal() {
    return ::isatty(STDIN_FILENO) || ::isatty(STDERR_FILENO);
}

} // namespace saporel
