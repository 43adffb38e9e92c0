// `TargetBoard`: the book's target cards in two rows of six slots. The card views of each row are
// kept in slot order, so a card's list index is its slot and its range is slot + 1. Picks become
// the local intents `SelectTargetCard` / `CancelTargetCard`; the view node that takes them decides
// the selection. Moves, swaps and gap closing fly the cards; in the showdown a panel is attached
// under every case and foe card, taken from a pool so showing and hiding reuse the same panels.
//
// The slot rectangles are child items the board lays out itself from its size (the card size,
// column pitch, padding and row spacing are properties), so the board scales with the table.
#pragma once

#include "model/enums.h"
#include "view/cards/card_collection_view.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <vector>

namespace zelk {

class TargetCardView;
class TargetCard;
class ShowdownCardAttachment;

class TargetBoard : public zelk::AbstractCardCollectionView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double slotWidth READ SlotWidth WRITE SetSlotWidth NOTIFY LayoutChanged)
    Q_PROPERTY(double slotHeight READ SlotHeight WRITE SetSlotHeight NOTIFY LayoutChanged)
    Q_PROPERTY(double columnSpacing READ ColumnSpacing WRITE SetColumnSpacing NOTIFY LayoutChanged)
    Q_PROPERTY(double topPadding READ TopPadding WRITE SetTopPadding NOTIFY LayoutChanged)
    Q_PROPERTY(double spacing READ Spacing WRITE SetSpacing NOTIFY LayoutChanged)
    Q_PROPERTY(QQuickItem* boardArtLeft READ BoardArtLeft WRITE SetBoardArtLeft NOTIFY LayoutChanged)
    Q_PROPERTY(QQuickItem* boardArtRight READ BoardArtRight WRITE SetBoardArtRight NOTIFY LayoutChanged)
    Q_PROPERTY(bool inShowdown READ InShowdown NOTIFY LayoutChanged)

public:
    static constexpr int Columns = 6;
    static constexpr double CloseUpTime = 0.5;
    static constexpr double ShowdownTopPadding = 148;
    static constexpr double ShowdownSpacing = 172;

    explicit TargetBoard(QQuickItem* parent = nullptr);
    ~TargetBoard() override;

    // ---- access ----
    const std::vector<TargetCardView*>& UpperCards() const { return _upperCards; }
    const std::vector<TargetCardView*>& LowerCards() const { return _lowerCards; }
    const std::array<QQuickItem*, Columns>& UpperCardSlots() const { return _upperCardSlots; }
    const std::array<QQuickItem*, Columns>& LowerCardSlots() const { return _lowerCardSlots; }
    std::vector<TargetCardView*>& GetCardsForRow(TargetRow row);
    std::vector<TargetCardView*>& GetCardsForRow(int rowIndex);
    const std::array<QQuickItem*, Columns>& GetSlotsForRow(TargetRow row) const;
    // The card at that index of the row; none outside the row or for an open entry.
    TargetCardView* GetCardView(TargetRow row, int slot) const;
    // The card whose record has that id, upper row first; none when not on the board.
    TargetCardView* GetCardView(int cardId) const;
    TargetCardView* GetCardView(const TargetCard& card) const;
    // Row and slot of the card, upper row first; absent: Upper and -1.
    void FindCardSlot(int cardId, TargetRow& row, int& slot) const;
    // The card's slot within one row, -1 when absent.
    int FindCardSlot(int cardId, TargetRow row) const;
    QQuickItem* GetCardSlot(TargetRow row, int slot) const;
    // The slot rectangle the card occupies; none when not on the board.
    QQuickItem* GetCardSlot(int cardId) const;

    // Puts a revealed card at the end of a row, seated in its slot (view nodes fill the rows).
    void AddCard(TargetRow row, TargetCardView* card);

    // ---- picks ----
    void RegisterOneCardEvents(CardInteractions* interactions) override;
    void UnregisterOneCardEvents(CardInteractions* interactions) override;
    void OnCardPick(CardView* card);

    // ---- moves ----
    void SwapCards(TargetRow row0, int slot0, TargetRow row1, int slot1, double duration,
                   std::function<void()> callback = {});
    void MoveCard(TargetRow row0, int slot0, TargetRow row1, int slot1, double duration,
                  std::function<void()> callback = {});
    void CloseSlot(TargetRow row, int slot);
    void OpenSlot(TargetRow row, int slot);

    // ---- showdown ----
    void SetupShowdown();
    void ShowShowdownCardOptions(bool interactable);
    void ShowShowdownCardOptions(TargetRow row, int slot, bool interactable);
    void HideShowdownCardOptions();
    ShowdownCardAttachment* AllocateShowdownAttachment();
    void ReleaseShowdownAttachment(ShowdownCardAttachment* attachment);
    int PooledAttachmentCount() const { return static_cast<int>(_showdownCardAttachmentPool.size()); }

    // ---- layout ----
    double SlotWidth() const { return _slotWidth; }
    double SlotHeight() const { return _slotHeight; }
    double ColumnSpacing() const { return _columnSpacing; }
    double TopPadding() const { return _topPadding; }
    double Spacing() const { return _spacing; }
    void SetSlotWidth(double v);
    void SetSlotHeight(double v);
    void SetColumnSpacing(double v);
    void SetTopPadding(double v);
    void SetSpacing(double v);
    QQuickItem* BoardArtLeft() const { return _boardArtLeft; }
    QQuickItem* BoardArtRight() const { return _boardArtRight; }
    void SetBoardArtLeft(QQuickItem* item);
    void SetBoardArtRight(QQuickItem* item);
    bool InShowdown() const { return _inShowdown; }
    // The slot rectangles for QML (the layout changes move them).
    Q_INVOKABLE QQuickItem* upperSlot(int slot) const { return GetCardSlot(TargetRow::Upper, slot); }
    Q_INVOKABLE QQuickItem* lowerSlot(int slot) const { return GetCardSlot(TargetRow::Lower, slot); }

signals:
    void LayoutChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void LayoutSlots();
    void FlyIntoPlace(TargetRow row, int from);

    std::array<QQuickItem*, Columns> _upperCardSlots{};
    std::array<QQuickItem*, Columns> _lowerCardSlots{};
    std::vector<TargetCardView*> _upperCards;
    std::vector<TargetCardView*> _lowerCards;
    QPointer<QQuickItem> _boardArtLeft;
    QPointer<QQuickItem> _boardArtRight;
    std::vector<QPointer<ShowdownCardAttachment>> _showdownCardAttachmentPool;
    double _slotWidth = 214, _slotHeight = 269, _columnSpacing = 26, _topPadding = 20, _spacing = 22;
    bool _inShowdown = false;
};

} // namespace zelk
