/*
 * Tests the pages menu from the shown document through to the canvas, the insert dialog and the
 * model's editor. A test shows a document in the fake window, makes the menu over it and then
 * changes the model, marks items or runs commands. Results are read from the menu's items and from
 * what the fakes recorded: page moves, dialog requests, banners and editor calls. Item indices
 * start at 0 and page numbers at 1, and the cases switch between the two. The last test adds an
 * editor that records inserts and imports, to show which page a dialog target turns into.
 */
#include "Views/Workspace/Chrome/Menus/PagesMenuFakes.h"

#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModelHelper.h"

#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentEditor.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/SharedTaskWait.h"
#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome::Menus {
namespace pages_menu_view_model_test {

namespace {

using namespace Testing;
namespace Helper = IMultiSelectViewModelHelper;

// The menu is null until a test makes it, and Numbers and Mark both dereference it. Each test
// chooses whether the document is shown before or after the menu is made, since the menu has to
// cope with both orders.
class PagesMenuViewModelTest : public ::testing::Test
{
protected:
    QList<std::int32_t> Numbers() const
    {
        QList<std::int32_t> numbers;
        for (const auto& item : menu->ViewItems())
            numbers.append(item->PageNumber());
        return numbers;
    }
    // Toggles the items at these zero-based indices and leaves earlier marks alone, so an index
    // that is already marked would be cleared.
    void Mark(QList<int> indices)
    {
        for (const int index : indices)
            Helper::HandleMultiSelection(*menu, *menu->ViewItems()[index]);
    }

    // Declared before the menu, so the menu is destroyed first, while the window and its services
    // still exist.
    PagesWindow Window;
    std::shared_ptr<PagesMenuViewModel> menu;
};

TEST_F(PagesMenuViewModelTest, OneItemPerPageOfTheShownDocumentFollowingItsHostAndModel)
{
    // Made before any document is shown, so the items below can only come from the menu following
    // the display's host.
    menu = Window.MakePagesMenu();
    EXPECT_EQ(menu->ViewItems().Count(), 0) << "no document shown";
    auto model = Window.ShowDocument(3, {1});
    EXPECT_EQ(Numbers(), (QList<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(menu->DocumentName(), QStringLiteral("Pages.pdf"));
    EXPECT_EQ(menu->ViewItems()[1]->CropSize().Dimensions().Width(), 792.0) << "the landscape page";
    EXPECT_EQ(menu->ViewItems()[2]->Title(), QStringLiteral("Page 3"));

    // A page added and the model's notice: one more item, the others kept.
    const auto first = menu->ViewItems()[0];
    // Adding the record alone gives no notice; the changed page count on the next statement does,
    // and has to come second so that the fourth record is there to be read.
    model->AddPage(612, 792, Shared::Document::PageRotation::Clockwise90);
    model->SetPageCount(4);
    EXPECT_EQ(Numbers(), (QList<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(menu->ViewItems()[0], first);
    EXPECT_EQ(menu->ViewItems()[3]->Rotation(), Shared::Document::PageRotation::Clockwise90);

    // Another document shown: its pages replace these.
    Window.ShowDocument(2);
    EXPECT_EQ(Numbers(), (QList<std::int32_t>{1, 2}));
    // The new document also has a page 1, but its item is a new one. The pointer held in first
    // keeps the old item alive, so its address cannot be reused and the comparison is dependable.
    EXPECT_NE(menu->ViewItems()[0], first);
    Window.Display->SetDocumentHost(nullptr);
    EXPECT_EQ(menu->ViewItems().Count(), 0);
}

TEST_F(PagesMenuViewModelTest, TheShownPageIsSelectedAndAClickGoesToItsPage)
{
    Window.ShowDocument(4);
    menu = Window.MakePagesMenu();
    std::shared_ptr<PagesMenuViewItem> shown;
    menu->DoShowViewItem = [&](const std::shared_ptr<PagesMenuViewItem>& item) { shown = item; };
    struct Case
    {
        int Clicked;
        std::uint32_t Moved;
    };
    // Index 2 is page 3, index 0 page 1 and index 3 page 4. The order goes forwards and backwards
    // and reaches both ends of the list.
    for (const Case& c : {Case{2, 3}, Case{0, 1}, Case{3, 4}}) {
        menu->NavigateToPage(menu->ViewItems()[c.Clicked]);
        ASSERT_FALSE(Window.Canvas->Moves.isEmpty());
        // The canvas fake records the request and then moves the display's active page, the state
        // from which the shown page is known.
        EXPECT_EQ(Window.Canvas->Moves.last(), std::make_pair(c.Moved, true)) << "with history";
        EXPECT_EQ(menu->SelectedViewItem(), menu->ViewItems()[c.Clicked]);
        EXPECT_EQ(shown, menu->ViewItems()[c.Clicked]) << "brought into sight";
        // Looks at every item, so a selection left over from the previous click would fail here.
        for (int i = 0; i < menu->ViewItems().Count(); ++i)
            EXPECT_EQ(menu->ViewItems()[i]->IsSelected(), i == c.Clicked) << "item " << i;
    }
    const auto moves = Window.Canvas->Moves.size();
    // Page 2 exists in the document, but this item is not one of the menu's own, so a matching
    // number is not enough.
    menu->NavigateToPage(std::make_shared<PagesMenuViewItem>(std::make_shared<DocumentManagement::DocumentPage>(2)));
    menu->CommandNavigateToPage->Execute(9);
    EXPECT_EQ(Window.Canvas->Moves.size(), moves) << "an item of no list and a page past the end go nowhere";
    // The command takes a page number, not an index: 2 goes to page 2, whose item is at index 1.
    menu->CommandNavigateToPage->Execute(2);
    EXPECT_EQ(Window.Canvas->Moves.last().first, 2u);
}

TEST_F(PagesMenuViewModelTest, RunsOfPageNumbers)
{
    using Runs = QList<std::pair<std::uint32_t, std::uint32_t>>;
    struct Case
    {
        QList<std::uint32_t> Pages;
        Runs Expected;
    };
    // Each pair holds the first and last page of a run, both included. For 5, 3, 2, 2, 1 the order
    // and the repeated 2 make no difference: 1 to 3 is one run, the absent 4 ends it, and 5 stands
    // alone as {5, 5}. An empty list gives no runs.
    const Case cases[] = {
        {{}, {}},
        {{4}, {{4, 4}}},
        {{1, 2, 3, 5}, {{1, 3}, {5, 5}}},
        {{5, 3, 2, 2, 1}, {{1, 3}, {5, 5}}},
        {{2, 4, 6}, {{2, 2}, {4, 4}, {6, 6}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PagesMenuViewModel::Runs(c.Pages), c.Expected) << c.Pages.size() << " pages";
}

TEST_F(PagesMenuViewModelTest, TheMarkedPagesDecideWhichBulkActionsRun)
{
    Window.ShowDocument(6);
    menu = Window.MakePagesMenu();
    struct Case
    {
        QList<int> Marked;
        QList<std::uint32_t> Pages;
        bool CanTurn;
        bool CanDelete;
    };
    // Marked holds indices and Pages the numbers expected for them. Marking 4 and then 0 gives {1,
    // 5}, so the numbers come in page order and not in the order of the clicks. CanTurn is also
    // the expectation for copying.
    const Case cases[] = {
        {{}, {}, false, false},
        {{3}, {4}, true, true},
        {{1, 2, 3}, {2, 3, 4}, true, true},
        // Pages apart are removed together as well.
        {{4, 0}, {1, 5}, true, true},
    };
    for (const auto& c : cases) {
        // Marks are toggles and the menu is shared by the cases, so without this reset the second
        // and third case would mix: index 3 would be cleared instead of marked.
        Helper::DoSelectNone(*menu);
        Mark(c.Marked);
        EXPECT_EQ(menu->MultiSelectedPageNumbers(), c.Pages);
        EXPECT_EQ(menu->MultiSelectedCount(), c.Pages.size());
        EXPECT_EQ(menu->IsMultiSelectingMode(), !c.Pages.isEmpty());
        EXPECT_EQ(menu->RotateSelectedClockwiseCommand().CanExecute(QVariant()), c.CanTurn) << c.Pages.size();
        EXPECT_EQ(menu->RotateSelectedCounterClockwiseCommand().CanExecute(QVariant()), c.CanTurn);
        EXPECT_EQ(menu->DeleteSelectedCommand().CanExecute(QVariant()), c.CanDelete) << c.Pages.size();
        EXPECT_EQ(menu->CopySelectedCommand().CanExecute(QVariant()), c.CanTurn);
    }
    // A copy ends the marks; with no open document nothing reaches the
    // clipboard and no confirmation shows.
    menu->CopySelectedCommand().Execute(QVariant());
    // The last case left two pages marked, so a count of 0 comes from the copy.
    EXPECT_EQ(menu->MultiSelectedCount(), 0);
    EXPECT_EQ(Window.Banners->Requests, 0);
}

TEST_F(PagesMenuViewModelTest, SelectionCommandsAndAChangedPageCountEndTheMarks)
{
    auto model = Window.ShowDocument(4);
    menu = Window.MakePagesMenu();
    menu->SelectAllCommand().Execute(QVariant());
    EXPECT_EQ(menu->MultiSelectedCount(), 4);
    // With all four marked, this toggle clears page 2 and leaves 1, 3 and 4; the inversion then
    // leaves page 2 alone.
    Helper::HandleMultiSelection(*menu, *menu->ViewItems()[1]);
    menu->InvertSelectCommand().Execute(QVariant());
    EXPECT_EQ(menu->MultiSelectedPageNumbers(), (QList<std::uint32_t>{2}));
    // Pages renumbered under the marks: they would name other pages.
    model->PageRecords.removeFirst();
    // Removing the record raises nothing by itself. The count is set afterwards, to match the
    // three records left when the menu reads them.
    model->SetPageCount(3);
    EXPECT_EQ(menu->ViewItems().Count(), 3);
    EXPECT_EQ(menu->MultiSelectedCount(), 0);
    EXPECT_FALSE(menu->IsMultiSelectingMode());
    // Marks an item again, so that the command below has something to clear.
    Helper::HandleMultiSelection(*menu, *menu->ViewItems()[2]);
    menu->SelectNoneCommand().Execute(QVariant());
    EXPECT_TRUE(menu->MultiSelectedPageNumbers().isEmpty());
    // An item of the documents menu can be passed as an anchor but is not a page item, so it is
    // refused at run time.
    EXPECT_THROW(menu->SetLastRangeSelectedItem(Window.MakeMenuItem(Window.AddHost(QStringLiteral("Other.pdf"))).get()),
                 Shared::Diagnostics::InvalidCastException);
}

TEST_F(PagesMenuViewModelTest, InsertAsksTheDialogOverEveryPageWithTheGivenOneChosen)
{
    Window.ShowDocument(3);
    menu = Window.MakePagesMenu();
    struct Case
    {
        std::uint32_t At;
        std::int32_t Chosen;
    };
    // 2 and 1 name pages and are chosen as given. 9 lies past the end and 0 before the first page;
    // both fall back to the last page, 3.
    for (const Case c : {Case{2, 2}, Case{1, 1}, Case{9, 3}, Case{0, 3}}) {
        menu->CommandInsertPagesV2->Execute(c.At);
        ASSERT_FALSE(Window.Modals->Inserts.isEmpty());
        // These are references into the recorded list, valid only until the next request is
        // appended, so they stay inside the loop body.
        const auto& [targets, chosen] = Window.Modals->Inserts.last();
        ASSERT_EQ(targets.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(targets[i].PageNumber(), i + 1);
            EXPECT_EQ(targets[i].Key(), targets[0].Key()) << "all of the one document";
        }
        EXPECT_EQ(chosen.PageNumber(), c.Chosen) << "at " << c.At;
    }
    // Without an open document the dialog's operations add nothing, and
    // without pages no dialog opens.
    ASSERT_TRUE(Window.Modals->Add);
    // The model's GivenEditor was not set, so Editor() returns null here. Waiting on the task
    // matters, as a failure inside it would otherwise not reach the check.
    EXPECT_NO_THROW(Kestrova::Testing::WaitFor(
        Window.Modals->Add(Window.Modals->Inserts.last().second, false, 2, {}, {}, {})));
    Window.Display->SetDocumentHost(nullptr);
    // Counted before the command runs, since the requests from the loop above are still in the
    // list.
    const auto asked = Window.Modals->Inserts.size();
    menu->CommandInsertPagesV2->Execute(1);
    EXPECT_EQ(Window.Modals->Inserts.size(), asked);
    // The dialog service is read when a menu is made, so it is cleared before the new menu is
    // asked for. The command pointer itself is then null, and not merely a command that cannot
    // run.
    Window.Modals = nullptr;
    EXPECT_EQ(Window.MakePagesMenu()->CommandInsertPagesV2, nullptr) << "no dialog, no command";
}

// The page edits a document model on disk offers, as asked for; a number
// past the model's count is refused as its editor refuses it.
class RecordingDiskEditor final : public DocumentManagement::IDiskPdfDocumentEditor
{
public:
    explicit RecordingDiskEditor(std::shared_ptr<MenuDocumentModel> model) : Model(std::move(model)) {}
    SharedTask<> InsertPagesBefore(std::int32_t pageNumber, std::int32_t count, PaperSize, Shared::Types::Color::ColorComponents,
                                   Shared::Document::Enumerations::PageOverlayMode) override
    {
        // One past the last page is allowed, because inserting before it appends: with 3 pages, 4
        // is accepted and 5 refused. The count is read from the model at each call, so a later
        // change to it takes effect.
        if (pageNumber > Model->PageCount() + 1)
            throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"),
                                                                   QStringLiteral("Value too high [%1]").arg(pageNumber));
        // Reached only by accepted requests, so the size of Inserts counts the inserts that passed
        // the check.
        Inserts.append({pageNumber, count});
        co_return;
    }
    SharedTask<> ImportPages(std::uint32_t startPage, QList<std::uint32_t> pageNumbers,
                             std::shared_ptr<Shared::Document::IDocument>) override
    {
        // Recorded without a page check, unlike the inserts.
        Imports.append({startPage, pageNumbers});
        co_return;
    }
    // From here on the edits do nothing and leave no record; they are present because the
    // interface requires them.
    SharedTask<> ReorderPages(QList<std::int32_t>) override { co_return; }
    SharedTask<> DuplicatePage(std::int32_t) override { co_return; }
    SharedTask<> DeletePage(std::int32_t) override { co_return; }
    SharedTask<> DeletePages(QList<std::int32_t>) override { co_return; }
    SharedTask<> RotatePage(std::int32_t, PageRotation, RotationDirection) override { co_return; }
    SharedTask<> FlattenAnnotations(std::int32_t, bool) override { co_return; }
    SharedTask<> DeletePageSet(Shared::Document::PagesDeleteArgs) override { co_return; }
    SharedTask<> DuplicatePageSet(Shared::Document::PagesDuplicateArgs) override { co_return; }
    SharedTask<> RotatePageSet(Shared::Document::PagesRotateArgs) override { co_return; }
    SharedTask<> ReorderPageSet(Shared::Document::PagesReorderArgs) override { co_return; }

    std::shared_ptr<MenuDocumentModel> Model;
    QList<std::pair<std::int32_t, std::int32_t>> Inserts;
    QList<std::pair<std::uint32_t, QList<std::uint32_t>>> Imports;
};

// The insert dialog's pages reached the document around its model's
// checks; they now go through the model's editor.
TEST_F(PagesMenuViewModelTest, PagesFromTheInsertDialogGoThroughTheModelsEditorAndItsChecks)
{
    const auto model = Window.ShowDocument(3);
    const auto editor = std::make_shared<RecordingDiskEditor>(model);
    // Set before the menu is made and the dialog opened, so the dialog's operations have an editor
    // to reach.
    model->GivenEditor = editor;
    menu = Window.MakePagesMenu();
    menu->CommandInsertPagesV2->Execute(3);
    ASSERT_TRUE(Window.Modals->Add);
    // A copy, so the target stays usable however the recorded list changes later.
    const auto third = Window.Modals->Inserts.last().second;
    // With false the pages go after the target: behind page 3 means before page 4, recorded as {4,
    // 2} for two pages. With true they go before it, so the next call is recorded as {3, 1}.
    Kestrova::Testing::WaitFor(Window.Modals->Add(third, false, 2, {}, {}, {}));
    Kestrova::Testing::WaitFor(Window.Modals->Add(third, true, 1, {}, {}, {}));
    EXPECT_EQ(editor->Inserts, (QList<std::pair<std::int32_t, std::int32_t>>{{4, 2}, {3, 1}}));
    Kestrova::Testing::WaitFor(Window.Modals->Import(third, false, 1, {1, 2}, Kestrova::Testing::Document::MemoryDocument::Create({Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792)})));
    ASSERT_EQ(editor->Imports.size(), 1);
    // An import after page 3 starts at page 4, the same step from target to position as for blank
    // pages.
    EXPECT_EQ(editor->Imports[0].first, 4u);
    EXPECT_EQ(editor->Imports[0].second, (QList<std::uint32_t>{1, 2}));

    // The model counts fewer pages than the dialog offered: refused.
    model->SetPageCount(1);
    // Adding after page 3 still asks for position 4, but with a count of 1 the highest allowed is
    // 2. The operation was handed over before the count changed, so the check happens when it
    // runs.
    EXPECT_THROW(Kestrova::Testing::WaitFor(Window.Modals->Add(third, false, 1, {}, {}, {})),
                 Shared::Diagnostics::ArgumentOutOfRangeException);
    // Still the two inserts from before: the refused one left no record.
    EXPECT_EQ(editor->Inserts.size(), 2);
}

} // namespace
} // namespace pages_menu_view_model_test
} // namespace Kestrova::Views::Workspace::Chrome::Menus
