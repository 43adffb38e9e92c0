/*
 * Passes the nodes' dialog and splash requests on to the play screen's overlay manager and copes
 * with its absence. Requests the player would miss go through Overlays, which logs a warning.
 * Permission changes, the removal of a splash and the showdown card look the manager up directly
 * and stay silent without one.
 */
#include "ui/play/nodes/overlay_calls.h"

#include "base/log.h"
#include "model/records.h"
#include "text/localization.h"
#include "ui/play/dialogs/overlay_manager.h"

namespace zelk::OverlayCalls {

namespace {

std::string Ui(std::string_view key) {
    return LocalizationManager::GetString(StringDomain::UI, key);
}

// The play screen's overlay manager; without one a request is logged and any callback runs at
// once, so that no node waits for a dialog that cannot come.
OverlayManager* Overlays(const char* what) {
    // The manager is looked up afresh for each request and not kept, so a call always meets the
    // current one or null.
    OverlayManager* overlays = OverlayManager::Instance();
    if (!overlays)
        Log::Warning("The play screen cannot show {0}: it has no overlay manager", what);
    return overlays;
}

} // namespace

void SplashStringMessage(const std::string& text) {
    if (OverlayManager* overlays = Overlays("a waiting message"))
        overlays->SplashStringMessage(text);
}

void UnsplashMessage() {
    if (OverlayManager* overlays = OverlayManager::Instance())
        overlays->UnsplashMessage();
}

void SplashKeyMessage(const std::string& key, std::function<void()> closed) {
    // The callback is moved only in the branch that has a manager, so it is still intact in the
    // other branch, where it runs at once to let the waiting node go on. An empty callback is
    // allowed.
    if (OverlayManager* overlays = Overlays("a notice"))
        overlays->SplashKeyMessage(key, std::move(closed));
    else if (closed)
        closed();
}

void SetCanStartShowdown(bool can) {
    if (OverlayManager* overlays = OverlayManager::Instance())
        overlays->SetCanStartShowdown(can);
}

void SetCanUseStunt(bool can) {
    if (OverlayManager* overlays = OverlayManager::Instance())
        overlays->SetCanUseStunt(can);
}

void ShowShowdownConfirmDialog() {
    if (OverlayManager* overlays = Overlays("the showdown confirmation"))
        overlays->ShowShowdownConfirmDialog();
}

// Logs nothing when the manager is missing; the result tells the caller, who can then react to a
// card that was not shown.
bool ShowShowdownOverlay() {
    OverlayManager* overlays = OverlayManager::Instance();
    if (overlays)
        overlays->ShowShowdownOverlay();
    return overlays != nullptr;
}

void ShowPickTalentOverlay(int playerIdx, std::function<void(CharacterId)> chosen) {
    if (OverlayManager* overlays = Overlays("the talent choice"))
        overlays->ShowPickTalentOverlay(playerIdx, std::move(chosen));
}

void ShowPlanningDialog(const std::string& titleKey, const std::string& body,
                        std::function<void(bool)> optOut) {
    // The title arrives as a UI key and is looked up here, while the body must already be finished
    // text.
    if (OverlayManager* overlays = Overlays("the planning notice"))
        overlays->ShowTextDialog(Ui(titleKey), body, Ui("Dialog-OK"), {}, {}, {}, {}, {}, true,
                                 std::move(optOut));
}

void ShowFireTalentOverlay(CharacterId characterId, bool canBeUsed) {
    if (OverlayManager* overlays = Overlays("the fire-talent overlay"))
        overlays->ShowFireTalentOverlay(characterId, canBeUsed);
}

void ShowPassConfirmDialog() {
    if (OverlayManager* overlays = Overlays("the pass confirmation"))
        overlays->ShowPassConfirmDialog();
}

void ShowFirstTurnDialog(std::function<void(const std::vector<Turn>&)> ok) {
    // The wrapper owns the callback for as long as the dialog keeps it, and lets a caller pass an
    // empty one: OK then does nothing further.
    if (OverlayManager* overlays = Overlays("the choice of who goes first"))
        overlays->ShowCharacterSelectDialog(Ui("Play-Select-Character-Title"), Ui("Play-Who-Goes-First"),
                                            true, true, 1, 1,
                                            [ok = std::move(ok)](const std::vector<Turn>& turns) {
                                                if (ok)
                                                    ok(turns);
                                            },
                                            true, {});
}

} // namespace zelk::OverlayCalls
