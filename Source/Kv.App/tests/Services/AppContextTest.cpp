/*
 * Drives AppContext with fakes in place of its services and reads back from one shared log which
 * calls it made and in what order. AppContextTest builds the fakes around that log, and Make hands
 * them over: one FakeRest fills four of the six places, and two FakeControllers stand for files
 * and documents. The fakes return finished tasks, so nothing here waits for real work. The context
 * held by Presentation outlives a single test, so TearDown clears it.
 */
#include "Kv.App/Services/AppContext.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include "Kv.App/FatalStartupException.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/AppLaunch/NullServices.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "KvTesting/AsyncTestSupport.h"

#include <QStringList>

#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Kestrova::Services {
namespace app_context_test {

namespace {

using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

// Already completed when returned. The source is local, and the task carries the result on after
// it is gone.
SharedTask<void> Done()
{
    TaskCompletionSource<void> done;
    done.TrySetResult();
    return done.Task();
}

// The error travels inside the task, so the call itself returns normally and the failure appears
// when the task is awaited.
SharedTask<void> Failed(std::exception_ptr error)
{
    TaskCompletionSource<void> failed;
    failed.TrySetException(std::move(error));
    return failed.Task();
}

// Every fake writes its calls into one log.
struct Log
{
    QStringList Calls;
    // Null lets every Initialize succeed. When set, the controller named files fails with it and
    // the documents controller still succeeds.
    std::exception_ptr InitializeError;
};

// Only the lifecycle of the two controllers matters here.
struct FakeController : AppLaunch::NullServices::Files, AppLaunch::NullServices::DocumentsController
{
    // Declared in the class itself, so it hides any SharedTask that the two bases may bring along,
    // and the name stays unambiguous.
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    FakeController(std::shared_ptr<Log> log, QString name) : Calls(std::move(log)), Name(std::move(name)) {}
    SharedTask<void> Initialize() override
    {
        // Logged before the outcome is chosen, so a failing Initialize appears in the log too.
        Calls->Calls.append(Name + QStringLiteral(".Initialize"));
        return Calls->InitializeError && Name == "files" ? Failed(Calls->InitializeError) : Done();
    }
    SharedTask<void> Suspend() override { return Record(".Suspend"); }
    SharedTask<void> Reset() override { return Record(".Reset"); }
    SharedTask<void> Record(const char* what)
    {
        Calls->Calls.append(Name + QString::fromLatin1(what));
        return Done();
    }
    std::shared_ptr<Log> Calls;
    QString Name;
};

// One object plays every service that is not a controller, so its calls and the progress texts
// fall into the same ordered log as the controllers' calls. The tracking methods and Flush log
// nothing, which keeps them out of the expected lists.
struct FakeRest : IAnalytics, NullCampaign, NullFileSystemService, IAppSettings, IProgressReporter
{
    explicit FakeRest(std::shared_ptr<Log> log) : Calls(std::move(log)) {}
    SharedTask<void> Suspend() override { return Record("analytics.Suspend"); }
    SharedTask<void> ClearFutureAccess() override { return Record("ClearFutureAccess"); }
    void DoReset() override { Calls->Calls.append("DoReset"); }
    void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    void TrackToolMenuState() override {}
    void TrackToolMenuStateChange(bool) override {}
    SharedTask<void> TrackUserSession(Enumerations::CampaignSessionEventLocation) override { return Done(); }
    SharedTask<void> Flush() override { return Done(); }
    // Progress texts are logged as they stand, which is how the expected lists mix them with
    // calls. The temporary Latin-1 bytes live until the whole expression ends, so the pointer is
    // valid throughout Record.
    SharedTask<void> Report(QString description) override { return Record(description.toLatin1().constData()); }
    SharedTask<void> Record(const char* what)
    {
        Calls->Calls.append(QString::fromLatin1(what));
        return Done();
    }
    std::shared_ptr<Log> Calls;
};

class AppContextTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    void TearDown() override
    {
        // Without this, a context set by one test would still be there when TheContextIsSetOnce
        // expects none. It runs before the base's own TearDown, so the context is let go while the
        // async support is still up.
        Presentation::ResetForTesting();
        AsyncTest::TearDown();
    }

    std::shared_ptr<AppContext> Make()
    {
        // The order is campaign, analytics, files, documents, file system, settings. The same
        // object fits four of these places through its different bases.
        return std::make_shared<AppContext>(rest, rest, files, documents, rest, rest);
    }

    // Members are initialised in the order they are declared, so the log has to stand before the
    // fakes that take it.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<FakeController> files = std::make_shared<FakeController>(log, "files");
    std::shared_ptr<FakeController> documents = std::make_shared<FakeController>(log, "documents");
    std::shared_ptr<FakeRest> rest = std::make_shared<FakeRest>(log);
};

TEST_F(AppContextTest, TheFirstMissingArgumentIsNamedInTheFixedOrder)
{
    struct Case
    {
        bool Campaign, Analytics, Files, Documents, FileSystem, Settings;
        const char* Name;
    };
    // A true flag means the argument is given. From row to row the argument named last is filled
    // in, so the names spell out the order of the checks: files and documents come first, although
    // campaign and analytics stand before them in the constructor.
    const Case cases[] = {
        {false, false, false, false, false, false, "filesController"},
        {false, false, true, false, false, false, "documentsController"},
        {false, false, true, true, false, false, "campaignController"},
        {true, false, true, true, false, false, "analyticsController"},
        {true, true, true, true, false, false, "fileSystemService"},
        {true, true, true, true, true, false, "appSettings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            AppContext(c.Campaign ? rest : nullptr, c.Analytics ? rest : nullptr, c.Files ? files : nullptr,
                       c.Documents ? documents : nullptr, c.FileSystem ? rest : nullptr,
                       c.Settings ? rest : nullptr);
            // Does not leave the test as FAIL would, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.Name);
        }
    }
}

TEST_F(AppContextTest, ControllersAreInitialisedOnceWithTheirProgressTexts)
{
    const auto context = Make();
    Wait(context->InitializeControllers(rest));
    const QStringList expected{"Initializing File Controller", "files.Initialize", "Initializing Tools",
                               "Loading Documents", "documents.Initialize"};
    EXPECT_EQ(log->Calls, expected);
    // A second call must add nothing; if the controllers were set up again, the log would hold ten
    // entries and not five.
    Wait(context->InitializeControllers(rest));
    EXPECT_EQ(log->Calls, expected);
    EXPECT_TRUE(context->IsInitialized());
}

TEST_F(AppContextTest, AControllerFailureBecomesAFatalStartupErrorUnlessItIsOne)
{
    // An ordinary error is wrapped: the caller sees a fixed message, and the cause is kept as the
    // inner exception.
    log->InitializeError = std::make_exception_ptr(std::runtime_error("no disk"));
    try {
        Wait(Make()->InitializeControllers(rest));
        FAIL() << "no error";
    } catch (const FatalStartupException& e) {
        EXPECT_EQ(e.Message(), "Failed when initializing controllers.");
        // An exception_ptr cannot be looked into directly, so it is thrown again to check its
        // type.
        EXPECT_THROW(std::rethrow_exception(e.InnerException()), std::runtime_error);
    }

    FatalStartupException fatal(QStringLiteral("Out of space"));
    fatal.SetCustomUserFacingMessage(QStringLiteral("Free some space."));
    // make_exception_ptr takes a copy, so the user's message has to be set before this line. An
    // error that is already fatal must come through with both its texts and without a wrapper,
    // hence the null inner exception below.
    log->InitializeError = std::make_exception_ptr(fatal);
    try {
        Wait(Make()->InitializeControllers(rest));
        FAIL() << "no error";
    } catch (const FatalStartupException& e) {
        EXPECT_EQ(e.Message(), "Out of space");
        EXPECT_EQ(e.CustomUserFacingMessage(), "Free some space.");
        EXPECT_EQ(e.InnerException(), nullptr);
    }
}

TEST_F(AppContextTest, SuspendAndResetReachEveryController)
{
    const auto context = Make();
    int resetRequests = 0;
    // The handler writes into the same log, so the list shows that the request is raised before
    // anything is reset. The connection is held in a variable until the test ends.
    const auto connection = context->ResetRequested().Subscribe([&] {
        ++resetRequests;
        log->Calls.append("ResetRequested");
    });
    Wait(context->Suspend());
    EXPECT_EQ(log->Calls, (QStringList{"analytics.Suspend", "files.Suspend", "documents.Suspend"}));
    // Emptied so that the next comparison sees the calls of Reset alone.
    log->Calls.clear();
    Wait(context->Reset());
    // Future access is cleared last, after both controllers have been reset.
    EXPECT_EQ(log->Calls,
              (QStringList{"ResetRequested", "DoReset", "files.Reset", "documents.Reset", "ClearFutureAccess"}));
    EXPECT_EQ(resetRequests, 1);
}

TEST_F(AppContextTest, TheContextIsSetOnce)
{
    EXPECT_EQ(Presentation::Context(), nullptr);
    const auto context = Make();
    Presentation::SetContext(context);
    EXPECT_EQ(Presentation::Context(), context);
    try {
        // The refused call must also leave the first context in place, which the last check
        // confirms by comparing pointers.
        Presentation::SetContext(Make());
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "context already initialised");
    }
    EXPECT_EQ(Presentation::Context(), context);
}

} // namespace

} // namespace app_context_test
} // namespace Kestrova::Services
