// Host-name lookups for the join screens, without blocking the frame.
//
// `Resolve` starts a lookup and returns its number; the answer is queued when it arrives and handed
// to its callback by the next `Update`, on the main thread: every IPv4 and IPv6 address of the name
// in the order the system gives them, or a reason ("HostNotFound" for a name that does not exist,
// "Other" for anything else). A numeric address resolves to itself. `Cancel` drops a lookup's answer.
#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QHostInfo;

namespace zelk {

class HostNameResolver : public QObject {
    Q_OBJECT

public:
    using Callback = std::function<void(const std::vector<std::string>& addresses, const std::string& error)>;

    explicit HostNameResolver(QObject* parent = nullptr);
    ~HostNameResolver() override;

    int Resolve(const std::string& name, Callback done);
    void Cancel(int lookup);
    bool Pending() const { return !_callbacks.empty(); }

    // Once a frame: raises the answers that have arrived.
    void Update();

private:
    struct Answer {
        int Lookup;
        std::vector<std::string> Addresses;
        std::string Error;
    };

    void OnLookedUp(const QHostInfo& info);

    std::map<int, Callback> _callbacks; // by lookup number
    std::map<int, int> _qtToLookup;     // Qt's lookup id to ours
    std::deque<Answer> _answers;
    int _nextLookup = 1;
};

} // namespace zelk
