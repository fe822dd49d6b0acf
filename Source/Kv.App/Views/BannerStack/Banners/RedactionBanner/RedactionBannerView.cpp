/*
 * Joins the redaction banner's view model to the window's banner stack, dialogs and workspace.
 * MakeRedactionBannerRegistration returns three makers that the redaction activation service uses
 * with a resolver: one for the stack port, one for the shared screen state and one for the banner
 * itself. The banner maker resolves its services from the scope when it is called, wraps dialogs
 * and annotation selection into ports, starts the view model and puts it in a view. The scope and
 * the dialog service are held weakly, so each use has to cope with their being gone.
 */
#include "Kv.App/Views/BannerStack/Banners/RedactionBanner/RedactionBannerView.h"

#include "Kv.App/Services/Contracts/BannerStackKeys.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/DocumentRedactionPreviewLayersOrchestrator.h"
#include "Kv.App/Services/Enums.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/BannerStack/Banners/RedactionBanner/RedactionBannerViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/DependencyInjection/Resolver.h"
#include "Kv.Shared.Services/DependencyInjection/Scope.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::BannerStack::Banners::RedactionBanner {

RedactionBannerView::RedactionBannerView(std::shared_ptr<RedactionBannerViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
}

QString RedactionBannerView::BannerKey() const
{
    // RedactionBannerView::Key() returns this same value, so the key seen through IRedactionBanner
    // and the one seen by the stack cannot drift apart.
    return Services::BannerStackKeys::RedactionBanner;
}

QUrl RedactionBannerView::ViewUrl() const
{
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/BannerStack/Banners/RedactionBanner/RedactionBannerView.qml"));
}

Shared::Foundation::Qml::BoundViewModel RedactionBannerView::ViewModel() const
{
    return Shared::Foundation::Qml::BoundViewModel::From(_viewModel);
}

void RedactionBannerView::DisposeViewModel()
{
    // Ends the view model's subscriptions now rather than when its last owner lets go. Its
    // destructor calls Dispose again, which then returns at once.
    _viewModel->Dispose();
}

RedactionBannerStackPort::RedactionBannerStackPort(std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService)
    : _uiBannerStackService(std::move(uiBannerStackService))
{
    Shared::Diagnostics::Guard::IsNotNull(_uiBannerStackService, "uiBannerStackService");
}

void RedactionBannerStackPort::AddOrUpdateBanner(std::shared_ptr<Services::IRedactionBanner> banner)
{
    // The two interfaces are unrelated, so this is a cast across the object: it works for
    // RedactionBannerView, which derives from both. A null banner and one that is not viewable
    // both give null here and end in the same exception.
    auto element = std::dynamic_pointer_cast<Services::IBannerStackViewable>(banner);
    if (!element)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("bannerView"));
    _uiBannerStackService->AddOrUpdateBanner(element);
}

void RedactionBannerStackPort::StartBannerRemovalByKey(const QString& key)
{
    _uiBannerStackService->StartBannerRemovalByKey(key);
}

Services::RedactionBannerRegistration MakeRedactionBannerRegistration()
{
    using Shared::Services::DependencyInjection::Resolver;
    Services::RedactionBannerRegistration registration;
    registration.Stack = [](const Resolver& r) {
        return std::make_shared<RedactionBannerStackPort>(r.Resolve<Services::IUIBannerStackService>());
    };
    // The banner's IsRedactionBannerShowing port resolves the same type further down. Both must
    // get one and the same instance within a scope, or the port would read a flag that the
    // activation service does not set.
    registration.ScreenState = [](const Resolver& r) -> std::shared_ptr<Services::IRedactionBannerScreenState> {
        return r.Resolve<RedactionBannerScreenState>();
    };
    registration.BannerFactory = [](const Resolver& r) -> Services::RedactionUIActivationService::BannerFactory {
        // Resolved when a banner is first needed: the workspace makes the
        // activation service while it is itself being made.
        std::weak_ptr<Shared::Services::DependencyInjection::Scope> weakScope = r.CurrentScope().weak_from_this();
        // Captures the scope weakly: a strong pointer inside a maker that is itself held by
        // something in the scope would keep the scope alive through itself. Once the scope is gone
        // the maker returns null, so callers must expect that.
        return [weakScope]() -> std::shared_ptr<Services::IRedactionBanner> {
            auto scope = weakScope.lock();
            if (!scope)
                return nullptr;
            auto tracker = std::make_shared<Services::HostDisplayRedactionDocumentTracker>(
                scope->Resolve<AppData::UI::DocumentHostDisplay>(), scope->Resolve<Services::IUIThreadService>());
            auto localisation = scope->Resolve<Shared::Services::Localization::ILocalizationService>();
            auto screenState = scope->Resolve<RedactionBannerScreenState>();
            std::weak_ptr<Services::IManagedDialogService> dialogs = scope->Resolve<Services::IManagedDialogService>();
            RedactionBannerPorts ports;
            // A coroutine lambda keeps its captures in the closure, not in the coroutine frame, so
            // the closure must outlive the call. It does: the view model stores the ports, and
            // DoApplyRedactions holds the view model while it awaits the answer. With no dialog
            // service left the answer is false, so nothing is applied unasked.
            ports.ConfirmApply = [dialogs, localisation]() -> Shared::Types::Async::SharedTask<bool> {
                auto shown = dialogs.lock();
                if (!shown)
                    co_return false;
                auto text = [&](const char* key) { return localisation->LocalizeByKeyOrDefault(QString::fromLatin1(key), {}); };
                auto asking = shown->Show2ButtonConfirmation(text("ApplyRedactionWarningTitle"),
                                                             text("ApplyRedactionWarningMessage"), text("Proceed"),
                                                             text("Cancel"), 510, Services::ManagedDialogTheme::Critical);
                co_return co_await std::move(asking);
            };
            // The port returns nothing, so the dialog's task is set going here and not awaited;
            // DoApplyRedactions goes on to rebuild its list without waiting for the user to close
            // the message.
            ports.ShowApplyFailed = [dialogs, localisation] {
                auto shown = dialogs.lock();
                if (!shown)
                    return;
                auto text = [&](const char* key) { return localisation->LocalizeByKeyOrDefault(QString::fromLatin1(key), {}); };
                Shared::Types::Async::FireAndForget(
                    shown->Show1ButtonConfirmation(text("ApplyRedactionFailedTitle"), text("ApplyRedactionFailedMessage"),
                                                   text("Ok"), 510, Services::ManagedDialogTheme::Critical),
                    QStringLiteral("Unable to tell that the redactions were not applied"));
            };
            // The workspace view model is resolved when a selection is made, not when the banner
            // is. Resolving it up front would also tie the ports to it by a strong pointer.
            ports.DoSelectAnnotation = [weakScope](RedactionBannerPorts::AnnotationPtr annotation) {
                if (auto shown = weakScope.lock())
                    shown->Resolve<Workspace::WorkspaceViewModel>()->WorkspaceOperationsItem()->DoSelectAnnotation()(
                        std::move(annotation));
            };
            ports.IsRedactionBannerShowing = [screenState] { return screenState->IsRedactionBannerShowing(); };
            auto viewModel = std::make_shared<RedactionBannerViewModel>(
                tracker, scope->Resolve<Services::IUIThreadService>(),
                scope->Resolve<Services::IDocumentRedactionPreviewLayersOrchestrator>(),
                scope->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>(), localisation, ports);
            // Start needs an object already owned by a shared_ptr, because it begins a rebuild
            // through shared_from_this(); that is why this is not done in the constructor.
            viewModel->Start();
            return std::make_shared<RedactionBannerView>(std::move(viewModel));
        };
    };
    return registration;
}

} // namespace Kestrova::Views::BannerStack::Banners::RedactionBanner
