/*
 * Ties Qt's lookup ids to our numbers and our numbers to callbacks, so an answer from Qt finds its
 * caller through both maps. A missing callback marks a lookup as cancelled; its Qt entry stays
 * until the answer comes. Answers wait in a queue, and callbacks run from `Update` alone.
 */
#include "net/host_name_resolver.h"

#include "net/net_addresses.h"

#include <QHostInfo>

namespace zelk {

HostNameResolver::HostNameResolver(QObject* parent) : QObject(parent) {}

// Qt drops the answers of lookups whose receiver is gone, so pending ones need no abort.
HostNameResolver::~HostNameResolver() = default;

int HostNameResolver::Resolve(const std::string& name, Callback done) {
    int lookup = _nextLookup++;
    _callbacks[lookup] = std::move(done);
    int qtId = QHostInfo::lookupHost(QString::fromStdString(name), this, &HostNameResolver::OnLookedUp);
    _qtToLookup[qtId] = lookup;
    return lookup;
}

// The lookup runs on and its answer is dropped when it comes (aborting one leaks inside Qt).
void HostNameResolver::Cancel(int lookup) {
    _callbacks.erase(lookup);
    std::erase_if(_answers, [&](const Answer& answer) { return answer.Lookup == lookup; });
}

void HostNameResolver::OnLookedUp(const QHostInfo& info) {
    auto found = _qtToLookup.find(info.lookupId());
    if (found == _qtToLookup.end())
        return;
    Answer answer{found->second, {}, {}};
    _qtToLookup.erase(found);
    if (!_callbacks.contains(answer.Lookup))
        return; // cancelled
    if (info.error() == QHostInfo::NoError) {
        for (const QHostAddress& address : info.addresses())
            answer.Addresses.push_back(AddressText(address));
        // A lookup can succeed without an address; naming that an error means a callback without
        // an error has at least one address.
        if (answer.Addresses.empty())
            answer.Error = "HostNotFound";
    } else {
        answer.Error = info.error() == QHostInfo::HostNotFound ? "HostNotFound" : "Other";
    }
    _answers.push_back(std::move(answer));
}

void HostNameResolver::Update() {
    // A callback may cancel lookups still queued, which shortens the queue below this count; hence
    // the empty check.
    std::size_t count = _answers.size();
    for (std::size_t i = 0; i < count && !_answers.empty(); ++i) {
        Answer answer = std::move(_answers.front());
        _answers.pop_front();
        auto callback = _callbacks.find(answer.Lookup);
        if (callback == _callbacks.end())
            continue;
        // Taken out before the call, so the callback may itself use `Resolve` or `Cancel`, and
        // `Pending` no longer counts it.
        Callback done = std::move(callback->second);
        _callbacks.erase(callback);
        done(answer.Addresses, answer.Error);
    }
}

} // namespace zelk
