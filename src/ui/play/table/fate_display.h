// The small widgets of the table: the fate counter (`FateDisplay`: available fate and fate spent
// of the game's 13), the fading warning shown while a focused hand card cannot be paid for
// (`FateWarning`), the glow of the button that fires a character's talent (`FireTalentButton`)
// and the slowly turning ring behind a portrait (`PortraitHighlight`). Each keeps its state here;
// its QML file draws it.
#pragma once

#include "model/enums.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

class QAbstractAnimation;

namespace zelk {

class FateDisplay : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int available READ Available WRITE SetAvailable NOTIFY Changed)
    Q_PROPERTY(QString availableText READ AvailableText NOTIFY Changed)
    Q_PROPERTY(QString spentText READ SpentText NOTIFY Changed)
    Q_PROPERTY(int spent READ Spent NOTIFY Changed)
    Q_PROPERTY(int total READ Total CONSTANT)
    // A figure has been set: until the game's record is first shown, the counter shows no figure
    // rather than an empty pool with all of it spent.
    Q_PROPERTY(bool known READ Known NOTIFY Changed)

public:
    explicit FateDisplay(QQuickItem* parent = nullptr);
    int Available() const { return _available; }
    void SetAvailable(int available);
    int Spent() const;
    int Total() const;
    QString AvailableText() const { return _availableLabel; }
    QString SpentText() const { return _spentLabel; }
    bool Known() const { return _known; }

signals:
    void Changed();

private:
    QString _availableLabel;
    QString _spentLabel;
    int _available = 0;
    bool _known = false;
};

class FateWarning : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ Text NOTIFY Changed)

public:
    static constexpr double TableFadeTime = 0.3;
    explicit FateWarning(QQuickItem* parent = nullptr);
    // The text becomes the UI string of the key `message`; fades in over `time`.
    Q_INVOKABLE void Show(const QString& message, double time = TableFadeTime);
    Q_INVOKABLE void Hide(double time = TableFadeTime);
    QString Text() const { return _text; }
    bool Active() const { return isVisible(); }

signals:
    void Changed();

private:
    QString _text;
    QPointer<QAbstractAnimation> _fade;
};

class FireTalentButton : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool highlight READ Highlight WRITE SetHighlight NOTIFY Changed)
    Q_PROPERTY(int characterId READ CharacterIdValue WRITE SetCharacterIdValue NOTIFY Changed)

public:
    explicit FireTalentButton(QQuickItem* parent = nullptr);
    bool Highlight() const { return _glow; }
    void SetHighlight(bool on);
    zelk::CharacterId CharacterId() const { return _characterid; }
    int CharacterIdValue() const { return static_cast<int>(_characterid); }
    void SetCharacterIdValue(int id);

signals:
    void Changed();
    // The button was pressed (the table runs the registered fire action).
    void Clicked();

private:
    bool _glow = false;
    zelk::CharacterId _characterid = zelk::CharacterId::Undefined;
};

class PortraitHighlight : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr double TurnTime = 4;
    explicit PortraitHighlight(QQuickItem* parent = nullptr);
    bool Turning() const { return !_turn.isNull(); }

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void Update();
    QPointer<QAbstractAnimation> _turn;
};

} // namespace zelk
