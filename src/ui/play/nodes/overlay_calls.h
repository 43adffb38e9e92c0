// What the view nodes of this folder ask of the play screen's overlay manager, in one place.
//
// The overlay manager shows the play-screen dialogs one at a time; these calls are the few the
// turn and target nodes make. Gathering them here keeps the nodes readable and lets the nodes be
// tested without dialogs: a test installs `OverlayCalls::Hooks` and sees each request.
#pragma once

#include "model/enums.h"

#include <functional>
#include <string>
#include <vector>

namespace zelk {
struct Turn;
}

namespace zelk::OverlayCalls {

// A splash that stays up (`SplashStringMessage` without a callback) and its removal.
void SplashStringMessage(const std::string& text);
void UnsplashMessage();
// A splash of a UI key that closes by itself, then calls `closed`.
void SplashKeyMessage(const std::string& key, std::function<void()> closed);
// The permissions of the showdown button and the character dialog's stunt button.
void SetCanStartShowdown(bool can);
void SetCanUseStunt(bool can);
void ShowShowdownConfirmDialog();
// The showdown card with its start button; false when there is no overlay manager to show it.
bool ShowShowdownOverlay();
// The chosen character goes to `chosen`.
void ShowPickTalentOverlay(int playerIdx, std::function<void(CharacterId)> chosen);
// The planning notice: title, body, one OK button, and the opt-out box's change callback.
void ShowPlanningDialog(const std::string& titleKey, const std::string& body,
                        std::function<void(bool)> optOut);
void ShowFireTalentOverlay(CharacterId characterId, bool canBeUsed);
void ShowPassConfirmDialog();
// Who goes first: one character of any seat; OK hands the choice over.
void ShowFirstTurnDialog(std::function<void(const std::vector<Turn>&)> ok);

} // namespace zelk::OverlayCalls
