// The game's window offscreen on the stepped clock, opened on any menu screen, with an
// application manager over a data folder of its own and stand-in scenes for the screens the
// menus lead to (play, the host and join screens, the guides). Taps go through the window like a player's.
#pragma once

#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

#include "app/app_manager.h"
#include "app/screen_wrangler.h"
#include "app/text_resources.h"
#include "platform/game_clock.h"
#include "platform/secrets.h"

namespace zelk {

class MenuWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window on `screen`, at `size`.
    void Open(GameScreen::Id screen, QSize size = {1920, 1080});
    // Steps the clock until no change of screen runs.
    void Settle();
    // Steps the clock by `seconds`, letting queued work run between frames.
    void Run(double seconds);
    // The visible item of that object name on the window; none when there is none.
    QQuickItem* Find(const QString& name) const;
    // Taps the middle of the visible item of that name and lets 0.5 s pass.
    void Tap(const QString& name);
    void Back();
    GameScreen::Id Active() const { return ScreenWrangler::Instance()->ActiveScreen(); }
    QQuickItem* Screen() const { return ScreenWrangler::Instance()->Screen(); }

    QTemporaryDir Data, Scenes;
    Secrets Store{"zelk-tests", false};
    QtTextResources Texts;
    std::unique_ptr<AppManager> Manager;
    std::unique_ptr<SteppedAnimationDriver> Driver;
    std::unique_ptr<QQmlApplicationEngine> Engine;
    QQuickWindow* Window = nullptr;
};

} // namespace zelk
