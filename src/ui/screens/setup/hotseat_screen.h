// Hotseat staging: the players sharing this device give each seat its character and variants,
// then Forward starts the game. The session and its record come from the set-up screen with every
// slot empty; this screen edits the record's slots directly. The book, difficulty and table talk
// are shown read-only.
//
// A game needs the protagonist: Forward asks for him (a dialog) unless a seat holds him, his
// other form or an empty slot, which the host role then gives him.
#pragma once

#include "character_deck_picker.h"
#include "model/enums.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace zelk {

class GameState;

class HotseatScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(zelk::CharacterDeckPicker* characterPicker READ CharacterPicker CONSTANT)
    Q_PROPERTY(QVariantList seats READ Seats NOTIFY Changed)
    Q_PROPERTY(int columns READ Columns NOTIFY Changed)
    Q_PROPERTY(QString difficultyText READ DifficultyText NOTIFY Changed)
    Q_PROPERTY(QString tableTalkText READ TableTalkText NOTIFY Changed)
    Q_PROPERTY(QString bookTitle READ BookTitle NOTIFY Changed)
    Q_PROPERTY(QUrl bookArt READ BookArt NOTIFY Changed)
    Q_PROPERTY(bool forwardEnabled READ ForwardEnabled NOTIFY Changed)
    Q_PROPERTY(bool dialogShown READ DialogShown NOTIFY DialogChanged)

public:
    explicit HotseatScreen(QObject* parent = nullptr);
    ~HotseatScreen() override;

    Q_INVOKABLE void OnCharacterSlotSelected(int playerIndex, int slotIndex);
    void OnCharacterSelected(int selection, const QList<int>& variants);
    void OnCharacterSelectionChange(CharacterId characterId);
    Q_INVOKABLE void OnForward();
    Q_INVOKABLE void OnBack();
    Q_INVOKABLE void HideTobrinDialog();
    void BackButtonHandler();

    bool IsCharacterAvailable(CharacterId id) const;
    bool IsVariantEnabled(CharacterId id, int variant) const;

    CharacterDeckPicker* CharacterPicker() const { return _characterPicker; }
    // One entry per slot button shown: seat, slot, character, name, portrait, variant titles.
    QVariantList Seats() const;
    int Columns() const;
    QString DifficultyText() const;
    QString TableTalkText() const;
    QString BookTitle() const;
    QUrl BookArt() const;
    bool ForwardEnabled() const;
    bool DialogShown() const { return _dialogShown; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void Changed();
    void DialogChanged();

private:
    GameState* Game() const;
    int SlotsPerSeat() const;

    CharacterDeckPicker* _characterPicker;
    int _currentPlayer = 0, _currentSlot = 0;
    int _suppressChangeEvents = 0;
    int _backToken = 0;
    bool _dialogShown = false;
    bool _holdsBookBacks = false, _holdsCharacterBacks = false;
    QMetaObject::Connection _pickerDone;
};

} // namespace zelk
