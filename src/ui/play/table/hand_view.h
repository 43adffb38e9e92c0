// `HandView`: the hand of the character this device plays now, one row of action cards kept sorted
// by deck and card index. Drawn cards are dealt one by one from the table's draw-start point,
// played or discarded cards fly back there, and a turn that passes to another local character
// swaps the whole row at once. Picks and hovers become calls on the table, which raises the select
// and cancel intents; the hand never changes the game record.
//
// Hands have no upper size: the row spaces the cards evenly and, once they no longer fit side by
// side, overlaps them so the row never leaves its rectangle. A deal skips cards already shown (a
// hotseat hand-back may already have shown a card whose deal was still queued), and removing a card
// that is not shown is logged and still calls back, so the view flow never stalls.
#pragma once

#include "model/enums.h"
#include "model/records.h"
#include "view/cards/card_collection_view.h"
#include "view/cards/card_faces.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace zelk {

class ActionCardView;

class HandView : public zelk::AbstractCardCollectionView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool canPlay READ CanPlay WRITE SetCanPlay NOTIFY Changed)
    Q_PROPERTY(double cardWidth READ CardWidth WRITE SetCardWidth NOTIFY LayoutChanged)
    Q_PROPERTY(double cardHeight READ CardHeight WRITE SetCardHeight NOTIFY LayoutChanged)
    Q_PROPERTY(double cardSpacing READ CardSpacing WRITE SetCardSpacing NOTIFY LayoutChanged)
    Q_PROPERTY(QQuickItem* liftOverlay READ LiftOverlay WRITE SetLiftOverlay NOTIFY LayoutChanged)
    Q_PROPERTY(int count READ Count NOTIFY LayoutChanged)

public:
    static constexpr double DealTime = 0.25;

    explicit HandView(QQuickItem* parent = nullptr);
    ~HandView() override;

    virtual bool CanPlay() const { return _canPlay; }
    virtual void SetCanPlay(bool canPlay);

    const std::vector<QQuickItem*>& Slots() const { return _slots; }
    const std::vector<QQuickItem*>& Spacers() const { return _spacers; }
    QQuickItem* LiftOverlay() const { return _liftOverlay; }
    void SetLiftOverlay(QQuickItem* overlay);
    const std::vector<ActionCardView*>& Cards() const { return _cards; }
    ActionCardView* SelectedCard() const { return _selectedCard; }
    // The table's focused card is the selected one: a pick on it puts it back.
    void SetSelectedCard(ActionCardView* card) { _selectedCard = card; }
    ActionCardView* HoveredCard() const { return _hoveredCard; }
    int Count() const { return static_cast<int>(_cards.size()); }
    int ActiveSlotCount() const;
    int ActiveSpacerCount() const;

    // Runs across frames; calls back after the last card has landed.
    void DealCards(std::vector<PlayerCardId> cards, std::function<void()> callback = {});
    // Runs across frames; calls back once the gap has closed (also when the card was not shown).
    void RemoveCard(CharacterId deckId, int cardId, std::function<void()> callback = {});
    void SwitchCharacter(int playerIdx, int characterIdx);
    void StashCards();
    int IndexOfCard(CharacterId deckId, int cardId) const;
    // True while a deal or removal is running.
    bool Busy() const { return _busy; }

    void OnCardPick(CardView* card);
    void OnCardEnter(CardView* card);
    void OnCardExit(CardView* card);
    void RegisterOneCardEvents(CardInteractions* interactions) override;
    void UnregisterOneCardEvents(CardInteractions* interactions) override;

    // ---- layout ----
    void AddCardSlot();
    void RemoveCardSlot();
    void LiftCards();
    void RepositionCards(double time);
    void DropCards();
    double CardWidth() const { return _cardWidth; }
    double CardHeight() const { return _cardHeight; }
    double CardSpacing() const { return _cardSpacing; }
    void SetCardWidth(double v);
    void SetCardHeight(double v);
    void SetCardSpacing(double v);
    // Left edge of slot i for a row of n cards (overlapping once n cards no longer fit).
    double SlotX(int i, int n) const;

signals:
    void LayoutChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    ActionCardView* MakeCard(const PlayerCardId& id);
    void ReleaseCard(ActionCardView* card);
    void SortCards();
    void LayoutSlots();
    void DealNext();
    void FinishDeal();
    QString TutorialKey(const ActionCardView* card) const;

    std::vector<QQuickItem*> _slots;
    std::vector<QQuickItem*> _spacers;
    QPointer<QQuickItem> _liftOverlay;
    bool _canPlay = false;
    std::vector<ActionCardView*> _cards;
    QPointer<ActionCardView> _hoveredCard;
    QPointer<ActionCardView> _selectedCard;
    double _cardWidth = 214, _cardHeight = 269, _cardSpacing = 26;
    int _activeSlots = 0;

    // The running deal.
    bool _busy = false;
    std::vector<PlayerCardId> _dealQueue;
    std::size_t _dealNext = 0;
    std::function<void()> _dealCallback;
    QPointer<QQuickItem> _drawStart;
};

} // namespace zelk
