// `zelk-autoplay tutorial`: the tutorial from the start menu to the victory screen, doing only what
// each step asks (the continue button, the one element a step opens, a hold on a card to zoom it,
// a tap anywhere to let it go, a tap on the cover that hands the table over), with stray taps in
// between: on registered elements the step did not open, on empty table, and a visit to the pause
// panel. None of them may change the step. After the last step the player makes one roll of their
// own, which wins the game.
//
// With --skip a second run, in a process of its own, starts the tutorial again, pauses it at a
// step whose wait is running, skips to the showdown and plays from there to victory. With --shots every step
// is pictured in the folder given (step-NNN.png, suffixed by the window size) once its message shows.
//
// The last line of output is the JSON summary: `steps` (steps played on the full run: 237),
// `stuck` (runs that stopped at a step that did not end), `warnings` and `missing_texts`.
#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtQuick/QQuickWindow>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "harness.h"
#include "model/static_data.h"
#include "session/session.h"
#include "subcommands.h"
#include "ui/play/play_screen_manager.h"
#include "ui/play/table/focus_layer.h"
#include "ui/play/table/showdown_controls.h"
#include "ui/play/table/table.h"
#include "ui/play/table/turn_covers.h"
#include "ui/screens/tutorial/tutorial_manager.h"
#include "view/cards/card_view.h"

namespace zelk::autoplay {

namespace {

using json = nlohmann::ordered_json;
using GameScreen::Id;

struct TutorialOptions {
    QSize Size{1280, 720};
    bool Skip = false;
    bool Stray = true;
    // Stray taps anywhere, on any element, card and shade included.
    bool Wild = false;
    QString Shots;
    std::uint32_t Seed = 1;
};

class TutorialPlayer {
public:
    TutorialPlayer(Harness& harness, TutorialOptions options)
        : _h(harness), _options(std::move(options)), _random(_options.Seed) {}

    int Steps = 0;
    int Stuck = 0;
    // Taps on the tutorial's own buttons (continue, the pause panel's) that had to be repeated.
    int MissedTaps = 0;

    // From the start menu to the victory screen; with `skip`, through the pause panel's skip.
    void Run(bool skip) {
        if (!Begin())
            return;
        if (skip) {
            // A wait that runs when the skip comes must not end the step the skip lands on.
            const int waitStep = 43;
            if (!PlayTo(waitStep))
                return;
            Pause("tutorialSkip");
            if (!_h.RunUntil(
                    [] {
                        TutorialManager* t = TutorialManager::Instance();
                        return t && t->TutorialStep() == 220 && t->StepWaiting() &&
                               ScreenWrangler::Instance()->ActiveScreen() == Id::Play &&
                               !ScreenWrangler::Instance()->TransitioningScreen();
                    },
                    60, 60)) {
                StuckAt("the skip to the showdown did not arrive");
                return;
            }
            _h.Run(4);
            if (Step() != 220) {
                StuckAt(fmt::format("the skip landed on step 220 but step {} runs", Step()));
                return;
            }
        }
        if (!PlayTo(static_cast<int>(StaticData::Get().TutorialSteps.size())))
            return;
        RollToVictory();
    }

private:
    static TutorialManager* Tutorial() { return TutorialManager::Instance(); }
    static int Step() { return Tutorial() ? Tutorial()->TutorialStep() : -1; }

    void StuckAt(const std::string& what) {
        ++Stuck;
        _h.Warn(fmt::format("tutorial stuck at step {}: {}", Step(), what));
        if (!_options.Shots.isEmpty())
            _h.Shoot(QDir(_options.Shots).filePath(QStringLiteral("stuck-%1.png").arg(Step())));
    }

    bool Begin() {
        _h.Settle();
        QQuickItem* learn = nullptr;
        _h.RunUntil([&] { return (learn = _h.Find(QStringLiteral("learn"))) != nullptr; }, 5);
        if (!learn || !_h.Tap(learn, 0.6)) {
            StuckAt("no way from the start menu to the tutorial");
            return false;
        }
        QQuickItem* start = nullptr;
        _h.RunUntil([&] { return (start = _h.Find(QStringLiteral("tutorial"))) != nullptr; }, 5);
        if (!start || !_h.Tap(start, 0.3)) {
            StuckAt("the start menu shows no tutorial button");
            return false;
        }
        if (!_h.RunUntil([] { return Tutorial() && Tutorial()->StepWaiting(); }, 60, 60)) {
            StuckAt("the tutorial never showed its first step");
            return false;
        }
        return true;
    }

    bool PlayTo(int last) {
        while (Tutorial() && Step() < last) {
            int index = Step();
            if (!PlayStep())
                return false;
            // A wait may pass on its own while the step before it ends; nothing else may be passed.
            int next = Tutorial() ? Step() : static_cast<int>(StaticData::Get().TutorialSteps.size());
            for (int passed = index + 1; passed < next; ++passed)
                if (StaticData::Get().TutorialSteps[static_cast<std::size_t>(passed)].Trigger !=
                    TutorialTrigger::ElapsedTime)
                    _h.Warn(fmt::format("step {} was followed by step {}", index, next));
            Steps += next - index;
        }
        return true;
    }

    // The enabled element, once it shows inside the window (a card's buttons fly in with it).
    QQuickItem* Enabled(double seconds) {
        QQuickItem* element = nullptr;
        auto ready = [&] {
            element = Tutorial() ? Tutorial()->EnabledElement() : nullptr;
            if (!element || !Harness::Shown(element))
                return false;
            QPointF centre = _h.Centre(element);
            return centre.x() >= 0 && centre.y() >= 0 && centre.x() < _h.Window()->width() &&
                   centre.y() < _h.Window()->height();
        };
        return _h.RunUntil(ready, seconds) ? element : nullptr;
    }

    bool PlayStep() {
        const int index = Step();
        const TutorialStep& step = StaticData::Get().TutorialSteps[static_cast<std::size_t>(index)];
        auto advanced = [index] { return !Tutorial() || Tutorial()->TutorialStep() != index; };
        if (step.Trigger != TutorialTrigger::ElapsedTime &&
            !_h.RunUntil([&] { return advanced() || Tutorial()->StepWaiting(); }, 30)) {
            StuckAt("its message never showed");
            return false;
        }
        if (advanced())
            return true;
        // The box lays itself out for its new text on the next frame; a player reads it first.
        _h.Run(0.25);
        Picture(index);
        switch (step.Trigger) {
        case TutorialTrigger::None: {
            Strays(index);
            // A continue tap that did not take is tapped again, as a player would; each is counted.
            for (int attempt = 0; attempt < 5 && !advanced(); ++attempt) {
                QQuickItem* button = nullptr;
                _h.RunUntil(
                    [&] {
                        // The box is drawn once it has taken its place: a player taps what shows.
                        TutorialMessageBox* box = Tutorial() ? Tutorial()->MessageBox() : nullptr;
                        button = _h.Find(QStringLiteral("tutorialContinue"));
                        return button && box && box->Placed() && _h.Reachable(button) &&
                               _h.Centre(button).y() < _h.Window()->height();
                    },
                    // The box's layout is redone only in a drawn frame, and frames are drawn on the
                    // real clock, which the stepped one can outrun: both are given time.
                    2, 2);
                if (!button) {
                    StuckAt("a continue step shows no continue button");
                    return false;
                }
                if (attempt > 0)
                    ++MissedTaps;
                // Not twice on the very same pixel: a player's taps wander a little.
                _h.TapAt(_h.Centre(button) + QPointF((index % 5) * 6 - 12, (index % 3) * 6 - 6), 0.2);
                _h.RunUntil(advanced, 1);
            }
            break;
        }
        case TutorialTrigger::Click:
        case TutorialTrigger::Select:
            Strays(index);
            // A tap the table was not ready for yet is tapped again, as a player would.
            for (int attempt = 0; attempt < 20 && !advanced(); ++attempt) {
                _h.RunUntil(advanced, 0.6);
                if (QQuickItem* element = Enabled(10); element && !advanced())
                    _h.TapAt(_h.Centre(element), 0.4);
            }
            break;
        case TutorialTrigger::Zoom:
            for (int attempt = 0; attempt < 20 && !advanced(); ++attempt) {
                _h.RunUntil(advanced, 0.6);
                if (QQuickItem* element = Enabled(10); element && !advanced())
                    _h.Hold(element, 0.6);
            }
            break;
        case TutorialTrigger::Unzoom:
            _h.TapAt(QPointF(_h.Window()->width() * 0.5, _h.Window()->height() * 0.12));
            break;
        case TutorialTrigger::TurnChange:
            for (int attempt = 0; attempt < 60 && !advanced(); ++attempt) {
                _h.RunUntil(advanced, 0.5);
                TurnCover* cover =
                    PlayScreenManager::Instance() ? PlayScreenManager::Instance()->TurnCover() : nullptr;
                if (cover && !advanced() && cover->isVisible() && !cover->IsDismissing())
                    _h.TapAt(_h.Centre(cover));
            }
            break;
        default: break; // the showdown intro and the waits end by themselves
        }
        if (!_h.RunUntil(advanced, 60)) {
            StuckAt(fmt::format("step \"{}\" (trigger {}) did not end", step.MessageKey,
                                static_cast<int>(step.Trigger)));
            return false;
        }
        return true;
    }

    // Taps the step did not ask for; each must leave the step as it was.
    void Strays(int index) {
        if (!_options.Stray || _random() % 3 != 0)
            return;
        QQuickItem* enabled = Tutorial()->EnabledElement();
        bool selected = Table::Instance() && Table::Instance()->SelectedCard();
        QQuickItem* box = Tutorial()->MessageBox();
        // Cards and the focus shade only with --wild: a card or the shade may be one the step waits
        // for without opening it (the focused card's shade puts it back).
        auto clear = [&](QPointF point) {
            QQuickItem* hit = _h.ItemAt(point);
            for (QQuickItem* up = hit; up && !_options.Wild; up = up->parentItem())
                if (qobject_cast<FocusShade*>(up) || qobject_cast<CardView*>(up))
                    return false;
            return !(enabled && TutorialManager::Within(hit, enabled)) &&
                   !(box && TutorialManager::Within(hit, box)) &&
                   !(hit && TutorialManager::Within(
                                hit, Tutorial()->Registry().Find(QStringLiteral("Options-Overlay"))));
        };
        // A registered element the step did not open: the readouts of the table, and with --wild
        // any element and any point of the table.
        std::vector<QString> keys = {QStringLiteral("Fate"), QStringLiteral("Foes-Remaining"),
                                     QStringLiteral("Cases-Solved")};
        if (_options.Wild)
            keys = Tutorial()->Registry().Keys();
        for (int tries = 0; tries < 6 && !keys.empty(); ++tries) {
            QQuickItem* other = Tutorial()->Registry().Find(keys[_random() % keys.size()]);
            if (!other || !Harness::Shown(other) || !clear(_h.Centre(other)))
                continue;
            _h.TapAt(_h.Centre(other), 0.3);
            break;
        }
        QPointF point(static_cast<double>(_random() % 1000) / 1000.0 * _h.Window()->width(),
                      static_cast<double>(_random() % 1000) / 1000.0 * _h.Window()->height());
        if (_options.Wild && clear(point))
            _h.TapAt(point, 0.3);
        if (Tutorial() && Step() != index)
            _h.Warn(fmt::format("a stray tap ended step {}", index));
        if (Table* table = Table::Instance(); table && table->SelectedCard() && !selected)
            _h.Warn(fmt::format("a stray tap picked a card at step {}", index));
        // The pause panel, and back.
        if (Tutorial() && _random() % 2 == 0) {
            Pause("tutorialReturn");
            _h.RunUntil([] { return !Tutorial() || !Tutorial()->IsMonkeyPanelShowing(); }, 3);
            if (Tutorial() && Step() != index)
                _h.Warn(fmt::format("a visit to the pause panel ended step {}", index));
        }
    }

    void Pause(const char* button) {
        QQuickItem* options = Tutorial()->Registry().Find(QStringLiteral("Options-Overlay"));
        if (!options || !_h.Tap(options, 0.2)) {
            _h.Warn("the pause button cannot be tapped");
            return;
        }
        // The panel's button, tapped again (and counted) when the first tap did not take.
        for (int attempt = 0; attempt < 5 && Tutorial() && Tutorial()->IsMonkeyPanelShowing(); ++attempt) {
            QQuickItem* found = nullptr;
            _h.RunUntil([&] { return (found = _h.Find(QString::fromLatin1(button))) != nullptr; }, 3);
            if (!found) {
                _h.Warn(fmt::format("the pause panel shows no {}", button));
                return;
            }
            if (attempt > 0)
                ++MissedTaps;
            _h.Tap(found, 0.4);
            _h.RunUntil([] { return !Tutorial() || !Tutorial()->IsMonkeyPanelShowing(); }, 1);
        }
    }

    void Picture(int index) {
        if (_options.Shots.isEmpty())
            return;
        _h.Run(0.5); // the frame and the box take their places
        QString name = QStringLiteral("step-%1-%2x%3.png")
                           .arg(index, 3, 10, QLatin1Char('0'))
                           .arg(_h.Window()->width())
                           .arg(_h.Window()->height());
        _h.Shoot(QDir(_options.Shots).filePath(name));
    }

    // Every enabled button that shows under an item of class `T`.
    template <class T>
    std::vector<QQuickItem*> ButtonsIn() const {
        std::vector<QQuickItem*> buttons;
        for (const Control& control : _h.Controls()) {
            if (control.Type != Control::Kind::Button || !control.Reachable || !control.Item)
                continue;
            for (QQuickItem* up = control.Item->parentItem(); up; up = up->parentItem())
                if (qobject_cast<T*>(up)) {
                    buttons.push_back(control.Item);
                    break;
                }
        }
        return buttons;
    }

    void RollToVictory() {
        _h.Run(3); // the last step's roll is shown first
        int rolls = 0;
        for (int attempt = 0; attempt < 60; ++attempt) {
            Id screen = _h.ActiveScreen();
            if (screen == Id::Victory || screen == Id::Defeat)
                break;
            if (std::vector<QQuickItem*> dialog = ButtonsIn<ShowdownDialogBase>(); !dialog.empty()) {
                _h.Tap(dialog.back(), 0.3);
            } else if (std::vector<QQuickItem*> roll = ButtonsIn<ShowdownCardAttachment>();
                       !roll.empty() && rolls == 0) {
                _h.Tap(roll.front(), 0.3);
                ++rolls;
            }
            _h.RunUntil(
                [this] { return _h.ActiveScreen() == Id::Victory || _h.ActiveScreen() == Id::Defeat; }, 2);
        }
        _h.Settle();
        if (_h.ActiveScreen() != Id::Victory)
            StuckAt(fmt::format("the game after the tutorial did not end in victory (screen {})",
                                static_cast<int>(_h.ActiveScreen())));
        else if (rolls != 1)
            _h.Warn(
                fmt::format("the game after the tutorial took {} rolls of the player's own, not one", rolls));
    }

    Harness& _h;
    TutorialOptions _options;
    std::mt19937 _random;
};

int Usage(const QString& error) {
    return PrintUsage(
        error, "Usage: zelk-autoplay tutorial [--skip] [--no-stray | --wild] [--size WxH] [--seed S] "
               "[--shots FOLDER] [--verbose]\n"
               "Plays the tutorial to victory; --skip plays it again through the pause panel's skip.\n");
}

} // namespace

int RunTutorial(const QStringList& arguments) {
    QCommandLineParser parser;
    QCommandLineOption skip("skip"), skipOnly("skip-only"), noStray("no-stray"), wild("wild"),
        size("size", "", "WxH", "1280x720"), seed("seed", "", "S", "1"), shots("shots", "", "folder"),
        verbose("verbose"), help("help");
    parser.addOptions({skip, skipOnly, noStray, wild, size, seed, shots, verbose, help});
    if (!parser.parse(QStringList{"tutorial"} + arguments))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        Usage({});
        return 0;
    }
    TutorialOptions options;
    QStringList wh = parser.value(size).split('x');
    if (wh.size() == 2)
        options.Size = QSize(wh[0].toInt(), wh[1].toInt());
    bool seedOk = false;
    options.Seed = parser.value(seed).toUInt(&seedOk);
    if (!seedOk || options.Size.width() < 320 || options.Size.height() < 240)
        return Usage("zelk-autoplay tutorial: an option has a value it cannot take");
    options.Skip = parser.isSet(skip);
    options.Stray = !parser.isSet(noStray);
    options.Wild = parser.isSet(wild);
    options.Shots = parser.value(shots);
    if (!options.Shots.isEmpty())
        QDir().mkpath(options.Shots);

    // Known and reported, not the tutorial's: the play screen sends the range talent's move while the
    // turn still waits for the choice of card (the card and its target are chosen in one go), and
    // the turn refuses it; the card is played all the same.
    Harness harness(Harness::Setup{.WindowSize = options.Size,
                                   .IgnoredWarnings = {"Refused CaedmarTalentFired message"},
                                   .Trace = parser.isSet(verbose)});
    TutorialPlayer player(harness, options);
    int fullSteps = 0;
    if (!harness.Start())
        ++player.Stuck;
    else if (parser.isSet(skipOnly))
        player.Run(true);
    else {
        player.Run(false);
        fullSteps = player.Steps;
    }
    harness.CheckTexts();
    harness.Quit();
    const Findings& found = harness.Found();
    for (std::size_t i = 0; i < std::min<std::size_t>(found.Warnings.size(), 40); ++i)
        std::printf("warning: %s\n", found.Warnings[i].c_str());
    for (const std::string& line : found.MissingTexts)
        std::printf("missing text: %s\n", line.c_str());
    int stuck = player.Stuck, repeated = player.MissedTaps;
    std::size_t warnings = found.Warnings.size(), missing = found.MissingTexts.size();
    // The run through the skip, in a process of its own: a fresh game, as a player starts it.
    if (options.Skip && !parser.isSet(skipOnly)) {
        std::vector<json> skipped = RunWorkers(
            1,
            [&](int) {
                QStringList args = {"tutorial",         "--skip-only", "--size",
                                    parser.value(size), "--seed",      parser.value(seed)};
                if (!options.Stray)
                    args << "--no-stray";
                if (options.Wild)
                    args << "--wild";
                if (!options.Shots.isEmpty())
                    args << "--shots" << options.Shots;
                return args;
            },
            600);
        if (skipped.empty() || skipped.front().is_null()) {
            ++stuck;
            std::printf("warning: the run through the skip ended without a summary (it crashed?)\n");
        } else {
            stuck += skipped.front().value("stuck", 0);
            warnings += skipped.front().value("warnings", std::size_t{0});
            missing += skipped.front().value("missing_texts", std::size_t{0});
            repeated += skipped.front().value("repeated_taps", 0);
        }
    }
    json out;
    if (!parser.isSet(skipOnly))
        out["steps"] = fullSteps;
    out["stuck"] = stuck;
    out["warnings"] = warnings;
    out["missing_texts"] = missing;
    out["repeated_taps"] = repeated;
    std::printf("%s\n", out.dump().c_str());
    std::fflush(stdout);
    bool failed =
        stuck > 0 || warnings > 0 || missing > 0 ||
        (!parser.isSet(skipOnly) && fullSteps != static_cast<int>(StaticData::Get().TutorialSteps.size()));
    return failed ? 1 : 0;
}

} // namespace zelk::autoplay
