/*
 * Runs the sharing view models against a live local service, so the tests can check the requests
 * sent and the state the service holds afterwards. What surrounds the service, such as the cache,
 * clipboard, dialogs and UI thread, is faked. A test seeds a document, copies the service's record
 * into the fake cache where a view model needs one, and acts through the view model. It then waits
 * for the task or the loading flag and checks the stored state along with what the fakes recorded.
 */
#include "CloudEndpointFixture.h"
#include "Views/Dashboard/v2/Share/SharingFakes.h"

#include "Kv.App/Views/Dashboard/v2/Collaborators/UserViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"

#include <QTest>

namespace sharing_against_server_test {

using namespace Kestrova;
using namespace Kestrova::Testing::Sharing;
using Kestrova::Cloud::Testing::CloudEndpointFixture;
using Views::Dashboard::v2::Collaborators::UserViewModel;
using Views::Dashboard::v2::Share::ShareLinkSettingsViewModel;
using Views::Dashboard::v2::Share::ShareViewModel;

// The sharing pages over the real document service and the reference
// service on 127.0.0.1, signed in as the owner, Ada.
class SharingAgainstServerTest : public CloudEndpointFixture
{
protected:
    // Metadata gives the id doc-1; the seeded id replaces it so that calls made from this metadata
    // name the document the service holds.
    DocumentMetaDataDto Listed(const QString& id) const
    {
        DocumentMetaDataDto metadata = Metadata(AdaId());
        metadata.Id = id;
        return metadata;
    }
    // The service's record as the cache would give it.
    void Refresh(const QString& id) { resources->Latest = Wait(Documents->GetDocument(id)); }

    std::shared_ptr<SharingResources> resources = std::make_shared<SharingResources>();
    std::shared_ptr<SharingRepository> repository = std::make_shared<SharingRepository>();
    std::shared_ptr<SharingClipboard> clipboard = std::make_shared<SharingClipboard>();
    std::shared_ptr<SharingModals> modals = std::make_shared<SharingModals>();
    std::shared_ptr<SharingDialogs> dialogs = std::make_shared<SharingDialogs>();
    std::shared_ptr<SharingUIThread> uiThread = std::make_shared<SharingUIThread>();
};

TEST_F(SharingAgainstServerTest, TwoInvitesAndAReaderLinkReachTheService)
{
    const QString id = SeedDocument();
    // Has to come before Initialize, since the fake cache would otherwise answer with no record.
    // It is a snapshot: later changes in the service do not show in it.
    Refresh(id);
    auto viewModel = std::make_shared<ShareViewModel>(Documents, resources, repository, clipboard, modals, uiThread, Listed(id));
    Wait(viewModel->Initialize());
    viewModel->EmailList().Add(QStringLiteral("bob@example.test"));
    // One address is in the list and the other is still in the entry field; DoSendInvite has to
    // send both.
    viewModel->SetCurrentEmail(QStringLiteral("carl@example.test"));
    Wait(viewModel->DoSendInvite());
    EXPECT_TRUE(viewModel->ErrorText().isEmpty()) << viewModel->ErrorText().toStdString();
    QStringList invited;
    for (const auto value : StoredState().value(QStringLiteral("invitations")).toObject()) {
        const QJsonObject invitation = value.toObject();
        EXPECT_EQ(invitation.value(QStringLiteral("role")).toString(), QStringLiteral("Collaborator"));
        invited.append(invitation.value(QStringLiteral("invitee")).toString());
    }
    // The invitations were read in the order of their JSON keys, so the addresses are sorted
    // before they are compared.
    invited.sort();
    EXPECT_EQ(invited, (QStringList{"bob@example.test", "carl@example.test"}));

    Wait(viewModel->DoGenerateLink());
    // An ASSERT, because Texts[0] below would be out of range on an empty list.
    ASSERT_EQ(clipboard->Texts.size(), 1);
    EXPECT_TRUE(clipboard->Texts[0].startsWith(Server->Url() + QStringLiteral("/share/"))) << clipboard->Texts[0].toStdString();
    EXPECT_TRUE(viewModel->ShowLinkSettings());
}

TEST_F(SharingAgainstServerTest, ALinkIsRevokedWithItsUsersAndTheRecordIsStored)
{
    const QString id = SeedDocument();
    const QUrl link = Wait(Documents->CreateLink(id, UserRole::Reader));
    Refresh(id);
    // As the cache holds it once the share dialog made the link.
    resources->Latest->ShareLinks = Cloud::Data::Document::ShareLinksDto{link.toString(), QString()};
    auto cloud = std::make_shared<SharingCloudState>(AdaId());
    auto viewModel = std::make_shared<ShareLinkSettingsViewModel>(resources, Documents, repository, clipboard, dialogs,
                                                                  cloud, uiThread, Listed(id));
    Wait(viewModel->Initialize());
    ASSERT_EQ(viewModel->ReaderLink(), link.toString());
    // The answer true becomes removeUsers=True in the request below. Comparing the whole list also
    // shows that just one DELETE was sent.
    dialogs->ThreeButtonAnswer = true;
    Wait(viewModel->RevokeLink(UserRole::Reader));
    EXPECT_EQ(Requests(QStringLiteral("DELETE")),
              QStringList{QStringLiteral("DELETE ") + Api1(QStringLiteral("/documents/%1/links/Reader/?removeUsers=True").arg(id))});
    EXPECT_TRUE(StoredState().value(QStringLiteral("links")).toObject().isEmpty());
    EXPECT_TRUE(viewModel->ReaderLink().isEmpty());
    // The fake's SetDocument and SetDocumentProperty both append to Stored, so a size of 1 means
    // the record was written once.
    ASSERT_EQ(repository->Stored.size(), 1);
    EXPECT_TRUE(repository->Stored[0].ShareLinks->Reader.isEmpty());
}

TEST_F(SharingAgainstServerTest, TheOwnerChangesARoleAndRevokesAPerson)
{
    const QString id = SeedDocument({{QStringLiteral("users"), QJsonObject{{BobId(), QStringLiteral("Reader")}}}});
    auto cloud = std::make_shared<SharingCloudState>(AdaId());
    auto row = UserViewModel::Create(Documents, cloud, repository, resources, uiThread, Person(BobId(), UserRole::Reader),
                                     true, id);
    // Bob was seeded as a reader, so index 1 is a real change. The test has no task to wait for
    // and watches IsLoading instead; qWaitFor tests its condition first, so the flag has to be up
    // before the setter returns.
    row->SetSelectedUserRoleIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !row->IsLoading(); }, 20000));
    EXPECT_TRUE(row->ErrorText().isEmpty()) << row->ErrorText().toStdString();
    EXPECT_EQ(StoredDocument(id).value(QStringLiteral("users")).toObject().value(BobId()).toString(),
              QStringLiteral("Collaborator"));
    EXPECT_EQ(repository->Changes, QStringList{id + u'/' + BobId() + QStringLiteral("=1")});

    // Index 2 stands for removal, not for a role: the user leaves the service's record. Changes
    // still holds the earlier =1 entry, hence last() below.
    row->SetSelectedUserRoleIndex(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !row->IsLoading(); }, 20000));
    EXPECT_FALSE(StoredDocument(id).value(QStringLiteral("users")).toObject().contains(BobId()));
    EXPECT_EQ(repository->Changes.last(), id + u'/' + BobId() + QStringLiteral("=removed"));
}

} // namespace sharing_against_server_test
