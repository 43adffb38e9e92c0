/*
 * Gives the show nodes guarded access to the session, the table, texts and sounds, and builds the
 * callback that ends a node at most once. Without a session or deck the lookups return null, false
 * or a fallback text, so nodes can call them outside a game.
 */
#include "ui/play/nodes/node_support.h"

#include "model/cards.h"
#include "model/game_state.h"
#include "model/static_data.h"
#include "session/session.h"
#include "text/localization.h"
#include "ui/play/dialogs/overlay_manager.h"
#include "ui/play/play_screen_manager.h"
#include "ui/play/table/parts_util.h"
#include "ui/play/table/table.h"

namespace zelk::nodes {

// Copies of the returned function share one flag, so they end the node once between them. The node
// must already be owned by a shared_ptr, or the weak pointer is empty and the callback does
// nothing.
std::function<void()> EndOnce(ViewStateNode& node) {
    std::weak_ptr<ViewStateNode> weak = node.weak_from_this();
    auto done = std::make_shared<bool>(false);
    return [weak, done] {
        if (*done)
            return;
        *done = true;
        // A node that is active but no longer current has already finished, so it is left alone;
        // one that has not started may still be ended.
        if (std::shared_ptr<ViewStateNode> self = weak.lock();
            self && (!self->IsActiveState() || IsCurrent(*self)))
            self->End();
    };
}

bool IsCurrent(const ViewStateNode& node) {
    ViewSequencer* sequencer = ViewSequencer::Instance();
    return sequencer && sequencer->CurrentState().get() == &node;
}

Session* CurrentSession() {
    return Session::Instance();
}

GameState* Game() {
    return Session::Instance() ? &Session::Instance()->GameState() : nullptr;
}

bool IsSpectator() {
    return Session::Instance() && Session::Instance()->CurrentLocalPlayerIdx < 0;
}

bool SplashReports() {
    return OverlayManager::SplashActionReports();
}

std::string Ui(std::string_view key) {
    return LocalizationManager::GetString(StringDomain::UI, key);
}

std::string DeckText(CharacterId id, std::string_view suffix) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    return deck
               ? LocalizationManager::GetString(StringDomain::CharDeck, deck->StringKey + std::string(suffix))
               : std::string();
}

std::string Number(CharacterId id) {
    const CharacterDeck* deck = StaticData::Get().FindDeck(id);
    // An unknown deck counts as singular.
    return deck && deck->Number >= 2 ? "Plural" : "Singular";
}

void PlayFx(FxSound sound) {
    parts::PlayFx(sound);
}

double AnimationScale() {
    return parts::AnimationScale();
}

QObject* TweenOwner() {
    if (Table* table = Table::Instance())
        return table;
    return PlayScreenManager::Instance();
}

} // namespace zelk::nodes
