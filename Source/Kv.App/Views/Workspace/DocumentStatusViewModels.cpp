/*
 * View models for the states in which a document cannot be shown normally. Two of them follow a
 * document host: they subscribe to its PropertyChanged, drop that subscription when the host is
 * replaced, and raise their own notices for the bound view. The others offer commands that start a
 * sign-in, a refresh or a support article, or call the close action they were given. The sign-in
 * and refresh flows are coroutines that hold their view model alive and clear the busy flag before
 * passing a failure on.
 */
#include "Kv.App/Views/Workspace/DocumentStatusViewModels.h"

#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QUrl>

namespace Kestrova::Views::Workspace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

// ---- LoadingViewModel

void LoadingViewModel::SetDocumentHost(HostPtr documentHost)
{
    // Setting the same host again returns early too, so it neither resubscribes nor raises
    // notices.
    if (!documentHost || documentHost == _documentHost)
        return;
    _hostConnection.Disconnect();
    _documentHost = std::move(documentHost);
    _hostConnection = _documentHost->PropertyChanged.Subscribe([this](const QString& name) {
        // An empty name counts as a change of everything, the display name included.
        if (name == QLatin1String("DisplayName") || name.isEmpty())
            RaisePropertyChanged(u"DisplayName");
    });
    // Raised after _documentHost is replaced, so a binding that reads back at once gets the new
    // host and its name.
    RaisePropertyChanged(u"DocumentHost");
    RaisePropertyChanged(u"DisplayName");
}

const Shared::Foundation::Qml::BindingTable<LoadingViewModel>& LoadingViewModel::Bindings()
{
    using M = LoadingViewModel;
    // Built once, on the first call, and shared by all instances: it holds member pointers, not
    // values.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>().Property("DisplayName", &M::DisplayName);
    return table;
}

// ---- ConvertingViewModel

ConvertingViewModel::ConvertingViewModel(std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService)
    : _uiThreadService(std::move(uiThreadService))
{
    // A failure keeps the view up after the conversion stops.
    _selfConnection = PropertyChanged.Subscribe([this](const QString& name) {
        // This is the link from _isFailed to _isVisible: RecomputeIsFailed does not touch the
        // visibility itself, so without this handler a failure would not show the view.
        if (name == QLatin1String("IsFailed"))
            RecomputeIsVisible();
    });
}

ConvertingViewModel::~ConvertingViewModel()
{
    _hostConnection.Disconnect();
    _selfConnection.Disconnect();
}

int ConvertingViewModel::SourceDocumentFormat() const
{
    // Without a host the format reads as PDF, so a binding gets a valid enumeration value at any
    // time.
    return static_cast<int>(_documentHost ? _documentHost->SourceDocumentFormat()
                                          : ::Kestrova::Enumerations::SourceDocumentFormatType::PDF);
}

void ConvertingViewModel::SetDocumentHost(HostPtr documentHost)
{
    // Done even when the same host is set again, since the code below subscribes anew; otherwise
    // each change would be handled twice.
    _hostConnection.Disconnect();
    // Compared before the move, which leaves documentHost empty.
    const bool changed = documentHost != _documentHost;
    _documentHost = std::move(documentHost);
    if (changed) {
        RaisePropertyChanged(u"DocumentHost");
        RaisePropertyChanged(u"HasDocumentHost");
        RaisePropertyChanged(u"DisplayName");
        RaisePropertyChanged(u"IsConverting");
        RaisePropertyChanged(u"SourceDocumentFormat");
    }
    if (_documentHost) {
        // The host's event holds the handler, so a strong pointer in it would let the host keep
        // itself alive.
        std::weak_ptr<::Kestrova::Services::IDocumentHost> weakHost = _documentHost;
        // The handler may be run later by the UI-thread service, when this view model is already
        // gone. The weak copy of _alive detects that: _alive dies with the object, lock() then
        // yields null and `this` is not used. The property name is copied for the same reason.
        _hostConnection = _documentHost->PropertyChanged.Subscribe(
            [this, ui = _uiThreadService, alive = std::weak_ptr<bool>(_alive), weakHost](const QString& name) {
                auto handle = [this, alive, weakHost, name] {
                    auto host = weakHost.lock();
                    if (alive.lock() && host)
                        OnHostPropertyChanged(host, name);
                };
                // Without a UI-thread service the change is handled at once on the reporting
                // thread.
                if (ui)
                    ui->Invoke(std::move(handle), false);
                else
                    handle();
            });
    }
    // The order is harmless because a change of _isFailed computes the visibility again. From a
    // failed host to an idle, healthy one, the first call still sees the old _isFailed and keeps
    // true; the second clears it, and the IsFailed notice then turns IsVisible false.
    RecomputeIsVisible();
    RecomputeIsFailed();
}

void ConvertingViewModel::OnHostPropertyChanged(const HostPtr& host, const QString& propertyName)
{
    // A change posted by the previous host arrives after the switch.
    if (host != _documentHost)
        return;
    if (propertyName == QLatin1String("ContextResponseStatus")) {
        // IsVisible needs no call here; it follows through the IsFailed notice.
        RecomputeIsFailed();
    } else if (propertyName == QLatin1String("IsConverting")) {
        // IsConverting is read straight from the host, so its notice is only passed on, while
        // IsVisible is stored and has to be computed again.
        RaisePropertyChanged(u"IsConverting");
        RecomputeIsVisible();
    } else if (propertyName == QLatin1String("DisplayName")) {
        RaisePropertyChanged(u"DisplayName");
    } else if (propertyName == QLatin1String("SourceDocumentFormat")) {
        RaisePropertyChanged(u"SourceDocumentFormat");
    }
}

void ConvertingViewModel::RecomputeIsVisible()
{
    // When a conversion ends with status Failed, the first half turns false but _isFailed holds
    // the view up; when it ends well, both are false and the view goes.
    const bool visible = (_documentHost && _documentHost->IsConverting()) || _isFailed;
    SetValue(_isVisible, visible, "IsVisible");
}

void ConvertingViewModel::RecomputeIsFailed()
{
    // No host means not failed, so taking the host away also clears an earlier failure.
    const bool failed =
        _documentHost && _documentHost->ContextResponseStatus() == ::Kestrova::Controllers::ContextResponseType::Failed;
    SetValue(_isFailed, failed, "IsFailed");
}

const Shared::Foundation::Qml::BindingTable<ConvertingViewModel>& ConvertingViewModel::Bindings()
{
    using M = ConvertingViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsFailed", &M::IsFailed)
                                  .Property("IsVisible", &M::IsVisible)
                                  .Property("HasDocumentHost", [](const M& m) { return m.DocumentHost() != nullptr; })
                                  .Property("IsConverting", &M::IsConverting)
                                  .Property("DisplayName", &M::DisplayName)
                                  .Property("SourceDocumentFormat", &M::SourceDocumentFormat);
    return table;
}

// ---- UnavailableViewModel

UnavailableViewModel::UnavailableViewModel(std::shared_ptr<::Kestrova::Services::ILoginService> loginService,
                                           std::function<void()> closeAction)
    : LoginCommand([this] { FireAndForget(Login(), QStringLiteral("Unable to sign in")); })
    , CloseDocumentCommand([this] {
        // Read when the command runs, not when it is built: the commands are initialised before
        // _closeAction is.
        if (_closeAction)
            _closeAction();
    })
    , _loginService(std::move(loginService))
    , _closeAction(std::move(closeAction))
{
}

SharedTask<void> UnavailableViewModel::Login()
{
    // Needs an instance owned by a shared_ptr; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    return LoginFlow(shared_from_this());
}

// Static with an owning parameter: the coroutine frame keeps its own copy of self, so the view
// model outlives the await even if the tab is closed during the sign-in.
SharedTask<void> UnavailableViewModel::LoginFlow(std::shared_ptr<UnavailableViewModel> self)
{
    // Finishes without ever turning the busy flag on.
    if (!self->_loginService)
        co_return;
    self->SetValue(self->_isLoginLoading, true, "IsLoginLoading");
    std::exception_ptr failure;
    try {
        auto login = self->_loginService->Login();
        co_await std::move(login);
    } catch (...) {
        // Kept rather than rethrown here, so that the busy flag is cleared first on both paths.
        failure = std::current_exception();
    }
    self->SetValue(self->_isLoginLoading, false, "IsLoginLoading");
    // Whoever awaits Login() gets the original exception; for LoginCommand that is FireAndForget,
    // called with its message.
    if (failure)
        std::rethrow_exception(failure);
}

const Shared::Foundation::Qml::BindingTable<UnavailableViewModel>& UnavailableViewModel::Bindings()
{
    using M = UnavailableViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsLoginLoading", &M::IsLoginLoading)
                                  .Command("LoginCommand", &M::LoginCommand)
                                  .Command("CloseDocumentCommand", &M::CloseDocumentCommand);
    return table;
}

// ---- AccessDeniedViewModel

AccessDeniedViewModel::AccessDeniedViewModel(RefreshAction refreshAction, std::function<void()> closeAction)
    : RefreshCommand([this] { FireAndForget(Refresh(), QStringLiteral("Unable to refresh the document")); })
    , CloseDocumentCommand([this] {
        if (_closeAction)
            _closeAction();
    })
    , _refreshAction(std::move(refreshAction))
    , _closeAction(std::move(closeAction))
{
}

SharedTask<void> AccessDeniedViewModel::Refresh()
{
    // Same ownership rule as UnavailableViewModel::Login: the instance must belong to a
    // shared_ptr.
    return RefreshFlow(shared_from_this());
}

SharedTask<void> AccessDeniedViewModel::RefreshFlow(std::shared_ptr<AccessDeniedViewModel> self)
{
    // An empty action would throw std::bad_function_call when called, so the flow ends here and
    // stays idle.
    if (!self->_refreshAction)
        co_return;
    self->SetValue(self->_isRefreshLoading, true, "IsRefreshLoading");
    std::exception_ptr failure;
    try {
        // Called inside the try, so an action that throws before it returns a task is handled like
        // one whose task fails.
        auto refresh = self->_refreshAction();
        co_await std::move(refresh);
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the rethrow, so a failed refresh does not leave the view busy.
    self->SetValue(self->_isRefreshLoading, false, "IsRefreshLoading");
    if (failure)
        std::rethrow_exception(failure);
}

const Shared::Foundation::Qml::BindingTable<AccessDeniedViewModel>& AccessDeniedViewModel::Bindings()
{
    using M = AccessDeniedViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsRefreshLoading", &M::IsRefreshLoading)
                                  .Command("RefreshCommand", &M::RefreshCommand)
                                  .Command("CloseDocumentCommand", &M::CloseDocumentCommand);
    return table;
}

// ---- DocumentMigratingViewModel

DocumentMigratingViewModel::DocumentMigratingViewModel(
    std::shared_ptr<::Kestrova::Services::INavigationService> navigationService, std::function<void()> closeAction,
    QString helpHost)
    : SupportCommand([this] {
        // Worked out on each run; an empty result covers both a missing help host and one that
        // gives no valid URL.
        const QString address = SupportArticleAddress();
        if (address.isEmpty()) {
            Logger::AsWarning(QStringLiteral("No support centre is configured")).Write();
            return;
        }
        // Whether the desktop took the address does not matter here.
        FireAndForget(_navigationService->LaunchUri(QUrl(address)), QStringLiteral("Unable to open the support article"));
    })
    , CloseCommand([this] {
        if (_closeAction)
            _closeAction();
    })
    , _navigationService(std::move(navigationService))
    , _closeAction(std::move(closeAction))
    , _helpHost(std::move(helpHost))
{
    // Checks the member because the parameter has been moved from. SupportCommand relies on this
    // and uses the service without a test.
    Shared::Diagnostics::Guard::IsNotNull(_navigationService, "navigationService");
}

QString DocumentMigratingViewModel::SupportArticleAddress() const
{
    if (_helpHost.isEmpty())
        return {};
    // Assembled from parts, so _helpHost must be a bare host name: the scheme and path are added
    // here. A host that QUrl rejects makes the URL invalid and the result empty.
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(_helpHost);
    url.setPath(QString::fromLatin1(SupportArticlePath));
    return url.isValid() ? url.toString() : QString();
}

const Shared::Foundation::Qml::BindingTable<DocumentMigratingViewModel>& DocumentMigratingViewModel::Bindings()
{
    using M = DocumentMigratingViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Command("SupportCommand", &M::SupportCommand)
                                  .Command("CloseCommand", &M::CloseCommand);
    return table;
}

} // namespace Kestrova::Views::Workspace
