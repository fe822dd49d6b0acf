/*
 * Tracks which document host is displayed and moves the workspace between documents, the dashboard
 * and the doc builder. A change of host goes through Show into the shared display object, and
 * Displayed reads it back from there. The dashboard and the builder are two flags changed through
 * SetValue, and their Show methods leave behind the return state that their Hide methods use to
 * find the way back. Stepping through tabs works on a snapshot of the tab collection and wraps at
 * both ends. Before a save, the registered handlers are asked in turn and one refusal settles it.
 */
#include "Kv.App/Services/WorkspaceService.h"

#include "Kv.App/Services/IDialogService.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

WorkspaceService::WorkspaceService(std::shared_ptr<IDocumentHostService> documentHostService,
                                   std::shared_ptr<IDialogService> dialogService,
                                   std::shared_ptr<AppData::User::AppUserState> appModelUser,
                                   std::shared_ptr<AppData::UI::DocumentHostDisplay> display,
                                   std::shared_ptr<DocumentHostCollection> documentHostSourceCollection)
    : _documentHostService(std::move(documentHostService))
    , _dialogService(std::move(dialogService))
    , _appModelUser(std::move(appModelUser))
    , _display(std::move(display))
    , _tabs(std::move(documentHostSourceCollection))
{
    // The parameters have been moved from by now, so the guards must test the members.
    Guard::IsNotNull(_documentHostService, "documentHostService");
    Guard::IsNotNull(_dialogService, "dialogService");
    Guard::IsNotNull(_appModelUser, "appModelUser");
    Guard::IsNotNull(_display, "display");
    Guard::IsNotNull(_tabs, "documentHostSourceCollection");
}

std::shared_ptr<IDocumentHost> WorkspaceService::Displayed() const
{
    // The cast gives null both when nothing is displayed and when the display holds something that
    // is not an IDocumentHost.
    return std::dynamic_pointer_cast<IDocumentHost>(_display->DocumentHost());
}

void WorkspaceService::Show(const std::shared_ptr<IDocumentHost>& host)
{
    _display->SetDocumentHost(host);
}

void WorkspaceService::SetIsDashboardActive(bool value)
{
    SetValue(_isDashboardActive, value, "IsDashboardActive");
}

void WorkspaceService::SetIsDocBuilderActive(bool value)
{
    SetValue(_isDocBuilderActive, value, "IsDocBuilderActive");
}

int32_t WorkspaceService::GetIndexOf(const std::shared_ptr<IDocumentHost>& documentHost) const
{
    return documentHost ? _tabs->IndexOf(documentHost) : -1;
}

int32_t WorkspaceService::GetDocumentHostIndex() const
{
    return GetIndexOf(Displayed());
}

void WorkspaceService::RenderOccurred()
{
    _display->RenderOccurred();
}

void WorkspaceService::SetDocumentHost(const std::shared_ptr<IDocumentHost>& documentHost)
{
    // A local copy, because a host that is no longer among the tabs is swapped for the first tab,
    // or for null when there are none. Passing null skips the check and clears the display.
    auto host = documentHost;
    if (host && !_tabs->Contains(host)) {
        Logger::AsWarning(QStringLiteral("Attempted to set document host to one that doesn't exist (anymore)"))
            .WithProperty(QStringLiteral("DisplayName"), host->DisplayName())
            .Write();
        host = _tabs->IsEmpty() ? nullptr : _tabs->At(0);
    }
    Show(host);
}

int32_t WorkspaceService::SetDocumentHostById(std::optional<QUuid> docId)
{
    if (docId) {
        const auto tabs = _tabs->ToList();
        for (int32_t i = 0; i < tabs.size(); ++i) {
            if (!tabs[i] || tabs[i]->DocId() != *docId)
                continue;
            Show(tabs[i]);
            // Choosing a document also leaves the dashboard and the builder. Both return targets
            // are set to Document first; otherwise hiding one view could switch the other back on.
            // The hide calls then show this same tab again through the remembered host.
            if (_isDashboardActive || _isDocBuilderActive) {
                _rememberedHost = tabs[i];
                _dashboardReturnTarget = DashboardReturnTarget::Document;
                _builderReturnTarget = BuilderReturnTarget::Document;
                HideDashboard();
                HideDocBuilder();
            }
            return i;
        }
    }
    // No id, or an id that no tab has, clears the display rather than keeping the old document.
    Show(nullptr);
    return -1;
}

int32_t WorkspaceService::IndexOfDisplayed(const QList<std::shared_ptr<IDocumentHost>>& tabs) const
{
    // Callers must make sure that something is displayed, since the result is dereferenced
    // unchecked. Tabs are matched by DocId, and -1 means the displayed document has no tab.
    const auto displayed = Displayed();
    for (int32_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i] && tabs[i]->DocId() == displayed->DocId())
            return i;
    }
    return -1;
}

void WorkspaceService::SelectNextDocumentHostWithWrap()
{
    try {
        const auto tabs = _tabs->ToList();
        if (tabs.isEmpty()) {
            Show(nullptr);
            return;
        }
        // With nothing displayed, starting from the last index makes the step wrap to the first
        // tab: of 3 tabs, i is 2, 3 is out of range, so the front is shown. A displayed host
        // without a tab gives -1 and also lands on the first.
        const int32_t i = Displayed() ? IndexOfDisplayed(tabs) : static_cast<int32_t>(tabs.size()) - 1;
        Show(i + 1 < tabs.size() ? tabs[i + 1] : tabs.front());
    } catch (...) {
        // The failure is logged here and then passed on as the inner cause of the exception the
        // caller sees.
        const auto error = std::current_exception();
        Logger::Write(error, true, QStringLiteral("Unable to select the next tab"));
        throw Shared::Diagnostics::Exception(QStringLiteral("AppWindowService - Failed to Select Next DocumentHost"), error);
    }
}

void WorkspaceService::SelectPreviousDocumentHostWithWrap()
{
    try {
        const auto tabs = _tabs->ToList();
        if (tabs.isEmpty()) {
            Show(nullptr);
            return;
        }
        // With nothing displayed, starting from 1 selects tab 0. A displayed host without a tab
        // gives -1, so i - 1 is -2 and the last tab is shown.
        const int32_t i = Displayed() ? IndexOfDisplayed(tabs) : 1;
        Show(i - 1 >= 0 ? tabs[i - 1] : tabs.back());
    } catch (...) {
        const auto error = std::current_exception();
        Logger::Write(error, true, QStringLiteral("Unable to select the previous tab"));
        throw Shared::Diagnostics::Exception(QStringLiteral("AppWindowService - Failed to Select Previous DocumentHost"),
                                             error);
    }
}

// Has to run while the document is still loaded, because its neighbour is found from its own
// position. It does nothing unless that document is the one displayed.
void WorkspaceService::SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<IDocumentHost>& documentHost)
{
    if (!documentHost || Displayed() != documentHost)
        return;
    const auto loaded = _documentHostService->GetLoadedDocuments();
    if (loaded.size() == 1) {
        Show(nullptr);
        return;
    }
    if (loaded.isEmpty())
        return;
    // The last document gives way to the one before it, others to the one after: in A, B, C,
    // removing C shows B and removing A shows B. A host not in the list has index -1, so the first
    // loaded document is shown.
    const auto i = loaded.indexOf(documentHost);
    if (i >= 0 && i == loaded.size() - 1)
        Show(loaded[i - 1]);
    else
        Show(loaded[i + 1]);
}

void WorkspaceService::ReturnToRememberedHost()
{
    // The remembered tab may have been closed in the meantime, so the first tab stands in for it.
    // At(0) needs a tab to exist, which is why both hide methods test for an empty collection
    // first.
    if (!_rememberedHost || !_tabs->Contains(_rememberedHost))
        _rememberedHost = _tabs->At(0);
    Show(_rememberedHost);
}

void WorkspaceService::ShowDashboard()
{
    if (_isDashboardActive)
        return;
    if (_isDocBuilderActive) {
        _dashboardReturnTarget = DashboardReturnTarget::DocBuilder;
        SetIsDocBuilderActive(false);
    } else {
        _dashboardReturnTarget = DashboardReturnTarget::Document;
        // Only the document path updates the remembered host; coming from the builder keeps the
        // one noted earlier.
        _rememberedHost = Displayed();
    }
    SetIsDashboardActive(true);
}

void WorkspaceService::HideDashboard()
{
    if (!_isDashboardActive)
        return;
    if (_dashboardReturnTarget == DashboardReturnTarget::DocBuilder) {
        SetIsDocBuilderActive(true);
    } else {
        // Without tabs there is no document to go back to, so the dashboard stays active.
        if (_tabs->IsEmpty())
            return;
        ReturnToRememberedHost();
    }
    // Cleared last, so observers of the earlier changes still see the dashboard as active.
    SetIsDashboardActive(false);
}

SharedTask<void> WorkspaceService::ShowDocBuilder()
{
    if (!_isDocBuilderActive) {
        if (_isDashboardActive) {
            SetIsDashboardActive(false);
            _builderReturnTarget = BuilderReturnTarget::Dashboard;
        } else {
            _rememberedHost = Displayed();
        }
        SetIsDocBuilderActive(true);
    }
    co_return;
}

void WorkspaceService::HideDocBuilder()
{
    if (!_isDocBuilderActive)
        return;
    if (_builderReturnTarget == BuilderReturnTarget::Dashboard) {
        SetIsDashboardActive(true);
    } else {
        // As with the dashboard, the builder stays up when there is no tab to return to.
        if (_tabs->IsEmpty())
            return;
        ReturnToRememberedHost();
    }
    SetIsDocBuilderActive(false);
}

void WorkspaceService::RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler handler, const void* owner)
{
    Guard::IsNotNull(handler, "handler");
    // An owner counts once: a second registration is ignored and its first handler stays. Handlers
    // without an owner are always added.
    if (owner) {
        for (const auto& [registered, existing] : _saveAllowedHandlers) {
            if (registered == owner)
                return;
        }
    }
    _saveAllowedHandlers.emplace_back(owner, std::move(handler));
}

SharedTask<bool> WorkspaceService::IsDocumentSaveAllowed()
{
    // Iterates over a copy, since a handler may be registered while one is being awaited, which
    // could reallocate the vector under the loop.
    const auto handlers = _saveAllowedHandlers;
    for (const auto& [owner, handler] : handlers) {
        auto asking = handler();
        if (!co_await std::move(asking))
            co_return false;
    }
    // Reached when no handler refused, which includes having none registered.
    co_return true;
}

} // namespace Kestrova::Services
