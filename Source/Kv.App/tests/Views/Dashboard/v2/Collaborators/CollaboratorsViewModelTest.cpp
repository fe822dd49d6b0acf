/*
 * Drives a CollaboratorsViewModel against fakes and checks the rows it exposes, who counts as the
 * owner and what inviting opens. Make hands the fixture's shared fakes to the view model, so a
 * test feeds it by pushing records through repository and reads the effects from downloads and
 * modals. Make has to come before the first push, because the loading state is checked while
 * nothing has arrived.
 */
#include "Views/Dashboard/v2/Share/SharingFakes.h"

#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsViewModel.h"

#include <gtest/gtest.h>

namespace collaborators_view_model_test {

using namespace Kestrova::Testing::Sharing;
using Kestrova::Views::Dashboard::v2::Collaborators::CollaboratorsViewModel;

class CollaboratorsViewModelTest : public ::testing::Test
{
protected:
    std::shared_ptr<CollaboratorsViewModel> Make(const QString& ownerId)
    {
        auto viewModel = std::make_shared<CollaboratorsViewModel>(documents, downloads, repository, resources, modals,
                                                                  uiThread, cloud, Metadata(ownerId), QImage());
        // The result of Initialize is held only until Make returns and nobody waits for it, so a
        // test sees whatever state has been reached by then.
        auto starting = viewModel->Initialize();
        return viewModel;
    }
    QStringList Ids(const CollaboratorsViewModel& viewModel) const
    {
        QStringList ids;
        for (const auto& row : viewModel.UserList())
            ids.append(row->Id());
        return ids;
    }

    std::shared_ptr<SharingDocuments> documents = std::make_shared<SharingDocuments>();
    std::shared_ptr<SharingDownloads> downloads = std::make_shared<SharingDownloads>();
    std::shared_ptr<SharingRepository> repository = std::make_shared<SharingRepository>();
    std::shared_ptr<SharingResources> resources = std::make_shared<SharingResources>();
    std::shared_ptr<SharingModals> modals = std::make_shared<SharingModals>();
    std::shared_ptr<SharingUIThread> uiThread = std::make_shared<SharingUIThread>();
    std::shared_ptr<SharingCloudState> cloud = std::make_shared<SharingCloudState>(QStringLiteral("me"));
};

TEST_F(CollaboratorsViewModelTest, RowsFollowTheCacheRecordKeepingTheirOrder)
{
    auto viewModel = Make(QStringLiteral("me"));
    EXPECT_TRUE(viewModel->IsLoadingUsers()) << "nothing cached yet";
    ASSERT_EQ(downloads->Registered.size(), 1);
    EXPECT_EQ(downloads->Registered[0].DocumentId, QStringLiteral("doc-1"));
    repository->Push(Record({Person("me", UserRole::Owner), Person("b", UserRole::Reader), Person("c", UserRole::Collaborator)}));
    EXPECT_FALSE(viewModel->IsLoadingUsers());
    EXPECT_EQ(Ids(*viewModel), (QStringList{"me", "b", "c"}));
    // Holding the pointer lets the later check tell an updated row from a new row with the same
    // id.
    const auto c = viewModel->UserList()[2];
    // b is missing here and goes. me and c keep their earlier places although this record lists
    // them the other way round, and d is new, so it lands last.
    repository->Push(Record({Person("d", UserRole::Reader), Person("c", UserRole::Reader), Person("me", UserRole::Owner)}));
    EXPECT_EQ(Ids(*viewModel), (QStringList{"me", "c", "d"})) << "one dropped, one appended, order of first sight";
    EXPECT_EQ(viewModel->UserList()[1], c) << "the row stays";
    EXPECT_EQ(c->Role(), UserRole::Reader);
    viewModel->Dispose();
    EXPECT_EQ(downloads->Released, 1);
    // An empty record would drop all three rows if the view model still listened, so a count of 3
    // shows that Dispose ended the subscription.
    repository->Push(Record({}));
    EXPECT_EQ(viewModel->UserList().Count(), 3) << "no longer followed";
}

TEST_F(CollaboratorsViewModelTest, OnlyTheOwnerInvitesThroughTheShareDialog)
{
    struct Case
    {
        QString OwnerId;
        bool IsOwner;
    };
    for (const Case& c : {Case{"me", true}, Case{"someone-else", false}}) {
        SCOPED_TRACE(c.OwnerId.toStdString());
        auto viewModel = Make(c.OwnerId);
        EXPECT_EQ(viewModel->IsOwner(), c.IsOwner);
    }
    auto viewModel = Make(QStringLiteral("me"));
    viewModel->InviteCommand.Execute(QVariant());
    // The fake logs the dialog with its document id, the same doc-1 that was registered for
    // download.
    EXPECT_EQ(modals->Shown, QStringList{QStringLiteral("share:doc-1")});
}

} // namespace collaborators_view_model_test
