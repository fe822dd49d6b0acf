/*
 * Checks the registrar through which code reaches a window's functions without knowing who carries
 * them out. An owner registers a handler, and a later call passes its arguments to that handler
 * and returns the handler's result. Calls made before their handler is registered throw. Sends to
 * the document builder have one more condition: a prerequisite action must be registered too, and
 * it runs before the handler.
 */
#include "Kv.DataModel/AppData/Window/AppModelWindowRegistrar.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Kestrova::AppData::Window {
namespace app_model_window_registrar_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::InvalidOperationException;
using Shared::Types::Async::SharedTask;
using R = AppModelWindowRegistrar;

// Turns a plain value into a task for handlers that must return one. The value is taken by copy,
// so it lives in the coroutine's own frame and not in the caller's.
template <typename T>
SharedTask<T> Ready(T value)
{
    co_return value;
}

SharedTask<void> Done()
{
    co_return;
}

// Pairs an expected parameter name with the call that should report it. The registrar is passed
// in, so the table can be built before any registrar exists.
struct NullCase
{
    const char* argument;
    std::function<void(R&)> registerNull;
};

TEST(AppModelWindowRegistrarTest, NullRegistrationsFailNamingTheArgument)
{
    // The parameter names follow no single pattern, so they are written out and compared exactly.
    // Renaming a parameter in the registrar means changing its entry here.
    const std::vector<NullCase> cases = {
        {"doGetDocumentAsBitmap", [](R& r) { r.RegisterGetDocumentAsBitmap({}); }},
        {"doGroupAnnotations", [](R& r) { r.RegisterGroupAnnotations({}); }},
        {"doUngroupAnnotations", [](R& r) { r.RegisterUngroupAnnotations({}); }},
        {"doShowBookmarkMenu", [](R& r) { r.RegisterShowBookmarkMenu({}); }},
        {"goToBookMark", [](R& r) { r.RegisterGoToBookMark({}); }},
        {"doPinnedFolders", [](R& r) { r.RegisterPinnedFolders({}); }},
        {"openFileAction", [](R& r) { r.RegisterOpenFile({}); }},
        {"activateAction", [](R& r) { r.RegisterActivate({}); }},
        {"deactivateAction", [](R& r) { r.RegisterDeactivate({}); }},
        {"sendFileToDocBuilderFunction", [](R& r) { r.RegisterSendFileToDocBuilder({}); }},
        {"sendFilesToDocBuilderFunction", [](R& r) { r.RegisterSendFilesToDocBuilder({}); }},
        {"sendBuildModelToDocBuilderFunction", [](R& r) { r.RegisterSendModelToDocBuilder({}); }},
        {"sendDocumentHostToDocBuilderFunction", [](R& r) { r.RegisterSendDocumentHostToDocBuilder({}); }},
        {"sendDocumentHostsToDocBuilderFunction", [](R& r) { r.RegisterSendDocumentHostsToDocBuilder({}); }},
    };
    for (const auto& c : cases) {
        // A new registrar for each case, so that no registration can affect the next.
        R registrar;
        try {
            c.registerNull(registrar);
            // Notes the failure and goes on, so one run shows all the handlers that took an empty
            // function.
            ADD_FAILURE() << c.argument << " accepted null";
        } catch (const ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName().toStdString(), c.argument);
        }
    }
    R registrar;
    // The exception to the table above: the prerequisite action may be empty.
    EXPECT_NO_THROW(registrar.RegisterDocBuilderPrerequisiteActions({}));
}

TEST(AppModelWindowRegistrarTest, LaterRegistrationWinsButTheBookmarkMenuIsRegisteredOnce)
{
    R registrar;
    std::vector<std::string> calls;
    registrar.RegisterGroupAnnotations([&] { calls.push_back("first"); });
    // Replaces the first handler and does not add to it, so one call gives the single entry
    // second.
    registrar.RegisterGroupAnnotations([&] { calls.push_back("second"); });
    registrar.GroupAnnotations();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    const auto show = [&] { calls.push_back("menu"); };
    registrar.RegisterShowBookmarkMenu(show);
    try {
        // The very same handler is refused as well: what counts is that one is registered, not
        // which.
        registrar.RegisterShowBookmarkMenu(show);
        ADD_FAILURE() << "second bookmark-menu registration accepted";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Show Bookmark Menu is already registered"));
    }
    // The refused attempt must leave the earlier registration working.
    registrar.ShowBookmarkMenu();
    EXPECT_EQ(calls.back(), "menu");
}

TEST(AppModelWindowRegistrarTest, CallsPassArgumentsAndResultsThrough)
{
    R registrar;
    std::shared_ptr<R::UserFile> seenFile;
    // Starts as false, so finding it true later shows that the handler ran and was given the
    // caller's value.
    bool seenActivate = false;
    registrar.RegisterOpenFile([&](std::shared_ptr<R::UserFile> file, bool activate) {
        seenFile = std::move(file);
        seenActivate = activate;
        return Ready(R::OpenFileResult::Create(Controllers::ContextResponseType::NotFound, QStringLiteral("gone")));
    });
    // The null file goes through to the handler; the registrar does not check it.
    const auto result = WaitFor(registrar.OpenUserFile(nullptr, true));
    EXPECT_EQ(result.Status(), Controllers::ContextResponseType::NotFound);
    EXPECT_EQ(result.Message(), QStringLiteral("gone"));
    EXPECT_TRUE(seenActivate);
    EXPECT_EQ(seenFile, nullptr);

    // The eight bytes and the width of 2 must come back exactly as the handler made them.
    registrar.RegisterGetDocumentAsBitmap([] { return Ready(R::LightweightBitmap{QByteArray(8, '\x7f'), 2, 1}); });
    const auto bitmap = WaitFor(registrar.GetDocumentAsBitmap());
    EXPECT_EQ(bitmap.Width, 2);
    EXPECT_EQ(bitmap.Bytes.size(), 8);

    int activations = 0;
    registrar.RegisterActivate([&] {
        ++activations;
        return Done();
    });
    WaitFor(registrar.ActivateMain());
    EXPECT_EQ(activations, 1);
}

TEST(AppModelWindowRegistrarTest, SendsRunThePrerequisiteFirstAndUnregisteredCallsFail)
{
    R registrar;
    std::vector<std::string> calls;
    // Registered before the prerequisite on purpose: the first send below must fail although its
    // own handler is there.
    registrar.RegisterSendFilesToDocBuilder([&](const auto& files) {
        calls.push_back("send " + std::to_string(files.size()));
        return Done();
    });
    // Neither the document builder's view nor the deactivate handler exist yet.
    EXPECT_THROW(registrar.SendFilesToDocBuilder({}), InvalidOperationException);
    // The exception comes from the call itself, so there is no task to wait for.
    EXPECT_THROW(registrar.DeactivateMain(), InvalidOperationException);
    // The failed send must not have reached the handler.
    EXPECT_TRUE(calls.empty());

    registrar.RegisterDocBuilderPrerequisiteActions([&] { calls.push_back("prepare"); });
    // The null entries are passed on and counted like others, giving send 2. The preparation has
    // to come first, since the handler needs the view it creates.
    WaitFor(registrar.SendFilesToDocBuilder({nullptr, nullptr}));
    EXPECT_EQ(calls, (std::vector<std::string>{"prepare", "send 2"}));
    // A send whose own handler is missing still prepares the view first.
    EXPECT_THROW(registrar.SendBuildModelToDocBuilder(nullptr), InvalidOperationException);
}

} // namespace

} // namespace app_model_window_registrar_test
} // namespace Kestrova::AppData::Window
