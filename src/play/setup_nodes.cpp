/*
 * Takes a fresh game record to the point where its first turn can start. SetupGame does the
 * checks, the turn order and the draw piles at once and leaves the rest to staged nodes, each of
 * which changes the record, sends the cues that show the change and ends. Later nodes rely on what
 * earlier ones wrote: the swap and the card hooks need filled rows, and the deal needs filled
 * piles. Random draws share one stream, so adding, dropping or reordering a draw changes the game
 * that follows. DrawCards and AdjustAvailableFate also serve the rest of the game, and the latter
 * can bring on the showdown.
 */
#include "play/setup_nodes.h"

#include "base/log.h"
#include "base/text_format.h"
#include "flow/messages.h"
#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "play/play_nodes.h"
#include "play/play_support.h"
#include "play/showdown_nodes.h"
#include "play/turn_nodes.h"
#include "rules/abilities/table_reactions.h"
#include "rules/player_action_helper.h"
#include "rules/util.h"
#include "session/game_stats.h"
#include "session/session.h"
#include "text/game_log.h"

#include <algorithm>

namespace zelk {

using namespace play;

namespace {

// The book whose rows are composed from a dice roll instead of a plain shuffle; CheckDealable and
// SetupGame both branch on it.
constexpr BookId OddmentsBook = static_cast<BookId>(17);
// Two orders of the four kinds are in use: Composition counts cases first, while
// OddmentsCardsByKind lists advantages first. An index into one must not be used on the other.
constexpr std::size_t OddmentsKinds = 4; // cases, foes, obstacles, advantages

// The size of one dealt hand. A lone player gets this many for each character in the turn order,
// while a two-player seat gets its nine once. The tutorial deals six even when the extra card is
// switched on.
int StartingHand(const GameState& game) {
    switch (game.NumberOfPlayers) {
    case 1: return game.SolitaireExtraCard && !game.IsTutorial ? 7 : 6;
    case 2: return 9;
    case 3: return 7;
    case 4: return 5;
    case 5: return 4;
    default: return 0;
    }
}

// Any difficulty not listed starts with 8. SetupGame sets this value outright and does not add it
// to what the record holds.
int StartingFate(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Apprentice: return 13;
    case Difficulty::Thaumarch: return 4;
    default: return 8;
    }
}

// The enabled cards of the Oddments book by kind, in card-id order: advantages, cases, foes,
// obstacles.
std::array<std::vector<int>, 4> OddmentsCardsByKind(const GameState& game) {
    std::array<std::vector<int>, 4> kinds;
    const BookDeck& book = game.BookDeck();
    // The lists must come out in the same order on every device, because SelectCards turns random
    // positions in them into cards.
    for (const TargetCard& card : book.Cards) {
        if (!InitializeOddments::CheckCardEnabled(card.Id))
            continue;
        switch (card.Type) {
        case TargetType::Advantage: kinds[0].push_back(card.Id); break;
        case TargetType::Case: kinds[1].push_back(card.Id); break;
        case TargetType::Foe: kinds[2].push_back(card.Id); break;
        case TargetType::Obstacle: kinds[3].push_back(card.Id); break;
        default: break;
        }
    }
    return kinds;
}

} // namespace

// ---- SetupGame ----

std::string SetupGame::CheckDealable(const GameState& game) {
    if (game.NumberOfPlayers < 1 || game.NumberOfPlayers > Constants::MaxPlayers ||
        static_cast<int>(game.Players.size()) != game.NumberOfPlayers)
        return Format("{0} players on {1} seats", game.NumberOfPlayers,
                      static_cast<int>(game.Players.size()));
    // The book index is tested before the book itself is asked for below.
    const auto& books = StaticData::Get().BookDecks;
    int bookIdx = static_cast<int>(game.BookId);
    if (bookIdx < 0 || bookIdx >= static_cast<int>(books.size()))
        return Format("no book {0}", bookIdx);
    for (const Player& player : game.Players)
        for (const Character& character : player.Characters)
            if (!DeckOf(character.Id))
                return Format("a seat holds no character ({0})", static_cast<int>(character.Id));
    const BookDeck& book = game.BookDeck();
    // Twelve cards fill two rows of six. InitializeOpposition reads the shuffle up to position 11,
    // which a book of eleven cards would not have. For the Oddments book the count of each kind
    // matters instead, so its checks go on below.
    if (game.BookId != OddmentsBook)
        return book.Cards.size() < 12 ? Format("the book has {0} cards", static_cast<int>(book.Cards.size()))
                                      : std::string();
    bool anyShowdown = false;
    // The options may name showdowns the book does not have; one index in range is enough, since
    // the pick is made among those only.
    for (int idx : game.OddmentsOptions.Showdowns)
        anyShowdown |= idx >= 0 && idx < static_cast<int>(book.Showdowns.size());
    if (!anyShowdown)
        return "no showdown of the book is enabled";
    // The largest count of each kind any roll asks for: advantages 4, cases 5, foes 6, obstacles 3.
    const std::array<std::size_t, 4> most{4, 5, 6, 3};
    // The roll is not known yet, so each kind must cover its largest count in Composition: {2, 6,
    // 0, 4} sets six foes and four advantages, {5, 5, 1, 1} five cases and {3, 3, 3, 3} three
    // obstacles.
    auto kinds = OddmentsCardsByKind(game);
    for (std::size_t kind = 0; kind < OddmentsKinds; ++kind)
        if (kinds[kind].size() < most[kind])
            return Format("only {0} enabled cards of kind {1}", static_cast<int>(kinds[kind].size()),
                          static_cast<int>(kind));
    return {};
}

void SetupGame::Start() {
    Session& session = TheSession();
    GameState& game = session.GameState();
    // This must stay ahead of the first draw and the first change to the record, so that a refused
    // set-up leaves both the random stream and the game as they were.
    if (std::string why = CheckDealable(game); !why.empty()) {
        Log::Error("Cannot set up the game: {0}", why);
        End();
        return;
    }

    game.TurnOrder.clear();
    // Each seat has a single entry here, for its first character, and seat 0 comes first. No
    // random draw is made on this path.
    if (game.NumberOfPlayers == Constants::DuoCharacterPlayers) {
        game.TurnOrder.emplace_back(0, 0);
        game.TurnOrder.emplace_back(1, 0);
    } else {
        std::vector<Turn> pairs;
        for (int p = 0; p < static_cast<int>(game.Players.size()); ++p)
            for (int c = 0; c < static_cast<int>(game.Players[p].Characters.size()); ++c)
                pairs.emplace_back(p, c);
        std::vector<int> unused;
        // The permutation itself is thrown away, but making it advances the shared random stream.
        // Without the call each later draw would shift, and a device that skipped it would deal a
        // different game.
        session.GetRandomPermutation(static_cast<int>(pairs.size()), unused);
        while (!pairs.empty()) {
            // The upper bound has to be exclusive, as k indexes the list directly. Erasing the
            // chosen pair gives each character exactly one place: three characters take draws
            // among 3, 2 and 1 candidates.
            int k = session.GetRandom(0, static_cast<int>(pairs.size()));
            game.TurnOrder.push_back(pairs[static_cast<std::size_t>(k)]);
            pairs.erase(pairs.begin() + k);
        }
    }

    GameLog::Instance().Clear();
    GameLog::Instance().LogStartGame(game.NumberOfPlayers, game.BookId, game.GameType);
    Show(cue::ShowHeroes{});

    if (game.BookId == OddmentsBook)
        StageState(std::make_shared<InitializeOddments>());
    else
        StageState(std::make_shared<InitializeOpposition>());
    // The swap runs once the rows are filled and before the card hooks, so that the hooks see each
    // card in its final slot.
    StageState(std::make_shared<EnforceRangeSixRule>());
    StageState(std::make_shared<PreGameTargetSetup>());

    // Done at once and not staged, because the piles must be full before ConsolidateDrawPile below
    // and before the staged DrawCards nodes run.
    for (Player& player : game.Players)
        for (Character& character : player.Characters)
            character.FillDrawPile();

    int cards = StartingHand(game);
    // Hands are dealt in turn order, which fixes the order in which the nodes draw from the random
    // stream.
    for (std::size_t i = 0; i < game.TurnOrder.size(); ++i) {
        const Turn turn = game.TurnOrder[i];
        if (game.NumberOfPlayers == 1) {
            StageState(std::make_shared<DrawCards>(0, turn.CharacterIdx, cards));
        } else {
            // A two-player seat plays from its first character, so its piles are merged before the
            // node that draws for character 0 runs.
            if (game.NumberOfPlayers == Constants::DuoCharacterPlayers)
                game.Players[static_cast<std::size_t>(turn.PlayerIdx)].ConsolidateDrawPile();
            StageState(std::make_shared<DrawCards>(turn.PlayerIdx, 0, cards));
        }
    }

    // The true flag makes the node set the value instead of adding to the current one.
    StageState(std::make_shared<AdjustAvailableFate>(StartingFate(game.Difficulty), true));
    // Staged last because it waits for a move; the cards and the fate are on the table by then.
    StageState(std::make_shared<PreGamePlanning>());
    End();
}

// ---- InitializeOpposition ----

void InitializeOpposition::Start() {
    GameState& game = Game();
    std::vector<int> order;
    // The whole book is shuffled and the first twelve positions are used: for s = 0 the upper row
    // takes order[0] and the lower row order[6]. The shuffled numbers serve directly as card ids,
    // so the ids of such a book must run from 0 without gaps.
    TheSession().GetRandomPermutation(static_cast<int>(game.BookDeck().Cards.size()), order);
    cue::RevealOpposition reveal;
    for (int s = 0; s < Constants::TargetColumns; ++s) {
        game.AddTargetState(TargetRow::Upper, order[static_cast<std::size_t>(s)]);
        game.AddTargetState(TargetRow::Lower, order[static_cast<std::size_t>(s) + 6]);
        reveal.UpperRow[static_cast<std::size_t>(s)] = order[static_cast<std::size_t>(s)];
        reveal.LowerRow[static_cast<std::size_t>(s)] = order[static_cast<std::size_t>(s) + 6];
    }
    // The foes are counted only after all the cards are down, since the reveal cue below takes its
    // total from FoesRemaining.
    game.CountFoes();
    game.RegisterObstacles();
    reveal.TotalFoes = game.FoesRemaining;
    reveal.Immediate = false;
    Show(reveal);
    End();
}

// ---- InitializeOddments ----

bool InitializeOddments::CheckShowdownEnabled(int showdownIdx) {
    const auto& enabled = Game().OddmentsOptions.Showdowns;
    return std::find(enabled.begin(), enabled.end(), showdownIdx) != enabled.end();
}

bool InitializeOddments::CheckCardEnabled(int cardId) {
    const auto& enabled = Game().OddmentsOptions.Cards;
    return std::find(enabled.begin(), enabled.end(), cardId) != enabled.end();
}

// Shuffles the whole set even for a count of zero, so the number of draws depends on the enabled
// cards and not on the roll. With cards {10, 14, 21}, order {2, 0, 1} and a count of 2 it appends
// 21 and then 10. A set smaller than the count is simply used up; CheckDealable rules that out for
// the set-up.
void InitializeOddments::SelectCards(const std::vector<int>& cards, int count, std::vector<int>& selection) {
    std::vector<int> order;
    TheSession().GetRandomPermutation(static_cast<int>(cards.size()), order);
    for (int i = 0; i < count && i < static_cast<int>(order.size()); ++i)
        selection.push_back(cards[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
}

// Each result adds up to twelve, the number of slots in the two rows, and a new one must too. A
// total of 0 has two forms: two blank dice give {5, 3, 3, 1}, a plus and a minus give {4, 4, 2,
// 2}. The default is a total of 2.
std::array<int, 4> InitializeOddments::Composition(int firstDie, int secondDie) {
    switch (firstDie + secondDie) {
    case -2: return {3, 3, 3, 3};
    case -1: return {5, 5, 1, 1};
    case 0: return firstDie == 0 ? std::array<int, 4>{5, 3, 3, 1} : std::array<int, 4>{4, 4, 2, 2};
    case 1: return {3, 5, 1, 3};
    default: return {2, 6, 0, 4};
    }
}

void InitializeOddments::Start() {
    Session& session = TheSession();
    GameState& game = session.GameState();
    const BookDeck& book = game.BookDeck();

    std::vector<int> showdowns;
    for (int idx = 0; idx < static_cast<int>(book.Showdowns.size()); ++idx)
        if (CheckShowdownEnabled(idx))
            showdowns.push_back(idx);
    // The pick is a position among the enabled showdowns and is mapped back to the book's index:
    // with 1 and 3 enabled, a pick of 1 selects showdown 3. CheckDealable has made sure that the
    // list is not empty.
    int pick = session.GetRandom(0, static_cast<int>(showdowns.size()));
    game.ShowdownIdx = showdowns[static_cast<std::size_t>(pick)];

    std::vector<int> roll = session.GetDiceRoll(2);
    auto counts = Composition(roll[0], roll[1]); // cases, foes, obstacles, advantages
    Log::Info("Oddments: {0} cases, {1} foes, {2} obstacles, {3} advantages", counts[0], counts[1], counts[2],
              counts[3]);

    auto kinds = OddmentsCardsByKind(game); // advantages, cases, foes, obstacles
    std::vector<int> selection;
    // The two index orders meet here: advantages are kinds[0] but counts[3]. The order of the four
    // calls is also the order of the random draws, so it must not change.
    SelectCards(kinds[0], counts[3], selection);
    SelectCards(kinds[1], counts[0], selection);
    SelectCards(kinds[2], counts[1], selection);
    SelectCards(kinds[3], counts[2], selection);

    std::vector<int> order;
    // The selection is still grouped by kind, so a second shuffle spreads the kinds over the
    // slots. The fixed twelve relies on the counts adding up to it and on each kind having had
    // enough cards.
    session.GetRandomPermutation(12, order);
    cue::RevealOpposition reveal;
    for (int s = 0; s < Constants::TargetColumns; ++s) {
        int upper = selection[static_cast<std::size_t>(order[static_cast<std::size_t>(s)])];
        int lower = selection[static_cast<std::size_t>(order[static_cast<std::size_t>(s) + 6])];
        game.AddTargetState(TargetRow::Upper, upper);
        game.AddTargetState(TargetRow::Lower, lower);
        reveal.UpperRow[static_cast<std::size_t>(s)] = upper;
        reveal.LowerRow[static_cast<std::size_t>(s)] = lower;
    }
    game.CountFoes();
    game.RegisterObstacles();

    static constexpr std::array<const char*, 4> Kinds{"Cases", "Foes", "Obstacles", "Advantages"};
    std::string message =
        Format(UiText("Play-Oddments-Setup-Roll"), Util::ConvertRollToString(roll)) + "\n\n";
    // The names follow the order of counts, cases first. A count of exactly 1 takes the singular
    // text, which has no number to fill in; a count of 0 uses the plural one.
    for (std::size_t kind = 0; kind < OddmentsKinds; ++kind) {
        std::string key = std::string("Play-Oddments-Setup-") + Kinds[kind];
        message += counts[kind] == 1 ? UiText(key + "-Singular") : Format(UiText(key), counts[kind]);
        if (kind + 1 < OddmentsKinds)
            message += "\n";
    }
    Show(cue::ShowSimpleMessage{.IsKey = false, .Message = message});
    reveal.TotalFoes = game.FoesRemaining;
    Show(reveal);
    Show(cue::RevealOddmentsShowdown{});
    End();
}

// ---- EnforceRangeSixRule ----

void EnforceRangeSixRule::Start() {
    GameState& game = Game();
    std::array<int, 2> swapSlot{-1, -1};
    // A row needs a swap only if its slot 5, the last one, holds something other than a case or
    // foe. An empty last slot is left alone.
    for (int row = 0; row < Constants::TargetRows; ++row) {
        const TargetState* last = game.GetTargetState(row, 5);
        if (!last || game.CardOf(*last).MatchesTargetType(TargetType::CaseOrFoe))
            continue;
        // The search runs backwards, so the nearest match moves. With foes in slots 1 and 3 and an
        // obstacle in slot 5, slots 3 and 5 trade places and 3 is recorded. A row without a case
        // or foe stays as it is.
        for (int slot = 4; slot >= 0; --slot) {
            const TargetState* state = game.GetTargetState(row, slot);
            if (state && game.CardOf(*state).MatchesTargetType(TargetType::CaseOrFoe)) {
                game.SwapCards(row, slot, row, 5);
                swapSlot[static_cast<std::size_t>(row)] = slot;
                break;
            }
        }
    }
    // A slot of -1 tells the view that the row was not touched; with both at -1 there is nothing
    // to show.
    if (swapSlot[0] >= 0 || swapSlot[1] >= 0)
        Show(cue::SwapRangeSixCards{.UpperSwapSlot = swapSlot[0], .LowerSwapSlot = swapSlot[1]});
    End();
}

// ---- PreGameTargetSetup ----

void PreGameTargetSetup::Start() {
    GameState& game = Game();
    const BookDeck& book = game.BookDeck();
    // Goes through the book and not the rows, so the hooks run in book order wherever the cards
    // lie. A card that is not on the table is passed over; row and slot only receive the lookup's
    // result.
    for (const TargetCard& card : book.Cards) {
        TargetRow row = TargetRow::Upper;
        int slot = -1;
        if (card.Special && game.FindTargetCard(card.Id, row, slot))
            card.Special->OnSetupGame();
    }
    End();
}

// ---- DrawCards ----

DrawCards::DrawCards(CharacterId characterId, int numberOfCards) : _numberOfCards(numberOfCards) {
    GameState& game = Game();
    // The lookup must stay the first operand: it fills in the seat and character, and with the
    // player count tested first it would be skipped in games of other sizes.
    if (game.FindOwnerOfDeck(characterId, _playerIdx, _characterIdx) &&
        game.NumberOfPlayers == Constants::DuoCharacterPlayers)
        _characterIdx = 0;
}

void DrawCards::Start() {
    GameState& game = Game();
    // Draws asked for during the showdown are dropped without a message, while a seat or character
    // out of range is logged as an error. Both end the node with no card drawn.
    if (game.InShowdown || _playerIdx < 0 || _playerIdx >= static_cast<int>(game.Players.size()) ||
        _characterIdx < 0 ||
        _characterIdx >=
            static_cast<int>(game.Players[static_cast<std::size_t>(_playerIdx)].Characters.size())) {
        if (!game.InShowdown)
            Log::Error("DrawCards for seat {0} character {1}: no such character", _playerIdx, _characterIdx);
        End();
        return;
    }
    CharacterId id = game.GetCharacterId(_playerIdx, _characterIdx);
    GameLog::Instance().LogDrawCards(id, _numberOfCards);
    std::vector<PlayerCardId> drawn;
    // Stops at the first failed draw and keeps what was drawn. At that point i is the number of
    // cards obtained, so a draw of six that fails after four logs 4 / 6.
    for (int i = 0; i < _numberOfCards; ++i) {
        PlayerCardId card;
        if (!PlayerActionHelper::EnsureDrawPileAndDrawCard(_playerIdx, _characterIdx, card)) {
            Log::Info("{0} was unable to draw cards. Drew {1} / {2}", id, i, _numberOfCards);
            break;
        }
        drawn.push_back(card);
    }
    auto& hand = game.Players[static_cast<std::size_t>(_playerIdx)]
                     .Characters[static_cast<std::size_t>(_characterIdx)]
                     .Hand;
    // Only the hand is sorted; the list for the cue keeps the order in which the cards were drawn.
    std::sort(hand.begin(), hand.end());
    Show(cue::DrawCardsToHand{.GameIsUnderway = game.InProgress,
                              .PlayerIdx = _playerIdx,
                              .CharacterIdx = _characterIdx,
                              .Cards = drawn,
                              .NewCardCount = static_cast<int>(hand.size())});
    End();
}

// ---- AdjustAvailableFate ----

void AdjustAvailableFate::Start() {
    GameState& game = Game();
    // A forced value replaces the available fate, otherwise the adjustment is added, negative for
    // a cost. The cap at TotalFate keeps the spent amount below from turning negative.
    int v = _forceValue ? _adjustment : game.AvailableFate + _adjustment;
    v = std::min(v, Constants::TotalFate);
    game.AvailableFate = v;
    game.SpentFate = Constants::TotalFate - v;
    // Zero is still an ordinary value; only a cost beyond what is left goes further. With 2
    // available and a cost of 3, v is -1 and the showdown is brought on.
    if (v >= 0) {
        Show(cue::ShowFateChange{.NewValue = v, .Immediate = false});
        End();
        return;
    }
    game.AvailableFate = 0;
    game.SpentFate = 0;
    Show(cue::ShowFateChange{.NewValue = 0, .Immediate = false});
    // A showdown that is already running must not be started a second time.
    if (game.InShowdown) {
        End();
        return;
    }
    Show(cue::Delay{.Seconds = 1.0});
    Show(cue::ShowSimpleMessage{.IsKey = false,
                                .Message = PlayerActionHelper::GetAccidentalShowdownMessage()});
    // The showdown takes the place of the turn cycle: a turn change already queued (the pass that
    // spent the last fate) would start a turn ahead of the showdown and leave it waiting behind.
    if (PlaySequencer* sequencer = PlaySequencer::Instance())
        while (sequencer->CancelEnqueuedState<AdvanceTurn>()) {
        }
    StageState(std::make_shared<BeginShowdown>());
    End();
}

// ---- PreGamePlanning ----

bool PreGamePlanning::IsValidFirstTurn(const GameState& game, const zelk::Turn& turn) {
    // Both indices come from a message, so each is range-checked before it is used. The character
    // also needs a turn-order entry, because OnFirstTurn passes that entry's index to StartTurn.
    if (turn.PlayerIdx < 0 || turn.PlayerIdx >= static_cast<int>(game.Players.size()))
        return false;
    const auto& characters = game.Players[static_cast<std::size_t>(turn.PlayerIdx)].Characters;
    return turn.CharacterIdx >= 0 && turn.CharacterIdx < static_cast<int>(characters.size()) &&
           game.GetTurnIdxForCharacterId(characters[static_cast<std::size_t>(turn.CharacterIdx)].Id) >= 0;
}

void PreGamePlanning::Start() {
    RegisterHandlers(&PreGamePlanning::OnFirstTurn);
    // The node does not end here; it stays current until OnFirstTurn accepts a move or EndGame
    // closes the wait.
    _waitState = Show(cue::PlanPreGame{});
}

void PreGamePlanning::OnFirstTurn(const FirstTurn& message) {
    GameState& game = Game();
    // Only the protagonist's seat has the start button, and only a seated character can start.
    if (!FromSeat(message, game.TobrinPlayer))
        return;
    if (!IsValidFirstTurn(game, message.Turn)) {
        Refuse(message, "no such character");
        return;
    }
    // Staged ahead of StartTurn, so that the row is closed before the first turn begins.
    StageState(std::make_shared<SetupWintersWrath>());
    EndView(_waitState);
    int turnIdx =
        game.GetTurnIdxForCharacterId(game.GetCharacterId(message.Turn.PlayerIdx, message.Turn.CharacterIdx));
    GameStats::Instance().GameStarting();
    StageState(std::make_shared<StartTurn>(turnIdx, false));
    End();
}

void PreGamePlanning::EndGame() {
    EndView(_waitState);
    End();
}

// ---- SetupWintersWrath ----

void SetupWintersWrath::Start() {
    GameState& game = Game();
    const TargetState* found = nullptr;
    if (!game.FindTargetWithSpecial<WintersWrath>(&found) || !found) {
        End();
        return;
    }
    TargetRow row = TargetRow::Upper;
    int slot = -1;
    game.FindTargetCard(found->CardId, row, slot);
    // Row 0 is the upper row and row 1 the lower; this is the row that the card does not lie in.
    int other = row == TargetRow::Upper ? 1 : 0;
    // A copy is taken before the record changes, so that the cue shows the card as it was found.
    TargetState shown = *found;
    game.DisableRow(other);
    Show(cue::ShowDetailCard{.Card = shown, .Front = true});
    for (int s = 0; s < Constants::TargetColumns; ++s) {
        // Empty slots are skipped; each card present is marked inactive in the record and turned
        // face down in the view.
        if (TargetState* state = game.GetTargetState(other, s)) {
            state->Inactive = true;
            Show(cue::FlipTargetCard{.CardId = state->CardId, .ToFront = false});
        }
    }
    End();
}

// ---- what the session starts ----

std::shared_ptr<PlayStateNode> MakeSetupGame() {
    InstallPlayNodes();
    return std::make_shared<SetupGame>();
}

bool IsPreGamePlanning(const PlayStateNode& node) {
    return dynamic_cast<const PreGamePlanning*>(&node) != nullptr;
}

} // namespace zelk
