// Helpers of the transport tests: an event loop run until a condition holds or time runs out, a
// frame clock the tests move by hand, and a raw peer that speaks bytes as a test chooses.
#pragma once

#include "net/direct_protocol.h"
#include "session/frames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <string>
#include <vector>

namespace zelk::test {

// Runs the event loop and the per-frame updates until `done` holds or `timeoutMs` passed.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& update,
                      int timeoutMs = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        update();
    }
    return true;
}

// Runs the loop for a while whatever happens (to show that something does not happen).
inline void PumpFor(int milliseconds, const std::function<void()>& update) {
    PumpUntil([] { return false; }, update, milliseconds);
}

inline QByteArray AsBytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

inline QByteArray Frame(const NetMessage& message) {
    return AsBytes(*PackMessage(message, FrameProtocol::Framed));
}

inline QByteArray Request(const std::string& name, int protocol) {
    if (protocol < 0) // no "protocol" key at all
        return QByteArray::fromStdString(R"({"playerName":")" + name + R"(","password":""})");
    return AsBytes(
        *PackMessage(AuthenticateForGame(name, static_cast<std::uint8_t>(protocol)), FrameProtocol::Bare));
}

// A guest or host written byte by byte by the test.
class RawPeer {
public:
    QTcpSocket Socket;
    QByteArray Received;

    RawPeer() {
        QObject::connect(&Socket, &QTcpSocket::readyRead, [this] { Received += Socket.readAll(); });
    }
    bool Connect(int port) {
        Socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        return Socket.waitForConnected(2000);
    }
    void Send(const QByteArray& bytes) {
        Socket.write(bytes);
        Socket.flush();
    }
    bool Closed() const { return Socket.state() == QAbstractSocket::UnconnectedState; }

    // The frames received after the handshake reply (the reply itself is taken off first).
    std::vector<NetMessage> Messages() const {
        FrameReader reader;
        reader.Append(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(Received.constData()),
                                          static_cast<std::size_t>(Received.size())));
        std::vector<NetMessage> messages;
        if (!Received.isEmpty() && Received[0] == '{')
            reader.NextText();
        for (auto next = reader.Next<NetMessage>(); next.Status == ReadStatus::Record;
             next = reader.Next<NetMessage>())
            messages.push_back(next.Record);
        return messages;
    }
};

} // namespace zelk::test
