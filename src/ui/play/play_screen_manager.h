// `PlayScreenManager`: the shell of the play screen, one component for as long as the scene is loaded.
//
// It makes the view sequencer and the cue outlet the session talks to, loads the card art of the
// game's decks and starts the session's game once the art is there, and drives both sequencers
// once a frame in a fixed order: the view sequencer advances, the local intents are delivered, then
// the session updates (play sequencer, then one received move). A move a view node broadcasts while
// it handles an intent is thereby applied in the same frame.
//
// It writes the autosave when the app pauses or quits (local games only, never the tutorial, never
// a game that has ended), answers the back key, shows the turn covers and the showdown intro for
// the view nodes, and ends the game when a networked seat is lost or the game is cancelled.
//
// Lost seats: every seat reported lost while an overlay is up is listed (none is dropped) and the
// confirm checks each in turn. In the showdown, losing the seat whose roll the game waits for ends
// the game on every device, since no answer can come from it any more.
#pragma once

#include "app/screen_wrangler.h"
#include "base/signal.h"
#include "model/enums.h"
#include "ui/play/table/turn_covers.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelk {

class AppManager;
class NetworkTurnChangeCover;
class PlayCueOutlet;
class Session;
class TurnCover;
class ViewSequencer;
struct GameCanceled;

// One of the three lost-seat and cancel notices: a title, a body and a confirm button. Shown and
// hidden by the play screen, not queued through the overlay manager.
class PlayNoticeDialog : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString bodyText READ BodyText NOTIFY Changed)
    Q_PROPERTY(QString confirmText READ ConfirmText CONSTANT)

public:
    explicit PlayNoticeDialog(QQuickItem* parent = nullptr);
    QString Title() const { return _title; }
    QString BodyText() const { return _bodyText; }
    QString ConfirmText() const;
    void Show(const QString& title, const QString& body);
    void Hide();
    bool Showing() const { return isVisible(); }

signals:
    void Changed();
    // The confirm button (the scene binds it).
    void Confirmed();

public:
    Q_INVOKABLE void Confirm() { emit Confirmed(); }

private:
    QString _title, _bodyText;
};

class PlayScreenManager : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelk::TurnCover* turnCover MEMBER _turnCover NOTIFY PartsChanged)
    Q_PROPERTY(zelk::NetworkTurnChangeCover* networkTurnCover MEMBER _networkTurnCover NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* showdownIntro MEMBER _showdownIntro NOTIFY PartsChanged)
    Q_PROPERTY(zelk::PlayNoticeDialog* disconnectedOverlay MEMBER _disconnectedOverlay NOTIFY PartsChanged)
    Q_PROPERTY(zelk::PlayNoticeDialog* resignedOverlay MEMBER _resignedOverlay NOTIFY PartsChanged)
    Q_PROPERTY(zelk::PlayNoticeDialog* gameCanceledOverlay MEMBER _gameCanceledOverlay NOTIFY PartsChanged)
    Q_PROPERTY(QQuickItem* optionsButton MEMBER _optionsButton NOTIFY PartsChanged)
    // The options button's pivot x: 1 on windows of 2:1 and wider.
    Q_PROPERTY(double optionsButtonPivotX READ OptionsButtonPivotX NOTIFY StateChanged)
    Q_PROPERTY(bool artLoaded READ ArtLoaded NOTIFY StateChanged)

public:
    explicit PlayScreenManager(QQuickItem* parent = nullptr);
    ~PlayScreenManager() override;

    // The loaded play screen, or none.
    static PlayScreenManager* Instance() { return _instance; }

    zelk::TurnCover* TurnCover() const { return _turnCover; }
    NetworkTurnChangeCover* NetworkTurnCover() const { return _networkTurnCover; }
    zelk::ViewSequencer* ViewSequencer() const { return _viewSequencer.get(); }
    PlayCueOutlet* CueOutlet() const { return _cueOutlet.get(); }

    void ShowTurnChangeCover(CharacterId characterId, std::function<void()> dismissCallback);
    void ShowNetworkTurnChangeCover(CharacterId nextTurnCharacterId, std::function<void()> dismissCallback);
    void ShowShowdownIntro();

    void ShowDisconnectedOverlay(int playerIdx, const std::string& playerName);
    void ShowResignedOverlay(int playerIdx);
    void OnGameCanceled(const GameCanceled& message);
    void ShowGameCanceledOverlay(const std::string& reason);
    Q_INVOKABLE void OnConfirmDisconnected();
    Q_INVOKABLE void OnConfirmPlayerResigned();
    Q_INVOKABLE void OnConfirmGameCanceled();

    Q_INVOKABLE void OnOptionsButton();
    void OnBackButton();
    void EndTutorialControls();

    bool CheckEndGameOnLostPlayer(int playerIdx);
    bool CheckEndGameOnCancel();

    // The app is paused or comes back (the notification carries no flag), or quits.
    void OnApplicationPause();
    void OnApplicationQuit();
    // Writes the autosave when the rules above allow; true when it was written.
    bool SaveIfAllowed();

    // One frame of the loop (the game clock calls it; a test may call it directly).
    void Frame();

    double OptionsButtonPivotX() const { return _optionsButtonPivotX; }
    bool ArtLoaded() const { return _artLoaded; }
    // The game has started and the table has caught up with it: nothing is queued on the view
    // sequencer and its current node waits on the player, not on an animation (the opening deal
    // has landed, the fate pool shows its figure).
    bool AwaitsPlayer() const;
    bool Started() const { return _started; }
    const std::vector<int>& DisconnectedPlayerIds() const { return _disconnectedPlayerIds; }

    // Where the options overlay is shown (the options overlay's owner sets it); none: nothing.
    static inline std::function<void()> ToggleOptionsOverlay;
    // The tutorial's pause panel while a tutorial runs; empty outside the tutorial.
    static inline std::function<void()> ShowTutorialPausePanel;
    static inline std::function<void()> ToggleTutorialPausePanel;
    // A lost-seat check that ends the game by screen fades to this screen (tests listen).
    static inline std::function<void(GameScreen::Id)> FadeToScreen;

signals:
    void PartsChanged();
    void StateChanged();
    // `AwaitsPlayer` has become true (checked once a frame).
    void PlayerAwaited();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void StartScreen();
    void StartGame();
    void EndGameByNodes();
    void EndGameByScreen(bool defeatOnly);
    void ConfirmLostPlayers(PlayNoticeDialog* overlay);
    QString FirstCharacterName(int playerIdx) const;
    bool AnyLostOverlayShowing() const;
    void BeginTutorialControls();
    void Disable();

    static inline PlayScreenManager* _instance = nullptr;

    zelk::TurnCover* _turnCover = nullptr;
    NetworkTurnChangeCover* _networkTurnCover = nullptr;
    QQuickItem* _showdownIntro = nullptr;
    PlayNoticeDialog* _disconnectedOverlay = nullptr;
    PlayNoticeDialog* _resignedOverlay = nullptr;
    PlayNoticeDialog* _gameCanceledOverlay = nullptr;
    QQuickItem* _optionsButton = nullptr;
    AppManager* _appMgr = nullptr;
    Session* _session = nullptr;
    std::unique_ptr<zelk::ViewSequencer> _viewSequencer;
    std::unique_ptr<PlayCueOutlet> _cueOutlet;
    std::vector<CharacterId> _characterIds;
    std::vector<BookId> _bookIds;
    bool _holdsArt = false; // the decks above (and the stunts, with `_holdsStunts`) are held
    bool _holdsStunts = false;
    std::vector<int> _disconnectedPlayerIds;

    bool _started = false;
    bool _artLoaded = false;
    bool _gameStarted = false;
    bool _awaitsPlayer = false; // as last seen by the frame
    bool _disabled = false;
    double _optionsButtonPivotX = 0;
    int _backHandler = 0;
    std::vector<Connection> _connections;
    std::vector<Connection> _disconnectConnections;
    QMetaObject::Connection _frameConnection;
    QMetaObject::Connection _stateConnection;
};

} // namespace zelk
