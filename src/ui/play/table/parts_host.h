// `TablePartsHost`: what the parts of the table (the hand, the distributor, the focus layer, the
// feature cards) ask of the table that holds them. The table implements it and installs itself
// while it lives; a test installs a small recording host. Keeping this seam narrow lets each part
// be built and tested without the whole table, and keeps the parts from including the table.
//
// The tutorial reaches the parts through its element registry (view/tutorial_registry.h), whose
// calls do nothing outside a tutorial.
#pragma once

#include "model/enums.h"
#include "view/tutorial_registry.h"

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

} // namespace zelk
