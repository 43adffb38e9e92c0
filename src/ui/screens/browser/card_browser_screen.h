// The card browser: leaf through any character deck or book outside play. Two lists of deck
// buttons choose the deck; it shows as a stack starting with its back; forward and back (held
// down they repeat), jump to the end and to the start, or dragging the top card off to the right
// move through it; a click on the stunt or a two-sided talent flips it. Cards taken off fly to the
// discard area and fly back when the player goes back. Only the deck on show has its art loaded.
//
// Choices:
// - The last deck asked for wins: an earlier request whose art arrives later is let go.
// - Changing deck first stops every flight and every repeat, then destroys the old cards.
// - There is one repeat at a time: starting a hold or a jump ends the one running.
// - While a card is dragged or flipped the other ways of moving through the deck wait: the card
//   lifted off must come back to the place it left.
#pragma once

#include "model/enums.h"
#include "view/cards/card_stacks.h"
#include "view/cards/card_view.h"

#include <QtCore/QAbstractAnimation>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <functional>
#include <vector>

namespace zelk {

class CardBrowserScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(zelk::CardStackView* cardStack MEMBER _cardStack NOTIFY Changed)
    Q_PROPERTY(QQuickItem* discard MEMBER _discard NOTIFY Changed)
    // The deck buttons: {type, index, name}.
    Q_PROPERTY(QVariantList characterDecks READ CharacterDecks NOTIFY Changed)
    Q_PROPERTY(QVariantList bookDecks READ BookDecks NOTIFY Changed)
    Q_PROPERTY(int deckType READ DeckTypeValue NOTIFY Changed)
    Q_PROPERTY(int deckIndex READ DeckIndex NOTIFY Changed)
    Q_PROPERTY(int currentCard READ CurrentCard NOTIFY Changed)
    Q_PROPERTY(int cardCount READ CardCount NOTIFY Changed)
    Q_PROPERTY(bool startUsable READ StartUsable NOTIFY Changed)
    Q_PROPERTY(bool backUsable READ BackUsable NOTIFY Changed)
    Q_PROPERTY(bool forwardUsable READ ForwardUsable NOTIFY Changed)
    Q_PROPERTY(bool endUsable READ EndUsable NOTIFY Changed)

public:
    static constexpr double FlyDuration = 0.5;
    static constexpr double HoldRepeat = 0.5;
    static constexpr double JumpRepeat = 0.1;
    static constexpr double ThrowDuration = 0.25;

    explicit CardBrowserScreen(QObject* parent = nullptr);
    ~CardBrowserScreen() override;
    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void OnButtonSelected(int deckType, int index);
    Q_INVOKABLE void OnNextCardDown();
    Q_INVOKABLE void OnNextCardUp() { CancelRepeat(); }
    Q_INVOKABLE void OnPrevCardDown();
    Q_INVOKABLE void OnPrevCardUp() { CancelRepeat(); }
    Q_INVOKABLE void OnAdvanceToEnd();
    Q_INVOKABLE void OnRewindToStart();
    Q_INVOKABLE void OnNextCard();
    Q_INVOKABLE void OnPrevCard();
    Q_INVOKABLE void BackButton();
    // A click on a feature card: a two-sided one on top turns over and goes back on the stack.
    void OnFlipFeatureCard(CardView* card);
    // Dragging the top card, by the pointer's scene position: a release to the right throws it
    // onto the discard area, any other lets it return.
    Q_INVOKABLE void OnSlideStart(QPointF pointer);
    Q_INVOKABLE void OnSlideMove(QPointF pointer);
    Q_INVOKABLE void OnSlideEnd();

    QVariantList CharacterDecks() const { return _characterDecks; }
    QVariantList BookDecks() const { return _bookDecks; }
    int DeckTypeValue() const { return static_cast<int>(_deckType); }
    int DeckIndex() const { return _deckIndex; }
    int CurrentCard() const { return _cardIndex + 1; }
    int CardCount() const { return _cardCount; }
    bool StartUsable() const { return _startUsable; }
    bool BackUsable() const { return _backUsable; }
    bool ForwardUsable() const { return _forwardUsable; }
    bool EndUsable() const { return _endUsable; }
    bool Repeating() const { return static_cast<bool>(_repeat); }
    // The cards built for the deck on show, in deck order (back first).
    const std::vector<QPointer<CardView>>& DeckCards() const { return _deckCards; }
    bool Loading() const { return _loading; }
    bool Sliding() const { return static_cast<bool>(_slidingCard); }
    bool Flipping() const { return _flipping; }

signals:
    void Changed();

private:
    void StartDeckChange();
    void OnDeckLoaded(int request, DeckType type, int index);
    void UnloadOldDeck();
    void SwapDecks();
    void ConstructDeck();
    CardView* RemoveCard();
    void SetNavigation(bool start, bool back, bool forward, bool end);
    void StartRepeat(std::function<void()> step, double interval);
    void CancelRepeat();
    void FadeStack(double to, double delay);
    bool CardLifted() const { return _flipping || _slidingCard; }

    QPointer<CardStackView> _cardStack;
    QPointer<QQuickItem> _discard;
    QVariantList _characterDecks, _bookDecks;
    DeckType _deckType = DeckType::Character;
    int _deckIndex = -1;
    int _cardIndex = 0;
    DeckType _nextDeckType = DeckType::Character;
    int _nextDeckIndex = 0;
    std::vector<QPointer<CardView>> _deckCards;
    bool _holdsCharacterArt = false, _holdsBookArt = false;
    bool _holdsBacks = false;
    int _cardCount = 0;
    bool _startUsable = false, _backUsable = false, _forwardUsable = false, _endUsable = false;
    bool _loading = false;
    int _request = 0;
    int _backsWaiting = 0;
    QPointer<QAbstractAnimation> _repeat;
    QPointer<QAbstractAnimation> _fade;
    std::function<void()> _repeatStep;
    bool _leaving = false;
    QPointer<CardView> _slidingCard;
    QPointF _pointerOffset;
    bool _flipping = false;
    int _backToken = 0;
};

} // namespace zelk
