// The small users of the game-service client: the internet game search, the news cache and the
// bug report upload.
//
// `InternetDiscovery` posts its search every `UpdateInterval` seconds and raises each good answer
// from `Update`. `News` asks at most once every 30 minutes; an answer that cannot be read keeps the
// items of the last good one. `BugReportUpload::Transmit` hands back a ticket: the answer reaches
// the callback only while the ticket lives, so a report the player walked away from can never pass
// its late answer off as the next one's.
#pragma once

#include "base/signal.h"
#include "net/net_log.h"
#include "net/service_records.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelk {

class GameServer;

class InternetDiscovery {
public:
    explicit InternetDiscovery(GameServer& server);
    ~InternetDiscovery();
    static InternetDiscovery* Instance();

    double UpdateInterval = 10;
    Signal<const std::vector<InternetAdvertiseMessage>&> OnServerInformation;
    NetLogger Log;

    bool DiscoverServers(const std::string& gameId, const std::optional<std::vector<int>>& books,
                         int minPlayers, int maxPlayers);
    void StopDiscovery();
    bool Searching() const { return _isClient; }
    const std::string& Payload() const { return _discoverPayload; }
    // Once a frame, with the frame time.
    void Update(double frameTime);

private:
    void Post();

    GameServer& _server;
    bool _isClient = false;
    bool _routine = false;
    double _untilPost = 0;
    std::string _discoverPayload;
    std::shared_ptr<std::vector<ReceivedAdvert>> _received = std::make_shared<std::vector<ReceivedAdvert>>();
};

class News {
public:
    static constexpr qint64 RefreshIntervalSeconds = qint64{30} * 60;

    static void GetNews(bool force);
    static Signal<const std::vector<NewsItem>&>& NewsReceived();
    static const std::optional<NewsResult>& Cached();
    // For tests: the clock and the time of the last answer.
    static std::function<QDateTime()> Now;
    static void Reset();
};

class BugReportUpload {
public:
    using Complete = std::function<void(bool ok, int issueId)>;
    // Posts the report's JSON to the service; `done` runs once with the answer while the ticket lives.
    [[nodiscard]] static Connection Transmit(const std::string& reportJson, Complete done);
};

} // namespace zelk
