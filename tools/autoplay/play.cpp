// `zelk-autoplay play`: whole solitaire and hotseat games, each entered from the start menu through
// set-up and left through the victory or defeat screen, played by taps at random among what a player
// can see and press (the cards a prompt lights and the buttons of the dialog in front weigh most).
// More than half the games set up, as a player with a wish does, a book or a character whose cards
// and stunt lead where a random set-up seldom goes; an unused stunt and a showdown that looks won draw
// the hand more than the rest of the table. A game set up for Azurak is a hotseat, whose partners'
// discards the stunt takes from: its player uses the stunt as soon as its rule allows and sees its
// prompts through, since a stunt tapped at random comes mostly before there is anything to take.
// About one game in seven goes to a player who plays to win: set up for the table the rules player
// wins most at, it asks that player (zelk-playout's) what it would answer to each choice of action,
// target and showdown roll, and to the question before the showdown, and taps what gives that
// answer; it makes none of the stray actions below, so that victory is reached too. One in three of
// those games is not set up but resumed, at a card that whole games seldom reach (Frosthold's wild
// hunt, behind a foe that only Tobrin can attack): zelk-playout plays the book headless until a card
// in hand can act on it and leaves its autosave, which the player resumes from the start menu and
// plays on from, acting on that card first.
// On the way it presses back, zooms cards, turns the wheel, taps twice, taps where nothing is meant,
// and now and then quits the whole game in mid-play and starts it again on the same data folder.
//
// After every action it checks what it can: QML and developer-log warnings (refused and unhandled
// moves among them), texts the localization has no entry for, and, whenever a local turn waits at
// rest, that the table shows what the record holds (board slots, faces and hits, the hand, fate).
// A game in which nothing changes (screen, record, waiting view node) for a bounded number of
// actions is stuck; so is one that has not ended within its bound of actions. The last line of
// output is the JSON summary; the process fails on any finding and prints the seed to replay.
#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtQuick/QQuickWindow>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/app_manager.h"
#include "base/record.h"
#include "flow/cues.h"
#include "flow/messages.h"
#include "game_app.h"
#include "harness.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "play.h"
#include "play/turn_nodes.h"
#include "rules_player.h"
#include "session/session.h"
#include "subcommands.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/nodes/play_cue_outlet.h"
#include "ui/play/nodes/target_prompt_nodes.h"
#include "ui/play/nodes/target_selection_nodes.h"
#include "ui/play/play_screen_manager.h"
#include "ui/play/table/fate_display.h"
#include "ui/play/table/feature_cards_display.h"
#include "ui/play/table/focus_layer.h"
#include "ui/play/table/hand_view.h"
#include "ui/play/table/hit_distributor.h"
#include "ui/play/table/showdown_controls.h"
#include "ui/play/table/table.h"
#include "ui/play/table/target_board.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_view.h"
#include "view/view_sequencer.h"

namespace zelk::autoplay {

namespace {

using GameScreen::Id;

// Every dialog the play screen's overlay manager builds, by the object name it gives it.
const std::vector<std::string>& DialogNames() {
    static const std::vector<std::string> names = {"TextDialog",
                                                   "CharacterMessageDialog",
                                                   "CharacterSelectDialog",
                                                   "CharacterMultiSelectDialog",
                                                   "DeckCardSelectionDialog",
                                                   "OptionSelectDialog",
                                                   "StuntCardSelectDialog",
                                                   "PickTalentOverlay",
                                                   "ModifyRollOverlay",
                                                   "PassConfirmDialog",
                                                   "ConfirmActionDialog",
                                                   "SingleCardOverlay",
                                                   "ActionToTargetOverlay",
                                                   "ActionToRowOverlay",
                                                   "DrawActionOverlay",
                                                   "ShowCardOverlay",
                                                   "FlipCardOverlay",
                                                   "FireTalentOverlay",
                                                   "CharacterDetailDialog",
                                                   "ShowdownOverlay",
                                                   "ShowdownPollDialog",
                                                   "ShowdownRollDialog"};
    return names;
}

// The view nodes of the play screen's cue table, by the names they run under.
std::set<std::string> ViewNodeNames() {
    std::set<std::string> names;
    const CueNodeTable& table = CueNodeTable::Game();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                Cue cue{std::in_place_index<I>};
                if (table.Has(cue))
                    names.insert(table.Build(cue)->StateName());
            }(),
            ...);
    }
    (std::make_index_sequence<std::variant_size_v<Cue>>());
    // Some nodes take their name from their cue: every name they run under. A stunt's target prompt
    // is named after its stunt; the one for no stunt is only what an empty cue builds.
    names.erase(table.Build(cue::PromptStuntTarget{})->StateName());
    for (int id = 0; id < CountOf<CharacterId>(); ++id) {
        cue::PromptStuntTarget stunt;
        stunt.Stunt = static_cast<CharacterId>(id);
        if (!PromptStuntTarget::KeyFor(stunt.Stunt).empty())
            names.insert(table.Build(stunt)->StateName());
    }
    for (CharacterId talent : {CharacterId::LunessaDunmoral, CharacterId::WinterLadyLunessa}) {
        cue::PromptTalentReroll reroll;
        reroll.Talent = talent;
        names.insert(table.Build(reroll)->StateName());
    }
    // What shows only where the seat that decides is on another device: the waits for its answer, the
    // poll of all seats before a showdown and the showdown roll of another lead. A game on one device
    // is always decided here; `zelk-autoplay net` plays those.
    for (const char* remote : {"WaitWithMessage", "WaitForSelectAction", "WaitForSelectTalent",
                               "WaitForRemoteTalent", "WaitShowdownRoll", "PromptPollEnterShowdown"})
        names.erase(remote);
    // The rules' refusal of a stunt: on one device the screen asks the same rule of the same record
    // before it sends the stunt, so the refusal shows only when another device's move changes the
    // table between the press and the rules' turn.
    names.erase("StuntCannotBePlayed");
    return names;
}

bool Inside(const QQuickItem* item, const QQuickItem* ancestor) {
    for (const QQuickItem* at = item; ancestor && at; at = at->parentItem())
        if (at == ancestor)
            return true;
    return false;
}

// The move, when it is one of that kind.
template <class Move>
const Move* As(const std::shared_ptr<IPayload>& move) {
    return dynamic_cast<const Move*>(move.get());
}

QQuickItem* Part(QObject* owner, const char* name) {
    return owner ? owner->property(name).value<QQuickItem*>() : nullptr;
}

} // namespace

const Control* Player::Choose(const std::vector<Control>& controls,
                              const std::function<double(const Control&)>& weigh) {
    std::vector<double> weights;
    double total = 0;
    for (const Control& control : controls) {
        double weight = control.Reachable && control.Item ? weigh(control) : 0;
        weights.push_back(weight);
        total += weight;
    }
    if (total <= 0)
        return nullptr;
    double at = Chance() * total;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        at -= weights[i];
        if (at <= 0 && weights[i] > 0)
            return &controls[i];
    }
    return nullptr;
}

void Player::Note(const std::string& what, std::vector<std::string>& into) {
    into.push_back(fmt::format("seed {}: {}", _seed, what));
    _failed = true;
    if (_options.Verbose)
        std::fprintf(stderr, "seed %u: %s\n", _seed, what.c_str());
}

// What a player would call progress: the screen, the record and the view node in front.
std::size_t Player::Signature() const {
    std::size_t hash = std::hash<int>()(static_cast<int>(_h.ActiveScreen()));
    auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    if (Session* session = Session::Instance())
        mix(std::hash<std::string>()(ToJson(session->GameState())));
    if (PlayScreenManager* play = PlayScreenManager::Instance())
        if (ViewSequencer* view = play->ViewSequencer())
            mix(std::hash<const void*>()(view->CurrentState().get()));
    if (OverlayManager* overlays = OverlayManager::Instance())
        mix(std::hash<const void*>()(overlays->CurrentOverlay()));
    if (ScreenWrangler* wrangler = ScreenWrangler::Instance())
        mix(std::hash<const void*>()(wrangler->Screen()));
    return hash;
}

// ---- the screens ----

void Player::ActOnStartMenu() {
    if (TapNamed("resumeFailedOk") || TapNamed("stay"))
        return;
    if (_h.Find("loadMenu")) {
        TapNamed(Chance() < 0.9 || _leftPlay || _resuming ? "resume" : "discardSave");
        _h.Settle();
        return;
    }
    // Now and then a look at what the menus offer besides play, as players do.
    if (Chance() < 0.06 && !_toWin) {
        static const QStringList wander = {"statistics", "learn", "options", "playTogether"};
        if (QQuickItem* item = Reachable(wander[Pick(static_cast<int>(wander.size()))])) {
            _h.Tap(item, 0.6);
            _h.Back();
            _h.Back();
            return;
        }
    }
    if (_hotseat) {
        if (QQuickItem* hotseat = Reachable("hotseat")) {
            _h.Tap(hotseat);
            _h.Settle();
            return;
        }
        if (QQuickItem* together = Reachable("playTogether")) {
            _h.Tap(together);
            return;
        }
    } else if (QQuickItem* alone = Reachable("playAlone")) {
        _h.Tap(alone);
        _h.Settle();
        return;
    }
    // Another level of the menu is up, or something covers the menu: its own way back first.
    static const QStringList away = {"backFromJoin", "backFromGuide", "optionsClose", "closeGameLog"};
    for (const QString& name : away)
        if (TapNamed(name))
            return;
    _h.Back();
}

// What some games aim for at set-up, as a player who wants to try a book or a character does: what
// the dealt cards, stunts and talents of a random set-up seldom bring to the table.
struct Aims {
    // Oddments deals the cards whose removal moves cards within a row, multiplies hits, discards the
    // dearest card of several or has a character speak (twelve of its 47 a game: it is aimed for most);
    // Frosthold's wild hunt spreads hits; Amberfall's beer goes round the table.
    std::vector<std::pair<BookId, double>> Books = {
        {BookId::Oddments, 3}, {BookId::Frosthold, 1}, {BookId::Amberfall, 1}};
    // The stunts that ask for a target card (Caedmar, Tobrin, Ilvaro) or draw from a partner's
    // discards (Azurak).
    std::vector<CharacterId> Characters = {CharacterId::CaedmarDunmoral, CharacterId::TobrinOstrevan,
                                           CharacterId::Ilvaro, CharacterId::Azurak};
    // Who a player aiming for a book brings along: Frosthold's hunt lies behind a foe that no one but
    // Tobrin can attack.
    std::map<BookId, CharacterId> Companions = {{BookId::Frosthold, CharacterId::TobrinOstrevan}};
};

// A game resumed where a card that play seldom reaches can be acted on: the book and seats that
// zelk-playout plays until a card in hand can act on `Card`, acting first on `Favour` on the way.
struct Resumption {
    BookId Book;
    const char* Seats;
    std::vector<int> Favour;
    int Card;
};
// Frosthold's wild hunt (card 11, which spreads its hits among the foes) lies behind foe 0, which
// only Tobrin can attack: the Winter Knight, with Perrisa and Pellam, whose talents add and move hits.
const Resumption WildHunt{BookId::Frosthold, "15/3/6", {0, 11}, 11};

// The taps that seat `character` at set-up.
std::vector<Player::AimStep> SeatCharacter(CharacterId character, bool hotseat) {
    Id screen = hotseat ? Id::StagingHotseat : Id::SetupGame;
    return {{screen, hotseat ? "seat0_0" : "companion0"},
            {screen, QStringLiteral("character%1").arg(static_cast<int>(character))},
            {screen, "pickerDone"}};
}

bool Player::StepTowardsAim() {
    while (!_aim.empty() && _aim.front().Screen == _h.ActiveScreen()) {
        const QString& name = _aim.front().Name;
        // A row shown by the step before (the count of players) is laid out as the window draws.
        _h.Draw();
        if (QQuickItem* item = Reachable(name)) {
            _h.Tap(item);
            _h.Settle();
            _aim.erase(_aim.begin());
            _aimTries = 0;
            return true;
        }
        if (++_aimTries > 6) {
            // Not to be had (the character sits in another seat, say): set up as it stands.
            if (_options.Verbose)
                std::fprintf(stderr, "  no %s to tap for the set-up aimed at\n", qPrintable(name));
            _aim.erase(_aim.begin());
            _aimTries = 0;
            continue;
        }
        // A tile below the fold of its picker: the wheel over the picker brings it up.
        QQuickItem* item = _h.Find(name);
        for (const char* grid : {"bookGrid", "characterGrid"})
            if (QQuickItem* picker = Reachable(grid); picker && item && picker->isAncestorOf(item)) {
                _h.Wheel(_h.Centre(picker), -3);
                _h.Run(0.3);
                return true;
            }
        // Another picker that an earlier tap opened covers it: that picker's own way on first.
        for (const char* done : {"pickerDone", "bookPickerDone"})
            if (TapNamed(done)) {
                _h.Settle();
                return true;
            }
        return false;
    }
    return false;
}

void Player::ActOnSetup() {
    if (_setupSteps == 0 && StepTowardsAim())
        return;
    // The player who plays to win waits for each step of its set-up to show.
    if (_toWin && !_aim.empty() && _aim.front().Screen == _h.ActiveScreen()) {
        _h.Run(0.3);
        return;
    }
    // The pickers' and dialogs' own way on first, so that a choice made in one is kept.
    static const QStringList onward = {"tobrinOk", "pickerDone", "bookPickerDone", "onward", "forward"};
    std::vector<Control> controls = _h.Controls();
    if (_setupSteps > 0) {
        --_setupSteps;
        const Control* chosen = Choose(controls, [](const Control& c) {
            // Network games have screens of their own; these games are played on this device.
            if (c.Name == "back" || c.Name.startsWith("gameType") || onward.contains(c.Name))
                return 0.0;
            return c.Name.startsWith("character") || c.Name.startsWith("book") ? 3.0 : 1.0;
        });
        if (chosen) {
            _h.Tap(chosen->Item);
            return;
        }
    }
    if (_h.ActiveScreen() == Id::SetupGame && !_h.Find("characterGrid") && !_h.Find("bookGrid"))
        if (QQuickItem* type = Reachable(_hotseat ? "gameType1" : "gameType0"))
            _h.Tap(type, 0.2);
    for (const QString& name : onward)
        if (QQuickItem* item = Reachable(name)) {
            _h.Tap(item);
            _h.Settle();
            return;
        }
    // Nothing leads on: a choice is still wanted, so make one (among what is there now).
    controls = _h.Controls();
    if (const Control* chosen =
            Choose(controls, [](const Control& c) { return c.Name == "back" ? 0.0 : 1.0; }))
        _h.Tap(chosen->Item);
}

void Player::ActOnEnd() {
    if (Chance() < 0.2 && TapNamed("gameLog")) {
        _h.Run(0.5);
        if (!TapNamed("closeGameLog"))
            _h.Back();
        return;
    }
    if (!TapNamed("menu"))
        _h.Run(0.5);
    _h.Settle();
}

void Player::ActElsewhere() {
    // The manual, the card browser, the credits ...: the way back.
    _h.Back();
    _h.Settle();
    if (_h.ActiveScreen() != Id::StartMenu && !TapNamed("back"))
        _h.Run(0.5);
}

void Player::ActOnPlay() {
    ++_playActions;
    if (_playActions == _quitAt) {
        // The player quits in mid-game and starts the game again: it resumes from the start menu.
        ++_summary.Resumes;
        _h.Restart();
        return;
    }
    double roll = Chance();
    if (_toWin) {
        // A few actions in a row that changed nothing: the answer has no tap that takes, and the
        // weighted choice below looks further. Strays are no part of these games.
        if (_still < 12 && PlayToWin())
            return;
        roll = 1;
    }
    // In the prompts of the stunt this game tries: no strays, and no cancel while taps still take.
    bool tryingStunt = false;
    if (_tryStunt != CharacterId::Undefined) {
        if (TryStunt())
            return;
        PlayScreenManager* play = PlayScreenManager::Instance();
        std::shared_ptr<ViewStateNode> node =
            play && play->ViewSequencer() ? play->ViewSequencer()->CurrentState() : nullptr;
        tryingStunt = node && (node->StateName() == "PromptSelectCharacters" ||
                               node->StateName() == "PromptDrawFromDiscardToHand");
        if (tryingStunt)
            roll = 1;
    }
    std::vector<Control> controls = _h.Controls();
    auto cards = [&] {
        std::vector<QQuickItem*> found;
        for (const Control& c : controls)
            if (c.Reachable && c.Type == Control::Kind::Card)
                found.push_back(c.Item);
        return found;
    };
    if (roll < 0.02) {
        _h.Back();
        return;
    }
    if (roll < 0.04) {
        if (std::vector<QQuickItem*> all = cards(); !all.empty()) {
            _h.Hold(all[static_cast<std::size_t>(Pick(static_cast<int>(all.size())))], 0.6);
            _h.Run(0.8);
            // The zoomed card goes back with a tap or the back key.
            if (Chance() < 0.5)
                _h.Back();
            else
                _h.TapAt(QPointF(_h.Window()->width() / 2.0, _h.Window()->height() / 2.0));
            return;
        }
    }
    if (roll < 0.05) {
        if (std::vector<QQuickItem*> all = cards(); !all.empty()) {
            QQuickItem* card = all[static_cast<std::size_t>(Pick(static_cast<int>(all.size())))];
            _h.Wheel(_h.Centre(card), 3);
            _h.Run(0.8);
            _h.Back();
            return;
        }
    }
    if (roll < 0.065) {
        // Somewhere nothing is meant to be pressed.
        _h.TapAt(QPointF(Pick(_h.Window()->width()), Pick(_h.Window()->height())));
        return;
    }
    OverlayManager* overlays = OverlayManager::Instance();
    QQuickItem* dialog = overlays ? overlays->CurrentOverlay() : nullptr;
    Table* table = Table::Instance();
    QQuickItem* hand = table ? table->HandView() : nullptr;
    const int played = _playActions;
    QQuickItem* optionsButton = Part(PlayScreenManager::Instance(), "optionsButton");
    QQuickItem* showdownButton = Part(table, "showdownButton");
    // A stunt card face up is one not yet used: a player tries it now and then.
    TableFeatureCardsDisplay* features = table ? table->LocalHeroFeatureCards() : nullptr;
    QQuickItem* stunt = features && features->StuntCard() && features->StuntCard()->IsFrontShowing()
                            ? features->StuntCard()
                            : nullptr;
    // A player who sees more cases solved than foes left goes to the showdown before it slips away.
    Session* session = Session::Instance();
    bool lookingWon = session && session->GameState().InProgress && !session->GameState().InShowdown &&
                      session->GameState().CheckVictory();
    const Control* chosen = Choose(controls, [&](const Control& c) {
        const QString& name = c.Name;
        if (_toWin) {
            // The player who plays to win leaves the options, the showdown and the stunt to its own
            // choice, and puts a card back only when nothing else comes of its taps.
            if (c.Item == optionsButton || c.Item == showdownButton || (stunt && c.Item == stunt))
                return 0.0;
            if (name == "FocusShadeView")
                return _still > 20 ? 1.0 : 0.0;
            // A dialog's primary button takes what was chosen on.
            if (dialog && Inside(c.Item, dialog))
                return c.Item->property("primary").toBool() ? 6.0 : 1.0;
            // Besides, what the table asks for: a lit card, the primary button, a cover that waits
            // for any tap. The rest (portraits, unlit cards) only once nothing else comes of taps.
            auto* card = qobject_cast<CardView*>(c.Item.data());
            bool lit = card && (card->HighlightEnabled() || card->GlowVisible());
            QRectF area = c.Item->mapRectToScene(QRectF(0, 0, c.Item->width(), c.Item->height()));
            bool cover = c.Type == Control::Kind::Other &&
                         area.width() * area.height() >= 0.5 * _h.Window()->width() * _h.Window()->height();
            if (!lit && !cover && !c.Item->property("primary").toBool() && _still <= 20)
                return 0.0;
        }
        if (tryingStunt && _still <= 20 && dialog && Inside(c.Item, dialog) &&
            !c.Item->property("primary").toBool() &&
            (c.Type == Control::Kind::Button ||
             (c.Item->parentItem() &&
              QString(c.Item->parentItem()->metaObject()->className()).startsWith("CloseCross"))))
            return 0.0;
        if (c.Item == optionsButton)
            return 0.15;
        // The shade around a focused card is the way back from it.
        if (name == "FocusShadeView")
            return 4.0;
        // A player who opened the options mostly closes them again; few resign.
        if (name == "optionsResign")
            return played < 300 ? 0.03 : 1.0;
        if (name == "optionsClose" || name == "optionsResignNo")
            return 4.0 + _still;
        // The tab shown is drawn as primary too; it is no way on.
        if (name.startsWith("optionsTab"))
            return 1.0;
        // An early showdown is mostly lost: most players wait for it.
        if (c.Item == showdownButton)
            return lookingWon ? 12.0 : played < 60 ? 0.1 : 3.0;
        if (stunt && c.Item == stunt)
            return 4.0;
        if (dialog && Inside(c.Item, dialog))
            return 6.0;
        if (c.Type == Control::Kind::Card) {
            auto* card = qobject_cast<CardView*>(c.Item.data());
            if (card && (card->HighlightEnabled() || card->GlowVisible()))
                return 8.0;
            return Inside(c.Item, hand) ? 3.0 : 1.0;
        }
        // The one action the screen expects is drawn as the primary button; a player who sees
        // nothing come of other taps turns to it.
        if (c.Item->property("primary").toBool())
            return 6.0 + _still;
        return c.Type == Control::Kind::Other ? 1.0 : 2.5;
    });
    if (!chosen) {
        // Nothing to press: a cover waits for any tap, or the table is busy.
        _h.Run(0.4);
        if (_h.Controls().empty())
            _h.TapAt(QPointF(_h.Window()->width() / 2.0, _h.Window()->height() / 2.0));
        return;
    }
    if (roll < 0.08)
        _h.DoubleTap(chosen->Item);
    else
        _h.Tap(chosen->Item, 0.4);
}

bool Player::PlayToWin() {
    Session* session = Session::Instance();
    PlayScreenManager* play = PlayScreenManager::Instance();
    Table* table = Table::Instance();
    OverlayManager* overlays = OverlayManager::Instance();
    // The question before the showdown that it chose: ready (the primary button), never "not yet".
    if (overlays && overlays->CurrentOverlay() && As<StartShowdown>(_plan) &&
        overlays->CurrentOverlay()->objectName() == QStringLiteral("TextDialog"))
        return TapInside(overlays->CurrentOverlay(),
                         [](QQuickItem* item) { return item->property("primary").toBool(); });
    // Any other dialog in front is answered by the weighted choice (its primary button first).
    if (!session || !play || !play->ViewSequencer() || !table || !overlays || overlays->CurrentOverlay() ||
        overlays->QueuedOverlays() > 0)
        return false;
    std::shared_ptr<ViewStateNode> node = play->ViewSequencer()->CurrentState();
    if (!node)
        return false;
    GameState& game = session->GameState();
    const std::string name = node->StateName();
    // Roll buttons are drawn primary; discard for fate is not.
    auto cardOption = [&](bool discard) {
        return TapInside(table->CardOptions(),
                         [&](QQuickItem* item) { return item->property("primary").toBool() != discard; });
    };
    if (name == "SelectAction") {
        if (_planNode.lock() != node) {
            _planNode = node;
            std::vector<std::shared_ptr<IPayload>> moves =
                _winner->Answer(game, cue::SelectAction{.PlayerIdx = game.ActivePlayerIdx});
            _plan = moves.empty() ? nullptr : moves.front();
            if (_options.Verbose && _plan)
                std::fprintf(stderr, "  the player who plays to win chooses %s\n", _plan->ToJson().c_str());
        }
        if (const auto* lock = As<LockHandCard>(_plan))
            return TapHandCard(lock->DeckId, lock->CardId);
        if (const auto* discard = As<DiscardHandCard>(_plan))
            return TapHandCard(discard->DeckId, discard->CardId);
        if (As<Passed>(_plan))
            return TapInside(Part(table, "passButton"), [](QQuickItem*) { return true; });
        if (As<StartShowdown>(_plan))
            return TapInside(Part(table, "showdownButton"), [](QQuickItem*) { return true; });
        return false;
    }
    if (name == "ResolveActionCardRolls")
        return cardOption(As<DiscardHandCard>(_plan) != nullptr);
    // Points to spread: one at a time on the first card that takes another, then Done.
    if (name == "DistributeHitsToMultipleTargets" || name == "DistributeHitsToActionCardTargets") {
        BenvarraDistributor* distributor = table->BenvarraDistributor();
        if (!distributor)
            return false;
        if (distributor->PointsRemaining() > 0)
            for (const BenvarraDistributor::EligibleTarget& target : distributor->EligibleTargets())
                if (target.NumberSpinner && target.NumberSpinner->CanIncrement())
                    return TapInside(target.SpinnerItem, [](QQuickItem* item) {
                        QQuickItem* entry = item->parentItem();
                        return entry && entry->property("modelData").toInt() > 0;
                    });
        return distributor->AssignmentsDone() &&
               TapInside(Part(table, "topButton"), [](QQuickItem*) { return true; });
    }
    if (auto* pick = dynamic_cast<SelectActionCardTarget*>(node.get())) {
        if (As<DiscardHandCard>(_plan))
            return cardOption(true);
        for (const std::shared_ptr<IPayload>& move : _winner->Answer(game, pick->Prompt()))
            if (const auto* answer = As<PlayHandCard>(move); answer && !answer->TargetIds.empty())
                return TapTargetCard(answer->TargetIds.front());
        return false;
    }
    if (name == "PromptShowdownRoll") {
        for (const std::shared_ptr<IPayload>& move : _winner->Answer(game, cue::PromptShowdownRoll{})) {
            const auto* roll = As<ShowdownRoll>(move);
            TargetBoard* board = table->GetTargetBoard();
            if (!roll || !board)
                continue;
            // The option's button in the panel under its card.
            for (int row = 0; row < 2; ++row)
                for (TargetCardView* card : board->GetCardsForRow(row))
                    if (card && card->Index() == roll->TargetCardId)
                        for (QQuickItem* child : card->childItems())
                            if (qobject_cast<ShowdownCardAttachment*>(child))
                                return TapInside(child, [&](QQuickItem* item) {
                                    QVariant index = item->property("index");
                                    return index.isValid() && index.toInt() == roll->ShowdownOption;
                                });
        }
        return false;
    }
    return false;
}

// The stunt this game tries, tapped at the choice of action once its rule allows it.
bool Player::TryStunt() {
    Session* session = Session::Instance();
    PlayScreenManager* play = PlayScreenManager::Instance();
    Table* table = Table::Instance();
    OverlayManager* overlays = OverlayManager::Instance();
    if (!session || !play || !play->ViewSequencer() || !table || !overlays || overlays->CurrentOverlay() ||
        overlays->QueuedOverlays() > 0)
        return false;
    std::shared_ptr<ViewStateNode> node = play->ViewSequencer()->CurrentState();
    const GameState& game = session->GameState();
    if (!node || node->StateName() != "SelectAction" || _stuntNode.lock() == node ||
        !game.IsCharacterActive(_tryStunt, true))
        return false;
    TableFeatureCardsDisplay* features = table->LocalHeroFeatureCards();
    auto* card = features && features->CharacterId() == _tryStunt ? features->StuntCard() : nullptr;
    const CharacterDeck* deck = StaticData::Get().FindDeck(_tryStunt);
    if (!card || !card->IsFrontShowing() || !_h.Reachable(card) || !deck || !deck->Stunt ||
        !PlayerTurn::CanUseStunt(game, _tryStunt) || !deck->Stunt->CanBePlayedBy(game, _tryStunt))
        return false;
    if (_options.Verbose)
        std::fprintf(stderr, "  the stunt of character %d can be used: tapped\n",
                     static_cast<int>(_tryStunt));
    _stuntNode = node;
    return _h.Tap(card, 0.4);
}

bool Player::TapHandCard(CharacterId deck, int card) {
    Table* table = Table::Instance();
    if (!table || !table->HandView())
        return false;
    for (ActionCardView* view : table->HandView()->Cards())
        if (view && view->Deck() && view->Deck()->Id == deck && view->Id() == card && _h.Reachable(view))
            return _h.Tap(view, 0.4);
    return false;
}

bool Player::TapTargetCard(int cardId) {
    Table* table = Table::Instance();
    TargetBoard* board = table ? table->GetTargetBoard() : nullptr;
    if (!board)
        return false;
    for (int row = 0; row < 2; ++row)
        for (TargetCardView* view : board->GetCardsForRow(row))
            if (view && view->Index() == cardId && _h.Reachable(view))
                return _h.Tap(view, 0.4);
    return false;
}

bool Player::TapInside(QQuickItem* ancestor, const std::function<bool(QQuickItem*)>& wanted) {
    if (!ancestor)
        return false;
    for (const Control& control : _h.Controls())
        if (control.Reachable && control.Item && Inside(control.Item, ancestor) && wanted(control.Item))
            return _h.Tap(control.Item, 0.4);
    return false;
}

// ---- checks ----

void Player::Observe() {
    PlayScreenManager* play = PlayScreenManager::Instance();
    if (play && play != _observed && play->ViewSequencer()) {
        _observed = play;
        // The sequencer goes with its screen, and the observer with it.
        play->ViewSequencer()->AddObserver([this](const std::string& name, const std::string& message) {
            if (message.empty())
                _summary.Reached.insert(name);
            // A replay reads as the table's own story: each view node as it starts, each message
            // it is handed.
            if (_options.Verbose)
                std::fprintf(stderr, "  view %s%s%s\n", name.c_str(), message.empty() ? "" : " < ",
                             message.c_str());
        });
    }
    if (OverlayManager* overlays = OverlayManager::Instance())
        if (Overlay* overlay = overlays->CurrentOverlay())
            _summary.Reached.insert("dialog " + overlay->objectName().toStdString());
    // With --shots, the first sight of each view node and dialog is pictured too (as it stands now).
    if (_options.Shots.isEmpty() || !_h.Window())
        return;
    for (const std::string& name : _summary.Reached)
        if (_pictured.insert(name).second) {
            QString file = QString::fromStdString(name).replace(' ', '-');
            _h.Shoot(QStringLiteral("%1/%2-%3x%4.png")
                         .arg(_options.Shots, file)
                         .arg(_h.Window()->width())
                         .arg(_h.Window()->height()));
        }
}

void Player::WaitForArt() {
    auto loaded = [] {
        PlayScreenManager* play = PlayScreenManager::Instance();
        return !play || play->ArtLoaded();
    };
    if (loaded())
        return;
    QElapsedTimer waited;
    waited.start();
    bool arrived = _h.RunUntil(loaded, 120, 60);
    if (!arrived || waited.elapsed() > 10000)
        _h.Warn(fmt::format("the play screen's art took {:.1f} s to arrive{}",
                            static_cast<double>(waited.elapsed()) / 1000.0,
                            arrived ? "" : ", and had not yet"));
}

// A local turn waiting at rest: the board, its faces and hits, the hand and the fate shown are those
// of the record.
void Player::CheckTableAtRest() {
    Session* session = Session::Instance();
    PlayScreenManager* play = PlayScreenManager::Instance();
    Table* table = Table::Instance();
    OverlayManager* overlays = OverlayManager::Instance();
    if (!session || !play || !table || !play->ViewSequencer() || !overlays)
        return;
    ViewSequencer& view = *play->ViewSequencer();
    std::shared_ptr<ViewStateNode> node = view.CurrentState();
    if (!node || node->StateName() != "SelectAction" || !view.CurrentQueue().empty() ||
        !view.CurrentStack().empty() || overlays->CurrentOverlay() || overlays->QueuedOverlays() > 0)
        return;
    if (node == _restNode)
        return; // this rest is checked already
    TargetBoard* board = table->GetTargetBoard();
    HandView* handView = table->HandView();
    if (!board || !handView || handView->Busy())
        return;
    _restNode = node;
    ++_summary.RestsChecked;
    GameState& game = session->GameState();
    std::vector<std::string> differences;
    for (int row = 0; row < 2; ++row) {
        const std::vector<TargetCardView*>& shown = board->GetCardsForRow(row);
        for (int slot = 0; slot < TargetBoard::Columns; ++slot) {
            const TargetState* state = game.GetTargetState(row, slot);
            TargetCardView* card =
                slot < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(slot)] : nullptr;
            std::string where = fmt::format("row {} slot {}", row, slot);
            if (!state && !card)
                continue;
            if (!state || !card) {
                differences.push_back(fmt::format("{}: the record holds {}, the table shows {}", where,
                                                  state ? state->CardId : -1, card ? card->Index() : -1));
                continue;
            }
            if (state->CardId != card->Index())
                differences.push_back(fmt::format("{}: the record holds card {}, the table shows {}", where,
                                                  state->CardId, card->Index()));
            else if (state->Inactive != card->ShowingBack())
                differences.push_back(fmt::format("{}: card {} is {} in the record, {} on the table", where,
                                                  state->CardId, state->Inactive ? "face down" : "face up",
                                                  card->ShowingBack() ? "face down" : "face up"));
            else if (!state->Inactive && state->Damage != card->Damage())
                differences.push_back(
                    fmt::format("{}: card {} has {} hits or clues in the record, {} on the table", where,
                                state->CardId, state->Damage, card->Damage()));
        }
        for (std::size_t extra = TargetBoard::Columns; extra < shown.size(); ++extra)
            differences.push_back(fmt::format("row {}: the table shows an extra card {}", row,
                                              shown[extra] ? shown[extra]->Index() : -1));
    }
    CharacterId actor = game.ActiveCharacterId();
    if (const std::vector<PlayerCardId>* hand = game.GetHandForCharacterId(actor)) {
        std::multiset<std::pair<int, int>> held, shown;
        for (const PlayerCardId& id : *hand)
            held.insert({static_cast<int>(id.DeckId), id.CardId});
        for (ActionCardView* card : handView->Cards())
            if (card && card->Deck())
                shown.insert({static_cast<int>(card->Deck()->Id), card->Id()});
        if (held != shown)
            differences.push_back(fmt::format("the hand of character {} holds {} cards in the record, the "
                                              "table shows {} (or other ones)",
                                              static_cast<int>(actor), held.size(), shown.size()));
    }
    if (FateDisplay* fate = table->FateDisplay(); fate && fate->Available() != game.AvailableFate)
        differences.push_back(fmt::format("fate is {} in the record, the table shows {}", game.AvailableFate,
                                          fate->Available()));
    for (const std::string& difference : differences)
        if (_seenMismatch.insert(difference).second)
            Note("at rest in a local turn, " + difference, _summary.Mismatches);
    if (_options.AtRest)
        _options.AtRest();
}

// A game that cannot go on: the next starts from a clean start menu on the same data folder.
void Player::Recover() {
    QString save = _h.App() ? _h.App()->Manager().SavePath() : QString();
    _h.Quit();
    if (!save.isEmpty())
        QFile::remove(save);
    _h.Start();
}

bool Player::LeaveSaveAt(const Resumption& at) {
    QString save = _h.App()->Manager().SavePath();
    _h.Quit();
    QFile::remove(save);
    QStringList favour;
    for (int card : at.Favour)
        favour << QString::number(card);
    QProcess playout;
    playout.start(QCoreApplication::applicationDirPath() + "/zelk-playout",
                  {"--games", "200", "--seed", QString::number(_seed), "--book",
                   QString::number(static_cast<int>(at.Book)), "--difficulty", "0", "--seats", at.Seats,
                   "--favour", favour.join(','), "--save-on", QString::number(at.Card), "--save-at", save});
    bool finished = playout.waitForFinished(60000);
    if (!finished)
        playout.kill();
    bool saved = finished && playout.exitStatus() == QProcess::NormalExit && playout.exitCode() == 0 &&
                 QFile::exists(save);
    if (!_h.Start()) {
        Note("the game did not start again", _summary.Warnings);
        return false;
    }
    if (!saved) {
        Note("zelk-playout left no game to resume at card " + std::to_string(at.Card) + ": " +
                 playout.readAllStandardError().trimmed().toStdString(),
             _summary.Warnings);
        return false;
    }
    if (_options.Verbose)
        std::fprintf(stderr, "  resumes %s", playout.readAllStandardOutput().constData());
    _resuming = true;
    return true;
}

void Player::PlayGame(std::uint32_t seed) {
    _seed = seed;
    _rng.seed(seed);
    _h.SeedDevice(seed);
    _hotseat = Chance() < 0.35;
    _setupSteps = Pick(8);
    _aim.clear();
    _aimTries = 0;
    _tryStunt = CharacterId::Undefined;
    _stuntNode.reset();
    if (Chance() < 0.6) {
        static const Aims aims;
        if (Chance() < 0.6) {
            double total = 0;
            for (const auto& entry : aims.Books)
                total += entry.second;
            double at = Chance() * total;
            BookId book = aims.Books.back().first;
            for (const auto& [id, weight] : aims.Books)
                if ((at -= weight) < 0) {
                    book = id;
                    break;
                }
            _aim = {{Id::SetupGame, "changeBook"},
                    {Id::SetupGame, QStringLiteral("book%1").arg(static_cast<int>(book))},
                    {Id::SetupGame, "bookPickerDone"}};
            // A player who means to see a book to its end plays it at the easiest level, with the most
            // fate to spend.
            if (Chance() < 0.5)
                _aim.push_back({Id::SetupGame, "difficulty0"});
            if (auto companion = aims.Companions.find(book); companion != aims.Companions.end())
                for (AimStep& step : SeatCharacter(companion->second, _hotseat))
                    _aim.push_back(std::move(step));
        } else {
            CharacterId character =
                aims.Characters[static_cast<std::size_t>(Pick(static_cast<int>(aims.Characters.size())))];
            // Azurak's stunt takes from a partner's discards: a hotseat brings partners, and the
            // player who seats Azurak for it uses it when it can.
            if (character == CharacterId::Azurak) {
                _hotseat = true;
                _tryStunt = character;
            }
            _aim = SeatCharacter(character, _hotseat);
        }
    }
    _actions = 0;
    _playActions = 0;
    _quitAt = Chance() < 0.25 ? 20 + Pick(200) : -1;
    if (!_options.Resumes)
        _quitAt = -1;
    // Some games, chosen by a stream of their own so that the others play as they did, go to a player
    // who plays to win: three seats at the table, the book and the characters the rules player wins
    // most with, at the easiest level.
    std::mt19937 aside(seed ^ 0x5f3759dfU);
    _toWin = std::uniform_real_distribution<double>(0, 1)(aside) < 0.15;
    bool resumed = _toWin && std::uniform_real_distribution<double>(0, 1)(aside) < 1.0 / 3;
    _plan.reset();
    _planNode.reset();
    _winner.reset();
    _resuming = false;
    if (resumed) {
        _winner = std::make_shared<RulesPlayer>(seed, true);
        _winner->Favour(WildHunt.Favour);
        _tryStunt = CharacterId::Undefined;
        _hotseat = true;
        _setupSteps = 0;
        _quitAt = -1;
        _aim.clear();
    } else if (_toWin) {
        _winner = std::make_shared<RulesPlayer>(seed, true);
        _tryStunt = CharacterId::Undefined;
        _hotseat = true;
        _setupSteps = 0;
        _quitAt = -1;
        _aim = {{Id::SetupGame, "gameType1"},
                {Id::SetupGame, "players1"},
                {Id::SetupGame, "changeBook"},
                {Id::SetupGame, QStringLiteral("book%1").arg(static_cast<int>(BookId::Redmarrow))},
                {Id::SetupGame, "bookPickerDone"},
                {Id::SetupGame, "difficulty0"}};
        const CharacterId seats[] = {CharacterId::WinterKnightTobrin, CharacterId::PerrisaValcazar,
                                     CharacterId::PellamDrummet};
        for (int seat = 0; seat < 3; ++seat) {
            _aim.push_back({Id::StagingHotseat, QStringLiteral("seat%1_0").arg(seat)});
            _aim.push_back(
                {Id::StagingHotseat, QStringLiteral("character%1").arg(static_cast<int>(seats[seat]))});
            _aim.push_back({Id::StagingHotseat, "pickerDone"});
        }
    }
    _leftPlay = false;
    _failed = false;
    _seenMismatch.clear();
    _restNode.reset();
    _h.Found().Clear();
    if (!_h.Running() && !_h.Start()) {
        for (const std::string& line : _h.Found().Warnings)
            Note(line, _summary.Warnings);
        Note("the game did not start", _summary.Warnings);
        return;
    }
    if (resumed && !LeaveSaveAt(WildHunt))
        return;
    // A window of another size now and then: the layouts must hold from the phone up.
    static const QSize sizes[] = {{1280, 720}, {844, 390}, {1920, 1080}, {1024, 768}};
    QSize size = Chance() < 0.75 ? _options.Size : sizes[Pick(4)];
    if (_h.Window() && _h.Window()->size() != size)
        _h.Resize(size);

    Outcome outcome = Outcome::Playing;
    bool played = false;
    std::size_t last = 0;
    _still = 0;
    for (_actions = 0; _actions < _options.MaxActions && outcome == Outcome::Playing; ++_actions) {
        if (!_h.Running() && !_h.Start())
            break;
        if (_options.BeforeAction)
            _options.BeforeAction();
        _h.Settle();
        Observe();
        Id screen = _h.ActiveScreen();
        switch (screen) {
        case Id::StartMenu:
            if (_leftPlay) {
                outcome = Outcome::Ended;
                continue;
            }
            ActOnStartMenu();
            break;
        case Id::SetupGame:
        case Id::StagingHotseat: ActOnSetup(); break;
        case Id::Play:
            played = true;
            WaitForArt();
            CheckTableAtRest();
            ActOnPlay();
            break;
        case Id::Victory:
        case Id::Defeat:
            if (played && !_leftPlay && _toWin) {
                ++_summary.ToWin;
                _summary.ToWinWon += screen == Id::Victory ? 1 : 0;
            }
            if (played)
                _leftPlay = true;
            ActOnEnd();
            break;
        default: ActElsewhere(); break;
        }
        Observe();
        _h.CheckTexts();
        std::size_t now = Signature();
        _still = now == last ? _still + 1 : 0;
        last = now;
        if (_still >= _options.StuckActions)
            outcome = Outcome::Stuck;
        else if (_options.Enough && _options.Enough())
            outcome = Outcome::Ended;
    }
    if (outcome == Outcome::Playing)
        outcome = Outcome::Stuck;

    std::string where = "screen " + GameScreen::GetName(_h.ActiveScreen()).toStdString();
    if (PlayScreenManager* play = PlayScreenManager::Instance())
        if (ViewSequencer* view = play->ViewSequencer(); view && view->CurrentState())
            where += ", view node " + view->CurrentState()->StateName();
    if (OverlayManager* overlays = OverlayManager::Instance(); overlays && overlays->CurrentOverlay())
        where += ", dialog " + overlays->CurrentOverlay()->objectName().toStdString();
    for (const std::string& line : _h.Found().Warnings)
        Note(line, _summary.Warnings);
    for (const std::string& key : _h.Found().MissingTexts)
        if (std::find_if(_summary.MissingTexts.begin(), _summary.MissingTexts.end(),
                         [&](const std::string& l) { return l.find(key) != std::string::npos; }) ==
            _summary.MissingTexts.end())
            Note("no text for " + key, _summary.MissingTexts);
    if (outcome == Outcome::Stuck) {
        ++_summary.Stuck;
        Note(fmt::format("stuck after {} actions ({})", _actions, where), _summary.StuckGames);
        if (!_options.Shots.isEmpty())
            _h.Shoot(QStringLiteral("%1/stuck-%2.png").arg(_options.Shots).arg(seed));
        if (_options.Verbose)
            for (const Control& control : _h.Controls())
                std::fprintf(
                    stderr, "  %s %s at (%.0f, %.0f)%s\n", control.Reachable ? "reachable" : "covered  ",
                    qPrintable(control.Name), control.Centre.x(), control.Centre.y(),
                    control.Reachable ? ""
                                      : qPrintable(" under " + Harness::NameOf(_h.ItemAt(control.Centre))));
        Recover();
    }
    ++_summary.Games;
    if (_failed)
        _summary.FailedSeeds.push_back(seed);
    if (_options.Verbose)
        std::fprintf(stderr, "game %u: %s after %d actions (%d on the table)%s\n", seed,
                     outcome == Outcome::Ended ? "ended" : "stuck", _actions, _playActions,
                     _toWin ? ", played to win" : "");
}

namespace {

int Usage(const QString& error) {
    return PrintUsage(
        error, "Usage: zelk-autoplay play [--games N] [--seed S] [--jobs J] [--size WxH] [--max-actions A] "
               "[--verbose] [--shots FOLDER]\n"
               "Plays N games from seed S on (game i uses seed S + i); J worker processes share them.\n");
}

} // namespace

int RunPlay(const QStringList& arguments) {
    QCommandLineParser parser;
    QCommandLineOption games("games", "", "N", "10"), seed("seed", "", "S", "1"), jobs("jobs", "", "J", "1"),
        size("size", "", "WxH", "1280x720"), maxActions("max-actions", "", "A", "4000"), verbose("verbose"),
        worker("worker"), help("help"), shots("shots", "", "folder");
    parser.addOptions({games, seed, jobs, size, maxActions, verbose, worker, help, shots});
    if (!parser.parse(QStringList{"play"} + arguments))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        Usage({});
        return 0;
    }
    PlayOptions options;
    bool ok = true, each = true;
    options.Games = parser.value(games).toInt(&each);
    ok &= each && options.Games >= 0;
    options.Seed = parser.value(seed).toUInt(&each);
    ok &= each;
    int jobCount = parser.value(jobs).toInt(&each);
    ok &= each && jobCount >= 1;
    options.MaxActions = parser.value(maxActions).toInt(&each);
    ok &= each && options.MaxActions > 0;
    QStringList wh = parser.value(size).split('x');
    if (wh.size() == 2)
        options.Size = QSize(wh[0].toInt(), wh[1].toInt());
    ok &= options.Size.width() >= 320 && options.Size.height() >= 240;
    options.Verbose = parser.isSet(verbose);
    options.Shots = parser.value(shots);
    if (!ok)
        return Usage("zelk-autoplay play: an option has a value it cannot take");

    Summary summary;
    QElapsedTimer clock;
    clock.start();
    // The first seed of each process: a game follows on from the games its process played before it
    // (the options they left, their saves), so a replay plays those first.
    std::vector<std::uint32_t> firsts = {options.Seed};
    if (jobCount > 1 && options.Games > 1) {
        jobCount = std::min(jobCount, options.Games);
        int share = options.Games / jobCount, rest = options.Games % jobCount;
        firsts.clear();
        for (int i = 0; i < jobCount; ++i)
            firsts.push_back(options.Seed + static_cast<std::uint32_t>(i * share + std::min(i, rest)));
        std::vector<json> results = RunWorkers(
            jobCount,
            [&](int i) {
                int count = share + (i < rest ? 1 : 0);
                QStringList args = {"play",          "--worker",
                                    "--games",       QString::number(count),
                                    "--seed",        QString::number(firsts[static_cast<std::size_t>(i)]),
                                    "--size",        parser.value(size),
                                    "--max-actions", QString::number(options.MaxActions)};
                if (options.Verbose)
                    args << "--verbose";
                if (!options.Shots.isEmpty())
                    args << "--shots" << options.Shots;
                return args;
            },
            3 * 3600);
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (results[i].is_null()) {
                summary.Warnings.push_back(fmt::format("worker {} ended without a summary (it crashed?)", i));
                continue;
            }
            summary.Add(results[i]);
        }
    } else {
        Harness harness(
            Harness::Setup{.WindowSize = options.Size, .IgnoredWarnings = {}, .Trace = options.Verbose});
        summary.Known = ViewNodeNames();
        for (const std::string& dialog : DialogNames())
            summary.Known.insert("dialog " + dialog);
        summary.Known.erase("dialog ShowdownPollDialog"); // the poll of all seats: another device's
        Player player(harness, summary, options);
        for (int i = 0; i < options.Games; ++i)
            player.PlayGame(options.Seed + static_cast<std::uint32_t>(i));
        harness.Quit();
    }
    summary.Seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    if (!parser.isSet(worker)) {
        for (std::size_t i = 0; i < std::min<std::size_t>(summary.Warnings.size(), 40); ++i)
            std::printf("warning: %s\n", summary.Warnings[i].c_str());
        for (const std::string& line : summary.MissingTexts)
            std::printf("missing text: %s\n", line.c_str());
        for (const std::string& line : summary.StuckGames)
            std::printf("stuck: %s\n", line.c_str());
        for (const std::string& line : summary.Mismatches)
            std::printf("mismatch: %s\n", line.c_str());
        for (std::uint32_t failed : summary.FailedSeeds) {
            std::uint32_t first = *std::prev(std::upper_bound(firsts.begin(), firsts.end(), failed));
            std::printf("replay game %u with: zelk-autoplay play --seed %u --games %u --verbose\n", failed,
                        first, failed - first + 1);
        }
    }
    std::printf("%s\n", summary.ToJson(parser.isSet(worker)).dump().c_str());
    std::fflush(stdout);
    return summary.Failed() ? 1 : 0;
}

} // namespace zelk::autoplay
