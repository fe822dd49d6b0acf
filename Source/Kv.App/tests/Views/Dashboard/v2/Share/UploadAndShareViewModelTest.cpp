/*
 * Checks the upload page's view model without a view: which addresses it counts, when sending is
 * allowed, and what sending does to the modal.
 */
#include "Views/Dashboard/v2/Share/SharingFakes.h"

#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareViewModel.h"

#include <gtest/gtest.h>

namespace upload_and_share_view_model_test {

using namespace Kestrova::Testing::Sharing;
using Kestrova::Views::Dashboard::v2::Share::UploadAndShareViewModel;

TEST(UploadAndShareViewModelTest, ATypedAddressEnablesSendAndSendingClosesThePage)
{
    auto modals = std::make_shared<SharingModals>();
    UploadAndShareViewModel viewModel(modals, QStringLiteral("Notes.pdf"), QImage());
    EXPECT_EQ(viewModel.SelectedRoleIndex(), 1);
    EXPECT_EQ(viewModel.SelectedRole(), UserRole::Collaborator) << "Collaborator first";
    EXPECT_FALSE(viewModel.SendInviteCommand.CanExecute(QVariant()));
    int refreshed = 0;
    auto connection = viewModel.SendInviteCommand.CanExecuteChanged.Subscribe([&refreshed] { ++refreshed; });
    viewModel.SetCurrentEmail(QStringLiteral("anna@example.com"));
    EXPECT_TRUE(viewModel.SendInviteCommand.CanExecute(QVariant()));
    // The text still being typed counts as an address although the list is empty.
    EXPECT_EQ(viewModel.AllEmails(), QStringList{QStringLiteral("anna@example.com")});
    viewModel.EmailList().Add(QStringLiteral("nobody"));
    // The count starts at the subscription: one refresh from the typed text and one from the list
    // make 2, and further ones are allowed.
    EXPECT_GE(refreshed, 2) << "the typed text and the list both refresh the command";
    // The list entry is not an address and drops out, while the typed one stays.
    EXPECT_EQ(viewModel.ValidEmails(), QStringList{QStringLiteral("anna@example.com")});
    EXPECT_FALSE(viewModel.ClosedBySendingInvite()) << "closing without send leaves it false";
    viewModel.SendInviteCommand.Execute(QVariant());
    EXPECT_TRUE(viewModel.ClosedBySendingInvite());
    EXPECT_EQ(modals->Closed, 1);
}

} // namespace upload_and_share_view_model_test
