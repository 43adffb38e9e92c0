// The show nodes that report what a card play, a roll, a pass, a discard or a draw did, that move the
// fate display and the hand, and that show a message or a card large.
//
// Each is made from its cue with everything it shows (the game record has moved on already) and
// ends when its splash, dialog, tween or hand routine is over. They take no intents: a tap while
// one runs is logged and dropped by the sequencer. Dialogs go through the overlay manager, which
// holds the node while a dialog is up; one-line splashes do not hold it.
//
// Action reports take their self-closing form on a spectator's device and, outside the tutorial,
// when the player has switched off confirming them (`OverlayManager::SplashActionReports`).
#pragma once

#include "flow/cues.h"
#include "view/view_sequencer.h"

#include <string>
#include <vector>

namespace zelk {

class HeroButton;

class ShowActionCardPlay : public ViewStateNode {
public:
    explicit ShowActionCardPlay(const cue::ShowActionCardPlay& cue);
    void Start() override;

private:
    CharacterId _characterId;
    int _actionId;
    TargetRow _targetRow;
    std::vector<TargetAndDamage> _targets;
};

class ShowDiceRoll : public ViewStateNode {
public:
    explicit ShowDiceRoll(const cue::ShowDiceRoll& cue);
    void Start() override;
    // The announced text (for tests).
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

class ShowDiscardAction : public ViewStateNode {
public:
    explicit ShowDiscardAction(const cue::ShowDiscardAction& cue)
        : _actorId(cue.Actor), _deckId(cue.DeckId), _cardId(cue.CardId), _fps(cue.Fate), _roll(cue.Roll) {}
    void Start() override;

private:
    CharacterId _actorId;
    CharacterId _deckId;
    int _cardId;
    int _fps;
    std::vector<int> _roll;
};

class ShowDrawFromDiscardAction : public ViewStateNode {
public:
    explicit ShowDrawFromDiscardAction(const cue::ShowDrawFromDiscardAction& cue)
        : _actorId(cue.Actor),
          _otherId(cue.DrawDeckId == CharacterId::Undefined ? cue.Actor : cue.DrawDeckId),
          _deckId(cue.DeckId),
          _cardId(cue.CardId) {}
    void Start() override;

private:
    CharacterId _actorId;
    CharacterId _otherId;
    CharacterId _deckId;
    int _cardId;
};

class ShowPass : public ViewStateNode {
public:
    explicit ShowPass(const cue::ShowPass& cue) : _characterId(cue.Character) {}
    void Start() override;

private:
    CharacterId _characterId;
};

class ShowFateChange : public ViewStateNode {
public:
    static constexpr double Duration = 0.6;
    explicit ShowFateChange(const cue::ShowFateChange& cue)
        : _newValue(cue.NewValue), _immediate(cue.Immediate) {}
    void Start() override;

private:
    int _newValue;
    bool _immediate;
};

// Counts a hero button's card counter up to a new value, with the draw sound at each step; one
// counter tween per button, a new one completing the old first.
void CountUpHeroButton(HeroButton* button, int newCount, double seconds, std::function<void()> done);

class DrawCardsToHand : public ViewStateNode {
public:
    static constexpr double CountDuration = 0.5;
    explicit DrawCardsToHand(const cue::DrawCardsToHand& cue)
        : _gameIsUnderway(cue.GameIsUnderway),
          _playerIdx(cue.PlayerIdx),
          _characterIdx(cue.CharacterIdx),
          _cards(cue.Cards),
          _newCardCount(cue.NewCardCount) {}
    void Start() override;

private:
    bool _gameIsUnderway;
    int _playerIdx;
    int _characterIdx;
    std::vector<PlayerCardId> _cards;
    int _newCardCount;
};

class RemoveCardFromHand : public ViewStateNode {
public:
    explicit RemoveCardFromHand(const cue::RemoveCardFromHand& cue)
        : _actorId(cue.Actor), _deckId(cue.DeckId), _cardId(cue.CardId), _remaining(cue.RemainingCardCount) {}
    void Start() override;

private:
    CharacterId _actorId;
    CharacterId _deckId;
    int _cardId;
    int _remaining;
};

class ShowSimpleMessage : public ViewStateNode {
public:
    explicit ShowSimpleMessage(const cue::ShowSimpleMessage& cue)
        : _isKey(cue.IsKey), _message(cue.Message) {}
    void Start() override;

private:
    bool _isKey;
    std::string _message;
};

class ShowCharacterMessageDialog : public ViewStateNode {
public:
    explicit ShowCharacterMessageDialog(const cue::ShowCharacterMessageDialog& cue)
        : _characterId(cue.Character), _message(cue.Message), _isKey(cue.IsKey) {}
    void Start() override;

private:
    CharacterId _characterId;
    std::string _message;
    bool _isKey;
};

// A board card, or a character's stunt or talent card, large in the card overlay.
class ShowDetailCard : public ViewStateNode {
public:
    explicit ShowDetailCard(const cue::ShowDetailCard& cue) : _targetCard(cue.Card), _front(cue.Front) {}
    explicit ShowDetailCard(const cue::ShowCharacterDetailCard& cue)
        : _characterId(cue.Character), _stunt(cue.Stunt), _front(cue.Front) {}
    void Start() override;

private:
    CharacterId _characterId = CharacterId::Undefined;
    bool _stunt = false;
    TargetState _targetCard;
    bool _front;
};

class StuntCannotBePlayed : public ViewStateNode {
public:
    explicit StuntCannotBePlayed(const cue::StuntCannotBePlayed&) {}
    void Start() override;
};

} // namespace zelk
