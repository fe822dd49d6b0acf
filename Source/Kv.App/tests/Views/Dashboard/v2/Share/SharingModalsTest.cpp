/*
 * Runs the sharing dialogs on the application's own container and window scope, with the services
 * they reach replaced by fakes. SetUp registers the fakes, then opens the window scope and takes
 * the modal service and the screen state from it. A test shows a dialog through the modal service,
 * finds its container through the screen state, and drives the view models inside directly. The
 * fakes stay reachable as fixture fields, so a test can prepare what a dialog loads or push a
 * change while it is open.
 */
#include "Views/Dashboard/v2/Share/SharingFakes.h"

#include "Kv.App/Services/AppLaunch/AppContainer.h"
#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsView.h"
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include "KvTesting/AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace sharing_modals_test {

using namespace Kestrova;
using namespace Kestrova::Testing::Sharing;
using namespace Shared::Services::DependencyInjection;
using Services::Modal::ClosableModalView;

// The application's container with the cloud and the clipboard faked, so
// nothing leaves the machine.
class SharingModalsTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    // TService is named by the caller and TFake is deduced from the argument, so a call states
    // just the interface being replaced.
    template <typename TService, typename TFake>
    void Use(const std::shared_ptr<TFake>& fake)
    {
        // The factory holds its own reference to the fake and hands out that same object, so what
        // a test sets on its field is what the application sees.
        app.Container()->Register<TService, TFake>(Lifetime::Singleton(), [fake](const Resolver&) { return fake; });
    }

    void SetUp() override
    {
        AsyncTest::SetUp();
        Kestrova::Testing::UseAppStrings();
        Use<Cloud::Services::IDocumentService>(documents);
        Use<Cloud::Services::IDocumentResourceService>(resources);
        Use<Cloud::IDataRepository>(repository);
        Use<Cloud::Services::IDownloadService>(downloads);
        Use<Views::Parts::Document::IDocumentClipboard>(clipboard);
        Use<AppData::User::IAppCloudState>(cloud);
        // These two fakes are kept in no field because no test here needs to reach them again.
        Use<Services::IUIThreadService>(std::make_shared<SharingUIThread>());
        Use<Services::IDialogService>(std::make_shared<SharingDialogs>());
        // Opened after all the registrations, so that what is resolved from the scope finds the
        // fakes in place.
        window = app.Container()->OpenScope(ContainerScope::Window);
        modals = window->Resolve<Services::Modal::IModalService>();
        screen = window->Resolve<AppData::UI::ActiveScreenState>();
    }
    void TearDown() override
    {
        window->Dispose();
        AsyncTest::TearDown();
    }
    // Null when no modal is showing or when the active one is not a closable container, so callers
    // assert on it before going on.
    std::shared_ptr<ClosableModalView> Container() const
    {
        return std::dynamic_pointer_cast<ClosableModalView>(screen->ActiveModalView());
    }

    // Declared first and so destroyed last: the scope and the services taken from it are released
    // while the container still exists.
    Services::AppLaunch::AppContainer app;
    std::shared_ptr<SharingDocuments> documents = std::make_shared<SharingDocuments>();
    std::shared_ptr<SharingResources> resources = std::make_shared<SharingResources>();
    std::shared_ptr<SharingRepository> repository = std::make_shared<SharingRepository>();
    std::shared_ptr<SharingDownloads> downloads = std::make_shared<SharingDownloads>();
    std::shared_ptr<SharingClipboard> clipboard = std::make_shared<SharingClipboard>();
    std::shared_ptr<SharingCloudState> cloud = std::make_shared<SharingCloudState>(QStringLiteral("me"));
    std::shared_ptr<Scope> window;
    std::shared_ptr<Services::Modal::IModalService> modals;
    std::shared_ptr<AppData::UI::ActiveScreenState> screen;
};

TEST_F(SharingModalsTest, TheShareDialogLoadsItsDocumentAndItsLinkSettingsJoinItsContainer)
{
    // Set before the dialog is shown, because showing it starts the load that reads this record.
    resources->Latest = Record({}, QStringLiteral("https://share.example/r"));
    // The returned task stays pending while the dialog is open, so it is kept and looked at after
    // the close.
    auto showing = modals->ShowShareModal(Metadata(QStringLiteral("me")));
    const auto container = Container();
    ASSERT_NE(container, nullptr);
    const auto share = std::dynamic_pointer_cast<Views::Dashboard::v2::Share::ShareView>(container->ViewModel()->ActiveControl());
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->ViewModel()->ShowLinkSettings()) << "started on showing";
    EXPECT_FALSE(share->ViewModel()->Thumbnail().isNull());

    share->ViewModel()->LinkSettingsCommand.Execute(QVariant());
    // Link settings open as a second level in the same container; a new modal would make this
    // pointer differ.
    EXPECT_EQ(Container(), container);
    EXPECT_EQ(container->ViewModel()->LevelCount(), 2);
    EXPECT_EQ(container->ViewModel()->BackText(), QStringLiteral("Back to invite"));
    // The active control is the top level, so it is now the link settings and no longer the share
    // view.
    const auto links = std::dynamic_pointer_cast<Views::Dashboard::v2::Share::ShareLinkSettingsView>(
        container->ViewModel()->ActiveControl());
    ASSERT_NE(links, nullptr);
    // One close ends the whole container, both levels at once, and completes the task of the call
    // that opened it.
    modals->Close();
    EXPECT_TRUE(showing.IsCompleted());
}

TEST_F(SharingModalsTest, TheCollaboratorsDialogFollowsItsDocumentUntilItCloses)
{
    auto showing = modals->ShowCollaboratorsModal(Metadata(QStringLiteral("me")), QImage());
    const auto container = Container();
    ASSERT_NE(container, nullptr);
    const auto view = std::dynamic_pointer_cast<Views::Dashboard::v2::Collaborators::CollaboratorsView>(
        container->ViewModel()->ActiveControl());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(downloads->Registered.size(), 1);
    // Pushed after the dialog is up, so the single user counted next arrived through the
    // repository's update.
    repository->Push(Record({Person(QStringLiteral("me"), UserRole::Owner)}));
    EXPECT_EQ(view->ViewModel()->UserList().Count(), 1);
    view->ViewModel()->InviteCommand.Execute(QVariant());
    EXPECT_EQ(container->ViewModel()->LevelCount(), 2) << "the share dialog joins the container";
    modals->Close();
    EXPECT_TRUE(showing.IsCompleted());
}

} // namespace sharing_modals_test
