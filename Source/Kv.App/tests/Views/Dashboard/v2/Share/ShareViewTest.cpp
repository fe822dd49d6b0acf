/*
 * Drives the sharing pages as live Qt Quick items over view models backed by in-memory fakes, then
 * checks both sides of the bindings. A test sets the record that resources will hand out, builds
 * the view model and then the view, and shows the view's item. From there it changes one side, an
 * item or the view model, lets the event loop run and reads the other side. The fakes are shared
 * pointers held by the fixture, so a test can steer an answer or read what was recorded on the
 * same object the view model uses.
 */
#include "Views/Dashboard/v2/Share/SharingViewFixture.h"

#include "Kv.App/Themes/Controls/ItemsTextBox.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareView.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareViewModel.h"

namespace share_view_test {

using namespace Kestrova::Testing::Sharing;
using namespace Kestrova::Views::Dashboard::v2::Share;
using Kestrova::Testing::QuickWindow;

// GoogleTest builds a new fixture object for each test, so nothing recorded by these fakes in one
// test reaches another.
class ShareViewTest : public SharingViewFixture
{
protected:
    std::shared_ptr<SharingDocuments> documents = std::make_shared<SharingDocuments>();
    std::shared_ptr<SharingResources> resources = std::make_shared<SharingResources>();
    std::shared_ptr<SharingRepository> repository = std::make_shared<SharingRepository>();
    std::shared_ptr<SharingClipboard> clipboard = std::make_shared<SharingClipboard>();
    std::shared_ptr<SharingModals> modals = std::make_shared<SharingModals>();
    std::shared_ptr<SharingDialogs> dialogs = std::make_shared<SharingDialogs>();
    // The id has to agree with the "me" passed to Metadata and Person, so that the signed-in user
    // is also the document's owner.
    std::shared_ptr<SharingCloudState> cloud = std::make_shared<SharingCloudState>(QStringLiteral("me"));
    std::shared_ptr<SharingUIThread> uiThread = std::make_shared<SharingUIThread>();
};

TEST_F(ShareViewTest, TheDialogBindsItsAddressesRolesAndLinkSettings)
{
    // No users and no links: Record leaves ShareLinks unassigned, which is why the link settings
    // button is expected to be hidden below.
    resources->Latest = Record({});
    auto viewModel = std::make_shared<ShareViewModel>(documents, resources, repository, clipboard, modals, uiThread,
                                                      Metadata(QStringLiteral("me")));
    auto starting = viewModel->Initialize();
    ShareView view(viewModel, themes);
    Show(view.Item());
    EXPECT_FALSE(view.BackNavigationName().isEmpty());
    auto* send = Find(view.Item(), "SendButton");
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled());
    EXPECT_FALSE(Find(view.Item(), "LinkSettingsButton")->isVisible());
    EXPECT_EQ(Find<QObject>(view.Item(), "InviteRoleDropDown")->property("selectedItemIndex").toInt(), 1);
    EXPECT_EQ(Find<QObject>(view.Item(), "LinkRoleDropDown")->property("selectedItemIndex").toInt(), 0);

    auto* box = Find<Kestrova::Themes::Controls::ItemsTextBox>(view.Item(), "AddressBox");
    ASSERT_NE(box, nullptr);
    // The text is typed but not yet in EmailList, so the send button has to follow CurrentEmail as
    // well as the list.
    box->SetText(QStringLiteral("anna@example.com"));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(viewModel->CurrentEmail(), QStringLiteral("anna@example.com"));
    EXPECT_TRUE(send->isEnabled()) << "typed, not committed";
    // The markup makes the format check meaningful: as rich text the tags would vanish and ben
    // would turn bold. The expected 0 is Qt's PlainText.
    viewModel->EmailList().Add(QStringLiteral("<b>ben</b>@example.com"));
    box->SetText(QStringLiteral("carl@example.com"));
    QuickWindow::ProcessEvents();
    auto* chip = FindItem(box, QStringLiteral("chipText"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->property("textFormat").toInt(), 0) << "an address shows as plain text";

    viewModel->SetSelectedLinkRoleIndex(1);
    auto copying = viewModel->DoGenerateLink();
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Find(view.Item(), "LinkSettingsButton")->isVisible()) << "shown after the first link";
    EXPECT_TRUE(Find(view.Item(), "LinkCopiedNotice")->isVisible());
    Keep(QStringLiteral("share.png"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(ShareViewTest, TheLinkSettingsAndUploadPagesShowTheirRowsWithoutWarnings)
{
    resources->Latest = Record({Person(QStringLiteral("me"), UserRole::Owner)}, QStringLiteral("https://share.example/r"));
    auto links = std::make_shared<ShareLinkSettingsViewModel>(resources, documents, repository, clipboard, dialogs, cloud,
                                                              uiThread, Metadata(QStringLiteral("me")));
    auto starting = links->Initialize();
    {
        ShareLinkSettingsView view(links, themes);
        Show(view.Item());
        EXPECT_TRUE(Find(view.Item(), "ReaderLinkRow")->isVisible());
        EXPECT_FALSE(Find(view.Item(), "CollaboratorLinkRow")->isVisible());
        // The name comes from SharingCloudState::User, not from the record, where Person would
        // have given Grace Hopper.
        EXPECT_EQ(Find(view.Item(), "UserName")->property("text").toString(), QStringLiteral("Ada Lovelace"));
        // Has to be set before RevokeLink asks its question. The answer false still revokes the
        // link, so the row is expected to go.
        dialogs->ThreeButtonAnswer = false;
        auto revoking = links->RevokeLink(UserRole::Reader);
        QuickWindow::ProcessEvents();
        EXPECT_FALSE(Find(view.Item(), "ReaderLinkRow")->isVisible()) << "the revoked link's row goes";
        Keep(QStringLiteral("share-link-settings.png"));
    }
    auto upload = std::make_shared<UploadAndShareViewModel>(modals, QStringLiteral("Notes.pdf"), QImage());
    {
        UploadAndShareView view(upload, themes);
        Show(view.Item());
        auto* send = Find(view.Item(), "SendButton");
        EXPECT_FALSE(send->isEnabled());
        Find<Kestrova::Themes::Controls::ItemsTextBox>(view.Item(), "AddressBox")->SetText(QStringLiteral("anna@example.com"));
        QuickWindow::ProcessEvents();
        EXPECT_TRUE(send->isEnabled());
        EXPECT_EQ(Find<QObject>(view.Item(), "RoleDropDown")->property("selectedItemIndex").toInt(), 1);
    }
    // Checked after both blocks, so that anything added to warnings while the views are destroyed
    // is caught too.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// Each page tells its modal host when the theme changed, so the host
// repaints its frame; and no more once the page is gone.
TEST_F(ShareViewTest, TheSharingPagesNeverToldTheirHostOfAThemeChange)
{
    using Kestrova::Services::Modal::INotifyModalTheme;
    resources->Latest = Record({Person(QStringLiteral("me"), UserRole::Owner)}, QStringLiteral("https://share.example/r"));
    auto share = std::make_shared<ShareViewModel>(documents, resources, repository, clipboard, modals, uiThread, Metadata(QStringLiteral("me")));
    auto links = std::make_shared<ShareLinkSettingsViewModel>(resources, documents, repository, clipboard, dialogs, cloud,
                                                              uiThread, Metadata(QStringLiteral("me")));
    auto upload = std::make_shared<UploadAndShareViewModel>(modals, QStringLiteral("Notes.pdf"), QImage());
    // Factories rather than finished pages, so that a page exists only inside its turn of the
    // loop. The view models are captured by reference and shared with the test.
    const std::function<std::unique_ptr<INotifyModalTheme>()> pages[] = {
        [&] { return std::make_unique<ShareView>(share, themes); },
        [&] { return std::make_unique<ShareLinkSettingsView>(links, themes); },
        [&] { return std::make_unique<UploadAndShareView>(upload, themes); },
    };
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        // A failure names the index: 0 is the share page, 1 the link settings, 2 the upload page.
        SCOPED_TRACE(i);
        int told = 0;
        {
            auto page = pages[i]();
            EXPECT_EQ(page->RequestedTheme(), Kestrova::Services::Modal::ElementTheme::Default);
            // Declared after page and so destroyed before it; the subscription does not outlive
            // the event it is on.
            auto telling = page->NotifyThemeChanged.Subscribe([&] { ++told; });
            themes->ApplyCurrentTheme();
            EXPECT_EQ(told, 1);
        }
        // The theme service outlives the page, so a handler the page left behind would be called
        // here on a destroyed object.
        themes->ApplyCurrentTheme();
        EXPECT_EQ(told, 1) << "a page that is gone tells nothing";
    }
}

} // namespace share_view_test
