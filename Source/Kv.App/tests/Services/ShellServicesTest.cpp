#include "Kv.App/Services/DiagnosticService.h"
#include "Kv.App/Services/IocInstanceRegistrationService.h"
#include "Kv.App/Services/ProgressReporter.h"
#include "Kv.App/Services/ToolbarOperationService.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "Async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Kestrova::Services {
namespace {

using namespace Shared::Services::DependencyInjection;
using Shared::Types::Async::SharedTask;
using Views::Workspace::WorkspaceOperationsViewItem;

class ShellServicesTest : public Shared::Types::Async::Testing::AsyncTest
{
};

TEST_F(ShellServicesTest, TheToolbarOperationIsReplacedAndRunOnRequest)
{
    ToolbarOperationService service;
    EXPECT_NO_THROW(service.ApplyDefaultState());
    QString ran;
    service.RegisterOperationApplyDefaultState([&] { ran = "first"; });
    service.RegisterOperationApplyDefaultState([&] { ran = "second"; });
    service.ApplyDefaultState();
    EXPECT_EQ(ran, "second");
}

TEST_F(ShellServicesTest, ShowingTheDiagnosticWindowCompletesAtOnce)
{
    EXPECT_TRUE(DiagnosticService({}).ShowDiagnosticWindow().IsCompletedSuccessfully());
}

TEST_F(ShellServicesTest, WorkspaceOperationsRegisteredInOneWindowStayInThatWindow)
{
    const auto container = Container::Create();
    container->Register<IIocInstanceRegistrationService, IocInstanceRegistrationService>(
        Lifetime::Scoped(ContainerScope::Window), [](const Resolver& r) {
            return std::make_shared<IocInstanceRegistrationService>(r.CurrentScope().weak_from_this());
        });
    container->Register<WorkspaceOperationsViewItem>(Lifetime::Scoped(ContainerScope::Window));
    const auto first = container->OpenScope(ContainerScope::Window);
    const auto second = container->OpenScope(ContainerScope::Window);
    const auto operations = std::make_shared<WorkspaceOperationsViewItem>();

    const auto registration = first->Resolve<IIocInstanceRegistrationService>();
    registration->RegisterMasterWorkspaceOperations(operations);
    EXPECT_EQ(first->Resolve<WorkspaceOperationsViewItem>(), operations);
    EXPECT_NE(second->Resolve<WorkspaceOperationsViewItem>(), operations);
    try {
        registration->RegisterMasterWorkspaceOperations(nullptr);
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "masterWorkspaceOparations");
    }
}

TEST_F(ShellServicesTest, AReportReachesTheHandlerLaterOnTheBuildingThreadThenWaits10Ms)
{
    EXPECT_THROW(ProgressReporter(nullptr), Shared::Diagnostics::ArgumentNullException);

    QStringList shown;
    std::thread::id shownOn;
    ProgressReporter reporter([&](const ProgressState& state) {
        shown.append(state.Description());
        shownOn = std::this_thread::get_id();
        EXPECT_TRUE(state.Warning().isNull());
        EXPECT_EQ(state.CurrentItem(), 0);
        EXPECT_EQ(state.TotalItems(), 0);
    });
    SharedTask<void> fromPool;
    std::thread([&] { fromPool = reporter.Report(QStringLiteral("Loading Documents")); }).join();
    const auto report = reporter.Report(QStringLiteral("Initializing Tools"));
    EXPECT_TRUE(shown.isEmpty());
    ProcessPosted();
    EXPECT_EQ(shown, (QStringList{"Loading Documents", "Initializing Tools"}));
    EXPECT_EQ(shownOn, std::this_thread::get_id());

    Time->Advance(std::chrono::milliseconds(9));
    ProcessPosted();
    EXPECT_FALSE(report.IsCompleted());
    Time->Advance(std::chrono::milliseconds(1));
    Wait(report);
    Wait(fromPool);
}

} // namespace
} // namespace Kestrova::Services
