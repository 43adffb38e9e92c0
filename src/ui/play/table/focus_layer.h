// The focus layer lifts chosen elements (the selected hand card, valid targets, prompt widgets)
// above a dimming shade while the player must choose; a click on the shade picks the selected hand
// card again. `ActionCardOptions` are the buttons attached to the selected hand card: the roll
// buttons that lock it and roll its dice, the discard-for-fate button, and the readouts of the
// locked card's dice. Both are parts of the table, which calls them from its focus, highlight and
// prompt operations.
#pragma once

#include "model/enums.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <functional>
#include <map>

class QAbstractAnimation;

namespace zelk {

class ActionCard;
class ActionCardView;
class CardView;

class FocusShade : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr double ShadeAlpha = 0.8;
    static constexpr double FadeTime = 0.3;
    explicit FocusShade(QQuickItem* parent = nullptr);
    void Show();
    void Hide(std::function<void()> callback);
    Q_INVOKABLE void OnPointerClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QAbstractAnimation> _fade;
    std::function<void()> _pendingCompletion;
};

class FocusLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zelk::FocusShade* focusShade READ Shade WRITE SetShade NOTIFY Changed)
    Q_PROPERTY(bool focusActive READ FocusActive WRITE SetFocusActive NOTIFY Changed)

public:
    explicit FocusLayer(QQuickItem* parent = nullptr);
    void FocusElement(QQuickItem* element);
    void FocusElement(CardView* card);
    void UnfocusElement(QQuickItem* element);
    void UnfocusElement(CardView* card);
    void UnfocusElements();
    bool FocusActive() const { return _focusActive; }
    void SetFocusActive(bool active);
    FocusShade* Shade() const { return _focusShade; }
    void SetShade(FocusShade* shade);
    bool IsFocused(QQuickItem* element) const;
    int FocusedCount() const { return static_cast<int>(_focusedElements.size()); }

signals:
    void Changed();

private:
    void Release();
    QPointer<FocusShade> _focusShade;
    bool _focusActive = false;
    std::map<QQuickItem*, std::pair<QPointer<QQuickItem>, QPointer<QQuickItem>>> _focusedElements;
};

class ActionCardOptions : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool rollFateVisible READ RollFateVisible NOTIFY Changed)
    Q_PROPERTY(bool rollHitsVisible READ RollHitsVisible NOTIFY Changed)
    Q_PROPERTY(bool rollCluesVisible READ RollCluesVisible NOTIFY Changed)
    Q_PROPERTY(bool rollRangeVisible READ RollRangeVisible NOTIFY Changed)
    Q_PROPERTY(bool rollTargetsVisible READ RollTargetsVisible NOTIFY Changed)
    Q_PROPERTY(bool discardVisible READ DiscardVisible NOTIFY Changed)
    Q_PROPERTY(bool fateReadoutVisible READ FateReadoutVisible NOTIFY Changed)
    Q_PROPERTY(bool valueReadoutVisible READ ValueReadoutVisible NOTIFY Changed)
    Q_PROPERTY(bool rangeReadoutVisible READ RangeReadoutVisible NOTIFY Changed)
    Q_PROPERTY(bool targetReadoutVisible READ TargetReadoutVisible NOTIFY Changed)
    Q_PROPERTY(QString fateReadout READ FateReadout NOTIFY Changed)
    Q_PROPERTY(QString valueReadout READ ValueReadout NOTIFY Changed)
    Q_PROPERTY(QString rangeReadout READ RangeReadout NOTIFY Changed)
    Q_PROPERTY(QString targetReadout READ TargetReadout NOTIFY Changed)
    Q_PROPERTY(QVariantList bounce READ Bounce NOTIFY BounceChanged)

public:
    enum Button { Fate, Hits, Clues, Range, Targets, DiscardButton, ButtonCount };
    enum Readout { FateReadoutIdx, ValueReadoutIdx, RangeReadoutIdx, TargetReadoutIdx, ReadoutCount };

    explicit ActionCardOptions(QQuickItem* parent = nullptr);
    void AttachToCard(ActionCardView* cardView, bool cardIsPlayable, bool asIfLocked);
    // Where options of `options` size stand beside `card` (both in the coordinates of `space`):
    // right of it, or left where the right has no room, centred on its middle, within the space.
    static QPointF BesideCard(const QRectF& card, const QSizeF& options, const QSizeF& space);
    Q_INVOKABLE void Hide();
    Q_INVOKABLE void RollFate();
    Q_INVOKABLE void RollHits();
    Q_INVOKABLE void RollClues();
    Q_INVOKABLE void RollRange();
    Q_INVOKABLE void RollTargets();
    Q_INVOKABLE void Discard();
    void ShowDiceRolls(bool ignoreFate);
    void BounceDice();

    bool ButtonShown(Button b) const { return _shown[b]; }
    bool ReadoutShown(Readout r) const { return _readoutShown[r]; }
    bool ActionsEnabled() const { return _actionsEnabled; }
    // The card's lock or its discard has gone out since the options were attached to it: the card
    // is the play node's now, no longer the player's to put back or to play otherwise.
    bool LockSent() const { return _lockSent; }
    bool DiscardSent() const { return _discardSent; }
    bool RollFateVisible() const { return _shown[Fate]; }
    bool RollHitsVisible() const { return _shown[Hits]; }
    bool RollCluesVisible() const { return _shown[Clues]; }
    bool RollRangeVisible() const { return _shown[Range]; }
    bool RollTargetsVisible() const { return _shown[Targets]; }
    bool DiscardVisible() const { return _shown[DiscardButton]; }
    bool FateReadoutVisible() const { return _readoutShown[FateReadoutIdx]; }
    bool ValueReadoutVisible() const { return _readoutShown[ValueReadoutIdx]; }
    bool RangeReadoutVisible() const { return _readoutShown[RangeReadoutIdx]; }
    bool TargetReadoutVisible() const { return _readoutShown[TargetReadoutIdx]; }
    QString FateReadout() const { return _readout[FateReadoutIdx]; }
    QString ValueReadout() const { return _readout[ValueReadoutIdx]; }
    QString RangeReadout() const { return _readout[RangeReadoutIdx]; }
    QString TargetReadout() const { return _readout[TargetReadoutIdx]; }
    // Scale of each roll button while it bounces (1 at rest).
    QVariantList Bounce() const;

    // The discard confirmation (the overlay manager's); none: discards go at once.
    static inline std::function<void(zelk::CharacterId actor, zelk::CharacterId deck, int card,
                                     std::function<void()> confirm)>
        ShowConfirmDiscardDialog;

signals:
    void Changed();
    void BounceChanged();

private:
    void LockCard();
    void DoDiscard();
    const ActionCard* Card() const;

    bool _shown[ButtonCount] = {};
    bool _readoutShown[ReadoutCount] = {};
    QString _readout[ReadoutCount];
    double _bounce[ButtonCount] = {1, 1, 1, 1, 1, 1};
    zelk::CharacterId _deckId = zelk::CharacterId::Undefined;
    int _cardId = -1;
    bool _actionsEnabled = false;
    bool _lockSent = false;
    bool _discardSent = false;
};

} // namespace zelk
