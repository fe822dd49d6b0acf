// The whole application with two PDFs from the command line: their tabs,
// a click switching the document, a tab opened in a new window from its
// menu, and that tab dropped back onto the first window's strip.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarView.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

namespace Kestrova::App {
namespace title_bar_end_to_end_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Views::Workspace::Chrome::TitleBarView;
using Views::Workspace::Chrome::TitleBarViewModel;

// The tests here start the application through the inherited Start, then alternate real mouse
// clicks with polled waits, because documents load and windows open over later turns of the event
// loop. Tab items are looked up again after the strip may have changed, so no step relies on an
// item found before.
class TitleBarEndToEndTest : public whole_app_road::WholeAppRoad
{
protected:
    QString SecondPath() const { return root.filePath(QStringLiteral("Budget.pdf")); }

    // The container hands out the interface, while WindowCount, Windows and ScopeOf are called on
    // the concrete service, hence the cast. It gives null when another implementation is
    // registered, so callers assert the result before they use it.
    std::shared_ptr<Services::WindowManagement::WindowManagementService> Windows() const
    {
        return std::dynamic_pointer_cast<Services::WindowManagement::WindowManagementService>(
            app->Container()->Resolve<Services::WindowManagement::IWindowManagementService>());
    }
    // Answers for one window, the one whose scope is passed. The result is empty when no host is
    // displayed or the host is not a Services::IDocumentHost; the tests read an empty name as
    // nothing being shown.
    QString Displayed(const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& scope) const
    {
        const auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(
            scope->Resolve<AppData::UI::DocumentHostDisplay>()->DocumentHost());
        return host ? host->DisplayName() : QString();
    }
    // Gives an empty name for a null tab and for a tab without its TabName item, so a wait can
    // call it while the strip is still being built.
    static QString TabName(QQuickItem* tab)
    {
        auto* name = tab ? FindItem(tab, QStringLiteral("TabName")) : nullptr;
        return name ? name->property("text").toString() : QString();
    }
    // The C++ view hangs on the QML item's "view" property. The result is null when there is no
    // title bar under content or the property holds an object of another type.
    static TitleBarView* ViewUnder(QQuickItem* content)
    {
        auto* bar = FindItem(content, QStringLiteral("TitleBarView"));
        return bar ? qobject_cast<TitleBarView*>(bar->property("view").value<QObject*>()) : nullptr;
    }
    // Clicks the item's centre in scene coordinates, so window must be the one that shows the
    // item. A failed ASSERT only returns from this helper; callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void ClickAt(QQuickWindow* window, QQuickItem* item, Qt::MouseButton button) const
    {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(window, button, Qt::NoModifier, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
};

TEST_F(TitleBarEndToEndTest, TwoDocumentsShowAsTabsAndATabTravelsToANewWindowAndBack)
{
    // The second file has to be on disk before Start, which gets its path as a command line
    // argument.
    ASSERT_NO_FATAL_FAILURE(Write(SecondPath(), kit_test::text_pdf(1)));
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath(), SecondPath()}));
    auto* main = app->MainWindow();
    QQuickItem* first = nullptr;
    QQuickItem* second = nullptr;
    // An item found is not enough: its name must be filled in too, since the names are compared
    // right below.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            first = Shown(Content(), QStringLiteral("TitleBarTab_0"));
            second = Shown(Content(), QStringLiteral("TitleBarTab_1"));
            return first && second && !TabName(first).isEmpty() && !TabName(second).isEmpty();
        },
        20000))
        << "two tabs";
    EXPECT_EQ(CountShown(Content(), QStringLiteral("TitleBarTab_2")), 0);
    // Compared as a set, so the test does not depend on which document takes which tab.
    EXPECT_EQ(QSet<QString>({TabName(first), TabName(second)}), (QSet<QString>{"Report.pdf", "Budget.pdf"}));
    EXPECT_FALSE(Shown(Content(), QStringLiteral("Tabs"))) << "the stand-in strip gives way";

    // A click on the tab not shown shows its document.
    const auto scope = app->MainWindowScope();
    // The choice below needs a displayed name. An empty one would differ from the first tab's name
    // and pick the first tab, even if that is the one about to be shown.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Displayed(scope).isEmpty(); }, 20000));
    QQuickItem* other = Displayed(scope) == TabName(first) ? second : first;
    const QString otherName = TabName(other);
    // The click goes to the TabSelect item inside the tab, not to the centre of the whole tab.
    ASSERT_NO_FATAL_FAILURE(ClickAt(main, FindItem(other, QStringLiteral("TabSelect")), Qt::LeftButton));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Displayed(scope) == otherName; }, 20000)) << "the click switches the document";

    // The second tab's menu opens it in a new window.
    second = Shown(Content(), QStringLiteral("TitleBarTab_1"));
    // Which PDF sits at index 1 is not fixed, so its name is kept: it is how the tab is recognised
    // in the new window and again after its return.
    const QString movedName = TabName(second);
    ASSERT_NO_FATAL_FAILURE(ClickAt(main, second, Qt::RightButton));
    QQuickItem* entry = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (entry = Shown(Content(), QStringLiteral("menuItemOpenInNewWindow"))) && entry->isEnabled(); }, 10000));
    // Gives the menu time to fade in before the click. The result is left unchecked on purpose of
    // the flow: after two seconds the click is tried anyway, and the wait for a second window
    // decides.
    QuickWindow::WaitUntil([&] { return entry->opacity() >= 1.0; }, 2000);
    ASSERT_NO_FATAL_FAILURE(ClickAt(main, entry, Qt::LeftButton));
    const auto windows = Windows();
    ASSERT_TRUE(windows);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return windows->WindowCount() == 2; }, 20000)) << "a second window";
    // The new window is found by elimination: of the two facades listed, it is the one that is not
    // the facade of the main window's scope.
    const auto mainFacade = scope->Resolve<Services::WindowManagement::IApplicationWindowFacade>();
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> newFacade;
    for (const auto& facade : windows->Windows())
        if (facade != mainFacade)
            newFacade = facade;
    ASSERT_TRUE(newFacade);
    // Each window has a scope of its own, so resolving the same view model type from scope and
    // from newScope gives two different strips to count.
    const auto newScope = windows->ScopeOf(newFacade.get());
    ASSERT_TRUE(newScope);
    // Tab indexes start again in the new window, so the moved tab is TitleBarTab_0 there. Its
    // content may still be null while the window is being set up. Arrival in one strip and
    // departure from the other are polled together, so neither order of the two matters.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            auto* content = newFacade->Content();
            auto* tab = content ? Shown(content, QStringLiteral("TitleBarTab_0")) : nullptr;
            return tab && TabName(tab) == movedName && !Shown(Content(), QStringLiteral("TitleBarTab_1"));
        },
        20000))
        << "the new window holds the tab, the first one no longer";
    EXPECT_EQ(newScope->Resolve<TitleBarViewModel>()->ViewItems().Count(), 1);
    EXPECT_EQ(scope->Resolve<TitleBarViewModel>()->ViewItems().Count(), 1);

    // Dropped back onto the first window's strip, the tab moves and the
    // emptied window closes.
    auto* source = ViewUnder(newFacade->Content());
    auto* target = ViewUnder(Content());
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    // The drag is played by calling the handlers in the order of a real one: the source hands out
    // a token for its tab, the target is asked about it and takes it, and only then does the
    // source hear that the drag has ended.
    const QString token = source->beginTabDrag(0, QPointF(60, 20));
    ASSERT_FALSE(token.isEmpty());
    EXPECT_FALSE(source->canAcceptTab(token)) << "not onto its own strip";
    ASSERT_TRUE(target->canAcceptTab(token));
    ASSERT_TRUE(target->dropTab(token));
    // MoveAction reports a drop that was accepted. IgnoreAction would report the drag as dropped
    // outside, the road to a tear-off.
    source->tabDragFinished(0, token, Qt::MoveAction);
    // The source view belongs to the window that closes here, so nothing below may use source or
    // newFacade's content.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return windows->WindowCount() == 1; }, 20000)) << "the emptied window closes";
    // The returned tab may land at either place, so both indexes are checked for its name.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            auto* back = Shown(Content(), QStringLiteral("TitleBarTab_1"));
            auto* kept = Shown(Content(), QStringLiteral("TitleBarTab_0"));
            return back && kept && (TabName(back) == movedName || TabName(kept) == movedName);
        },
        20000))
        << "the tab is back in the first window";
    EXPECT_EQ(scope->Resolve<TitleBarViewModel>()->ViewItems().Count(), 2);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Displayed(scope) == movedName; }, 20000)) << "and shown there";
}

// The title bar's new-document menu in the whole application: its new
// window entry opens a second window and keeps the first one's tab.
TEST_F(TitleBarEndToEndTest, TheNewDocumentMenusNewWindowOpensASecondWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}));
    auto* main = app->MainWindow();
    const auto scope = app->MainWindowScope();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Displayed(scope).isEmpty(); }, 20000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("btnNewDocument")) != nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(ClickAt(main, Shown(Content(), QStringLiteral("btnNewDocument")), Qt::LeftButton));
    QQuickItem* entry = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (entry = Shown(Content(), QStringLiteral("NewWindowButton"))) != nullptr && entry->isEnabled(); }, 10000))
        << "the menu offers a new window";
    // As with the tab's menu, a grace period for the fade-in whose outcome is not checked.
    QuickWindow::WaitUntil([&] { return entry->opacity() >= 1.0; }, 2000);
    ASSERT_NO_FATAL_FAILURE(ClickAt(main, entry, Qt::LeftButton));
    const auto windows = Windows();
    ASSERT_TRUE(windows);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return windows->WindowCount() == 2; }, 20000)) << "a second window";
    EXPECT_EQ(Displayed(scope), QStringLiteral("Report.pdf")) << "the first window keeps its document";
    auto* bar = FindItem(Content(), QStringLiteral("TitleBarView"));
    ASSERT_NE(bar, nullptr);
    // Searched among the QObject children rather than the shown items, so that the flyout is found
    // even once it has closed.
    auto* flyout = bar->findChild<QObject*>(QStringLiteral("NewDocumentMenuFlyout"));
    ASSERT_NE(flyout, nullptr);
    // Both properties have to turn false: a flyout that is fading out may no longer count as
    // opened and still be visible.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !flyout->property("opened").toBool() && !flyout->property("visible").toBool(); }, 10000))
        << "the menu closed; opened " << flyout->property("opened").toBool() << " visible " << flyout->property("visible").toBool();
}

// The title bar's document-builder button in the whole application shows
// the builder's screen.
TEST_F(TitleBarEndToEndTest, TheBuilderButtonShowsTheDocumentBuilder)
{
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath()}));
    auto* main = app->MainWindow();
    const auto scope = app->MainWindowScope();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Displayed(scope).isEmpty(); }, 20000));
    const auto workspace = scope->Resolve<Services::IWorkspaceService>();
    // The builder must be inactive first, or the wait after the click would pass without the click
    // having done anything.
    ASSERT_FALSE(workspace->IsDocBuilderActive());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("DocBuilderToggle")) != nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(ClickAt(main, Shown(Content(), QStringLiteral("DocBuilderToggle")), Qt::LeftButton));
    // The state and the screen are awaited separately, so a failure tells whether the click went
    // unheard or the screen did not load.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return workspace->IsDocBuilderActive(); }, 10000)) << "the builder is active";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("DocBuilderMain")) != nullptr; }, 20000))
        << "its screen shows";
}

// The documents manager's "Close all" in the whole application: every tab
// of the window closes, and the window shows no document.
TEST_F(TitleBarEndToEndTest, CloseAllInTheDocumentsManagerClosesEveryTab)
{
    ASSERT_NO_FATAL_FAILURE(Write(SecondPath(), kit_test::text_pdf(1)));
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath(), SecondPath()}));
    auto* main = app->MainWindow();
    const auto scope = app->MainWindowScope();
    // Counts the loaded documents in the window's host service, not the tab items on screen, and
    // asks anew on each call, so it can be polled.
    const auto tabs = [&scope] { return scope->Resolve<Services::IDocumentHostService>()->GetLoadedDocuments().size(); };
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return tabs() == 2 && !Displayed(scope).isEmpty(); }, 20000)) << "two tabs";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("btnDocumentsManager")) != nullptr; }, 10000));
    ASSERT_NO_FATAL_FAILURE(ClickAt(main, Shown(Content(), QStringLiteral("btnDocumentsManager")), Qt::LeftButton));
    QQuickItem* closeAll = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return (closeAll = Shown(Content(), QStringLiteral("CloseAllButton"))) != nullptr && closeAll->isEnabled(); },
        10000))
        << "the manager offers Close all";
    QuickWindow::WaitUntil([&] { return closeAll->opacity() >= 1.0; }, 2000);
    ASSERT_NO_FATAL_FAILURE(ClickAt(main, closeAll, Qt::LeftButton));
    // The count in the message is read only when the assertion fails, after the wait, so it tells
    // how many tabs were left at the timeout.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return tabs() == 0; }, 20000)) << "tabs left: " << tabs();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Displayed(scope).isEmpty(); }, 10000)) << "no document shown";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("CloseAllButton")) == nullptr; }, 10000))
        << "the manager closed first";
}

} // namespace

} // namespace title_bar_end_to_end_test
} // namespace Kestrova::App
