// The device's plain random generator, which the session is handed (tests hand in a fixed one).
//
// The plain generator serves only choices that one device makes and the others receive
// as results (the seed of a new game, the characters the host assigns); everything all peers must
// repeat comes from the session's shared random stream.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace zelk {

class PlainRandom {
public:
    virtual ~PlainRandom() = default;

    // A uniform integer in [min, max); `max` must exceed `min`.
    virtual int Range(int min, int max) = 0;
};

// The platform's generator, seeded by the platform, or by the caller so that a run can be repeated.
class SystemRandom : public PlainRandom {
public:
    SystemRandom() : _engine(std::random_device{}()) {}
    explicit SystemRandom(std::uint32_t seed) : _engine(seed) {}

    int Range(int min, int max) override { return std::uniform_int_distribution<int>(min, max - 1)(_engine); }

private:
    std::mt19937 _engine;
};

} // namespace zelk
