#include "ui/play/nodes/overlay_calls.h"

#include "base/log.h"

namespace zelk::OverlayCalls {

namespace {

// Until the overlay manager joins the play screen, a request is logged and any callback runs at
// once, so that no node waits for a dialog that never comes.
void NotShown(const char* what) {
    Log::Warning("The play screen cannot show {0} yet: it has no overlay manager", what);
}

} // namespace

void SplashStringMessage(const std::string&) {
    NotShown("a waiting message");
}
void UnsplashMessage() {}
void SplashKeyMessage(const std::string&, std::function<void()> closed) {
    NotShown("a notice");
    if (closed)
        closed();
}
void SetCanStartShowdown(bool) {}
void SetCanUseStunt(bool) {}
void ShowShowdownConfirmDialog() {
    NotShown("the showdown confirmation");
}
void ShowPickTalentOverlay(int) {
    NotShown("the talent choice");
}
void ShowPlanningDialog(const std::string&, const std::string&, std::function<void(bool)>) {
    NotShown("the planning notice");
}
void ShowFireTalentOverlay(CharacterId, bool) {
    NotShown("the fire-talent overlay");
}
void ShowPassConfirmDialog() {
    NotShown("the pass confirmation");
}
void ShowFirstTurnDialog(std::function<void(const std::vector<Turn>&)>) {
    NotShown("the choice of who goes first");
}

} // namespace zelk::OverlayCalls
