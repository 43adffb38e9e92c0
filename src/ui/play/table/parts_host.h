// `TablePartsHost`: what the parts of the table (the hand, the distributor, the focus layer, the
// feature cards) ask of the table that holds them. The table implements it and installs itself
// while it lives; a test installs a small recording host. Keeping this seam narrow lets each part
// be built and tested without the whole table, and keeps the parts from including the table.
//
// `PlayTutorialHooks`: the tutorial's reach into the table's parts. Each hook is empty outside the
// tutorial, so the parts test `if (hook)` and otherwise behave as in a game.
#pragma once

#include "model/enums.h"

#include <QtCore/QString>

#include <functional>

class QQuickItem;

namespace zelk {

class ActionCardView;
class FocusLayer;
class TargetBoard;
struct TargetState;

class TablePartsHost {
public:
    virtual ~TablePartsHost();
    // The installed table, or none.
    static TablePartsHost* Instance() { return _instance; }
    static void Install(TablePartsHost* host) { _instance = host; }

    // Where drawn cards appear and removed cards fly to.
    virtual QQuickItem* DrawCardStart() = 0;
    virtual zelk::FocusLayer* FocusLayer() = 0;
    virtual zelk::TargetBoard* TargetBoard() = 0;
    // Hides the option buttons of the focused hand card.
    virtual void ReleaseCardOptions() = 0;
    // Raise the select and cancel intents of a hand card.
    virtual void OnSelectHandCard(ActionCardView* card, bool canPlay) = 0;
    virtual void OnDeselectHandCard(ActionCardView* card) = 0;
    // A click on the focus shade: the selected hand card is picked again.
    virtual void OnFocusLayerClick() = 0;

    // Prompt furniture used by the hit distributor.
    virtual void HighlightValidTargets(std::function<TargetValidity(const TargetState&)> check,
                                       bool insufficientFate) = 0;
    virtual void ShowInstructionsWithString(const QString& text) = 0;
    virtual void HideInstructions() = 0;
    // The Done prompt button, at the top of the screen.
    virtual void ShowDonePromptButton() = 0;
    virtual void HidePromptButton() = 0;
    // Clears the target highlights and the focus.
    virtual void EndPromptForATarget() = 0;

private:
    static inline TablePartsHost* _instance = nullptr;
};

struct PlayTutorialHooks {
    // A user event of the table ("Select", "Deselect", "Click", "Showdown").
    static inline std::function<void(const char* trigger)> Trigger;
    // Registers (withdraws) a scene element under a key.
    static inline std::function<void(const QString& key, QQuickItem* element)> RegisterElement;
    static inline std::function<void(const QString& key, QQuickItem* element)> UnregisterElement;
    // The current step waits for a card zoom: picks are ignored meanwhile.
    static inline std::function<bool()> WaitingForZoom;

    static bool Exists() { return static_cast<bool>(Trigger); }
};

} // namespace zelk
