/*
 * Drives the tool tip behaviour in a real QML window with simulated mouse, touch and pen input,
 * and checks popup visibility, close policy and running storyboards. Each test loads a scene with
 * two elements, moves the pointer or taps, and reads the result from objects found by name. The
 * behaviour's time comes from a virtual clock that moves only through Advance, while the
 * storyboards are QML animations too long to finish by themselves. Group states are shared by
 * name, so the tests of group timing give each scenario a group name of its own.
 */
#include "Kv.App/Themes/Behaviours/FauxToolTipBehaviour.h"
#include "Kv.App/Themes/ThemeTypes.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTabletEvent>
#include <QTest>

#include <memory>

namespace faux_tool_tip_behaviour_test {

using namespace Kestrova;
using namespace std::chrono_literals;
using Kestrova::Themes::Behaviours::FauxToolTipBehaviour;
using Kestrova::Themes::Behaviours::FauxToolTipGlobalState;
using Kestrova::Themes::Behaviours::FauxToolTipGroupState;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;

// Two elements of one group, each with a popup below it; the storyboards
// are long, so only complete() or the behaviour ends them.
QByteArray Scene(const QByteArray& groupName, const QByteArray& extraA = {}, const QByteArray& close = "closeA", const QByteArray& closeB = "closeB")
{
    // The arguments are pasted in as QML source, so a group name brings its own quotes and a
    // storyboard is an id or null. Text in extraA replaces the default "offsetY: 40" and does not
    // add to it.
    return R"(
import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Behaviors
Item {
    width: 320; height: 200
    Rectangle { objectName: "a"; x: 20; y: 20; width: 60; height: 30; color: "steelblue"
        Interaction.behaviors: [ FauxToolTipBehaviour { objectName: "ba"; groupName: )" + groupName + R"(
            popup: pa; openStoryboard: openA; closeStoryboard: )" + close + "; " + (extraA.isEmpty() ? QByteArray("offsetY: 40") : extraA) + R"( } ]
    }
    Rectangle { objectName: "b"; x: 200; y: 20; width: 60; height: 30; color: "seagreen"
        Interaction.behaviors: [ FauxToolTipBehaviour { objectName: "bb"; groupName: )" + groupName + R"(
            popup: pb; offsetY: 40; openStoryboard: openB; closeStoryboard: )" + closeB + R"( } ]
    }
    Popup { id: pa; objectName: "pa"; closePolicy: Popup.NoAutoClose; Label { text: "Tip A" } }
    Popup { id: pb; objectName: "pb"; closePolicy: Popup.NoAutoClose; Label { text: "Tip B" } }
    NumberAnimation { id: openA; objectName: "openA"; target: pa; property: "opacity"; from: 0; to: 1; duration: 60000; property var beginTime }
    NumberAnimation { id: closeA; objectName: "closeA"; target: pa; property: "opacity"; to: 0; duration: 60000 }
    NumberAnimation { id: openB; objectName: "openB"; target: pb; property: "opacity"; from: 0; to: 1; duration: 60000 }
    NumberAnimation { id: closeB; objectName: "closeB"; target: pb; property: "opacity"; to: 0; duration: 60000 }
}
)";
}

enum class Device { Mouse, Touch, Pen };

// Members are destroyed in reverse order, so the window and the scene go before the engine that
// created the scene's objects.
class FauxToolTipBehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scene imports the theme and behaviour modules, so this has to come before any Load.
        Themes::RegisterThemeTypes();
        // Installed before a scene exists, so the behaviours work on virtual time from the start.
        // The earlier source is kept for TearDown.
        _previous = TimeSource::SetCurrent(time);
    }
    void TearDown() override
    {
        // The window goes first, while the virtual clock is still in place.
        window.reset();
        // The system source is restored by passing null, any other one by passing it back.
        TimeSource::SetCurrent(_previous == TimeSource::System() ? nullptr : _previous);
    }

    // May be called repeatedly in one test; each call replaces the scene and the window. A failed
    // ASSERT only leaves this method, so callers have to check HasFatalFailure before they go on.
    void Load(const QByteArray& qml)
    {
        QQmlComponent component(&engine);
        component.setData(qml, QUrl());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(320, 200);
        // This makes the window the visual parent only; root still owns the scene.
        root->setParentItem(window->contentItem());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Parks the pointer below both elements, so that the next Hover really enters one.
        QTest::mouseMove(window.get(), QPoint(150, 180));
    }

    // Gives null for a name that is not in the scene. The helpers below use the result unchecked,
    // so their names must match an objectName in Scene.
    template <typename T = QObject>
    T* Find(const char* name) const { return root->findChild<T*>(QString::fromLatin1(name)); }
    bool Visible(const char* popup) const { return Find(popup)->property("visible").toBool(); }
    bool Running(const char* storyboard) const { return Find(storyboard)->property("running").toBool(); }
    int ClosePolicy(const char* popup) const { return Find(popup)->property("closePolicy").toInt(); }
    // In window coordinates. Element a starts at (20, 20) and measures 60 by 30, so its centre is
    // (50, 35); that of b is (230, 35).
    QPoint Centre(const char* element) const
    {
        auto* item = Find<QQuickItem>(element);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void Hover(const char* element) { QTest::mouseMove(window.get(), Centre(element)); }
    void Leave() { QTest::mouseMove(window.get(), QPoint(150, 180)); }
    // Moves the virtual clock and then lets queued events run, so their effects can be seen on
    // return. The QML animations do not follow this clock.
    void Advance(std::chrono::milliseconds by)
    {
        time->Advance(by);
        QCoreApplication::processEvents();
    }

    void Tap(Device device, QPoint at)
    {
        if (device == Device::Mouse) {
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
        } else if (device == Device::Touch) {
            static QPointingDevice* const touch = QTest::createTouchDevice();
            // Press and release are separate statements because the sequence is sent when the
            // temporary is destroyed. In one chain they would not arrive as two events.
            QTest::touchEvent(window.get(), touch).press(0, at);
            QTest::touchEvent(window.get(), touch).release(0, at);
        } else {
            // Static, like the touch device, so one device is registered and then reused by later
            // taps.
            static QPointingDevice pen(QStringLiteral("tip pen"), 7401, QInputDevice::DeviceType::Stylus,
                                       QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position
                                           | QInputDevice::Capability::Pressure,
                                       1, 3);
            // The release carries no pressure and no pressed button, which is what sets it apart
            // from the press apart from its type.
            for (const auto type : {QEvent::TabletPress, QEvent::TabletRelease}) {
                QTabletEvent event(type, &pen, at, window->mapToGlobal(at), type == QEvent::TabletPress ? 0.5 : 0,
                                   0, 0, 0, 0, 0, Qt::NoModifier, Qt::LeftButton,
                                   type == QEvent::TabletPress ? Qt::LeftButton : Qt::NoButton);
                QCoreApplication::sendEvent(window.get(), &event);
            }
        }
        QCoreApplication::processEvents();
    }

    std::shared_ptr<VirtualTimeSource> time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    std::unique_ptr<QQuickWindow> window;
};

// A name made only of white space counts as blank, just as an empty one does. Asking for a state
// then gives null, while constructing one directly throws.
TEST_F(FauxToolTipBehaviourTest, GroupStatesAreSharedByNameAndBlankNamesHaveNone)
{
    EXPECT_EQ(FauxToolTipGlobalState::GetGroupState(QString()), nullptr);
    EXPECT_EQ(FauxToolTipGlobalState::GetGroupState(QStringLiteral("")), nullptr);
    EXPECT_EQ(FauxToolTipGlobalState::GetGroupState(QStringLiteral(" \t")), nullptr);
    auto* first = FauxToolTipGlobalState::GetGroupState(QStringLiteral("shared"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FauxToolTipGlobalState::GetGroupState(QStringLiteral("shared")), first);
    EXPECT_EQ(first->Name(), QStringLiteral("shared"));
    // Caught by hand because the parameter name inside the exception is checked too; the
    // ADD_FAILURE covers the case that nothing is thrown.
    try {
        FauxToolTipGroupState blank(QStringLiteral("  "));
        ADD_FAILURE() << "a blank group name was taken";
    } catch (const Shared::Diagnostics::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("groupName"));
    }
}

// With an age of 0 ms the first element is never hovered, so FirstCloseCompletes and Gap play no
// part in those rows.
struct HandOverCase
{
    const char* Name;
    QByteArray GroupName;
    std::chrono::milliseconds AgeOfGroup; // before the first hover
    bool FirstCloseCompletes;             // before the second element is entered
    std::chrono::milliseconds Gap;        // from leaving the first to entering the second
    bool SecondSkips;
};

TEST_F(FauxToolTipBehaviourTest, HandOverBetweenMembersOfAGroup)
{
    // The first three rows wait 2000 ms, well past a new group's first 750 ms, so that only the
    // hand-over decides. A gap of 300 ms is inside the skip window, and 750 ms is already outside.
    // In the third row the gap is just 100 ms, but the completed close has ended the window. Blank
    // names have no group, so their first open animates although no time has passed.
    const HandOverCase cases[] = {
        {"within the skip window", "\"within\"", 2000ms, false, 300ms, true},
        {"just past the skip window", "\"past\"", 2000ms, false, 750ms, false},
        {"after a completed close", "\"completed\"", 2000ms, true, 100ms, false},
        {"a new group's first 750 ms", "\"fresh\"", 0ms, false, 0ms, true},
        {"blank name", "\"   \"", 0ms, false, 0ms, false},
        {"empty name", "\"\"", 0ms, false, 0ms, false},
    };
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Load(Scene(c.GroupName));
        if (HasFatalFailure())
            return;
        Advance(c.AgeOfGroup);
        // Also true for the two rows without a group, which go straight to the second element as
        // well.
        const bool fresh = c.AgeOfGroup == 0ms;
        if (!fresh) {
            Hover("a");
            EXPECT_TRUE(Visible("pa"));
            EXPECT_TRUE(Running("openA")) << "an old group animates its first open";
            Leave();
            EXPECT_TRUE(Visible("pa")) << "the close storyboard keeps the popup open";
            EXPECT_TRUE(Running("closeA"));
            if (c.FirstCloseCompletes) {
                // The animation would take a minute of real time; complete() jumps to its end and
                // so triggers what the behaviour does after a close.
                QMetaObject::invokeMethod(Find("closeA"), "complete");
                QCoreApplication::processEvents();
                EXPECT_FALSE(Visible("pa"));
            }
            Advance(c.Gap);
        }
        Hover("b");
        EXPECT_TRUE(Visible("pb"));
        // A skipped storyboard is no longer running even though the popup is open, and that is how
        // skipping shows from outside.
        EXPECT_EQ(Running("openB"), !c.SecondSkips);
        // Entering the second element must also finish the first one's close, or both tips would
        // be on screen together.
        if (!fresh && c.SecondSkips) {
            EXPECT_FALSE(Running("closeA"));
            EXPECT_FALSE(Visible("pa")) << "the closing member is skipped to its end";
            auto* group = Find<FauxToolTipBehaviour>("ba")->GroupState();
            ASSERT_NE(group, nullptr);
            EXPECT_FALSE(group->IsSkipStoryboardAnimationsRequired()) << "the completion resets the group";
        }
        Leave();
    }
}

struct TapCase
{
    const char* Name;
    Device Kind;
    bool OpensWithLightDismiss;
};

// Touch and pen have no hover, so a first tap opens the tip and a second closes it. With a mouse
// the pointer has already opened it by the time of the click.
TEST_F(FauxToolTipBehaviourTest, TouchAndPenTapsToggleWithLightDismissAndMouseTapsDoNot)
{
    const TapCase cases[] = {
        {"mouse", Device::Mouse, false},
        {"touch", Device::Touch, true},
        {"pen", Device::Pen, true},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // No close storyboard, so a close is at once.
        Load(Scene("\"taps\"", {}, "null", "null"));
        if (HasFatalFailure())
            return;
        if (c.Kind == Device::Mouse) {
            // Hovering opens; the click is a second tap and closes it.
            Tap(Device::Mouse, Centre("a"));
            EXPECT_FALSE(Visible("pa"));
            // Zero is Popup.NoAutoClose, the policy the scene starts with.
            EXPECT_EQ(ClosePolicy("pa"), 0);
            Leave();
            continue;
        }
        Tap(c.Kind, Centre("a"));
        EXPECT_TRUE(Visible("pa"));
        // Tests a single bit, so other close flags may be set along with it.
        EXPECT_NE(ClosePolicy("pa") & 0x01, 0) << "light dismiss is on";
        // The element lies outside the popup, so this press can also trigger light dismiss. The
        // tip must end up closed and not be opened again by the same tap.
        Tap(c.Kind, Centre("a"));
        EXPECT_FALSE(Visible("pa"));
        EXPECT_EQ(ClosePolicy("pa"), 0) << "closing switches light dismiss off";
    }
}

// A tip opened by touch does not belong to the mouse: passing over the element and leaving again
// must not close it. A press elsewhere must.
TEST_F(FauxToolTipBehaviourTest, AMouseLeavingATappedTipKeepsItAndAPressOutsideDismissesIt)
{
    Load(Scene("\"kept\"", {}, "null", "null"));
    ASSERT_FALSE(HasFatalFailure());
    Tap(Device::Touch, Centre("a"));
    ASSERT_TRUE(Visible("pa"));
    Hover("a");
    Leave();
    EXPECT_TRUE(Visible("pa"));
    // This point is clear of both elements and the tip, so the popup closes through its own policy
    // and not through a tap on an element. The behaviour still has to reset the policy afterwards.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(300, 190));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Visible("pa"));
    EXPECT_EQ(ClosePolicy("pa"), 0);
}

// The offsets are added to the element's position. For a, 20 - 500 is below zero on both axes, so
// the popup is placed at 0.
TEST_F(FauxToolTipBehaviourTest, OffsetsClampToZeroAndAnUnsetBeginTimeBecomesZero)
{
    Load(Scene("\"\"", "offsetX: -500; offsetY: -500"));
    ASSERT_FALSE(HasFatalFailure());
    Hover("a");
    EXPECT_TRUE(Visible("pa"));
    EXPECT_EQ(Find("pa")->property("x").toDouble(), 0.0);
    EXPECT_EQ(Find("pa")->property("y").toDouble(), 0.0);
    EXPECT_EQ(Find("openA")->property("beginTime").toInt(), 0);
    Leave();
    Hover("b");
    // Element b is at (200, 20) and has just the vertical offset of 40, so its popup belongs at
    // (200, 60), with nothing to clamp.
    EXPECT_EQ(Find("pb")->property("x").toDouble(), 200.0);
    EXPECT_EQ(Find("pb")->property("y").toDouble(), 60.0);
}

TEST_F(FauxToolTipBehaviourTest, WithoutACloseStoryboardAMouseLeaveHidesAtOnceAndStartsNoSkipWindow)
{
    Load(Scene("\"no-close\"", {}, "null", "null"));
    ASSERT_FALSE(HasFatalFailure());
    // Takes the group past its first 750 ms. Otherwise the second open would be skipped for being
    // new, and the check on openB would say nothing about the close.
    Advance(2000ms);
    Hover("a");
    ASSERT_TRUE(Visible("pa"));
    Leave();
    EXPECT_FALSE(Visible("pa"));
    EXPECT_FALSE(Find<FauxToolTipBehaviour>("ba")->GroupState()->IsSkipStoryboardAnimationsRequired());
    Hover("b");
    // The second element is entered at once, with no time passed since the leave. That it still
    // animates shows that no skip window was started.
    EXPECT_TRUE(Running("openB"));

    // Brings the popup to full opacity, as the picture below would otherwise catch it at the start
    // of its fade.
    QMetaObject::invokeMethod(Find("openB"), "complete");
    const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    // The picture is there to be looked at; nothing is compared, and a failed save does not fail
    // the test.
    window->grabWindow().save(folder + QStringLiteral("/faux-tool-tip-open.png"));
}

} // namespace faux_tool_tip_behaviour_test
