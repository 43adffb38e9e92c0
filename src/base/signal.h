// Signals: a list of callbacks that an owner raises, and connections that end themselves.
//
// A `Connection` disconnects when destroyed, so a listener that dies stops listening. Callbacks
// may connect or disconnect (themselves included) while the signal is being raised: those added
// during a raise are called from the next raise on, those removed are not called again.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zelk {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _disconnect = std::exchange(other._disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto disconnect = std::exchange(_disconnect, nullptr))
            disconnect();
    }
    bool Connected() const { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection Connect(Callback callback) {
        auto slot = std::make_shared<Slot>(Slot{std::move(callback), true});
        _slots->push_back(slot);
        std::weak_ptr<Slots> slotList = _slots;
        std::weak_ptr<Slot> weakSlot = slot;
        return Connection([slotList, weakSlot] {
            auto list = slotList.lock();
            auto target = weakSlot.lock();
            if (!list || !target)
                return;
            target->Alive = false;
            std::erase(*list, target);
        });
    }

    void operator()(Args... arguments) const {
        auto snapshot = *_slots;
        for (const auto& slot : snapshot)
            if (slot->Alive)
                slot->Call(arguments...);
    }

    bool Empty() const { return _slots->empty(); }

private:
    struct Slot {
        Callback Call;
        bool Alive;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<Slots> _slots = std::make_shared<Slots>();
};

} // namespace zelk
