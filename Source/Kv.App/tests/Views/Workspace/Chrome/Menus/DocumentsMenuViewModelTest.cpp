/*
 * Exercises the documents menu's view model against the fakes gathered in one MenuWindow per test.
 * Open adds hosts, displays one of them and makes the menu. Host list changes reach the rows
 * through the fake UI thread, so tests call RunPosted before they look at rows again, while
 * changes of the displayed document show in the selection at once. Marks are set through
 * IMultiSelectViewModelHelper, and commands are judged by what the fakes recorded, such as moves,
 * merged exports, copied documents and banners.
 */
#include "Views/Workspace/Chrome/Menus/MenuFakes.h"

#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModelHelper.h"

#include "Kv.DataModel/AppData/Window/DocumentHostToDocBuilderArgs.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome::Menus {
namespace documents_menu_view_model_test {

namespace {

using namespace Testing;
using Shared::Types::Collections::CollectionChangedEventArgs;
namespace Selection = IMultiSelectViewModelHelper;

class DocumentsMenuViewModelTest : public ::testing::Test
{
protected:
    // Names the hosts A.pdf, B.pdf and so on, and displays the one at index shown; a negative
    // shown displays none. Open(3, 1) gives A, B and C with B displayed.
    std::shared_ptr<DocumentsMenuViewModel> Open(int count, int shown)
    {
        for (int i = 0; i < count; ++i)
            Hosts.append(Window.AddHost(QString(QChar(u'A' + i)) + QStringLiteral(".pdf")));
        if (shown >= 0)
            Window.Display->SetDocumentHost(Hosts[shown]);
        auto menu = Window.MakeMenu();
        // Work posted while the menu was being made runs here, so each test starts from settled
        // rows.
        Window.UIThread->RunPosted();
        return menu;
    }
    // Takes the hosts in row order, so one comparison checks both which rows exist and where they
    // stand.
    static QList<HostPtr> Shown(const DocumentsMenuViewModel& menu)
    {
        QList<HostPtr> hosts;
        for (const auto& item : menu.ViewItems())
            hosts.append(item->DocumentHost());
        return hosts;
    }
    // Toggles each row in turn rather than setting it: a row that is already marked loses its
    // mark. Callers must know what is marked beforehand.
    static void Mark(DocumentsMenuViewModel& menu, std::initializer_list<int> rows)
    {
        for (int row : rows)
            Selection::HandleMultiSelection(menu, *menu.ViewItems()[row]);
    }
    // Indexes follow the order in which Open added the hosts, not the current row order. The two
    // agree only while nothing has been moved or inserted.
    QList<HostPtr> Raw(std::initializer_list<int> rows) const
    {
        QList<HostPtr> hosts;
        for (int row : rows)
            hosts.append(Hosts[row]);
        return hosts;
    }

    MenuWindow Window;
    // Holds only what Open added; hosts a test adds later are kept in its own locals.
    QList<std::shared_ptr<ChromeHost>> Hosts;
};

TEST_F(DocumentsMenuViewModelTest, TheItemsFollowTheHostsAndTheDisplayedOneIsSelected)
{
    auto menu = Open(3, 1);
    EXPECT_EQ(Shown(*menu), Window.Hosts->ToList());
    ASSERT_NE(menu->SelectedViewItem(), nullptr);
    EXPECT_EQ(menu->SelectedViewItem()->DocumentHost(), Hosts[1]);
    Window.Display->SetDocumentHost(Hosts[2]);
    // No RunPosted in between: the selection follows the displayed document within the same call.
    EXPECT_EQ(menu->SelectedViewItem()->DocumentHost(), Hosts[2]);
    // A pick switches the window's document.
    menu->SetSelectedViewItem(menu->ViewItems()[0]);
    EXPECT_EQ(Window.Display->DocumentHost(), Hosts[0]);
}

TEST_F(DocumentsMenuViewModelTest, AddedHostsDoNotSwitchTheDocument)
{
    auto menu = Open(2, 0);
    std::shared_ptr<DocumentsMenuViewItem> shownItem;
    // The menu hands this callback the row of a newly added host, which is separate from selecting
    // it.
    menu->DoShowViewItem = [&](const std::shared_ptr<DocumentsMenuViewItem>& item) { shownItem = item; };
    auto added = Window.AddHost(QStringLiteral("New.pdf"));
    Window.UIThread->RunPosted();
    EXPECT_EQ(menu->ViewItems().Count(), 3);
    EXPECT_EQ(Window.Display->DocumentHost(), Hosts[0]) << "restoring tabs or a tab from another window shows nothing new";
    EXPECT_EQ(menu->SelectedViewItem()->DocumentHost(), Hosts[0]);
    ASSERT_NE(shownItem, nullptr);
    EXPECT_EQ(shownItem->DocumentHost(), added);
    // Once the window shows it, it is selected.
    Window.Display->SetDocumentHost(added);
    EXPECT_EQ(menu->SelectedViewItem()->DocumentHost(), added);
}

TEST_F(DocumentsMenuViewModelTest, AHostChangeSkipsDuplicatesAndMissingHostsAndInsertsAtItsIndex)
{
    auto menu = Open(3, 0);
    auto extra = std::make_shared<ChromeHost>(QStringLiteral("X.pdf"));
    auto stranger = std::make_shared<ChromeHost>(QStringLiteral("Gone.pdf"));
    // A duplicate add of A next to a new host: only the new one joins, at its place.
    Window.Hosts->Raw().insert(1, extra);
    // The list is edited and the event raised in two steps, so the event can name A, which already
    // has a row. Although A comes first in the event, the new host still lands at index 1, where
    // the window's list has it.
    Window.Hosts->Announce(CollectionChangedEventArgs<HostPtr>::CreateAdd(QList<HostPtr>{Hosts[0], extra}, 1));
    Window.UIThread->RunPosted();
    EXPECT_EQ(Shown(*menu), (QList<HostPtr>{Hosts[0], extra, Hosts[1], Hosts[2]}));
    // A remove of a host never shown, beside one shown: the shown one goes.
    Window.Hosts->Raw().removeAll(extra);
    // The event starts with a host that has no row, so rows have to be matched by host and not by
    // counting from the event's index.
    Window.Hosts->Announce(CollectionChangedEventArgs<HostPtr>::CreateRemove(QList<HostPtr>{stranger, extra}, 1));
    Window.UIThread->RunPosted();
    EXPECT_EQ(Shown(*menu), (QList<HostPtr>{Hosts[0], Hosts[1], Hosts[2]}));
    // A reset rebuilds from the window's hosts.
    Window.Hosts->Raw().move(2, 0);
    Window.Hosts->Announce(CollectionChangedEventArgs<HostPtr>::CreateReset());
    Window.UIThread->RunPosted();
    EXPECT_EQ(Shown(*menu), Window.Hosts->ToList());
}

TEST_F(DocumentsMenuViewModelTest, ItsOwnMoveIsNotAppliedTwiceAnotherIs)
{
    auto menu = Open(4, 0);
    // The order A, B, C, D, kept for comparison after the moves below.
    const auto before = Shown(*menu);
    menu->DoReorderItems(3, 3);
    EXPECT_TRUE(Window.HostService->Moves.isEmpty()) << "no move to the same place";
    // The view has already moved the row; the hosts follow, the rows stay.
    menu->DoReorderItems(0, 2);
    EXPECT_EQ(Window.HostService->Moves, (QList<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(Shown(*menu), before);
    // Anyone else's move is shown.
    Window.HostService->Move(3, 0);
    Window.UIThread->RunPosted();
    EXPECT_EQ(menu->ViewItems()[0]->DocumentHost(), before[3]);
    // A row no longer in the list is refused.
    menu->DoReorderItems(-1, 2);
    // The two recorded moves are the menu's own 0 to 2 and the direct 3 to 0; the refused call
    // adds none.
    EXPECT_EQ(Window.HostService->Moves.size(), 2);
}

TEST_F(DocumentsMenuViewModelTest, MultiSelectSequences)
{
    auto menu = Open(4, -1);
    menu->ToggleMultiSelectModeCommand().Execute(QVariant());
    EXPECT_FALSE(menu->IsMultiSelectingMode()) << "nothing selected ends the mode at once";

    // Shift without anchor marks one; a second Shift fills to it.
    Selection::StartShiftRangeSelect(*menu, *menu->ViewItems()[1]);
    EXPECT_EQ(menu->MultiSelectedDocumentHosts(), Raw({1}));
    // The first Shift left row 1 as the anchor, so the range runs from 1 to 3 with both ends
    // included.
    Selection::StartShiftRangeSelect(*menu, *menu->ViewItems()[3]);
    EXPECT_EQ(menu->MultiSelectedDocumentHosts(), Raw({1, 2, 3}));
    // Control toggles one.
    Selection::HandleMultiSelection(*menu, *menu->ViewItems()[2]);
    EXPECT_EQ(menu->MultiSelectedDocumentHosts(), Raw({1, 3}));
    EXPECT_EQ(menu->MultiSelectedCount(), 2);
    EXPECT_TRUE(menu->IsMultiSelectingMode());

    // Of four rows 1 and 3 are marked, so inverting leaves 0 and 2.
    menu->InvertSelectCommand().Execute(QVariant());
    EXPECT_EQ(menu->MultiSelectedDocumentHosts(), Raw({0, 2}));
    menu->SelectAllCommand().Execute(QVariant());
    EXPECT_EQ(menu->MultiSelectedCount(), 4);
    menu->SelectNoneCommand().Execute(QVariant());
    EXPECT_EQ(menu->MultiSelectedCount(), 0);
    EXPECT_FALSE(menu->IsMultiSelectingMode());

    // Taking the last mark off ends the mode.
    Mark(*menu, {0});
    EXPECT_TRUE(menu->IsMultiSelectingMode());
    Mark(*menu, {0});
    EXPECT_FALSE(menu->IsMultiSelectingMode());

    // Null is a valid argument, unlike an item of another type.
    EXPECT_NO_THROW(menu->SetLastRangeSelectedItem(nullptr));
    // Implements the item interface without being a row of this menu. The setter accepts the
    // interface, so only a check of the actual type can reject it.
    struct Foreign final : IMultiSelectItem
    {
        bool IsMultiSelected() const override { return false; }
        void SetIsMultiSelected(bool) override {}
    } foreign;
    EXPECT_THROW(menu->SetLastRangeSelectedItem(&foreign), Shared::Diagnostics::InvalidCastException);
}

TEST_F(DocumentsMenuViewModelTest, TheCopyTextNamesOneOrSeveralDocuments)
{
    auto menu = Open(3, -1);
    // The expected texts are looked up by key instead of spelt out, so the test does not depend on
    // the language in use.
    const QString one = Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("CopyAllDocumentPages"));
    const QString several = Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("CopyAllDocumentsPages"));
    // No mark and one mark share the singular text; the plural starts at two.
    const std::pair<QList<int>, QString> cases[] = {{{}, one}, {{0}, one}, {{0, 1}, several}};
    for (const auto& [rows, expected] : cases) {
        // Needed because marking toggles. If row 0 stayed marked from the second case, the third
        // would take it off and mark only row 1, giving the singular text.
        menu->SelectNoneCommand().Execute(QVariant());
        for (int row : rows)
            Selection::HandleMultiSelection(*menu, *menu->ViewItems()[row]);
        // Called by hand so the text is also brought up to date in the empty case, where no row
        // was toggled.
        menu->SyncMultiSelectProperties();
        EXPECT_EQ(menu->CopyMultiSelectDocumentsDescription(), expected) << rows.size();
    }
}

TEST_F(DocumentsMenuViewModelTest, SaveAndUploadTakeOnlyWhatTheyCan)
{
    auto menu = Open(2, 0);
    // The second argument gives this host a cloud id; the two from Open have none. It becomes row
    // 2.
    auto cloud = Window.AddHost(QStringLiteral("Cloud.pdf"), QStringLiteral("cloud-1"));
    Window.UIThread->RunPosted();
    QList<WorkspaceHosts> saved;
    QList<WorkspaceHosts> uploaded;
    WorkspaceOperations overrides;
    overrides.DoSaveDocumentHosts = [&](WorkspaceHosts hosts) { saved.append(hosts); };
    overrides.DoUploadDocumentHosts = [&](WorkspaceHosts hosts) { uploaded.append(hosts); };
    // Only the two operations set above are replaced. The menu is then made again so that it is
    // built with the replaced set.
    Window.Operations = Window.Operations->CloneWithOverrides(overrides);
    menu = Window.MakeMenu();

    // Nothing unsaved: save cannot run.
    Mark(*menu, {0, 1});
    EXPECT_FALSE(menu->SaveMultiSelectedFilesCommand().CanExecute(QVariant()));
    // One unsaved document among the marked ones is enough to enable the command, and it then
    // saves all that are marked.
    Hosts[1]->SetUnsaved(true);
    EXPECT_TRUE(menu->SaveMultiSelectedFilesCommand().CanExecute(QVariant()));
    menu->SaveMultiSelectedFilesCommand().Execute(QVariant());
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0], Raw({0, 1})) << "one unsaved saves both";
    // Saving also cleared the marks, so the next Mark starts from none; otherwise row 1 would be
    // toggled off there.
    EXPECT_FALSE(menu->IsMultiSelectingMode());

    // Upload takes the local one only.
    Mark(*menu, {1, 2});
    menu->UploadToCloudMultiSelectedFilesCommand().Execute(QVariant());
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_EQ(uploaded[0], (WorkspaceHosts{Hosts[1]}));
    EXPECT_EQ(menu->MultiSelectedCount(), 0);
    // With only the cloud document marked nothing is left to upload, so the command is disabled
    // rather than run on an empty list.
    Mark(*menu, {2});
    EXPECT_FALSE(menu->UploadToCloudMultiSelectedFilesCommand().CanExecute(QVariant())) << cloud->DisplayName().toStdString();
}

TEST_F(DocumentsMenuViewModelTest, ExportSendAndCopyWithAndWithoutASelection)
{
    auto menu = Open(3, 0);
    // One entry for each send, holding one argument object for each document sent.
    QList<QList<std::shared_ptr<DocBuilder::DocumentHostToDocBuilderArgs>>> sent;
    Window.Window->Registrar()->RegisterDocBuilderPrerequisiteActions([] {});
    Window.Window->Registrar()->RegisterSendDocumentHostsToDocBuilder(
        [&](const QList<std::shared_ptr<DocBuilder::DocumentHostToDocBuilderArgs>>& args) -> SharedTask<void> {
            // The lambda is a coroutine because of co_return, which lets it give back a task
            // although it has nothing to wait for.
            sent.append(args);
            co_return;
        });
    int closedMore = 0;
    menu->DoCloseMoreMenu = [&] { ++closedMore; };

    // With nothing selected export and send keep the mode as it is.
    menu->SetIsMultiSelectingMode(true);
    menu->SetRangeSelectState(RangeSelectState::First);
    EXPECT_FALSE(menu->ExportMultiSelectedCommand().CanExecute(QVariant()));
    // Called directly, past the command's CanExecute, to show that the methods themselves stop
    // when nothing is selected.
    menu->ExportMultiSelected();
    menu->SendMultiSelectedToDocBuilder();
    EXPECT_TRUE(menu->IsMultiSelectingMode());
    EXPECT_TRUE(Window.Extract->Merged.isEmpty());
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(menu->GetRangeSelectState(), RangeSelectState::First);

    // Export and send the selection; each ends it.
    Mark(*menu, {0, 2});
    menu->ExportMultiSelectedCommand().Execute(QVariant());
    ASSERT_EQ(Window.Extract->Merged.size(), 1);
    EXPECT_EQ(Window.Extract->Merged[0], Raw({0, 2}));
    EXPECT_EQ(menu->MultiSelectedCount(), 0);
    Mark(*menu, {1, 2});
    menu->SendMultiSelectedToDocBuilderCommand().Execute(QVariant());
    ASSERT_EQ(sent.size(), 1);
    ASSERT_EQ(sent[0].size(), 2);
    EXPECT_EQ(sent[0][0]->DocumentHost, Hosts[1]);
    EXPECT_EQ(sent[0][1]->Pages, std::nullopt) << "whole documents";
    EXPECT_EQ(menu->MultiSelectedCount(), 0);
    // A lower bound: export and send each have to close the menu, and further closings do no harm.
    EXPECT_GE(closedMore, 2);

    // A failed export keeps the selection and reaches nobody.
    Window.Extract->Fails = true;
    Mark(*menu, {1});
    menu->ExportMultiSelectedCommand().Execute(QVariant());
    EXPECT_EQ(menu->MultiSelectedCount(), 1);
    // The failed export left row 1 marked, and the copy below needs an empty selection.
    menu->SelectNoneCommand().Execute(QVariant());

    // Copy with nothing selected clears the mode.
    menu->SetIsMultiSelectingMode(true);
    menu->SetRangeSelectState(RangeSelectState::First);
    // Unlike export and send, copy without a selection ends the mode and resets the range state.
    // It asks for no banner, as nothing was copied.
    menu->CopyMultiSelected();
    EXPECT_FALSE(menu->IsMultiSelectingMode());
    EXPECT_EQ(menu->GetRangeSelectState(), RangeSelectState::None);
    EXPECT_EQ(Window.Banners->Requests, 0);
}

TEST_F(DocumentsMenuViewModelTest, CopySkipsHostsStillLoadingAndShowsTheBanner)
{
    auto menu = Open(2, 0);
    ::Kestrova::Services::ContextDocs docs;
    auto doc = docs.Make(QStringLiteral("A.pdf"));
    // Only the first host gets a document; the second stays as it is while loading.
    Hosts[0]->SetDoc(doc);
    Window.UIThread->RunPosted();
    Mark(*menu, {0, 1});
    menu->CopyMultiSelectedCommand().Execute(QVariant());
    ASSERT_EQ(Window.Clipboard->Copied.size(), 1) << "the host without a document is left out";
    // Compares addresses: the clipboard receives the host's own document object.
    EXPECT_EQ(Window.Clipboard->Copied[0].get(), doc.get());
    EXPECT_EQ(Window.Banners->Shown.value(QStringLiteral("Clipboard")), std::chrono::milliseconds(2500));
    EXPECT_EQ(menu->MultiSelectedCount(), 0);

    // A failed copy keeps the selection.
    Window.Clipboard->Fails = true;
    // The successful copy cleared the marks, so this toggle puts row 0 on again.
    Mark(*menu, {0});
    menu->CopyMultiSelectedCommand().Execute(QVariant());
    EXPECT_EQ(menu->MultiSelectedCount(), 1);
}

TEST_F(DocumentsMenuViewModelTest, TheCompactChromePutsTheSelectionBackAfterTheCurrentEvent)
{
    Window.Settings->Set(AppData::Settings::Keys::ChromeRevealStrategy,
                         static_cast<int32_t>(Enumerations::ChromeRevealStrategy::Compact));
    auto menu = Open(2, 1);
    Window.UIThread->RunPosted();
    // The rest of the test means nothing unless the stored setting has reached the chrome, so it
    // stops here if not.
    ASSERT_EQ(Window.Chrome->ChromeRevealStrategy(), Enumerations::ChromeRevealStrategy::Compact);
    menu->SetSelectedViewItem(menu->ViewItems()[1]);
    // The row stays cleared until the posted work runs. Then the selection is taken back from the
    // document, which was displayed all along.
    menu->SetSelectedViewItem(nullptr);
    EXPECT_EQ(menu->SelectedViewItem(), nullptr) << "not inside the change";
    Window.UIThread->RunPosted();
    ASSERT_NE(menu->SelectedViewItem(), nullptr);
    EXPECT_EQ(menu->SelectedViewItem()->DocumentHost(), Hosts[1]);
    EXPECT_EQ(Window.Display->DocumentHost(), Hosts[1]);

    // In the standard chrome clearing shows no document.
    MenuWindow standard;
    auto host = standard.AddHost(QStringLiteral("S.pdf"));
    standard.Display->SetDocumentHost(host);
    auto other = standard.MakeMenu();
    other->SetSelectedViewItem(nullptr);
    standard.UIThread->RunPosted();
    EXPECT_EQ(standard.Display->DocumentHost(), nullptr);
}

TEST_F(DocumentsMenuViewModelTest, WhileTheDashboardShowsAPickChangesNothing)
{
    auto menu = Open(2, 0);
    Window.Workspace->SetDashboard(true);
    // The displayed document is the measure here: the pick of row 1 must not reach it while the
    // dashboard is up.
    menu->SetSelectedViewItem(menu->ViewItems()[1]);
    EXPECT_EQ(Window.Display->DocumentHost(), Hosts[0]);
}

TEST_F(DocumentsMenuViewModelTest, TheListChoiceIsKept)
{
    auto menu = Open(1, 0);
    EXPECT_FALSE(menu->IsListViewShown());
    menu->ToggleGridListViewCommand().Execute(QVariant());
    EXPECT_TRUE(Window.Settings->Get(AppData::Settings::Keys::IsDocumentsMenuViewListView));
    // A second menu of the same window starts in list view, so the choice is read from the
    // settings and not held by the first menu.
    EXPECT_TRUE(Window.MakeMenu()->IsListViewShown());
}

} // namespace
} // namespace documents_menu_view_model_test
} // namespace Kestrova::Views::Workspace::Chrome::Menus
