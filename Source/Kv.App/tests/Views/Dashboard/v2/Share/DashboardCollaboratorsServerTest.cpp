/*
 * Takes one document through an invitation and a removal and watches the listed entry's user count
 * go 0, 1, 0. A share view model sends the invitation, BobDocuments takes it up, and a
 * collaborators row then takes Bob off again. Both view models work on the fixture's Documents and
 * share the same fake resources and repository. The order matters: the document is seeded before
 * the home screen starts, and the fake resources get their record before the share view model
 * initializes.
 */
#include "Views/Dashboard/v2/DashboardServerFixture.h"
#include "Views/Dashboard/v2/Share/SharingFakes.h"

#include "Kv.App/Views/Dashboard/v2/Collaborators/UserViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"

#include <QJsonObject>

#include <gtest/gtest.h>

// The home screen entry's collaborator count follows the share and
// collaborators pages through the cache.
namespace dashboard_collaborators_server_test {

using namespace Kestrova;
using namespace Kestrova::Testing::Sharing;
using Views::Dashboard::v2::Collaborators::UserViewModel;
using Views::Dashboard::v2::Share::ShareViewModel;

class DashboardCollaboratorsServerTest : public Testing::Dashboard::DashboardServerFixture
{
protected:
    static bool Counts(const Entry& entry, int count) { return entry->UserCount() == count; }

    std::shared_ptr<SharingResources> sharing = std::make_shared<SharingResources>();
    std::shared_ptr<SharingRepository> repository = std::make_shared<SharingRepository>();
    std::shared_ptr<SharingClipboard> clipboard = std::make_shared<SharingClipboard>();
    std::shared_ptr<SharingModals> modals = std::make_shared<SharingModals>();
    std::shared_ptr<SharingUIThread> uiThread = std::make_shared<SharingUIThread>();
};

TEST_F(DashboardCollaboratorsServerTest, AnAcceptedInviteAndARemovalMoveTheCount)
{
    const QString id = SeedDocument();
    StartHome();
    ASSERT_TRUE(EntryHolds(id, [](const Entry& entry) { return Counts(entry, 0); }));

    // The fake resources hold the record in Latest, so the service's current one is put there
    // before Initialize runs.
    sharing->Latest = Wait(Documents->GetDocument(id));
    auto share = std::make_shared<ShareViewModel>(Documents, sharing, repository, clipboard, modals, uiThread, Listed(id)->MetadataDto());
    Wait(share->Initialize());
    share->SetCurrentEmail(QStringLiteral("bob@example.test"));
    Wait(share->DoSendInvite());
    ASSERT_TRUE(share->ErrorText().isEmpty()) << share->ErrorText().toStdString();
    // The stored invitations form an object keyed by id, so its single key is what AcceptInvite
    // takes.
    const QStringList invitations = StoredState().value(QStringLiteral("invitations")).toObject().keys();
    ASSERT_EQ(invitations.size(), 1);
    // Only Bob taking the invitation up makes him a collaborator.
    EXPECT_EQ(Wait(BobDocuments->AcceptInvite(invitations[0])), id);
    EXPECT_TRUE(EntryHolds(id, [](const Entry& entry) { return Counts(entry, 1); })) << Listed(id)->UserCount();

    auto cloud = std::make_shared<SharingCloudState>(AdaId());
    auto row = UserViewModel::Create(Documents, cloud, repository, sharing, uiThread,
                                     Person(BobId(), Cloud::Enumerations::UserRole::Collaborator), true, id);
    // Index 2 is the choice that ends Bob's access, as the count below falls from 1 to 0. The work
    // goes on after the setter returns, hence the wait on IsLoading.
    row->SetSelectedUserRoleIndex(2);
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return !row->IsLoading(); }, 20000));
    ASSERT_TRUE(row->ErrorText().isEmpty()) << row->ErrorText().toStdString();
    EXPECT_TRUE(EntryHolds(id, [](const Entry& entry) { return Counts(entry, 0); })) << Listed(id)->UserCount();
}

} // namespace dashboard_collaborators_server_test
