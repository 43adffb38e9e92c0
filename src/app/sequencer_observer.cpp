/*
 * Records a running play session so that a bug report can show what led up to it. The constructor
 * hooks the play sequencer and the bridge, whose callbacks append names as events arrive, while
 * Update compares the target rows with the previous frame. Feed hands out closures that read the
 * current instance whenever a report asks.
 */
#include "app/sequencer_observer.h"

#include "base/log.h"
#include "base/record.h"
#include "flow/messages.h"
#include "model/static_data.h"
#include "play/play_sequencer.h"
#include "session/bridge.h"
#include "session/session.h"
#include "text/localization.h"

namespace zelk {

namespace {
SequencerObserver* TheObserver = nullptr;
} // namespace

SequencerObserver::SequencerObserver(Session& session) : _session(session) {
    if (TheObserver)
        Log::Error("Multiple SequencerObserver instances detected!");
    TheObserver = this;
    Messages.reserve(16384);
    Play.Attach(session.PlaySequencer());
    _bridge = session.Bridge();
    if (_bridge)
        _messageObserver = _bridge->AddObserver(
            [this](const IPayload& payload) { Messages.emplace_back(MessageIdName(payload.Id())); });
}

SequencerObserver::~SequencerObserver() {
    Detach();
    // An observer that a newer one replaced must leave the newer one's pointer alone.
    if (TheObserver == this)
        TheObserver = nullptr;
}

SequencerObserver* SequencerObserver::Instance() {
    return TheObserver;
}

void SequencerObserver::Detach() {
    Play.Detach();
    if (_bridge)
        _bridge->RemoveObserver(_messageObserver);
    // Clearing the pointer makes a second Detach, such as the destructor's, skip the removal.
    _bridge = nullptr;
}

void SequencerObserver::Update() {
    if (!Play.Attached())
        return;
    Play.Update();
    CheckRow(0, UpperRowCards, "upper");
    CheckRow(1, LowerRowCards, "lower");
    // The flag is raised only after both rows are checked, so an opening frame that fills upper
    // slot 0 and lower slot 3 together logs nothing. It is never lowered again.
    for (const auto& row : _held)
        for (bool held : row)
            _isInitialized = _isInitialized || held;
}

void SequencerObserver::CheckRow(int row, std::array<std::string, 6>& titles, const char* name) {
    const GameState& game = _session.GameState();
    const BookDeck* book = StaticData::Get().FindBook(game.BookId);
    for (int slot = 0; slot < 6; ++slot) {
        const TargetState* target = game.GetTargetState(row, slot);
        bool held = target != nullptr;
        auto& before = _held[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)];
        // The opening table is laid in one frame; after it, a card appears only where one was.
        if (_isInitialized && held && !before)
            Log::Error("Card in {0} row slot {1} is suddenly not empty.", name, slot);
        before = held;
        std::string& title = titles[static_cast<std::size_t>(slot)];
        // Without a book the title is blank although the slot still counts as held.
        if (!held || !book)
            title.clear();
        else
            title = LocalizationManager::GetString(StringDomain::BookDeck,
                                                   book->StringKey + "-Card-" +
                                                       std::to_string(target->CardId) + "-Title");
    }
}

void SequencerObserver::Feed(BugReportSources& sources) const {
    // The closures capture nothing and look the instance up on each call, so they can outlive this
    // observer and then return empty data.
    sources.PlayState = [] { return TheObserver ? TheObserver->Play.Data : SequencerData{}; };
    sources.ViewState = [] {
        return TheObserver && TheObserver->ViewState ? TheObserver->ViewState() : SequencerData{};
    };
    sources.Messages = [] { return TheObserver ? TheObserver->Messages : std::vector<std::string>{}; };
}

} // namespace zelk
