// The records the game service and its account site answer with, and the relay's envelope.
//
// Answers are read by field name onto the defaults below, so a field the answer lacks keeps its
// empty value; a field of the wrong type makes the answer unreadable, and the request that waited
// for it takes its error path. The envelope's members travel in the order I, C, P.
#pragma once

#include "base/record.h"

#include <string>
#include <vector>

namespace zelk {

struct GameServerConfigResponse {
    std::string version;
    std::string url;
    std::string socketAddress;
};
BOOST_DESCRIBE_STRUCT(GameServerConfigResponse, (), (version, url, socketAddress))

struct GameCodeResponse {
    std::string redirectURI;
    std::string response_type;
    std::string client_id;
    std::string expires;
    std::string scope;
    std::string state;
    std::string login_code;
    std::string signature;
    std::string authServerURI;
};
BOOST_DESCRIBE_STRUCT(GameCodeResponse, (),
                      (redirectURI, response_type, client_id, expires, scope, state, login_code, signature,
                       authServerURI))

struct GameServerUser {
    std::string id;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(GameServerUser, (), (id, name))

struct GameLoginResponse {
    bool ok = false;
    std::string error;
    std::string token;
    GameServerUser user;
};
BOOST_DESCRIBE_STRUCT(GameLoginResponse, (), (ok, error, token, user))

struct AuthLoginResponse {
    std::string error;
    std::string state;
    bool twofactor = false;
    std::string code;
};
BOOST_DESCRIBE_STRUCT(AuthLoginResponse, (), (error, state, twofactor, code))

struct AuthTwofactorResponse {
    std::string error;
    std::string state;
    std::string code;
};
BOOST_DESCRIBE_STRUCT(AuthTwofactorResponse, (), (error, state, code))

// One envelope of the relay link: a message name, the client id the service fills in, and the
// payload's JSON or a control text.
struct GameServerMessage {
    std::string I;
    std::string C;
    std::string P;

    GameServerMessage() = default;
    GameServerMessage(std::string name, std::string content) : I(std::move(name)), P(std::move(content)) {}
    bool operator==(const GameServerMessage&) const = default;
};
BOOST_DESCRIBE_STRUCT(GameServerMessage, (), (I, C, P))

// One game of the service's search answer; a missing key keeps its default.
struct InternetAdvertiseMessage {
    std::string game_id;
    int book = -1;
    int num_players = 0;
    int player_count = 0;
    int table_talk = 1;
    int difficulty = 1;
    std::vector<int> characters;
    int game_port = 0;
    std::string game_address;
};
BOOST_DESCRIBE_STRUCT(InternetAdvertiseMessage, (),
                      (game_id, book, num_players, player_count, table_talk, difficulty, characters,
                       game_port, game_address))

struct DiscoverRequestInfo {
    std::vector<int> books;
    int min_players = 0;
    int max_players = 0;
    std::string game_id;
};
BOOST_DESCRIBE_STRUCT(DiscoverRequestInfo, (), (books, min_players, max_players, game_id))

struct ReceivedAdvert {
    bool ok = false;
    std::vector<InternetAdvertiseMessage> games;
};
BOOST_DESCRIBE_STRUCT(ReceivedAdvert, (), (ok, games))

struct BugReportResult {
    int issue_id = -1;
};
BOOST_DESCRIBE_STRUCT(BugReportResult, (), (issue_id))

struct BugReportResponse {
    bool ok = false;
    BugReportResult result;
};
BOOST_DESCRIBE_STRUCT(BugReportResponse, (), (ok, result))

struct NewsItem {
    std::string Summary;
    std::string Details;
    std::string Starts;
    std::string Expires;
};
BOOST_DESCRIBE_STRUCT(NewsItem, (), (Summary, Details, Starts, Expires))

struct NewsResult {
    std::vector<NewsItem> Items;
};
BOOST_DESCRIBE_STRUCT(NewsResult, (), (Items))

} // namespace zelk
