/*
 * Checks the link settings view model against in-memory fakes, with time moved by hand through a
 * virtual clock. A test first prepares the fakes, above all the record in resources->Latest, and
 * then calls Make, which builds the view model from the fixture's current pointers and starts
 * loading at once. Copies are checked through the clipboard's texts and the notices, revokes
 * through the dialog's questions, the service's calls and the stored record. Results are read
 * straight after a call with no waiting, which relies on the fakes finishing their work within it.
 */
#include "Views/Dashboard/v2/Share/SharingFakes.h"

#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsViewModel.h"

#include <gtest/gtest.h>

#include <chrono>

namespace share_link_settings_view_model_test {

using namespace Kestrova::Testing::Sharing;
using Kestrova::Views::Dashboard::v2::Share::ShareLinkSettingsViewModel;
using namespace std::chrono_literals;

class ShareLinkSettingsViewModelTest : public ::testing::Test
{
protected:
    // The revoke test compares dialog texts such as "Revoke Link?", so the app's strings have to
    // be in place before a view model is made.
    ShareLinkSettingsViewModelTest() { Kestrova::Testing::UseAppStrings(); }

    std::shared_ptr<ShareLinkSettingsViewModel> Make(UserRole role = UserRole::Owner)
    {
        auto viewModel = std::make_shared<ShareLinkSettingsViewModel>(
            resources, documents, repository, clipboard, dialogs, cloud, uiThread, Metadata(QStringLiteral("me"), role));
        // The returned task is held in a local and not awaited. The tests read loaded values right
        // after Make, so loading must be complete when Initialize returns.
        auto starting = viewModel->Initialize();
        return viewModel;
    }

    // Declared first, so it is constructed before the fakes and destroyed after them.
    VirtualClock clock;
    std::shared_ptr<SharingDocuments> documents = std::make_shared<SharingDocuments>();
    std::shared_ptr<SharingResources> resources = std::make_shared<SharingResources>();
    std::shared_ptr<SharingRepository> repository = std::make_shared<SharingRepository>();
    std::shared_ptr<SharingClipboard> clipboard = std::make_shared<SharingClipboard>();
    std::shared_ptr<SharingDialogs> dialogs = std::make_shared<SharingDialogs>();
    // The id "me" is also the one Make puts into the metadata. A record has to contain a person
    // with this id for the user's name and profile to be found.
    std::shared_ptr<SharingCloudState> cloud = std::make_shared<SharingCloudState>(QStringLiteral("me"));
    std::shared_ptr<SharingUIThread> uiThread = std::make_shared<SharingUIThread>();
};

TEST_F(ShareLinkSettingsViewModelTest, OnlyAReaderLinkEnablesOnlyItsCopy)
{
    resources->Latest = Record({Person(QStringLiteral("me"), UserRole::Owner)}, QStringLiteral("https://share.example/r"));
    auto viewModel = Make();
    EXPECT_EQ(viewModel->ReaderLink(), QStringLiteral("https://share.example/r"));
    EXPECT_TRUE(viewModel->CollaboratorLink().isEmpty());
    EXPECT_TRUE(viewModel->CopyReaderLink.CanExecute(QVariant()));
    EXPECT_FALSE(viewModel->CopyCollaboratorLink.CanExecute(QVariant()));
    EXPECT_EQ(viewModel->UserName(), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(viewModel->UserEmail(), QStringLiteral("ada@example.com"));
    // Comparing the whole list shows that the profile was asked for once, and for the signed-in
    // user.
    EXPECT_EQ(resources->ProfilesAsked, QStringList{QStringLiteral("me")});
}

// The reader link is copied at 0 s and 1 s, the collaborator link at 2 s. The first copy's 1.5 s
// would be over at 1.5 s, so a notice still up at 2.499 s shows that the second copy started the
// time anew. It goes at 2.5 s, and the other link's notice at 3.5 s.
TEST_F(ShareLinkSettingsViewModelTest, EachLinksNoticeLastsASecondAndAHalfAfterItsLatestCopy)
{
    resources->Latest = Record({}, QStringLiteral("https://share.example/r"), QStringLiteral("https://share.example/c"));
    auto viewModel = Make();
    viewModel->DoCopyReaderLink();
    clock.Time->Advance(1s);
    viewModel->DoCopyReaderLink();
    EXPECT_EQ(clipboard->Texts, (QStringList{"https://share.example/r", "https://share.example/r"}));
    EXPECT_FALSE(viewModel->CollaboratorLinkCopied());
    clock.Time->Advance(1s);
    viewModel->DoCopyCollaboratorLink();
    clock.Time->Advance(499ms);
    EXPECT_TRUE(viewModel->ReaderLinkCopied()) << "2.5 s after the first copy";
    clock.Time->Advance(1ms);
    EXPECT_FALSE(viewModel->ReaderLinkCopied()) << "1.5 s after the second copy";
    EXPECT_TRUE(viewModel->CollaboratorLinkCopied()) << "the other link's notice goes its own way";
    clock.Time->Advance(1s);
    EXPECT_FALSE(viewModel->CollaboratorLinkCopied());
}

TEST_F(ShareLinkSettingsViewModelTest, EachRevokeAnswerCallsTheServiceAsItSaysAndStoresTheRecord)
{
    struct Case
    {
        const char* What;
        // No value stands for cancel, false for revoking the link alone and true for revoking its
        // users as well. The given value must reach the service unchanged.
        std::optional<bool> Answer;
        UserRole Role;
        bool Called;
    };
    const Case cases[] = {
        {"cancel", std::nullopt, UserRole::Reader, false},
        {"just the link", false, UserRole::Reader, true},
        {"the link and its users", true, UserRole::Collaborator, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Fresh fakes let the counts of questions, calls and stored records start at zero for each
        // case. They have to be replaced before Make, which hands the current pointers to the view
        // model.
        documents = std::make_shared<SharingDocuments>();
        repository = std::make_shared<SharingRepository>();
        dialogs = std::make_shared<SharingDialogs>();
        dialogs->ThreeButtonAnswer = c.Answer;
        resources->Latest = Record({}, QStringLiteral("https://share.example/r"), QStringLiteral("https://share.example/c"));
        auto viewModel = Make();
        auto revoking = viewModel->RevokeLink(c.Role);
        ASSERT_EQ(dialogs->Questions.size(), 1);
        EXPECT_EQ(dialogs->Questions[0][0], QStringLiteral("Revoke Link?"));
        // mid(2) skips the title and the entry after it, leaving the three button labels in their
        // order.
        EXPECT_EQ(dialogs->Questions[0].mid(2), (QStringList{"Revoke Link and Users", "Revoke just the Link", "Cancel"}));
        if (!c.Called) {
            EXPECT_TRUE(documents->Revoked.isEmpty());
            EXPECT_TRUE(repository->Stored.isEmpty());
            EXPECT_FALSE(viewModel->ReaderLink().isEmpty());
            continue;
        }
        ASSERT_EQ(documents->Revoked.size(), 1);
        EXPECT_EQ(documents->Revoked[0].first, c.Role);
        EXPECT_EQ(documents->Revoked[0].second, *c.Answer);
        // One flag drives both sides: revoking Reader must empty the reader link and keep the
        // collaborator link, and revoking Collaborator the reverse. The stored record has to agree
        // with the view model.
        const bool reader = c.Role == UserRole::Reader;
        EXPECT_EQ(viewModel->ReaderLink().isEmpty(), reader);
        EXPECT_EQ(viewModel->CollaboratorLink().isEmpty(), !reader);
        ASSERT_EQ(repository->Stored.size(), 1);
        ASSERT_TRUE(repository->Stored[0].ShareLinks.has_value());
        EXPECT_EQ(repository->Stored[0].ShareLinks->Reader.isEmpty(), reader);
        EXPECT_EQ(repository->Stored[0].ShareLinks->Collaborator.isEmpty(), !reader);
        EXPECT_EQ(viewModel->CopyReaderLink.CanExecute(QVariant()), !reader);
    }
}

TEST_F(ShareLinkSettingsViewModelTest, AFailedRevokeKeepsTheLinkAndSaysSo)
{
    LogCapture logging;
    // The answer is a real choice and not a cancel, so the revoke gets as far as the service,
    // where FailLinks makes it fail.
    dialogs->ThreeButtonAnswer = false;
    documents->FailLinks = true;
    resources->Latest = Record({}, QStringLiteral("https://share.example/r"));
    auto viewModel = Make();
    auto revoking = viewModel->RevokeLink(UserRole::Reader);
    EXPECT_EQ(viewModel->ReaderLink(), QStringLiteral("https://share.example/r"));
    EXPECT_TRUE(repository->Stored.isEmpty());
    EXPECT_FALSE(viewModel->ErrorText().isEmpty());
    EXPECT_TRUE(logging.Text().contains(QStringLiteral("Failed to revoke share link")));
}

TEST_F(ShareLinkSettingsViewModelTest, ANonOwnerCopiesButCannotRevoke)
{
    // The permission message is logged while Make runs, so the capture has to exist before that.
    LogCapture logging;
    dialogs->ThreeButtonAnswer = true;
    resources->Latest = Record({}, QStringLiteral("https://share.example/r"));
    auto viewModel = Make(UserRole::Collaborator);
    EXPECT_TRUE(logging.Text().contains(QStringLiteral("Share link modal created without necessary permissions")));
    EXPECT_TRUE(viewModel->CopyReaderLink.CanExecute(QVariant()));
    EXPECT_FALSE(viewModel->RevokeReaderLinkCommand.CanExecute(QVariant()));
    EXPECT_FALSE(viewModel->RevokeCollaboratorLinkCommand.CanExecute(QVariant()));
    // Calls the method directly, past the disabled commands. An answer was prepared above, so the
    // empty question list shows that the role stops the revoke before the dialog is asked.
    auto revoking = viewModel->RevokeLink(UserRole::Reader);
    EXPECT_TRUE(dialogs->Questions.isEmpty());
    EXPECT_TRUE(documents->Revoked.isEmpty());
}

TEST_F(ShareLinkSettingsViewModelTest, AUserMissingFromTheDocumentGetsThePageWithoutAPicture)
{
    LogCapture logging;
    // The record holds one person whose id is not "me", so no user matches and no profile is asked
    // for, yet the link still loads.
    resources->Latest = Record({Person(QStringLiteral("someone-else"), UserRole::Owner)}, QStringLiteral("https://share.example/r"));
    auto viewModel = Make();
    EXPECT_TRUE(resources->ProfilesAsked.isEmpty());
    EXPECT_TRUE(viewModel->UserProfile().isNull());
    EXPECT_EQ(viewModel->ReaderLink(), QStringLiteral("https://share.example/r"));
    EXPECT_TRUE(logging.Text().contains(QStringLiteral("Could not find matching document user for share link")));
}

} // namespace share_link_settings_view_model_test
