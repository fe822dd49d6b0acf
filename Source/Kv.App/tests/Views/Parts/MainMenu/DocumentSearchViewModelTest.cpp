/*
 * Tests how a document search runs, ends and is cut short, with the view model on fakes and the
 * matches scripted step by step. A test first sets the adapter's step function, then loads, then
 * searches; the adapter copies the function when a search begins, so later changes count only for
 * the next one. Results, display calls and counters are read after pending events have been
 * handled. Some scripts change state in the middle of a walk, which pins down what happens to the
 * hit then being looked for. A last test checks how an item splits the text around its match.
 */
#include "Views/Parts/MainMenu/MainMenuFakes.h"

#include "Kv.App/Services/UIThreadService.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <atomic>
#include <numeric>
#include <thread>

namespace document_search_view_model_test {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::MainMenu;
using namespace Kestrova::Views::Parts::MainMenu::Testing;
using Search::DocumentSearchViewModel;
using LoadingState = DocumentSearchViewModel::LoadingState;
using ChromeVisualState = Enumerations::ChromeItemVisualState;

class DocumentSearchViewModelTest : public ::testing::Test
{
protected:
    // Makes every collaborator anew except the folder, the context and the connections between
    // them, so tests may call it by hand for a fresh start. The settings files keep the same two
    // paths within one test.
    void SetUp() override
    {
        owner = std::make_shared<FakeSearchOwner>();
        display = std::make_shared<FakeSearchDisplay>();
        counters = std::make_shared<CountingSettings>();
        adapter = std::make_shared<FakeSearchAdapter>();
        auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                         dir.filePath(QStringLiteral("roaming.json")));
        chrome = std::make_shared<AppData::Chrome::AppChromeState>(settings);
        // The menu starts docked, so that dismissing it later is a real change.
        chrome->SetLeftSideMenuState(ChromeVisualState::Docked);
        ui = std::make_shared<Services::UIThreadService>(&context);
        DocumentSearchViewModel::Services services;
        services.Parent = owner;
        services.UIThreadService = ui;
        services.Display = display;
        services.Chrome = chrome;
        services.AppSettings = counters;
        // Hands out the fixture's own adapter, which lets a test change the steps after the view
        // model is built.
        services.CreateAdapter = [this] { return adapter; };
        vm = std::make_shared<DocumentSearchViewModel>(std::move(services));
    }
    // Needs a view model to be there; a test that drops it has to make another before it ends.
    void TearDown() override { vm->Dispose(); }

    // Step i answers the page at index i, and the first step past the end finishes the walk. For
    // pages 1, 1, 4 the steps 0 to 2 are hits and step 3 is the end. The pages are captured by
    // value, as the function outlives this call.
    void HitsOnPages(std::vector<std::uint32_t> pages)
    {
        adapter->Steps = [pages](int i) -> std::optional<Shared::Document::DocumentSearchResult> {
            if (i >= static_cast<int>(pages.size()))
                return std::nullopt;
            return FakeSearchAdapter::Hit(pages[static_cast<std::size_t>(i)], QStringLiteral("dog"),
                                          QStringLiteral("the lazy dog sleeps"));
        };
    }
    void Load() { Kestrova::Testing::WaitFor(vm->Load()); }
    // Waits for the whole run and then handles what is still posted to this thread, so that the
    // caller can read the results at once. Unfit for a walk that waits on the test, since it would
    // not return.
    void Search(const QString& query)
    {
        vm->SetQuery(query);
        Kestrova::Testing::WaitFor(vm->OnSearch());
        QCoreApplication::processEvents();
    }
    std::vector<std::uint32_t> Pages() const
    {
        std::vector<std::uint32_t> pages;
        for (const auto& item : vm->Results())
            pages.push_back(static_cast<std::uint32_t>(item->PageNumber()));
        return pages;
    }

    // Members are destroyed from the last to the first: the view model goes before the services it
    // was given, and the context and folder outlast them.
    QTemporaryDir dir;
    QObject context;
    std::shared_ptr<Services::UIThreadService> ui;
    std::shared_ptr<AppData::Chrome::AppChromeState> chrome;
    std::shared_ptr<FakeSearchOwner> owner = std::make_shared<FakeSearchOwner>();
    std::shared_ptr<FakeSearchDisplay> display = std::make_shared<FakeSearchDisplay>();
    std::shared_ptr<CountingSettings> counters = std::make_shared<CountingSettings>();
    std::shared_ptr<FakeSearchAdapter> adapter = std::make_shared<FakeSearchAdapter>();
    std::shared_ptr<DocumentSearchViewModel> vm;
};

// Runs one search per way of ending and compares the state, the usage count, the lock and the
// pages left in the list.
TEST_F(DocumentSearchViewModelTest, RunsEndAsTheirWalkEnds)
{
    struct Case
    {
        const char* name;
        bool document;
        std::vector<std::uint32_t> hits;
        bool throws;
        LoadingState state;
        int counted;
    };
    // Pages 1 to 250, all different, so a lost or swapped batch would show in the comparison.
    std::vector<std::uint32_t> many(250);
    std::iota(many.begin(), many.end(), 1u);
    const Case cases[] = {
        {"hits", true, {1, 1, 4}, false, LoadingState::LoadSuccessful, 1},
        // More than one batch reaches the list, in order.
        {"many hits", true, many, false, LoadingState::LoadSuccessful, 1},
        {"no match", true, {}, false, LoadingState::LoadSuccessful, 1},
        {"no document", false, {2}, false, LoadingState::Idle, 0},
        {"walk throws", true, {3}, true, LoadingState::LoadFailed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls these two once per test, not per case. Without them the counter
        // would go on from the case before, and a document taken away would stay away.
        TearDown();
        SetUp();
        // Done before Load, so the view model never sees a document in this case: it stays idle
        // and locked although the script has a hit.
        if (!c.document)
            owner->Selected.reset();
        HitsOnPages(c.hits);
        if (c.throws)
            adapter->Steps = [](int i) -> std::optional<Shared::Document::DocumentSearchResult> {
                // The first step has already given page 3 by now. That hit stays in the list, the
                // state is failed and the search is not counted.
                if (i == 1)
                    throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("closed"));
                return FakeSearchAdapter::Hit(3, QStringLiteral("dog"), QStringLiteral("dog"));
            };
        Load();
        Search(QStringLiteral("dog"));
        EXPECT_EQ(vm->GetLoadingState(), c.state);
        EXPECT_EQ(counters->Searches.load(), c.counted);
        EXPECT_EQ(vm->IsLocked(), !c.document);
        if (c.throws)
            EXPECT_EQ(Pages(), std::vector<std::uint32_t>{3});
        else if (c.document)
            EXPECT_EQ(Pages(), c.hits);
        else
            EXPECT_TRUE(Pages().empty());
    }
}

TEST_F(DocumentSearchViewModelTest, EmptyingTheQueryStopsAndClears)
{
    HitsOnPages({1, 2});
    Load();
    Search(QStringLiteral("d"));
    ASSERT_EQ(vm->Results().Count(), 2);
    EXPECT_TRUE(vm->CommandSearch().IsEnabled());
    // No new search is started here: setting the empty query is enough to clear the list and
    // disable the command.
    vm->SetQuery(QString());
    QCoreApplication::processEvents();
    EXPECT_FALSE(vm->CommandSearch().IsEnabled());
    EXPECT_EQ(vm->Results().Count(), 0);
}

TEST_F(DocumentSearchViewModelTest, EveryHitFoundGoesToTheDisplayBeforeOneIsPickedAndGoesWithTheSearch)
{
    HitsOnPages({1, 1, 3});
    Load();
    Search(QStringLiteral("dog"));
    ASSERT_EQ(vm->Results().Count(), 3);
    std::vector<std::uint32_t> marked;
    for (const auto& [page, region] : display->Hits)
        marked.push_back(page);
    // Two hits on page 1 give two marks; they are not merged by page.
    EXPECT_EQ(marked, (std::vector<std::uint32_t>{1, 1, 3}));
    EXPECT_FALSE(display->Highlight.has_value()) << "none is the current one yet";
    vm->SetQuery(QString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(display->Hits.empty()) << "an emptied query leaves no marks";
}

TEST_F(DocumentSearchViewModelTest, NextAndPreviousStopAtTheEnds)
{
    HitsOnPages({1, 2, 3});
    Load();
    Search(QStringLiteral("dog"));
    struct Step
    {
        bool next;
        int selected;
    };
    // Previous with nothing selected does nothing; no wrap at either end.
    const Step steps[] = {{false, -1}, {true, 0}, {true, 1}, {true, 2}, {true, 2}, {false, 1}, {false, 0}, {false, 0}};
    // Traced from no selection at -1: previous stays at -1, three times next reaches 2, a fourth
    // stays there, and previous goes back to 0 and stays.
    for (const Step& step : steps) {
        step.next ? vm->OnNext() : vm->OnPrevious();
        EXPECT_EQ(vm->SelectedIndex(), step.selected);
    }
    // The walk ended on index 0, so page and highlight are those of the first hit, on page 1.
    EXPECT_EQ(display->Page, 1u);
    ASSERT_TRUE(display->Highlight.has_value());
    EXPECT_EQ(display->Highlight->first, 1u);
}

TEST_F(DocumentSearchViewModelTest, PickingTheSelectedHitAgainHighlightsAgain)
{
    HitsOnPages({5, 7});
    Load();
    Search(QStringLiteral("dog"));
    const auto second = vm->Results().At(1);
    vm->OnSelectItem(second);
    // Forgets the calls of the first pick, so that the list below holds only those of the second.
    display->Calls.clear();
    // Stands for a reader who has moved on to another page; the second pick has to bring back page
    // 7.
    display->Page = 1;
    vm->OnSelectItem(second);
    // The old highlight goes before the page is set and the new one comes last. The entry "page"
    // also says that the move was made without history.
    EXPECT_EQ(display->Calls, (std::vector<std::string>{"unhighlight", "page", "highlight"}));
    EXPECT_EQ(display->Page, 7u);
}

TEST_F(DocumentSearchViewModelTest, DismissingTheSideMenuStopsTheRunAndAsksForFocus)
{
    // Collects the value at each notice of IsFocused, so the order of changes can be checked and
    // not just the last value.
    std::vector<bool> focus;
    auto connection = vm->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == QStringLiteral("IsFocused"))
            focus.push_back(vm->IsFocused());
    });
    // The menu is dismissed while the second hit is being looked for: that
    // hit is still added, then the run stops.
    adapter->Steps = [this](int i) -> std::optional<Shared::Document::DocumentSearchResult> {
        // Waiting for the call on the UI thread makes sure that the menu is dismissed before the
        // second hit is returned.
        if (i == 1)
            Kestrova::Testing::WaitFor(ui->InvokeAsync([this] { chrome->SetLeftSideMenuState(ChromeVisualState::Dismissed); }));
        // This walk has no end of its own; only the dismissal can stop it.
        return FakeSearchAdapter::Hit(static_cast<std::uint32_t>(i + 1), QStringLiteral("dog"), QStringLiteral("dog"));
    };
    Load();
    Search(QStringLiteral("dog"));
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(Pages(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(vm->GetLoadingState(), LoadingState::LoadSuccessful);
    // A run that was stopped ends as successful but is not counted as a search.
    EXPECT_EQ(counters->Searches.load(), 0);
}

TEST_F(DocumentSearchViewModelTest, ANewSearchDropsTheOldRunsHits)
{
    // The first run starts the second while it looks for its second hit.
    bool started = false;
    adapter->Steps = [&](int i) -> std::optional<Shared::Document::DocumentSearchResult> {
        // The flag lets the second search start once only.
        if (!started && i == 1) {
            started = true;
            Kestrova::Testing::WaitFor(ui->InvokeAsync([&] {
                // Replaces the steps for the second run. The first one goes on with the copy it
                // took when it began.
                adapter->Steps = [](int j) -> std::optional<Shared::Document::DocumentSearchResult> {
                    if (j >= 2)
                        return std::nullopt;
                    return FakeSearchAdapter::Hit(static_cast<std::uint32_t>(50 + j), QStringLiteral("cat"),
                                                  QStringLiteral("cat"));
                };
                vm->SetQuery(QStringLiteral("cat"));
                // Starts the second run without waiting for it, which is why the results are
                // polled for at the end.
                vm->CommandSearch().Execute();
            }));
        }
        if (i > 5)
            return std::nullopt;
        return FakeSearchAdapter::Hit(static_cast<std::uint32_t>(i + 1), QStringLiteral("dog"), QStringLiteral("dog"));
    };
    Load();
    Search(QStringLiteral("dog"));
    // Only the pages of the second search remain: 50 and 51, with none of the first run's hits
    // before or between them.
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return Pages() == std::vector<std::uint32_t>{50, 51}; }));
    EXPECT_EQ(adapter->Queries, (std::vector<QString>{QStringLiteral("dog"), QStringLiteral("cat")}));
}

TEST_F(DocumentSearchViewModelTest, AViewModelGoneWhileItsSearchRunsEndsTheSearchSafely)
{
    // The walk holds its second hit until the view model is gone: the run
    // must end without touching it.
    std::atomic<bool> reached = false;
    // Both flags are atomic because the walk and the test use them from different threads.
    std::atomic<bool> release = false;
    adapter->Steps = [&](int i) -> std::optional<Shared::Document::DocumentSearchResult> {
        if (i == 1) {
            reached = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (i > 3)
            return std::nullopt;
        return FakeSearchAdapter::Hit(static_cast<std::uint32_t>(i + 1), QStringLiteral("dog"), QStringLiteral("dog"));
    };
    Load();
    vm->SetQuery(QStringLiteral("dog"));
    // Called directly and not through Search, which would wait for a walk that cannot go on until
    // released. The task is kept to see the run end after the view model is gone.
    auto running = vm->OnSearch();
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return reached.load(); }));
    // Dropped without being disposed, as a window that goes at once does.
    std::weak_ptr<DocumentSearchViewModel> gone = vm;
    vm.reset();
    // The fixture held the last strong reference, so the run itself does not keep the view model
    // alive.
    EXPECT_TRUE(gone.expired());
    // Set only after the view model is gone, so the rest of the walk, up to step 3, happens
    // without it.
    release = true;
    EXPECT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return running.IsCompleted(); }));
    // TearDown disposes the view model and needs one to be there.
    SetUp();
}

TEST(DocumentSearchItemViewModelTest, SplitsTheContextAroundTheMatch)
{
    struct Case
    {
        const char* result;
        const char* ambient;
        const char* pre;
        const char* post;
    };
    // In the first case the match begins at index 4, which leaves "the " before and " sleeps"
    // after it. "Dog" is not found in "the dog" because the case differs, so both sides are empty,
    // as with an empty context.
    const Case cases[] = {
        {"lazy dog", "the lazy dog sleeps", "the ", " sleeps"},
        {"Dog", "the dog", "", ""},
        {"dog", "", "", ""},
    };
    const auto display = std::make_shared<FakeSearchDisplay>();
    for (const Case& c : cases) {
        const Search::DocumentSearchItemViewModel item(
            display, FakeSearchAdapter::Hit(2, QString::fromUtf8(c.result), QString::fromUtf8(c.ambient)), true);
        EXPECT_EQ(item.PreResult(), QString::fromUtf8(c.pre));
        EXPECT_EQ(item.Result(), QString::fromUtf8(c.result));
        EXPECT_EQ(item.PostResult(), QString::fromUtf8(c.post));
        EXPECT_EQ(item.PageNumber(), 2);
    }
}

} // namespace document_search_view_model_test
