/*
 * Rolls fate dice from a seeded hash and tallies the results, four per press in consumer mode or
 * one per clock tick in a toggled run. Each roll hashes the running total under the current seed,
 * so that total is both a counter and the position in the sequence. The debug settings panel's
 * handlers pass its input to optional callbacks.
 */
#include "random_tester.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>

#include <xxhash.h>

#include "base/log.h"
#include "platform/game_clock.h"
#include "text/localization.h"

namespace zelk {

int RandomTester::Draw(std::uint32_t seed, std::uint32_t index, int min, int max) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(index), static_cast<unsigned char>(index >> 8),
                                    static_cast<unsigned char>(index >> 16),
                                    static_cast<unsigned char>(index >> 24)};
    std::uint32_t hash = XXH32(bytes, sizeof bytes, seed);
    // Widened to 64 bits so that a wide range cannot overflow. For -1 and 2 the span is 3: a hash
    // of 7 leaves 1 and gives 0.
    std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (span <= 0)
        return min;
    return static_cast<int>(min + static_cast<std::int64_t>(hash) % span);
}

namespace {
std::uint32_t SystemTicks() {
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()) ^
           static_cast<std::uint32_t>(clock.nsecsElapsed());
}
} // namespace

RandomTester::RandomTester(QQuickItem* parent) : QQuickItem(parent) {
    // The slots must exist beforehand, since a consumer press assigns them by index.
    for (int i = 0; i < DiceShown; ++i)
        _lastRolls << QString();
    SetConsumerMode(true);
}

RandomTester::~RandomTester() {
    disconnect(_frames);
}

void RandomTester::NewSource(std::uint32_t seed) {
    _seed = seed;
    // Zeroing the total also restarts the draw index, so the same seed replays the same rolls.
    _totalRolls = _minusCount = _blankCount = _plusCount = 0;
}

void RandomTester::SetConsumerMode(bool on) {
    _consumerMode = on;
    if (on)
        NewSource(TickCount ? TickCount() : SystemTicks());
    emit Changed();
}

void RandomTester::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // Shown again in consumer mode: a fresh source.
    if (change == ItemVisibleHasChanged && value.boolValue && _consumerMode) {
        NewSource(TickCount ? TickCount() : SystemTicks());
        emit Changed();
    }
}

int RandomTester::Roll() {
    int roll = Draw(_seed, static_cast<std::uint32_t>(_totalRolls), -1, 2);
    ++_totalRolls;
    return roll;
}

void RandomTester::Count(int roll) {
    switch (roll) {
    case 1: ++_plusCount; break;
    case 0: ++_blankCount; break;
    case -1: ++_minusCount; break;
    default: Log::Error("Invalid roll result {0}", roll);
    }
}

void RandomTester::OnStartStopTesting() {
    if (_consumerMode) {
        for (int i = 0; i < DiceShown; ++i) {
            int roll = Roll();
            _lastRolls[i] = QString::fromStdString(DiceChar::LookupRoll(roll));
            Count(roll);
        }
        emit Changed();
        return;
    }
    bool wasActive = _rollsActive;
    _rollsActive = !_rollsActive;
    if (!wasActive) {
        NewSource(TickCount ? TickCount() : SystemTicks());
        // Stopping only clears the flag and leaves the connection to the next tick. A restart
        // before that tick would otherwise leave two connections and roll twice per tick.
        disconnect(_frames);
        _frames = connect(&GameClock::Instance(), &GameClock::Ticked, this, [this](double) { Frame(); });
    }
    emit Changed();
}

void RandomTester::Frame() {
    // Checked before rolling: 100 ticks roll, and the next one ends the run.
    if (!_rollsActive || _totalRolls >= MaxRollCount) {
        _rollsActive = false;
        disconnect(_frames);
        emit Changed();
        return;
    }
    Count(Roll());
    emit Changed();
}

void GameDebugSettings::OnChangeSeedText() {
    if (!SeedChanged)
        return;
    bool ok = false;
    int seed = _seedEntry.trimmed().toInt(&ok);
    // Text that is not a whole number, or does not fit an int, is dropped without a report.
    if (ok)
        SeedChanged(seed);
}

void GameDebugSettings::OnToggleRehost(bool isOn) {
    if (RehostChanged)
        RehostChanged(isOn);
}

void GameDebugSettings::OnClose() {
    if (Closed)
        Closed();
    setVisible(false);
}

} // namespace zelk
