// `CardInteractions`: a card's four gestures from raw pointer events. A click picks the card, a press
// held for 0.3 s or a scroll-wheel turn of 2.5 notches zooms it, and the pointer entering or leaving
// it lets the hand lift it. A press that turned into a zoom never picks, and a press released off the
// card does neither. Scroll gestures are shared by all cards: one gesture zooms at most once, on
// whichever card it reaches the threshold, and a gesture that began before the newest card existed
// zooms nothing.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>

#include "view/cards/hold_detector.h"

namespace zelk {

class CardView;

class CardInteractions : public QObject {
    Q_OBJECT

public:
    static constexpr double HoldInterval = HoldDetector::HoldInterval;
    static constexpr double ScrollDelay = Constants::ScrollDelay;
    static constexpr double MinScrollThreshold = Constants::MinScrollThreshold;

    explicit CardInteractions(CardView* card);

    void PointerDown();
    void PointerUp(bool overCard);
    void PointerEnter();
    void PointerExit();
    // The pressed pointer slid off the card: the hold stops (a release there picks nothing).
    void PointerMovedOff();
    // One scroll event; `notches` is the vertical turn in wheel notches (120 eighths of a degree).
    void Scroll(double notches);
    // Removes every listener of the four events.
    void DetachAllEvents();

signals:
    void OnPick(zelk::CardView* card);
    void OnZoom(zelk::CardView* card);
    void OnEnter(zelk::CardView* card);
    void OnExit(zelk::CardView* card);

private:
    void StopHold();

    CardView* _cardView;
    HoldDetector* _hold;
    bool _overCard = false;
    bool _pendingClick = false;

    static inline double _lastZoom = -1e9;
    static inline double _scrollStart = 0;
    static inline double _lastScrollUpdate = -1e9;
    static inline double _netScroll = 0;
};

} // namespace zelk
