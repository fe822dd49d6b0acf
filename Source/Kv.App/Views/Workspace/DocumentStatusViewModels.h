#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>

namespace Kestrova::Services {
class ILoginService;
class INavigationService;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::Views::Workspace {

// What the status views over the document area show while the displayed
// tab's document cannot be shown normally. All live on the window's UI thread.

// The name of the host whose document is still loading.
class LoadingViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using HostPtr = std::shared_ptr<::Kestrova::Services::IDocumentHost>;

    const HostPtr& DocumentHost() const { return _documentHost; }
    // A null host is ignored: the previous one stays.
    void SetDocumentHost(HostPtr documentHost);
    // The host's name, kept current with its "DisplayName" changes.
    QString DisplayName() const { return _documentHost ? _documentHost->DisplayName() : QString(); }

    static const Shared::Foundation::Qml::BindingTable<LoadingViewModel>& Bindings();

private:
    HostPtr _documentHost;
    Shared::Types::Framework::EventConnection _hostConnection;
};

// The displayed host while it converts an office file, and after the
// conversion failed until the host changes or its status leaves Failed.
// The host may report from any thread: with a UI-thread service its changes
// are handled there.
class ConvertingViewModel final : public Shared::Foundation::ViewModelBase2,
                                  public std::enable_shared_from_this<ConvertingViewModel>
{
public:
    using HostPtr = std::shared_ptr<::Kestrova::Services::IDocumentHost>;

    explicit ConvertingViewModel(std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService = nullptr);
    ~ConvertingViewModel() override;

    const HostPtr& DocumentHost() const { return _documentHost; }
    void SetDocumentHost(HostPtr documentHost);
    bool IsFailed() const { return _isFailed; }
    bool IsVisible() const { return _isVisible; }
    bool IsConverting() const { return _documentHost && _documentHost->IsConverting(); }
    QString DisplayName() const { return _documentHost ? _documentHost->DisplayName() : QString(); }
    int SourceDocumentFormat() const;

    static const Shared::Foundation::Qml::BindingTable<ConvertingViewModel>& Bindings();

private:
    void OnHostPropertyChanged(const HostPtr& host, const QString& propertyName);
    void RecomputeIsVisible();
    void RecomputeIsFailed();

    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    HostPtr _documentHost;
    bool _isFailed = false;
    bool _isVisible = false;
    Shared::Types::Framework::EventConnection _hostConnection;
    Shared::Types::Framework::EventConnection _selfConnection;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// A cloud document while nobody is signed in: sign in, or close the tab.
class UnavailableViewModel final : public Shared::Foundation::ViewModelBase2,
                                   public std::enable_shared_from_this<UnavailableViewModel>
{
public:
    // Both may be missing; a missing one makes its command do nothing.
    UnavailableViewModel(std::shared_ptr<::Kestrova::Services::ILoginService> loginService,
                         std::function<void()> closeAction);

    // The window's sign-in, once the window's services are known.
    void SetLoginService(std::shared_ptr<::Kestrova::Services::ILoginService> loginService)
    {
        _loginService = std::move(loginService);
    }

    bool IsLoginLoading() const { return _isLoginLoading; }
    // Busy until the sign-in returns, also when it fails.
    Shared::Types::Async::SharedTask<void> Login();

    Shared::Foundation::RelayCommand<> LoginCommand;
    Shared::Foundation::RelayCommand<> CloseDocumentCommand;

    static const Shared::Foundation::Qml::BindingTable<UnavailableViewModel>& Bindings();

private:
    static Shared::Types::Async::SharedTask<void> LoginFlow(std::shared_ptr<UnavailableViewModel> self);

    std::shared_ptr<::Kestrova::Services::ILoginService> _loginService;
    std::function<void()> _closeAction;
    bool _isLoginLoading = false;
};

// The context reports no access to the document: refresh, or close the tab.
class AccessDeniedViewModel final : public Shared::Foundation::ViewModelBase2,
                                    public std::enable_shared_from_this<AccessDeniedViewModel>
{
public:
    using RefreshAction = std::function<Shared::Types::Async::SharedTask<void>()>;

    AccessDeniedViewModel(RefreshAction refreshAction, std::function<void()> closeAction);

    bool IsRefreshLoading() const { return _isRefreshLoading; }
    // Busy until the refresh returns, also when it fails.
    Shared::Types::Async::SharedTask<void> Refresh();

    Shared::Foundation::RelayCommand<> RefreshCommand;
    Shared::Foundation::RelayCommand<> CloseDocumentCommand;

    static const Shared::Foundation::Qml::BindingTable<AccessDeniedViewModel>& Bindings();

private:
    static Shared::Types::Async::SharedTask<void> RefreshFlow(std::shared_ptr<AccessDeniedViewModel> self);

    RefreshAction _refreshAction;
    std::function<void()> _closeAction;
    bool _isRefreshLoading = false;
};

// The document is being migrated: read the support article, or close the tab.
class DocumentMigratingViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    static constexpr const char* SupportArticlePath = "/hc/en-us/articles/4418694851343";

    // Throws ArgumentNullException ("navigationService"). helpHost: the
    // support centre's host from the configuration; without one the support
    // command only logs.
    DocumentMigratingViewModel(std::shared_ptr<::Kestrova::Services::INavigationService> navigationService,
                               std::function<void()> closeAction, QString helpHost = {});

    // Empty without a help host.
    QString SupportArticleAddress() const;

    Shared::Foundation::RelayCommand<> SupportCommand;
    Shared::Foundation::RelayCommand<> CloseCommand;

    static const Shared::Foundation::Qml::BindingTable<DocumentMigratingViewModel>& Bindings();

private:
    std::shared_ptr<::Kestrova::Services::INavigationService> _navigationService;
    std::function<void()> _closeAction;
    QString _helpHost;
};

} // namespace Kestrova::Views::Workspace
