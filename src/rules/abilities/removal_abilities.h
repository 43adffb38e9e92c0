// Book-card abilities written for one card each that reward or twist the card's removal: draws for
// the active character, the protagonist or chosen characters, fate, damage to named cards of the same
// book, the removal or movement of other cards, or an extra prompt.
//
// An int parameter named after a card is the id of that related card in the same book; the ability
// looks it up on the table when it acts. Three of them note their own card id in `BeforeRemove` for
// the `OnRemove` of the same removal: the one value a shared ability object keeps between two hooks.
#pragma once

#include "base/record.h"
#include "model/abilities.h"
#include "rules/abilities/removal_stamp.h"

namespace zelk {

// The related id comes in through the constructor and is const, so it stays the same for every
// game that shares the object. Anything that differs from game to game has to be read from the
// game while the hook runs.
class AllianceWithYsmay : public TargetSpecial {
public:
    // The hook gets no arguments, so the caller doesn't tell it which card is going or from which
    // row. An ability that needs this has to note it earlier, in `BeforeRemove`, which is handed
    // the state, the row and the slot.
    void OnRemove() const override;
    // Explicit, so that a bare card id can't turn into an ability by implicit conversion; the
    // other constructors here that take one id do the same.
    explicit AllianceWithYsmay(int lordVornaysWeakness) : LordVornaysWeakness(lordVornaysWeakness) {}
    const int LordVornaysWeakness;
    ZELK_FIELDS(AllianceWithYsmay, LordVornaysWeakness)
};

// Needs no related id and adds no field, so the default constructor will do and nothing in this
// class can carry over from one removal to the next.
class AlphasPlayUlmara : public TargetSpecial {
public:
    void OnRemove() const override;
};

class BrannochsSacrifice : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit BrannochsSacrifice(int wizardThrockle) : WizardThrockle(wizardThrockle) {}
    const int WizardThrockle;
    ZELK_FIELDS(BrannochsSacrifice, WizardThrockle)
};

class DovricsAgenda : public TargetSpecial {
public:
    void OnRemove() const override;
};

// Spreads its work over two hooks: `BeforeRemove` sees the card while it still lies in its row,
// and `OnRemove` acts on what was noted there.
class EatAtBrewicks : public TargetSpecial {
public:
    void OnRemove() const override;
    void BeforeRemove(const TargetState& targetState, TargetRow row, int slot) const override;

private:
    // The hooks are const, so without `mutable` the id could not be stored. It is -1 until the
    // first note. A stale id looks like any other, so the stamp, not this value, tells whether it
    // may be used.
    mutable int _cardId = -1;
    // Ties `_cardId` to one removal. With 4 cards removed at the time of the note, an `OnRemove`
    // that finds 5 may use the id, and one that finds 4 or 6 may not. `Take` clears the note, so
    // call it once per removal and keep its answer.
    mutable RemovalStamp _noted;
    ZELK_FIELDS(EatAtBrewicks, _cardId)
};

class ForTheQuorlLord : public TargetSpecial {
public:
    void OnRemove() const override;
};

class GainSummersAid : public TargetSpecial {
public:
    void OnRemove() const override;
};

class GateOfBlood : public TargetSpecial {
public:
    void OnRemove() const override;
    // Both arguments are plain ints: swapped ids still compile, and each field then leads to the
    // other's card. The same holds for the other constructors that take several ids.
    GateOfBlood(int sabrae, int stealTheHolyGrail) : Sabrae(sabrae), StealTheHolyGrail(stealTheHolyGrail) {}
    const int Sabrae;
    const int StealTheHolyGrail;
    ZELK_FIELDS(GateOfBlood, Sabrae, StealTheHolyGrail)
};

class HireStalbrand : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit HireStalbrand(int skelda) : Skelda(skelda) {}
    const int Skelda;
    ZELK_FIELDS(HireStalbrand, Skelda)
};

class KaemonsSacrifice : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit KaemonsSacrifice(int tobrinCaptured) : TobrinCaptured(tobrinCaptured) {}
    const int TobrinCaptured;
    ZELK_FIELDS(KaemonsSacrifice, TobrinCaptured)
};

class PsychicLinkWithSyrene : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit PsychicLinkWithSyrene(int vhorinAgent) : VhorinAgent(vhorinAgent) {}
    const int VhorinAgent;
    ZELK_FIELDS(PsychicLinkWithSyrene, VhorinAgent)
};

class QeshavinAttacks : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit QeshavinAttacks(int skarrowen) : Skarrowen(skarrowen) {}
    const int Skarrowen;
    ZELK_FIELDS(QeshavinAttacks, Skarrowen)
};

class Quillfen : public TargetSpecial {
public:
    void OnRemove() const override;
};

class ReanimateBonnaTheTRex : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit ReanimateBonnaTheTRex(int hoshiru) : Hoshiru(hoshiru) {}
    const int Hoshiru;
    ZELK_FIELDS(ReanimateBonnaTheTRex, Hoshiru)
};

class Reinforcements : public TargetSpecial {
public:
    void OnRemove() const override;
    Reinforcements(int vellarioEttari, int ghouls) : VellarioEttari(vellarioEttari), Ghouls(ghouls) {}
    // The row and slot are handed over only here, so whatever `OnRemove` needs from them must be
    // stored in this call.
    void BeforeRemove(const TargetState& targetState, TargetRow row, int slot) const override;
    const int VellarioEttari;
    const int Ghouls;

private:
    // Unlike the two const ids above, this one belongs to a single removal and is overwritten by
    // the next note, whichever game that comes from.
    mutable int _cardId = -1;
    // Has to be noted in the same call that sets `_cardId`. Stamping without setting the id would
    // let an older card's id pass as the current one.
    mutable RemovalStamp _noted;
    ZELK_FIELDS(Reinforcements, VellarioEttari, Ghouls, _cardId)
};

class SanctumInvocation : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit SanctumInvocation(int skarrowen) : Skarrowen(skarrowen) {}
    const int Skarrowen;
    ZELK_FIELDS(SanctumInvocation, Skarrowen)
};

class SavedByOrvaneWest : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit SavedByOrvaneWest(int whichWolfIsWhich) : _whichWolfIsWhich(whichWolfIsWhich) {}

private:
    // Private, so code outside the class can't name this id directly, unlike the public const ids
    // of the classes above.
    const int _whichWolfIsWhich;
    ZELK_FIELDS(SavedByOrvaneWest, _whichWolfIsWhich)
};

class ShakeDownUlbrecht : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit ShakeDownUlbrecht(int whoSentTheNightmare) : WhoSentTheNightmare(whoSentTheNightmare) {}
    void BeforeRemove(const TargetState& targetState, TargetRow row, int slot) const override;
    const int WhoSentTheNightmare;

private:
    // Copy it to a local before acting on the game: if the action led to another removal that runs
    // `BeforeRemove` on this same object, the field would hold the other card's id from then on.
    mutable int _cardId = -1;
    mutable RemovalStamp _noted;
    ZELK_FIELDS(ShakeDownUlbrecht, WhoSentTheNightmare, _cardId)
};

class SirAmbrelColdharrow : public TargetSpecial {
public:
    void OnRemove() const override;
    SirAmbrelColdharrow(int wraiths, int lostMemories) : _wraiths(wraiths), _lostMemories(lostMemories) {}

private:
    const int _wraiths;
    const int _lostMemories;
    ZELK_FIELDS(SirAmbrelColdharrow, _wraiths, _lostMemories)
};

class SorvelVornay : public TargetSpecial {
public:
    void OnRemove() const override;
};

class Spiritflame : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit Spiritflame(int vitranoAndPimsey) : VitranoAndPimsey(vitranoAndPimsey) {}
    const int VitranoAndPimsey;
    ZELK_FIELDS(Spiritflame, VitranoAndPimsey)
};

class SummonMinorDemon : public TargetSpecial {
public:
    void OnRemove() const override;
};

class SummonTobrinsGhost : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit SummonTobrinsGhost(int drevakGhost) : DrevakGhost(drevakGhost) {}
    const int DrevakGhost;
    ZELK_FIELDS(SummonTobrinsGhost, DrevakGhost)
};

class TheMothers : public TargetSpecial {
public:
    void OnRemove() const override;
};

class TheWays : public TargetSpecial {
public:
    void OnRemove() const override;
};

class TibbTibbAndFriends : public TargetSpecial {
public:
    void OnRemove() const override;
};

class TollanderGrey : public TargetSpecial {
public:
    void OnRemove() const override;
    TollanderGrey(int brakkuth, int merritTolvane) : Brakkuth(brakkuth), MerritTolvane(merritTolvane) {}
    const int Brakkuth;
    const int MerritTolvane;
    ZELK_FIELDS(TollanderGrey, Brakkuth, MerritTolvane)
};

class TraskelNoose : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit TraskelNoose(int morthane) : _morthane(morthane) {}

private:
    const int _morthane;
    ZELK_FIELDS(TraskelNoose, _morthane)
};

class WhosBehindTheFetches : public TargetSpecial {
public:
    void OnRemove() const override;
    // Three ints can be passed in six orders, and the compiler accepts all of them; only the order
    // of the parameters here puts each id in its own field.
    WhosBehindTheFetches(int scarecrow, int reaper, int grollvek)
        : Scarecrow(scarecrow), Reaper(reaper), Grollvek(grollvek) {}
    const int Scarecrow;
    const int Reaper;
    const int Grollvek;
    ZELK_FIELDS(WhosBehindTheFetches, Scarecrow, Reaper, Grollvek)
};

class ZephaelsWhisper : public TargetSpecial {
public:
    void OnRemove() const override;
};

namespace Card {

// The active character draws and the active player shares further draws.
class BeerAtBrewies : public TargetSpecial {
public:
    // The class sits in the nested namespace `Card`, so a definition outside that namespace has to
    // be qualified with it.
    void OnRemove() const override;
};

// The related card may be pushed to the end of its row, a draw, and the same turn again.
class SpeedPotion : public TargetSpecial {
public:
    void OnRemove() const override;
    explicit SpeedPotion(int ghorvathIndex) : _ghorvathCard(ghorvathIndex) {}

private:
    const int _ghorvathCard;
    ZELK_FIELDS(SpeedPotion, _ghorvathCard)
};

} // namespace Card

} // namespace zelk
