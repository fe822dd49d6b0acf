/*
 * Plays a virtual button press on small items and checks the states passed through and the
 * completion callback. The QML root records each state its CommonStates group enters, and WaitFor
 * holds the test until the asynchronous press is done.
 */
#include "Kv.DataModel.Win10/Extensions/ButtonExtensions.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

namespace button_extensions_test {

namespace {

using Kestrova::Extensions::ButtonExtensions;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;

// The record begins with Normal, since setting the first state is a change too. concat assigns a
// new array, as pushing into a var property raises no change signal.
constexpr auto ButtonQml = R"(
    import QtQuick
    Item {
        id: root
        property var visited: []
        StateGroup {
            objectName: "CommonStates"
            state: "Normal"
            states: [ State { name: "Normal" }, State { name: "Pressed" } ]
            onStateChanged: root.visited = root.visited.concat([state])
        }
    })";

TEST(ButtonExtensionsTest, VirtualPressGoesThroughPressedBackToNormal)
{
    QuickWindow window;
    auto* button = qobject_cast<QQuickItem*>(window.Load(ButtonQml));
    ASSERT_NE(button, nullptr);
    int completed = 0;
    WaitFor(ButtonExtensions::StartVirtualPressAsync(button, [&] { ++completed; }));
    EXPECT_EQ(button->property("visited").toStringList(), QStringList({"Normal", "Pressed", "Normal"}));
    EXPECT_EQ(completed, 1);
}

TEST(ButtonExtensionsTest, ADisabledButtonStaysPressedAndAPlainItemOnlyCompletes)
{
    QuickWindow window;
    auto* button = qobject_cast<QQuickItem*>(window.Load(ButtonQml));
    button->setEnabled(false);
    WaitFor(ButtonExtensions::StartVirtualPressAsync(button));
    EXPECT_EQ(button->property("visited").toStringList(), QStringList({"Normal", "Pressed"}));

    // Has no CommonStates group, so there is nothing to switch, yet the callback still runs once.
    QQuickItem plain;
    int completed = 0;
    WaitFor(ButtonExtensions::StartVirtualPressAsync(&plain, [&] { ++completed; }));
    EXPECT_EQ(completed, 1);
}

} // namespace

} // namespace button_extensions_test
