/*
 * Checks that lookups of a name and of a literal address deliver their results through Update, and
 * that a cancelled one stays silent.
 */
#include "net/host_name_resolver.h"
#include "net_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zelk {
namespace {

TEST(HostNameResolver, AnswersOnTheNextUpdateAndForgetsCancelledLookups) {
    HostNameResolver resolver;
    std::vector<std::string> local;
    std::vector<std::string> numeric;
    // Starts non-empty so that the empty error expected below proves the callback ran.
    std::string localError = "unset";
    int cancelledCalls = 0;
    resolver.Resolve("localhost", [&](const std::vector<std::string>& addresses, const std::string& error) {
        local = addresses;
        localError = error;
    });
    resolver.Resolve(
        "::1", [&](const std::vector<std::string>& addresses, const std::string&) { numeric = addresses; });
    int cancelled = resolver.Resolve("127.0.0.1", [&](const auto&, const auto&) { ++cancelledCalls; });
    resolver.Cancel(cancelled);
    EXPECT_TRUE(local.empty()); // never inside Resolve

    ASSERT_TRUE(test::PumpUntil([&] { return !resolver.Pending(); }, [&] { resolver.Update(); }));
    EXPECT_EQ(localError, "");
    // The name may map to either address family, so one loopback address of either kind is enough.
    bool loopback = std::any_of(local.begin(), local.end(),
                                [](const std::string& a) { return a == "127.0.0.1" || a == "::1"; });
    EXPECT_TRUE(loopback);
    EXPECT_EQ(numeric, std::vector<std::string>{"::1"});
    // Updates go on after nothing is pending, so that a late call for the cancelled lookup would
    // be counted.
    test::PumpFor(50, [&] { resolver.Update(); });
    EXPECT_EQ(cancelledCalls, 0);
}

} // namespace
} // namespace zelk
