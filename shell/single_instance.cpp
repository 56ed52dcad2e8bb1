#include "shell/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

namespace tavro {
namespace {

// The one message a later start sends; whatever else comes is ignored.
constexpr char kFrontRequest[] = "tavro: to the front\n";
constexpr qint64 kFrontRequestSize = sizeof(kFrontRequest) - 1;

// How long a later start waits for another one that is between its check and its listening.
constexpr int kLockPatienceMs = 5000;
// How long a later start waits for the running one's socket to take it in, and for its message to
// leave.
constexpr int kConnectPatienceMs = 2000;
// A client that has not said its message by then is dropped.
constexpr int kClientPatienceMs = 2000;
// Display names are short; a long one is cut, which keeps the socket's path within bounds.
constexpr int kMostDisplayChars = 64;

// "tavro-" and the display name with every character but letters, digits, '.' and '-' made '_':
// ":0" gives "tavro-_0".
QString socketName(const QString& display) {
    QString name = display.isEmpty() ? QStringLiteral("none") : display.left(kMostDisplayChars);
    for (QChar& c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
        if (!plain) {
            c = u'_';
        }
    }
    return QStringLiteral("tavro-") + name;
}

void warn(const QString& text) {
    std::fprintf(stderr, "tavro: %s\n", qPrintable(text));
}

}  // namespace

SingleInstance::SingleInstance(const QString& display, QObject* parent) : QObject(parent) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        socketPath_ = QDir(runtime).filePath(socketName(display));
    }
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
}

SingleInstance::Start SingleInstance::claim() {
    if (socketPath_.isEmpty()) {
        warn(
            QStringLiteral("no runtime folder for the socket that keeps one program per display; "
                           "this one runs without it"));
        return Start::First;
    }
    // Between the look for a running program and the listening, another start must wait: of two
    // at the same moment, one listens and the other finds it. A lock left by a program that died
    // holding it is taken over.
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockPatienceMs)) {
        warn(QStringLiteral("cannot lock %1 (error %2); this program runs without looking for "
                            "another one on the display")
                 .arg(lock.fileName())
                 .arg(static_cast<int>(lock.error())));
        return Start::First;
    }
    if (handOver()) {
        return Start::HandedOver;
    }
    listen();
    return Start::First;
}

// Asks the program listening on the socket to come to the front. A socket that no program
// listens on, as a killed one leaves behind, refuses the connection.
bool SingleInstance::handOver() {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kConnectPatienceMs)) {
        return false;
    }
    socket.write(kFrontRequest, kFrontRequestSize);
    if (!socket.waitForBytesWritten(kConnectPatienceMs)) {
        return false;
    }
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::listen() {
    QLocalServer::removeServer(socketPath_);  // left by a program that was killed
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(socketPath_)) {
        warn(QStringLiteral("cannot listen on %1 (%2); a second start on this display will not "
                            "find this program")
                 .arg(socketPath_, server_.errorString()));
    }
}

void SingleInstance::takeConnection() {
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readMessage(client); });
        QTimer::singleShot(kClientPatienceMs, client, &QLocalSocket::abort);
        readMessage(client);
    }
}

// Reads no more than the one message that is understood, and answers nothing: a client that says
// anything else, or more, is dropped.
void SingleInstance::readMessage(QLocalSocket* client) {
    if (client->bytesAvailable() < kFrontRequestSize) {
        return;
    }
    const QByteArray message = client->read(kFrontRequestSize + 1);
    client->abort();
    if (message == QByteArray(kFrontRequest, kFrontRequestSize)) {
        emit frontRequested();
    }
}

}  // namespace tavro
