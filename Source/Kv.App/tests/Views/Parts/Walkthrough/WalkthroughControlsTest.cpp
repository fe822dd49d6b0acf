// The walkthrough's surface and menu entry as markup would make them.
#include "Kv.App/Controls/IconPresenter.h"
#include "Kv.App/Views/Parts/Walkthrough/MenuItem.h"
#include "Kv.App/Views/Parts/Walkthrough/Surface.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace Kestrova::Views::Parts::Walkthrough {
namespace walkthrough_controls_test {

namespace {

using Kestrova::Testing::QuickWindow;

TEST(WalkthroughControlsTest, TheSurfacePresentsItsContentAndLetsItGo)
{
    // The surface is held by pointer so that it can be destroyed while the window and both content
    // items are still alive.
    QuickWindow window(320, 240);
    auto surface = std::make_unique<Surface>(window.Root());
    ASSERT_NE(surface->ContentPresenter(), nullptr);
    auto first = std::make_unique<QQuickItem>();
    auto second = std::make_unique<QQuickItem>();
    // The rows run against one surface in order, with no clearing between the first two. Row two
    // therefore replaces first by second directly, row three empties the presenter, and row four
    // brings back an item that was already taken out once.
    const struct
    {
        QQuickItem* Content;
        QQuickItem* Presented;
    } rows[] = {{first.get(), first.get()}, {second.get(), second.get()}, {nullptr, nullptr}, {first.get(), first.get()}};
    for (const auto& row : rows) {
        surface->SetInnerContent(row.Content);
        EXPECT_EQ(surface->InnerContent(), row.Content);
        const auto children = surface->ContentPresenter()->childItems();
        // A count of 1 after a direct swap shows that the old content left the presenter. Two
        // children here would mean the new item was merely added beside it.
        EXPECT_EQ(children.size(), row.Presented ? 1 : 0);
        if (row.Presented) {
            EXPECT_EQ(children.value(0), row.Presented);
        }
        // Both items are checked in each round, not just the current one: in the second row second
        // must sit in the presenter and first must not. With null content neither may have it as
        // parent.
        for (auto* item : {first.get(), second.get()})
            EXPECT_EQ(item->parentItem() == surface->ContentPresenter(), item == row.Presented);
    }
    // The content is the giver's: the surface leaves it whole when it goes.
    surface.reset();
    // The last row left first inside the surface, so this is the item whose parent has just been
    // destroyed. It can be read at all because the surface does not own it.
    EXPECT_EQ(first->parentItem(), nullptr);
}

TEST(WalkthroughControlsTest, ANewMenuItemStartsNormalAndDownEnabledOrNot)
{
    QuickWindow window(400, 200);
    // In Qt Quick an item under a disabled parent counts as disabled itself, so the second round
    // builds a menu item that is disabled from birth without touching its own flag.
    QQuickItem disabledParent(window.Root());
    disabledParent.setEnabled(false);
    for (QQuickItem* parent : {window.Root(), &disabledParent}) {
        MenuItem item(parent);
        // The starting state does not depend on the enabled flag: an enabled item also begins as
        // Normal, although switching the flag back on later gives Pressed, as the next test shows.
        EXPECT_EQ(item.CurrentState(MenuItem::VisibilityStates), u"Normal");
        EXPECT_EQ(item.CurrentState(MenuItem::PositioningStates), u"Down");
        EXPECT_FALSE(item.LastChangeUsedTransitions(MenuItem::VisibilityStates));
        EXPECT_FALSE(item.LastChangeUsedTransitions(MenuItem::PositioningStates));
        EXPECT_FALSE(item.IsInverted());
    }
}

TEST(WalkthroughControlsTest, TheMenuItemsStatesFollowTheEnabledFlagAndIsInverted)
{
    QuickWindow window(400, 200);
    MenuItem item(window.Root());
    // The steps build on one another and must stay in this order. Each changes one input and
    // leaves the other state group alone: "disabled again" turns Pressed into Normal but keeps the
    // Up set by the step before.
    const struct
    {
        const char* Step;
        std::function<void()> Do;
        const char* Visibility;
        const char* Positioning;
    } rows[] = {
        {"disabled", [&] { item.setEnabled(false); }, "Normal", "Down"},
        {"enabled", [&] { item.setEnabled(true); }, "Pressed", "Down"},
        {"inverted", [&] { item.SetIsInverted(true); }, "Pressed", "Up"},
        {"disabled again", [&] { item.setEnabled(false); }, "Normal", "Up"},
        {"back down", [&] { item.SetIsInverted(false); }, "Normal", "Down"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Step);
        row.Do();
        EXPECT_EQ(item.CurrentState(MenuItem::VisibilityStates), QString::fromLatin1(row.Visibility));
        EXPECT_EQ(item.CurrentState(MenuItem::PositioningStates), QString::fromLatin1(row.Positioning));
    }
    EXPECT_TRUE(item.LastChangeUsedTransitions(MenuItem::VisibilityStates));
    EXPECT_TRUE(item.LastChangeUsedTransitions(MenuItem::PositioningStates));

    // The same value again still applies its state anew.
    const int before = item.StateApplications(MenuItem::PositioningStates);
    item.SetIsInverted(false);
    // The state name is Down before and after, so it cannot show whether anything happened. The
    // counter can.
    EXPECT_EQ(item.StateApplications(MenuItem::PositioningStates), before + 1);
    EXPECT_EQ(item.CurrentState(MenuItem::PositioningStates), u"Down");
    EXPECT_FALSE(item.IsInverted());
}

TEST(WalkthroughControlsTest, TheMenuItemShowsItsTextsAndOneIconInBothPresenters)
{
    QuickWindow window(400, 200);
    MenuItem item(window.Root());
    item.SetTitle(QStringLiteral("Open a document"));
    item.SetDescription(QStringLiteral("From this computer or the cloud"));
    item.SetIcon(Controls::KestrovaIcon::Bookmark);
    EXPECT_EQ(item.Title(), u"Open a document");
    EXPECT_EQ(item.Description(), u"From this computer or the cloud");
    // Reading the property of the named part shows that the text reached the visual item, which
    // the getters above would not reveal.
    EXPECT_EQ(item.Part("_Title")->property("text").toString(), u"Open a document");
    EXPECT_EQ(item.Part("_Description")->property("text").toString(), u"From this computer or the cloud");
    EXPECT_EQ(item.Icon(), Controls::KestrovaIcon::Bookmark);
    EXPECT_EQ(item.Part("_Icon1")->property("icon").toInt(), static_cast<int>(Controls::KestrovaIcon::Bookmark));
    for (const char* part : {"_Callout", "_CalloutContent", "_Rect", "_Accent", "_Icon0", "_Icon1"})
        EXPECT_NE(item.Part(part), nullptr) << part;
    // A regression: the presenters had no artwork and drew nothing.
    for (const char* part : {"_Icon0", "_Icon1"}) {
        // The cast gives null for a missing part as well as for one of another type, and the
        // assertion stops the test before the pointer is used.
        auto* presenter = qobject_cast<Controls::IconPresenter*>(item.Part(part));
        ASSERT_NE(presenter, nullptr) << part;
        EXPECT_NE(presenter->Template(), nullptr) << part << " draws the icon";
    }
}

} // namespace

} // namespace walkthrough_controls_test
} // namespace Kestrova::Views::Parts::Walkthrough
