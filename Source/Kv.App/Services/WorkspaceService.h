/*
 * Holds the state behind switching between open documents, the dashboard and the doc builder. The
 * tabs and the current host live in shared objects passed to the constructor, while the active
 * flags, the return targets and the remembered host are kept here. The Show methods write that
 * return state and the Hide methods read it, so a change to one side has to be checked against the
 * other.
 */
#pragma once

#include "Kv.App/Services/IDocumentHostService.h"
#include "Kv.App/Services/IWorkspaceService.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <vector>

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::AppData::User {
class AppUserState;
}

namespace Kestrova::Services {

class IDialogService;

class WorkspaceService final : public IWorkspaceService, public Shared::Foundation::NotifyBase2
{
public:
    using DocumentHostCollection = Shared::Types::Collections::ObservableCollection<std::shared_ptr<IDocumentHost>>;

    WorkspaceService(std::shared_ptr<IDocumentHostService> documentHostService,
                     std::shared_ptr<IDialogService> dialogService,
                     std::shared_ptr<AppData::User::AppUserState> appModelUser,
                     std::shared_ptr<AppData::UI::DocumentHostDisplay> display,
                     std::shared_ptr<DocumentHostCollection> documentHostSourceCollection);

    bool IsDashboardActive() const override { return _isDashboardActive; }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler handler, const void* owner = nullptr) override;
    bool IsDocBuilderActive() const override { return _isDocBuilderActive; }
    void ShowDashboard() override;
    void HideDashboard() override;
    Shared::Types::Async::SharedTask<void> ShowDocBuilder() override;
    void HideDocBuilder() override;
    void SetDocumentHost(const std::shared_ptr<IDocumentHost>& documentHost) override;
    int32_t SetDocumentHostById(std::optional<QUuid> docId) override;
    void SelectNextDocumentHostWithWrap() override;
    void SelectPreviousDocumentHostWithWrap() override;
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<IDocumentHost>& documentHost) override;
    Shared::Types::Async::SharedTask<bool> IsDocumentSaveAllowed() override;

    // Gives -1 for null, so GetDocumentHostIndex also gives -1 when nothing is displayed.
    int32_t GetIndexOf(const std::shared_ptr<IDocumentHost>& documentHost) const;
    int32_t GetDocumentHostIndex() const;
    void RenderOccurred();

private:
    // None is just the starting value; HideDashboard treats everything but DocBuilder as a return
    // to a document.
    enum class DashboardReturnTarget { None, DocBuilder, Document };
    enum class BuilderReturnTarget { Dashboard, Document };

    std::shared_ptr<IDocumentHost> Displayed() const;
    int32_t IndexOfDisplayed(const QList<std::shared_ptr<IDocumentHost>>& tabs) const;
    void Show(const std::shared_ptr<IDocumentHost>& host);
    void SetIsDashboardActive(bool value);
    void SetIsDocBuilderActive(bool value);
    void ReturnToRememberedHost();

    std::shared_ptr<IDocumentHostService> _documentHostService;
    std::shared_ptr<IDialogService> _dialogService;
    std::shared_ptr<AppData::User::AppUserState> _appModelUser;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _display;
    // Pointer to const: this class reads the tabs but cannot add or remove them.
    std::shared_ptr<const DocumentHostCollection> _tabs;

    bool _isDashboardActive = false;
    bool _isDocBuilderActive = false;
    // The document to show again when the dashboard or builder closes. It can outlive its tab, so
    // it is checked against the tabs before use.
    std::shared_ptr<IDocumentHost> _rememberedHost;
    DashboardReturnTarget _dashboardReturnTarget = DashboardReturnTarget::None;
    BuilderReturnTarget _builderReturnTarget = BuilderReturnTarget::Dashboard;
    // Owner and handler in the order of registration, which is also the order of asking. The owner
    // is only compared as an address, never dereferenced.
    std::vector<std::pair<const void*, SaveAllowedHandler>> _saveAllowedHandlers;
};

} // namespace Kestrova::Services
