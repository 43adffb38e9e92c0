// Local intents: what the table's widgets tell the current view node. They never leave the device
// and are never saved; a view node that wants one registers a handler for its exact type.
#pragma once

#include "flow/state.h"
#include "model/enums.h"

namespace zelk::Local {

// A hand card was picked; the table first sends `CancelHandCard` for one picked before.
struct SelectHandCard : IMessage {
    CharacterId DeckId = CharacterId::Undefined;
    int CardId = -1;
    SelectHandCard(CharacterId deckId, int cardId) : DeckId(deckId), CardId(cardId) {}
};
// The picked hand card was picked again (or the focus shade tapped).
struct CancelHandCard : IMessage {};
// A board card not shown as selected was picked; `CardId` indexes the book's cards.
struct SelectTargetCard : IMessage {
    int CardId = -1;
    explicit SelectTargetCard(int cardId) : CardId(cardId) {}
};
// The board card shown as selected was picked again.
struct CancelTargetCard : IMessage {};
// The prompt button in its Cancel, SkipOptional and Done modes.
struct CancelBack : IMessage {};
struct SkipOptional : IMessage {};
struct Done : IMessage {};
// The showdown overlay's start button.
struct RequestShowdown : IMessage {};
// The stunt card of the local hero, or the character dialog's use-stunt button.
struct RequestUseStunt : IMessage {
    zelk::CharacterId CharacterId = CharacterId::Undefined;
    explicit RequestUseStunt(zelk::CharacterId characterId) : CharacterId(characterId) {}
};

} // namespace zelk::Local
