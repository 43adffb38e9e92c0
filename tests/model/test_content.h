// A tiny stand-in for the content tables, installed for the length of a test.
//
// Every character and book has its slot. Four decks have ten base cards (attack, investigate,
// overcome, take advantage in turn): `TobrinOstrevan`, who also has two variant sets and the variant
// form `WinterKnightTobrin` (whose deck is the same ten), `IdrelleVantosk` and `CaedmarDunmoral`.
// Two books have cards: `Amberfall` (twelve cards, one showdown) and `Oddments` (sixteen cards,
// three showdowns). Tests change the tables before installing them where they need a card.
#pragma once

#include "model/static_data.h"

#include <memory>

namespace zelk::testing {

std::unique_ptr<StaticData> MakeTestContent();

// Installs tables for its lifetime and puts the previous ones back afterwards.
class ScopedContent {
public:
    explicit ScopedContent(std::unique_ptr<StaticData> tables = MakeTestContent());
    ~ScopedContent();
    ScopedContent(const ScopedContent&) = delete;
    ScopedContent& operator=(const ScopedContent&) = delete;

private:
    std::unique_ptr<const StaticData> _previous;
};

} // namespace zelk::testing
