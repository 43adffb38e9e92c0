// `zelk-autoplay tutorial`: the tutorial from the start menu to the victory screen, doing only what
// each step asks (the continue button, the one element a step opens, a hold on a card to zoom it,
// a tap anywhere to let it go, a tap on the cover that hands the table over), with stray taps in
// between: on registered elements the step did not open, on empty table, and a visit to the pause
// panel. None of them may change the step. After the last step the player makes one roll of their
// own, which wins the game.
//
// With --skip a second run starts the tutorial again, pauses it at a step whose wait is running,
// skips to the showdown and plays from there to victory. With --shots every step is pictured in
// the folder given (step-NNN.png, suffixed by the window size) once its message shows.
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
#include "ui/play/table/showdown_controls.h"
#include "ui/play/table/turn_covers.h"
#include "ui/screens/tutorial/tutorial_manager.h"

namespace zelk::autoplay {

namespace {

using json = nlohmann::ordered_json;
using GameScreen::Id;

struct TutorialOptions {
    QSize Size{1280, 720};
    bool Skip = false;
    bool Stray = true;
    QString Shots;
    std::uint32_t Seed = 1;
};

class TutorialPlayer {
public:
    TutorialPlayer(Harness& harness, TutorialOptions options)
        : _h(harness), _options(std::move(options)), _random(_options.Seed) {}

    int Steps = 0;
    int Stuck = 0;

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

    // The enabled element, once it shows where it is going.
    QQuickItem* Enabled(double seconds) {
        QQuickItem* element = nullptr;
        _h.RunUntil(
            [&] {
                element = Tutorial() ? Tutorial()->EnabledElement() : nullptr;
                return element && Harness::Shown(element);
            },
            seconds);
        return element && Harness::Shown(element) ? element : nullptr;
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
        Picture(index);
        switch (step.Trigger) {
        case TutorialTrigger::None: {
            Strays(index);
            QQuickItem* button = _h.Find(QStringLiteral("tutorialContinue"));
            if (!button) {
                StuckAt("a continue step shows no continue button");
                return false;
            }
            _h.Tap(button, 0.2);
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
        QQuickItem* box = Tutorial()->MessageBox();
        auto clear = [&](QPointF point) {
            QQuickItem* hit = _h.ItemAt(point);
            return !(enabled && TutorialManager::Within(hit, enabled)) &&
                   !(box && TutorialManager::Within(hit, box)) &&
                   !(hit && TutorialManager::Within(
                                hit, Tutorial()->Registry().Find(QStringLiteral("Options-Overlay"))));
        };
        // A registered element the step did not open.
        std::vector<QString> keys = Tutorial()->Registry().Keys();
        for (int tries = 0; tries < 6 && !keys.empty(); ++tries) {
            QQuickItem* other = Tutorial()->Registry().Find(keys[_random() % keys.size()]);
            if (!other || !Harness::Shown(other) || !clear(_h.Centre(other)))
                continue;
            _h.TapAt(_h.Centre(other), 0.3);
            break;
        }
        // Somewhere on the table.
        QPointF point(static_cast<double>(_random() % 1000) / 1000.0 * _h.Window()->width(),
                      static_cast<double>(_random() % 1000) / 1000.0 * _h.Window()->height());
        if (clear(point))
            _h.TapAt(point, 0.3);
        if (Tutorial() && Step() != index)
            _h.Warn(fmt::format("a stray tap ended step {}", index));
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
        QQuickItem* found = nullptr;
        _h.RunUntil([&] { return (found = _h.Find(QString::fromLatin1(button))) != nullptr; }, 3);
        if (!found || !_h.Tap(found, 0.4))
            _h.Warn(fmt::format("the pause panel shows no {}", button));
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
    std::fprintf(
        stderr,
        "%s%sUsage: zelk-autoplay tutorial [--skip] [--no-stray] [--size WxH] [--seed S] [--shots FOLDER]\n"
        "Plays the tutorial to victory; --skip plays it again through the pause panel's skip.\n",
        qPrintable(error), error.isEmpty() ? "" : "\n");
    return 2;
}

} // namespace

int RunTutorial(const QStringList& arguments) {
    QCommandLineParser parser;
    QCommandLineOption skip("skip"), noStray("no-stray"), size("size", "", "WxH", "1280x720"),
        seed("seed", "", "S", "1"), shots("shots", "", "folder"), help("help");
    parser.addOptions({skip, noStray, size, seed, shots, help});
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
    options.Shots = parser.value(shots);
    if (!options.Shots.isEmpty())
        QDir().mkpath(options.Shots);

    Harness harness(Harness::Setup{.WindowSize = options.Size, .IgnoredWarnings = {}, .Trace = false});
    TutorialPlayer player(harness, options);
    int fullSteps = 0;
    if (harness.Start()) {
        player.Run(false);
        fullSteps = player.Steps;
        if (options.Skip) {
            harness.Restart();
            player.Run(true);
        }
    } else {
        ++player.Stuck;
    }
    harness.CheckTexts();
    harness.Quit();
    const Findings& found = harness.Found();
    for (std::size_t i = 0; i < std::min<std::size_t>(found.Warnings.size(), 40); ++i)
        std::printf("warning: %s\n", found.Warnings[i].c_str());
    for (const std::string& line : found.MissingTexts)
        std::printf("missing text: %s\n", line.c_str());
    json out;
    out["steps"] = fullSteps;
    out["stuck"] = player.Stuck;
    out["warnings"] = found.Warnings.size();
    out["missing_texts"] = found.MissingTexts.size();
    std::printf("%s\n", out.dump().c_str());
    std::fflush(stdout);
    bool failed = player.Stuck > 0 || !found.Warnings.empty() || !found.MissingTexts.empty() ||
                  fullSteps != static_cast<int>(StaticData::Get().TutorialSteps.size());
    return failed ? 1 : 0;
}

} // namespace zelk::autoplay
