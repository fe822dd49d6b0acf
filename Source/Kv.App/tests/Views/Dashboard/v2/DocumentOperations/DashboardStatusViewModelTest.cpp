/*
 * Drives a dashboard strip with document operations and checks how it groups them, counts the
 * finished ones, enables its close command and reports whether it has content. Each test starts
 * from a fresh fixture in which the strip and the operations share one UI thread service.
 * Operations change state through the managers the tests hold, and the strip is read on the next
 * statement with no event loop run, so its updates must arrive synchronously.
 */
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

namespace dashboard_status_view_model_test {

using namespace Kestrova;
using Services::DocumentOperationManager;
using Services::DocumentOperationType;
using Views::Dashboard::v2::DocumentOperations::DashboardStatusViewModel;

class DashboardStatusViewModelTest : public ::testing::Test
{
protected:
    // Hands back the same manager the strip received, so a test can finish or flag it later and
    // watch the strip react.
    std::shared_ptr<DocumentOperationManager> Add(DocumentOperationType type, const QString& title)
    {
        auto m = std::make_shared<DocumentOperationManager>(ui, type, title);
        strip.AddOperationManager(m);
        return m;
    }

    // Must stay declared above strip: members initialise in declaration order, and strip's
    // initialiser reads this pointer.
    std::shared_ptr<Services::InlineUIThreadService> ui = std::make_shared<Services::InlineUIThreadService>();
    DashboardStatusViewModel strip{ui};
};

TEST_F(DashboardStatusViewModelTest, EachKindGoesToItsOwnGroup)
{
    for (const auto type : {DocumentOperationType::Uploading, DocumentOperationType::Exporting,
                            DocumentOperationType::Retrieving, DocumentOperationType::SendToDocBuilder})
        Add(type, QStringLiteral("a.pdf"));
    for (const auto& list : {strip.UploadOperationsList(), strip.ExportOperationsList(), strip.DownloadOperationsList(),
                             strip.SendToDocBuilderOperationsList()}) {
        // An assertion rather than an expectation, because the next line indexes element 0 and an
        // empty list must stop the test first.
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ(list->InProgress()[0]->Type(), list->Type());
    }
    // The loop only proves that each entry matches its own list, which two swapped lists would
    // also satisfy, so these lines pin lists to concrete kinds.
    EXPECT_EQ(strip.UploadOperationsList()->Type(), DocumentOperationType::Uploading);
    EXPECT_EQ(strip.DownloadOperationsList()->Type(), DocumentOperationType::Retrieving);
    EXPECT_TRUE(strip.HasContent());
    EXPECT_EQ(strip.CompletedCount(), 0);
}

TEST_F(DashboardStatusViewModelTest, AFinishedUploadEnablesTheCloseButton)
{
    int refreshes = 0;
    auto connection = strip.CloseCommand.CanExecuteChanged.Subscribe([&] { ++refreshes; });
    auto upload = Add(DocumentOperationType::Uploading, QStringLiteral("a.pdf"));
    EXPECT_FALSE(strip.CloseCommand.CanExecute(QVariant()));
    upload->SetOperationCompletedSuccessfully();
    EXPECT_EQ(strip.CompletedCount(), 1);
    EXPECT_TRUE(strip.CloseCommand.CanExecute(QVariant()));
    // Counting began before the upload was added, so only a lower bound is checked and extra
    // notifications are allowed.
    EXPECT_GE(refreshes, 1);
    EXPECT_TRUE(strip.HasContent());
}

TEST_F(DashboardStatusViewModelTest, CloseClearsTheFinishedAndKeepsTheRunning)
{
    auto running = Add(DocumentOperationType::Exporting, QStringLiteral("e.pdf"));
    auto one = Add(DocumentOperationType::Retrieving, QStringLiteral("d1.pdf"));
    auto two = Add(DocumentOperationType::Retrieving, QStringLiteral("d2.pdf"));
    one->SetOperationCompletedSuccessfully();
    // A failure counts as finished too: one success plus one failure gives the 2 expected below.
    two->SetOperationCompletedWithFailure(QStringLiteral("gone"));
    ASSERT_EQ(strip.CompletedCount(), 2);

    strip.CloseCommand.Execute(QVariant());
    EXPECT_EQ(strip.CompletedCount(), 0);
    EXPECT_FALSE(strip.CloseCommand.CanExecute(QVariant()));
    EXPECT_TRUE(strip.HasContent()) << "the export still runs";
    EXPECT_FALSE(strip.DownloadOperationsList()->IsAny());
    EXPECT_EQ(strip.ExportOperationsList()->Count(), 1);

    running->SetOperationCompletedSuccessfully();
    strip.CloseCommand.Execute(QVariant());
    EXPECT_FALSE(strip.HasContent()) << "nothing left: the host hides the strip";
}

TEST_F(DashboardStatusViewModelTest, AnOperationFlaggedForRemovalLeavesAtOnce)
{
    auto upload = Add(DocumentOperationType::Uploading, QStringLiteral("a.pdf"));
    upload->FlagForRemoval();
    EXPECT_FALSE(strip.UploadOperationsList()->IsAny());
    EXPECT_FALSE(strip.HasContent());
}

TEST_F(DashboardStatusViewModelTest, ADisposedStripNoLongerCounts)
{
    auto upload = Add(DocumentOperationType::Uploading, QStringLiteral("a.pdf"));
    // Disposal comes before completion, so the count stays at 0, while the upload already listed
    // still counts as content.
    strip.Dispose();
    upload->SetOperationCompletedSuccessfully();
    EXPECT_EQ(strip.CompletedCount(), 0);
    EXPECT_TRUE(strip.HasContent());
}

TEST_F(DashboardStatusViewModelTest, NullsAndUnknownKindsAreRefused)
{
    EXPECT_THROW(DashboardStatusViewModel(nullptr), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(strip.AddOperationManager(nullptr), Shared::Diagnostics::ArgumentNullException);
    // Built outside the throw check, so the exception has to come from adding the manager, not
    // from constructing it.
    auto odd = std::make_shared<DocumentOperationManager>(ui, static_cast<DocumentOperationType>(9), QStringLiteral("x"));
    EXPECT_THROW(strip.AddOperationManager(odd), Shared::Diagnostics::ArgumentOutOfRangeException);
    // Neither refused call may leave an entry behind.
    EXPECT_FALSE(strip.HasContent());
}

} // namespace dashboard_status_view_model_test
