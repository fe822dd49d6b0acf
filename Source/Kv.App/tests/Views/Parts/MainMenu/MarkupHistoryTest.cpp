/*
 * Tests the markup history from its text helpers up to the drawn view. The first tests call the
 * filter parser, the sorter and the entry class directly. The fixture's tests then drive the view
 * model, whose loads ask a fake adapter on a worker thread and continue on the UI thread, so they
 * have to process events until a state or result shows up. The last test puts the real view over
 * the same view model and adapter data.
 */
#include "Views/Parts/MainMenu/MainMenuFakes.h"

#include "Kv.App/Controls/ControlTypes.h"
#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryFilterText.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryItemViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>

namespace markup_history_test {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::MainMenu::MarkupHistory;
using Kestrova::Testing::QuickWindow;
using namespace Kestrova::Views::Parts::MainMenu::Testing;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::MarkupHistoryData;
using Shared::Types::Color::ColorComponents;
using Tool = Shared::Canvas::Tools::Model::KvPdfToolType;
using Entry = std::shared_ptr<MarkupHistoryItemViewModel>;

// The stroke colour is fixed, so the colour test can expect 200, 10, 20 for the shapes made here.
// Passing nullopt as the date gives an undated markup.
std::shared_ptr<Kestrova::Testing::Document::MemoryShape> Shape(AnnotationType type, const QString& author,
                                                                 std::optional<QDateTime> date)
{
    auto shape = std::make_shared<Kestrova::Testing::Document::MemoryShape>(type);
    shape->SetAuthor(author);
    shape->SetDateModified(std::move(date));
    shape->SetStrokeColor(ColorComponents(200, 10, 20, 255));
    return shape;
}

// An entry whose page holds one markup, an ellipse, so that page, author and date are all that
// differ between entries.
Entry MakeEntry(std::uint32_t page, const QString& author, std::optional<QDateTime> date)
{
    return std::make_shared<MarkupHistoryItemViewModel>(
        MarkupHistoryData::PageData(page, 1, Shape(AnnotationType::Ellipse, author, std::move(date))));
}

// Commas separate the parts, and a reversed range is turned round: "9-8" gives 8 and 9. In "4-6-2"
// the range runs from the smallest to the largest number, 2 to 6. Zero is not a page: "0-5" leaves
// only 5, and "5-0" leaves nothing. Text that is not a number gives no pages rather than an error.
TEST(MarkupHistoryTest, PageTextGivesThePages)
{
    struct Case
    {
        const char* text;
        std::vector<std::uint32_t> pages;
    };
    const Case cases[] = {
        {"2, 5-7, 9-8", {2, 5, 6, 7, 8, 9}},
        {"3-", {3}},
        {"4-6-2", {2, 3, 4, 5, 6}},
        {"0", {}},
        {"x", {}},
        {"0-5", {5}},
        {"5-0", {}},
        // Clamped to the document's ten pages instead of four billion.
        {"1-4294967295", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The 10 is the document's page count, which limits the result. Without that limit, the
        // last row would try to build a set of more than four billion pages.
        const auto set = MarkupHistoryFilterText::ExtractPagesFromFilter(QString::fromUtf8(c.text), 10);
        std::vector<std::uint32_t> pages(set.begin(), set.end());
        // Sorted before comparing, so the test does not depend on the order in which the set is
        // walked.
        std::sort(pages.begin(), pages.end());
        EXPECT_EQ(pages, c.pages);
    }
}

// Entries that tie on the first key fall back on the others. Under option 0, pages 1 and 4 share
// the newer date, and 4 comes first because Abe sorts before Bea; 2 and 5 share date and author
// and so stay in page order. Option 3 reverses the authors only: Bea's undated page 3 still comes
// before her dated page 1.
TEST(MarkupHistoryTest, SixStableOrders)
{
    const QDateTime d1(QDate(2024, 1, 1), QTime(10, 0));
    const QDateTime d2(QDate(2024, 2, 1), QTime(10, 0));
    // Document order: pages 1 to 5.
    const QList<Entry> entries{MakeEntry(1, "Bea", d2), MakeEntry(2, "Abe", d1), MakeEntry(3, "Bea", std::nullopt),
                               MakeEntry(4, "Abe", d2), MakeEntry(5, "Abe", d1)};
    struct Case
    {
        int option;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {0, {4, 1, 2, 5, 3}}, // newer first, undated last
        {1, {3, 2, 5, 4, 1}}, // older first, undated first
        {2, {2, 5, 4, 3, 1}}, // author A to Z, then date, then page
        {3, {3, 1, 2, 5, 4}},
        {4, {1, 2, 3, 4, 5}},
        {5, {5, 4, 3, 2, 1}},
        {9, {4, 1, 2, 5, 3}}, // outside the options: as newer first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        std::vector<int> pages;
        for (const auto& entry : MarkupHistoryFilterText::Sort(entries, c.option))
            pages.push_back(entry->PageNumber());
        EXPECT_EQ(pages, c.pages);
    }
}

// Tool and colour come from the markup's kind and properties. The redaction keeps its stroke
// colour but has its alpha of 255 replaced by 128, and the note, given no colour here, comes out
// as all zeros.
TEST(MarkupHistoryTest, ToolAndColourOfEachKind)
{
    const ColorComponents red(200, 10, 20, 255);
    auto cloudy = Shape(AnnotationType::Rectangle, "a", std::nullopt);
    // The cloudy flag is the only difference from the plain rectangle below, so it alone must
    // decide between the two rectangle tools.
    cloudy->SetIsCloudy(true);
    auto plain = Shape(AnnotationType::Rectangle, "a", std::nullopt);
    auto line = std::make_shared<Kestrova::Testing::Document::MemoryLine>();
    line->SetStrokeColor(red);
    auto redaction = Shape(AnnotationType::RedactionPreview, "a", std::nullopt);
    auto note = std::make_shared<Kestrova::Testing::Document::MemoryNote>();
    struct Case
    {
        const char* name;
        std::shared_ptr<Shared::Document::Markup::IDocumentMarkup> markup;
        Tool tool;
        ColorComponents color;
    };
    const Case cases[] = {
        {"cloudy rectangle", cloudy, Tool::ShapeRectangleCloud, red},
        {"rectangle", plain, Tool::ShapeRectangle, red},
        {"line", line, Tool::ShapeLine, red},
        {"redaction", redaction, Tool::Redaction, ColorComponents(200, 10, 20, 128)},
        {"note", note, Tool::NoteInsert, ColorComponents(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MarkupHistoryItemViewModel::DetermineTool(*c.markup), c.tool);
        EXPECT_EQ(MarkupHistoryItemViewModel::DetermineColor(*c.markup).Value(), c.color.Value());
    }
    // A link is refused with a message that names its kind, so the text is checked as well as the
    // exception type.
    Kestrova::Testing::Document::MemoryMarkup link(AnnotationType::Link);
    try {
        MarkupHistoryItemViewModel::DetermineTool(link);
        ADD_FAILURE() << "a link was given a tool";
    } catch (const Shared::Diagnostics::NotSupportedException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Link is not a supported markup type."));
    }
    // A snapshot fails with a different exception from a link. Code that builds entries has to
    // cope with it, as the next test shows.
    Kestrova::Testing::Document::MemoryMarkup snapshot(AnnotationType::Snapshot);
    EXPECT_THROW(MarkupHistoryItemViewModel::DetermineTool(snapshot), Shared::Diagnostics::ArgumentOutOfRangeException);
}

// DetermineTool throws for a snapshot, but building an entry from one must not. Type and colour
// stay empty, while page, count, author and date are still filled in.
TEST(MarkupHistoryTest, AMarkupWithoutAToolIsListedWithoutOne)
{
    auto snapshot = std::make_shared<Kestrova::Testing::Document::MemoryMarkup>(AnnotationType::Snapshot);
    snapshot->SetAuthor("Ann");
    const QDateTime date(QDate(2024, 3, 4), QTime(5, 6));
    snapshot->SetDateModified(date);
    const MarkupHistoryItemViewModel entry(MarkupHistoryData::PageData(2, 3, snapshot));
    EXPECT_EQ(entry.PageNumber(), 2);
    EXPECT_EQ(entry.MarkupCount(), 3);
    EXPECT_EQ(entry.Author(), QStringLiteral("Ann"));
    EXPECT_FALSE(entry.Type().has_value());
    EXPECT_FALSE(entry.Color().has_value());
    ASSERT_TRUE(entry.Date().has_value());
    // The date is compared in local time. QDateTime takes a date and time given without a zone as
    // local, so the hour is not shifted here.
    EXPECT_EQ(*entry.Date(), date.toLocalTime());
}

// Delegates hang below the list's content item, not as its QObject children.
int VisibleToolIcons(QQuickItem* item)
{
    // For a QQuickItem, isVisible is also false when a parent item is hidden, so an icon inside a
    // hidden delegate is not counted.
    int count = qobject_cast<Kestrova::Controls::Toolbar::ToolIcon*>(item) && item->isVisible() ? 1 : 0;
    for (QQuickItem* child : item->childItems())
        count += VisibleToolIcons(child);
    return count;
}

// Builds a view model whose surroundings are all fakes except the UI thread service. The one
// adapter serves every load, so a test can change its answers or make it fail between two loads.
class MarkupHistoryViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui = std::make_shared<Services::UIThreadService>(&context);
        MarkupHistoryViewModel::Services services;
        services.Delegate = owner;
        services.ModalService = modals;
        services.UIThreadService = ui;
        services.Display = display;
        // Returns the fixture's adapter each time instead of a new one, which is what lets the
        // tests steer it and read the filters it was asked with.
        services.CreateAdapter = [this] { return adapter; };
        vm = std::make_shared<MarkupHistoryViewModel>(std::move(services));
        // Page 1 by Zed, 2 a snapshot, 3 by Amy; the author filter applies.
        adapter->MakeHistory = [](const Shared::Document::MarkupHistoryFilters& filters) {
            MarkupHistoryData data;
            const QDateTime d1(QDate(2024, 1, 1), QTime(10, 0));
            auto snapshot = std::make_shared<Kestrova::Testing::Document::MemoryMarkup>(AnnotationType::Snapshot);
            snapshot->SetAuthor("Zed");
            const std::vector<std::pair<std::uint32_t, std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>>> pages{
                {1, Shape(AnnotationType::Ellipse, "Zed", d1)}, {2, snapshot}, {3, Shape(AnnotationType::Path, "Amy", d1)}};
            for (const auto& [page, markup] : pages) {
                // Authors are collected before the filter is applied. Filtering by Amy therefore
                // gives page 3 alone but still lists both Amy and Zed, so the filter form can
                // offer the others.
                data.Authors().insert(markup->Author());
                if (filters.Author.isEmpty() || filters.Author == markup->Author())
                    data.Pages().append(MarkupHistoryData::PageData(page, 1, markup));
            }
            return data;
        };
    }
    void TearDown() override
    {
        // One test drops the view model itself, so the pointer may already be null.
        if (vm)
            vm->Dispose();
    }

    // Accepts success and failure alike, so a failed load ends the wait early and the test then
    // checks which one it was. Only the state is looked at: one left over from an earlier load
    // satisfies it at once.
    bool Settled()
    {
        return QuickWindow::WaitUntil([&] {
            return vm->GetLoadingState() == LoadingState::LoadSuccessful || vm->GetLoadingState() == LoadingState::LoadFailed;
        });
    }
    std::vector<int> Pages() const
    {
        std::vector<int> pages;
        for (const auto& entry : vm->Results())
            pages.push_back(entry->PageNumber());
        return pages;
    }

    using LoadingState = MarkupHistoryViewModel::LoadingState;
    // Declared before the UI thread service, which is given its address, and so destroyed after
    // it.
    QObject context;
    std::shared_ptr<Services::UIThreadService> ui;
    std::shared_ptr<FakeMarkupOwner> owner = std::make_shared<FakeMarkupOwner>();
    std::shared_ptr<FakeMarkupModals> modals = std::make_shared<FakeMarkupModals>();
    std::shared_ptr<FakeSearchDisplay> display = std::make_shared<FakeSearchDisplay>();
    std::shared_ptr<FakeMarkupAdapter> adapter = std::make_shared<FakeMarkupAdapter>();
    // Declared last and so destroyed first, while the adapter and the other fakes it was given
    // still exist.
    std::shared_ptr<MarkupHistoryViewModel> vm;
};

// One markup without a tool must not make the whole load fail. Pages 1 and 3 have to appear beside
// it.
TEST_F(MarkupHistoryViewModelTest, ASnapshotDoesNotLoseTheOtherPages)
{
    // Option 4 is page order, so the index of an entry below is its page number minus one.
    vm->SetSelectedSortOption(4);
    Kestrova::Testing::WaitFor(vm->Load());
    ASSERT_TRUE(Settled());
    // The outcome of this wait is not checked here; if it runs out, the page comparison below
    // fails and shows which pages did arrive.
    QuickWindow::WaitUntil([&] { return vm->Results().Count() == 3; });
    EXPECT_EQ(vm->GetLoadingState(), LoadingState::LoadSuccessful);
    EXPECT_EQ(Pages(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(vm->Results().At(1)->Type().has_value());
    EXPECT_EQ(vm->Results().At(2)->Type(), std::optional<Tool>(Tool::Pen1));
    EXPECT_TRUE(vm->CommandFilterOpen().IsEnabled());
    // The entry for all authors stands first and the names follow in order. Zed wrote two of the
    // markups but is listed once.
    EXPECT_EQ(vm->Authors().ToList(), (QList<QString>{vm->DefaultAuthorsFilter, "Amy", "Zed"}));
    // Choosing an entry has to take the display to that entry's page.
    vm->OnSelectItem(vm->Results().At(2));
    EXPECT_EQ(display->Page, 3u);
}

TEST_F(MarkupHistoryViewModelTest, AViewModelGoneWhileItsLoadIsOnTheWayEndsTheLoadSafely)
{
    // The load's result waits for the UI thread, which runs only below,
    // after the view model is gone: the load must end on its own.
    auto loading = vm->Load();
    const auto asked = [&] {
        // The adapter fills this list on a worker thread, so reading it needs the adapter's lock.
        std::lock_guard lock(adapter->Mutex);
        return !adapter->Filters.empty();
    };
    // Sleeps instead of using WaitUntil, which would process events and let the result in while
    // the view model still exists. The loop gives up after 2000 rounds of 10 ms, about 20 seconds.
    for (int i = 0; i < 2000 && !asked(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(asked());
    // The weak pointer expires at the reset only if the pending load holds no strong reference to
    // the view model.
    std::weak_ptr<MarkupHistoryViewModel> gone = vm;
    vm.reset();
    EXPECT_TRUE(gone.expired());
    // Events are processed from here on, so the load resumes now, finds its view model gone and
    // must still complete its task.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return loading.IsCompleted(); }));
}

// A failure in the adapter has to end up in the loading state, where the view can show it.
TEST_F(MarkupHistoryViewModelTest, AFailingLoadSaysSo)
{
    adapter->Fails = true;
    Kestrova::Testing::WaitFor(vm->Load());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(vm->GetLoadingState(), LoadingState::LoadFailed);
}

TEST_F(MarkupHistoryViewModelTest, AnOlderLoadThatFailedLeavesTheNewerLoadsStateAlone)
{
    // A successful load first, so that a LoadFailed seen later can only come from the older of the
    // two searches below.
    Kestrova::Testing::WaitFor(vm->Load());
    ASSERT_TRUE(Settled());
    // The older load fails and ends on its worker; its caller resumes only
    // once the UI thread runs again, after the newer load began.
    adapter->Fails = true;
    auto older = vm->OnSearch();
    // Waits for the workers without running the UI thread, so the older search has already failed
    // but has not reported it yet.
    ASSERT_TRUE(Shared::Types::Async::ThreadPool::WaitUntilAllIdle(std::chrono::seconds(30)));
    // Safe to switch back only after that wait; earlier, the older search might still have read
    // the flag as false and succeeded.
    adapter->Fails = false;
    // Records the state at each notification. A LoadFailed that is soon overwritten would be
    // missed by looking at the final state alone.
    QList<LoadingState> states;
    auto connection = vm->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == QStringLiteral("LoadingState"))
            states << vm->GetLoadingState();
    });
    auto newer = vm->OnSearch();
    // Both tasks must have finished, or the older one's failure could still arrive after the
    // checks.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return older.IsCompleted() && newer.IsCompleted(); }));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(states.contains(LoadingState::LoadFailed));
    EXPECT_EQ(vm->GetLoadingState(), LoadingState::LoadSuccessful);
}

// Edits that follow closely on each other are gathered into one reload, so ten notifications must
// change the published results once.
TEST_F(MarkupHistoryViewModelTest, ABurstOfEditsPublishesOnce)
{
    Kestrova::Testing::WaitFor(vm->Load());
    ASSERT_TRUE(Settled());
    QuickWindow::WaitUntil([&] { return vm->Results().Count() == 3; });
    int published = 0;
    // Subscribed after the first load's results are in, so that they are not counted.
    auto connection = vm->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == QStringLiteral("Results"))
            ++published;
    });
    for (int i = 0; i < 10; ++i)
        vm->NotifyDocModified();
    QuickWindow::WaitUntil([&] { return published > 0; });
    QuickWindow::ProcessEvents();
    // The condition is never true, so events are processed for the whole wait. A second
    // publication would get its chance to arrive and be counted.
    QuickWindow::WaitUntil([] { return false; }, 200);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(Pages().size(), 3u);
}

// Follows a filter from the form to the view model and the adapter, then removes the chosen
// author's markups to see the filter fall back to all authors.
TEST_F(MarkupHistoryViewModelTest, TheFormsEventsFilterAndAVanishedAuthorResets)
{
    vm->SetSelectedSortOption(4);
    Kestrova::Testing::WaitFor(vm->Load());
    ASSERT_TRUE(Settled());
    QuickWindow::WaitUntil([&] { return vm->Results().Count() == 3; });
    vm->CommandFilterOpen().Execute();
    QuickWindow::ProcessEvents();
    // The command does not return the form; it queues it with the modal service, and the test
    // takes it from there.
    ASSERT_EQ(modals->Queued.size(), 1u);
    auto form = std::dynamic_pointer_cast<ViewModels::Dialogs::MarkupFilterFormViewModel>(modals->Queued[0]);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->SelectedAuthorFilter(), vm->DefaultAuthorsFilter);
    // The second part spans 1 to 4294967295 and is cut to the ten pages. Page 2 already lies
    // within it, so the filter ends up with ten pages and not eleven.
    form->SetSelectedPagesFilter(QStringLiteral("2, 5-1-4294967295"));
    form->SetSelectedAuthorFilter(QStringLiteral("Amy"));
    // The fake adapter applies only the author filter, so page 3 alone shows that the author got
    // through. The page filter is checked through the label and Filter instead.
    QuickWindow::WaitUntil([&] { return Pages() == std::vector<int>{3}; });
    EXPECT_EQ(Pages(), std::vector<int>{3});
    EXPECT_EQ(vm->AuthorFilterLabel(), QStringLiteral("Amy"));
    EXPECT_EQ(vm->PageFilterLabel(), QStringLiteral("2, 5-1-4294967295"));
    EXPECT_EQ(vm->Filter().Pages.size(), 10);

    // Amy's markups go: the label and the filter return to all authors.
    adapter->MakeHistory = [inner = adapter->MakeHistory](const Shared::Document::MarkupHistoryFilters& filters) {
        auto data = inner(filters);
        // A load that still asks for Amy gets no pages here and only Zed as author. Pages 1 and 2
        // come back only when the view model notices that Amy is gone and asks again without an
        // author.
        MarkupHistoryData without;
        for (const auto& page : data.Pages())
            if (page.MostRecentMarkup()->Author() != QStringLiteral("Amy"))
                without.Pages().append(page);
        for (const auto& author : data.Authors())
            if (author != QStringLiteral("Amy"))
                without.Authors().insert(author);
        return without;
    };
    vm->NotifyDocModified();
    QuickWindow::WaitUntil([&] { return Pages() == std::vector<int>{1, 2}; });
    EXPECT_EQ(vm->AuthorFilterLabel(), vm->DefaultAuthorsFilter);
    EXPECT_TRUE(vm->Filter().Author.isEmpty());
    EXPECT_EQ(Pages(), (std::vector<int>{1, 2}));
    // The form is closed last, and the events this leaves behind are processed while the view
    // model still exists.
    form->OnFilterClosed();
    QuickWindow::ProcessEvents();
}

// A start or an end on its own does not filter: both dates stay unset and the label keeps its
// default text.
TEST_F(MarkupHistoryViewModelTest, DatesFilterOnlyInPairs)
{
    const QDateTime from(QDate(2024, 3, 1), QTime(9, 0));
    const QDateTime to(QDate(2024, 3, 9), QTime(9, 0));
    struct Case
    {
        const char* name;
        std::optional<QDateTime> start;
        std::optional<QDateTime> end;
        bool filters;
    };
    const Case cases[] = {
        {"both", from, to, true},
        {"start alone", from, std::nullopt, false},
        {"end alone", std::nullopt, to, false},
        {"none", std::nullopt, std::nullopt, false},
    };
    // The default locale, so the expected short dates follow the machine's settings and no fixed
    // format is assumed.
    const QLocale locale;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view model, so "start alone" right after "both" also shows that the
        // earlier pair is cleared.
        vm->OnFilterChanged({QString(), QString(), c.start, c.end});
        EXPECT_EQ(vm->Filter().StartDate.has_value(), c.filters);
        EXPECT_EQ(vm->Filter().EndDate.has_value(), c.filters);
        if (c.filters) {
            EXPECT_TRUE(vm->DateFilterLabel().contains(locale.toString(from.date(), QLocale::ShortFormat)));
            EXPECT_TRUE(vm->DateFilterLabel().contains(locale.toString(to.date(), QLocale::ShortFormat)));
        } else {
            EXPECT_EQ(vm->DateFilterLabel(), vm->DefaultDateFilter);
        }
    }
    // Runs what the four filter changes may have queued while the fixture's objects still exist.
    QuickWindow::ProcessEvents();
}

// Draws the list and the filter bar in a real window over one view model, then compares the items
// on screen with the view model's results.
TEST_F(MarkupHistoryViewModelTest, ViewShowsEntriesByTwoAuthorsSortedAToZ)
{
    // The QML types have to be registered before a view that uses them is created.
    Kestrova::Controls::RegisterControlTypes();
    // Sorting by author puts Amy's page 3 ahead of Zed's two entries, which differs from page
    // order and so shows that the option took effect.
    vm->SetSelectedSortOption(2);
    QuickWindow window(320, 420);
    // Shown, the view loads its view model; the filter labels beside it.
    MarkupHistoryView historyView(window.Engine, vm, window.Root());
    QQuickItem* view = historyView.Item();
    view->setSize(QSizeF(320, 300));
    // The filter part shares the view model with the list and sits below it, from 300 down in a
    // window 420 high.
    MarkupHistoryView filterView(window.Engine, vm, window.Root(), MarkupHistoryView::Markup::Filter);
    filterView.Item()->setY(300);
    ASSERT_TRUE(Settled());
    QuickWindow::WaitUntil([&] { return vm->Results().Count() == 3; });
    auto* filterButton = filterView.Item()->findChild<QQuickItem*>(QStringLiteral("filterButton"));
    // The button becomes enabled through its binding, which can lag behind the view model's state,
    // so the test waits before checking.
    QuickWindow::WaitUntil([&] { return filterButton->isEnabled(); });
    EXPECT_TRUE(filterButton->isEnabled());
    auto* list = view->findChild<QQuickItem*>(QStringLiteral("entries"));
    // The view model having three results does not mean that the QML list has taken them over yet,
    // so its own count is awaited.
    QuickWindow::WaitUntil([&] { return list->property("count").toInt() == 3; });
    EXPECT_EQ(list->property("count").toInt(), 3);
    EXPECT_EQ(vm->Results().At(0)->Author(), QStringLiteral("Amy"));
    // The overlay has to be gone once the load is over, or it would still cover the entries.
    EXPECT_FALSE(view->findChild<QQuickItem*>(QStringLiteral("lockOverlay"))->isVisible());
    // Two entries have a tool; the snapshot has none.
    QuickWindow::WaitUntil([&] { return VisibleToolIcons(list) == 2; });
    EXPECT_EQ(VisibleToolIcons(list), 2);
    // QImage's save does not create folders, so the target folder is made first.
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    // Checks that an image was drawn and written, not what it looks like; the picture is left for
    // a person to view.
    EXPECT_TRUE(window.Window->grabWindow().save(QStringLiteral(KV_TEST_ARTIFACTS "/markup-history.png")));
}

} // namespace markup_history_test
