/*
 * Decides whether a window may close, as a coroutine that the window facade awaits through a
 * registered handler. A request closes open flyouts, offers to save the loaded documents, and for
 * the last window may ask whether to keep them for the next start. Then the documents are closed
 * or kept, LastWindowClosing runs if this was the last window, and the answer is true. A false
 * answer comes from a declined save or a cancelled dialog, both before any document has been
 * closed here.
 */
#include "Kv.App/Services/WindowManagement/WindowCloseService.h"

#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/LastWindowClosing.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Services::WindowManagement {

using Enumerations::WindowCloseAction;
using Shared::Diagnostics::Guard;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

SharedTask<bool> WindowCloseService::CloseRequested(std::weak_ptr<WindowCloseService*> alive)
{
    // The handler reaches the service through this pointer instead of a captured this. Once it has
    // expired there is nothing left to ask, and the window may close.
    const auto service = alive.lock();
    if (!service)
        co_return true;
    auto asking = (*service)->OnWindowCloseRequested();
    co_return co_await std::move(asking);
}

WindowCloseService::WindowCloseService(std::shared_ptr<IDocumentHostService> documentHostService,
                                       std::shared_ptr<IDocumentSaveService> documentSaveService,
                                       std::shared_ptr<IManagedDialogService> managedDialogService,
                                       std::shared_ptr<IFlyoutManager> flyoutManager,
                                       std::shared_ptr<IApplicationWindowFacade> windowFacade,
                                       std::shared_ptr<AppData::IAppModelApp> appModelApp,
                                       std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                       std::shared_ptr<AppData::Window::AppModelWindows> appModelWindows,
                                       std::shared_ptr<LastWindowClosing> lastWindowClosing)
    : _windowFacade(std::move(windowFacade))
    , _appModelApp(std::move(appModelApp))
    , _appSettings(std::move(appSettings))
    , _appModelWindows(std::move(appModelWindows))
    , _documentHostService(std::move(documentHostService))
    , _documentSaveService(std::move(documentSaveService))
    , _managedDialogService(std::move(managedDialogService))
    , _flyoutManager(std::move(flyoutManager))
    , _lastWindowClosing(std::move(lastWindowClosing))
    , _alive(std::make_shared<WindowCloseService*>(this))
{
    // The checks read the members because the parameters have already been moved from.
    // lastWindowClosing is not checked: it may be null, and its uses test for that.
    Guard::IsNotNull(_documentHostService, "documentHostService");
    Guard::IsNotNull(_documentSaveService, "documentSaveService");
    Guard::IsNotNull(_managedDialogService, "managedDialogService");
    Guard::IsNotNull(_flyoutManager, "flyoutManager");
    Guard::IsNotNull(_windowFacade, "windowFacade");
    Guard::IsNotNull(_appModelApp, "appModelApp");
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_appModelWindows, "appModelWindows");

    std::weak_ptr<WindowCloseService*> alive = _alive;
    _windowFacade->RegisterCloseWindowHandler([alive] { return CloseRequested(alive); });
}

void WindowCloseService::RegisterCloseDocument(CloseDocumentAction doCloseDocument)
{
    // Replaces any earlier action. Until one is set, OnWindowCloseRequested leaves the documents
    // unclosed but can still answer true.
    _doCloseDocument = std::move(doCloseDocument);
}

SharedTask<bool> WindowCloseService::OnWindowCloseRequested()
{
    // After such an exception the window closes at once: no save prompt, no dialog, and
    // LastWindowClosing does not run.
    if (_appModelApp->IsXamlLayoutCycleExceptionFired())
        co_return true;
    // Everything the flow needs is held here: the window may go while it waits.
    const auto alive = _alive;
    // Copies are taken before the first co_await, and no member is read after it. A step added
    // further down needs its own copy here.
    const auto documentHostService = _documentHostService;
    const auto saveService = _documentSaveService;
    const auto dialogs = _managedDialogService;
    const auto settings = _appSettings;
    const auto windows = _appModelWindows;
    const auto doCloseDocument = _doCloseDocument;
    const auto lastWindowClosing = _lastWindowClosing;

    _flyoutManager->CloseOpenFlyouts();
    const auto hosts = documentHostService->GetLoadedDocuments();
    if (hosts.isEmpty()) {
        // With nothing to save or keep, only the last window has work left. The count still
        // includes this window, so 1 means it is the last.
        if (lastWindowClosing && windows->Windows().size() <= 1) {
            auto ending = lastWindowClosing->Run();
            co_await std::move(ending);
        }
        co_return true;
    }

    // The save prompt comes before the keep-or-close question, so documents kept for the next
    // start have been through it too.
    auto saving = saveService->SaveDocumentsWithPrompt(hosts);
    if (!co_await std::move(saving))
        co_return false;

    auto action = static_cast<WindowCloseAction>(settings->Get(AppData::Settings::Keys::WindowCloseAction));
    // Counted after the save prompt, as other windows may have opened or closed while it waited.
    const bool isLastWindow = windows->Windows().size() <= 1;
    if (isLastWindow && action == WindowCloseAction::PromptUser) {
        // PromptUser doubles as the Cancel answer, so it can never be stored as a remembered
        // choice: the function returns before the setting is written, even with the box ticked.
        auto asking = dialogs->Show3ButtonConfirmationWithCheckbox<WindowCloseAction>(
            Localizer::Localize(QStringLiteral("CloseKestrovaTitle")),
            Localizer::Localize(QStringLiteral("CloseKestrovaDescription")),
            Localizer::Localize(QStringLiteral("PreserveSession")), WindowCloseAction::KeepDocumentHosts,
            Localizer::Localize(QStringLiteral("CloseAllDocuments")), WindowCloseAction::CloseDocumentHosts,
            Localizer::Localize(QStringLiteral("Cancel")), WindowCloseAction::PromptUser,
            Localizer::Localize(QStringLiteral("RememberMyChoice")), false, DialogWidth);
        const auto [answer, remember] = co_await std::move(asking);
        if (answer == WindowCloseAction::PromptUser)
            co_return false;
        if (remember)
            settings->Set(AppData::Settings::Keys::WindowCloseAction, static_cast<int32_t>(answer));
        action = answer;
    }

    // The last window keeps its documents for the next start when asked to.
    if ((!isLastWindow || action != WindowCloseAction::KeepDocumentHosts) && doCloseDocument) {
        // Documents close one after another, each awaited before the next. With two windows open
        // and the setting at KeepDocumentHosts this loop still runs, because keeping applies to
        // the last window alone; with one window it is skipped.
        for (const auto& host : hosts) {
            auto closing = doCloseDocument(host);
            co_await std::move(closing);
        }
    }
    // The session is put away while this window's services still stand:
    // once it has closed, its scope is gone.
    if (isLastWindow && lastWindowClosing) {
        auto ending = lastWindowClosing->Run();
        co_await std::move(ending);
    }
    co_return true;
}

} // namespace Kestrova::Services::WindowManagement
