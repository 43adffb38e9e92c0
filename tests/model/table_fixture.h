// A game on the test book `Amberfall`, with the cards a test gives abilities to before dealing.
//
// The book's cards are, by id modulo 4: foe (value 4), case (value 3), obstacle, advantage. A test
// replaces cards with `SetCard`, then calls `Deal` with the card ids of each row; the content is
// installed at that moment. The seat is a solitaire one: Tobrin, Idrelle, Caedmar, in that turn order.
#pragma once

#include "model/cards.h"
#include "model/game_state.h"
#include "model/markers.h"
#include "test_content.h"

#include <gtest/gtest.h>

#include <optional>

namespace zelk::testing {

class TableTest : public ::testing::Test {
protected:
    TableTest() : _data(MakeTestContent()) {
        Player seat;
        for (CharacterId id :
             {CharacterId::TobrinOstrevan, CharacterId::IdrelleVantosk, CharacterId::CaedmarDunmoral})
            seat.Characters.emplace_back(id);
        game.BookId = BookId::Amberfall;
        game.Players = {seat};
        game.TurnOrder = {{0, 0}, {0, 1}, {0, 2}};
    }

    BookDeck& Book() { return _data->BookDecks[ToInt(BookId::Amberfall)]; }
    void SetCard(TargetCard card) { Book().Cards[card.Id] = std::move(card); }
    template <class T, class... Args>
    void Give(int cardId, Args&&... args) {
        Book().Cards[cardId].Special = std::make_shared<T>(std::forward<Args>(args)...);
    }
    // Installs the content and deals the rows (card ids by slot).
    void Deal(const std::vector<int>& upper, const std::vector<int>& lower = {}) {
        if (!_installed)
            _installed.emplace(std::move(_data));
        for (int id : upper)
            game.AddTargetState(TargetRow::Upper, id);
        for (int id : lower)
            game.AddTargetState(TargetRow::Lower, id);
        game.RegisterObstacles();
    }
    // The current turn is the character's (turn order index).
    void StartTurn(int turnIdx) {
        game.InProgress = true;
        game.TurnIdx = turnIdx;
        game.ActivePlayerIdx = game.TurnOrder[turnIdx].PlayerIdx;
        game.ActiveCharacterIdx = game.TurnOrder[turnIdx].CharacterIdx;
    }
    const TargetState& At(int row, int slot) { return *game.GetTargetState(row, slot); }
    const TargetCard& Card(int id) { return StaticData::Get().BookDecks[ToInt(BookId::Amberfall)].Cards[id]; }

    GameState game;

private:
    std::unique_ptr<StaticData> _data;
    std::optional<ScopedContent> _installed;
};

} // namespace zelk::testing
