/*
 * Puts the game into fixed states worth picturing, then grabs the window and judges the image. The
 * dialog samples are deferred: building the list opens nothing, and the caller runs one entry,
 * takes its picture and hides the overlay before the next. The menu walk acts only through the
 * callbacks it is given, while the finished game and the browser entries are written straight into
 * the session, the shared log and the panels. An image from Picture goes through Varied before it
 * is saved, so a blank one is counted as missing.
 */
#include "picture_samples.h"

#include "model/game_state.h"
#include "model/static_data.h"
#include "net/lan_messages.h"
#include "net/service_records.h"
#include "session/session.h"
#include "text/game_log.h"
#include "ui/lobby/lan_games_panel.h"
#include "ui/lobby/online_games_panels.h"
#include "ui/play/dialogs/character_detail.h"
#include "ui/play/dialogs/overlay_manager.h"

#include <QtGui/QColor>

namespace zelk::samples {

// The closures capture by value, so the character ids, the hand and the attack index are those of
// the moment the list was built, even if the game moves on before an entry runs. Each name also
// ends up in a file name, "dialog-" plus the name, so renaming an entry renames its picture.
std::vector<DialogSample> EveryDialog(OverlayManager& overlays, const GameState& game) {
    std::vector<CharacterId> seated;
    for (const Player& player : game.Players)
        for (const Character& character : player.Characters)
            seated.push_back(character.Id);
    while (!seated.empty() && seated.size() < 4)
        seated.push_back(seated[seated.size() % 2]);
    // A game without characters skips the filling loop above, and at(0) then throws instead of
    // reading past the end.
    const CharacterId a = seated.at(0), b = seated.at(1), c = seated.at(2), d = seated.at(3);
    const std::vector<PlayerCardId> hand = game.Players.at(0).Characters.at(0).Hand;
    // The reports of a card played on targets show an attack of the first character's.
    int attack = 0;
    // Without a deck for this character, or without an attack in it, the index stays 0 and the
    // dialogs show the deck's first card.
    if (const CharacterDeck* deck = StaticData::Get().FindDeck(a))
        for (std::size_t card = 0; card < deck->Cards.size(); ++card)
            if (deck->Cards[card].Type == ActionType::Attack) {
                // This is a position in the deck's card list, not in the hand: if the first attack
                // is the third card, attack is 2.
                attack = static_cast<int>(card);
                break;
            }
    // The closures copy what they use, and copying a reference would copy the manager itself. A
    // pointer copies only the address, so the manager must outlive the returned list.
    OverlayManager* m = &overlays;
    auto sayNothing = [] {};
    return {
        {"text",
         [=] {
             m->ShowTextDialog("Start the showdown?",
                               "Every player gets one last roll against the cards that remain. <b>This "
                               "cannot be undone.</b>",
                               "Not yet", {}, "We are ready", sayNothing, {}, {}, true, [](bool) {});
         }},
        {"confirm", [=] { m->ShowConfirmStuntDialog(a, a, sayNothing); }},
        {"option",
         [=] {
             m->ShowSelectOptionDialog(
                 b, "Choose a blessing", "The lantern flares. What do you ask of it?",
                 {"Draw two cards", "Regain one fate", "Heal a wound", "Look at the top of the pile"},
                 [](int) {});
         }},
        {"message",
         [=] {
             m->ShowCharacterMessageDialog(c, "Keep your wits about you; the fog is thicker than it looks.",
                                           false, "Dialog-Close", sayNothing);
         }},
        {"select",
         [=] {
             m->ShowCharacterSelectDialog(
                 "Who goes first?", "Choose the character who takes the first turn.", true, false, 1, 1,
                 [](const std::vector<Turn>&) {}, true, sayNothing);
         }},
        {"multiselect",
         [=] {
             m->ShowCharacterMultiSelectDialog("Share out three cards",
                                               "Each tap gives one card to that character.", true, 3,
                                               [](const std::vector<Turn>&) {});
         }},
        {"deck",
         [=] {
             m->ShowSelectFromDeckDialog(
                 a, "Choose two cards to keep.", hand, {}, 2, [](const std::vector<PlayerCardId>&) {}, true,
                 sayNothing);
         }},
        {"stunt",
         [=] {
             // The filter leaves out b. In a game of two characters, though, the four seats run A,
             // B, A, B, so d equals b and both pass.
             m->ShowStuntSelectDialog(
                 "Whose stunt?", "Choose the stunt to use now.",
                 [=](CharacterId id) { return id == a || id == c || id == d; }, true, [](CharacterId) {},
                 sayNothing);
         }},
        {"talent", [=] { m->ShowPickTalentOverlay(0, [](CharacterId) {}); }},
        {"pass", [=] { m->ShowPassConfirmDialog(); }},
        {"roll",
         [=] {
             m->ShowModifyRollOverlay(a, a, 1, {1, 0, -1, 0}, 2, "Bend the odds",
                                      "Turn one die to another face.",
                                      [](const std::optional<std::vector<int>>&) {});
         }},
        {"target", [=] { m->ShowActionToTargetDialog(a, attack, 0, 3, sayNothing, false); }},
        {"row",
         [=] {
             m->ShowActionToMultipleTargetsDialog(a, attack, {0, 1, 2}, 2, sayNothing, false);
         }},
        {"draw", [=] { m->ShowDrawFromDiscardOverlay(a, a, a, 2, sayNothing, false); }},
        {"discard",
         [=] {
             m->ShowDiscardDialog(a, a, 1, 2, {1, -1}, false, sayNothing);
         }},
        {"showcard", [=] { m->ShowStuntCardOverlay(b, true, sayNothing); }},
        // The fire talent is one character's own.
        {"firetalent", [=] { m->ShowFireTalentOverlay(CharacterId::LunessaDunmoral, true); }},
        {"detail", [=] { m->ShowCharacterDetailDialog(a); }},
        {"detail-talk",
         [=] {
             m->ShowCharacterDetailDialog(c);
             // The dialog has to be open first, since it is fetched back as the current overlay.
             // If another kind of overlay stands there, the cast gives null and the tab stays
             // unchanged.
             if (auto* detail = qobject_cast<CharacterDetailDialog*>(m->CurrentOverlay()))
                 detail->OnTabChange(CharacterDetailDialog::TalkTab, true);
         }},
        {"detail-discards",
         [=] {
             m->ShowCharacterDetailDialog(a);
             if (auto* detail = qobject_cast<CharacterDetailDialog*>(m->CurrentOverlay()))
                 detail->OnTabChange(CharacterDetailDialog::DiscardsTab, true);
         }},
        {"splash", [=] { m->SplashStringMessage("Idrelle passes."); }},
        {"showdown-poll",
         [=] {
             // Naming game here makes the closure hold its own copy of the whole GameState, so the
             // active player is the one from when the list was built.
             m->ShowShowdownPoll("Enter the showdown?", "Caedmar asks to begin the showdown now.",
                                 game.ActivePlayerIdx, sayNothing);
         }},
        {"showdown-roll",
         [=] {
             m->ShowShowdownRollDialog(ShowdownOption(2, 3, 1), {1, -1}, 0, 4, sayNothing);
         }},
    };
}

// The callbacks return nothing, so a tap that finds no control does not stop the walk; the
// pictures after it are still taken, of whatever shows then.
void WalkStartMenu(const std::function<void(const QString&)>& tap,
                   const std::function<void(const QString&)>& shoot, const std::function<void()>& back) {
    shoot("menu-start");
    tap("playTogether");
    shoot("menu-play-together");
    tap("realTime");
    shoot("menu-real-time");
    // Two steps back, because realTime was opened one level below playTogether. The number of
    // backs must match the levels opened, or the next tap looks for its control on the wrong
    // level.
    back();
    back();
    tap("learn");
    shoot("menu-guide");
    back();
    tap("statistics");
    shoot("stats-books");
    tap("statsTab1");
    shoot("stats-characters");
    back();
    tap("quit");
    shoot("menu-quit");
    back();
}

void FinishedGame(Session& session, GameType type, int players, bool victory) {
    SetupOptions setup;
    setup.GameType = type;
    setup.NumberOfPlayers = players;
    setup.BookId = BookId::Coldlantern;
    setup.Characters = {CharacterId::KesrielVornay, CharacterId::HaldisStalbrand};
    // This must come before the lines below, which overwrite parts of the state it sets up.
    session.InitializeGameState(setup);
    session.GameState().FoesRemaining = victory ? 1 : 4;
    session.GameState().CasesSolved = {1, 4, 7};
    // The seats as the host fills them: the protagonist first, then companions.
    const CharacterId seated[] = {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk,
                                  CharacterId::LunessaDunmoral, CharacterId::SeralindBenvarra,
                                  CharacterId::UlbrechtHarrowfen};
    // A solitaire game keeps the two characters from the setup. Otherwise each seat's first
    // character is replaced, and p < 5 keeps the index inside the five names above. The Players
    // access is unchecked, so the new state needs a seat with a character for each p.
    if (type != GameType::Solitaire)
        for (int p = 0; p < players && p < 5; ++p)
            session.GameState().Players[static_cast<std::size_t>(p)].Characters[0].Id = seated[p];
    GameLog& log = GameLog::Instance();
    // The log is one shared instance, so the lines of the game before would otherwise stand ahead
    // of these.
    log.Clear();
    log.LogStartGame(players, setup.BookId, type);
    log.LogPassTurn(CharacterId::KesrielVornay);
    log.LogAttemptToPlayCard(CharacterId::HaldisStalbrand, CharacterId::HaldisStalbrand, 2);
    log.LogPassTurn(CharacterId::HaldisStalbrand);
}

void LanGames(LANGamesPanel& panel) {
    ZELKServerAdvertisementInfo info;
    info.Book = BookId::Coldlantern;
    info.NumberOfPlayers = 3;
    info.CurrentPlayers = 2;
    info.CharacterIds = {CharacterId::TobrinOstrevan, CharacterId::Undefined, CharacterId::Undefined};
    panel.OnServerInformationReceived("game-1", "Lanterns at Dusk", "0.1.0", 5728, ToJson(info), "192.0.2.7");
    info.NumberOfPlayers = 5;
    info.CurrentPlayers = 1;
    info.Book = BookId::Amberfall;
    panel.OnServerInformationReceived("game-2", "The Ferryman's Table", "0.1.0", 5728, ToJson(info),
                                      "192.0.2.9");
    // Uses the id of the first game, which was received above.
    panel.OnServerToggle("game-1");
}

void PublicGames(PublicGamesPanel& panel) {
    InternetAdvertiseMessage game;
    game.game_id = "QWERTY";
    game.book = 2;
    game.num_players = 4;
    game.player_count = 2;
    // One entry for each of the four seats; the two that are not -1 agree with player_count.
    game.characters = {0, 5, -1, -1};
    game.game_address = "203.0.113.4";
    game.game_port = 443;
    panel.OnServerInformationReceived({game});
    // Comes after the list is delivered, and with the same id, so that the selection names a
    // listed game.
    panel.OnSelectedServerChanged("QWERTY");
}

// The first grab is made only for its drawing, and its image is dropped.
QImage Picture(QQuickWindow& window) {
    window.grabWindow();
    return window.grabWindow();
}

// Compares every seventh pixel in both directions with the top left one and stops at the first
// difference. At 1920x1080 that is at most 275 x 155 = 42625 samples. The match is exact, so the
// slightest change of shade counts. A failed grab gives a null image, which has no pixel to read
// and is answered first.
bool Varied(const QImage& picture) {
    if (picture.isNull())
        return false;
    const QColor first = picture.pixelColor(0, 0);
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            if (picture.pixelColor(x, y) != first)
                return true;
    return false;
}

} // namespace zelk::samples
