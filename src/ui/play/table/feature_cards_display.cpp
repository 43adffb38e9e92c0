/*
 * Shows one character's talent and stunt cards and turns picks on them into game actions. `Build`
 * allocates both cards once the display is visible and a character is set; `ClearCards`
 * disconnects and frees them when it is hidden, destroyed or given another character.
 * `SetupTalent` and `SetupStunt` read the game state to choose the face each card shows, and
 * `SetupStunt` also decides if the stunt can be picked. Fire actions sit in a map per character
 * that outlives the cards.
 */
#include "feature_cards_display.h"

#include "parts_util.h"

#include "model/abilities.h"
#include "model/game_state.h"
#include "model/options.h"
#include "model/static_data.h"
#include "session/session.h"
#include "view/cards/card_interactions.h"
#include "view/cards/card_view_factory.h"
#include "view/cards/feature_cards.h"
#include "view/local_intents.h"
#include "view/view_sequencer.h"

namespace zelk {

namespace {
const CharacterDeck* DeckOf(CharacterId id) {
    int index = ToInt(id);
    const auto& decks = StaticData::Get().CharacterDecks;
    if (index < 0 || index >= static_cast<int>(decks.size()))
        return nullptr;
    return &decks[static_cast<std::size_t>(index)];
}
} // namespace

TableFeatureCardsDisplay::TableFeatureCardsDisplay(QQuickItem* parent)
    : AbstractCardCollectionView(parent),
      _talentSlot(new QQuickItem(this)),
      _stuntSlot(new QQuickItem(this)) {
    SetCanZoom(false);
    LayoutSlots();
}

// The body runs before the child slots are destroyed, so the cards go back to the factory while
// their parents still exist.
TableFeatureCardsDisplay::~TableFeatureCardsDisplay() {
    ClearCards();
}

// Slots keep a 214:269 shape; a height of 269 is used while the real one is 0. At 500 by 269 each
// slot is 214 wide, 72 remains, the gap takes its cap of 24 and the left margin is (72 - 24) / 2 =
// 24, so the stunt starts at 262. In too small a width, gap and margin drop to 0.
void TableFeatureCardsDisplay::LayoutSlots() {
    // Two card-shaped slots side by side, filling the display's height.
    double h = height() > 0 ? height() : 269;
    double w = h * 214.0 / 269.0;
    double gap = std::max(0.0, std::min(24.0, (width() - 2 * w)));
    double left = std::max(0.0, (width() - 2 * w - gap) / 2);
    _talentSlot->setPosition(QPointF(left, 0));
    _talentSlot->setSize(QSizeF(w, h));
    _stuntSlot->setPosition(QPointF(left + w + gap, 0));
    _stuntSlot->setSize(QSizeF(w, h));
    for (QQuickItem* slot : {_talentSlot, _stuntSlot})
        for (QQuickItem* child : slot->childItems())
            if (auto* card = qobject_cast<CardView*>(child))
                card->FitToParent();
}

void TableFeatureCardsDisplay::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    AbstractCardCollectionView::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        LayoutSlots();
}

void TableFeatureCardsDisplay::itemChange(ItemChange change, const ItemChangeData& value) {
    AbstractCardCollectionView::itemChange(change, value);
    if (change != ItemVisibleHasChanged)
        return;
    // `_ready` pairs each build with one clear. Hiding built cards also resets the id to
    // Undefined, so the next showing builds nothing until `SetCharacterId` names a character.
    if (value.boolValue && !_ready) {
        _ready = true;
        Build();
    } else if (!value.boolValue && _ready) {
        _ready = false;
        ClearCards();
    }
}

void TableFeatureCardsDisplay::SetCharacterId(zelk::CharacterId id) {
    if (id == _characterId)
        return;
    // Clearing comes first because `ClearCards` resets `_characterId`; after the assignment it
    // would wipe the new id.
    ClearCards();
    _characterId = id;
    // An item starts out visible, so no visibility change need arrive before the first id;
    // `isVisible()` covers that case, and `_ready` is brought in line so that a later hide clears
    // the cards. A hidden display only keeps the id, for `itemChange` to build from.
    if (_ready || isVisible()) {
        _ready = isVisible();
        Build();
    }
    emit DisplayChanged();
}

void TableFeatureCardsDisplay::SetEnableStunt(bool enable) {
    if (_enableStunt == enable)
        return;
    _enableStunt = enable;
    SetupStunt();
    emit DisplayChanged();
}

void TableFeatureCardsDisplay::ReEnableStunt() {
    SetupStunt();
}

void TableFeatureCardsDisplay::Build() {
    if (_characterId == CharacterId::Undefined || _initialized)
        return;
    SetCanZoom(true);
    // While these are false the flip methods set the face directly, so new cards start on the
    // right side; each goes true after its setup, and later changes use the card's flip calls.
    _shouldFlipStunt = _shouldFlipTalent = false;
    _talentCard = CardViewFactory::AllocateTableTalentCard(_characterId);
    _stuntCard = CardViewFactory::AllocateTableStuntCard(_characterId);
    SetupTalent();
    _shouldFlipTalent = true;
    SetupStunt();
    _shouldFlipStunt = true;
    for (auto [card, slot] :
         {std::pair<CardView*, QQuickItem*>{_talentCard, _talentSlot}, {_stuntCard, _stuntSlot}})
        if (card) {
            card->setParentItem(slot);
            card->SetSlot(slot);
            card->SetShadowEnabled(true);
            card->FitToParent();
        }
    RegisterAllCardEvents();
    _initialized = true;
    // A fire action registered before the cards existed reaches the new talent card.
    if (_fireTalentActions.count(_characterId))
        RegisterTalent(true);
}

void TableFeatureCardsDisplay::ClearCards() {
    // An id set while no cards are built survives this early return. Past it, the pick connections
    // go before the cards they are made on.
    if (!_initialized)
        return;
    SetCanZoom(false);
    RegisterStunt(false);
    RegisterTalent(false);
    if (_talentCard)
        CardViewFactory::FreeDetailCard(_talentCard);
    if (_stuntCard)
        CardViewFactory::FreeDetailCard(_stuntCard);
    _talentCard = nullptr;
    _stuntCard = nullptr;
    _characterId = CharacterId::Undefined;
    _initialized = false;
}

// The talent's back is its readied face. Without a game or character the counter reads 0 and the
// talent counts as not ready; a talent that needs no readying keeps the face it has.
void TableFeatureCardsDisplay::SetupTalent() {
    if (!_talentCard)
        return;
    GameState* game = parts::Game();
    const Character* character = game ? game->GetCharacterForId(_characterId, true) : nullptr;
    _talentCard->SetCounter(character ? character->TalentCounter : 0);
    const CharacterDeck* deck = DeckOf(_characterId);
    if (!deck || !deck->Talent || !deck->Talent->RequiresReady())
        return;
    bool ready = character && character->TalentReady;
    if (ready && _talentCard->IsFrontShowing())
        FlipTalentCard(true);
    else if (!ready && !_talentCard->IsFrontShowing())
        FlipTalentCard(false);
}

void TableFeatureCardsDisplay::SetupStunt() {
    if (_characterId == CharacterId::Undefined)
        return;
    _canActivateStunt = false;
    GameState* game = parts::Game();
    Session* session = parts::CurrentSession();
    const Player* owner = game ? game->GetPlayerForCharacterId(_characterId) : nullptr;
    const Character* shown = nullptr;
    if (owner && game) {
        int localPlayer = session ? session->CurrentLocalPlayerIdx : -1;
        int localCharacter = session ? session->CurrentLocalCharacterIdx : -1;
        const Player* viewer = localPlayer >= 0 && localPlayer < static_cast<int>(game->Players.size())
                                   ? &game->Players[static_cast<std::size_t>(localPlayer)]
                                   : nullptr;
        for (std::size_t i = 0; i < owner->Characters.size(); ++i) {
            const Character& c = owner->Characters[i];
            if (c.Id != _characterId)
                continue;
            shown = &c;
            // The stunt can be picked while the game runs, it is unused, its owner is the local
            // player and the character is active. The character must also be the current local
            // one, unless the player count is `DuoCharacterPlayers`, where either of the player's
            // characters will do.
            if (game->InProgress && !c.StuntUsed &&
                (static_cast<int>(i) == localCharacter ||
                 game->NumberOfPlayers == Constants::DuoCharacterPlayers))
                _canActivateStunt = owner == viewer && game->IsCharacterActive(_characterId, true);
        }
    }
    // A used stunt is turned over even while stunts are disabled, but turning back to the front
    // waits for `_enableStunt`.
    if (_stuntCard) {
        bool used = shown && shown->StuntUsed;
        if (used && _stuntCard->IsFrontShowing())
            FlipStuntCard(true);
        else if (!used && !_stuntCard->IsFrontShowing() && _enableStunt)
            FlipStuntCard(false);
    }
    RegisterStunt(_enableStunt && _canActivateStunt);
}

// The flag keeps this to one connection however often it is called; a second one would run
// `OnUseStunt` twice for a pick.
void TableFeatureCardsDisplay::RegisterStunt(bool on) {
    if (on && !_isStuntRegistered && _stuntCard) {
        _stuntPick = connect(_stuntCard->Interactions(), &CardInteractions::OnPick, this,
                             &TableFeatureCardsDisplay::OnUseStunt);
        _isStuntRegistered = true;
    } else if (!on && _isStuntRegistered) {
        disconnect(_stuntPick);
        _isStuntRegistered = false;
    }
}

void TableFeatureCardsDisplay::RegisterTalent(bool on) {
    if (on && !_isTalentRegistered && _talentCard) {
        _talentPick = connect(_talentCard->Interactions(), &CardInteractions::OnPick, this,
                              &TableFeatureCardsDisplay::OnUseTalent);
        _isTalentRegistered = true;
    } else if (!on && _isTalentRegistered) {
        disconnect(_talentPick);
        _isTalentRegistered = false;
    }
}

void TableFeatureCardsDisplay::FlipStuntCard(bool toBack) {
    if (!_stuntCard)
        return;
    if (!_shouldFlipStunt)
        toBack ? _stuntCard->ShowBack() : _stuntCard->ShowFront();
    else if (toBack)
        _stuntCard->FlipToBackImmediate({}, false);
    else
        _stuntCard->FlipToFrontImmediate({}, false);
}

void TableFeatureCardsDisplay::FlipTalentCard(bool showBack) {
    if (!_talentCard)
        return;
    if (!_shouldFlipTalent)
        showBack ? _talentCard->ShowBack() : _talentCard->ShowFront();
    else if (showBack)
        _talentCard->FlipToBackImmediate({}, false);
    else
        _talentCard->FlipToFrontImmediate({}, false);
}

void TableFeatureCardsDisplay::SetTalentCounter(int count) {
    if (_talentCard)
        _talentCard->SetCounter(count);
}

void TableFeatureCardsDisplay::EnableFireTalent(zelk::CharacterId characterId,
                                                std::function<void()> callback) {
    // Stored even when another character is shown; `Build` connects it when that character's card
    // is made. `OnUseTalent` looks the action up at pick time, so replacing one needs no new
    // connection.
    _fireTalentActions[characterId] = std::move(callback);
    if (characterId == _characterId)
        RegisterTalent(true);
}

void TableFeatureCardsDisplay::DisableFireTalent(zelk::CharacterId characterId) {
    _fireTalentActions.erase(characterId);
    if (characterId == _characterId)
        RegisterTalent(false);
}

void TableFeatureCardsDisplay::OnSwapCharacter() {
    if (_characterId == CharacterId::Undefined)
        return;
    GameState* game = parts::Game();
    int player = -1, index = -1;
    if (!game || !game->FindOwnerOfDeck(_characterId, player, index))
        return;
    // Takes the first of the player's two characters that is neither the shown one nor Undefined;
    // with no such partner the display stays as it is.
    for (int i = 0; i < 2; ++i) {
        zelk::CharacterId other = game->GetCharacterId(player, i);
        if (other != _characterId && other != CharacterId::Undefined) {
            SetCharacterId(other);
            break;
        }
    }
    RegisterTalent(_fireTalentActions.count(_characterId) > 0);
}

void TableFeatureCardsDisplay::OnUseStunt(CardView* cardView) {
    if (!_stuntCard || cardView->Zooming() || !_stuntCard->IsFrontShowing())
        return;
    const CharacterDeck* deck = DeckOf(_characterId);
    bool automatic = deck && deck->Stunt && deck->Stunt->IsAutomatic();
    if (parts::DeviceOptions().ConfirmStunt && automatic && ShowConfirmStuntDialog) {
        // The display may be destroyed while the dialog is open; the QPointer then reads null and
        // the confirmation does nothing.
        QPointer<TableFeatureCardsDisplay> self(this);
        ShowConfirmStuntDialog(_characterId, _characterId, [self] {
            if (self)
                self->DoStuntUse();
        });
        return;
    }
    DoStuntUse();
}

void TableFeatureCardsDisplay::DoStuntUse() {
    // Disconnected before the intent goes out, so a second pick cannot send it again; a later
    // `SetupStunt` reconnects if the stunt is still allowed.
    RegisterStunt(false);
    if (ViewSequencer* sequencer = ViewSequencer::Instance())
        sequencer->Dispatch(Local::RequestUseStunt(_characterId));
}

void TableFeatureCardsDisplay::OnUseTalent(CardView* cardView) {
    if (!_talentCard || cardView->Zooming() || _talentCard->IsFrontShowing())
        return;
    auto found = _fireTalentActions.find(_characterId);
    if (found != _fireTalentActions.end() && found->second)
        found->second();
}

} // namespace zelk
