// Small pieces the show nodes share: the callback that ends a node once, the silent-splash rule,
// the running game and this device's seat, sounds, and texts by key.
//
// A show node hands its end to an animation, a splash or a dialog. That callback may come after the
// node was ended some other way (its play node, the screen going), or twice (a tween cancelled and
// completed); `EndOnce` makes every such call after the first do nothing, and never keeps the node
// alive by itself.
#pragma once

#include "app/sound_libraries.h"
#include "model/enums.h"
#include "view/view_sequencer.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zelk {

class GameState;
class Session;

namespace nodes {

// Ends `node` on the first call; later calls, and calls once the node has ended some other way or
// is gone, do nothing.
std::function<void()> EndOnce(ViewStateNode& node);
// True while `node` is the running sequencer's current node.
bool IsCurrent(const ViewStateNode& node);

// The running game and session, or none outside a game.
Session* CurrentSession();
GameState* Game();
// True on a device that watches without a seat.
bool IsSpectator();
// The action and message reports close by themselves here (see `OverlayManager::SplashActionReports`).
bool SplashReports();

std::string Ui(std::string_view key);
// A character-deck text of `id`: its `StringKey` followed by `suffix` ("-Name", "-Nickname").
std::string DeckText(CharacterId id, std::string_view suffix);
// "Singular" for a deck of one person, "Plural" otherwise.
std::string Number(CharacterId id);

void PlayFx(FxSound sound);
double AnimationScale();

// The object that owns the nodes' delayed calls and tweens: the table, else the play screen.
QObject* TweenOwner();

} // namespace nodes
} // namespace zelk
