/*
 * Puts three small services on top of `GameServer`: a repeating game search, a news cache and a
 * one-off bug report. Search and report answers may arrive after the asker has gone, so their
 * callbacks hold weak pointers and drop what comes too late. Search answers wait in a queue until
 * `Update` raises them. News lives in one process-wide cache that subscribes itself to the current
 * `GameServer` when news is requested.
 */
#include "net/online_services.h"

#include "base/log.h"
#include "net/game_server.h"

#include <QTimer>

namespace zelk {

// ---- internet game search ----

namespace {
// The first instance holds this slot until it is destroyed. A second one logs an error and can
// still search, but `Instance` does not return it, not even after the first has gone.
InternetDiscovery* discoveryInstance = nullptr;
}

InternetDiscovery::InternetDiscovery(GameServer& server) : _server(server) {
    if (discoveryInstance)
        Log::Error("More than one InternetDiscovery instance");
    else
        discoveryInstance = this;
}

InternetDiscovery::~InternetDiscovery() {
    // A second instance must not clear the slot of the first.
    if (discoveryInstance == this)
        discoveryInstance = nullptr;
    // Answers still under way find the queue without its owner and are dropped.
    _received.reset();
}

InternetDiscovery* InternetDiscovery::Instance() {
    return discoveryInstance;
}

bool InternetDiscovery::DiscoverServers(const std::string& gameId,
                                        const std::optional<std::vector<int>>& books, int minPlayers,
                                        int maxPlayers) {
    _isClient = true;
    DiscoverRequestInfo info;
    if (books)
        info.books = *books;
    info.min_players = minPlayers;
    info.max_players = maxPlayers;
    info.game_id = gameId;
    _discoverPayload = ToJson(info);
    // The first call posts at once. A call during a running search just replaces the payload, so
    // the new criteria go out with the next scheduled post.
    if (!_routine) {
        _routine = true;
        Post();
        _untilPost = UpdateInterval;
    }
    return true;
}

// A request already under way is not cancelled; its answer is still queued and raised by `Update`.
void InternetDiscovery::StopDiscovery() {
    if (!_isClient)
        return;
    _isClient = false;
    _routine = false;
}

// The callbacks capture the queue weakly and a copy of the logger instead of `this`, since they
// may run after this object is destroyed.
void InternetDiscovery::Post() {
    std::weak_ptr<std::vector<ReceivedAdvert>> queue = _received;
    NetLogger log = Log;
    _server.PostRequest(
        "/staging/find/1", _discoverPayload,
        [queue, log](const std::string& body) {
            ReceivedAdvert advert;
            ReadErrors errors = FromJson(body, advert);
            if (!errors.Empty()) {
                log("EXCEPTION: {0}\n{1}", errors.Text(), "");
                log("Original: {0}", body);
                return;
            }
            // A readable answer that reports failure is dropped without a log line.
            if (!advert.ok)
                return;
            if (auto received = queue.lock())
                received->push_back(std::move(advert));
        },
        [log](bool networkError, std::int64_t status) {
            if (networkError)
                log("ERROR: Discover error");
            else
                log("ERROR: HTTP response {0}", status);
        });
}

void InternetDiscovery::Update(double frameTime) {
    if (_routine) {
        _untilPost -= frameTime;
        if (_untilPost <= 0) {
            Post();
            // Restarted, not added to: with an interval of 10, a frame time of 25 gives one post
            // and then a full 10 seconds of waiting, not a burst.
            _untilPost = UpdateInterval;
        }
    }
    // Runs even when the search is stopped. Each answer leaves the queue before it is raised, and
    // is discarded if nobody listens.
    for (std::size_t count = _received->size(); count > 0 && !_received->empty(); --count) {
        ReceivedAdvert advert = std::move(_received->front());
        _received->erase(_received->begin());
        if (!OnServerInformation.Empty())
            OnServerInformation(advert.games);
    }
}

// ---- news ----

namespace {

struct NewsCache {
    QDateTime LastLoaded;
    std::optional<NewsResult> Items;
    Connection Registration;
    GameServer* RegisteredWith = nullptr;
    Signal<const std::vector<NewsItem>&> Received;
};

// A function-local static is built on first use, so other static initializers can call in here
// without depending on their order.
NewsCache& Cache() {
    static NewsCache cache;
    return cache;
}

} // namespace

std::function<QDateTime()> News::Now = [] { return QDateTime::currentDateTime(); };

Signal<const std::vector<NewsItem>&>& News::NewsReceived() {
    return Cache().Received;
}

const std::optional<NewsResult>& News::Cached() {
    return Cache().Items;
}

// Forgets the items, their time and the server subscription, but keeps the listeners of
// `NewsReceived`.
void News::Reset() {
    NewsCache& cache = Cache();
    cache.LastLoaded = QDateTime();
    cache.Items.reset();
    cache.Registration.Disconnect();
    cache.RegisteredWith = nullptr;
}

void News::GetNews(bool force) {
    GameServer* server = GameServer::Instance();
    if (!server)
        return;
    NewsCache& cache = Cache();
    // Subscribes once per `GameServer` object rather than on each request; a different object gets
    // a new subscription.
    if (cache.RegisteredWith != server) {
        cache.RegisteredWith = server;
        cache.Registration = server->NewsReceived.Connect([](const std::string& text) {
            NewsCache& answered = Cache();
            NewsResult result;
            if (!FromJson(text, result).Empty()) {
                // A bad answer keeps what the last good one said.
                Log::Warning("The news could not be read");
                return;
            }
            answered.Items = std::move(result);
            // Only a readable answer moves the time, so after a failure the next `GetNews` asks
            // again without waiting out the interval.
            answered.LastLoaded = Now();
            if (!answered.Received.Empty())
                answered.Received(answered.Items->Items);
        });
    }
    // The limit is inclusive: 1800 seconds after the last good answer the cache still stands, at
    // 1801 a request goes out. Returning here raises no signal; `Cached` has the items.
    if (!force && cache.LastLoaded.isValid() && cache.LastLoaded.secsTo(Now()) <= RefreshIntervalSeconds)
        return;
    server->GetNews();
}

// ---- bug report upload ----

Connection BugReportUpload::Transmit(const std::string& reportJson, Complete done) {
    // The returned ticket keeps the callback alive, while the request handlers hold it weakly.
    // Releasing the ticket therefore silences the answer without cancelling the request.
    auto live = std::make_shared<Complete>(std::move(done));
    std::weak_ptr<Complete> weak = live;
    GameServer* server = GameServer::Instance();
    if (!server) {
        // The form still hears an answer, in a later turn of the event loop as from the service.
        Log::Warning("No game service client for the bug report");
        QTimer::singleShot(0, [weak] {
            if (auto callback = weak.lock())
                (*callback)(false, -1);
        });
        return Connection([live]() mutable { live.reset(); });
    }
    server->PostRequest(
        "/bug_report/1", reportJson,
        [weak](const std::string& body) {
            Log::Info("Bug report result: {0}", body);
            // The lock keeps the callback alive for the whole call, even if the callback itself
            // releases the ticket.
            auto callback = weak.lock();
            if (!callback)
                return;
            BugReportResponse answer;
            if (FromJson(body, answer).Empty())
                (*callback)(answer.ok, answer.result.issue_id);
            else
                (*callback)(false, -1);
        },
        [weak](bool, std::int64_t) {
            if (auto callback = weak.lock())
                (*callback)(false, -1);
        });
    return Connection([live]() mutable { live.reset(); });
}

} // namespace zelk
