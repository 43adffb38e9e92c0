// The small components several screens share: a lobby row for one network player and the two
// dialogs the lobby shows while connecting and when a connection fails. Names and
// hosts come from peers or players, and failure texts from the network: their QML files show them
// as plain text, never as markup.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace zelk {

class LocalizedText;

// One network player in a lobby: the shown name, the ready toggle and the character rows beneath.
class InetPlayerRow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString playerName READ PlayerName WRITE SetPlayerName NOTIFY Changed)
    Q_PROPERTY(bool readyToStart READ ReadyToStart WRITE SetReadyToStart NOTIFY Changed)
    Q_PROPERTY(int playerIndex MEMBER _playerIndex NOTIFY Changed)
    Q_PROPERTY(QList<QObject*> characterRows MEMBER CharacterRows NOTIFY Changed)
    Q_PROPERTY(QString clientId MEMBER ClientId NOTIFY Changed)

public:
    using QObject::QObject;
    QString PlayerName() const { return _playerNameField; }
    void SetPlayerName(QString name);
    bool ReadyToStart() const { return _readyToggle; }
    void SetReadyToStart(bool ready);

    QList<QObject*> CharacterRows;
    QString ClientId; // the player's connection id

signals:
    void Changed();

private:
    QString _playerNameField;
    bool _readyToggle = false;
    int _playerIndex = 0;
};

// The failure dialog's message is either a string key, localized by `content`, or free text shown
// as it is given; setting one switches to it.
class ConnectFailedDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelk::LocalizedText* title MEMBER Title NOTIFY Changed)
    Q_PROPERTY(zelk::LocalizedText* content MEMBER Content NOTIFY Changed)
    // The Text item showing the message (the one `content` writes).
    Q_PROPERTY(QQuickItem* textField MEMBER _textField NOTIFY Changed)
    Q_PROPERTY(QString key READ Key WRITE SetKey NOTIFY Changed)
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY Changed)

public:
    using QObject::QObject;
    QString Key() const;
    void SetKey(QString key);
    QString Text() const;
    void SetText(const QString& text);

    LocalizedText* Title = nullptr;
    LocalizedText* Content = nullptr;

signals:
    void Changed();

private:
    QPointer<QQuickItem> _textField;
};

class ConnectingDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString host READ Host WRITE SetHost NOTIFY Changed)

public:
    using QObject::QObject;
    QString Host() const { return _hostField; }
    void SetHost(QString host);

signals:
    void Changed();

private:
    QString _hostField;
};

} // namespace zelk
