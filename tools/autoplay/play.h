// The random player of `zelk-autoplay play`, which other subcommands reuse to play whole games: it
// plays games one after another on one `Harness`, by taps among what a player can see and press,
// and sums what it found into a `Summary`.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "model/enums.h"

namespace zelk {
class IPayload;
class PlayScreenManager;
class RulesPlayer;
class ViewStateNode;
} // namespace zelk

namespace zelk::autoplay {

using json = nlohmann::ordered_json;

struct Summary {
    int Games = 0;
    int Stuck = 0;
    int RestsChecked = 0; // local turns at rest whose table was held against the record
    int Resumes = 0;      // quits in mid-game, resumed from the start menu
    int ToWin = 0;        // games played by the player who plays to win
    int ToWinWon = 0;     // those of them that reached the victory screen
    std::vector<std::string> Warnings;
    std::vector<std::string> MissingTexts;
    std::vector<std::string> Mismatches;
    std::vector<std::string> StuckGames; // where each stuck game stood
    std::set<std::string> Reached;
    std::set<std::string> Known;
    std::vector<std::uint32_t> FailedSeeds;
    double Seconds = 0;

    std::set<std::string> Unreached() const {
        std::set<std::string> left;
        std::set_difference(Known.begin(), Known.end(), Reached.begin(), Reached.end(),
                            std::inserter(left, left.end()));
        return left;
    }
    bool Failed() const {
        return Stuck > 0 || !Warnings.empty() || !MissingTexts.empty() || !Mismatches.empty();
    }

    json ToJson(bool worker) const {
        json out;
        out["games"] = Games;
        out["stuck"] = Stuck;
        out["warnings"] = Warnings.size();
        out["missing_texts"] = MissingTexts.size();
        out["mismatches"] = Mismatches.size();
        out["unreached"] = Unreached();
        out["rests_checked"] = RestsChecked;
        out["resumes"] = Resumes;
        out["to_win"] = ToWin;
        out["to_win_won"] = ToWinWon;
        out["failed_seeds"] = FailedSeeds;
        out["seconds"] = static_cast<int>(Seconds);
        out["games_per_minute"] = Seconds > 0 ? static_cast<int>(Games * 600.0 / Seconds) / 10.0 : 0.0;
        if (worker) {
            // What the parent needs to sum workers: the lines and both sets whole.
            out["warning_lines"] = Warnings;
            out["missing_text_lines"] = MissingTexts;
            out["mismatch_lines"] = Mismatches;
            out["stuck_lines"] = StuckGames;
            out["reached"] = Reached;
            out["known"] = Known;
        }
        return out;
    }

    void Add(const json& worker) {
        Games += worker.value("games", 0);
        Stuck += worker.value("stuck", 0);
        RestsChecked += worker.value("rests_checked", 0);
        Resumes += worker.value("resumes", 0);
        ToWin += worker.value("to_win", 0);
        ToWinWon += worker.value("to_win_won", 0);
        auto append = [](std::vector<std::string>& to, const json& from) {
            if (from.is_array())
                for (const json& line : from)
                    to.push_back(line.get<std::string>());
        };
        append(Warnings, worker.value("warning_lines", json::array()));
        append(MissingTexts, worker.value("missing_text_lines", json::array()));
        append(Mismatches, worker.value("mismatch_lines", json::array()));
        append(StuckGames, worker.value("stuck_lines", json::array()));
        for (const json& name : worker.value("reached", json::array()))
            Reached.insert(name.get<std::string>());
        for (const json& name : worker.value("known", json::array()))
            Known.insert(name.get<std::string>());
        for (const json& seed : worker.value("failed_seeds", json::array()))
            FailedSeeds.push_back(seed.get<std::uint32_t>());
    }
};

struct PlayOptions {
    int Games = 10;
    std::uint32_t Seed = 1;
    int MaxActions = 4000;
    int StuckActions = 150;
    QSize Size{1280, 720};
    bool Verbose = false;
    QString Shots; // where the picture of each stuck game goes (none: no pictures)
    // Quits in mid-game now and then and resumes (a measurement wants one unbroken game).
    bool Resumes = true;
    // Called before every action, and whenever a local turn waits at rest (after its checks).
    std::function<void()> BeforeAction, AtRest;
    // Asked after every action: true ends the game there, as one that ended (a measurement is done).
    std::function<bool()> Enough;
};

struct Resumption;

// One device's player: plays games one after another on one harness.
class Player {
public:
    Player(Harness& harness, Summary& summary, PlayOptions options)
        : _h(harness), _summary(summary), _options(std::move(options)) {}

    void PlayGame(std::uint32_t seed);

    // A tap, in order, that sets up the book or character a game aims for, each on its screen.
    struct AimStep {
        GameScreen::Id Screen;
        QString Name;
    };

private:
    enum class Outcome { Playing, Ended, Stuck };

    double Chance() { return std::uniform_real_distribution<double>(0, 1)(_rng); }
    int Pick(int count) { return std::uniform_int_distribution<int>(0, std::max(0, count - 1))(_rng); }
    QQuickItem* Reachable(const QString& name) {
        QQuickItem* item = _h.Find(name);
        return item && _h.Reachable(item) ? item : nullptr;
    }
    // Taps the named control when a press would reach it.
    bool TapNamed(const QString& name) {
        QQuickItem* item = Reachable(name);
        if (!item)
            return false;
        _h.Tap(item);
        return true;
    }
    // A random reachable control, weighted; none when there is none.
    const Control* Choose(const std::vector<Control>& controls,
                          const std::function<double(const Control&)>& weigh);

    void ActOnStartMenu();
    void ActOnSetup();
    // One step towards the set-up this game aims for; false when none is due on this screen.
    bool StepTowardsAim();
    void ActOnPlay();
    // One action of the player who plays to win: the answer the rules player gives to the prompt in
    // front, by a tap on the control that gives it. False where it has no such tap to make.
    bool PlayToWin();
    bool TryStunt();
    bool TapHandCard(CharacterId deck, int card);
    bool TapTargetCard(int cardId);
    // The first reachable control inside `ancestor` that `wanted` accepts, tapped.
    bool TapInside(QQuickItem* ancestor, const std::function<bool(QQuickItem*)>& wanted);
    void ActOnEnd();
    void ActElsewhere();
    void Observe();
    // The play screen decodes its decks' art off the clock before the game starts: waits for it as
    // a player would (in real time, bounded), and warns when it takes longer than a player would.
    void WaitForArt();
    void CheckTableAtRest();
    void Note(const std::string& what, std::vector<std::string>& into);
    std::size_t Signature() const;
    void Recover();
    // Quits, has zelk-playout leave the autosave of a game that `at` describes in the data folder,
    // and starts the game again, which offers to resume it. False (with a warning) when no save came.
    bool LeaveSaveAt(const Resumption& at);

    Harness& _h;
    Summary& _summary;
    PlayOptions _options;
    std::mt19937 _rng;
    std::uint32_t _seed = 0;
    bool _hotseat = false;
    int _setupSteps = 0;
    std::vector<AimStep> _aim; // the taps that set up what this game aims for
    int _aimTries = 0;
    // The character whose stunt this game means to try (set up for it): used once its rule allows,
    // and its prompts gone through to the end rather than cancelled.
    CharacterId _tryStunt = CharacterId::Undefined;
    std::weak_ptr<ViewStateNode> _stuntNode; // the choice of action it was last tapped at: once each
    // This game is played by a player who plays to win: no strays, and every prompt it knows is
    // answered as the rules player would. Its choice of action holds for one wait of the turn.
    bool _toWin = false;
    std::shared_ptr<RulesPlayer> _winner;
    std::shared_ptr<IPayload> _plan;
    std::weak_ptr<ViewStateNode> _planNode;
    int _actions = 0;
    int _playActions = 0;
    int _still = 0; // actions in a row that changed nothing
    int _quitAt = -1;
    bool _leftPlay = false;
    bool _resuming = false; // the start menu offers a save that this game is to resume
    bool _failed = false;
    std::set<std::string> _seenMismatch;
    std::set<std::string> _pictured;
    QPointer<PlayScreenManager> _observed; // the play screen whose view nodes are heard
    std::shared_ptr<ViewStateNode> _restNode;
};

} // namespace zelk::autoplay
