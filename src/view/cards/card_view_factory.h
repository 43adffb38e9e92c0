// `CardViewFactory`: the one place where screens get card views. It picks the template (detailed or
// mini, by card type), makes a copy, fills it from the content tables and the loaded art, and its
// `Free...` operations reset and destroy the copies. No pool: every allocation is a new copy. It
// keeps track of the copies, so that those a gone screen left behind can be freed.
//
// The templates are the QML files of the Zelk.Cards module; table cards are mini unless the
// player asked for detailed cards everywhere. A card the factory made belongs to whoever asked for
// it until that owner frees it; the engine must be set before the first allocation.
#pragma once

#include "model/enums.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

class QQmlEngine;
class QQuickItem;

namespace zelk {

class CardView;
class ActionCardView;
class TargetCardView;
class StuntCardView;
class TalentCardView;
class CardBackView;

class CardViewFactory {
public:
    // The engine the templates are made in; the card art comes from `CardArtSource::Instance()`.
    static void SetEngine(QQmlEngine* engine);
    // The book the forms without a book id use (the running game's).
    static void SetCurrentBook(BookId book);

    static ActionCardView* AllocateTableActionCard(CharacterId characterId, int cardIndex);
    static ActionCardView* AllocateDetailActionCard(CharacterId characterId, int cardIndex);
    static TargetCardView* AllocateTableTargetCard(int cardIndex);
    static TargetCardView* AllocateTableTargetCard(BookId bookId, int cardIndex);
    static TargetCardView* AllocateDetailTargetCard(int cardIndex);
    static TargetCardView* AllocateDetailTargetCard(BookId bookId, int cardIndex);
    static StuntCardView* AllocateTableStuntCard(CharacterId characterId);
    static StuntCardView* AllocateDetailStuntCard(CharacterId characterId);
    static TalentCardView* AllocateTableTalentCard(CharacterId characterId);
    static TalentCardView* AllocateDetailTalentCard(CharacterId characterId);
    static CardBackView* AllocateBookBack(BookId bookId, QUrl sprite);
    static CardBackView* AllocateBookBackFromDeck();
    static CardBackView* AllocateBookBackFromDeck(BookId bookId);
    static CardBackView* AllocateBookBackFromBacks();
    static CardBackView* AllocateBookBackFromBacks(BookId bookId);
    static CardBackView* AllocateCharacterBack(CharacterId characterId);

    static void FreeTableActionCard(CardView* card) { Free(card); }
    static void FreeDetailActionCard(CardView* card) { Free(card); }
    static void FreeTableTargetCard(CardView* card) { Free(card); }
    static void FreeDetailTargetCard(CardView* card) { Free(card); }
    static void FreeCardBack(CardView* card) { Free(card); }
    static void FreeDetailTalentCard(CardView* card) { Free(card); }
    static void FreeDetailStuntCard(CardView* card) { Free(card); }
    // Frees an action, target, talent or stunt card; nothing for a back or null.
    static void FreeDetailCard(CardView* card);

    // A new copy of a template of the Zelk.Cards module ("ActionCard", "MiniTargetCard", ...).
    static CardView* AllocateCard(const QString& templateName);

    // Frees every card made here that is placed nowhere any more: the cards of a screen that has
    // gone, which its parts did not free (an item's children are let go, not deleted, with it).
    // Only for when no screen is loaded, since a card being made has no place yet either. Returns
    // how many it freed.
    static int FreeOrphans();

private:
    static void Free(CardView* card);
};

} // namespace zelk
