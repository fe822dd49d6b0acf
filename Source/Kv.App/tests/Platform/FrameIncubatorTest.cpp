/*
 * Loads many QML objects asynchronously and checks that the incubator makes them in short slices
 * spread over frames, and that it still finishes when the window gives no frames. The QML counts
 * the objects made in a property, which the tests poll until the full number is reached.
 */
#include "Kv.App/Platform/FrameIncubator.h"

#include "KvTesting/QuickWindow.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace frame_incubator_test {

namespace {

using Kestrova::App::Platform::FrameIncubator;
using Kestrova::Testing::QuickWindow;

// Forty objects made asynchronously, each with items enough to outlast a
// slice of a millisecond or two.
constexpr int Objects = 40;
// Each delegate repeats 40 text items, so the forty objects come to 1600. The counter goes up as
// each object is added.
const QByteArray Asynchronous = R"(
import QtQuick
import QtQml.Models
Instantiator {
    property int made: 0
    asynchronous: true
    model: )" + QByteArray::number(Objects) + R"(
    delegate: Item {
        Repeater { model: 40; Item { Text { text: "page" } } }
    }
    onObjectAdded: made = made + 1
}
)";

// Without an object the answer is -1, which a wait for the full count never takes for done.
int Made(QObject* instantiator) { return instantiator ? instantiator->property("made").toInt() : -1; }

TEST(FrameIncubatorTest, MakesTheObjectsInSlicesAfterFramesNotAtOnce)
{
    QuickWindow window;
    FrameIncubator incubator(window.Window.get(), std::chrono::milliseconds(1));
    // Has to be set before loading, since without a controller the engine makes asynchronous
    // objects at once.
    window.Engine.setIncubationController(&incubator);
    QSignalSpy frames(window.Window.get(), &QQuickWindow::frameSwapped);

    // Declared after the window, so the objects are destroyed before the engine that made them.
    std::unique_ptr<QObject> objects(window.Load(Asynchronous));
    ASSERT_NE(objects, nullptr);
    EXPECT_LT(Made(objects.get()), Objects) << "made at once, inside the frame that asked";

    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Made(objects.get()) == Objects; }));
    // The window drew between the slices: it asked for frames to follow.
    EXPECT_GE(frames.count(), 2);
    EXPECT_EQ(incubator.incubatingObjectCount(), 0);
}

TEST(FrameIncubatorTest, GoesOnWithoutFramesWhileTheWindowIsHiddenOrGone)
{
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "window gone" : "window hidden");
        QuickWindow window;
        FrameIncubator incubator(window.Window.get(), std::chrono::milliseconds(1));
        window.Engine.setIncubationController(&incubator);
        // A hidden window swaps no frames, so the work has to go on without that signal.
        window.Window->hide();

        std::unique_ptr<QObject> objects(window.Load(Asynchronous));
        ASSERT_NE(objects, nullptr);
        // The incubator was given a plain pointer to this window and outlives it here, with
        // objects still to be made.
        if (gone)
            window.Window.reset();
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Made(objects.get()) == Objects; }));
    }
}

} // namespace

} // namespace frame_incubator_test
