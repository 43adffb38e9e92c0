// What every network lobby screen shares, host and guest, direct and online: the seat rows, the
// local player's character slots and readiness, the character picker, the book and game facts,
// the dialogs (connecting, failure, connection lost, no network, protagonist, notices) and the back
// key. A screen derives from `LobbyScreen` and supplies only its transport's side: how seats are
// named and marked, where a choice or readiness goes, and what Back and a dialog's button do.
//
// Choices:
// - The rows are built from the session's game record (characters and variants) and the screen's
//   seat state (names, taken, ready), so a row can never show a character the record does not hold.
// - Once the lobby has handed the game over (`SetHandedOver`), the screen takes no more input:
//   buttons, picker, dialogs and the back key do nothing while the fade to play runs.
// - Dialog texts arrive localized; peers' names and network reasons are shown as plain text.
// - Every hosting lobby starts by one rule (`StartEnabled`, `CheckStart`).
#pragma once

#include "model/enums.h"
#include "ui/lobby/lobby_seats.h"
#include "ui/screens/setup/character_deck_picker.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelk {

class GameState;

class LobbyScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the lobby screens derive from it")
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(zelk::CharacterDeckPicker* characterPicker READ CharacterPicker CONSTANT)
    Q_PROPERTY(bool inLobby READ InLobby NOTIFY Changed)
    Q_PROPERTY(bool handedOver READ HandedOver NOTIFY Changed)
    Q_PROPERTY(QVariantList rows READ Rows NOTIFY Changed)
    Q_PROPERTY(int localSeat READ LocalSeat NOTIFY Changed)
    Q_PROPERTY(bool localReady READ LocalReady NOTIFY Changed)
    Q_PROPERTY(int slotsPerSeat READ SlotsPerSeat NOTIFY Changed)
    Q_PROPERTY(QString bookTitle READ BookTitle NOTIFY Changed)
    Q_PROPERTY(QUrl bookArt READ BookArt NOTIFY Changed)
    Q_PROPERTY(QString difficultyText READ DifficultyText NOTIFY Changed)
    Q_PROPERTY(QString tableTalkText READ TableTalkText NOTIFY Changed)
    Q_PROPERTY(int dialog READ DialogValue NOTIFY DialogChanged)
    Q_PROPERTY(QString dialogTitle READ DialogTitle NOTIFY DialogChanged)
    Q_PROPERTY(QString dialogText READ DialogText NOTIFY DialogChanged)
    Q_PROPERTY(QString connectingHost READ ConnectingHost NOTIFY DialogChanged)

public:
    enum class Dialog { None = 0, Connecting, Failed, Disconnected, NetworkUnavailable, Tobrin, Notice };
    Q_ENUM(Dialog)

    explicit LobbyScreen(QObject* parent = nullptr);
    ~LobbyScreen() override;

    // ---- bound in the scenes ----
    Q_INVOKABLE void OnCharacterButton(int playerIndex, int slotIndex);
    Q_INVOKABLE void OnToggleReady(bool isReady);
    Q_INVOKABLE void OnBackButton();
    // The open dialog's button.
    Q_INVOKABLE void OnConfirmDialog();
    // The device back key: the open dialog's button first, then Back.
    void BackButtonHandler();

    // ---- the picker's filters and result ----
    bool IsCharacterAvailable(CharacterId characterId) const;
    bool IsVariantEnabled(CharacterId characterId, int variantIdx) const;
    void OnCharacterSelected(CharacterId characterId, const std::vector<int>& variants);

    CharacterDeckPicker* CharacterPicker() const { return _characterPicker; }
    bool InLobby() const { return _inLobby; }
    bool HandedOver() const { return _handedOver; }
    QVariantList Rows() const;
    int LocalSeat() const { return _localSeat; }
    bool LocalReady() const { return _localReady; }
    int SlotsPerSeat() const;
    QString BookTitle() const;
    QUrl BookArt() const;
    QString DifficultyText() const;
    QString TableTalkText() const;
    Dialog CurrentDialog() const { return _dialog; }
    int DialogValue() const { return static_cast<int>(_dialog); }
    QString DialogTitle() const { return _dialogTitle; }
    QString DialogText() const { return _dialogText; }
    QString ConnectingHost() const { return _connectingHost; }
    int EditedSlot() const { return _currentSlot; }

    void classBegin() override {}
    void componentComplete() override;

    // The UI text of a key.
    static QString Ui(const std::string& key);

Q_SIGNALS:
    void Changed();
    void DialogChanged();

protected:
    // What a seat row shows besides the record's characters.
    struct SeatView {
        bool Taken = false;
        std::string Name; // as the peer gave it; shown without its control characters
        bool Ready = false;
    };

    // ---- the transport's side ----
    virtual GameState* Game() const;
    virtual SeatView ViewOfSeat(int seat) const = 0;
    // The local choice, already written into the record; false when the lobby refuses it (the
    // base then restores the slot).
    virtual bool SubmitCharacter(int slot, CharacterId characterId, const std::vector<int>& variants) = 0;
    virtual void SubmitReady(bool ready) = 0;
    virtual void Back() = 0;
    // The open dialog's button; the base has closed the dialog already.
    virtual void DialogConfirmed(Dialog dialog) = 0;
    // Once a frame.
    virtual void Frame() {}
    // Once, when the scene is complete.
    virtual void Start() {}

    void SetInLobby(bool inLobby);
    void SetHandedOver();
    void SetLocalSeat(int seat);
    void SetLocalReady(bool ready);
    void ShowDialog(Dialog dialog, QString title = {}, QString text = {});
    void ShowConnecting(QString host);
    void HideDialog();
    // Empty slots everywhere: a new lobby shows no characters left from an earlier one.
    void ResetSlots();

    // ---- the host's start, one rule for every hosting lobby ----
    // The seats taken and whether a seat is ready, as the hosting lobby counts them.
    virtual int PresentPlayers() const { return 0; }
    virtual bool SeatReady(int /*seat*/) const { return false; }
    // The start button is on while every seat is taken and ready. The protagonist is checked when
    // it is pressed, so that a table without him (and without an undecided slot) is told why.
    bool StartEnabled() const;
    // Logs why the game cannot start yet, or shows the protagonist notice; true when it may start.
    bool CheckStart();
    // The rows and facts changed.
    void Refresh() { Q_EMIT Changed(); }

private:
    void OnTick();

    CharacterDeckPicker* _characterPicker;
    bool _inLobby = false;
    bool _handedOver = false;
    int _localSeat = -1;
    bool _localReady = false;
    int _currentSlot = 0;
    Dialog _dialog = Dialog::None;
    QString _dialogTitle, _dialogText, _connectingHost;
    int _backToken = 0;
    bool _holdsBookBacks = false, _holdsCharacterBacks = false;
    QMetaObject::Connection _pickerDone;
    QMetaObject::Connection _tick;
};

} // namespace zelk
