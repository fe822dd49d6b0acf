/*
 * Checks asynchronous UI helpers against real Qt Quick items and a Qt selection model: finding and
 * switching visual states, waiting for a selection change, loading raw pixels and grabbing a mask.
 * Tests that need a scene load a snippet of QML through QuickWindow, start a helper and let
 * WaitFor turn its task into a plain result. A helper whose change cannot happen has to finish
 * with false or null, since a task left pending would give WaitFor no answer.
 */
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/WaitFor.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace ui_framework_waits_test {

namespace {

using namespace Kestrova::Shared::Services::Extensions;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using X = UIFrameworkExtensions;

// Focused sits only in the second group, so finding it proves that the search goes past the first;
// Hovered is in neither.
constexpr auto TwoGroupsQml = R"(
    import QtQuick
    Item {
        width: 10; height: 10
        StateGroup { objectName: "CommonStates"; states: [ State { name: "Normal" }, State { name: "Pressed" } ] }
        StateGroup { objectName: "FocusStates"; states: [ State { name: "Focused" } ] }
    })";

TEST(UIFrameworkWaitsTest, FindsAStateInAnyGroupOrNone)
{
    QuickWindow window;
    auto* item = qobject_cast<QQuickItem*>(window.Load(TwoGroupsQml));
    ASSERT_NE(item, nullptr);
    QObject* focused = WaitFor(X::TryFindVisualStateAsync(item, "Focused"));
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->property("name").toString(), "Focused");
    EXPECT_EQ(WaitFor(X::TryFindVisualStateAsync(item, "Hovered")), nullptr);
    QQuickItem plain;
    EXPECT_EQ(WaitFor(X::TryFindVisualStateAsync(&plain, "Focused")), nullptr);
}

TEST(UIFrameworkWaitsTest, GotoStateAndYieldAnswersWhetherTheStateExists)
{
    QuickWindow window;
    auto* item = qobject_cast<QQuickItem*>(window.Load(TwoGroupsQml));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(WaitFor(X::GotoStateAndYield(item, "Pressed")));
    EXPECT_EQ(X::GetVisualStateGroups(item).value(0)->property("state").toString(), "Pressed");
    EXPECT_FALSE(WaitFor(X::GotoStateAndYield(item, "Hovered")));
    // The refused Hovered request must leave the group in Pressed, not reset it.
    EXPECT_EQ(X::GetVisualStateGroups(item).value(0)->property("state").toString(), "Pressed");
}

TEST(UIFrameworkWaitsTest, SelectionChangeOfASelectionModel)
{
    QStandardItemModel model(3, 1);
    QItemSelectionModel selection(&model);
    // Builds the action without running it, so that the helper decides when the selection changes.
    // The row is captured by value because the action outlives this call.
    const auto select = [&](int row) {
        return [&selection, &model, row] { selection.select(model.index(row, 0), QItemSelectionModel::ClearAndSelect); };
    };
    EXPECT_TRUE(WaitFor(X::SelectionChangedAsync(&selection, select(1))));
    // The item already selected: no change, no wait.
    EXPECT_FALSE(WaitFor(X::SelectionChangedAsync(&selection, select(1))));
    EXPECT_TRUE(WaitFor(X::SelectionChangedAsync(&selection, select(2))));
    // With no model there is nothing to listen to, and the answer is false.
    EXPECT_FALSE(WaitFor(X::SelectionChangedAsync(nullptr)));
}

TEST(UIFrameworkWaitsTest, SelectionChangeOfAListView)
{
    QuickWindow window;
    QObject* list = window.Load("import QtQuick\nListView { width: 50; height: 50; model: 3; delegate: Item { width: 10; height: 10 } }");
    ASSERT_NE(list, nullptr);
    // A ListView with a model starts at currentIndex 0, so 2 is a change here; the next line sets
    // 2 again, which changes nothing.
    EXPECT_TRUE(WaitFor(X::SelectionChangedAsync(list, [list] { list->setProperty("currentIndex", 2); })));
    EXPECT_FALSE(WaitFor(X::SelectionChangedAsync(list, [list] { list->setProperty("currentIndex", 2); })));
    QObject plain;
    EXPECT_FALSE(WaitFor(X::SelectionChangedAsync(&plain, [] {})));
}

QByteArray Bgra(int width, int height, QRgb color)
{
    // Four bytes a pixel, blue first: opaque red becomes 0, 0, 255, 255, and a 3 by 2 picture
    // takes 24 bytes.
    QByteArray pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.append(static_cast<char>(qBlue(color))).append(static_cast<char>(qGreen(color)))
            .append(static_cast<char>(qRed(color))).append(static_cast<char>(qAlpha(color)));
    return pixels;
}

TEST(UIFrameworkWaitsTest, RawPixelsShowInAnImage)
{
    QuickWindow window;
    auto* image = qobject_cast<QQuickItem*>(window.Load("import QtQuick\nImage { }"));
    ASSERT_NE(image, nullptr);
    // The fraction of the width is dropped: 3.7 counts as 3, which matches the 24 bytes passed and
    // the 3 by 2 source size below.
    EXPECT_TRUE(WaitFor(X::SetSourceAsync(image, 3.7, 2, Bgra(3, 2, qRgba(255, 0, 0, 255)))));
    EXPECT_EQ(image->property("sourceSize").toSize(), QSize(3, 2));
    QImage shot;
    // A finished load does not mean a drawn frame, so the window is grabbed again until the pixel
    // turns red.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        shot = window.Window->grabWindow();
        return shot.pixel(1, 1) == qRgb(255, 0, 0);
    }));
    // The same picture again raises no event.
    EXPECT_FALSE(WaitFor(X::SetSourceAsync(image, 3, 2, Bgra(3, 2, qRgba(255, 0, 0, 255)))));
}

struct BadPixels
{
    const char* name;
    double width;
    double height;
    // Length of the buffer handed over, set apart from the dimensions so that the two can
    // disagree.
    qsizetype bytes;
};

class UIFrameworkWaitsBadPixelsTest : public ::testing::TestWithParam<BadPixels>
{
};

TEST_P(UIFrameworkWaitsBadPixelsTest, AreRefusedAtOnceAndLeaveTheImage)
{
    const BadPixels& c = GetParam();
    QuickWindow window;
    QObject* image = window.Load("import QtQuick\nImage { }");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(WaitFor(X::SetSourceAsync(image, c.width, c.height, QByteArray(c.bytes, '\x7f')))) << c.name;
    EXPECT_TRUE(image->property("source").toUrl().isEmpty()) << c.name;
}

// At four bytes a pixel, 4 by 4 needs 64 bytes, so 63 is one short. The width 0.5 drops to 0 whole
// pixels, and the huge case would need 4e18 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, UIFrameworkWaitsBadPixelsTest,
                         ::testing::Values(BadPixels{"short buffer", 4, 4, 63}, BadPixels{"no width", 0.5, 4, 64},
                                           BadPixels{"negative", -4, 4, 64}, BadPixels{"not a number", std::nan(""), 4, 64},
                                           BadPixels{"huge", 1e9, 1e9, 64}));

TEST(UIFrameworkWaitsTest, MasksComeFromImagesShapesAndTexts)
{
    QuickWindow window;
    auto* text = qobject_cast<QQuickItem*>(window.Load("import QtQuick\nText { text: 'Kv' }"));
    auto* rect = qobject_cast<QQuickItem*>(window.Load("import QtQuick\nRectangle { width: 5; height: 5 }"));
    auto* image = qobject_cast<QQuickItem*>(window.Load("import QtQuick\nImage { width: 5; height: 5 }"));
    ASSERT_TRUE(text && rect && image);
    EXPECT_TRUE(X::HasMask(text));
    EXPECT_TRUE(X::HasMask(image));
    EXPECT_FALSE(X::HasMask(rect));
    EXPECT_FALSE(X::HasMask(nullptr));
    EXPECT_FALSE(X::TryGetMask(rect));
    EXPECT_FALSE(X::TryGetMask(nullptr));
    // The grab finishes later: the result object has to stay referenced, and its image is read
    // only after ready has fired.
    QSharedPointer<QQuickItemGrabResult> mask = X::TryGetMask(text);
    ASSERT_TRUE(mask);
    bool ready = false;
    QObject::connect(mask.data(), &QQuickItemGrabResult::ready, [&] { ready = true; });
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ready; }));
    EXPECT_FALSE(mask->image().isNull());
}

} // namespace

} // namespace ui_framework_waits_test
