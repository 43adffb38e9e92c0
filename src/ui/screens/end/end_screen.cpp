#include "end_screen.h"

#include <QtCore/QVariantMap>

#include "app/achievement_tracker.h"
#include "app/app_manager.h"
#include "app/asset_bundle_wrangler.h"
#include "app/screen_wrangler.h"
#include "app/sound_libraries.h"
#include "base/log.h"
#include "base/record.h"
#include "menu_text.h"
#include "model/game_state.h"
#include "options_overlay.h"
#include "platform/rich_text.h"
#include "session/session.h"
#include "text/game_log.h"

namespace zelk {

EndScreen::EndScreen(QObject* parent) : QObject(parent) {}

EndScreen::~EndScreen() {
    if (AppManager* app = AppManager::Instance(); app && _backToken)
        app->RemoveBackButtonHandler(_backToken);
    if (_holdsBookBacks)
        if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance())
            wrangler->UnloadBookBacks();
}

void EndScreen::componentComplete() {
    AppManager* app = AppManager::Instance();
    Session* session = Session::Instance();
    if (!session)
        Log::Error("The {0} screen has no game to show", _victory ? "victory" : "defeat");

    if (session) {
        const GameState& game = session->GameState();
        for (const Player& player : game.Players)
            for (const Character& character : player.Characters) {
                // The protagonist is in every game; a slot nobody played has no face to show.
                if (ToInt(character.Id) < 0 ||
                    GameState::IsCharacterOrVariant(character.Id, CharacterId::TobrinOstrevan))
                    continue;
                QVariantMap portrait;
                portrait["id"] = ToInt(character.Id);
                portrait["name"] = MenuLookup::CharacterName(character.Id);
                portrait["portrait"] = MenuLookup::SquarePortrait(character.Id, character.SelectedVariants);
                _portraits << portrait;
            }
        _bookTitle = MenuLookup::BookTitle(game.BookId, false);
        // The counters need no art: they show from the start.
        _foesRemaining = game.FoesRemaining;
        _casesSolved = static_cast<int>(game.CasesSolved.size());
        // The result counts now: the player may leave before any art arrives.
        if (!game.IsTutorial) {
            if (_victory)
                Achievements::Instance().OnVictory(game);
            else
                Achievements::Instance().OnDefeat(game);
        }
        _recorded = true;
    }
    if (app) {
        // The autosave belongs to the game that ended, never to the tutorial, which does not save:
        // a player's own saved game outlives the tutorial.
        if (!session || !session->GameState().IsTutorial)
            app->DeleteGame();
        _backToken = app->AddBackButtonHandler([this] { BackButtonHandler(); });
    }
    if (SoundLibrary* sounds = SoundLibrary::Instance())
        sounds->PlayFanfare(_victory ? Fanfare::Victory : Fanfare::Defeat);

    if (AssetBundleWrangler* wrangler = AssetBundleWrangler::Instance()) {
        _holdsBookBacks = true;
        wrangler->LoadBookBacks([this](const BookBackAssets&) { Ready(); }, this);
    } else {
        Ready();
    }
    emit Changed();
}

void EndScreen::Ready() {
    Session* session = Session::Instance();
    if (session)
        _bookArt = MenuLookup::BookBack(session->GameState().BookId);
    _artReady = true;
    emit Changed();
}

void EndScreen::OnMenu() {
    ScreenWrangler* wrangler = ScreenWrangler::Instance();
    // A press while this screen still fades in is refused, and leaves the screen and its game as
    // they were: a later press leaves.
    if (_leaving || (wrangler && !wrangler->FadeToScreen(GameScreen::Id::StartMenu)))
        return;
    _leaving = true;
    if (AppManager* app = AppManager::Instance())
        app->DestroySession();
}

void EndScreen::OnGameLogButton() {
    // The options overlay shows the log, as it does in a game.
    if (OptionsOverlay* overlay = OptionsOverlay::ForScreen()) {
        overlay->InitForSection(OptionsOverlay::GameLog, false);
        return;
    }
    if (_gameLogShown)
        return;
    _gameLogShown = true;
    emit Changed();
}

void EndScreen::HideGameLog() {
    if (!_gameLogShown)
        return;
    _gameLogShown = false;
    emit Changed();
}

void EndScreen::BackButtonHandler() {
    if (_gameLogShown)
        HideGameLog();
    else
        OnMenu();
}

QStringList EndScreen::GameLog() const {
    QStringList lines;
    RichTextStyle style;
    style.PixelSize = 28;
    for (const std::string& line : GameLog::Instance().Messages())
        lines << ToRichText(QString::fromStdString(line), style);
    return lines;
}

} // namespace zelk
