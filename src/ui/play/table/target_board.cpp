/*
 * Keeps two rows of card views and seats them on child rectangles placed from the board's size and
 * spacing properties. A card's list index is also the index of its rectangle, so a change to a row
 * list has to be followed by re-homing the cards it shifts, which happens by flight. Picks arrive
 * as signals and leave as intents to the view sequencer; the card's selected flag is read but not
 * changed here. For the showdown the rows move apart and pooled panels are hung on the cards.
 */
#include "target_board.h"

#include "parts_host.h"
#include "parts_util.h"
#include "showdown_controls.h"

#include "base/log.h"
#include "model/game_state.h"
#include "platform/tween.h"
#include "view/cards/card_faces.h"
#include "view/cards/card_interactions.h"
#include "view/local_intents.h"
#include "view/view_sequencer.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

namespace zelk {

namespace {
const QEasingCurve Flight(QEasingCurve::InOutCirc);

} // namespace

TargetBoard::TargetBoard(QQuickItem* parent) : AbstractCardCollectionView(parent) {
    for (int i = 0; i < Columns; ++i) {
        // The slots are children of the board, which deletes them with itself. Both arrays must be
        // filled before LayoutSlots runs, because it uses the entries without a null check.
        _upperCardSlots[static_cast<std::size_t>(i)] = new QQuickItem(this);
        _lowerCardSlots[static_cast<std::size_t>(i)] = new QQuickItem(this);
        _upperCardSlots[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("UpperSlot%1").arg(i));
        _lowerCardSlots[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("LowerSlot%1").arg(i));
    }
    LayoutSlots();
}

TargetBoard::~TargetBoard() {
    // Pooled panels have no parent item, so the board deletes them itself. A panel already
    // destroyed elsewhere reads as null through its QPointer, and deleting null does nothing.
    for (auto& attachment : _showdownCardAttachmentPool)
        delete attachment.data();
}

std::vector<TargetCardView*>& TargetBoard::GetCardsForRow(TargetRow row) {
    return row == TargetRow::Upper ? _upperCards : _lowerCards;
}

std::vector<TargetCardView*>& TargetBoard::GetCardsForRow(int rowIndex) {
    return rowIndex == 0 ? _upperCards : _lowerCards;
}

const std::array<QQuickItem*, TargetBoard::Columns>& TargetBoard::GetSlotsForRow(TargetRow row) const {
    return row == TargetRow::Upper ? _upperCardSlots : _lowerCardSlots;
}

TargetCardView* TargetBoard::GetCardView(TargetRow row, int slot) const {
    const auto& cards = row == TargetRow::Upper ? _upperCards : _lowerCards;
    if (slot < 0 || slot >= static_cast<int>(cards.size()))
        return nullptr;
    return cards[static_cast<std::size_t>(slot)];
}

TargetCardView* TargetBoard::GetCardView(int cardId) const {
    for (const auto* cards : {&_upperCards, &_lowerCards})
        for (TargetCardView* card : *cards)
            if (card && card->Data().Id == cardId)
                return card;
    return nullptr;
}

TargetCardView* TargetBoard::GetCardView(const TargetCard& card) const {
    return GetCardView(card.Id);
}

void TargetBoard::FindCardSlot(int cardId, TargetRow& row, int& slot) const {
    for (TargetRow r : {TargetRow::Upper, TargetRow::Lower}) {
        slot = FindCardSlot(cardId, r);
        if (slot >= 0) {
            row = r;
            return;
        }
    }
    row = TargetRow::Upper;
    slot = -1;
}

int TargetBoard::FindCardSlot(int cardId, TargetRow row) const {
    const auto& cards = row == TargetRow::Upper ? _upperCards : _lowerCards;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i] && cards[i]->Data().Id == cardId)
            return static_cast<int>(i);
    return -1;
}

QQuickItem* TargetBoard::GetCardSlot(TargetRow row, int slot) const {
    if (slot < 0 || slot >= Columns)
        return nullptr;
    return GetSlotsForRow(row)[static_cast<std::size_t>(slot)];
}

QQuickItem* TargetBoard::GetCardSlot(int cardId) const {
    TargetRow row;
    int slot;
    FindCardSlot(cardId, row, slot);
    return slot < 0 ? nullptr : GetCardSlot(row, slot);
}

void TargetBoard::AddCard(TargetRow row, TargetCardView* card) {
    auto& cards = GetCardsForRow(row);
    // The size before the push is the new card's index: with three cards in the row, the next goes
    // to slot 3. Past the sixth card there is no rectangle, so the card is listed but not seated.
    QQuickItem* slot = GetCardSlot(row, static_cast<int>(cards.size()));
    cards.push_back(card);
    if (slot) {
        card->setParentItem(slot);
        card->SetSlot(slot);
        card->FitToParent();
    }
    RegisterOneCardEvents(card->Interactions());
}

// ---- picks ----

void TargetBoard::RegisterOneCardEvents(CardInteractions* interactions) {
    if (!interactions)
        return;
    // Dropping the old connections first leaves one of each however often a card is registered, so
    // one pick is not dispatched twice.
    UnregisterOneCardEvents(interactions);
    connect(interactions, &CardInteractions::OnPick, this, &TargetBoard::OnCardPick, Qt::UniqueConnection);
    connect(interactions, &CardInteractions::OnZoom, this, &TargetBoard::OnCardZoom, Qt::UniqueConnection);
}

void TargetBoard::UnregisterOneCardEvents(CardInteractions* interactions) {
    if (!interactions)
        return;
    disconnect(interactions, &CardInteractions::OnPick, this, &TargetBoard::OnCardPick);
    disconnect(interactions, &CardInteractions::OnZoom, this, &TargetBoard::OnCardZoom);
}

// Asks for a change of selection instead of making it: a selected card dispatches the cancel, any
// other target card its own id. The next pick therefore branches on whatever the intent's receiver
// has set by then. The tutorial trigger fires even without a sequencer.
void TargetBoard::OnCardPick(CardView* card) {
    if (!CanPick() || !card)
        return;
    auto* target = qobject_cast<TargetCardView*>(card);
    ViewSequencer* sequencer = ViewSequencer::Instance();
    if (card->Selected()) {
        if (sequencer)
            sequencer->Dispatch(Local::CancelTargetCard{});
        TutorialRegistry::Trigger(TutorialTrigger::Deselect, card);
    } else if (target) {
        if (sequencer)
            sequencer->Dispatch(Local::SelectTargetCard{target->Data().Id});
        TutorialRegistry::Trigger(TutorialTrigger::Select, card);
    }
}

// ---- moves ----

void TargetBoard::SwapCards(TargetRow row0, int slot0, TargetRow row1, int slot1, double duration,
                            std::function<void()> callback) {
    // With nothing to exchange the callback runs before this call returns, and no sound is played.
    if (row0 == row1 && slot0 == slot1) {
        if (callback)
            callback();
        return;
    }
    TargetCardView* a = GetCardView(row0, slot0);
    TargetCardView* b = GetCardView(row1, slot1);
    QQuickItem* slotA = GetCardSlot(row0, slot0);
    QQuickItem* slotB = GetCardSlot(row1, slot1);
    if (a) {
        a->SetHighlightEnabled(false);
        a->FlyTo(slotB, true, duration, Flight, false);
        a->SetSlot(slotB);
    }
    if (b) {
        b->SetHighlightEnabled(false);
        b->FlyTo(slotA, true, duration, Flight, false);
        b->SetSlot(slotA);
    }
    auto& cards0 = GetCardsForRow(row0);
    auto& cards1 = GetCardsForRow(row1);
    if (slot0 >= 0 && slot0 < static_cast<int>(cards0.size()) && slot1 >= 0 &&
        slot1 < static_cast<int>(cards1.size()))
        std::swap(cards0[static_cast<std::size_t>(slot0)], cards1[static_cast<std::size_t>(slot1)]);
    parts::PlayFx(FxSound::MoveCard);
    // The callback hangs on a single timer of the same duration, not on the flights, so it runs
    // once whether two cards fly or just one.
    if (callback)
        Tween::After(this, duration, std::move(callback));
}

// Takes the card out of its row, closes that gap, makes room at the target and flies the card
// there. Within one row, slot1 counts after the removal: moving slot 0 to 2 in A B C D first
// leaves B C D, then opens index 2 and ends as B C A D. An empty source still runs the callback,
// so a waiting flow goes on.
void TargetBoard::MoveCard(TargetRow row0, int slot0, TargetRow row1, int slot1, double duration,
                           std::function<void()> callback) {
    if (row0 == row1 && slot0 == slot1) {
        if (callback)
            callback();
        return;
    }
    auto& destination = GetCardsForRow(row1);
    int count = static_cast<int>(destination.size());
    TargetCardView* card = GetCardView(row0, slot0);
    if (!card) {
        if (callback)
            callback();
        return;
    }
    CloseSlot(row0, slot0);
    // Closing a slot of the same row shortens it.
    count = static_cast<int>(destination.size());
    // Moving slot 0 to 3 in A B C leaves two cards, so 3 is clamped to 2, which equals the count
    // and appends the card.
    slot1 = std::clamp(slot1, 0, count);
    if (slot1 == count) {
        destination.push_back(card);
    } else {
        OpenSlot(row1, slot1);
        destination[static_cast<std::size_t>(slot1)] = card;
    }
    parts::PlayFx(FxSound::MoveCard);
    QQuickItem* home = GetCardSlot(row1, slot1);
    card->SetSlot(home);
    card->FlyTo(home, true, duration, Flight, true, [callback = std::move(callback)](CardView*, QQuickItem*) {
        if (callback)
            callback();
    });
}

// Sends the cards from the given index onward to the rectangle of their present index, so the list
// must be changed before this runs. Open entries and cards beyond the last slot are passed over.
void TargetBoard::FlyIntoPlace(TargetRow row, int from) {
    auto& cards = GetCardsForRow(row);
    for (int i = std::max(0, from); i < static_cast<int>(cards.size()); ++i) {
        TargetCardView* card = cards[static_cast<std::size_t>(i)];
        QQuickItem* slot = GetCardSlot(row, i);
        if (!card || !slot)
            continue;
        card->SetSlot(slot);
        card->FlyTo(slot, true, CloseUpTime, Flight, false);
    }
}

void TargetBoard::CloseSlot(TargetRow row, int slot) {
    auto& cards = GetCardsForRow(row);
    if (slot < 0 || slot >= static_cast<int>(cards.size()))
        return;
    cards.erase(cards.begin() + slot);
    // After the erase, the card behind the gap has this same index. Closing slot 2 of five cards
    // sends the former 3 and 4 to slots 2 and 3.
    FlyIntoPlace(row, slot);
}

void TargetBoard::OpenSlot(TargetRow row, int slot) {
    auto& cards = GetCardsForRow(row);
    slot = std::clamp(slot, 0, static_cast<int>(cards.size()));
    cards.insert(cards.begin() + slot, nullptr);
    FlyIntoPlace(row, slot + 1);
}

// ---- showdown ----

void TargetBoard::SetupShowdown() {
    delete _boardArtLeft.data();
    delete _boardArtRight.data();
    _inShowdown = true;
    _topPadding = ShowdownTopPadding;
    _spacing = ShowdownSpacing;
    // This comes last because the LayoutChanged it emits also announces inShowdown and the removed
    // art. At the default slot height the rows now start at 148 and 148 + 269 + 172 = 589.
    LayoutSlots();
}

void TargetBoard::ShowShowdownCardOptions(bool interactable) {
    for (int slot = 0; slot < Columns; ++slot) {
        ShowShowdownCardOptions(TargetRow::Upper, slot, interactable);
        ShowShowdownCardOptions(TargetRow::Lower, slot, interactable);
    }
}

// Does nothing for an open slot, a card without game state or a type that takes no panel. It does
// not look for a panel already attached, so call HideShowdownCardOptions before showing again, or
// the card carries two.
void TargetBoard::ShowShowdownCardOptions(TargetRow row, int slot, bool interactable) {
    GameState* game = parts::Game();
    const TargetState* state = game ? game->GetTargetState(row, slot) : nullptr;
    TargetCardView* card = GetCardView(row, slot);
    if (!state || !card)
        return;
    TargetType type = card->Data().Type;
    if (type == TargetType::Advantage || type == TargetType::Obstacle)
        return;
    ShowdownCardAttachment* panel = AllocateShowdownAttachment();
    panel->SetCardStatus(*state, interactable);
    // The panel inherits the card's scale, so it gets the inverse: at card scale 0.5 the panel is
    // set to 2 and the product is 1. A scale of 0 has no inverse and counts as 1.
    double s = card->scale() == 0 ? 1 : card->scale();
    panel->setParentItem(card);
    panel->setScale(1 / s);
    // Scaling about the top middle leaves that point fixed, so the unscaled width is right for
    // centring: a panel 120 wide on a card 200 wide sits at x = 40, whatever its scale.
    panel->setTransformOrigin(QQuickItem::Top);
    // Pivot (0.5, 0) at the card's local origin: centred under the card's lower edge.
    panel->setPosition(QPointF((card->width() - panel->width()) / 2, card->height() + 8));
}

void TargetBoard::HideShowdownCardOptions() {
    for (const auto* cards : {&_upperCards, &_lowerCards})
        for (TargetCardView* card : *cards) {
            if (!card)
                continue;
            // childItems() returns a copy of the list, so releasing a panel, which takes it off
            // the card, does not disturb the loop.
            for (QQuickItem* child : card->childItems())
                if (auto* panel = qobject_cast<ShowdownCardAttachment*>(child))
                    ReleaseShowdownAttachment(panel);
        }
}

// Never returns null: it tries the pool first, skipping entries whose panel was destroyed, then
// the QML component, then a plain C++ panel. The result has no parent item, and while it is out of
// the pool the board's destructor does not delete it.
ShowdownCardAttachment* TargetBoard::AllocateShowdownAttachment() {
    while (!_showdownCardAttachmentPool.empty()) {
        QPointer<ShowdownCardAttachment> pooled = _showdownCardAttachmentPool.back();
        _showdownCardAttachmentPool.pop_back();
        if (pooled) {
            pooled->setVisible(true);
            return pooled;
        }
    }
    ShowdownCardAttachment* panel = nullptr;
    if (QQmlEngine* engine = qmlEngine(this)) {
        QQmlComponent component(engine,
                                QUrl(QStringLiteral("qrc:/qt/qml/Zelk/Play/table/ShowdownPanel.qml")));
        panel = qobject_cast<ShowdownCardAttachment*>(component.create(qmlContext(this)));
        if (!panel)
            Log::Error("The showdown panel could not be made: {0}", component.errorString().toStdString());
    }
    if (!panel)
        panel = new ShowdownCardAttachment();
    return panel;
}

// Release a panel once per allocation. The pool does not look for duplicates, and a second entry
// would hand the same panel to two cards.
void TargetBoard::ReleaseShowdownAttachment(ShowdownCardAttachment* attachment) {
    if (!attachment)
        return;
    attachment->setParentItem(nullptr);
    attachment->setVisible(false);
    attachment->WithdrawTutorialElements();
    _showdownCardAttachmentPool.emplace_back(attachment);
}

// ---- layout ----

void TargetBoard::SetSlotWidth(double v) {
    _slotWidth = v;
    LayoutSlots();
}
void TargetBoard::SetSlotHeight(double v) {
    _slotHeight = v;
    LayoutSlots();
}
void TargetBoard::SetColumnSpacing(double v) {
    _columnSpacing = v;
    LayoutSlots();
}
void TargetBoard::SetTopPadding(double v) {
    _topPadding = v;
    LayoutSlots();
}
void TargetBoard::SetSpacing(double v) {
    _spacing = v;
    LayoutSlots();
}
void TargetBoard::SetBoardArtLeft(QQuickItem* item) {
    _boardArtLeft = item;
    emit LayoutChanged();
}
void TargetBoard::SetBoardArtRight(QQuickItem* item) {
    _boardArtRight = item;
    emit LayoutChanged();
}

void TargetBoard::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    AbstractCardCollectionView::geometryChange(newGeometry, oldGeometry);
    // Slots are placed in the board's own coordinates, so moving the board without resizing it
    // needs no new layout.
    if (newGeometry.size() != oldGeometry.size())
        LayoutSlots();
}

void TargetBoard::LayoutSlots() {
    // Six slots have five gaps: the defaults give 6 * 214 + 5 * 26 = 1414, so a board 1920 wide
    // starts its rows at 253. A narrower board than the row starts it at 0 and lets it run over
    // the right edge.
    double rowWidth = Columns * _slotWidth + (Columns - 1) * _columnSpacing;
    double left = std::max(0.0, (width() - rowWidth) / 2);
    for (int row = 0; row < 2; ++row) {
        const auto& places = row == 0 ? _upperCardSlots : _lowerCardSlots;
        double y = _topPadding + row * (_slotHeight + _spacing);
        for (int i = 0; i < Columns; ++i) {
            QQuickItem* slot = places[static_cast<std::size_t>(i)];
            slot->setPosition(QPointF(left + i * (_slotWidth + _columnSpacing), y));
            slot->setSize(QSizeF(_slotWidth, _slotHeight));
            // A seated card follows its slot; a flying one lands on the new place.
            for (QQuickItem* child : slot->childItems())
                if (auto* card = qobject_cast<CardView*>(child))
                    card->FitToParent();
        }
    }
    emit LayoutChanged();
}

} // namespace zelk
