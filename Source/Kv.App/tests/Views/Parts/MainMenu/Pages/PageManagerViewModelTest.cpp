/*
 * Tests the page manager's view model against fakes for its owner, dialogs, display and campaign,
 * with no view involved. A test calls Make and then LoadAll, which carries the paused first load
 * through virtual time; edits then go in through command handlers or as structure changes from the
 * document. Results are read from the thumbnail items, the editors' records and the dialogs asked.
 * Item addresses serve as identity, so a kept thumbnail can be told from a new one after
 * renumbering. Row structs feed the parameterized suites, which share the same fixture.
 */
#include "Views/Parts/MainMenu/Pages/PageManagerFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Pages/PageThumbVM.h"

#include "Kv.DataModel/Concepts/DocumentManagement/PageSetChecks.h"

#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "KvTesting/AsyncTestSupport.h"

#include <QObject>

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

namespace Kestrova::Views::Parts::Menus::Pages {
namespace page_manager_view_model_test {

namespace {

using namespace std::chrono_literals;
using Shared::Document::StructureChangedArgs;
using Shared::Types::Collections::NotifyCollectionChangedAction;
using Shared::Types::Geometry::Enumerations::RotationDirection;
using namespace Testing;
namespace Doc = Shared::Document;

// Member order matters here: context comes before ui, whose initializer takes its address, and
// owner before vm, which is given a raw pointer to it, so the fixture lets go of vm first.
class PageManagerViewModelTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    // Builds the view model without loading it, so a test can still set display->Active or
    // owner->Locked before LoadAll. The subscription is made here, ahead of the load, or the first
    // batches would be missed.
    void Make(int pages)
    {
        owner = std::make_unique<FakeOwner>(pages);
        vm = std::make_shared<PageManagerViewModel>(owner.get(), dialogs, modals, std::make_shared<NoShortcuts>(), ui,
                                                    display, registrar, [this] { return campaign; });
        added = vm->Pages()->CollectionChanged.Subscribe([this](const auto& e) {
            // Only Add notices count. An entry is the number of items one notice brought, so 25
            // pages added in tens give 10, 10, 5.
            if (e.Action() == NotifyCollectionChangedAction::Add)
                batches.append(static_cast<int>(e.NewItems().size()));
        });
    }

    // Runs posted flows until done holds; the pool's work may take a moment.
    void Pump(const std::function<bool()>& done)
    {
        // Gives up after 5000 rounds of at least 1 ms. Flows run on this thread between the
        // sleeps, so results posted back from the pool are picked up here.
        for (int i = 0; i < 5000 && !done(); ++i) {
            ProcessPosted();
            std::this_thread::sleep_for(1ms);
        }
        // A fatal assertion leaves only the function it stands in, which is why callers wrap Pump
        // and LoadAll in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(done());
    }

    // The first load through its pauses, in virtual time.
    void LoadAll()
    {
        auto loading = vm->Load();
        // The load either stops at a timer or finishes without one. In the second case there are
        // no pauses to step through, and LoadAll returns before the refresh listeners are
        // attached.
        ASSERT_NO_FATAL_FAILURE(Pump([&] { return Time->PendingCount() > 0 || loading.IsCompleted(); }));
        if (loading.IsCompleted())
            return;
        // Stops one tick short of the pause: 9 ms must bring no items, and the tenth lets the
        // first batch come.
        Time->Advance(9ms);
        ProcessPosted();
        EXPECT_EQ(vm->Pages()->Count(), 0) << "nothing before the 10 ms pause";
        Time->Advance(1ms);
        ASSERT_NO_FATAL_FAILURE(Pump([&] {
            // Later pauses are stepped 1 ms at a time, and only when a timer is pending; between
            // pauses the work runs in real time, which Pump's sleeps allow for.
            if (Time->PendingCount() > 0)
                Time->Advance(1ms);
            return loading.IsCompleted();
        }));
        Wait(loading);
        // Listening starts after the load, so thumbnail handlers set during it are not counted,
        // only the refreshes caused by the edit under test.
        ListenForRefreshes();
    }

    // Counts per item how often its thumbnail handler is reported as changed, which is how the
    // tests see a page rendered again. It covers the items present now; ones that an edit adds
    // later have no listener and do not show up in refreshed.
    void ListenForRefreshes()
    {
        refreshes.clear();
        refreshed.clear();
        for (const auto& item : vm->Pages()->ToList()) {
            // The address is enough as a key, since it is compared and not dereferenced. Capturing
            // the shared pointer instead would let an item keep itself alive through its own
            // event.
            const auto* key = item.get();
            refreshes.push_back(item->PropertyChanged.Subscribe([this, key](const QString& name) {
                if (name == u"CreateThumbnailHandler")
                    refreshed[key] += 1;
            }));
        }
    }

    // Page numbers in display order. Comparing them with OneTo shows that the numbering has no
    // gaps after an edit, but not which item went where; Origins answers that.
    QList<std::uint32_t> Numbers() const
    {
        QList<std::uint32_t> numbers;
        for (const auto& item : vm->Pages()->ToList())
            numbers.append(item->PageNumber());
        return numbers;
    }
    // One-based like page numbers; an n of 0 gives an empty list.
    static QList<std::uint32_t> OneTo(int n)
    {
        QList<std::uint32_t> numbers;
        for (int i = 1; i <= n; ++i)
            numbers.append(static_cast<std::uint32_t>(i));
        return numbers;
    }
    // Each item as the page it stood for after the first load; 0 for new ones.
    QList<std::uint32_t> Origins() const
    {
        // 0 can mark new items because page numbers begin at 1. After two pages are added at 3 in
        // a document of 6, the result is 1, 2, 0, 0, 3, 4, 5, 6.
        QList<std::uint32_t> origins;
        for (const auto& item : vm->Pages()->ToList())
            origins.append(first.contains(item.get()) ? first.value(item.get()) : 0);
        return origins;
    }
    // Must run after LoadAll and before the edit, while an item's number is still its origin.
    void RememberOrigins()
    {
        first.clear();
        for (const auto& item : vm->Pages()->ToList())
            first.insert(item.get(), item->PageNumber());
    }

    // The ten commands that are off while the document is locked, in one vector so that a test can
    // compare them in one step. CommandInsertPagesV2 and SendToDocBuilderCommand are left out
    // because they stay on.
    std::vector<bool> TenEnabled() const
    {
        return {vm->CommandMergeDoc->IsEnabled(),      vm->CommandInsertPages->IsEnabled(),
                vm->CommandNavigateToPage->IsEnabled(), vm->CommandNavigateToPageAndExit->IsEnabled(),
                vm->CommandDeletePages->IsEnabled(),   vm->CommandRotatePages->IsEnabled(),
                vm->CommandDuplicatePages->IsEnabled(), vm->CommandClearAnnots->IsEnabled(),
                vm->CommandFlattenAnnots->IsEnabled(), vm->CommandPageReorder->IsEnabled()};
    }

    QObject context;
    std::shared_ptr<Services::UIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    std::shared_ptr<InsertingModals> modals = std::make_shared<InsertingModals>();
    std::shared_ptr<FakeDisplay> display = std::make_shared<FakeDisplay>();
    std::shared_ptr<AppData::Window::AppModelWindowRegistrar> registrar =
        std::make_shared<AppData::Window::AppModelWindowRegistrar>();
    std::shared_ptr<CountingCampaign> campaign = std::make_shared<CountingCampaign>();
    std::unique_ptr<FakeOwner> owner;
    std::shared_ptr<PageManagerViewModel> vm;
    QList<int> batches;
    // Keeps the subscription made in Make. Its handler writes to batches, so it is declared after
    // batches and is destroyed first.
    Shared::Types::Framework::EventConnection added;
    std::vector<Shared::Types::Framework::EventConnection> refreshes;
    // Item address to the number of refreshes since ListenForRefreshes. An item without a refresh
    // has no entry, so count() tells whether it was rendered again.
    std::map<const void*, int> refreshed;
    // Item address to the page number it had at RememberOrigins.
    QHash<const void*, std::uint32_t> first;
};

TEST_F(PageManagerViewModelTest, TheFirstLoadAddsTheItemsInBatchesAndSelectsTheActivePage)
{
    // 25 pages give two full batches and a remainder. Active is a page number and
    // SelectedPageIndex an index, so 7 turns into 6.
    Make(25);
    display->Active = 7;
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    EXPECT_EQ(batches, QList<int>({10, 10, 5}));
    EXPECT_EQ(Numbers(), OneTo(25));
    EXPECT_EQ(vm->SelectedPageIndex(), 6);
    EXPECT_EQ(vm->Pages()->At(0)->Description(), "Report.pdf");

    // Leaving and coming back keeps the items built earlier; a count of 50 would mean that the
    // reload had appended them again.
    Wait(vm->Unload());
    Wait(vm->Load());
    ProcessPosted();
    EXPECT_EQ(vm->Pages()->Count(), 25) << "a second load adds nothing";
}

TEST_F(PageManagerViewModelTest, ALockedDocumentGetsNoItemsAndTenDisabledCommandsUntilUnlocked)
{
    Make(4);
    // Set before the load, because the load decides by the lock whether to build items.
    owner->Locked = true;
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    EXPECT_EQ(vm->Pages()->Count(), 0);
    EXPECT_EQ(TenEnabled(), std::vector<bool>(10, false));
    EXPECT_TRUE(vm->CommandInsertPagesV2->IsEnabled());
    EXPECT_TRUE(vm->SendToDocBuilderCommand->IsEnabled());

    owner->Locked = false;
    // The unlock is picked up by a new load. The first one built no items, so this one has to
    // build them and switch the ten commands on.
    Wait(vm->Unload());
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    EXPECT_EQ(Numbers(), OneTo(4));
    EXPECT_EQ(TenEnabled(), std::vector<bool>(10, true));
}

// One change of the document and how the thumbnails must look after it. The origins name items by
// their page before the change, with 0 for a new one; selected is a page number, while
// selectedIndex is an index into the changed list.
struct StructureRow
{
    const char* name;
    int pages;
    std::uint32_t selected;
    // A function, so the arguments are built inside the running test and not while the rows are
    // being registered.
    std::function<StructureChangedArgs()> change;
    QList<std::uint32_t> origins;
    std::int32_t selectedIndex;
    // Original pages rendered again; empty: not checked.
    QList<std::uint32_t> rendered;
};

class PageManagerStructureChanges : public PageManagerViewModelTest, public ::testing::WithParamInterface<StructureRow>
{
};

// The change arrives without a command of the view model before it, so it is a foreign edit and
// must be applied, not skipped as an echo.
TEST_P(PageManagerStructureChanges, FollowTheDocumentAndKeepTheSelectedPage)
{
    const auto& row = GetParam();
    Make(row.pages);
    display->Active = static_cast<int32_t>(row.selected);
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    RememberOrigins();

    Wait(vm->UpdateDocumentStructure(row.change()));
    ProcessPosted();

    // Origins shows that surviving items are kept and moved rather than rebuilt, Numbers that they
    // were renumbered, and the index that the selection went along with its page.
    EXPECT_EQ(Origins(), row.origins);
    EXPECT_EQ(Numbers(), OneTo(static_cast<int>(row.origins.size())));
    EXPECT_EQ(vm->SelectedPageIndex(), row.selectedIndex);
    if (!row.rendered.isEmpty()) {
        // Lists the refreshed items by original page in display order; one refreshed twice is
        // still listed once.
        QList<std::uint32_t> rendered;
        for (const auto& item : vm->Pages()->ToList())
            if (refreshed.count(item.get()))
                rendered.append(first.value(item.get()));
        EXPECT_EQ(rendered, row.rendered);
    }
}

const Doc::PaperSize kLetter;
const Shared::Types::Color::ColorComponents kWhite(0xFFFFFFFFu);

// The selection traced: deleting 2 and 4 moves page 5 from index 4 to 2; adding two pages at 3
// moves page 4 from index 3 to 5; duplicating 2 and 3 before 4 moves page 5 from index 4 to 6;
// importing two at 1 moves page 1 from index 0 to 2. When the selected last page at index 5 is
// deleted, the selection falls back to the new last index, 4.
INSTANTIATE_TEST_SUITE_P(
    Rows, PageManagerStructureChanges,
    ::testing::Values(
        StructureRow{"Delete2And4Of6", 6, 5, [] { return StructureChangedArgs::Create(Doc::PagesDeleteArgs({2, 4})); },
                     {1, 3, 5, 6}, 2, {}},
        StructureRow{"Add2At3", 6, 4,
                     [] {
                         // Position 3 is where the first new page ends up: the new ones become
                         // pages 3 and 4, and the old page 3 becomes page 5.
                         return StructureChangedArgs::Create(Doc::PagesAddArgs(
                             3, 2, kLetter, kWhite, Doc::Enumerations::PageOverlayMode::None, std::nullopt));
                     },
                     {1, 2, 0, 0, 3, 4, 5, 6}, 5, {}},
        StructureRow{"Duplicate2And3", 6, 5, [] { return StructureChangedArgs::Create(Doc::PagesDuplicateArgs({2, 3}, 4)); },
                     {1, 2, 3, 0, 0, 4, 5, 6}, 6, {}},
        StructureRow{"Reorder23To32", 6, 1, [] { return StructureChangedArgs::Create(Doc::PagesReorderArgs({2, 3}, {3, 2})); },
                     {1, 3, 2, 4, 5, 6}, 0, {}},
        StructureRow{"Import2At1", 6, 1,
                     [] { return StructureChangedArgs::Create(Doc::PagesImportArgs(1, 2, {1, 2}, nullptr)); },
                     {0, 0, 1, 2, 3, 4, 5, 6}, 2, {}},
        StructureRow{"RotateRendersOnlyThosePages", 6, 1,
                     [] {
                         // Rotation leaves order and numbers alone, so the rendered list is what
                         // this row is about: 2 and 5 and no others.
                         return StructureChangedArgs::Create(
                             Doc::PagesRotateArgs({2, 5}, Doc::PageRotation::Clockwise90, RotationDirection::Clockwise));
                     },
                     {1, 2, 3, 4, 5, 6}, 0, {2, 5}},
        StructureRow{"SelectedLastPageDeleted", 6, 6, [] { return StructureChangedArgs::Create(Doc::PagesDeleteArgs({6})); },
                     {1, 2, 3, 4, 5}, 4, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageManagerViewModelTest, AnOwnDeletionChangesTheItemsFirstAndItsEchoIsSkippedOnce)
{
    Make(4);
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    // The view model makes this edit itself, so its items are already up to date when the document
    // reports the same change back.
    Wait(vm->OnCommandDeletePages({2}));
    EXPECT_EQ(Numbers(), OneTo(3));
    EXPECT_EQ(owner->Context.Memory->PageCount(), 3u);
    ASSERT_EQ(owner->Editor.Deleted.size(), 1u);
    EXPECT_EQ(campaign->Tracked, QStringList{"Delete"});
    EXPECT_TRUE(vm->CommandDeletePages->IsEnabled());

    // Built from the arguments the editor recorded, by which the view model has to recognise its
    // own edit.
    const auto echo = StructureChangedArgs::Create(owner->Editor.Deleted.front());
    Wait(vm->UpdateDocumentStructure(echo));
    EXPECT_EQ(Numbers(), OneTo(3)) << "the echo of the own edit";
    // The first echo used up the skip. The same change now counts as a foreign deletion of page 2
    // and takes the items from 3 to 2.
    Wait(vm->UpdateDocumentStructure(echo));
    EXPECT_EQ(Numbers(), OneTo(2)) << "only once";
}

// A deletion that must not happen. The answer is what the fake dialogs reply, and asked is the
// complete list of dialogs, so one question too many fails the row as well.
struct RefusalRow
{
    const char* name;
    PageManagerViewModel::PageList pages;
    bool answer;
    QStringList asked;
};

class PageManagerDeleteRefusals : public PageManagerViewModelTest, public ::testing::WithParamInterface<RefusalRow>
{
};

TEST_P(PageManagerDeleteRefusals, ChangeNothing)
{
    const auto& row = GetParam();
    Make(4);
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    dialogs->Answer = row.answer;
    Wait(vm->OnCommandDeletePages(row.pages));
    EXPECT_EQ(dialogs->Asked, row.asked);
    EXPECT_EQ(Numbers(), OneTo(4));
    EXPECT_EQ(owner->Context.Memory->PageCount(), 4u);
    EXPECT_TRUE(owner->Editor.Deleted.empty());
    // A refusal must leave the command enabled, or the user could not try again with other pages.
    EXPECT_TRUE(vm->CommandDeletePages->IsEnabled());
}

// The number of pages is judged before their range: 1 to 6 of 4 gets the message that one page
// must remain, although 5 and 6 do not exist, while 2 and 9 are few enough and fail on 9. The
// first three rows answer yes, so it is not the reply that stops them.
INSTANTIATE_TEST_SUITE_P(
    Rows, PageManagerDeleteRefusals,
    ::testing::Values(RefusalRow{"AllPages", {1, 2, 3, 4}, true, {"Ok:Delete/CannotDeleteMustHave1Page"}},
                      RefusalRow{"MoreThanExist", {1, 2, 3, 4, 5, 6}, true, {"Ok:Delete/CannotDeleteMustHave1Page"}},
                      RefusalRow{"OutsideTheDocument", {2, 9}, true, {"Ok:Delete/PageRangeOutOfDocument"}},
                      RefusalRow{"Declined",
                                 {2},
                                 false,
                                 {"YesNo:Delete/DeletingPagesIsPermanentAndCannotBeUndoneAreYouSure"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageManagerViewModelTest, AFailedDeletionIsToldAndTheItemsAreBuiltFromTheDocumentAgain)
{
    Make(4);
    display->Active = 4;
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    owner->Editor.Fail = true;
    Wait(vm->OnCommandDeletePages({2, 4}));
    // The last dialog is the one to check, because the confirmation question comes before the
    // failure notice.
    EXPECT_EQ(dialogs->Asked.last(), "Ok:DeletionFailed/DeletionFailedContactSupport");
    EXPECT_EQ(Numbers(), OneTo(4)) << "the document kept its pages";
    // Page 4 was selected at index 3. With 2 and 4 taken out only indexes 0 and 1 remain, and the
    // selection stays at 1 once the four items are back.
    EXPECT_EQ(vm->SelectedPageIndex(), 1) << "clamped into the rebuilt items";
    EXPECT_TRUE(campaign->Tracked.isEmpty());
}

// An edit that the data editor fails. The run function starts it on a loaded view model, and told
// is the dialog it must end with.
struct FailureRow
{
    const char* name;
    std::function<SharedTask<void>(PageManagerViewModel&)> run;
    QString told;
};

class PageManagerEditFailures : public PageManagerViewModelTest, public ::testing::WithParamInterface<FailureRow>
{
};

// Each is told; the thumbnails end as the document's pages.
TEST_P(PageManagerEditFailures, AreToldAndLeaveTheDocumentsPages)
{
    const auto& row = GetParam();
    Make(4);
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    owner->Editor.Fail = true;
    Wait(row.run(*vm));
    EXPECT_EQ(dialogs->Asked.last(), row.told);
    EXPECT_EQ(Numbers(), OneTo(4));
    // A command left disabled after the failure would block a second attempt.
    EXPECT_EQ(TenEnabled(), std::vector<bool>(10, true));
}

// Rotate and duplicate take zero-based indexes, while insert takes a page number. Duplicating {0,
// 1} with target 2 therefore means pages 1 and 2, copied before page 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, PageManagerEditFailures,
    ::testing::Values(
        FailureRow{"Rotate", [](PageManagerViewModel& m) { return m.OnCommandRotatePages({{0}, RotationDirection::Clockwise}); },
                   "Ok:RotationFailed/RotationFailedContactSupport"},
        FailureRow{"Insert",
                   [](PageManagerViewModel& m) {
                       return m.OnCommandInsertPages(PageManagerViewModel::InsertPagesArgs(
                           2, 1, kLetter, kWhite, Doc::Enumerations::PageOverlayMode::None));
                   },
                   "Ok:InsertionFailed/InsertionFailedContactSupport"},
        FailureRow{"Duplicate", [](PageManagerViewModel& m) { return m.OnCommandDuplicatePages({{0, 1}, 2}); },
                   "Ok:DuplicationFailed/DuplicationFailedContactSupport"},
        FailureRow{"Reorder",
                   [](PageManagerViewModel& m) {
                       // As in a drag, the items move before the command hears of it, so the
                       // failure has to undo a change that already shows in Pages.
                       auto before = m.Pages()->ToList();
                       m.Pages()->Move(3, 0);
                       return m.OnCommandPageReorder(
                           std::make_shared<const PageManagerViewModel::Payload>(before, m.Pages()->ToList()));
                   },
                   "Ok:ReorderingFailed/ReorderingFailedContactSupport"}),
    [](const auto& info) { return std::string(info.param.name); });

// The page edits a document model on disk offers, as they were asked for;
// an insert past the model's count is refused as its editor refuses it.
class ModelPageEditor final : public ::Kestrova::DocumentManagement::IPdfDocumentEditor,
                              public ::Kestrova::DocumentManagement::IDiskPdfDocumentEditor
{
public:
    explicit ModelPageEditor(std::int32_t pageCount) : PageCount(pageCount) {}
    SharedTask<> InsertPagesBefore(std::int32_t pageNumber, std::int32_t count, PaperSize,
                                   ::Kestrova::Shared::Types::Color::ColorComponents,
                                   Doc::Enumerations::PageOverlayMode) override
    {
        // One past the end is allowed, since that appends: with 4 pages, 5 passes and 9 throws.
        // The check comes before the record, so a refused insert leaves no entry in Calls.
        if (pageNumber > PageCount + 1)
            throw ::Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException(
                QStringLiteral("pageNumber"), QStringLiteral("Value too high [%1]").arg(pageNumber));
        Calls.append(QStringLiteral("insert %1 x%2").arg(pageNumber).arg(count));
        co_return;
    }
    SharedTask<> FlattenAnnotations(std::int32_t pageNumber, bool forms) override
    {
        // The bool is written as a number, so page 3 with forms off reads "flatten 3 0".
        Calls.append(QStringLiteral("flatten %1 %2").arg(pageNumber).arg(forms));
        co_return;
    }
    SharedTask<> ClearAnnotations(std::int32_t pageNumber) override
    {
        Calls.append(QStringLiteral("clear %1").arg(pageNumber));
        co_return;
    }
    // This and the next five do nothing and record nothing; a page set that went to one of them
    // would be noticed by its missing entry in Ran.
    SharedTask<> ReorderPages(QList<std::int32_t>) override { co_return; }
    SharedTask<> DuplicatePage(std::int32_t) override { co_return; }
    SharedTask<> DeletePage(std::int32_t) override { co_return; }
    SharedTask<> DeletePages(QList<std::int32_t>) override { co_return; }
    SharedTask<> ImportPages(std::uint32_t, QList<std::uint32_t>, std::shared_ptr<Doc::IDocument>) override { co_return; }
    SharedTask<> RotatePage(std::int32_t, PageRotation, RotationDirection) override { co_return; }
    // The sets are checked as the disk editor checks them, then run with the
    // caller's own record on the document's data editor.
    SharedTask<> DeletePageSet(Doc::PagesDeleteArgs args) override
    {
        ::Kestrova::DocumentManagement::PageSetChecks::Deletion(args, PageCount);
        // Recorded between the check and the edit, so a refused set leaves Ran empty.
        Ran.append(QStringLiteral("delete ") + Listed(args.PageNumbers()));
        // Data is null in a new editor and has to be set before a page set is run.
        Data->DeletePages(&args);
        co_return;
    }
    SharedTask<> DuplicatePageSet(Doc::PagesDuplicateArgs args) override
    {
        ::Kestrova::DocumentManagement::PageSetChecks::Duplication(args, PageCount);
        // The target is a page number: copies put at the end of 5 pages read "before 6".
        Ran.append(QStringLiteral("duplicate %1 before %2").arg(Listed(args.PageNumbers())).arg(args.InsertBeforePage()));
        Data->DuplicatePages(args);
        co_return;
    }
    SharedTask<> RotatePageSet(Doc::PagesRotateArgs args) override
    {
        ::Kestrova::DocumentManagement::PageSetChecks::Rotation(args, PageCount);
        Ran.append(QStringLiteral("rotate ") + Listed(args.PageNumbers()));
        Data->RotatePages(args);
        co_return;
    }
    SharedTask<> ReorderPageSet(Doc::PagesReorderArgs args) override
    {
        ::Kestrova::DocumentManagement::PageSetChecks::Reorder(args, PageCount);
        Ran.append(QStringLiteral("reorder %1 as %2").arg(Listed(args.PagesBefore()), Listed(args.PagesAfter())));
        Data->ReorderPages(args);
        co_return;
    }

    static QString Listed(const QList<std::uint32_t>& pages)
    {
        QStringList parts;
        for (const auto page : pages)
            parts.append(QString::number(page));
        return parts.join(u',');
    }

    // The length the checks go by, whatever the real document has. It can be changed between runs,
    // so a test can let the two disagree.
    std::int32_t PageCount;
    // Inserts, flattens and clears that got through, in call order. Page sets go to Ran instead.
    QStringList Calls;
    QStringList Ran;
    ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor* Data = nullptr;
};

// Inserting, flattening and clearing went to the data editor around the
// document model's checks; they go through the model's editor now.
TEST_F(PageManagerViewModelTest, InsertsFlattensAndClearsGoThroughTheDocumentModelsEditor)
{
    Make(4);
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    const auto editor = std::make_shared<ModelPageEditor>(4);
    // Handed over after the load, so the view model has to ask its owner for the editor at the
    // time of the edit.
    owner->DocumentEditor = editor;
    // The data editor would fail each: none may reach it.
    owner->Editor.Fail = true;
    // Page 5 in a document of 4 is an append, the highest position the editor accepts.
    Wait(vm->OnCommandInsertPages(
        PageManagerViewModel::InsertPagesArgs(5, 2, kLetter, kWhite, Doc::Enumerations::PageOverlayMode::None)));
    Wait(vm->OnCommandFlattenAnnots({3}));
    Wait(vm->OnCommandClearAnnots({1}));
    EXPECT_EQ(editor->Calls, (QStringList{QStringLiteral("insert 5 x2"), QStringLiteral("flatten 3 0"),
                                          QStringLiteral("clear 1")}));
    // Taken here so that the failure notice has to be a new dialog and not one left over from the
    // three edits above.
    const auto told = dialogs->Asked.size();
    Wait(vm->OnCommandInsertPages(
        PageManagerViewModel::InsertPagesArgs(9, 1, kLetter, kWhite, Doc::Enumerations::PageOverlayMode::None)));
    ASSERT_GT(dialogs->Asked.size(), told);
    EXPECT_EQ(dialogs->Asked.last(), QStringLiteral("Ok:InsertionFailed/InsertionFailedContactSupport"));
    EXPECT_EQ(editor->Calls.size(), 3);
}

// The manager's edits of several pages, any of them, went to the data
// editor around the model's checks. Each row runs once against a model whose
// count is behind the document's (3 of 5: refused by the editor's checks,
// nothing changes), then with the count right (done, the thumbnails follow).
struct PageSetRow
{
    const char* name;
    std::function<SharedTask<void>(PageManagerViewModel&)> run;
    // The last dialog of the refused run; ran is the single entry that the accepted run must leave
    // in the editor's record.
    QString told;
    QString ran;
    // Count of document pages and thumbnails after the accepted run: two fewer than 5 for deleting
    // 2 and 4, unchanged for rotating and moving.
    int pagesAfter;
};

class PageManagerPageSets : public PageManagerViewModelTest, public ::testing::WithParamInterface<PageSetRow>
{
};

TEST_P(PageManagerPageSets, GoThroughTheDocumentModelsEditorAndARefusedSetChangesNothing)
{
    const auto& row = GetParam();
    Make(5);
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    // The editor counts 3 pages while the owner has 5, so the view model's own checks pass and the
    // refusal has to come from the editor.
    const auto editor = std::make_shared<ModelPageEditor>(3);
    editor->Data = &owner->Editor;
    owner->DocumentEditor = editor;

    const auto asked = dialogs->Asked.size();
    Wait(row.run(*vm));
    ProcessPosted();
    ASSERT_GT(dialogs->Asked.size(), asked);
    EXPECT_EQ(dialogs->Asked.last(), row.told);
    EXPECT_TRUE(editor->Ran.isEmpty());
    EXPECT_TRUE(owner->Editor.Deleted.empty());
    EXPECT_TRUE(owner->Editor.Reordered.empty());
    EXPECT_EQ(owner->GetPageCount(), 5u) << "the document keeps its pages";
    // Back at the starting state, on which the second run relies: the move row again takes the
    // item at index 3 and expects the order 4, 1, 2, 3.
    EXPECT_EQ(Numbers(), OneTo(5));
    EXPECT_EQ(TenEnabled(), std::vector<bool>(10, true));

    // The corrected count is the one difference between the two runs.
    editor->PageCount = 5;
    const auto refused = dialogs->Asked.size();
    Wait(row.run(*vm));
    ProcessPosted();
    EXPECT_EQ(editor->Ran, QStringList{row.ran});
    // A deletion may still ask its yes-or-no question. Notices start with "Ok:", and after an
    // accepted edit there must be none.
    for (auto i = refused; i < dialogs->Asked.size(); ++i)
        EXPECT_FALSE(dialogs->Asked.at(i).startsWith(QStringLiteral("Ok:"))) << dialogs->Asked.at(i).toStdString();
    EXPECT_EQ(owner->GetPageCount(), static_cast<std::uint32_t>(row.pagesAfter));
    // Each thumbnail once: the manager knew the command by its record.
    EXPECT_EQ(Numbers(), OneTo(row.pagesAfter));
    EXPECT_EQ(TenEnabled(), std::vector<bool>(10, true));
}

// Four of the sets reach past page 3, and deleting 1, 2, 3 would empty a model of three pages;
// with 5 pages the same sets are valid. Indexes 0 and 3 with target 5 come out as pages 1 and 4
// before 6, and indexes 1 and 4 as pages 2 and 5.
INSTANTIATE_TEST_SUITE_P(
    Rows, PageManagerPageSets,
    ::testing::Values(
        PageSetRow{"DeletePagesTwoAndFour", [](PageManagerViewModel& m) { return m.OnCommandDeletePages({2, 4}); },
                   "Ok:DeletionFailed/DeletionFailedContactSupport", "delete 2,4", 3},
        PageSetRow{"DeleteEveryPageTheModelCounts", [](PageManagerViewModel& m) { return m.OnCommandDeletePages({1, 2, 3}); },
                   "Ok:DeletionFailed/DeletionFailedContactSupport", "delete 1,2,3", 2},
        PageSetRow{"DuplicatePagesOneAndFourAtTheEnd",
                   [](PageManagerViewModel& m) { return m.OnCommandDuplicatePages({{0, 3}, 5}); },
                   "Ok:DuplicationFailed/DuplicationFailedContactSupport", "duplicate 1,4 before 6", 7},
        PageSetRow{"RotatePagesTwoAndFive",
                   [](PageManagerViewModel& m) { return m.OnCommandRotatePages({{1, 4}, RotationDirection::Clockwise}); },
                   "Ok:RotationFailed/RotationFailedContactSupport", "rotate 2,5", 5},
        PageSetRow{"MovePageFourFirst",
                   [](PageManagerViewModel& m) {
                       // The list is taken before the move. 1, 2, 3, 4, 5 becomes 4, 1, 2, 3, 5,
                       // and since page 5 keeps its place, the record covers pages 1 to 4 alone.
                       auto before = m.Pages()->ToList();
                       m.Pages()->Move(3, 0);
                       return m.OnCommandPageReorder(
                           std::make_shared<const PageManagerViewModel::Payload>(before, m.Pages()->ToList()));
                   },
                   "Ok:ReorderingFailed/ReorderingFailedContactSupport", "reorder 1,2,3,4 as 4,1,2,3", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageManagerViewModelTest, DraggingPage5Of6ToPosition2ReordersTheDocumentAndRendersThatWindowAgain)
{
    Make(6);
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    RememberOrigins();
    const auto before = vm->Pages()->ToList();
    // Index 4 to index 1 gives 1, 5, 2, 3, 4, 6. Pages 1 and 6 keep their places, so the reorder
    // sent to the document spans 2 to 5 only.
    vm->Pages()->Move(4, 1);
    auto payload = std::make_shared<const PageManagerViewModel::Payload>(before, vm->Pages()->ToList());
    Wait(vm->OnCommandPageReorder(payload));
    ProcessPosted();

    ASSERT_EQ(owner->Editor.Reordered.size(), 1u);
    EXPECT_EQ(owner->Editor.Reordered.front().PagesBefore(), (QList<std::uint32_t>{2, 3, 4, 5}));
    EXPECT_EQ(owner->Editor.Reordered.front().PagesAfter(), (QList<std::uint32_t>{5, 2, 3, 4}));
    EXPECT_EQ(Origins(), (QList<std::uint32_t>{1, 5, 2, 3, 4, 6}));
    EXPECT_EQ(Numbers(), OneTo(6));
    // Collected by present position, not by original page as in the structure tests: positions 2
    // to 5 now show another page and need rendering, 1 and 6 do not.
    QList<std::uint32_t> rendered;
    for (int i = 0; i < vm->Pages()->Count(); ++i)
        if (refreshed.count(vm->Pages()->At(i).get()))
            rendered.append(static_cast<std::uint32_t>(i + 1));
    EXPECT_EQ(rendered, (QList<std::uint32_t>{2, 3, 4, 5}));
    EXPECT_EQ(campaign->Tracked, QStringList{"Rearrange"});
    EXPECT_TRUE(vm->CommandPageReorder->IsEnabled());

    // A drag that changed nothing does nothing.
    Wait(vm->OnCommandPageReorder(std::make_shared<const PageManagerViewModel::Payload>(vm->Pages()->ToList(),
                                                                                       vm->Pages()->ToList())));
    EXPECT_EQ(owner->Editor.Reordered.size(), 1u);
}

TEST_F(PageManagerViewModelTest, FocusingFromAWorkerThreadSelectsThePageOnTheUIThread)
{
    Make(5);
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    Shared::Types::Async::SharedTask<void> focusing;
    // The call must return its task without needing this thread, which is blocked in join until
    // the worker ends. The join also makes sure that focusing is assigned before it is waited on.
    std::thread worker([&] { focusing = vm->FocusOnPage(4); });
    worker.join();
    Wait(focusing);
    EXPECT_EQ(vm->SelectedPageIndex(), 3);
    Wait(vm->FocusOnPage(9));
    EXPECT_EQ(vm->SelectedPageIndex(), 3) << "a page past the end selects nothing";
}

TEST_F(PageManagerViewModelTest, NavigatingAndExitingJumpsWithHistoryThenLeaves)
{
    Make(3);
    ASSERT_NO_FATAL_FAILURE(LoadAll());
    // The command takes a page number and not an index; the same 3 arrives in Jumps.
    vm->CommandNavigateToPageAndExit->Execute(3u);
    EXPECT_EQ(display->Jumps, QList<int32_t>{3});
    EXPECT_EQ(owner->Exits, 1);
}

} // namespace
} // namespace page_manager_view_model_test
} // namespace Kestrova::Views::Parts::Menus::Pages
