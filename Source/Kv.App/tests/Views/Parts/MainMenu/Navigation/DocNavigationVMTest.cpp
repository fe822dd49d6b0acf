/*
 * Drives the navigation view model with its three real parts over fake documents, and checks which
 * part is selected, which document id is handed on and where its listeners are attached. Each test
 * makes its view model with MakeNavigation and then steers it through the chrome state and the
 * owner's document, which the fixture holds, or through direct calls. Loading, unloading,
 * switching documents and disposal are asynchronous, so each is waited for before its outcome is
 * checked. Chrome changes and sub menu requests take effect at once and are checked without
 * waiting.
 */
#include "Views/Parts/MainMenu/Navigation/NavigationFakes.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::MainMenu::Navigation {
namespace doc_navigation_vm_test {

namespace {

using Enumerations::ChromeItemVisualState;
using Shared::Canvas::Model::Data::DocLoadingState;
using Shared::Canvas::Model::Testing::FakePdf;
using ::Kestrova::Testing::WaitFor;
using namespace Testing;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class DocNavigationVMTest : public NavigationFixture
{
};

TEST_F(DocNavigationVMTest, TheFirstLoadSelectsSearchAndTheChosenPartSurvivesUnloadAndLoad)
{
    auto nav = MakeNavigation();
    // The size is asserted because the next lines index into the list. The order is part of the
    // contract: 0 is search, 1 the markup history and 2 the bookmarks.
    ASSERT_EQ(nav->Parts().size(), 3u);
    EXPECT_EQ(nav->Parts()[0], std::static_pointer_cast<Framework::ViewModel::IViewModelLight>(nav->SearchPart()));
    EXPECT_EQ(nav->Parts()[1], std::static_pointer_cast<Framework::ViewModel::IViewModelLight>(nav->MarkupHistoryPart()));
    EXPECT_EQ(nav->Parts()[2], std::static_pointer_cast<Framework::ViewModel::IViewModelLight>(nav->BookmarksPart()));
    // Nothing is selected until the first load, which then picks index 0.
    EXPECT_EQ(nav->SelectedPartIndex(), -1);

    WaitFor(nav->Load());
    EXPECT_EQ(nav->SelectedPartIndex(), 0);
    nav->CommandPartSelected(nav->Parts()[2]);
    WaitFor(nav->Unload());
    WaitFor(nav->Load());
    // A later load keeps the choice made before the unload; it does not fall back to search.
    EXPECT_EQ(nav->SelectedPartIndex(), 2);

    // Search again: no selection change, but the box is asked for again.
    nav->ShowSubMenu(DocNavSubMenu::Search);
    int selections = 0;
    std::vector<bool> focus;
    // Both subscriptions begin after search has been selected, so they record nothing but the
    // effect of the repeated request.
    auto selecting = nav->SelectedPart.Changed.Subscribe([&](DocNavigationVM*, const auto&) { ++selections; });
    auto focusing = nav->SearchPart()->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == u"IsFocused")
            focus.push_back(nav->SearchPart()->IsFocused());
    });
    nav->ShowSubMenu(DocNavSubMenu::Search);
    EXPECT_EQ(selections, 0);
    // The flag drops to false before it is set again, so a box already marked as focused still
    // raises a change for the view to act on.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));

    // What is no part is ignored.
    nav->CommandPartSelected(nullptr);
    // With three parts the valid indexes are 0 to 2, so 7 leaves the selection where it was.
    nav->CommandPartSelectedAt.Execute(7);
    EXPECT_EQ(nav->SelectedPartIndex(), 0);
    // A sub menu value outside the enumeration is treated more strictly than an unknown part: it
    // throws.
    EXPECT_THROW(nav->ShowSubMenu(static_cast<DocNavSubMenu>(5)), Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST_F(DocNavigationVMTest, ACorruptOrLockedDocumentGivesThePartsNoIdAndOnlyCorruptionShowsThePlaceholder)
{
    struct Case
    {
        const char* Name;
        FakePdf Pdf;
        // When set, this replaces the loading state after the document is opened; when empty, the
        // state that opening produced is kept.
        std::optional<DocLoadingState> State;
        bool Applicable;
        // Kept apart from Applicable because the two differ for a document waiting for its
        // password: the menu applies, yet no id is given out.
        bool PartsGetId;
    };
    FakePdf corrupt;
    corrupt.corrupt = true;
    const Case cases[] = {
        {"ready", FakePdf{}, std::nullopt, true, true},
        {"corrupt", corrupt, std::nullopt, false, false},
        {"waiting for its password", FakePdf{}, DocLoadingState::PasswordRequired, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto nav = MakeNavigation();
        auto doc = OpenDoc(c.Pdf);
        if (c.State)
            doc->SetLoadingState(*c.State);
        WaitFor(nav->SetSelectedDoc(doc));
        EXPECT_EQ(nav->IsMenuApplicable(), c.Applicable);
        EXPECT_EQ(nav->SelectedDocId(), c.PartsGetId ? std::optional<QUuid>(doc->DocId()) : std::nullopt);
        // Each case ends without a document, which must make the menu inapplicable whatever the
        // case before it was.
        WaitFor(nav->SetSelectedDoc(nullptr));
        EXPECT_FALSE(nav->IsMenuApplicable());
    }
}

TEST_F(DocNavigationVMTest, SwitchingDocumentsMovesTheDataChangedListener)
{
    auto nav = MakeNavigation();
    auto first = OpenDoc(FakePdf{});
    auto second = OpenDoc(FakePdf{}, QStringLiteral("Second.pdf"));
    WaitFor(nav->SetSelectedDoc(first));
    // HasSubscribers shows from the document's side whom the view model listens to. A handler left
    // on the former document would go on reporting changes of a document no longer shown.
    EXPECT_TRUE(first->DocDataChanged.HasSubscribers());
    WaitFor(nav->SetSelectedDoc(second));
    EXPECT_FALSE(first->DocDataChanged.HasSubscribers());
    EXPECT_TRUE(second->DocDataChanged.HasSubscribers());
    // Loading reads the owner's document; unloading lets it go.
    navigationOwner->Doc = first;
    // The owner answers with first while the view model still holds second from the direct call,
    // so the load has to move the listener back.
    WaitFor(nav->Load());
    EXPECT_TRUE(first->DocDataChanged.HasSubscribers());
    EXPECT_FALSE(second->DocDataChanged.HasSubscribers());
    WaitFor(nav->Unload());
    EXPECT_FALSE(first->DocDataChanged.HasSubscribers());
}

TEST_F(DocNavigationVMTest, DockingChangesTheCornersAndAfterDisposalAChromeChangeReachesNothing)
{
    // Set before the view model is made, so the next check covers the state read at construction
    // and the one after it covers a change that follows.
    chrome->SetLeftSideMenuState(ChromeItemVisualState::Overlayed);
    auto nav = MakeNavigation();
    EXPECT_FALSE(nav->IsMenuDocked());
    chrome->SetLeftSideMenuState(ChromeItemVisualState::Docked);
    EXPECT_TRUE(nav->IsMenuDocked());

    WaitFor(nav->Load());
    WaitFor(nav->DisposeAsync());
    EXPECT_TRUE(nav->SearchPart()->IsDisposed());
    EXPECT_TRUE(nav->MarkupHistoryPart()->IsDisposed());
    EXPECT_TRUE(nav->BookmarksPart()->IsDisposed());
    int changes = 0;
    // Subscribed after disposal, so the count holds nothing but what the chrome change below might
    // cause.
    auto watching = nav->PropertyChanged.Subscribe([&](const QString&) { ++changes; });
    chrome->SetLeftSideMenuState(ChromeItemVisualState::Overlayed);
    EXPECT_EQ(changes, 0);
    // The chrome is now overlayed, but the disposed view model keeps the last value it had:
    // docked.
    EXPECT_TRUE(nav->IsMenuDocked());
}

TEST_F(DocNavigationVMTest, ChecksItsArgumentsInOrder)
{
    // Returns the parameter name and message of the null argument exception, or two empty strings
    // when nothing is thrown, so a missing check shows up as a mismatch.
    const auto missing = [&](std::function<void()> make) -> std::pair<QString, QString> {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return {e.ParamName(), e.Message()};
        }
        return {};
    };
    // Each call supplies one more valid argument than the call before, and the first one still
    // missing must be the one named. The three factories stay empty throughout and are not
    // reported ahead of the others.
    EXPECT_EQ(missing([&] { DocNavigationVM(nullptr, nullptr, nullptr, nullptr, {}, {}, {}); }).first,
              QStringLiteral("parentWindowService"));
    EXPECT_EQ(missing([&] { DocNavigationVM(workspace, nullptr, nullptr, nullptr, {}, {}, {}); }).first,
              QStringLiteral("flyoutManager"));
    const auto parent = missing([&] { DocNavigationVM(workspace, flyouts, nullptr, nullptr, {}, {}, {}); });
    EXPECT_EQ(parent.first, QStringLiteral("parent"));
    EXPECT_EQ(parent.second, QStringLiteral("parent cannot be null"));
    EXPECT_EQ(missing([&] { DocNavigationVM(workspace, flyouts, navigationOwner, nullptr, {}, {}, {}); }).first,
              QStringLiteral("appModelChrome"));
}

} // namespace

} // namespace doc_navigation_vm_test
} // namespace Kestrova::Views::Parts::MainMenu::Navigation
