// The shared widgets: what link text lets through and opens, the value pickers' rules, input
// isolation by tag, the any-input catcher's holds and listeners, and the theme's blended colours.
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/app_sounds.h"
#include "app/audio_manager.h"
#include "app/sound_libraries.h"
#include "base/log.h"
#include "platform/audio_output.h"
#include "ui/widgets/focus_navigation.h"
#include "ui/widgets/input_isolation.h"
#include "ui/widgets/link_text.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/value_selectors.h"
#include "view/any_input_catcher.h"

namespace zelk {
namespace {

// Feeds similar hostile markup through one LinkText twice, under two origins. A peer's text must
// come out with its tags escaped, while a service's text keeps bold and the app's own link tag but
// loses images and raw anchors.
TEST(LinkText, PeersTextIsPlainAndNewsKeepsOnlyOurTags) {
    LinkText text;
    text.SetOrigin(LinkText::Origin::Peer);
    text.SetSource(R"(<b>Mallory</b> <a href="file:///etc/passwd">x</a> <link="https://a.example">y</link>)");
    EXPECT_FALSE(text.RichText().contains("<a "));
    EXPECT_FALSE(text.RichText().contains("<b>"));
    // The tag is escaped, not dropped: `<b>` becomes `&lt;b&gt;`, so the reader sees the
    // characters that the peer typed.
    EXPECT_TRUE(text.RichText().contains("&lt;b&gt;Mallory"));
    text.SetHoveredLink("https://a.example"); // peers' text has no links to hover
    EXPECT_TRUE(text.HoveredLink().isEmpty());

    text.SetOrigin(LinkText::Origin::Service);
    text.SetSource(
        R"x(<b>New</b> <img src="x"><a href="javascript:alert(1)">z</a> <link="https://a.example">read</link>)x");
    QString rich = text.RichText();
    EXPECT_TRUE(rich.contains("<b>New</b>"));
    EXPECT_FALSE(rich.contains("<img"));
    EXPECT_FALSE(rich.contains("href=\"javascript"));
    // A count of one proves two things: the app's link tag was turned into an anchor, and the raw
    // anchor in the source was not let through beside it.
    EXPECT_EQ(rich.count("<a href="), 1);
    // The colour is compared by its hex name, here #0089cf, since that is the form it takes inside
    // the markup.
    EXPECT_TRUE(rich.contains(QColor::fromRgbF(0, 0.537F, 0.812F).name())); // normal colour
}

// Hover and press show only as colours in the generated markup, so the test counts how often the
// hover colour occurs there. The hovered link is also what a click reports.
TEST(LinkText, HoverPressAndClickFollowTheLinkUnderThePointer) {
    LinkText text;
    text.SetOrigin(LinkText::Origin::Ours);
    text.SetSource(R"(<link="https://a.example">one</link> and <link="https://b.example">two</link>)");
    QSignalSpy clicked(&text, &LinkText::Clicked);
    // With no hovered link there is nothing to report, so the click must not raise the signal at
    // all.
    text.Click(); // outside every link
    EXPECT_EQ(clicked.size(), 0);
    text.SetHoveredLink("https://a.example");
    QString hover = QColor::fromRgbF(0.961F, 0.51F, 0.125F).name();
    EXPECT_EQ(text.RichText().count(hover), 1);
    // No empty hover comes in between, so setting the second link must itself put the first back
    // to normal; otherwise the count would be 2.
    text.SetHoveredLink("https://b.example"); // straight to another: still exactly one lit
    EXPECT_EQ(text.RichText().count(hover), 1);
    // A press replaces the hover look, hence a count of 0, yet the hovered link must be kept,
    // because the click that follows reports it.
    text.SetPressed(true);
    EXPECT_EQ(text.RichText().count(hover), 0);
    text.Click();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toString(), "https://b.example");
    // The old hovered address must go with the old text, or a click could report a link that is no
    // longer shown.
    text.SetSource("<link=\"https://c.example\">new</link>"); // a new text starts all normal
    EXPECT_TRUE(text.HoveredLink().isEmpty());
}

TEST(LinkText, OpensOnlyWebAddresses) {
    struct Case {
        const char* Link;
        bool Safe;
    };
    for (const Case& c : {Case{"https://zelk.example/news", true}, Case{"http://zelk.example", true},
                          Case{"HTTPS://zelk.example", true}, Case{"file:///etc/passwd", false},
                          Case{"javascript:alert(1)", false}, Case{"zelk://join", false},
                          Case{"/tmp/x", false}, Case{"https://", false}, Case{"ftp://zelk.example", false}})
        EXPECT_EQ(LinkText::IsSafeLink(c.Link), c.Safe) << c.Link;
    LinkText text;
    // OpenLink must apply the same rule itself and tell its caller of the refusal by returning
    // false.
    EXPECT_FALSE(text.OpenLink("file:///etc/passwd"));
}

// The limits are applied by the buttons and by SetMax, while SetValue stores what it is given.
// Only the buttons raise signals, so code can set values without hearing its own changes back.
TEST(ValueSelectors, SpinnerClampsOnPressesAndBoundsButNotOnValue) {
    NumberSpinner spinner;
    spinner.SetMax(5);
    spinner.SetInterval(2);
    spinner.SetValue(4);
    QSignalSpy up(&spinner, &NumberSpinner::OnIncrement);
    QSignalSpy down(&spinner, &NumberSpinner::OnDecrement);
    // A step of 2 from 4 would give 6; it is cut to the maximum of 5, and the signal carries the
    // cut value.
    spinner.OnUpButton();
    EXPECT_EQ(spinner.Value(), 5);
    ASSERT_EQ(up.size(), 1);
    EXPECT_EQ(up[0][0].toInt(), 5);
    // A press that cannot change the value must not raise the signal either.
    spinner.OnUpButton(); // at the maximum: nothing
    EXPECT_EQ(up.size(), 1);
    spinner.OnDownButton();
    EXPECT_EQ(spinner.Value(), 3);
    EXPECT_EQ(down.size(), 1);

    spinner.SetInterval(1);
    spinner.SetValue(9); // stored as it is
    EXPECT_EQ(spinner.Value(), 9);
    EXPECT_FALSE(spinner.CanIncrement());
    // From 9 the press goes one step to 8, although that is still above the maximum of 5: a step
    // down does not snap the value to the bound.
    spinner.OnDownButton();
    EXPECT_EQ(spinner.Value(), 8);
    // The maximum was 5 already, so the setter must clamp the value even when the bound itself
    // does not change.
    spinner.SetMax(5);
    EXPECT_EQ(spinner.Value(), 5);
    // One press up and two down make three. The calls to SetValue and SetMax added none.
    EXPECT_EQ(up.size() + down.size(), 3U); // code never raised a signal
}

TEST(ValueSelectors, CycleAndToggleMoveOnlyWithinTheirRules) {
    CycleButton cycle;
    cycle.SetStates({"A", "B", "C"});
    cycle.SetCurrentState(2);
    QSignalSpy change(&cycle, &CycleButton::OnChange);
    // State 2 is the last of three, so the click wraps round to 0, and the signal carries the new
    // index.
    cycle.OnButtonClick();
    EXPECT_EQ(cycle.CurrentState(), 0);
    ASSERT_EQ(change.size(), 1);
    EXPECT_EQ(change[0][0].toInt(), 0);
    // An index past the end is ignored, not clamped: clamping would have given 2.
    cycle.SetCurrentState(3);
    EXPECT_EQ(cycle.CurrentState(), 0);

    SlideToggle toggle;
    QSignalSpy toggled(&toggle, &SlideToggle::onValueChanged);
    toggle.SetOn(true);
    EXPECT_EQ(toggled.size(), 0);
    // While the switch is not interactable, Toggle does nothing. SetOn above changed the value
    // without a signal, so the one signal counted below comes from the last Toggle.
    toggle.setProperty("interactable", false);
    toggle.Toggle();
    EXPECT_TRUE(toggle.IsOn());
    toggle.setProperty("interactable", true);
    toggle.Toggle();
    EXPECT_FALSE(toggle.IsOn());
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_FALSE(toggled[0][0].toBool());
}

// Real clicks are sent to a shown window, and the scene's two counters tell which control received
// them.
TEST(InputIsolation, OnlyTaggedControlsHearThePointerWhileATagIsSet) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Item {
            width: 400; height: 200
            property int plain: 0
            property int tagged: 0
            MouseArea { objectName: "plain"; width: 200; height: 200; onClicked: parent.plain++ }
            Item {
                objectName: "panel"; x: 200; width: 200; height: 200
                MouseArea { anchors.fill: parent; onClicked: parent.parent.tagged++ }
            }
            // Tagged, over the plain control; it takes a press only to let it go on a link.
            Text { objectName: "label"; width: 100; height: 50; text: "Over the plain one" }
        })",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(400, 200);
    auto* item = qobject_cast<QQuickItem*>(root.get());
    // This sets only the visual parent. The unique_ptr still owns the scene, and the window,
    // declared later, is destroyed before it.
    item->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* isolation = new InputIsolation(&window);
    // The tag is put on the panel, not on the MouseArea inside it, so the click at (300, 100) also
    // proves that a tag covers the tagged item's children.
    InputIsolation::Tag(item->findChild<QQuickItem*>("panel"), "Tutorial");
    InputIsolation::Tag(item->findChild<QQuickItem*>("label"), "Tutorial");

    isolation->SetIsolationTag("Tutorial");
    // This point lies on the plain control but below the label, which is only 50 high, so no
    // tagged item is involved.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 100));
    // The label lets the press go; the plain control below it must not get it either.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(50, 25));
    EXPECT_EQ(root->property("plain").toInt(), 0);
    EXPECT_EQ(root->property("tagged").toInt(), 1);
    // Clearing the tag must give the plain control its clicks again; the same point that was
    // blocked before now counts.
    isolation->SetIsolationTag({});
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(root->property("plain").toInt(), 1);
}

// Two listeners count the input they hear. Holds silence both without unregistering them, and the
// catcher is enabled only once a listener exists.
TEST(AnyInputCatcher, HoldsMuteItAndItStaysOnWhileAnyListenerRemains) {
    QQuickWindow window;
    window.resize(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    AnyInputCatcher catcher;
    EXPECT_FALSE(catcher.Enabled());
    int first = 0;
    int second = 0;
    int a = catcher.RegisterListener([&] { ++first; });
    catcher.RegisterListener([&] { ++second; });
    catcher.RequestHold();
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
    // Runs whatever the click has queued, so that a late call to a listener would still show in
    // the counts.
    QCoreApplication::processEvents();
    EXPECT_EQ(first + second, 0);
    catcher.ReleaseHold();
    // If the count could sink to -1, the next hold would only bring it back to 0 and would mute
    // nothing.
    catcher.ReleaseHold(); // never below 0
    EXPECT_EQ(catcher.Holds(), 0);
    // A key press counts as input just as a click does, and each listener hears it once.
    QTest::keyClick(&window, Qt::Key_A);
    QCoreApplication::processEvents();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    catcher.UnregisterListener(a);
    EXPECT_TRUE(catcher.Enabled()); // the other listener still hears input
    // The second listener goes from 1 to 2, so the press and release of one click make a single
    // call.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// An opaque place drawn in `Theme::Over`'s colour looks as its translucent tint did over its ground.
TEST(Theme, OverGivesTheColourThatATintBlendsTo) {
    // The expected colour comes from QPainter itself: the tint is painted over the opaque ground
    // and the result read back. In the second case red is about 0.55 × 71 + 0.45 × 34, or 54.
    struct Case {
        QColor top, under;
    };
    const Case cases[] = {
        {QColor::fromRgbF(0.043f, 0.055f, 0.09f, 0.35f), Theme::GroundMiddle()},
        {QColor::fromRgbF(0.278f, 0.325f, 0.431f, 0.55f), QColor(0x22, 0x2a, 0x3d)},
        {QColor(200, 40, 90, 255), Theme::GroundDeep()}, // opaque: the tint itself
        {QColor(200, 40, 90, 0), Theme::GroundHigh()},   // clear: the ground
    };
    for (const Case& c : cases) {
        QImage blended(4, 4, QImage::Format_ARGB32_Premultiplied);
        blended.fill(c.under);
        // The temporary painter ends with this statement, so the image is finished before its
        // pixel is read.
        QPainter(&blended).fillRect(blended.rect(), c.top);
        const QColor drawn = blended.pixelColor(1, 1), over = Theme::Over(c.top, c.under);
        EXPECT_EQ(over.alpha(), 255);
        // One step of difference is allowed per channel, since the painter and Theme::Over may
        // round differently.
        EXPECT_LE(std::abs(over.red() - drawn.red()), 1) << c.top.name(QColor::HexArgb).toStdString();
        EXPECT_LE(std::abs(over.green() - drawn.green()), 1) << c.top.name(QColor::HexArgb).toStdString();
        EXPECT_LE(std::abs(over.blue() - drawn.blue()), 1) << c.top.name(QColor::HexArgb).toStdString();
    }
}

// A tint spread over a stretch of the ground is drawn as a gradient of `Theme::GroundAt`'s colours,
// which must be the ones that the ground's own gradient paints there.
TEST(Theme, GroundAtIsTheColourThatTheGroundIsPaintedIn) {
    const int height = 1080;
    QImage ground(1, height, QImage::Format_ARGB32_Premultiplied);
    // The gradient runs over the full height in pixels, so a stop's position is the same fraction
    // that GroundAt takes. One column is enough, as the colour changes only downwards.
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, Theme::GroundHigh());
    gradient.setColorAt(Theme::GroundMiddleAt(), Theme::GroundMiddle());
    gradient.setColorAt(1, Theme::GroundDeep());
    QPainter(&ground).fillRect(ground.rect(), gradient);
    for (const int row : {0, 112, 300, 594, 700, 756, 1079}) {
        const QColor drawn = ground.pixelColor(0, row);
        // A gradient is sampled at the pixel's centre, hence the half: row 0 stands at 0.5 / 1080,
        // not at 0.
        const QColor at = Theme::GroundAt((row + 0.5) / height);
        EXPECT_LE(std::abs(at.red() - drawn.red()), 1) << row;
        EXPECT_LE(std::abs(at.green() - drawn.green()), 1) << row;
        EXPECT_LE(std::abs(at.blue() - drawn.blue()), 1) << row;
    }
    // Places outside 0 to 1 take the colour of the nearer end.
    EXPECT_EQ(Theme::GroundAt(-0.5), Theme::GroundHigh());
    EXPECT_EQ(Theme::GroundAt(Theme::GroundMiddleAt()), Theme::GroundMiddle());
    EXPECT_EQ(Theme::GroundAt(2), Theme::GroundDeep());
}

TEST(DragThreshold, HalfACentimetreAtTheScreensDensity) {
    // 0.5 / 2.54 × 320 is 62.99, so the result is cut down to whole pixels, not rounded to 63.
    EXPECT_EQ(DragThreshold::Pixels(0.5, 320), 62);
}

TEST(ValueSelectors, TheirScenesLoadAndDriveTheRules) {
    QQmlEngine engine;
    for (const char* name : {"Spinner", "SlideSwitch", "Splash"}) {
        QQmlComponent component(&engine, QUrl(QString("qrc:/qt/qml/Zelk/Widgets/%1.qml").arg(name)));
        std::unique_ptr<QObject> view(component.create());
        ASSERT_NE(view, nullptr) << name << ": " << component.errorString().toStdString();
        if (std::string(name) == "Spinner") {
            auto* spinner = view->property("model").value<NumberSpinner*>();
            ASSERT_NE(spinner, nullptr);
            spinner->SetMax(3);
            // Called by name, as a scene would, so the method must be known to the meta-object
            // system. With no value or interval set here, one press must lead from 0 to 1.
            QMetaObject::invokeMethod(spinner, "OnUpButton");
            EXPECT_EQ(spinner->Value(), 1);
        }
    }
}

// The shared button asks the sound library for its click (or its back sound) when clicked and for
// its hover sound when the pointer comes onto it, and so does the switch; with no clips, each ask
// is a line in the log.
TEST(SharedControls, ButtonsAndSwitchesClickAndTick) {
    QTemporaryDir folder;
    auto device = AudioDevice::OpenSilent();
    AudioManager mixer(*device, nullptr, false);
    ClipStore clips(*device, folder.path());
    SoundLibrary sounds(mixer, clips);
    std::vector<std::string> asked;
    // Keeps what follows the prefix, which is the sound's name. The callback writes to a local
    // vector, so it is removed before the test ends.
    int listener = Log::AddListener([&](LogLevel, const std::string& line) {
        const std::string prefix = "MISSING SOUND LIBRARY CLIP for UI Sound ";
        if (line.rfind(prefix, 0) == 0)
            asked.push_back(line.substr(prefix.size()));
    });

    QQmlEngine engine;
    QQuickWindow window;
    window.resize(900, 300);
    std::vector<std::unique_ptr<QObject>> made;
    // Makes a control from its scene and lays it at `x`. `made` owns it; the returned pointer is
    // only borrowed, and is null if the scene failed to load.
    auto place = [&](const char* name, double x) -> QQuickItem* {
        QQmlComponent component(&engine, QUrl(QString("qrc:/qt/qml/Zelk/Widgets/%1.qml").arg(name)));
        made.emplace_back(component.create());
        auto* item = qobject_cast<QQuickItem*>(made.back().get());
        if (!item)
            return nullptr;
        item->setParentItem(window.contentItem());
        item->setPosition(QPointF(x, 0));
        item->setSize(QSizeF(240, 96));
        return item;
    };
    ASSERT_NE(place("ActionButton", 0), nullptr);
    QQuickItem* back = place("ActionButton", 300);
    ASSERT_NE(back, nullptr);
    back->setProperty("clickSound", AppSounds::Back);
    ASSERT_NE(place("SlideSwitch", 600), nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The controls end at x 840 and y 96, so this point is clear of all three.
    QTest::mouseMove(&window, QPoint(880, 250)); // on nothing
    asked.clear();                               // whatever the pointer's first place was
    // These are the controls' centres, 120 in from each left edge. The gaps of 60 between them
    // make each move a fresh entry, with one hover sound.
    for (int x : {120, 420, 720}) {
        QTest::mouseMove(&window, QPoint(x, 48));
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(x, 48));
    }
    Log::RemoveListener(listener);
    // The whole list is compared, so a doubled, missing or misordered sound fails as well.
    EXPECT_EQ(asked, (std::vector<std::string>{"Hover", "Click", "Hover", "Back", "Hover", "Click"}));
}

} // namespace
} // namespace zelk
