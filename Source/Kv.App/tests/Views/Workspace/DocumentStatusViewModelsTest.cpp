// The status views' models: the converting panel that outlives a failed
// conversion, the busy sign-in and refresh, the support article, and the
// operation panel's list and close button.
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.App/Views/Workspace/ActiveDocumentOperationManagerViewModel.h"
#include "Kv.App/Views/Workspace/DocumentStatusViewModels.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace Kestrova::Views::Workspace::Testing {
namespace document_status_view_models_test {

namespace {

using ::Kestrova::Controllers::ContextResponseType;
using ::Kestrova::Services::DocumentOperationManager;
using ::Kestrova::Services::DocumentOperationType;
using ::Kestrova::Services::InlineUIThreadService;
using Kestrova::Testing::WaitFor;
using Rows = DocumentOperations::TypedDocumentOperationManagerListViewModel;

// An index past the end gives an empty map, so a row missing from a group shows up as a failed
// expectation (0 instead of 40 for "progress") and not as an out-of-range read. A negative index
// is not caught; the callers here pass 0.
QVariantMap Row(const Rows::Managers& group, int index)
{
    return index < group.Count() ? Rows::RowOf(*group[index]) : QVariantMap();
}

// Runs make and compares the parameter name carried by the error. The exception is caught by its
// exact type, so a different error leaves the helper and gtest reports it as a failure of the
// calling test. The failures recorded here are non-fatal, so the remaining constructors are still
// tried.
template <typename F>
void ExpectArgumentNull(F make, const char* name)
{
    try {
        make();
        ADD_FAILURE() << "no error for " << name;
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QString::fromLatin1(name));
    }
}

TEST(DocumentStatusViewModelsTest, ConstructorsNameWhatIsMissing)
{
    ExpectArgumentNull([] { DocumentMigratingViewModel(nullptr, [] {}); }, "navigationService");
    ExpectArgumentNull([] { ActiveDocumentOperationManagerViewModel(std::make_shared<InlineUIThreadService>(), {}); },
                       "doClose");
    // With a valid close action, the missing thread service is the one argument left to name.
    ExpectArgumentNull([] { ActiveDocumentOperationManagerViewModel(nullptr, [] {}); }, "uiThreadService");
    // The others take what they are given.
    EXPECT_NO_THROW(UnavailableViewModel(nullptr, {}));
    EXPECT_NO_THROW(AccessDeniedViewModel({}, {}));
}

TEST(DocumentStatusViewModelsTest, LoadingShowsTheLastHostItWasGiven)
{
    LoadingViewModel loading;
    EXPECT_EQ(loading.DisplayName(), "");
    auto host = std::make_shared<StatusHost>(QStringLiteral("Plan.pdf"));
    loading.SetDocumentHost(host);
    // A null host is ignored by this model: the earlier host stays and is still followed, which
    // the rename below shows.
    loading.SetDocumentHost(nullptr);
    EXPECT_EQ(loading.DocumentHost(), host);
    QStringList raised;
    // Subscribed after the host was set, so the list holds what the rename raises and nothing from
    // the setup.
    auto c = loading.PropertyChanged.Subscribe([&](const QString& n) { raised << n; });
    host->SetName(QStringLiteral("Plan v2.pdf"));
    EXPECT_EQ(loading.DisplayName(), "Plan v2.pdf");
    EXPECT_EQ(raised, QStringList{QStringLiteral("DisplayName")});
}

// gtest builds a new fixture for each test, so both objects start at their defaults. No thread
// service is passed to this model; the test about marshalling makes its own model with a queue.
class ConvertingViewModelTest : public ::testing::Test
{
protected:
    std::shared_ptr<ConvertingViewModel> converting = std::make_shared<ConvertingViewModel>();
    std::shared_ptr<StatusHost> host = std::make_shared<StatusHost>();
};

TEST_F(ConvertingViewModelTest, WithoutAHostNothingShows)
{
    EXPECT_FALSE(converting->IsVisible());
    EXPECT_FALSE(converting->IsFailed());
    EXPECT_EQ(converting->DisplayName(), "");
}

TEST_F(ConvertingViewModelTest, AFailedConversionStaysVisibleUntilTheHostChanges)
{
    // The host is already converting when it is attached, so the model has to read the current
    // state and cannot just wait for the next change.
    host->SetConverting(true);
    converting->SetDocumentHost(host);
    EXPECT_TRUE(converting->IsVisible());
    host->SetStatus(ContextResponseType::Failed);
    EXPECT_TRUE(converting->IsFailed());
    // The order matters: the failure arrives while the conversion still runs, and then the
    // conversion ends. From here on the failure alone keeps the panel visible.
    host->SetConverting(false);
    EXPECT_TRUE(converting->IsVisible()) << "the failure panel stays";
    // With the failure withdrawn and no conversion running, both reasons to show the panel are
    // gone.
    host->SetStatus(ContextResponseType::Successful);
    EXPECT_FALSE(converting->IsFailed());
    EXPECT_FALSE(converting->IsVisible());

    // The host is not converting now, so this covers a failure that makes the panel appear on its
    // own.
    host->SetStatus(ContextResponseType::Failed);
    EXPECT_TRUE(converting->IsVisible());
    // The new host is neither converting nor failed, so the failure of the old one must not carry
    // over.
    converting->SetDocumentHost(std::make_shared<StatusHost>(QStringLiteral("Other.pdf")));
    EXPECT_FALSE(converting->IsFailed());
    EXPECT_FALSE(converting->IsVisible());
}

TEST_F(ConvertingViewModelTest, ThePreviousHostNoLongerCounts)
{
    converting->SetDocumentHost(host);
    auto next = std::make_shared<StatusHost>(QStringLiteral("Next.pdf"));
    converting->SetDocumentHost(next);
    // Both changes happen on the replaced host while the current one stays at its defaults, so any
    // state that showed up could come from the old host alone.
    host->SetConverting(true);
    host->SetStatus(ContextResponseType::Failed);
    EXPECT_FALSE(converting->IsVisible());
    EXPECT_FALSE(converting->IsFailed());
    // Unlike the loading model, which keeps its last host, this one accepts null while a host is
    // attached.
    converting->SetDocumentHost(nullptr);
    EXPECT_FALSE(converting->IsVisible());
}

TEST_F(ConvertingViewModelTest, AHostReportingFromThePoolIsHandledOnTheUIThread)
{
    // The queue holds posted work until RunAll, which lets the test look at the model between the
    // report and its handling.
    auto ui = std::make_shared<QueuedUIThread>();
    auto marshalled = std::make_shared<ConvertingViewModel>(ui);
    marshalled->SetDocumentHost(host);
    std::thread pool([&] { host->SetConverting(true); });
    // Joining first makes sure the report was made before the expectations read the model, and
    // keeps the captured references valid for the thread's whole life.
    pool.join();
    EXPECT_FALSE(marshalled->IsVisible()) << "nothing changes off the UI thread";
    EXPECT_EQ(ui->Pending(), 1);
    ui->RunAll();
    EXPECT_TRUE(marshalled->IsVisible());

    // Posted by a host that was replaced meanwhile: dropped.
    std::thread again([&] { host->SetStatus(ContextResponseType::Failed); });
    again.join();
    // The status change was posted while the host was still attached. Detaching before the queue
    // runs means the posted work has to notice that its host is no longer the current one.
    marshalled->SetDocumentHost(nullptr);
    ui->RunAll();
    EXPECT_FALSE(marshalled->IsFailed());
}

// Sign-in and refresh: busy until the action ends, whether it succeeded.
TEST(DocumentStatusViewModelsTest, SignInIsBusyUntilItEndsAlsoWhenItFails)
{
    auto login = std::make_shared<FakeLogin>();
    auto unavailable = std::make_shared<UnavailableViewModel>(login, [] {});
    // The second pass counts on the fake giving an unfinished gate to the second call; with the
    // finished gate of the first pass the busy flag would not hold.
    for (const bool fails : {false, true}) {
        auto running = unavailable->Login();
        // Read without waiting: the flag is set before Login returns its pending task.
        EXPECT_TRUE(unavailable->IsLoginLoading());
        EXPECT_TRUE(unavailable->LoginCommand.CanExecute(QVariant())) << "stays executable meanwhile";
        if (fails)
            login->Gate.TrySetException(std::make_exception_ptr(std::runtime_error("no network")));
        else
            login->Gate.TrySetResult();
        if (fails)
            EXPECT_THROW(WaitFor(running), std::runtime_error);
        else
            WaitFor(running);
        // Read after the wait, so the flag must be down by the time the task ends, on both paths.
        // The error itself still reaches the caller through the task.
        EXPECT_FALSE(unavailable->IsLoginLoading()) << (fails ? "failed" : "succeeded");
    }
    EXPECT_EQ(login->Calls, 2);
}

TEST(DocumentStatusViewModelsTest, RefreshIsBusyUntilItEndsAlsoWhenItFails)
{
    // Declared before the model that captures it by reference, so it is destroyed after that
    // model.
    TaskCompletionSource<void> gate;
    auto denied = std::make_shared<AccessDeniedViewModel>([&] { return gate.Task(); }, [] {});
    // Started through the command, so the test holds no task to wait on. The flag is expected to
    // drop as soon as the gate fails, with no wait in between.
    denied->RefreshCommand.Execute(QVariant());
    EXPECT_TRUE(denied->IsRefreshLoading());
    gate.TrySetException(std::make_exception_ptr(std::runtime_error("offline")));
    EXPECT_FALSE(denied->IsRefreshLoading());
}

TEST(DocumentStatusViewModelsTest, CloseCommandsRunTheirActions)
{
    int closes = 0;
    auto close = [&] { ++closes; };
    // Closing needs neither the login nor the refresh action, so these are left empty.
    UnavailableViewModel unavailable(nullptr, close);
    AccessDeniedViewModel denied({}, close);
    DocumentMigratingViewModel migrating(std::make_shared<FakeNavigation>(), close);
    unavailable.CloseDocumentCommand.Execute(QVariant());
    denied.CloseDocumentCommand.Execute(QVariant());
    migrating.CloseCommand.Execute(QVariant());
    EXPECT_EQ(closes, 3);
}

TEST(DocumentStatusViewModelsTest, SupportOpensTheMigrationArticleOfTheConfiguredCentre)
{
    auto navigation = std::make_shared<FakeNavigation>();
    DocumentMigratingViewModel migrating(navigation, {}, QStringLiteral("help.example.org"));
    migrating.SupportCommand.Execute(QVariant());
    EXPECT_EQ(navigation->Launched, QStringList{QStringLiteral("https://help.example.org/hc/en-us/articles/4418694851343")});

    // Without the third argument there is no centre to build an address from. Both models share
    // one navigation fake, so a size of 1 is the first model's launch and nothing more.
    DocumentMigratingViewModel unconfigured(navigation, {});
    unconfigured.SupportCommand.Execute(QVariant());
    EXPECT_EQ(navigation->Launched.size(), 1) << "no centre, no address";
}

class OperationPanelTest : public ::testing::Test
{
protected:
    std::shared_ptr<DocumentOperationManager> Operation(DocumentOperationType type, const QString& title)
    {
        return std::make_shared<DocumentOperationManager>(ui, type, title);
    }

    // Declared before the panel because members are initialised in order and the panel's
    // initialiser reads it.
    std::shared_ptr<InlineUIThreadService> ui = std::make_shared<InlineUIThreadService>();
    int closes = 0;
    ActiveDocumentOperationManagerViewModel panel{ui, [this] { ++closes; }};
};

TEST_F(OperationPanelTest, CloseShowsOnceAnOperationCompleted)
{
    auto upload = Operation(DocumentOperationType::Uploading, QStringLiteral("Uploading Plan.pdf"));
    panel.SetOperationManager(upload);
    EXPECT_EQ(panel.OperationManagerList().Type(), DocumentOperationType::Uploading);
    EXPECT_EQ(panel.ListViewModel()->InProgress().Count(), 1);
    EXPECT_FALSE(panel.IsOperationFinished());
    EXPECT_FALSE(panel.CloseCommand.CanExecute(QVariant()));

    int canExecuteChanges = 0;
    // Counting starts after the operation was listed. Progress at 40 leaves the command's state
    // alone and the completion changes it, which gives 1.
    auto c = panel.CloseCommand.CanExecuteChanged.Subscribe([&] { ++canExecuteChanges; });
    upload->SetProgress(40);
    EXPECT_EQ(Row(panel.ListViewModel()->InProgress(), 0).value("progress").toInt(), 40);
    // A failure counts as completed too: the row moves to the completed group and closing becomes
    // possible.
    upload->SetOperationCompletedWithFailure(QStringLiteral("Quota exceeded"));
    EXPECT_TRUE(panel.IsOperationFinished());
    EXPECT_TRUE(panel.CloseCommand.CanExecute(QVariant()));
    EXPECT_EQ(canExecuteChanges, 1);
    const QVariantMap done = Row(panel.ListViewModel()->Completed(), 0);
    EXPECT_TRUE(done.value("isFailed").toBool());
    // The heading follows from the operation type, here uploading. Comparing with the localizer's
    // own answer keeps the test independent of the language.
    EXPECT_EQ(done.value("errorHeading").toString(),
              Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("UploadError")));
    EXPECT_EQ(done.value("failureReason").toString(), "Quota exceeded");

    // Closing runs the action and also lets go of the operation, so the panel is back in its empty
    // state.
    panel.CloseCommand.Execute(QVariant());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(panel.OperationManager(), nullptr);
    EXPECT_EQ(panel.OperationManagerList().Count(), 0);
    EXPECT_FALSE(panel.IsOperationFinished());
}

TEST_F(OperationPanelTest, ANewManagerReplacesTheListedOne)
{
    auto first = Operation(DocumentOperationType::Exporting, QStringLiteral("Export"));
    auto second = Operation(DocumentOperationType::Retrieving, QStringLiteral("Download"));
    panel.SetOperationManager(first);
    panel.SetOperationManager(second);
    EXPECT_EQ(panel.OperationManagerList().InProgress(), QList<std::shared_ptr<DocumentOperationManager>>{second});
    first->SetOperationCompletedSuccessfully();
    EXPECT_FALSE(panel.IsOperationFinished()) << "the old manager is no longer followed";
    panel.SetOperationManager(nullptr);
    EXPECT_EQ(panel.OperationManagerList().Count(), 0);
}

TEST_F(OperationPanelTest, CancelAbortsARunningOperationAndTheFurtherActionRunsOnce)
{
    auto stop = std::make_shared<std::stop_source>();
    auto download = std::make_shared<DocumentOperationManager>(ui, DocumentOperationType::Retrieving,
                                                               QStringLiteral("Download"), stop);
    panel.SetOperationManager(download);
    // The argument is the row's index within the list. Cancelling requests the stop on the shared
    // source and moves the row to the completed group as aborted.
    panel.ListViewModel()->CancelCommand.Execute(0);
    EXPECT_TRUE(stop->stop_requested());
    EXPECT_TRUE(download->IsOperationAborted());
    EXPECT_EQ(Row(panel.ListViewModel()->Completed(), 0).value("isAborted").toBool(), true);

    int retries = 0;
    download->SetFurtherAction([&] { ++retries; }, QStringLiteral("Retry"));
    EXPECT_TRUE(Row(panel.ListViewModel()->Completed(), 0).value("isFurtherAction").toBool());
    panel.ListViewModel()->FurtherActionCommand.Execute(0);
    // Index 0 again hits an action that already ran, and 7 is beyond the single row. Neither adds
    // to the count, so it stays at 1.
    panel.ListViewModel()->FurtherActionCommand.Execute(0);
    panel.ListViewModel()->FurtherActionCommand.Execute(7);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(download->IsFurtherActionComplete());

    auto finished = Operation(DocumentOperationType::Exporting, QStringLiteral("Export"));
    // Progress reaches 100 without any completion being reported, and that alone makes the cancel
    // command have no effect.
    finished->SetProgress(100);
    finished->CancelCommand.Execute(QVariant());
    EXPECT_FALSE(finished->IsOperationAborted()) << "at 100 there is nothing to cancel";
}

TEST_F(OperationPanelTest, AManagerReportingOffTheUIThreadIsListedThere)
{
    auto queued = std::make_shared<QueuedUIThread>();
    ActiveDocumentOperationManagerViewModel marshalled(queued, [] {});
    auto upload = std::make_shared<DocumentOperationManager>(queued, DocumentOperationType::Uploading,
                                                             QStringLiteral("Upload"));
    marshalled.SetOperationManager(upload);
    // Drains what listing the operation may have queued, so the work run further down comes from
    // the completion.
    queued->RunAll();
    std::thread pool([&] { upload->SetOperationCompletedSuccessfully(); });
    pool.join();
    EXPECT_FALSE(marshalled.IsOperationFinished());
    queued->RunAll();
    EXPECT_TRUE(marshalled.IsOperationFinished());
}

} // namespace

} // namespace document_status_view_models_test
} // namespace Kestrova::Views::Workspace::Testing
