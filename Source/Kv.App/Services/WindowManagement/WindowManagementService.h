#pragma once

#include "Kv.App/Services/WindowManagement/IWindowManagementService.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <map>
#include <optional>
#include <vector>

namespace Kestrova::Services::WindowManagement {

// All windows run on the main UI thread, so the registry has no lock.
class WindowManagementService final : public IWindowManagementService
{
public:
    using Scope = Shared::Services::DependencyInjection::Scope;

    // resolverContext: the container's root, which every window scope opens on.
    explicit WindowManagementService(std::weak_ptr<Scope> resolverContext);
    ~WindowManagementService() override;

    Shared::Types::Async::SharedTask<bool> ShowNewWindow() override;
    Shared::Types::Async::SharedTask<bool> ShowNewWindow(std::shared_ptr<IDocumentHost> documentHost) override;
    Shared::Types::Async::SharedTask<bool> ShowNewWindow(QList<std::shared_ptr<IDocumentHost>> documentHost) override;
    Shared::Types::Async::SharedTask<bool> ShowNewWindow(std::shared_ptr<UserFile> userFile) override;
    Shared::Types::Async::SharedTask<bool> ShowNewWindow(DocumentMetaDataDto cloudDocument) override;
    void RegisterMainWindow(std::shared_ptr<IApplicationWindowFacade> windowFacade,
                            std::shared_ptr<Scope> windowScope) override;
    Shared::Types::Async::SharedTask<void> WhenWindowsBuilt() override;

    int WindowCount() const { return static_cast<int>(_windowRegistrations.size()); }
    std::vector<std::shared_ptr<IApplicationWindowFacade>> Windows() const;
    // The scope of a registered window; null for any other.
    std::shared_ptr<Scope> ScopeOf(const IApplicationWindowFacade* windowFacade) const;

private:
    struct Registration
    {
        std::shared_ptr<IApplicationWindowFacade> Facade;
        std::shared_ptr<Scope> WindowScope;
        Shared::Types::Framework::EventConnection ClosedConnection;
        // The window's activations and UI-thread failures reach the window list.
        Shared::Types::Framework::EventConnection ActivatedConnection;
        Shared::Types::Framework::EventConnection FailuresConnection;
    };

    Shared::Types::Async::SharedTask<bool> ShowNewWindowHelper(QList<std::shared_ptr<IDocumentHost>> documentHosts,
                                                               std::shared_ptr<UserFile> userFile,
                                                               std::optional<DocumentMetaDataDto> cloudDocument);
    void RegisterWindow(std::shared_ptr<IApplicationWindowFacade> windowFacade, std::shared_ptr<Scope> windowScope);
    static void RecordHostWindow(const IApplicationWindowFacade& windowFacade, Scope& windowScope);
    void OnWindowFacadeClosed(IApplicationWindowFacade* sender);
    static void ReportToWindowList(Registration& registration);
    void EndWindowBuild();

    std::weak_ptr<Scope> _resolverContext;
    // The windows whose build has begun and not yet ended, and what waits
    // for them; UI thread only.
    int _windowsBeingBuilt = 0;
    std::optional<Shared::Types::Async::TaskCompletionSource<void>> _windowsBuilt;
    std::map<const IApplicationWindowFacade*, Registration> _windowRegistrations;
};

} // namespace Kestrova::Services::WindowManagement
