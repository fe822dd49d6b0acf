/*
 * Exercises four small shell services: the toolbar operation, the diagnostic window, the
 * registration of workspace operations per window, and progress reports. The fixture supplies idle
 * workspace operations and a folder for their settings files. The progress tests depend on when
 * posted work runs: a report is made first, its handler runs only once the test lets posted work
 * through, and the returned task is checked at each stage.
 */
#include "Kv.App/Services/DiagnosticService.h"
#include "Kv.App/Services/IocInstanceRegistrationService.h"
#include "Kv.App/Services/ProgressReporter.h"
#include "Kv.App/Services/ToolbarOperationService.h"
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/AsyncTestSupport.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <thread>

namespace Kestrova::Services {
namespace shell_services_test {

namespace {

using namespace Shared::Services::DependencyInjection;
using Shared::Types::Async::SharedTask;
using Views::Workspace::WorkspaceOperationsViewItem;

class ShellServicesTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    // An item whose operations do nothing.
    std::shared_ptr<WorkspaceOperationsViewItem> MakeOperations()
    {
        // The macro is expanded once per workspace operation and gives each a callable that
        // ignores its arguments and returns a value-initialised result, so one returning bool
        // answers false. No operation is left as an empty function that would throw when called.
        Views::Workspace::WorkspaceOperations ops;
#define KV_IDLE_WORKSPACE_OPERATION(type, property, parameter)                                                    \
    ops.property = [](auto&&...) { return typename type::result_type(); };
        KV_WORKSPACE_OPERATIONS(KV_IDLE_WORKSPACE_OPERATION)
#undef KV_IDLE_WORKSPACE_OPERATION
        return std::make_shared<WorkspaceOperationsViewItem>(
            std::make_shared<TouchScreen>(), std::make_shared<AppData::UI::DocumentHostDisplay>(),
            std::make_shared<FakeWindowFacade>(), std::make_shared<InlineUIThreadService>(),
            std::make_shared<Shared::Canvas::Model::UI::State::FakeCanvasModelUI>(),
            std::make_shared<AppData::Settings::AppSettings>(folder.filePath("local.json"), folder.filePath("roaming.json")),
            std::move(ops));
    }

    // Holds both settings files. It is a member so that it outlasts the items made in a test body,
    // and it is removed with the fixture.
    QTemporaryDir folder;
};

TEST_F(ShellServicesTest, TheToolbarOperationIsReplacedAndRunOnRequest)
{
    ToolbarOperationService service;
    // Asking before anything is registered has to be harmless.
    EXPECT_NO_THROW(service.ApplyDefaultState());
    QString ran;
    service.RegisterOperationApplyDefaultState([&] { ran = "first"; });
    service.RegisterOperationApplyDefaultState([&] { ran = "second"; });
    service.ApplyDefaultState();
    EXPECT_EQ(ran, "second");
}

TEST_F(ShellServicesTest, ShowingTheDiagnosticWindowCompletesAtOnce)
{
    // The task is read straight away, with no posted work run in between, so it must already be
    // complete when the call returns.
    EXPECT_TRUE(DiagnosticService({}).ShowDiagnosticWindow().IsCompletedSuccessfully());
}

TEST_F(ShellServicesTest, WorkspaceOperationsRegisteredInOneWindowStayInThatWindow)
{
    const auto container = Container::Create();
    // The service gets the scope it is resolved in, as a weak pointer, so it does not keep that
    // window's scope alive.
    container->Register<IIocInstanceRegistrationService, IocInstanceRegistrationService>(
        Lifetime::Scoped(ContainerScope::Window), [](const Resolver& r) {
            return std::make_shared<IocInstanceRegistrationService>(r.CurrentScope().weak_from_this());
        });
    // The factory builds a new item on each call, so a window that nothing was registered in gets
    // an item of its own.
    container->Register<WorkspaceOperationsViewItem>(Lifetime::Scoped(ContainerScope::Window),
                                                     [this](const Resolver&) { return MakeOperations(); });
    const auto first = container->OpenScope(ContainerScope::Window);
    const auto second = container->OpenScope(ContainerScope::Window);
    const auto operations = MakeOperations();

    // Resolved from the first window, which ties the registration below to that scope.
    const auto registration = first->Resolve<IIocInstanceRegistrationService>();
    registration->RegisterMasterWorkspaceOperations(operations);
    EXPECT_EQ(first->Resolve<WorkspaceOperationsViewItem>(), operations);
    // The second window falls back to the factory, so its item differs from the registered one.
    EXPECT_NE(second->Resolve<WorkspaceOperationsViewItem>(), operations);
    try {
        registration->RegisterMasterWorkspaceOperations(nullptr);
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        // Compared letter for letter with the name carried by the exception, so the two have to
        // change together.
        EXPECT_EQ(e.ParamName(), "masterWorkspaceOparations");
    }
}

TEST_F(ShellServicesTest, AReportEndsOnceItsHandlerRanOnTheBuildingThreadAndItsTextIsDrawn)
{
    EXPECT_THROW(ProgressReporter(nullptr), Shared::Diagnostics::ArgumentNullException);

    QStringList shown;
    std::thread::id shownOn;
    // Stands for the moment the text is drawn. Both reports wait on this one source, so neither
    // can end before it is set.
    Shared::Types::Async::TaskCompletionSource<void> drawn;
    QStringList waitedAfter;
    ProgressReporter reporter(
        [&](const ProgressState& state) {
            shown.append(state.Description());
            shownOn = std::this_thread::get_id();
            EXPECT_TRUE(state.Warning().isNull());
            EXPECT_EQ(state.CurrentItem(), 0);
            EXPECT_EQ(state.TotalItems(), 0);
        },
        [&] {
            // Notes the latest text at the moment a wait begins, which shows later whether each
            // wait followed its own text.
            waitedAfter.append(shown.isEmpty() ? QString() : shown.last());
            return drawn.Task();
        });
    // A caller off the building thread goes on off it once its report ends.
    std::thread::id poolCallerContinuedOn;
    SharedTask<void> fromPool;
    // The join puts this report ahead of the next one and makes fromPool safe to read here. That
    // thread has ended by the time the report completes, so the caller must continue on another.
    std::thread([&] {
        // The references are parameters, not captures: the closure is gone after this statement,
        // while the coroutine frame, which keeps its parameters, is still suspended.
        fromPool = [](ProgressReporter& reporter, std::thread::id& continuedOn) -> SharedTask<void> {
            auto reporting = reporter.Report(QStringLiteral("Loading Documents"));
            co_await std::move(reporting);
            continuedOn = std::this_thread::get_id();
        }(reporter, poolCallerContinuedOn);
    }).join();
    const auto report = reporter.Report(QStringLiteral("Initializing Tools"));
    // Even a report made on the building thread does not call the handler directly; it waits for
    // posted work.
    EXPECT_TRUE(shown.isEmpty());
    ProcessPosted();
    EXPECT_EQ(shown, (QStringList{"Loading Documents", "Initializing Tools"}));
    EXPECT_EQ(shownOn, std::this_thread::get_id());
    // Had both handlers run before the first wait, the first entry would read "Initializing Tools"
    // as well.
    EXPECT_EQ(waitedAfter, (QStringList{"Loading Documents", "Initializing Tools"})) << "each wait began after its text";

    // A second pass gives a report that does not wait for drawing the chance to end, so the next
    // check would catch it.
    ProcessPosted();
    EXPECT_FALSE(report.IsCompleted()) << "ended before its text was drawn";
    drawn.TrySetResult();
    Wait(report);
    Wait(fromPool);
    EXPECT_NE(poolCallerContinuedOn, std::this_thread::get_id());
    // A default id would mean the coroutine never got past its await, and the check above would
    // pass all the same.
    EXPECT_NE(poolCallerContinuedOn, std::thread::id());
}

TEST_F(ShellServicesTest, AReportWithoutAWaitForItsTextEndsOnceItsHandlerRan)
{
    QStringList shown;
    ProgressReporter reporter([&](const ProgressState& state) { shown.append(state.Description()); });
    const auto report = reporter.Report(QStringLiteral("Creating Services"));
    // With no wait for drawing given, the report still cannot end inside the call, because its
    // handler has yet to run.
    EXPECT_FALSE(report.IsCompleted());
    Wait(report);
    EXPECT_EQ(shown, QStringList{"Creating Services"});
}

} // namespace

} // namespace shell_services_test
} // namespace Kestrova::Services
