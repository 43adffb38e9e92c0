// zelk-playout: plays whole games headless, answering every cue as a player at the device could.
//
// Each game is a session with its own seed (the first game's seed plus its number), a loopback
// bridge and a `CueOutlet` that keeps the prompts the rules queue, in order, as the view would run
// them. The player answers the prompt at the front with a move built only from what the cue offers
// (and, for the choice of action, from the same queries the turn checks its moves with), mixing
// random and greedy choices, cancels and declines (`RulesPlayer`; with --to-win only the greedy ones,
// to measure how often a set-up can be won). After every move the record is checked: fate
// within 0 to 13, every card in exactly one hand or pile, rows of at most six distinct cards, and a
// current play node that waits always has a prompt to answer. A game that breaks a check prints the
// command that replays it and the tool exits non-zero.
//
// Every game is also played a second time from its answers alone, prompt by prompt; a record that
// comes out different, or a prompt the first game did not show, has diverged. With --reload that
// second game is saved and loaded into a new session at every wait. With --peers a game of several
// seats is played by one session a seat (sometimes with a spectator) over a wire of delayed frames,
// with forged moves mixed in; every device must end with the same record.
//
// With --favour the player acts on the given book cards before all others. With --save-on and
// --save-at, the first choice of action at which a playable card can act on the given book card is
// written as a save (the application's autosave format) and the run stops there: so zelk-autoplay
// resumes games at a card that play seldom reaches.
#include "base/file.h"
#include "base/json.h"
#include "base/log.h"
#include "base/record.h"
#include "flow/cues.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "play/node_registry.h"
#include "play/play_nodes.h"
#include "play/play_sequencer.h"
#include "play/showdown_nodes.h"
#include "play/turn_nodes.h"
#include "rules/player_action_helper.h"
#include "rules/rule_calculator.h"
#include "rules_player.h"
#include "session/bridge.h"
#include "session/frames.h"
#include "session/game_serializer.h"
#include "session/plain_random.h"
#include "session/session.h"
#include "text/game_log.h"
#include "text/localization.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace zelk {
namespace {

// ---- options ----

struct Options {
    int Games = 100;
    std::uint32_t Seed = 1;
    int Book = -1;       // -1: a random enabled book per game
    int Difficulty = -1; // -1: random
    std::string Seats;   // "": random seats and characters
    bool Deal = false;
    bool Replay = true;
    bool Verbose = false;
    std::string Strings = ZELK_STRING_TABLES; // the folder of the string tables the game log reads
    bool Digest = false;     // a hash of each game's final record and game log, one line a game
    bool Peers = false;      // games of several seats are played by one session a seat
    bool Reload = false;     // each game again, saved and loaded into a new session at every wait
    int ReloadAt = -1;       // with --reload: only at this wait (counted from 0), to find the one at fault
    bool ToWin = false;      // the player keeps only its greedy choices (see rules_player.h)
    std::vector<int> Favour; // book cards the player acts on first (`RulesPlayer::Favour`)
    int SaveOn = -1;         // with `SaveAt`: the book card whose coming into reach makes the save
    std::string SaveAt;      // "": play on; else the save of the first choice of action at which a
                             // playable card can act on `SaveOn` is written here, and the run ends
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--games")
            options.Games = std::atoi(value().c_str());
        else if (arg == "--seed")
            options.Seed = static_cast<std::uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
        else if (arg == "--book")
            options.Book = std::atoi(value().c_str());
        else if (arg == "--difficulty")
            options.Difficulty = std::atoi(value().c_str());
        else if (arg == "--seats")
            options.Seats = value();
        else if (arg == "--deal")
            options.Deal = true;
        else if (arg == "--no-replay")
            options.Replay = false;
        else if (arg == "--verbose")
            options.Verbose = true;
        else if (arg == "--strings")
            options.Strings = value();
        else if (arg == "--digest")
            options.Digest = true;
        else if (arg == "--peers")
            options.Peers = true;
        else if (arg == "--reload")
            options.Reload = true;
        else if (arg == "--reload-at")
            options.ReloadAt = std::atoi(value().c_str());
        else if (arg == "--to-win")
            options.ToWin = true;
        else if (arg == "--save-on")
            options.SaveOn = std::atoi(value().c_str());
        else if (arg == "--save-at")
            options.SaveAt = value();
        else if (arg == "--favour") {
            std::stringstream cards(value());
            for (std::string card; std::getline(cards, card, ',');)
                options.Favour.push_back(std::atoi(card.c_str()));
        } else {
            std::fprintf(arg == "--help" ? stdout : stderr,
                         "usage: zelk-playout [--games N] [--seed S] [--book ID] [--difficulty D] "
                         "[--seats 0,1,2|0,1/2,3|0/1/2] [--peers] [--reload [--reload-at N]] [--to-win] "
                         "[--favour CARD,CARD] [--save-on CARD --save-at FILE] [--deal] "
                         "[--no-replay] [--digest] [--strings FOLDER] [--verbose]\n");
            return false;
        }
    }
    return true;
}

bool Verbose = false;
// Whether a game's final record is wanted (to compare with its replay, or to print): writing it
// costs more than many a move, so a plain run of games skips it.
bool KeepFinalRecords = true;
// Whether the player's answers are kept, to play each game again from them.
bool KeepAnswers = true;
// Whether the player plays only to win (to measure how often a game can be won).
bool ToWin = false;
// The book cards the player acts on first.
std::vector<int> Favour;
// Where the save of the first choice of action that can act on book card `SaveOn` goes ("": none).
int SaveOn = -1;
std::string SaveAt;

// ---- the cue outlet: what the view would show, and the prompts waiting for the player ----

bool IsPrompt(const Cue& cue) {
    return std::visit(
        [](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            return std::is_same_v<T, cue::SelectAction> || std::is_same_v<T, cue::SelectActionCardTarget> ||
                   std::is_same_v<T, cue::SelectActionTargetRow> ||
                   std::is_same_v<T, cue::SelectActionCardTargetInEachRow> ||
                   std::is_same_v<T, cue::SelectActionCardTargetShortestOrLongestRange> ||
                   std::is_same_v<T, cue::SelectActionCardTargets> ||
                   std::is_same_v<T, cue::SelectActionTargetAndAdjacent> ||
                   std::is_same_v<T, cue::DistributeHitsToActionCardTargets> ||
                   std::is_same_v<T, cue::DistributeHitsToMultipleTargets> ||
                   std::is_same_v<T, cue::SelectActionTargetInRange> ||
                   std::is_same_v<T, cue::PromptPickTargetFromList> ||
                   std::is_same_v<T, cue::PromptPickTargetCard> ||
                   std::is_same_v<T, cue::PromptPickTargetForDamage> ||
                   std::is_same_v<T, cue::PromptPickTargetForDamageMultiplier> ||
                   std::is_same_v<T, cue::PromptStuntTarget> || std::is_same_v<T, cue::PromptTimelyAssist> ||
                   std::is_same_v<T, cue::PromptMoveAllDamageSelect> ||
                   std::is_same_v<T, cue::PromptMoveDamageSelect> || std::is_same_v<T, cue::PromptMoveCard> ||
                   std::is_same_v<T, cue::PromptMoveTargetCardWithinRow> ||
                   std::is_same_v<T, cue::PromptMoveTypeCard> || std::is_same_v<T, cue::PromptSwapCards> ||
                   std::is_same_v<T, cue::PromptWizardPISelect> ||
                   std::is_same_v<T, cue::PromptOneDamageTalent> ||
                   std::is_same_v<T, cue::PromptAddDamageTalent> ||
                   std::is_same_v<T, cue::PromptSelectCharacters> ||
                   std::is_same_v<T, cue::PromptAssignCardDraw> ||
                   std::is_same_v<T, cue::PromptBeerAtBrewies> ||
                   std::is_same_v<T, cue::PromptSelectStuntCard> ||
                   std::is_same_v<T, cue::PromptDrawFromDiscardToHand> ||
                   std::is_same_v<T, cue::PromptDiscardFromList> ||
                   std::is_same_v<T, cue::PromptDiscardTypeCard> ||
                   std::is_same_v<T, cue::PromptFooDogDiscard> ||
                   std::is_same_v<T, cue::PromptSelectOptionFromList> ||
                   std::is_same_v<T, cue::PromptSpeedPotion> || std::is_same_v<T, cue::SelectTalentToPlay> ||
                   std::is_same_v<T, cue::PromptTalentReroll> ||
                   std::is_same_v<T, cue::PromptPollEnterShowdown> ||
                   std::is_same_v<T, cue::PromptShowdownRoll> || std::is_same_v<T, cue::PlanPreGame> ||
                   std::is_same_v<T, cue::AutoPlayCard>;
        },
        cue);
}

// Views that stay until their play node ends them: a prompt-less wait means the game waits for
// another device, which a single device can never answer.
bool IsWait(const Cue& cue) {
    return std::holds_alternative<cue::WaitForSelectAction>(cue) ||
           std::holds_alternative<cue::WaitForSelectTalent>(cue) ||
           std::holds_alternative<cue::WaitForRemoteTalent>(cue) ||
           std::holds_alternative<cue::WaitWithMessage>(cue) ||
           std::holds_alternative<cue::WaitShowdownRoll>(cue);
}

class PlayerOutlet : public CueOutlet {
public:
    struct Entry {
        CueHandle Handle;
        Cue Value;
    };

    CueHandle Enqueue(Cue cue) override { return Add(std::move(cue), false); }
    CueHandle Stage(Cue cue) override { return Add(std::move(cue), true); }
    void End(CueHandle handle) override {
        auto it =
            std::find_if(_open.begin(), _open.end(), [&](const Entry& e) { return e.Handle == handle; });
        if (it != _open.end())
            _open.erase(it);
    }
    void EndCurrent() override {
        if (!_open.empty())
            _open.pop_front();
    }
    void TellPoll(int, bool) override {}

    std::deque<Entry>& Open() { return _open; }
    int Victory = 0; // +1 won, -1 lost
    bool Planning = false;

private:
    CueHandle Add(Cue cue, bool front) {
        CueHandle handle{++_next};
        if (std::holds_alternative<cue::TransitionToVictoryScreen>(cue))
            Victory = 1;
        else if (std::holds_alternative<cue::TransitionToDefeatScreen>(cue))
            Victory = -1;
        if (std::holds_alternative<cue::PlanPreGame>(cue))
            Planning = true;
        if (IsPrompt(cue) || IsWait(cue)) {
            if (front)
                _open.push_front({handle, std::move(cue)});
            else
                _open.push_back({handle, std::move(cue)});
        }
        return handle;
    }

    std::deque<Entry> _open;
    int _next = 0;
};

// ---- checks ----

// How often each action card is held, by deck and card index.
using CardCounts = std::vector<std::uint8_t>;
constexpr int CardsPerDeck = 64;

// Counts into `counts` (resized to every deck); true when some card is counted more than once.
bool CountCards(const GameState& game, CardCounts& counts) {
    counts.assign(static_cast<std::size_t>(CountOf<CharacterId>()) * CardsPerDeck, 0);
    bool twice = false;
    for (const zelk::Player& player : game.Players)
        for (const Character& character : player.Characters)
            for (const auto* pile : {&character.Hand, &character.Discards, &character.DrawPile})
                for (const PlayerCardId& card : *pile) {
                    int deck = static_cast<int>(card.DeckId);
                    if (deck < 0 || deck >= CountOf<CharacterId>() || card.CardId < 0 ||
                        card.CardId >= CardsPerDeck) {
                        counts[0] = 255; // a card of no deck: never equal to what was dealt
                        twice = true;
                    } else if (++counts[static_cast<std::size_t>(deck) * CardsPerDeck +
                                        static_cast<std::size_t>(card.CardId)] > 1)
                        twice = true;
                }
    return twice;
}

CardCounts CountCards(const GameState& game) {
    CardCounts counts;
    CountCards(game, counts);
    return counts;
}

// Runs after every move, so the counts go into one buffer that is kept.
std::string CheckRecord(const GameState& game, const CardCounts& dealt) {
    if (game.AvailableFate < 0 || game.AvailableFate > Constants::TotalFate)
        return "fate " + std::to_string(game.AvailableFate) + " outside 0 to 13";
    if (!dealt.empty()) {
        static CardCounts now;
        bool twice = CountCards(game, now);
        if (now != dealt) {
            for (std::size_t i = 0; i < now.size(); ++i)
                if (now[i] != dealt[i])
                    return "card " + std::to_string(i / CardsPerDeck) + ":" +
                           std::to_string(i % CardsPerDeck) + " held " + std::to_string(now[i]) +
                           " times, dealt " + std::to_string(dealt[i]);
        }
        if (twice)
            return "a card held twice";
    }
    std::array<bool, 64> seen{};
    for (int row = 0; row < 2; ++row) {
        if (game.GetRowLength(row) > 6)
            return "row " + std::to_string(row) + " holds more than six cards";
        for (int slot = 0; slot < game.GetRowLength(row); ++slot) {
            const TargetState* state = game.GetTargetState(row, slot);
            if (!state || state->CardId < 0 ||
                state->CardId >= static_cast<int>(game.BookDeck().Cards.size()))
                return "a gap or a foreign card in row " + std::to_string(row);
            if (state->CardId >= 64 || std::exchange(seen[static_cast<std::size_t>(state->CardId)], true))
                return "card " + std::to_string(state->CardId) + " lies twice on the table";
        }
    }
    return {};
}

// ---- one game ----

struct Setup {
    SetupOptions Options;
    std::vector<std::vector<CharacterId>> Seats;
    std::vector<std::vector<std::vector<int>>> Variants; // by seat and slot: the chosen variant sets
    OddmentsOptions Oddments;
};

std::vector<CharacterId> EnabledCharacters() {
    std::vector<CharacterId> ids;
    for (const CharacterDeck& deck : StaticData::Get().CharacterDecks)
        if (deck.Enabled && !deck.Cards.empty())
            ids.push_back(deck.Id);
    return ids;
}

bool SameFamily(CharacterId a, CharacterId b) {
    return GameState::IsCharacterOrVariant(a, b);
}

bool MakeSetup(const Options& options, std::uint32_t seed, Setup& setup, std::string& error) {
    std::mt19937 rng(seed ^ 0x9e3779b9U);
    auto pick = [&](int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const StaticData& data = StaticData::Get();
    std::vector<int> books;
    for (const BookDeck& book : data.BookDecks)
        if (book.Enabled && book.Cards.size() >= 12)
            books.push_back(static_cast<int>(book.Id));
    int book = options.Book >= 0 ? options.Book
                                 : books[static_cast<std::size_t>(pick(static_cast<int>(books.size())))];
    setup.Options.BookId = static_cast<BookId>(book);
    setup.Options.Difficulty =
        static_cast<Difficulty>(options.Difficulty >= 0 ? options.Difficulty : pick(3));

    std::vector<std::vector<CharacterId>> seats;
    if (!options.Seats.empty()) {
        std::stringstream all(options.Seats);
        std::string seat;
        while (std::getline(all, seat, '/')) {
            std::vector<CharacterId> ids;
            std::stringstream one(seat);
            std::string id;
            while (std::getline(one, id, ','))
                ids.push_back(static_cast<CharacterId>(std::atoi(id.c_str())));
            seats.push_back(ids);
        }
    } else {
        int players = 1 + pick(5);
        int perSeat = players == 1 ? 3 : players == 2 ? 2 : 1;
        std::vector<CharacterId> pool = EnabledCharacters();
        std::vector<CharacterId> chosen;
        std::vector<CharacterId> tobrins;
        for (CharacterId id : pool)
            if (SameFamily(id, CharacterId::TobrinOstrevan))
                tobrins.push_back(id);
        chosen.push_back(tobrins.empty()
                             ? CharacterId::TobrinOstrevan
                             : tobrins[static_cast<std::size_t>(pick(static_cast<int>(tobrins.size())))]);
        while (static_cast<int>(chosen.size()) < players * perSeat) {
            CharacterId id = pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
            if (std::none_of(chosen.begin(), chosen.end(), [&](CharacterId c) { return SameFamily(c, id); }))
                chosen.push_back(id);
        }
        // The protagonist sits at a random seat.
        int tobrinSeat = pick(players);
        std::swap(chosen[0],
                  chosen[static_cast<std::size_t>(tobrinSeat) * static_cast<std::size_t>(perSeat)]);
        auto seat = chosen.begin();
        for (int p = 0; p < players; ++p, seat += perSeat)
            seats.emplace_back(seat, seat + perSeat);
    }
    int players = static_cast<int>(seats.size());
    if (players < 1 || players > 5) {
        error = "one to five seats";
        return false;
    }
    for (const auto& seat : seats)
        if (static_cast<int>(seat.size()) != (players == 1 ? 3 : players == 2 ? 2 : 1)) {
            error = "solitaire takes three characters, two players two each, more players one each";
            return false;
        }
    setup.Seats = seats;
    // Each variant set of a deck is chosen half the time.
    for (const auto& seat : seats) {
        setup.Variants.emplace_back();
        for (CharacterId id : seat) {
            std::vector<int> variants;
            if (const CharacterDeck* deck = data.FindDeck(id))
                for (const VariantActionCardSet& set : deck->Variants)
                    if (pick(2) == 0)
                        variants.push_back(set.Id);
            setup.Variants.back().push_back(variants);
        }
    }
    setup.Options.NumberOfPlayers = players;
    setup.Options.GameType = players == 1 ? GameType::Solitaire : GameType::Hotseat;
    setup.Options.SolitaireExtraCard = players == 1 && pick(4) == 0;
    if (players == 1) {
        setup.Options.TobrinCharacter = seats[0][0];
        setup.Options.Characters = {seats[0][1], seats[0][2]};
    }
    // The set-up screen enables the whole of the composed book.
    const BookDeck& deck = data.BookDecks[static_cast<std::size_t>(book)];
    if (deck.Id != BookId::Oddments)
        return true;
    for (const TargetCard& card : deck.Cards)
        setup.Oddments.Cards.push_back(card.Id);
    for (const Showdown& showdown : deck.Showdowns)
        setup.Oddments.Showdowns.push_back(showdown.Id);
    return true;
}

// The saved class a node's developer name stands for: most names begin with the class name, a few
// with a name of their own, found from an empty node of each class.
std::string ClassOfName(const std::string& stem) {
    static const std::map<std::string, std::string> byStem = [] {
        std::map<std::string, std::string> stems;
        for (const NodeType& type : NodeRegistry::All()) {
            std::string name = type.Make()->StateName();
            stems[name.substr(0, name.find_first_of(" :("))] = std::string(type.Name);
        }
        return stems;
    }();
    auto it = byStem.find(stem);
    return it != byStem.end() ? it->second : stem;
}

// The node classes that ran, from the names the play sequencer reports as nodes start. Games start
// the same few nodes over and over: each name is classified once, for every game that notes here.
class ReachedNodes {
public:
    void Note(const std::string& name) {
        if (_names.insert(name).second)
            _classes.insert(ClassOfName(name.substr(0, name.find_first_of(" :("))));
    }
    bool Has(const std::string& nodeClass) const { return _classes.count(nodeClass) > 0; }

private:
    std::unordered_set<std::string> _names;
    std::set<std::string> _classes;
};

// One answer of the player: the kind of prompt it answered and the moves it sent.
struct Answer {
    std::size_t Prompt = 0;
    std::vector<std::shared_ptr<IPayload>> Moves;
};

struct Result {
    int Outcome = 0; // 1 won, -1 lost, 0 stuck
    long Moves = 0;
    std::string Failure;
    std::string FinalRecord;
    std::vector<Answer> Answers;
    long Reloads = 0;
    long Repeats = 0;   // answers given again to a node that asked again after a load
    bool Saved = false; // the game was written to `SaveAt` and left there
};

struct Game {
    Session TheSession;
    PlayerOutlet Outlet;
    int Observer = 0;

    Game(const Setup& setup, std::uint32_t seed, std::shared_ptr<PlainRandom> random) {
        TheSession.SetPlainRandom(std::move(random));
        TheSession.SetCueOutlet(&Outlet);
        TheSession.InitializeGameState(setup.Options);
        GameState& game = TheSession.GameState();
        game.Seed = static_cast<int>(seed);
        game.RndIdx = 0;
        game.OddmentsOptions = setup.Oddments;
        for (std::size_t p = 0; p < setup.Seats.size() && p < game.Players.size(); ++p)
            for (std::size_t c = 0; c < setup.Seats[p].size() && c < game.Players[p].Characters.size(); ++c) {
                game.Players[p].Characters[c] = Character(setup.Seats[p][c]);
                game.Players[p].Characters[c].SelectedVariants = setup.Variants[p][c];
            }
        if (setup.Options.GameType == GameType::Solitaire)
            TheSession.InitializeSolitaireHost();
        else
            TheSession.InitializeHotseatHost();
        TheSession.StartGame();
    }

    // A new session that resumes the save `text`, as the application resumes its autosave; the
    // plain generator carries on where the previous session's stopped.
    Game(const Setup& setup, std::shared_ptr<PlainRandom> random, std::string_view text) {
        TheSession.SetPlainRandom(std::move(random));
        TheSession.SetCueOutlet(&Outlet);
        TheSession.InitializeGameState(setup.Options);
        TheSession.MakeCurrent();
        GameSerializer::ReadString(text);
        TheSession.ResumeInitialize();
        TheSession.StartGame();
    }
};

// The kind of a cue, to tell one prompt from another across a load.
std::size_t KindOf(const Cue& cue) {
    return cue.index();
}

// Whether a card the active character may play now can act on book card `target`.
bool CanActOn(const GameState& game, int target) {
    auto& state = const_cast<GameState&>(game);
    const std::vector<PlayerCardId>* hand = state.GetHandForCharacterId(game.ActiveCharacterId());
    if (!hand)
        return false;
    for (const PlayerCardId& card : *hand)
        if (PlayerTurn::CanLock(game, card.DeckId, card.CardId))
            if (RuleCalculator::CheckValidTargetCard(game, card.DeckId, card.CardId, target) !=
                TargetValidity::Invalid)
                return true;
    return false;
}

// Writes the current session's game to `path` in the save format; what went wrong, or "".
std::string SaveTo(const std::string& path) {
    try {
        std::optional<std::string> text = GameSerializer::WriteString();
        std::string error;
        if (!text)
            return "the game to save wrote nothing";
        if (!WriteWholeFile(path, *text, &error))
            return "cannot write " + path + ": " + error;
    } catch (const std::exception& error) {
        return std::string("the game cannot be saved: ") + error.what();
    }
    return {};
}

// Plays one game: the player answers (`script` null), or the answers of an earlier game are sent
// again. With `reload`, the game is written with the save format at every wait and read back into a
// new session, which must reopen the prompt it waited on; a node that rightly asks again for the
// answer that led to its wait (its character) is given that answer again.
Result Play(const Setup& setup, std::uint32_t seed, bool deal, ReachedNodes& reached,
            const std::vector<Answer>* script, bool reload = false, int reloadAt = -1) {
    Result result;
    auto random = std::make_shared<SystemRandom>(seed);
    auto match = std::make_unique<Game>(setup, seed, random);
    auto observe = [&](Game& game) {
        return game.TheSession.PlaySequencer().AddObserver(
            [&reached](const std::string& name, const std::string& message) {
                if (message.empty())
                    reached.Note(name);
            });
    };
    match->TheSession.MakeCurrent();
    match->Observer = observe(*match);
    RulesPlayer player(seed * 2654435761U + 17U, ToWin);
    player.Favour(Favour);
    CardCounts dealt;
    std::size_t scripted = 0;
    bool reloaded = false; // this wait has been saved and loaded already
    const long frameLimit = 200000;
    for (long frame = 0; frame < frameLimit; ++frame) {
        Session& session = match->TheSession;
        PlaySequencer& sequencer = session.PlaySequencer();
        std::size_t waiting = session.Bridge()->IncomingCount();
        session.Update();
        // A move was applied (or the set-up has just dealt): the record is checked.
        bool moved = session.Bridge()->IncomingCount() < waiting || (dealt.empty() && match->Outlet.Planning);
        const GameState& game = session.GameState();
        if (match->Outlet.Victory != 0) {
            result.Outcome = match->Outlet.Victory;
            break;
        }
        if (dealt.empty() && match->Outlet.Planning)
            dealt = CountCards(game);
        if (deal && match->Outlet.Planning) {
            result.FinalRecord = ToJson(game);
            break;
        }
        if (std::string failure = moved ? CheckRecord(game, dealt) : std::string(); !failure.empty()) {
            result.Failure = failure;
            break;
        }
        if (session.Bridge()->IncomingCount() > 0)
            continue;
        if (!sequencer.CurrentState()) {
            if (sequencer.CurrentQueue().empty() && sequencer.CurrentStack().empty()) {
                result.Failure = "the play flow ran dry without an end";
                break;
            }
            continue;
        }
        // The current node waits for a move.
        auto& open = match->Outlet.Open();
        if (reload && (reloadAt < 0 || reloadAt == static_cast<int>(scripted)) &&
            !std::exchange(reloaded, true)) {
            std::string waitsOn = sequencer.CurrentState()->StateName();
            std::optional<std::string> text;
            try {
                text = GameSerializer::WriteString();
            } catch (const std::exception& error) {
                result.Failure = waitsOn + " waits but cannot be saved: " + error.what();
                break;
            }
            if (!text) {
                result.Failure = waitsOn + " waits but nothing was written";
                break;
            }
            if (Verbose)
                std::fprintf(stderr, "  reload at %s\n", waitsOn.c_str());
            sequencer.RemoveObserver(match->Observer);
            session.Cleanup();
            try {
                match = std::make_unique<Game>(setup, random, *text);
            } catch (const std::exception& error) {
                result.Failure = "the save made at " + waitsOn + " did not read back: " + error.what();
                break;
            }
            match->Observer = observe(*match);
            match->Outlet.Planning = !dealt.empty();
            ++result.Reloads;
            continue;
        }
        while (!open.empty() && IsWait(open.front().Value))
            open.pop_front();
        if (!SaveAt.empty() && !script && !open.empty() &&
            std::holds_alternative<cue::SelectAction>(open.front().Value) && CanActOn(game, SaveOn)) {
            std::string failure = SaveTo(SaveAt);
            result.Failure = failure;
            result.Saved = failure.empty();
            break;
        }
        if (open.empty()) {
            result.Failure = "stuck: " + sequencer.CurrentState()->StateName() +
                             (reloaded ? " waits after a load and has reopened no prompt"
                                       : " waits and nothing can answer it");
            break;
        }
        Cue prompt = std::move(open.front().Value);
        open.pop_front();
        Answer answer;
        answer.Prompt = KindOf(prompt);
        bool repeated = false;
        if (script) {
            if (scripted >= script->size()) {
                result.Failure = "the replay ran out of moves";
                break;
            }
            const Answer* next = &(*script)[scripted];
            repeated = next->Prompt != answer.Prompt && reloaded && scripted > 0 &&
                       (*script)[scripted - 1].Prompt == answer.Prompt;
            if (repeated) {
                // Asked again after a load: the same answer, and no second load before the next one.
                next = &(*script)[scripted - 1];
                ++result.Repeats;
            } else if (next->Prompt != answer.Prompt) {
                result.Failure = "after " + std::to_string(scripted) + " answers " +
                                 sequencer.CurrentState()->StateName() + " offers prompt " +
                                 std::to_string(answer.Prompt) + " where the game had prompt " +
                                 std::to_string(next->Prompt);
                break;
            } else
                ++scripted;
            for (const auto& move : next->Moves)
                answer.Moves.push_back(std::shared_ptr<IPayload>(move->Clone()));
        } else {
            answer.Moves = player.Answer(game, prompt);
        }
        // A kept answer stays as it was given: the bridge is handed a copy, which it may stamp.
        bool keep = KeepAnswers && !script;
        for (auto& move : answer.Moves) {
            if (Verbose)
                std::fprintf(stderr, "  move %s %s (fate %d, turn %d)\n",
                             std::string(move->TypeName()).c_str(), move->ToJson().c_str(),
                             game.AvailableFate, game.TurnIdx);
            session.Bridge()->BroadcastMessage(keep ? std::shared_ptr<IPayload>(move->Clone())
                                                    : std::move(move));
            ++result.Moves;
        }
        if (!repeated)
            reloaded = false;
        if (keep)
            result.Answers.push_back(std::move(answer));
    }
    if (result.Outcome == 0 && result.Failure.empty() && !deal)
        result.Failure = "stuck: no end after " + std::to_string(frameLimit) + " frames";
    if (KeepFinalRecords || Verbose)
        result.FinalRecord = ToJson(match->TheSession.GameState());
    if (Verbose && !script)
        std::fprintf(stderr, "  end: %s\n", result.FinalRecord.c_str());
    match->TheSession.PlaySequencer().RemoveObserver(match->Observer);
    match->TheSession.Cleanup();
    return result;
}

// Where two records part, with some text of each around it.
std::string FirstDifference(const std::string& first, const std::string& second) {
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    std::size_t from = at > 60 ? at - 60 : 0;
    return "from \"" + first.substr(from, 120) + "\" against \"" + second.substr(from, 120) + "\"";
}

// ---- networked games: one session a seat, moves as frames through the host ----

// The wire between the devices, as the direct transport runs it: a guest queues its own move and
// sends it to the host; the host stamps what a guest sends with that guest's seat (dropping what a
// seatless spectator sends), queues it and passes it on to every other guest; the host's own moves go
// to every guest. Every record travels as a frame of its JSON envelope and is read back through a
// `FrameReader`, each link delaying its frames by a random number of frames (in order, like TCP).
class Wire;

class PeerBridge : public Bridge {
public:
    PeerBridge(Wire& wire, int device, int seat) : _wire(wire), _device(device), _seat(seat) {}
    std::uint32_t BroadcastMessage(std::shared_ptr<IPayload> payload) override;
    void Deliver(std::shared_ptr<IPayload> payload) { QueueIncoming(std::move(payload)); }
    int Seat() const { return _seat; }

private:
    Wire& _wire;
    int _device;
    int _seat;
};

class Wire {
public:
    explicit Wire(std::uint32_t seed) : _rng(seed) {}

    // Device 0 is the host; the others are guests, the last one perhaps a spectator.
    void Add(PeerBridge* bridge) {
        _bridges.push_back(bridge);
        _links.emplace_back();
        _readers.emplace_back(std::make_unique<FrameReader>());
        _lastDue.push_back(0);
    }

    // A device sends a move.
    void Send(int device, const IPayload& payload) {
        if (device == 0) {
            std::shared_ptr<IPayload> own(payload.Clone());
            own->SetPlayerIdx(_bridges[0]->Seat());
            Relay(*own, -1);
            _bridges[0]->Deliver(std::move(own));
            return;
        }
        std::shared_ptr<IPayload> own(payload.Clone());
        own->SetPlayerIdx(_bridges[static_cast<std::size_t>(device)]->Seat());
        Post(0, Frame(payload, device));
        _bridges[static_cast<std::size_t>(device)]->Deliver(std::move(own));
    }

    // What the host itself passes on as it stands, seat stamp and all (a forged relay).
    void Inject(const IPayload& payload) {
        Relay(payload, -1);
        _bridges[0]->Deliver(std::shared_ptr<IPayload>(payload.Clone()));
    }
    // An envelope that holds any text under any id, relayed by the host to every device: what reads
    // as a payload (missing keys keep their defaults) speaks for no seat.
    void InjectRaw(int id, const std::string& text) {
        for (std::size_t d = 1; d < _bridges.size(); ++d)
            Post(static_cast<int>(d),
                 *PackMessage(NetMessage(static_cast<MessageId>(id), 0, -1, text), FrameProtocol::Framed));
        if (std::unique_ptr<IPayload> payload = NetMessageFactory::UnpackMessage(id, text))
            _bridges[0]->Deliver(std::move(payload));
        else
            ++Unreadable;
    }

    // Moves the frames that are due into the readers and the records out of them.
    void Tick(long now) {
        _now = now;
        for (std::size_t d = 0; d < _links.size(); ++d) {
            auto& link = _links[d];
            while (!link.empty() && link.front().Due <= now) {
                if (!_readers[d]->Append(link.front().Bytes))
                    break;
                link.pop_front();
            }
            for (;;) {
                IncomingMessage<NetMessage> next = _readers[d]->Next<NetMessage>();
                if (next.Status == ReadStatus::NeedMore)
                    break;
                if (next.Status == ReadStatus::Error) {
                    Errors.push_back(next.Error);
                    continue;
                }
                std::unique_ptr<IPayload> payload =
                    NetMessageFactory::UnpackMessage(next.Record.Id, next.Record.Payload);
                if (!payload) {
                    ++Unreadable;
                    continue;
                }
                if (d == 0)
                    Received(next.Record.ToAddress, std::move(payload));
                else
                    _bridges[d]->Deliver(std::move(payload));
            }
        }
    }

    bool Drained(int device) const { return _links[static_cast<std::size_t>(device)].empty(); }
    bool Drained() const {
        return std::all_of(_links.begin(), _links.end(), [](const auto& link) { return link.empty(); });
    }

    std::vector<std::string> Errors;
    long Unreadable = 0; // envelopes whose payload did not read: dropped
    long Dropped = 0;    // moves of a spectator: dropped by the host

private:
    struct InFlight {
        long Due = 0;
        std::vector<std::uint8_t> Bytes;
    };

    // A guest's frame names its sender in the envelope's address, which the host maps to a seat (as
    // the transport does by connection).
    std::vector<std::uint8_t> Frame(const IPayload& payload, int from = -1) {
        return *PackMessage(NetMessage(payload.Id(), 0, from, payload.ToJson()), FrameProtocol::Framed);
    }
    void Post(int device, std::vector<std::uint8_t> bytes) {
        std::size_t to = static_cast<std::size_t>(device);
        long due = std::max(_lastDue[to], _now + std::uniform_int_distribution<long>(0, 3)(_rng));
        _lastDue[to] = due;
        _links[to].push_back({due, std::move(bytes)});
    }
    void Relay(const IPayload& payload, int except) {
        for (std::size_t d = 1; d < _bridges.size(); ++d)
            if (static_cast<int>(d) != except)
                Post(static_cast<int>(d), Frame(payload));
    }
    void Received(int device, std::unique_ptr<IPayload> payload) {
        if (device <= 0 || device >= static_cast<int>(_bridges.size()))
            return;
        int seat = _bridges[static_cast<std::size_t>(device)]->Seat();
        if (seat < 0) {
            ++Dropped;
            return;
        }
        payload->SetPlayerIdx(seat);
        Relay(*payload, device);
        _bridges[0]->Deliver(std::shared_ptr<IPayload>(std::move(payload)));
    }

    std::mt19937 _rng;
    std::vector<PeerBridge*> _bridges;
    std::vector<std::deque<InFlight>> _links;
    std::vector<std::unique_ptr<FrameReader>> _readers;
    std::vector<long> _lastDue;
    long _now = 0;
};

std::uint32_t PeerBridge::BroadcastMessage(std::shared_ptr<IPayload> payload) {
    if (payload)
        _wire.Send(_device, *payload);
    return 0;
}

struct Peer {
    Session TheSession;
    PlayerOutlet Outlet;
    PeerBridge* Link = nullptr;
    int Seat = 0;
};

// A move no prompt offered: from the wrong seat, from no seat, or with ids and lengths out of range.
void Forge(Wire& wire, RulesPlayer& forger, const GameState& game, int deciding, int seats, Peer& any,
           std::mt19937& rng) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(n, 1) - 1)(rng); };
    std::vector<std::shared_ptr<IPayload>> moves;
    switch (pick(8)) {
    case 0:
        moves.push_back(std::make_shared<LockHandCard>(CharacterId::TobrinOstrevan, 64 + pick(1000), false));
        break;
    case 1: {
        auto play = std::make_shared<PlayHandCard>(game.ActiveCharacterId(), pick(70), 1000 + pick(1000));
        for (int i = pick(40); i > 0; --i)
            play->TargetIds.push_back(pick(80) - 10);
        moves.push_back(play);
        break;
    }
    case 2: moves.push_back(std::make_shared<ShowdownRoll>(pick(100) - 20, pick(20) - 5)); break;
    case 3: {
        std::vector<Turn> turns(static_cast<std::size_t>(pick(30)));
        for (Turn& turn : turns)
            turn = Turn{pick(12) - 3, pick(8) - 2};
        moves.push_back(std::make_shared<CharactersSelected>(turns));
        break;
    }
    case 4: moves.push_back(std::make_shared<TargetSelected>(pick(200) - 50)); break;
    case 5:
        moves.push_back(std::make_shared<HandCardSelected>(game.ActiveCharacterId(), pick(200) - 50));
        break;
    case 6: {
        int id = pick(90) - 5;
        if (Verbose)
            std::fprintf(stderr, "  forged envelope %d\n", id);
        wire.InjectRaw(id, pick(2) ? "{\"DeckId\":999,\"CardId\":-7}" : "[not json");
        return;
    }
    default: {
        // The answer the deciding device would give, sent from another seat or from none.
        auto& open = any.Outlet.Open();
        for (const auto& entry : open)
            if (IsPrompt(entry.Value)) {
                moves = forger.Answer(game, entry.Value);
                break;
            }
        break;
    }
    }
    int stamp = pick(3) == 0 ? -1 : (deciding + 1 + pick(std::max(seats - 1, 1))) % std::max(seats, 1);
    for (auto& move : moves) {
        move->SetPlayerIdx(stamp == deciding ? -1 : stamp);
        if (Verbose)
            std::fprintf(stderr, "  forged %s %s\n", std::string(move->TypeName()).c_str(),
                         move->ToJson().c_str());
        wire.Inject(*move);
    }
}

Result PlayNetworked(const Setup& setup, std::uint32_t seed, ReachedNodes& reached) {
    Result result;
    int seats = static_cast<int>(setup.Seats.size());
    std::mt19937 rng(seed ^ 0x5bd1e995U);
    bool spectator = std::uniform_int_distribution<int>(0, 2)(rng) == 0;
    int devices = seats + (spectator ? 1 : 0);
    Wire wire(seed + 7U);
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<int> observers;
    for (int device = 0; device < devices; ++device) {
        int seat = device < seats ? device : -1;
        peers.push_back(std::make_unique<Peer>());
        Peer& peer = *peers.back();
        peer.Seat = seat;
        peer.TheSession.SetPlainRandom(std::make_shared<SystemRandom>(seed));
        peer.TheSession.SetCueOutlet(&peer.Outlet);
        SetupOptions options = setup.Options;
        options.GameType = GameType::Lan;
        if (device == 0) {
            peer.TheSession.InitializeGameState(options);
            GameState& game = peer.TheSession.GameState();
            game.Seed = static_cast<int>(seed);
            game.RndIdx = 0;
            game.OddmentsOptions = setup.Oddments;
            for (std::size_t p = 0; p < setup.Seats.size() && p < game.Players.size(); ++p)
                for (std::size_t c = 0; c < setup.Seats[p].size() && c < game.Players[p].Characters.size();
                     ++c) {
                    game.Players[p].Characters[c] = Character(setup.Seats[p][c]);
                    game.Players[p].Characters[c].SelectedVariants = setup.Variants[p][c];
                }
        } else {
            peer.TheSession.InitializeFromReceivedGameState(peers[0]->TheSession.GameState());
            peer.TheSession.GameState().OddmentsOptions = setup.Oddments;
            peer.TheSession.GameState().TobrinPlayer = peers[0]->TheSession.GameState().TobrinPlayer;
        }
        auto link = std::make_unique<PeerBridge>(wire, device, seat);
        peer.Link = link.get();
        wire.Add(link.get());
        peer.TheSession.MakeCurrent();
        if (device == 0)
            peer.TheSession.InitializeInetDirectHost(std::move(link), 0);
        else
            peer.TheSession.InitializeInetDirectGuest(std::move(link), seat);
    }
    // The host's assignment settles who plays the protagonist; every guest receives the record.
    for (int device = 1; device < devices; ++device)
        peers[static_cast<std::size_t>(device)]->TheSession.GameState().TobrinPlayer =
            peers[0]->TheSession.GameState().TobrinPlayer;
    for (auto& peer : peers) {
        peer->TheSession.MakeCurrent();
        observers.push_back(peer->TheSession.PlaySequencer().AddObserver(
            [&reached](const std::string& name, const std::string& message) {
                if (message.empty())
                    reached.Note(name);
            }));
        peer->TheSession.StartGame();
    }
    std::vector<RulesPlayer> players;
    players.reserve(static_cast<std::size_t>(devices));
    for (int device = 0; device < devices; ++device)
        players.emplace_back(seed * 2654435761U + 17U + static_cast<std::uint32_t>(device));
    RulesPlayer forger(seed * 7919U + 3U);
    std::vector<CardCounts> dealt(peers.size());
    auto idle = [&](std::size_t i) {
        Peer& peer = *peers[i];
        return wire.Drained(static_cast<int>(i)) && peer.Link->IncomingCount() == 0 &&
               (peer.TheSession.PlaySequencer().CurrentState() ||
                peer.TheSession.PlaySequencer().CurrentQueue().empty());
    };
    const long frameLimit = 200000;
    long quiet = 0;
    for (long frame = 0; frame < frameLimit && result.Failure.empty(); ++frame) {
        wire.Tick(frame);
        bool ended = true;
        for (std::size_t i = 0; i < peers.size(); ++i) {
            Peer& peer = *peers[i];
            peer.TheSession.MakeCurrent();
            peer.TheSession.Update();
            const GameState& game = peer.TheSession.GameState();
            if (dealt[i].empty() && peer.Outlet.Planning)
                dealt[i] = CountCards(game);
            if (std::string failure = CheckRecord(game, dealt[i]); !failure.empty())
                result.Failure = "device " + std::to_string(i) + ": " + failure;
            ended = ended && peer.Outlet.Victory != 0;
        }
        if (ended && wire.Drained()) {
            result.Outcome = peers[0]->Outlet.Victory;
            break;
        }
        // A device answers once it has heard everything sent so far and its play has settled; the
        // others may still be catching up.
        bool answered = false;
        bool anyBusy = false;
        for (std::size_t i = 0; i < peers.size() && !answered; ++i) {
            if (!idle(i)) {
                anyBusy = true;
                continue;
            }
            Peer& peer = *peers[i];
            auto& open = peer.Outlet.Open();
            while (!open.empty() && IsWait(open.front().Value))
                open.pop_front();
            if (open.empty() || std::uniform_int_distribution<int>(0, 2)(rng) == 0)
                continue;
            peer.TheSession.MakeCurrent();
            Cue prompt = std::move(open.front().Value);
            open.pop_front();
            const GameState& game = peer.TheSession.GameState();
            if (std::uniform_int_distribution<int>(0, 9)(rng) == 0)
                Forge(wire, forger, game, peer.Seat, seats, peer, rng);
            for (auto& move : players[i].Answer(game, prompt)) {
                if (Verbose)
                    std::fprintf(stderr, "  move from device %zu: %s %s\n", i,
                                 std::string(move->TypeName()).c_str(), move->ToJson().c_str());
                peer.TheSession.Bridge()->BroadcastMessage(std::move(move));
                ++result.Moves;
            }
            answered = peer.Seat >= 0;
        }
        quiet = answered || anyBusy || !wire.Drained() ? 0 : quiet + 1;
        if (quiet > 64) { // a device with a prompt skips a frame a third of the time
            const auto& current = peers[0]->TheSession.PlaySequencer().CurrentState();
            result.Failure = "stuck: " + (current ? current->StateName() : std::string("nothing")) +
                             " waits and no device has anything to answer";
            if (Verbose)
                for (std::size_t i = 0; i < peers.size(); ++i) {
                    std::fprintf(stderr, "  device %zu (seat %d, local %d, active %d):", i, peers[i]->Seat,
                                 peers[i]->TheSession.CurrentLocalPlayerIdx,
                                 peers[i]->TheSession.GameState().ActivePlayerIdx);
                    for (const auto& entry : peers[i]->Outlet.Open())
                        std::fprintf(stderr, " %zu", KindOf(entry.Value));
                    const auto& node = peers[i]->TheSession.PlaySequencer().CurrentState();
                    std::fprintf(stderr, " at %s\n", node ? node->StateName().c_str() : "-");
                }
        }
    }
    if (result.Outcome == 0 && result.Failure.empty())
        result.Failure = "stuck: no end after " + std::to_string(frameLimit) + " frames";
    if (result.Failure.empty() && !wire.Errors.empty())
        result.Failure = "a frame did not read: " + wire.Errors.front();
    // Only the solitaire extra card is the host's own set-up choice that guests never read.
    auto record = [&](std::size_t i) {
        GameState state = peers[i]->TheSession.GameState();
        state.SolitaireExtraCard = false;
        return ToJson(state);
    };
    result.FinalRecord = record(0);
    for (std::size_t i = 1; i < peers.size() && result.Failure.empty(); ++i)
        if (std::string other = record(i); other != result.FinalRecord)
            result.Failure =
                "diverged: device " + std::to_string(i) + (peers[i]->Seat < 0 ? " (spectator)" : "") +
                " holds another record than the host, " + FirstDifference(result.FinalRecord, other);
    for (std::size_t i = 0; i < peers.size(); ++i) {
        peers[i]->TheSession.MakeCurrent();
        peers[i]->TheSession.PlaySequencer().RemoveObserver(observers[i]);
        peers[i]->TheSession.Cleanup();
    }
    return result;
}

// FNV-1a over the final record and every line of the game log, to compare whole runs of games
// between two builds without keeping the records.
std::uint64_t Digest(const std::string& record, const std::vector<std::string>& log) {
    std::uint64_t hash = 14695981039346656037ULL;
    auto add = [&](const std::string& text) {
        for (unsigned char c : text)
            hash = (hash ^ c) * 1099511628211ULL;
        hash = (hash ^ 0xffU) * 1099511628211ULL; // a separator no text holds
    };
    add(record);
    for (const std::string& line : log)
        add(line);
    return hash;
}

std::string ReplayCommand(const Options& options, std::uint32_t seed) {
    std::string command = "zelk-playout --games 1 --seed " + std::to_string(seed);
    if (options.Book >= 0)
        command += " --book " + std::to_string(options.Book);
    if (options.Difficulty >= 0)
        command += " --difficulty " + std::to_string(options.Difficulty);
    if (!options.Seats.empty())
        command += " --seats " + options.Seats;
    if (options.Peers)
        command += " --peers";
    if (options.Reload)
        command += " --reload";
    return command;
}

int Main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    Log::SetConsoleLevel(options.Verbose ? LogLevel::Info : static_cast<LogLevel>(99));
    InstallPlayNodes();
    Verbose = options.Verbose;
    // The game log is written in the language of the string tables, as on a device.
    StringTableFolder tables(options.Strings);
    LocalizationManager strings(tables);
    strings.Initialize(
        [] {
            return LocaleOptions{false, std::string(LocalizationManager::DefaultLocale)};
        },
        "English");
    std::set<std::string> missing; // "domain key" of every text a game asked for and the tables lack
    LocalizationManager::MissingKeyListener = [&missing](StringDomain domain, std::string_view key) {
        missing.insert(EnumName(domain) + " " + std::string(key));
    };
    KeepFinalRecords = options.Replay || options.Digest || options.Deal;
    KeepAnswers = options.Replay;
    ToWin = options.ToWin;
    Favour = options.Favour;
    SaveOn = options.SaveOn;
    SaveAt = options.SaveAt;

    long won = 0, lost = 0, stuck = 0, diverged = 0, moves = 0, reloads = 0, repeats = 0, logLines = 0;
    ReachedNodes reached;
    ReachedNodes replayed; // the replays' nodes count for nothing
    bool failed = false;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.Games; ++i) {
        std::uint32_t seed = options.Seed + static_cast<std::uint32_t>(i);
        Setup setup;
        std::string error;
        if (!MakeSetup(options, seed, setup, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        bool networked = options.Peers && setup.Seats.size() > 1 && !options.Deal;
        Result result = networked ? PlayNetworked(setup, seed, reached)
                                  : Play(setup, seed, options.Deal, reached, nullptr);
        if (result.Saved) {
            std::printf("{\"saved\":\"%s\",\"game\":%d,\"seed\":%u}\n", options.SaveAt.c_str(), i, seed);
            return 0;
        }
        logLines += static_cast<long>(GameLog::Instance().Messages().size());
        if (options.Verbose)
            for (const std::string& line : GameLog::Instance().Messages())
                std::fprintf(stderr, "  | %s\n", line.c_str());
        if (options.Deal) {
            std::printf("%s\n", result.FinalRecord.c_str());
            continue;
        }
        if (options.Digest)
            std::printf(
                "{\"game\":%d,\"seed\":%u,\"digest\":\"%016llx\"}\n", i, seed,
                static_cast<unsigned long long>(Digest(result.FinalRecord, GameLog::Instance().Messages())));
        moves += result.Moves;
        if (result.Outcome > 0)
            ++won;
        else if (result.Outcome < 0)
            ++lost;
        else
            ++stuck;
        if (result.Failure.rfind("diverged", 0) == 0)
            ++diverged;
        if (!result.Failure.empty()) {
            std::fprintf(stderr, "game %d: %s\n  replay: %s --verbose\n", i, result.Failure.c_str(),
                         ReplayCommand(options, seed).c_str());
            failed = true;
        } else if (options.Replay && !networked) {
            // Played again from its answers alone, or (--reload) saved and loaded at every wait.
            Result again =
                Play(setup, seed, false, replayed, &result.Answers, options.Reload, options.ReloadAt);
            reloads += again.Reloads;
            repeats += again.Repeats;
            std::string difference = !again.Failure.empty() ? again.Failure
                                     : again.FinalRecord != result.FinalRecord
                                         ? FirstDifference(result.FinalRecord, again.FinalRecord)
                                         : std::string();
            if (!difference.empty()) {
                ++diverged;
                failed = true;
                std::fprintf(stderr, "game %d: the %s diverged: %s\n  replay: %s --verbose\n", i,
                             options.Reload ? "reloaded game" : "replay of its answers", difference.c_str(),
                             ReplayCommand(options, seed).c_str());
            }
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options.Deal)
        return 0;
    if (!options.SaveAt.empty()) {
        std::fprintf(stderr, "no game came to a choice of action that can act on card %d\n", options.SaveOn);
        return 1;
    }
    for (const std::string& text : missing) {
        std::fprintf(stderr, "the game log asked for a text the string tables lack: %s\n", text.c_str());
        failed = true;
    }
    std::string unreached;
    for (const NodeType& type : NodeRegistry::All())
        if (!reached.Has(std::string(type.Name)))
            unreached += (unreached.empty() ? "\"" : ",\"") + std::string(type.Name) + "\"";
    std::printf("{\"games\":%d,\"won\":%ld,\"lost\":%ld,\"stuck\":%ld,\"diverged\":%ld,\"moves\":%ld,"
                "\"logLines\":%ld,%s\"seconds\":%.3f,\"gamesPerSecond\":%.0f,\"unreached\":[%s]}\n",
                options.Games, won, lost, stuck, diverged, moves, logLines,
                options.Reload ? ("\"reloads\":" + std::to_string(reloads) +
                                  ",\"repeats\":" + std::to_string(repeats) + ",")
                                     .c_str()
                               : "",
                seconds, seconds > 0 ? options.Games / seconds : 0.0, unreached.c_str());
    return failed ? 1 : 0;
}

} // namespace
} // namespace zelk

int main(int argc, char** argv) {
    return zelk::Main(argc, argv);
}
