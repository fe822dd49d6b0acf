// The custom templates page: its list and count against the limit, the
// service's added and removed notifications and its sign-out reset, add,
// rename, delete, sign-in and a first load that fails.
#include "AppStrings.h"
#include "Views/Dashboard/v2/BlankDocument/PageTemplatePicker/CustomTemplatePages.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePageViews.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

namespace template_custom_view_model_test {

using namespace Kestrova::Testing::CustomTemplates;
using Kestrova::Testing::QuickWindow;

// The service, user, modals and dialog view models come from the second base. A test that needs
// another service or user replaces it before building the page.
class TemplateCustomViewModelTest : public ::testing::Test, public CustomTemplatePages
{
protected:
    void SetUp() override { Kestrova::Testing::UseAppStrings(); }

    // Builds the page and waits until it is initialized and its count matches the service's. It
    // uses EXPECT because ASSERT can't be used in a function that returns a value, so a page that
    // failed to load is still returned.
    std::shared_ptr<TemplateCustomViewModel> Loaded()
    {
        auto page = Custom();
        EXPECT_TRUE(Until([&] {
            return page->IsInitialized() && page->CustomTemplatesCount() == service->DocumentTemplates().size();
        }));
        return page;
    }
};

TEST_F(TemplateCustomViewModelTest, CountsItsTemplatesAgainstTheLimit)
{
    struct Case
    {
        int held;
        bool placeholder;
        bool atLimit;
    };
    // The edges of the range: 0 shows the placeholder, 19 is one below the limit of 20, and 20
    // reaches it.
    const Case cases[] = {{0, true, false}, {5, false, false}, {19, false, false}, {20, false, true}};
    for (const auto& c : cases) {
        // A new service for each case starts the refresh count at zero, so one load must give
        // exactly 1.
        service = std::make_shared<FakeTemplateService>();
        service->Hold(c.held);
        const auto page = Loaded();
        EXPECT_EQ(page->CustomTemplatesCount(), c.held);
        EXPECT_EQ(page->MaxCustomTemplateCount(), 20);
        EXPECT_EQ(page->ShowAddTemplatePlaceholder(), c.placeholder) << c.held;
        EXPECT_EQ(page->IsMaxTemplateReached(), c.atLimit) << c.held;
        EXPECT_TRUE(page->AddTemplateCommand().CanExecute(QVariant())) << "the view disables it at the limit";
        EXPECT_EQ(service->Refreshes, 1);
    }
}

TEST_F(TemplateCustomViewModelTest, TheTwentiethTemplateReachesTheLimitAndADeleteLeavesIt)
{
    service->Hold(19);
    service->SetHasRefreshed(true);
    const auto page = Loaded();
    EXPECT_FALSE(page->IsMaxTemplateReached());

    // Made through the creation dialog while the page's view is unloaded.
    page->AddTemplateCommand().Execute(QVariant());
    ASSERT_EQ(modals->Shown.size(), 1u);
    EXPECT_EQ(creations, 1);
    // The page has not subscribed to events yet, so only the subscription made by the add command
    // can bring in t20. The flag drops when that template arrives.
    EXPECT_TRUE(page->IsAddingTemplate());
    service->Add(QStringLiteral("t20"), QStringLiteral("Twenty"));
    EXPECT_TRUE(Until([&] { return page->CustomTemplatesCount() == 20; }));
    EXPECT_TRUE(page->IsMaxTemplateReached());
    EXPECT_FALSE(page->IsAddingTemplate());
    EXPECT_EQ((*page->CustomOverlayHolders())[19]->TemplateId(), QStringLiteral("t20")) << "appended at the end";

    // The adding subscription ended with t20, so the page needs its regular one to hear of the
    // removal below.
    page->SubscribeEvents();
    // Index 3 holds t4. The command only prepares the delete dialog's view model; its
    // UpdateCommand is what confirms.
    page->DeleteTemplateCommand().Execute(QVariant::fromValue((*page->CustomOverlayHolders())[3]));
    remove->UpdateCommand().Execute(QVariant());
    EXPECT_EQ(page->CustomOverlayHolders()->Count(), 19) << "off the list at once";
    // The list already has 19 entries while the limit flag still counts 20. It changes only when
    // the service reports the removal.
    EXPECT_TRUE(page->IsMaxTemplateReached()) << "the counters wait for the notification";
    service->Remove(QStringLiteral("t4"));
    EXPECT_TRUE(Until([&] { return !page->IsMaxTemplateReached(); }));
    EXPECT_EQ(page->CustomTemplatesCount(), 19);
}

TEST_F(TemplateCustomViewModelTest, ATemplateHeardTwiceIsListedOnce)
{
    service->Hold(2);
    const auto page = Loaded();
    page->SubscribeEvents();
    page->AddTemplateCommand().Execute(QVariant());
    ASSERT_TRUE(page->IsAddingTemplate());
    // Both the view's and the adding subscription hear of it.
    service->Add(QStringLiteral("t3"), QStringLiteral("Three"));
    EXPECT_TRUE(Until([&] { return page->CustomTemplatesCount() == 3; }));
    // The condition is never true, so this just lets events run for 200 ms. A second entry for t3
    // would otherwise arrive after the check.
    QuickWindow::WaitUntil([] { return false; }, 200);
    EXPECT_EQ(TemplateIds(*page->CustomOverlayHolders()), (QStringList{"t1", "t2", "t3"}));
}

TEST_F(TemplateCustomViewModelTest, TheAddingSubscriptionEndsWithThePage)
{
    service->Hold(1);
    {
        // The page lives only in this block, so it is destroyed while its add is still pending.
        const auto page = Loaded();
        page->AddTemplateCommand().Execute(QVariant());
        ASSERT_TRUE(page->IsAddingTemplate());
        // Drops the recorded dialog without creating anything, as a cancel does, so that it can't
        // keep anything of the page alive.
        modals->Shown.clear();
    }
    // The cancelled creation left no one listening behind.
    EXPECT_NO_THROW(service->Add(QStringLiteral("t2"), QStringLiteral("Two")));
    // Gives work queued by the notification time to run now that the page is gone.
    QuickWindow::WaitUntil([] { return false; }, 100);
}

TEST_F(TemplateCustomViewModelTest, RefusedRenamesAndDeletesRestoreTheEntry)
{
    service->Hold(3);
    const auto page = Loaded();
    // Index 1 is t2, titled "Template 2". The same holder is used throughout, so the checks show
    // the entry itself being restored rather than replaced by a new one.
    const auto holder = (*page->CustomOverlayHolders())[1];
    struct Case
    {
        const char* what;
        bool accept;
        bool fail;
    };
    // The service either turns the edit down or fails while making it; the page must end in the
    // same state for both.
    const Case cases[] = {{"refused", false, false}, {"failed", false, true}};
    for (const auto& c : cases) {
        service->AcceptEdits = c.accept;
        service->FailEdits = c.fail;
        // The rename takes three steps in this order: the command hands the holder to the edit
        // dialog, the new name is set, and UpdateCommand sends it.
        page->RenameTemplateCommand().Execute(QVariant::fromValue(holder));
        edit->SetTemplateName(QStringLiteral("Month plan"));
        edit->UpdateCommand().Execute(QVariant());
        EXPECT_TRUE(Until([&] { return !edit->IsBusy(); })) << c.what;
        EXPECT_EQ(holder->Title(), QStringLiteral("Template 2")) << c.what;
        EXPECT_FALSE(page->ErrorMessage().isEmpty()) << c.what;

        page->DeleteTemplateCommand().Execute(QVariant::fromValue(holder));
        remove->UpdateCommand().Execute(QVariant());
        // The delete takes the entry off the list at once, so a refusal has to put it back. It
        // must return to the middle and not the end, giving t1, t2, t3 again.
        EXPECT_TRUE(Until([&] { return page->CustomOverlayHolders()->Count() == 3; })) << c.what;
        EXPECT_EQ(TemplateIds(*page->CustomOverlayHolders()), (QStringList{"t1", "t2", "t3"})) << c.what;
        EXPECT_EQ(page->CustomTemplatesCount(), 3);
        EXPECT_FALSE(page->ErrorMessage().isEmpty()) << c.what;
    }
    // A rename that succeeds must also clear the error left by the failed edits above.
    service->AcceptEdits = true;
    service->FailEdits = false;
    page->RenameTemplateCommand().Execute(QVariant::fromValue(holder));
    edit->SetTemplateName(QStringLiteral("Month plan"));
    edit->UpdateCommand().Execute(QVariant());
    EXPECT_TRUE(Until([&] { return !edit->IsBusy(); }));
    EXPECT_EQ(holder->Title(), QStringLiteral("Month plan"));
    EXPECT_TRUE(page->ErrorMessage().isEmpty());
    EXPECT_EQ(service->Calls.last(), QStringLiteral("rename t2 Month plan"));
}

TEST_F(TemplateCustomViewModelTest, ASignedOutUserSeesNoPlaceholderAndAddOnlySignsIn)
{
    // Replaced before Loaded() builds the page, which takes its user at that point.
    user = TemplateUser(false);
    const auto page = Loaded();
    EXPECT_FALSE(page->IsLoggedIn());
    EXPECT_FALSE(page->ShowAddTemplatePlaceholder());
    EXPECT_FALSE(page->AddTemplateCommand().CanExecute(QVariant()));
    // Called directly because the command can't execute while signed out. It must go to the
    // sign-in and show no dialog.
    page->DoAddTemplate();
    EXPECT_EQ(login->Logins, 1);
    EXPECT_TRUE(modals->Shown.empty());
    page->LoginCommand().Execute(QVariant());
    // The login command closes the open modal and then signs in, which makes two logins with the
    // one above.
    EXPECT_EQ(modals->Steps, QStringList{QStringLiteral("close")});
    EXPECT_EQ(login->Logins, 2);

    try {
        // A try block instead of EXPECT_THROW, so that the exception's parameter name can be
        // checked too.
        TemplateCustomViewModel::Create(themes, login, nullptr, ui, service, user, {}, {});
        ADD_FAILURE() << "no modal service";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("modalService"));
    }
    try {
        TemplateCustomViewModel::Create(themes, login, modals, nullptr, service, user, {}, {});
        ADD_FAILURE() << "no UI thread";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("uiThreadService"));
    }
}

// The account says it is signed in after the page may already be open:
// the page follows it though no template changed.
TEST_F(TemplateCustomViewModelTest, APageBuiltBeforeTheSignInEndedOffersToAddOnceItHasEnded)
{
    user = TemplateUser(false);
    const auto page = Loaded();
    ASSERT_FALSE(page->IsLoggedIn());
    // Changes only the account; the service sends nothing, so the page has to be watching the
    // login status itself.
    user->KestrovaAccount().SetLoginStatus(Kestrova::Enumerations::UserLoginStatus::IsLoggedIn);
    EXPECT_TRUE(Until([&] { return page->IsLoggedIn(); }));
    EXPECT_TRUE(page->ShowAddTemplatePlaceholder());
    EXPECT_TRUE(page->AddTemplateCommand().CanExecute(QVariant()));
}

TEST_F(TemplateCustomViewModelTest, ASignOutEmptiesTheOpenPage)
{
    service->Hold(3);
    const auto page = Loaded();
    page->SubscribeEvents();
    ASSERT_TRUE(page->IsLoggedIn());
    // The status changes before the service clears, so the page empties with the user already
    // signed out and must not offer the placeholder.
    user->KestrovaAccount().SetLoginStatus(Kestrova::Enumerations::UserLoginStatus::IsLoggedOut);
    service->Clear();
    EXPECT_TRUE(Until([&] { return page->CustomOverlayHolders()->Count() == 0; }));
    EXPECT_EQ(page->CustomTemplatesCount(), 0);
    EXPECT_FALSE(page->IsLoggedIn());
    EXPECT_FALSE(page->ShowAddTemplatePlaceholder()) << "a signed-out user is offered the sign-in";
    EXPECT_FALSE(page->AddTemplateCommand().CanExecute(QVariant()));

    // The next user's templates arrive as the cache reports them.
    user->KestrovaAccount().SetLoginStatus(Kestrova::Enumerations::UserLoginStatus::IsLoggedIn);
    // The page has not subscribed again, so its first subscription must have outlasted the
    // sign-out.
    service->Add(QStringLiteral("u1"), QStringLiteral("Theirs"));
    EXPECT_TRUE(Until([&] { return page->CustomTemplatesCount() == 1; }));
    EXPECT_EQ(TemplateIds(*page->CustomOverlayHolders()), QStringList{"u1"});
}

TEST_F(TemplateCustomViewModelTest, AFailedFirstLoadOffersToTryAgain)
{
    service->Hold(2);
    // Set before the page is built, because building it starts the first load.
    service->FailRefresh = true;
    // Custom() and not Loaded(), which would wait for an initialization that can't happen here.
    const auto page = Custom();
    EXPECT_TRUE(Until([&] { return page->HasLoadFailed(); }));
    EXPECT_FALSE(page->IsInitialized());
    EXPECT_FALSE(page->ErrorMessage().isEmpty());
    service->FailRefresh = false;
    page->RetryCommand().Execute(QVariant());
    // The retry must do the whole first load, list included, and then clear both the failure flag
    // and the message.
    EXPECT_TRUE(Until([&] { return page->IsInitialized() && page->CustomTemplatesCount() == 2; }));
    EXPECT_FALSE(page->HasLoadFailed());
    EXPECT_TRUE(page->ErrorMessage().isEmpty());
}

TEST_F(TemplateCustomViewModelTest, APickReachesTheHostOnce)
{
    service->Hold(2);
    const auto page = Loaded();
    QStringList picked;
    page->SetSetBackgroundPatternAction([&](const std::shared_ptr<OverlayHolder>& holder) { picked.append(holder->TemplateId()); });
    // Index -1 means no selection and hands on nothing. The first 1 hands on t2, and repeating it
    // is no change.
    page->SetSelectedIndex(-1);
    page->SetSelectedIndex(1);
    page->SetSelectedIndex(1);
    EXPECT_EQ(picked, QStringList{QStringLiteral("t2")});
    EXPECT_EQ(page->SelectedIndex(), 1);
}

TEST_F(TemplateCustomViewModelTest, ThePageInAWindowCountsItsTemplatesAndDisablesAddingAtTheLimit)
{
    service->Hold(19);
    QuickWindow window(640, 700);
    const auto page = Loaded();
    Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplateCustomView view(window.Engine, page);
    ASSERT_NE(view.Item(), nullptr);
    // A view built with its page is 550 wide; the one built below without a page is 460.
    EXPECT_EQ(view.GridViewWidth(), 550);
    view.Item()->setParentItem(window.Root());
    view.Item()->setSize(QSizeF(640, 700));
    window.ProcessEvents();
    auto* count = ItemNamed(view.Item(), QStringLiteral("count"));
    auto* add = ItemNamed(view.Item(), QStringLiteral("addTemplate"));
    ASSERT_NE(count, nullptr);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(count->property("text").toString(), QStringLiteral("19 of 20"));
    EXPECT_TRUE(add->isEnabled());
    // The view listens while it is in the window.
    service->Add(QStringLiteral("t20"), QStringLiteral("Twenty"));
    // The test never calls SubscribeEvents, so this text can change only if the view subscribed
    // when it entered the window.
    EXPECT_TRUE(Until([&] { return count->property("text").toString() == QStringLiteral("20 of 20"); }));
    // The button is disabled by the view, since the add command itself stays executable at the
    // limit.
    EXPECT_FALSE(add->isEnabled());

    Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker::TemplateCustomView settings(window.Engine);
    EXPECT_EQ(settings.GridViewWidth(), 460);
    // A view built without a page gets it later this way, and the same page may serve two views.
    settings.SetDataContext(page);
    EXPECT_EQ(settings.ViewModel(), page);
}

} // namespace template_custom_view_model_test
