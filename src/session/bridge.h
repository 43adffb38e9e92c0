// The bridge: how every player's moves reach every device of a game, in one order.
//
// A view node, dialog or lobby screen acts by `BroadcastMessage`; the bridge of the game type carries
// the payload to the peers and, where the game type needs it, to this device's own incoming queue.
// Once a frame the session calls `HandleIncomingMessages`, which offers queued payloads one at a time
// to the observers, then the host role, then the guest role, then the current play node. The first
// taker ends the call, so at most one payload is applied a frame and every peer applies the same
// moves in the same order; a payload nobody takes is logged and dropped.
//
// Between the hand-over of a game to the session and the start of play, nothing can take a move yet
// (the play screen is still loading, and has not begun to listen for disconnects). So while the
// bridge holds for play, the moves and disconnects are kept aside, unseen, and go back to the front
// of the queue, in order, when play starts. Staging payloads still reach their role meanwhile.
//
// `StandaloneBridge` is the loopback of local games: it queues every payload for this device and
// leaves the player index as the sender gave it. Network bridges stamp the sender's seat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zelk {

class Guest;
class Host;
class IPayload;

class Bridge {
public:
    using Observer = std::function<void(const IPayload&)>;

    Bridge();
    virtual ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // Sends the payload to every peer and, as the bridge requires, queues it for this device. The
    // result is the bridge's message number, 0 where it numbers nothing.
    virtual std::uint32_t BroadcastMessage(std::shared_ptr<IPayload> payload) = 0;
    // Moves what the transport received into the incoming queue (main thread, once a frame).
    virtual void UnpackMessages() {}
    // Drops the roles and the observers; subclasses close their transport first, then call this.
    virtual void Shutdown();

    // The staging role of this device: a bridge has a host role or a guest role, never both.
    zelk::Host* Host() const { return _host.get(); }
    zelk::Guest* Guest() const { return _guest.get(); }
    // The host role reads the current session's game record when it is made.
    zelk::Host& InitializeHost();
    zelk::Guest& InitializeGuest();

    // Observers see every dequeued payload first, taken or not; the returned number removes one.
    int AddObserver(Observer observer);
    void RemoveObserver(int id);

    // Delivers at most one payload (see the file comment).
    void HandleIncomingMessages();

    // Keeps moves and disconnects aside until `ReleaseForPlay` puts them back in front of the queue.
    void HoldForPlay() { _holding = true; }
    void ReleaseForPlay();
    bool HoldingForPlay() const { return _holding; }
    std::size_t HeldCount() const { return _heldPayloads.size(); }
    std::size_t IncomingCount() const { return _incomingPayloads.size(); }

    // Writes every dequeued payload's class to the developer log.
    bool LogMessages = false;

protected:
    // For subclasses: a payload for this device, behind those already queued.
    void QueueIncoming(std::shared_ptr<IPayload> payload);

private:
    bool KeptForPlay(const IPayload& payload) const;

    std::deque<std::shared_ptr<IPayload>> _incomingPayloads;
    std::deque<std::shared_ptr<IPayload>> _heldPayloads;
    std::unique_ptr<zelk::Host> _host;
    std::unique_ptr<zelk::Guest> _guest;
    std::vector<std::pair<int, Observer>> _messageObservers;
    int _nextObserverId = 1;
    bool _holding = false;
};

// The loopback of solitaire, hotseat, tutorial and resumed games.
class StandaloneBridge : public Bridge {
public:
    std::uint32_t BroadcastMessage(std::shared_ptr<IPayload> payload) override;
};

} // namespace zelk
