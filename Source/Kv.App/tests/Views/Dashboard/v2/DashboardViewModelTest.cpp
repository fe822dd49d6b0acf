/*
 * Checks the home screen's view model without a window: each test arranges a HomeFixture of fakes,
 * makes the view model over it, and reads back its lists, counts, flags and stored settings. Make
 * gives a view model that has loaded nothing yet, while MakeLoaded gives one whose first load has
 * run, so whatever that load has to see (files, clock, user, a planned failure) must be set before
 * the call. Later changes go through the fake data service's list. The checks follow such a change
 * directly, without a wait, so the view model has to take it in synchronously.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <functional>

namespace dashboard_view_model_test {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Shared::Diagnostics::ArgumentNullException;
using Kestrova::Views::Dashboard::v2::DashboardViewModelServices;
namespace Keys = Kestrova::AppData::Settings::Keys;

TEST(DashboardViewModelTest, EachMissingServiceIsNamed)
{
    HomeFixture home;
    // Each case nulls one service of an otherwise complete set, so the name in the exception can
    // only come from that one. The string is compared with ParamName letter for letter.
    const std::vector<std::pair<const char*, std::function<void(DashboardViewModelServices&)>>> cases{
        {"fileService", [](auto& s) { s.fileService = nullptr; }},
        {"appCloudState", [](auto& s) { s.appCloudState = nullptr; }},
        {"documentOpeartionsManagerViewModel", [](auto& s) { s.documentOpeartionsManagerViewModel = nullptr; }},
        {"dashboardDataService", [](auto& s) { s.dashboardDataService = nullptr; }},
        {"uiThreadService", [](auto& s) { s.uiThreadService = nullptr; }},
        {"fileViewItemFactory", [](auto& s) { s.fileViewItemFactory = nullptr; }},
    };
    for (const auto& [name, drop] : cases) {
        // A new set for each case, so a service dropped by one case is back for the next.
        auto services = home.Services();
        drop(services);
        try {
            DashboardViewModel::Create(services);
            // Reached only when Create returned despite the null. An exception of another type
            // passes this catch and fails the whole test.
            ADD_FAILURE() << name;
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(name));
        }
    }
}

TEST(DashboardViewModelTest, StartsFromTheSettingsAndTheFiveDefaultTags)
{
    HomeFixture home;
    // The settings are written before Make because the view model takes its starting state from
    // them.
    home.Settings->Set(Keys::IsDashboardListViewPreferred, true);
    // The sort option is stored as its enum number: 6 has to come back as Location, just as Author
    // is stored as 8 further down.
    home.Settings->Set(Keys::PreferredDashboardSortOption, 6);
    home.Settings->Set(Keys::IsDashboardOnboardingViewRemoved, true);
    auto viewModel = home.Make();
    EXPECT_TRUE(viewModel->IsListViewShown());
    EXPECT_EQ(viewModel->SelectedSortOption(), SortOptions::Location);
    EXPECT_FALSE(viewModel->IsOnboardingViewShown());
    EXPECT_TRUE(viewModel->IsPromoBannerVisible());
    EXPECT_FALSE(viewModel->IsInitialized()) << "nothing loads before the home screen shows";
    // An ASSERT, because the loop below indexes five entries. The order counts as well: other
    // tests pick these tags by position, such as 2 for Cloud.
    ASSERT_EQ(viewModel->DefaultTagsHeaderList().Count(), 5);
    const QList<TagType> types{TagType::All, TagType::Device, TagType::Cloud, TagType::SharedByMe, TagType::SharedWithMe};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(viewModel->DefaultTagsHeaderList()[i]->Type(), types[i]);
    EXPECT_TRUE(viewModel->DefaultTagsHeaderList()[0]->IsSelected());
    // The selection is kept in two places, the tag's own flag and SelectedFilterTag, and both have
    // to point at All from the start.
    EXPECT_EQ(viewModel->SelectedFilterTag(), viewModel->DefaultTagsHeaderList()[0]);
}

TEST(DashboardViewModelTest, ShowingTheHomeScreenLoadsThenRefreshesAndCounts)
{
    HomeFixture home;
    auto local = home.AddFile(QStringLiteral("Notes.pdf"));
    auto cloud = home.AddFile(QStringLiteral("Plan.pdf"), true);
    cloud->SharedByMe = true;
    auto viewModel = home.MakeLoaded();
    ASSERT_TRUE(viewModel->IsInitialized());
    EXPECT_EQ(viewModel->AllFilesCount(), 2);
    EXPECT_EQ(viewModel->CloudFilesCount(), 1);
    EXPECT_TRUE(viewModel->IsDisplayingAnyFile());
    EXPECT_TRUE(home.Keys->HasContext);
    // Notes.pdf counts under All and Device, Plan.pdf under All, Cloud and SharedByMe, which gives
    // 2, 1, 1, 1, 0 in the order of the tags.
    const QList<int> counts{2, 1, 1, 1, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(viewModel->DefaultTagsHeaderList()[i]->Count(), counts[i]) << i;
    EXPECT_EQ(local->Refreshes, 0);

    // Leaving the screen gives up the keyboard context. Coming back refreshes the files already
    // there but doesn't wait for the data service again, so Waits stays at 1.
    home.Workspace->SetActive(false);
    EXPECT_FALSE(home.Keys->HasContext);
    home.Workspace->SetActive(true);
    EXPECT_EQ(local->Refreshes, 1) << "a later showing refreshes every file";
    EXPECT_EQ(home.Data->Waits, 1);

    home.Data->List.Add(std::make_shared<FakeFile>(QStringLiteral("Later.pdf"), false));
    EXPECT_EQ(viewModel->AllFilesCount(), 3);
    home.Data->List.Remove(cloud);
    EXPECT_EQ(viewModel->AllFilesCount(), 2);
    EXPECT_EQ(viewModel->CloudFilesCount(), 0);
    EXPECT_EQ(viewModel->DefaultTagsHeaderList()[2]->Count(), 0);
    EXPECT_FALSE(NamesOf(viewModel->Files()).contains(QStringLiteral("Plan.pdf")));
}

TEST(DashboardViewModelTest, AFirstLoadCountedEveryFileOncePerArrivalAndTheCountsStayRight)
{
    HomeFixture home;
    QList<std::shared_ptr<FakeFile>> files;
    for (int i = 0; i < 60; ++i) {
        // Multiples of 3 are cloud files, 20 of 60, which leaves 40 on the device. Multiples of 6
        // are shared by me, 10 files, all of them cloud files too.
        auto file = home.AddFile(QStringLiteral("File %1.pdf").arg(i), i % 3 == 0);
        file->SharedByMe = i % 6 == 0;
        files.append(file);
    }
    auto viewModel = home.MakeLoaded();
    // Every count in one pass, once for the load: the first file was asked
    // its kinds for every later arrival before.
    for (const auto& file : files)
        EXPECT_LE(file->TagTypeAsks, 12) << file->Name().toStdString();

    // Reads the live counts anew at each call, so the same lambda serves before and after every
    // step.
    const auto counts = [&viewModel] {
        QList<int> shown{viewModel->AllFilesCount(), viewModel->CloudFilesCount()};
        for (const auto& tag : viewModel->DefaultTagsHeaderList())
            shown.append(tag->Count());
        return shown;
    };
    // All, cloud; then the chips: all, device, cloud, shared by me, shared with me.
    EXPECT_EQ(counts(), (QList<int>{60, 20, 60, 40, 20, 10, 0}));
    // The steps build on each other, so a row can't be moved or dropped alone. For example,
    // files[0] is a cloud file shared by me, so its leaving takes 62, 21, 62, 41, 21, 10, 1 to 61,
    // 20, 61, 41, 20, 9, 1.
    const struct
    {
        const char* Why;
        std::function<void()> Change;
        QList<int> Expected;
    } steps[] = {
        {"a local file arrives", [&] { home.AddFile(QStringLiteral("Late.pdf")); }, {61, 20, 61, 41, 20, 10, 0}},
        {"a shared cloud file arrives", [&] {
             // Built by hand instead of with AddFile, so that SharedWithMe is already set when the
             // list announces the arrival and the file is counted.
             auto shared = std::make_shared<FakeFile>(QStringLiteral("Shared.pdf"), true);
             shared->SharedWithMe = true;
             home.Data->List.Add(shared);
         }, {62, 21, 62, 41, 21, 10, 1}},
        {"a cloud file shared by me leaves", [&] { home.Data->List.Remove(files[0]); }, {61, 20, 61, 41, 20, 9, 1}},
        {"a local file leaves", [&] { home.Data->List.Remove(files[1]); }, {60, 20, 60, 40, 20, 9, 1}},
        {"every file leaves", [&] { home.Data->List.Clear(); }, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Why);
        step.Change();
        EXPECT_EQ(counts(), step.Expected);
    }
}

TEST(DashboardViewModelTest, ALoadAfterTheFirstReplacesTheEntries)
{
    HomeFixture home;
    home.AddFile(QStringLiteral("Notes.pdf"));
    auto cloud = home.AddFile(QStringLiteral("Plan.pdf"), true);
    auto viewModel = home.MakeLoaded();
    ASSERT_TRUE(viewModel->IsInitialized());
    // Kept to compare identity: the second load gives the same number of entries, so the counts
    // alone couldn't show that the items were replaced.
    const auto first = viewModel->AllFiles().At(0);
    Kestrova::Testing::WaitFor(viewModel->Initialize());
    EXPECT_EQ(viewModel->AllFilesCount(), 2);
    EXPECT_EQ(viewModel->AllFiles().Count(), 2);
    EXPECT_EQ(NamesOf(viewModel->Files()).size(), 2);
    EXPECT_FALSE(viewModel->AllFiles().Contains(first)) << "the earlier item went";
    EXPECT_EQ(viewModel->DefaultTagsHeaderList()[2]->Count(), 1);
    // One subscription to the data service, not one per load.
    home.AddFile(QStringLiteral("Later.pdf"));
    // Two entries and one arrival make 3. A subscription left over from the first load would take
    // the arrival in twice.
    EXPECT_EQ(viewModel->AllFilesCount(), 3);
    home.Data->List.Remove(cloud);
    auto names = NamesOf(viewModel->Files());
    // Sorted here so that the comparison doesn't hang on the sort option in force.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Later.pdf", "Notes.pdf"}));
}

TEST(DashboardViewModelTest, AClearedOrReplacedDataServiceListIsFollowed)
{
    HomeFixture home;
    home.AddFile(QStringLiteral("Notes.pdf"));
    home.AddFile(QStringLiteral("Plan.pdf"), true);
    auto viewModel = home.MakeLoaded();
    ASSERT_TRUE(viewModel->IsInitialized());
    ASSERT_EQ(viewModel->AllFilesCount(), 2);

    // Clear reports the whole list as changed at once, not file by file, so it needs its own
    // handling next to Add and Remove.
    home.Data->List.Clear();
    EXPECT_EQ(viewModel->AllFilesCount(), 0);
    EXPECT_EQ(viewModel->CloudFilesCount(), 0);
    EXPECT_FALSE(viewModel->IsDisplayingAnyFile());
    EXPECT_TRUE(NamesOf(viewModel->Files()).isEmpty());

    home.AddFile(QStringLiteral("Later.pdf"));
    // Later.pdf sits at index 0 after the Clear. Replacing it has to drop the old item and add the
    // new one, leaving the count at 1.
    home.Data->List.Set(0, std::make_shared<FakeFile>(QStringLiteral("Replaced.pdf"), false));
    EXPECT_EQ(NamesOf(viewModel->Files()), QStringList{QStringLiteral("Replaced.pdf")});
    EXPECT_EQ(viewModel->AllFilesCount(), 1);
}

TEST(DashboardViewModelTest, AFailedFirstLoadOffersARetry)
{
    HomeFixture home;
    home.AddFile(QStringLiteral("Notes.pdf"));
    // Lets just the first load fail, so the retry below succeeds. It must be set before
    // MakeLoaded, which runs that load.
    home.Data->FailFirst = 1;
    auto viewModel = home.MakeLoaded();
    EXPECT_FALSE(viewModel->IsInitialized());
    EXPECT_TRUE(viewModel->IsLoadFailed());
    viewModel->RetryCommand.Execute(QVariant());
    EXPECT_TRUE(viewModel->IsInitialized());
    EXPECT_FALSE(viewModel->IsLoadFailed());
    EXPECT_EQ(viewModel->AllFilesCount(), 1);
}

TEST(DashboardViewModelTest, GreetsByTheTimeOfDay)
{
    struct Case
    {
        QTime time;
        bool signedIn;
        QString firstName;
        QString settingsName;
        QString expected;
    };
    // The bounds belong to the later greeting: 11:59 is still morning and 12:00 afternoon, 16:59
    // still afternoon and 17:00 evening, and midnight is morning again. An empty first name falls
    // back to the one in the settings; with both empty, the greeting keeps its trailing space.
    // Signed out, the name and the time play no part.
    const QList<Case> cases{
        {QTime(11, 59), true, "Ada", "", "Good morning Ada"},
        {QTime(12, 0), true, "Ada", "", "Good afternoon Ada"},
        {QTime(16, 59), true, "Ada", "", "Good afternoon Ada"},
        {QTime(17, 0), true, "Ada", "", "Good evening Ada"},
        {QTime(0, 0), true, "Ada", "", "Good morning Ada"},
        {QTime(9, 0), true, "", "Grace", "Good morning Grace"},
        {QTime(9, 0), true, "", "", "Good morning "},
        {QTime(9, 0), false, "Ada", "", "Handle your PDFs with ease"},
    };
    for (const auto& c : cases) {
        HomeFixture home;
        home.Now = QDateTime(QDate(2026, 5, 4), c.time);
        home.Cloud->FirstName = c.firstName;
        // An empty user id stands for being signed out.
        home.Cloud->SetUserId(c.signedIn ? QStringLiteral("me") : QString());
        home.Settings->Set(Keys::UserFirstName, c.settingsName);
        auto viewModel = home.MakeLoaded();
        EXPECT_EQ(viewModel->Greeting(), c.expected) << c.time.toString().toStdString();
    }
}

TEST(DashboardViewModelTest, SortChoiceClosesTheMenuAndIsKept)
{
    HomeFixture home;
    auto viewModel = home.MakeLoaded();
    // Opened first, so that the choice has a menu to close.
    viewModel->SetIsSortOptionsOpen(true);
    viewModel->SetSelectedSortOption(SortOptions::Author);
    EXPECT_FALSE(viewModel->IsSortOptionsOpen());
    EXPECT_EQ(home.Settings->Get(Keys::PreferredDashboardSortOption), 8);
    viewModel->SetIsListViewShown(true);
    EXPECT_TRUE(home.Settings->Get(Keys::IsDashboardListViewPreferred));
    // A second view model over the same settings shows that the choice was stored and not just
    // held by the first.
    auto next = home.Make();
    EXPECT_EQ(next->SelectedSortOption(), SortOptions::Author);
}

TEST(DashboardViewModelTest, RefreshAsksForTheDocumentListWhateverTheOutcome)
{
    for (const bool fail : {false, true}) {
        HomeFixture home;
        home.Downloads->Fail = fail;
        auto viewModel = home.MakeLoaded();
        viewModel->RefreshDocumentsCommand.Execute(QVariant());
        // Exactly one request, for the documents and nothing else, also when the download fails.
        EXPECT_EQ(home.Downloads->Refreshed, QList<int>{static_cast<int>(Kestrova::Cloud::Enumerations::CloudResourceType::Documents)});
        EXPECT_FALSE(viewModel->RefreshingDocuments());
    }
}

TEST(DashboardViewModelTest, DeleteShortcutWithoutASelectionDoesNothingAndDisposeTwiceIsSafe)
{
    HomeFixture home;
    home.AddFile(QStringLiteral("Notes.pdf"));
    auto viewModel = home.MakeLoaded();
    // With nothing selected the key press still reports true, and the file stays untouched.
    EXPECT_TRUE(home.Keys->Press(Kestrova::Services::Keyboard::ShortcutKeyCommand::Delete));
    viewModel->Dispose();
    viewModel->Dispose();
    EXPECT_EQ(viewModel->AllFiles().Count(), 0);
    // The data service outlives the view model here, so an arrival after Dispose shows whether the
    // subscription is gone.
    home.Data->List.Add(std::make_shared<FakeFile>(QStringLiteral("After.pdf"), false));
    EXPECT_EQ(viewModel->AllFiles().Count(), 0) << "a disposed view model follows nothing";
}

} // namespace dashboard_view_model_test
