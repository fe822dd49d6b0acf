/*
 * Checks a single collaborator row: the name it shows, when its role can be edited, and what
 * picking an entry sends out. Picking goes through SetSelectedUserRoleIndex and ends up in the
 * change logs of documents and repository, while SetUserRole stands for a role arriving from the
 * cache and sends nothing. The fixture shares one set of fakes among the rows of a test, so the
 * logs add up across steps.
 */
#include "Views/Dashboard/v2/Share/SharingFakes.h"

#include "Kv.App/Views/Dashboard/v2/Collaborators/UserViewModel.h"

#include <gtest/gtest.h>

namespace user_view_model_test {

using namespace Kestrova::Testing::Sharing;
using Kestrova::Views::Dashboard::v2::Collaborators::UserViewModel;

class UserViewModelTest : public ::testing::Test
{
protected:
    // Runs before the test body, so the strings are in place before a row builds its texts.
    UserViewModelTest() { Kestrova::Testing::UseAppStrings(); }

    // isOwner tells whether the viewer owns the document, not whether this person does: a
    // Collaborator row is made with true when the owner looks at it.
    std::shared_ptr<UserViewModel> Make(DocumentUserDto person, bool isOwner)
    {
        return UserViewModel::Create(documents, cloud, repository, resources, uiThread, std::move(person), isOwner,
                                     QStringLiteral("doc-1"));
    }

    std::shared_ptr<SharingDocuments> documents = std::make_shared<SharingDocuments>();
    std::shared_ptr<SharingRepository> repository = std::make_shared<SharingRepository>();
    std::shared_ptr<SharingResources> resources = std::make_shared<SharingResources>();
    std::shared_ptr<SharingUIThread> uiThread = std::make_shared<SharingUIThread>();
    std::shared_ptr<SharingCloudState> cloud = std::make_shared<SharingCloudState>(QStringLiteral("me"));
};

TEST_F(UserViewModelTest, NamesAndEditingFollowWhoIsLookingAndWhetherOnline)
{
    struct Case
    {
        const char* What;
        QString Id;
        UserRole Role;
        bool IsOwner;
        QString Name;
        bool Editable;
        int Index;
    };
    // Another person's name keeps a trailing space where the viewer's own row has "(You)". Owner
    // gives index 0, the same as Reader, and Collaborator gives 1.
    const Case cases[] = {
        {"the owner's own row", "me", UserRole::Owner, true, "Grace Hopper (You)", false, 0},
        {"another person, seen by the owner", "b", UserRole::Collaborator, true, "Grace Hopper ", true, 1},
        {"another person, seen by a reader", "b", UserRole::Reader, false, "Grace Hopper ", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto row = Make(Person(c.Id, c.Role), c.IsOwner);
        EXPECT_EQ(row->Name(), c.Name);
        EXPECT_EQ(row->IsUserRoleEditable(), c.Editable);
        EXPECT_EQ(row->CanChangeUserRole(), c.Editable);
        EXPECT_EQ(row->SelectedUserRoleIndex(), c.Index);
        EXPECT_EQ(row->UserRoles().size(), 3);
    }
    auto row = Make(Person("b", UserRole::Reader), true);
    cloud->GoOffline();
    EXPECT_FALSE(row->IsUserRoleEditable()) << "offline, the drop-down turns into the role text";
    EXPECT_FALSE(row->CanChangeUserRole());
}

TEST_F(UserViewModelTest, ChoosingAnEntryChangesTheRoleOrRemovesThePersonAndTheSameRoleDoesNothing)
{
    auto row = Make(Person("b", UserRole::Reader), true);
    row->SetSelectedUserRoleIndex(0);
    EXPECT_TRUE(documents->Changes.isEmpty()) << "the role the person has";
    // Moving from entry 0 to entry 1 is a real change, so the service and the repository each log
    // it exactly once.
    row->SetSelectedUserRoleIndex(1);
    EXPECT_EQ(documents->Changes, QStringList{QStringLiteral("doc-1/b=1")});
    EXPECT_EQ(repository->Changes, QStringList{QStringLiteral("doc-1/b=1")});
    EXPECT_FALSE(row->IsLoading());
    EXPECT_EQ(row->Role(), UserRole::Reader) << "follows the cache's record, not the choice";
    // Plays the part of the cache's record arriving. The index moves to 1, yet the log keeps its
    // single entry, so an incoming role is not sent back out.
    row->SetUserRole(UserRole::Collaborator);
    EXPECT_EQ(row->SelectedUserRoleIndex(), 1);
    EXPECT_EQ(documents->Changes.size(), 1) << "a role set from the record calls nothing";
    // The third entry is not a role: picking it removes the person, and both logs end with
    // "removed".
    row->SetSelectedUserRoleIndex(2);
    EXPECT_EQ(documents->Changes.last(), QStringLiteral("doc-1/b=removed"));
    EXPECT_EQ(repository->Changes.last(), QStringLiteral("doc-1/b=removed"));
}

TEST_F(UserViewModelTest, AFailedChangeGoesBackToTheRecordsRoleAndSaysSo)
{
    LogCapture logging;
    documents->FailUsers = true;
    auto row = Make(Person("b", UserRole::Reader), true);
    // Index 1 fails as a role change and index 2 as a removal. Both rounds use the same row, so
    // the second also shows that the row still works after a failure.
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        row->SetSelectedUserRoleIndex(index);
        EXPECT_EQ(row->SelectedUserRoleIndex(), 0) << "back on Reader";
        EXPECT_FALSE(row->IsLoading());
        EXPECT_TRUE(row->CanChangeUserRole());
        EXPECT_FALSE(row->ErrorText().isEmpty());
    }
    // The repository is left untouched when the service call fails, so the cache does not get
    // ahead of the cloud.
    EXPECT_TRUE(repository->Changes.isEmpty());
    // This message belongs to the removal round, index 2.
    EXPECT_TRUE(logging.Text().contains(QStringLiteral("Failed to delete user")));
}

} // namespace user_view_model_test
