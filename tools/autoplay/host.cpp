// `zelk-autoplay host`: hosts one direct game on a port for guests from outside (another machine's
// game, or `zelk-autoplay net-device --role guest`), takes seat 1 itself and plays it to the end
// screen by taps. Spectators are let in. The last line is the device's JSON result.
#include "net_device.h"

#include <QtCore/QCommandLineParser>

#include <cstdio>

namespace zelk::autoplay {

int RunHost(const QStringList& arguments) {
    QCommandLineParser parser;
    QCommandLineOption port("port", "", "P", "5728"), players("players", "", "N", "2"),
        password("password", "", "W", ""), seed("seed", "", "S", "1"), verbose("verbose"), help("help");
    parser.addOptions({port, players, password, seed, verbose, help});
    bool parsed = parser.parse(QStringList{"host"} + arguments);
    int seats = parser.value(players).toInt();
    int number = parser.value(port).toInt();
    if (!parsed || parser.isSet(help) || seats < 2 || seats > 5 || number <= 0 || number >= 65535) {
        std::fprintf(stderr, "Usage: zelk-autoplay host --port P --players N [--password W] [--seed S] "
                             "[--verbose]\nHosts a direct game of N players (2 to 5) on port P and plays its "
                             "own seat; waits for its guests as long as they take.\n");
        return parser.isSet(help) ? 0 : 2;
    }
    NetDevice device;
    device.Kind = NetDevice::Role::Host;
    device.Players = seats;
    device.Port = number;
    device.Password = parser.value(password);
    device.Seed = parser.value(seed).toUInt();
    device.Verbose = parser.isSet(verbose);
    device.AllowSpectators = true;
    device.WaitForever = true;
    nlohmann::ordered_json result = RunNetDevice(device);
    std::printf("%s\n", result.dump().c_str());
    std::fflush(stdout);
    return result.value("ended", false) ? 0 : 1;
}

} // namespace zelk::autoplay
