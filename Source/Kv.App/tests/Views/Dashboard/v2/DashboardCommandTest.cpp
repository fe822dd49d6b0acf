/*
 * Executes the commands of a DashboardViewModel and reads what they did from the fakes in
 * HomeFixture: settings, launched pages, dialogs, modals and uploads. Each test sets up files and
 * answers on the fixture first, then calls MakeLoaded for the view model and executes commands on
 * it. The later tests also follow the multi-selection, which a bulk action ends once it goes
 * ahead.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <gtest/gtest.h>

namespace dashboard_command_test {

using namespace Kestrova::Testing::DashboardHome;
namespace Keys = Kestrova::AppData::Settings::Keys;

TEST(DashboardCommandTest, OnboardingAndPromotion)
{
    HomeFixture home;
    // The launched page expected below starts with this base, followed by the pdf/ios path and the
    // campaign query.
    home.Settings->Set(DashboardViewModel::MakerSiteAddress, QStringLiteral("https://maker.invalid/"));
    auto viewModel = home.MakeLoaded();
    // Hiding affects only the current view and leaves the setting alone; the remove command is the
    // one that writes the setting.
    viewModel->HideOnboardingViewCommand.Execute(QVariant());
    EXPECT_FALSE(viewModel->IsOnboardingViewShown());
    EXPECT_FALSE(home.Settings->Get(Keys::IsDashboardOnboardingViewRemoved));
    viewModel->RemoveOnboardingViewCommand.Execute(QVariant());
    EXPECT_TRUE(home.Settings->Get(Keys::IsDashboardOnboardingViewRemoved));

    viewModel->PromoLearnMoreCommand.Execute(QVariant());
    EXPECT_EQ(home.Navigation->Launched,
              QStringList{"https://maker.invalid/pdf/ios?utm_source=KestrovaPDF&utm_medium=in-app&utm_campaign=ioslaunchbanner-learnmore-uwp"});
    // Following the link does not count as dismissing, so the banner stays until its own command
    // runs.
    EXPECT_TRUE(viewModel->IsPromoBannerVisible());
    viewModel->DismissPromoCommand.Execute(QVariant());
    EXPECT_FALSE(viewModel->IsPromoBannerVisible());
    EXPECT_TRUE(home.Settings->Get(Keys::IsDashboardIosPromoBannerDismissed));
    EXPECT_EQ(home.Campaign->Banners, (QList<int>{0, 1}));
    // A base with a file scheme gives an empty page, so such a setting leaves nothing to launch.
    EXPECT_TRUE(DashboardViewModel::PromoPage(QStringLiteral("file:///etc")).isEmpty());
}

TEST(DashboardCommandTest, UploadWithACancelledPickerAddsNothingAndSettingsOpenTheAccount)
{
    HomeFixture home;
    auto viewModel = home.MakeLoaded();
    // Picked was left unset, so the picker comes back without a file. It was still opened, as the
    // logged file type shows, but no upload starts.
    viewModel->UploadCloudFileCommand.Execute(QVariant());
    EXPECT_TRUE(home.Uploaded.isEmpty());
    EXPECT_EQ(home.Status->UploadOperationsList()->Count(), 0);
    EXPECT_EQ(home.FileSystem->BrowsedTypes, QStringList{".pdf"});
    viewModel->SettingsCommand.Execute(QVariant());
    EXPECT_EQ(home.Modals->Log, QStringList{"settings 1"});
}

TEST(DashboardCommandTest, UploadAndShareSharesTheArrivedDocument)
{
    HomeFixture home;
    auto cloud = home.AddCloud(QStringLiteral("new"));
    // Only the path is given here; the test writes no such file to disk.
    home.FileSystem->Picked = std::make_shared<Kestrova::Shared::Services::Storage::FileWrapper>(
        home.Folder.filePath(QStringLiteral("Report.pdf")), Kestrova::Shared::Services::Storage::StorageType::External);
    // The upload will report the id of the cloud document added above. The share dialog must then
    // open for that id, not for the file name.
    home.UploadedId = QStringLiteral("new");
    auto viewModel = home.MakeLoaded();
    viewModel->UploadNShareCloudFileCommand.Execute(QVariant());
    EXPECT_EQ(home.Uploaded, QStringList{"Report.pdf"});
    EXPECT_EQ(home.Status->UploadOperationsList()->Count(), 1);
    EXPECT_EQ(home.Modals->Log, QStringList{"share new"});
}

TEST(DashboardCommandTest, BulkActionsEndTheMultiSelection)
{
    HomeFixture home;
    auto a = home.AddFile(QStringLiteral("a"), true);
    auto b = home.AddFile(QStringLiteral("b"), true);
    // One of the two files refuses deletion, yet the question is still asked and confirming it
    // still ends the whole selection.
    b->DeleteAllowed = false;
    auto viewModel = home.MakeLoaded();
    // The ASSERT inside returns from the lambda only, not from the test, so a failed selection is
    // reported and the test carries on.
    auto selectBoth = [&] {
        viewModel->StartMultiSelect(viewModel->Files()[0]);
        viewModel->StartMultiSelect(viewModel->Files()[1]);
        ASSERT_EQ(viewModel->SelectedFiles().Count(), 2);
    };
    selectBoth();
    home.Dialogs->Answer = false;
    viewModel->DeleteMultipleFilesCommand.Execute(QVariant());
    EXPECT_EQ(home.Dialogs->Questions, QStringList{"Delete?|The document will be deleted for you and everyone it is shared with.|Delete|Cancel"});
    EXPECT_EQ(viewModel->SelectedFiles().Count(), 2) << "declining keeps the selection";
    home.Dialogs->Answer = true;
    viewModel->DeleteMultipleFilesCommand.Execute(QVariant());
    EXPECT_EQ(viewModel->SelectedFiles().Count(), 0);
    EXPECT_FALSE(viewModel->IsMultiSelect());

    // Each of these commands ends the selection without a question, so both files have to be
    // selected again for every round.
    for (auto* command : {&viewModel->OpenMultipleFilesCommand, &viewModel->UploadMultipleFilesCommand,
                          &viewModel->DownloadMultipleFilesCommand}) {
        selectBoth();
        command->Execute(QVariant());
        EXPECT_EQ(viewModel->SelectedFiles().Count(), 0);
        EXPECT_FALSE(viewModel->IsMultiSelect());
    }
}

TEST(DashboardCommandTest, AMixedBulkDeleteDoesNothing)
{
    HomeFixture home;
    home.AddFile(QStringLiteral("a"), true);
    // The flag differs from the one for a, and that makes the selection mixed; the bulk test above
    // passes true for both.
    home.AddFile(QStringLiteral("b"), false);
    auto viewModel = home.MakeLoaded();
    viewModel->StartMultiSelect(viewModel->Files()[0]);
    viewModel->StartMultiSelect(viewModel->Files()[1]);
    viewModel->DeleteMultipleFilesCommand.Execute(QVariant());
    // The delete stops before the question, and the selection is kept as it was.
    EXPECT_TRUE(home.Dialogs->Questions.isEmpty());
    EXPECT_EQ(viewModel->SelectedFiles().Count(), 2);
}

} // namespace dashboard_command_test
