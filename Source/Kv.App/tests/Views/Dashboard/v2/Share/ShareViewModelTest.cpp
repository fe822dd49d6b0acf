/*
 * Checks the share dialog's view model against in-memory fakes: which addresses are invited and in
 * what order, how links are created or reused and copied, and how failures are shown. A test sets
 * up the fakes, calls Make to build the view model and load the document, and then calls the
 * actions directly. The outcome is read from the calls the fakes recorded and from the view
 * model's own state. There is no waiting in between, so the fakes have to complete their work
 * within the call, and the notice's time passes only when the virtual clock is advanced.
 */
#include "Views/Dashboard/v2/Share/SharingFakes.h"

#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"

#include <gtest/gtest.h>

#include <chrono>

namespace share_view_model_test {

using namespace Kestrova::Testing::Sharing;
using Kestrova::Views::Dashboard::v2::Share::ShareViewModel;
using namespace std::chrono_literals;

class ShareViewModelTest : public ::testing::Test
{
protected:
    ShareViewModelTest() { Kestrova::Testing::UseAppStrings(); }

    // Uses the fixture's pointers as they are at the time of the call, so a test that changes or
    // replaces a fake has to do so first. The record and the thumbnail are requested here, through
    // Initialize.
    std::shared_ptr<ShareViewModel> Make()
    {
        auto viewModel = std::make_shared<ShareViewModel>(documents, resources, repository, clipboard, modals, uiThread,
                                                          Metadata(QStringLiteral("me")));
        auto starting = viewModel->Initialize();
        return viewModel;
    }

    // Declared before the fakes, so it outlives them when the fixture is destroyed.
    VirtualClock clock;
    std::shared_ptr<SharingDocuments> documents = std::make_shared<SharingDocuments>();
    std::shared_ptr<SharingResources> resources = std::make_shared<SharingResources>();
    std::shared_ptr<SharingRepository> repository = std::make_shared<SharingRepository>();
    std::shared_ptr<SharingClipboard> clipboard = std::make_shared<SharingClipboard>();
    std::shared_ptr<SharingModals> modals = std::make_shared<SharingModals>();
    std::shared_ptr<SharingUIThread> uiThread = std::make_shared<SharingUIThread>();
};

TEST_F(ShareViewModelTest, SendIsOnlyOnWithAValidAddressCommittedOrTyped)
{
    resources->Latest = Record({});
    auto viewModel = Make();
    EXPECT_FALSE(viewModel->SendInviteCommand.CanExecute(QVariant()));
    viewModel->SetCurrentEmail(QStringLiteral("not an address"));
    EXPECT_FALSE(viewModel->SendInviteCommand.CanExecute(QVariant()));
    viewModel->SetCurrentEmail(QStringLiteral("anna@example.com"));
    EXPECT_TRUE(viewModel->SendInviteCommand.CanExecute(QVariant())) << "typed, not committed";
    // A valid address still in the text box counts among the recipients, although it was never
    // added to EmailList.
    EXPECT_EQ(viewModel->AllEmails(), QStringList{QStringLiteral("anna@example.com")});
    EXPECT_EQ(viewModel->SelectedRoleIndex(), 1) << "invites start on Collaborator";
    EXPECT_EQ(viewModel->SelectedLinkRoleIndex(), 0) << "links start on Reader";
    // One request for a 160 by 160 picture is expected for the whole loading.
    EXPECT_EQ(resources->SizesAsked, QList<QSize>{QSize(160, 160)});
}

TEST_F(ShareViewModelTest, TwoCommittedAndAnInvalidTypedSendTwoInOrderAndKeepTheTypedText)
{
    resources->Latest = Record({});
    auto viewModel = Make();
    viewModel->EmailList().Add(QStringLiteral("anna@example.com"));
    viewModel->EmailList().Add(QStringLiteral("ben@example.com"));
    viewModel->SetCurrentEmail(QStringLiteral("carl@"));
    // Index 0 is Reader, as the expected invites show, while the default index 1 is Collaborator.
    viewModel->SetSelectedRoleIndex(0);
    auto sending = viewModel->DoSendInvite();
    // "carl@" is not in the expected list: an invalid typed text is left out without stopping the
    // committed addresses, and it stays in the box for the user to finish.
    const QList<Invite> expected{{"doc-1", "anna@example.com", UserRole::Reader}, {"doc-1", "ben@example.com", UserRole::Reader}};
    EXPECT_EQ(documents->Invites, expected);
    EXPECT_TRUE(viewModel->EmailList().IsEmpty());
    EXPECT_EQ(viewModel->CurrentEmail(), QStringLiteral("carl@"));
    EXPECT_FALSE(viewModel->Sending());

    viewModel->SetCurrentEmail(QStringLiteral("dora@example.com"));
    // The list is empty by now, so the typed address alone is sent and the total becomes 3. The
    // role is still Reader, which shows that sending does not reset the choice.
    auto again = viewModel->DoSendInvite();
    EXPECT_EQ(documents->Invites.size(), 3);
    EXPECT_EQ(documents->Invites.last().Role, UserRole::Reader);
    EXPECT_TRUE(viewModel->CurrentEmail().isEmpty()) << "a valid typed address is cleared once sent";
}

TEST_F(ShareViewModelTest, AFailureOnTheSecondOfThreeStopsSaysWhichAndDropsOnlyTheInvitedOne)
{
    LogCapture logging;
    resources->Latest = Record({});
    // The count starts at 1, so the first invite succeeds and the second, to ben, fails.
    documents->FailInviteNumber = 2;
    auto viewModel = Make();
    for (const char* address : {"anna@example.com", "ben@example.com", "carl@example.com"})
        viewModel->EmailList().Add(QString::fromLatin1(address));
    auto sending = viewModel->DoSendInvite();
    ASSERT_EQ(documents->Invites.size(), 1);
    EXPECT_EQ(documents->Invites[0].Email, QStringLiteral("anna@example.com"));
    // ben failed and carl was not tried, so both remain in their order. Sending again would then
    // not invite anna a second time.
    EXPECT_EQ(viewModel->EmailList().ToList(), (QStringList{"ben@example.com", "carl@example.com"}));
    EXPECT_TRUE(viewModel->ErrorText().contains(QStringLiteral("ben@example.com"))) << viewModel->ErrorText().toStdString();
    EXPECT_FALSE(viewModel->Sending());
    const QString log = logging.Text();
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to send email invite")));
    // The error text shown to the user names the address, but the log must not, so it is searched
    // for the domain all three addresses share.
    EXPECT_FALSE(log.contains(QStringLiteral("@example.com"))) << "the log names no address";
}

TEST_F(ShareViewModelTest, AnExistingReaderLinkIsCopiedWithoutAServiceCall)
{
    resources->Latest = Record({}, QStringLiteral("https://share.example/l/reader"));
    auto viewModel = Make();
    EXPECT_TRUE(viewModel->ShowLinkSettings()) << "a document with a link shows its settings";
    auto copying = viewModel->DoGenerateLink();
    // The record already has a link for the default role, Reader, so it goes to the clipboard as
    // it is and no new one is created.
    EXPECT_TRUE(documents->CreatedLinks.isEmpty());
    EXPECT_EQ(clipboard->Texts, QStringList{QStringLiteral("https://share.example/l/reader")});
    EXPECT_TRUE(viewModel->LinkCopied());
    EXPECT_FALSE(viewModel->GeneratingLink());
}

TEST_F(ShareViewModelTest, ANewCollaboratorLinkIsCreatedAndShowsTheLinkSettings)
{
    resources->Latest = Record({});
    auto viewModel = Make();
    EXPECT_FALSE(viewModel->ShowLinkSettings());
    // Index 1 of the link roles is Collaborator. The record has no link at all, so the service has
    // to create one.
    viewModel->SetSelectedLinkRoleIndex(1);
    auto copying = viewModel->DoGenerateLink();
    EXPECT_EQ(documents->CreatedLinks, QList<UserRole>{UserRole::Collaborator});
    EXPECT_EQ(clipboard->Texts, QStringList{QStringLiteral("https://share.example/l/new")});
    EXPECT_TRUE(viewModel->ShowLinkSettings());
    ASSERT_EQ(repository->Stored.size(), 1) << "the new link is kept in the cached record";
    ASSERT_TRUE(repository->Stored[0].ShareLinks);
    EXPECT_EQ(repository->Stored[0].ShareLinks->Collaborator, QStringLiteral("https://share.example/l/new"));
    // The role without a link stays empty in the stored record, so the new address has not been
    // filled in for both roles.
    EXPECT_EQ(repository->Stored[0].ShareLinks->Reader, QString());
    auto opening = viewModel->DoLinkSettings();
    // The fake records an opened page as text, here the links page for document "doc-1".
    EXPECT_EQ(modals->Shown, QStringList{QStringLiteral("links:doc-1")});
}

// The copies are made at 0 s and 1 s. The first copy's 2.5 s would end at 2.5 s, so a notice still
// up at 3 s and at 3.499 s shows that the second copy restarted the time. It goes at 3.5 s.
TEST_F(ShareViewModelTest, TwoCopiesASecondApartKeepTheNoticeUntilTwoAndAHalfSecondsAfterTheSecond)
{
    resources->Latest = Record({}, QStringLiteral("https://share.example/l/reader"));
    auto viewModel = Make();
    auto first = viewModel->DoGenerateLink();
    clock.Time->Advance(1s);
    auto second = viewModel->DoGenerateLink();
    clock.Time->Advance(2s);
    EXPECT_TRUE(viewModel->LinkCopied()) << "3 s after the first copy";
    clock.Time->Advance(499ms);
    EXPECT_TRUE(viewModel->LinkCopied());
    clock.Time->Advance(1ms);
    EXPECT_FALSE(viewModel->LinkCopied()) << "2.5 s after the second copy";
}

TEST_F(ShareViewModelTest, FailuresAreLoggedAndShown)
{
    struct Case
    {
        const char* What;
        // Break runs before the view model is made and Act after it, so a case can spoil the
        // loaded record as well as a later call.
        std::function<void(SharingDocuments&, SharingResources&)> Break;
        std::function<void(ShareViewModel&)> Act;
        QString Logged;
    };
    const Case cases[] = {
        {"invite", [](SharingDocuments& d, SharingResources&) { d.FailInviteNumber = 1; },
         [](ShareViewModel& m) {
             m.SetCurrentEmail(QStringLiteral("anna@example.com"));
             auto sending = m.DoSendInvite();
         },
         QStringLiteral("Failed to send email invite")},
        {"link", [](SharingDocuments& d, SharingResources&) { d.FailLinks = true; },
         [](ShareViewModel& m) { auto copying = m.DoGenerateLink(); }, QStringLiteral("Failed to generate share link")},
        {"stored link that is no address", [](SharingDocuments&, SharingResources& r) {
             // This link exists, so nothing has to be created. It must still be refused before it
             // reaches the clipboard, with the same log message as a failed creation.
             r.Latest = Record({}, QStringLiteral("not a link"));
         },
         [](ShareViewModel& m) { auto copying = m.DoGenerateLink(); }, QStringLiteral("Failed to generate share link")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A new capture for each case keeps a message logged by an earlier one from satisfying the
        // check.
        LogCapture logging;
        documents = std::make_shared<SharingDocuments>();
        resources = std::make_shared<SharingResources>();
        clipboard = std::make_shared<SharingClipboard>();
        // The plain record is set before Break, so the last case can put its own in place of it.
        resources->Latest = Record({});
        c.Break(*documents, *resources);
        auto viewModel = Make();
        c.Act(*viewModel);
        EXPECT_TRUE(logging.Text().contains(c.Logged));
        EXPECT_FALSE(viewModel->ErrorText().isEmpty());
        // A failed action must leave nothing on the clipboard, show no copied notice and reset
        // both busy flags, so the dialog can be used again.
        EXPECT_TRUE(clipboard->Texts.isEmpty());
        EXPECT_FALSE(viewModel->LinkCopied());
        EXPECT_FALSE(viewModel->Sending());
        EXPECT_FALSE(viewModel->GeneratingLink());
    }
}

TEST_F(ShareViewModelTest, ADocumentThatCannotBeLoadedIsSaid)
{
    // The record fails to load but the thumbnail does not, so one failed part must not throw away
    // the other.
    resources->FailLatest = true;
    auto viewModel = Make();
    EXPECT_FALSE(viewModel->ErrorText().isEmpty());
    EXPECT_FALSE(viewModel->Thumbnail().isNull()) << "what loaded stays";
}

TEST_F(ShareViewModelTest, ADocumentWithoutAThumbnailStillLoads)
{
    // The reverse case: the picture is missing but the record loads. This is not an error for the
    // user, and the link settings are still offered because they depend on the record.
    resources->NoThumbnail = true;
    resources->Latest = Record({}, QStringLiteral("https://share.example/l/reader"));
    auto viewModel = Make();
    EXPECT_TRUE(viewModel->ErrorText().isEmpty()) << viewModel->ErrorText().toStdString();
    EXPECT_TRUE(viewModel->Thumbnail().isNull());
    EXPECT_TRUE(viewModel->Document().has_value());
    EXPECT_TRUE(viewModel->ShowLinkSettings()) << "the document's link is known";
}

} // namespace share_view_model_test
