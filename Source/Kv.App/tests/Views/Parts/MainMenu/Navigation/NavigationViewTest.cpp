/*
 * Places the navigation view in a real window and checks what a user would see: the placeholder or
 * the content, the view of the selected part, and the corners of the frame. The one test is a
 * single session, so each step starts from the state the previous one left. Items are looked up by
 * object name in the visual tree. Steps that need the event loop are waited for, while the others
 * are checked straight after the call.
 */
#include "Views/Parts/MainMenu/Navigation/NavigationFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/NavigationView.h"
#include "KvTesting/ImageArtifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::MainMenu::Navigation {
namespace navigation_view_test {

namespace {

using Enumerations::ChromeItemVisualState;
using Shared::Canvas::Model::Testing::FakePdf;
using ::Kestrova::Testing::QuickWindow;
using ::Kestrova::Testing::WaitFor;
using namespace Testing;

// Both helpers accept null, so a lookup that finds nothing can be passed straight to Shows.
class NavigationViewTest : public NavigationFixture
{
protected:
    // Over the item tree: a repeater's items are no children of it.
    static QQuickItem* Named(QQuickItem* root, const char* name)
    {
        if (!root)
            return nullptr;
        if (root->objectName() == QLatin1String(name))
            return root;
        // Depth first, and the first match wins, so an item of the same name further along is not
        // reached.
        for (auto* child : root->childItems()) {
            if (auto* found = Named(child, name))
                return found;
        }
        return nullptr;
    }
    // An item counts as shown when it and each of its visual ancestors are visible. Null skips the
    // loop and gives false.
    static bool Shows(QQuickItem* item)
    {
        for (auto* at = item; at; at = at->parentItem()) {
            if (!at->isVisible())
                return false;
        }
        return item != nullptr;
    }
};

TEST_F(NavigationViewTest, ShowsThePlaceholderWithoutADocumentAndANewPartViewPerSwitch)
{
    // Overlayed first, so that the frame has rounded corners to lose when it is docked later.
    chrome->SetLeftSideMenuState(ChromeItemVisualState::Overlayed);
    QuickWindow window(320, 520);
    auto nav = MakeNavigation();
    NavigationView view(window.Engine, nav, window.Root());
    QQuickItem* face = view.Item();
    ASSERT_NE(face, nullptr);
    // The face fills the window, so the button clicked below lies inside it.
    face->setSize(QSizeF(320, 520));

    // Loaded in the window: search is selected, the placeholder shows.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return nav->IsLoaded() && view.PartView() != nullptr; }, 10000))
        << (log->Entries.empty() ? std::string() : (log->Entries.back().Message + QStringLiteral(" ") + log->Entries.back().OtherInfo).toStdString());
    EXPECT_EQ(view.PartView()->objectName(), QStringLiteral("SearchView"));
    EXPECT_TRUE(Shows(Named(face, "NavigationPlaceholder")));
    // An item that does not exist would read as hidden too; the wait below, once a document is
    // set, shows that the name is right.
    EXPECT_FALSE(Shows(Named(face, "NavigationContent")));

    auto doc = OpenDoc(FakePdf{});
    WaitFor(nav->SetSelectedDoc(doc));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shows(Named(face, "NavigationContent")); }, 10000));
    EXPECT_FALSE(Shows(Named(face, "NavigationPlaceholder")));

    // A click on the bookmarks entry builds the bookmarks view.
    const int made = view.PartViewsMade();
    auto* button = Named(face, "PartButton2");
    ASSERT_NE(button, nullptr);
    // The click is given in window coordinates, so the button's centre is mapped to the scene
    // first.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return nav->SelectedPartIndex() == 2; }, 10000));
    // Counted from made, because showing search has already built a view.
    EXPECT_EQ(view.PartViewsMade(), made + 1);
    EXPECT_EQ(view.PartView()->parentItem(), Named(face, "_PartPresenter"));
    nav->ShowSubMenu(DocNavSubMenu::MarkupHistory);
    EXPECT_EQ(view.PartViewsMade(), made + 2);

    // Docking squares the corners without reloading anything.
    auto* frame = Named(face, "NavigationFrame");
    EXPECT_GT(frame->property("radius").toDouble(), 0);
    // Taken before docking, so that a reload caused by the chrome change would show as a higher
    // count.
    const int loads = nav->ActivationCount();
    chrome->SetLeftSideMenuState(ChromeItemVisualState::Docked);
    EXPECT_EQ(frame->property("radius").toDouble(), 0);
    EXPECT_EQ(nav->ActivationCount(), loads);
    EXPECT_EQ(view.PartViewsMade(), made + 2);

    // Back to search, with events processed, so the image kept shows a settled view.
    nav->ShowSubMenu(DocNavSubMenu::Search);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(::Kestrova::Testing::KeepImage(window.Window->grabWindow(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                               QStringLiteral("navigation-view.png")));
}

} // namespace

} // namespace navigation_view_test
} // namespace Kestrova::Views::Parts::MainMenu::Navigation
