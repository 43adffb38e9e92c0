// Developer panels: the dice tester, which rolls fate dice with the game's own seeded draw and
// counts the results so a tester can see their spread, and a small debug settings panel (a seed,
// a re-host switch, a close button) that reports to whoever listens.
#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <cstdint>
#include <functional>

namespace zelk {

class RandomTester : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool consumerMode READ ConsumerMode WRITE SetConsumerMode NOTIFY Changed)
    Q_PROPERTY(int minusCount READ MinusCount NOTIFY Changed)
    Q_PROPERTY(int blankCount READ BlankCount NOTIFY Changed)
    Q_PROPERTY(int plusCount READ PlusCount NOTIFY Changed)
    Q_PROPERTY(int totalRolls READ TotalRolls NOTIFY Changed)
    Q_PROPERTY(QString seed READ SeedText NOTIFY Changed)
    Q_PROPERTY(QStringList lastRolls READ LastRolls NOTIFY Changed)
    Q_PROPERTY(bool rollsActive READ RollsActive NOTIFY Changed)

public:
    static constexpr int MaxRollCount = 100;
    static constexpr int DiceShown = 4;

    // The game's draw: the 32-bit xxHash of the index's four bytes (little-endian) under `seed`,
    // brought into [min, max).
    static int Draw(std::uint32_t seed, std::uint32_t index, int min, int max);
    // Where a new source takes its seed from: the system's tick count; tests fix it.
    static inline std::function<std::uint32_t()> TickCount;

    explicit RandomTester(QQuickItem* parent = nullptr);
    ~RandomTester() override;

    bool ConsumerMode() const { return _consumerMode; }
    void SetConsumerMode(bool on);
    Q_INVOKABLE void OnStartStopTesting();

    int MinusCount() const { return _minusCount; }
    int BlankCount() const { return _blankCount; }
    int PlusCount() const { return _plusCount; }
    int TotalRolls() const { return _totalRolls; }
    QString SeedText() const { return QString::number(_seed); }
    std::uint32_t Seed() const { return _seed; }
    QStringList LastRolls() const { return _lastRolls; }
    bool RollsActive() const { return _rollsActive; }

signals:
    void Changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void NewSource(std::uint32_t seed);
    int Roll();
    void Count(int roll);
    void Frame();

    bool _consumerMode = true;
    bool _rollsActive = false;
    std::uint32_t _seed = 0;
    int _totalRolls = 0, _minusCount = 0, _blankCount = 0, _plusCount = 0;
    QStringList _lastRolls;
    QMetaObject::Connection _frames;
};

class GameDebugSettings : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString seedEntry MEMBER _seedEntry NOTIFY Changed)

public:
    using QQuickItem::QQuickItem;
    std::function<void(int)> SeedChanged;
    std::function<void(bool)> RehostChanged;
    std::function<void()> Closed;

    Q_INVOKABLE void OnChangeSeedText();
    Q_INVOKABLE void OnToggleRehost(bool isOn);
    Q_INVOKABLE void OnClose();

signals:
    void Changed();

private:
    QString _seedEntry;
};

} // namespace zelk
