// The whole application in this process: at every road into a document the
// first page's text is on screen without the user scrolling: tabs restored
// at start, a tab switch, a second start, the home screen's open.
#include "WholeAppRoad.h"


namespace Kestrova::App {
namespace pages_drawn_road_test {

namespace {

using Kestrova::Testing::QuickWindow;

// Opens documents by several routes and after each waits for page one's text without sending any
// scroll. The tests share two helpers, one writing small PDFs into the test's directory and one
// waiting until an exact number of tabs is shown and the document is ready. Readiness comes before
// the text check, so a failure tells a document that did not open from one that opened but was not
// drawn.
class PagesDrawnRoad : public whole_app_road::WholeAppRoad
{
protected:
    QStringList WriteDocuments(const QStringList& names)
    {
        QStringList paths;
        for (const auto& name : names) {
            paths.append(root.filePath(name));
            Write(paths.last(), kit_test::text_pdf(3));
        }
        return paths;
    }

    bool WaitForTabs(int count) const
    {
        return QuickWindow::WaitUntil(
            [&] {
                // Tab names count from 0, so for three tabs TitleBarTab_2 must be shown and
                // TitleBarTab_3 must not. The second half catches a surplus tab, such as a
                // document restored twice.
                return Shown(Content(), QStringLiteral("TitleBarTab_%1").arg(count - 1)) &&
                       !Shown(Content(), QStringLiteral("TitleBarTab_%1").arg(count)) && Workspace().IsDocumentReady();
            },
            30000);
    }
};

TEST_F(PagesDrawnRoad, TheFirstPageOfADocumentFromTheCommandLineIsDrawnWithoutAScroll)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    EXPECT_TRUE(WaitForPageOneText());
}

TEST_F(PagesDrawnRoad, TheShownTabRestoredAtTheNextStartIsDrawnWithoutAScroll)
{
    const auto paths = WriteDocuments({QStringLiteral("One.pdf"), QStringLiteral("Two.pdf"), QStringLiteral("Three.pdf")});
    ASSERT_NO_FATAL_FAILURE(Start(paths));
    ASSERT_TRUE(WaitForTabs(3));
    ASSERT_TRUE(WaitForPageOneText());
    Stop();

    // Started with no paths, so the three tabs can only come from what the first run left behind.
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(WaitForTabs(3)) << "the tabs come back";
    EXPECT_TRUE(WaitForPageOneText());
    Shot(QStringLiteral("pages-drawn-restored.png"));
}

TEST_F(PagesDrawnRoad, APageShownByATabSwitchIsDrawnWithoutAScroll)
{
    const auto paths = WriteDocuments({QStringLiteral("One.pdf"), QStringLiteral("Two.pdf")});
    ASSERT_NO_FATAL_FAILURE(Start(paths));
    ASSERT_TRUE(WaitForTabs(2));
    ASSERT_TRUE(WaitForPageOneText());
    // With two tabs, three rounds also lead back to documents that were shown before, not just to
    // a first showing.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const auto before = Workspace().DocumentHost();
        ASSERT_TRUE(before);
        QQuickItem* other = nullptr;
        for (int i = 0; i < 2; ++i) {
            auto* tab = Shown(Content(), QStringLiteral("TitleBarTab_%1").arg(i));
            auto* name = tab ? FindItem(tab, QStringLiteral("TabName")) : nullptr;
            // The tab to click is found by its name differing from the current document's, so the
            // test does not depend on which tab starts out active. The files therefore need
            // different names.
            if (name && name->property("text").toString() != before->DisplayName())
                other = FindItem(tab, QStringLiteral("TabSelect"));
        }
        ASSERT_NO_FATAL_FAILURE(Click(other));
        // Readiness alone could still be that of the old document, so the host must have changed
        // as well.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] { return Workspace().DocumentHost() != before && Workspace().IsDocumentReady(); }, 20000));
        EXPECT_TRUE(WaitForPageOneText());
    }
}

TEST_F(PagesDrawnRoad, ATabClickedWhileTheHomeScreenShowsShowsItsDocumentDrawn)
{
    const auto paths = WriteDocuments({QStringLiteral("One.pdf"), QStringLiteral("Two.pdf")});
    ASSERT_NO_FATAL_FAILURE(Start(paths));
    ASSERT_TRUE(WaitForTabs(2));
    ASSERT_TRUE(WaitForPageOneText());
    // After the first round tab 0 holds the current document, so the second round leaves the home
    // screen for a different one.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* home = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (home = Shown(Content(), QStringLiteral("tbnDashboard"))) != nullptr; }, 10000));
        ASSERT_NO_FATAL_FAILURE(Click(home));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().IsDashboardActive(); }, 10000)) << "the home screen";
        auto* tab = Shown(Content(), QStringLiteral("TitleBarTab_%1").arg(i));
        ASSERT_NE(tab, nullptr);
        ASSERT_NO_FATAL_FAILURE(Click(FindItem(tab, QStringLiteral("TabSelect"))));
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Workspace().IsDashboardActive(); }, 10000))
            << "the click on the tab leaves the home screen";
        EXPECT_TRUE(WaitForPageOneText());
        const auto host = Workspace().DocumentHost();
        // Drawn text alone would not tell the files apart, as both are written with the same
        // content; the name shows that the clicked tab's document is the one in front.
        EXPECT_TRUE(host && host->DisplayName() == FindItem(tab, QStringLiteral("TabName"))->property("text").toString());
    }
}

} // namespace
} // namespace pages_drawn_road_test
} // namespace Kestrova::App
