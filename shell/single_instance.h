#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

namespace tavro {

// One program per desktop session. The first start listens on a local socket in the user's
// runtime folder, named after the X display; a later start on the same display asks that one to
// come to the front and ends. Only the user's own programs can reach the socket.
class SingleInstance : public QObject {
    Q_OBJECT

  public:
    enum class Start {
        First,       // this start is the session's program (or runs alone, the socket failing)
        HandedOver,  // another one runs and was asked to come to the front
    };

    // `display`: the session's X display name, as DISPLAY holds it.
    explicit SingleInstance(const QString& display, QObject* parent = nullptr);

    // Finds the program already running in the session, or becomes it. Two starts at the same
    // moment: one of them listens, the other hands over to it.
    Start claim();

    [[nodiscard]] QString socketPath() const { return socketPath_; }

  signals:
    // Another start asked for the window.
    void frontRequested();

  private:
    bool handOver();
    void listen();
    void takeConnection();
    void readMessage(QLocalSocket* client);

    QString socketPath_;
    QLocalServer server_;
};

}  // namespace tavro
