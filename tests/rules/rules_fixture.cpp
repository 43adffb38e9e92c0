/*
 * Builds small content tables and a solitaire game on them, and undoes the global setup when the
 * table object dies. The constructor fills tables it still owns, tests may edit them, and Deal
 * then moves them into the global StaticData and lays out the cards. The turn helpers write the
 * game record directly, and Staged and Queued read the sequencer back as node names.
 */
#include "rules_fixture.h"

#include "text/game_log.h"

namespace zelk::testing {

namespace {

std::vector<std::string> Names(const PlaySequencer::Nodes& nodes) {
    std::vector<std::string> names;
    for (const auto& node : nodes)
        names.push_back(node->StateName());
    return names;
}

} // namespace

RulesTable::RulesTable() : _tables(std::make_unique<StaticData>()) {
    for (int i = 0; i < CountOf<CharacterId>(); ++i) {
        CharacterDeck deck;
        deck.Id = static_cast<CharacterId>(i);
        deck.Enabled = true;
        deck.Cards.push_back(AttackCard(0, 1, 0, 2, 0, 2, 0));
        deck.Cards.push_back(InvestigateCard(1, 1, 0, 2, 0, 3, 0));
        deck.Cards.push_back(OvercomeCard(2, 2, 0, 4, 0));
        deck.Cards.push_back(TakeAdvantageCard(3, 1, 0, 6, 0));
        _tables->CharacterDecks.push_back(std::move(deck));
    }
    auto link = [&](CharacterId base, CharacterId variant) {
        Deck(base).VariantCharacters.push_back(variant);
        Deck(variant).VariantForCharacter = base;
    };
    link(CharacterId::TobrinOstrevan, CharacterId::WinterKnightTobrin);
    link(CharacterId::LunessaDunmoral, CharacterId::WinterLadyLunessa);
    // A deck exists for each BookId because Book indexes by the id's number; only Amberfall gets
    // cards.
    for (int i = 0; i < CountOf<BookId>(); ++i) {
        BookDeck book;
        book.Id = static_cast<BookId>(i);
        _tables->BookDecks.push_back(std::move(book));
    }
    Book().Enabled = true;
    Book().StringKey = "AM";
    for (int i = 0; i < 12; ++i)
        Book().Cards.push_back(FoeCard(i, 4));
    _tables->Achievements.resize(CountOf<AchievementId>());

    session.SetCueOutlet(&cues);
    RuleNodes::Install(&nodes);
    GameLog::Instance().Clear();
    GameState& state = game();
    state.BookId = BookId::Amberfall;
    state.AvailableFate = 5;
    state.SpentFate = 8;
    Seat({CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral});
    StartTurn(0);
}

// The nodes and cues are members, so the pointers to them are cleared before they die. The former
// content comes back only if Deal replaced it.
RulesTable::~RulesTable() {
    RuleNodes::Install(nullptr);
    session.SetCueOutlet(nullptr);
    if (_installed)
        StaticData::Install(std::move(_previous));
}

// Keeps position equal to card id. With four cards and Id 6, fillers 4, 5 and 6 are added and the
// last is then overwritten.
void RulesTable::SetAction(CharacterId deck, ActionCard card) {
    std::vector<ActionCard>& cards = Deck(deck).Cards;
    while (static_cast<int>(cards.size()) <= card.Id)
        cards.push_back(AttackCard(static_cast<int>(cards.size()), 0, 0, 0, 0, 0, 0));
    cards[card.Id] = std::move(card);
}

// A later Deal only adds cards, because the content is already installed. Book, Deck and the
// setters built on them must not be used after the first one, as _tables is then empty.
void RulesTable::Deal(const std::vector<int>& upper, const std::vector<int>& lower) {
    if (!_installed) {
        _previous = StaticData::Install(std::move(_tables));
        _installed = true;
    }
    for (int id : upper)
        game().AddTargetState(TargetRow::Upper, id);
    for (int id : lower)
        game().AddTargetState(TargetRow::Lower, id);
    game().RegisterObstacles();
}

void RulesTable::Seat(std::vector<CharacterId> characters) {
    Player seat;
    game().TurnOrder.clear();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        seat.Characters.emplace_back(characters[i]);
        game().TurnOrder.emplace_back(0, static_cast<int>(i));
    }
    game().Players = {seat};
    game().NumberOfPlayers = 1;
    game().GameType = GameType::Solitaire;
}

void RulesTable::SeatTwoPlayers(std::vector<CharacterId> characters) {
    game().Players.assign(2, Player());
    // i / 2 puts characters 0 and 1 in seat 0, and 2 and 3 in seat 1; a fifth would index past the
    // two seats.
    for (std::size_t i = 0; i < characters.size(); ++i)
        game().Players[i / 2].Characters.emplace_back(characters[i]);
    game().TurnOrder = {{0, 0}, {1, 0}};
    game().NumberOfPlayers = 2;
    game().GameType = GameType::Hotseat;
}

// turnIdx must lie within TurnOrder, so characters are seated first. The local player and
// character follow the active ones.
void RulesTable::StartTurn(int turnIdx) {
    GameState& state = game();
    state.InProgress = true;
    state.TurnIdx = turnIdx;
    state.ActivePlayerIdx = state.TurnOrder[turnIdx].PlayerIdx;
    state.ActiveCharacterIdx = state.TurnOrder[turnIdx].CharacterIdx;
    session.CurrentLocalPlayerIdx = state.ActivePlayerIdx;
    session.CurrentLocalCharacterIdx = state.ActiveCharacterIdx;
}

std::vector<std::string> RulesTable::Staged() const {
    return Names(const_cast<Session&>(session).PlaySequencer().GetStagedStates());
}

std::vector<std::string> RulesTable::Queued() const {
    return Names(const_cast<Session&>(session).PlaySequencer().GetSequenceStates());
}

} // namespace zelk::testing
