// The template overview: its standard lists, up to five custom templates
// or four and a link, kept in step with the service while listening, and
// the add, rename, delete and sign-in commands.
#include "AppStrings.h"
#include "Views/Dashboard/v2/BlankDocument/PageTemplatePicker/CustomTemplatePages.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace template_overview_view_model_test {

using namespace Kestrova::Testing::CustomTemplates;
using Kestrova::Testing::QuickWindow;
using Mode = OverlayHolder::PageOverlayMode;

// Every test gets a fresh service, login, modal and dialog set from the page helpers, and may
// replace one before it builds a page. SetUp installs the app strings first, because the pages and
// their titles are built inside the test bodies.
class TemplateOverviewViewModelTest : public ::testing::Test, public CustomTemplatePages
{
protected:
    void SetUp() override { Kestrova::Testing::UseAppStrings(); }

    // Loaded with its service's templates and its first refresh done.
    std::shared_ptr<TemplateOverviewViewModel> Loaded()
    {
        // Whatever the service is to hold has to be set before this call, since the page starts
        // loading when it is built. The wait needs both a finished refresh and one thumbnail per
        // shown template; with nothing held, Shown() is 0 and the refresh alone decides. A timeout
        // is a non-fatal failure, so the page is still returned.
        auto page = Overview();
        EXPECT_TRUE(Until([&] { return service->Refreshes > 0 && service->Thumbnails.size() >= Shown(); }));
        Settle();
        return page;
    }
    int Shown() const
    {
        const int held = static_cast<int>(service->DocumentTemplates().size());
        // Five held templates are all shown, while six leave room for four because the link to the
        // rest takes the last place.
        return held > 5 ? 4 : held;
    }
    // Lets the decoding of thumbnails finish.
    static void Settle() { QuickWindow::WaitUntil([] { return false; }, 200); }
};

TEST_F(TemplateOverviewViewModelTest, ListsEveryNotetakingAndMusicTemplateAndFourGrids)
{
    const auto page = Overview();
    QList<Mode> notes;
    for (int i = 0; i < page->NotetakingsOverlayHolders().Count(); ++i)
        notes.append(page->NotetakingsOverlayHolders()[i]->OverlayMode());
    // Comparing whole lists fixes the order as well as the content, which matters because a
    // selection is made by index.
    EXPECT_EQ(notes, (QList<Mode>{Mode::None, Mode::Notebook, Mode::GreggRuled, Mode::PitmanRuled, Mode::CornellNotes}));
    QList<Mode> grids;
    for (int i = 0; i < page->GridsAndGraphsOverlayHolders().Count(); ++i)
        grids.append(page->GridsAndGraphsOverlayHolders()[i]->OverlayMode());
    EXPECT_EQ(grids, (QList<Mode>{Mode::GridEngineering, Mode::GridLightBlueOneQuarterInch, Mode::GridLightBlueOneEighthInch,
                                  Mode::GridLightBlueOneCentimeter}));
    EXPECT_EQ(page->MusicsOverlayHolders().Count(), 3);
    EXPECT_TRUE(page->IsLoggedIn());
    EXPECT_TRUE(page->IsStoreAndShareAvailable());
    // The flag changes after the page was built, so a value copied at construction would still
    // read true here.
    app->StoreAndShare = false;
    EXPECT_FALSE(page->IsStoreAndShareAvailable()) << "read on every access";

    struct Missing
    {
        const char* name;
        // The call is stored rather than made, so that the exception is thrown inside the try
        // block below and not while the table is being filled.
        std::function<void()> make;
    };
    // Each row passes null for one argument and leaves the two empty actions at the end alike, so
    // the parameter name in the exception has to be that of the row.
    const Missing missing[] = {
        {"modalService",
         [&] { TemplateOverviewViewModel::Create(themes, login, service, nullptr, ui, app, user, {}, {}); }},
        {"uiThreadService",
         [&] { TemplateOverviewViewModel::Create(themes, login, service, modals, nullptr, app, user, {}, {}); }},
        {"appModelApp", [&] { TemplateOverviewViewModel::Create(themes, login, service, modals, ui, nullptr, user, {}, {}); }},
    };
    for (const auto& m : missing) {
        try {
            m.make();
            // This failure is non-fatal, so the remaining rows are still tried. An exception of
            // another type is not caught here and ends the test.
            ADD_FAILURE() << m.name << " was not refused";
        } catch (const Kestrova::Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(m.name));
        }
    }
}

TEST_F(TemplateOverviewViewModelTest, ShowsUpToFiveCustomTemplatesOrFourAndALink)
{
    struct Case
    {
        int held;
        QStringList shown;
        bool more;
    };
    // The rows sit on both sides of the limit: with 5 held all five ids are listed and there is no
    // link, with 6 held only t1 to t4 are listed and the link appears.
    const Case cases[] = {
        {0, {}, false},
        {5, {"t1", "t2", "t3", "t4", "t5"}, false},
        {6, {"t1", "t2", "t3", "t4"}, true},
    };
    for (const auto& c : cases) {
        // A new service per row starts its refresh count and thumbnails from nothing; otherwise
        // Loaded() could be satisfied by what the previous row left behind.
        service = std::make_shared<FakeTemplateService>();
        service->Hold(c.held);
        const auto page = Loaded();
        EXPECT_EQ(TemplateIds(*page->CustomOverlayHolders()), c.shown) << c.held;
        EXPECT_EQ(page->HasCustomTemplates(), c.held > 0) << c.held;
        EXPECT_EQ(page->IsCustomTemplatesGreaterThanMaxDisplay(), c.more) << c.held;
        for (int i = 0; i < page->CustomOverlayHolders()->Count(); ++i) {
            const auto& holder = (*page->CustomOverlayHolders())[i];
            // Indexes start at 0 and the held templates at 1, so index 0 is t1 with the title
            // Template 1.
            EXPECT_EQ(holder->Title(), QStringLiteral("Template %1").arg(i + 1));
            EXPECT_FALSE(holder->ListImage().isEmpty());
            EXPECT_EQ(holder->PreviewImage(), holder->ListImage());
        }
    }
}

TEST_F(TemplateOverviewViewModelTest, FollowsTheServiceOnlyWhileListeningAndAfterAnAdd)
{
    service->Hold(2);
    const auto page = Loaded();
    service->Add(QStringLiteral("t3"), QStringLiteral("Three"));
    Settle();
    EXPECT_EQ(TemplateIds(*page->CustomOverlayHolders()), (QStringList{"t1", "t2"})) << "the view is not loaded";

    page->SubscribeEvents();
    // The page missed t3 while it was not listening, so a count of 4 shows that a notification
    // makes it take over the whole list and not just the newly added template.
    service->Add(QStringLiteral("t4"), QStringLiteral("Four"));
    EXPECT_TRUE(Until([&] { return page->CustomOverlayHolders()->Count() == 4; }));
    service->Remove(QStringLiteral("t1"));
    EXPECT_TRUE(Until([&] { return TemplateIds(*page->CustomOverlayHolders()) == QStringList{"t2", "t3", "t4"}; }));
    // Listening ends before the add command runs, so t5 can reach the page only through the
    // listening that the command itself sets up.
    page->UnSubsribeEvents();

    // Adding: the creation dialog covers the page, whose view unloads; the
    // template made there still arrives, and then the page stops listening.
    page->AddTemplateCommand().Execute(QVariant());
    // Fatal on purpose, because the next line reads the first shown modal.
    ASSERT_EQ(modals->Shown.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<CreationPage>(modals->Shown[0]));
    EXPECT_TRUE(page->IsAddingTemplate());
    service->Add(QStringLiteral("t5"), QStringLiteral("Five"));
    EXPECT_TRUE(Until([&] { return TemplateIds(*page->CustomOverlayHolders()).contains(QStringLiteral("t5")); }));
    EXPECT_FALSE(page->IsAddingTemplate());
    // The service now holds t2 to t6, five templates, which would all fit. A page that was still
    // listening would therefore show 5, and the count of 4 proves that it stopped after t5.
    service->Add(QStringLiteral("t6"), QStringLiteral("Six"));
    Settle();
    EXPECT_EQ(page->CustomOverlayHolders()->Count(), 4);
}

// The first load's refresh can end before the cache's list reaches the
// service, whose news then comes while the view is not yet shown: the view
// showed none of the user's templates although the refresh brought one.
TEST_F(TemplateOverviewViewModelTest, ATemplateThatArrivedBeforeTheViewListenedShowsOnceItListens)
{
    const auto page = Loaded();
    ASSERT_EQ(page->CustomOverlayHolders()->Count(), 0);
    service->Add(QStringLiteral("t1"), QStringLiteral("Mine"));
    Settle();
    ASSERT_EQ(page->CustomOverlayHolders()->Count(), 0) << "not listening yet";

    // No service event follows this call, so t1 can appear only if subscribing itself brings the
    // list up to date.
    page->SubscribeEvents();
    EXPECT_TRUE(Until([&] { return TemplateIds(*page->CustomOverlayHolders()) == QStringList{"t1"}; }));
    EXPECT_TRUE(page->HasCustomTemplates());
}

TEST_F(TemplateOverviewViewModelTest, OverlappingSynchronisationsShowEachTemplateOnce)
{
    service->Hold(3);
    const auto page = Loaded();
    page->SubscribeEvents();
    // Several notifications in quick succession, each starting a run.
    service->Add(QStringLiteral("t4"), QStringLiteral("Four"));
    service->Add(QStringLiteral("t5"), QStringLiteral("Five"));
    // Both runs are started before either is waited for, so they can overlap each other and those
    // begun by the two adds. A run that appended to a list another run was also filling would show
    // duplicates.
    auto first = page->SynchronizeTemplates();
    auto second = page->SynchronizeTemplates();
    Kestrova::Testing::WaitFor(std::move(first));
    Kestrova::Testing::WaitFor(std::move(second));
    // The test holds no task for the runs that the notifications started, so it can only give them
    // time to end.
    Settle();
    EXPECT_EQ(TemplateIds(*page->CustomOverlayHolders()), (QStringList{"t1", "t2", "t3", "t4", "t5"}));
}

TEST_F(TemplateOverviewViewModelTest, RenamingShowsTheNewTitleAndARefusalRestoresTheOldOne)
{
    service->Hold(2);
    const auto page = Loaded();
    // The same holder serves all the rows, so its title carries over from one to the next. The
    // successful rename has to stay last: a row after it would start from Week plan instead of
    // Template 1.
    const auto holder = (*page->CustomOverlayHolders())[0];
    struct Case
    {
        const char* what;
        bool confirm;
        bool accept;
        bool fail;
        QString title;
        bool error;
    };
    const Case cases[] = {
        {"cancelled", false, true, false, "Template 1", false},
        {"refused", true, false, false, "Template 1", true},
        {"failed", true, true, true, "Template 1", true},
        {"renamed", true, true, false, "Week plan", false},
    };
    for (const auto& c : cases) {
        service->Calls.clear();
        service->AcceptEdits = c.accept;
        service->FailEdits = c.fail;
        page->RenameTemplateCommand().Execute(QVariant::fromValue(holder));
        ASSERT_TRUE(edit->IsBusy()) << c.what;
        EXPECT_EQ(edit->TemplateName(), holder->Title());
        edit->SetTemplateName(QStringLiteral("Week plan"));
        if (c.confirm) {
            edit->UpdateCommand().Execute(QVariant());
            // The dialog was answered by the first update, so this second update and the cancel
            // after it must have no effect. The call list below would otherwise hold more than one
            // rename.
            edit->UpdateCommand().Execute(QVariant());
            edit->CancelCommand().Execute(QVariant());
        } else {
            edit->CancelCommand().Execute(QVariant());
        }
        EXPECT_TRUE(Until([&] { return !edit->IsBusy(); })) << c.what;
        EXPECT_EQ(holder->Title(), c.title) << c.what;
        EXPECT_EQ(service->Calls, c.confirm ? QStringList{QStringLiteral("rename t1 Week plan")} : QStringList{})
            << c.what << ": only the first answer counts";
        // The renamed row follows the failed one, so it also proves that a successful rename
        // clears the earlier error message.
        EXPECT_EQ(!page->ErrorMessage().isEmpty(), c.error) << c.what;
    }
}

TEST_F(TemplateOverviewViewModelTest, DeletingTakesTheTemplateOffAtOnceAndARefusalPutsItBack)
{
    service->Hold(3);
    const auto page = Loaded();
    const auto second = (*page->CustomOverlayHolders())[1];

    page->DeleteTemplateCommand().Execute(QVariant::fromValue(second));
    ASSERT_TRUE(remove->IsBusy());
    remove->CancelCommand().Execute(QVariant());
    EXPECT_FALSE(remove->IsBusy());
    EXPECT_EQ(page->CustomOverlayHolders()->Count(), 3);
    // Cancelling never reaches the service, so the list was not merely restored but left alone.
    EXPECT_TRUE(service->Calls.isEmpty());

    service->AcceptEdits = false;
    page->DeleteTemplateCommand().Execute(QVariant::fromValue(second));
    remove->UpdateCommand().Execute(QVariant());
    // The template leaves the list before the service has answered, so the test waits for the call
    // and then expects t2 back at index 1, not at the end.
    EXPECT_TRUE(Until([&] { return !service->Calls.isEmpty(); }));
    EXPECT_EQ(TemplateIds(*page->CustomOverlayHolders()), (QStringList{"t1", "t2", "t3"})) << "back where it was";
    EXPECT_FALSE(page->ErrorMessage().isEmpty());

    service->AcceptEdits = true;
    // The refused attempt left its own entry, which has to go before the calls of the accepted one
    // are compared.
    service->Calls.clear();
    QStringList seenWhileAsking;
    page->DeleteTemplateCommand().Execute(QVariant::fromValue(second));
    remove->UpdateCommand().Execute(QVariant());
    EXPECT_FALSE(remove->IsBusy()) << "hidden as soon as answered";
    // Nothing is waited for between the confirmation and these checks, so the removal has to be
    // visible by the time the command returns.
    EXPECT_EQ(TemplateIds(*page->CustomOverlayHolders()), (QStringList{"t1", "t3"}));
    EXPECT_EQ(service->Calls, QStringList{QStringLiteral("remove t2")});
    EXPECT_TRUE(page->ErrorMessage().isEmpty());
}

TEST_F(TemplateOverviewViewModelTest, SigningInClosesTheModalFirstAndASignedOutAddOnlySignsIn)
{
    // The signed-out user has to be in place before the page is built, as the page receives it at
    // creation.
    user = TemplateUser(false);
    const auto page = Overview();
    EXPECT_FALSE(page->IsLoggedIn());
    page->AddTemplateCommand().Execute(QVariant());
    EXPECT_EQ(login->Logins, 1);
    EXPECT_TRUE(modals->Shown.empty());
    page->LoginCommand().Execute(QVariant());
    // The exact comparison covers both commands: the signed-out add left no modal step, and the
    // login command closed the modal once. The login count of 2 is one from each.
    EXPECT_EQ(modals->Steps, QStringList{QStringLiteral("close")});
    EXPECT_EQ(login->Logins, 2);
}

// The account says it is signed in after the picker may already be open: the
// page built in between stops asking to sign in, and asks again on a sign-out.
TEST_F(TemplateOverviewViewModelTest, APageBuiltBeforeTheSignInEndedFollowsIt)
{
    user = TemplateUser(false);
    const auto page = Overview();
    QStringList raised;
    // The handler writes to a local list that is destroyed before the page, so it is disconnected
    // at the end of the test.
    auto watching = page->PropertyChanged.Subscribe([&](const QString& name) { raised << name; });
    ASSERT_FALSE(page->IsLoggedIn());
    user->KestrovaAccount().SetLoginStatus(Kestrova::Enumerations::UserLoginStatus::IsLoggedIn);
    EXPECT_TRUE(Until([&] { return page->IsLoggedIn(); }));
    // Counted before the sign-out, which changes the property again and could raise the name a
    // second time.
    EXPECT_EQ(raised.count(QStringLiteral("IsLoggedIn")), 1);
    user->KestrovaAccount().SetLoginStatus(Kestrova::Enumerations::UserLoginStatus::IsLoggedOut);
    EXPECT_TRUE(Until([&] { return !page->IsLoggedIn(); }));
    watching.Disconnect();
}

TEST_F(TemplateOverviewViewModelTest, APickReachesTheHostOnceAndAFailedFirstRefreshIsSaid)
{
    QList<std::shared_ptr<OverlayHolder>> picked;
    const auto page = Overview();
    page->SetSetBackgroundPatternAction([&](const std::shared_ptr<OverlayHolder>& holder) { picked.append(holder); });
    page->SetMusicSelectedIndex(2);
    // Setting the index it already has is not a new pick, so the host's action runs once for the
    // two calls.
    page->SetMusicSelectedIndex(2);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0]->OverlayMode(), Mode::BlankStaveSheet);
    EXPECT_EQ(page->MusicSelectedIndex(), 2);
    EXPECT_EQ(page->NotetakingSelectedIndex(), -1) << "shown selected only in its own list";

    // The failure is switched on before the second page is built, because it is that page's own
    // first refresh that has to fail.
    service->FailRefresh = true;
    const auto failing = Overview();
    EXPECT_TRUE(Until([&] { return !failing->ErrorMessage().isEmpty(); }));
}

} // namespace template_overview_view_model_test
