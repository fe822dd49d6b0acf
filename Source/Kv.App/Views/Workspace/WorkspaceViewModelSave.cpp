// The workspace's saving: save and save as of a tab or of the tab shown, the
// save commands and what they report.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

namespace Kestrova::Views::Workspace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;

void WorkspaceViewModel::TrackDocumentEvent(const QString& action)
{
    if (_commandServices.Analytics)
        _commandServices.Analytics->TrackEvent(Enumerations::AnalyticsCategory::Document, action, std::nullopt);
}

void WorkspaceViewModel::TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent, std::optional<SaveAsOptions> options)
{
    if (!_commandServices.Campaign)
        return;
    std::optional<Services::CampaignSaveOptions> reported;
    if (options)
        reported = Services::CampaignSaveOptions{options->IsOptimized, options->IsAnnotatedPagesOnly};
    _commandServices.Campaign->TrackSaveEvent(saveEvent, reported);
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::Save(QUuid docId)
{
    if (auto running = _savesInFlight.find(docId); running != _savesInFlight.end() && !running->IsCompleted())
        return running.value();
    auto task = SaveWorker(docId);
    if (!task.IsCompleted())
        _savesInFlight.insert(docId, task);
    return task;
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveWorker(QUuid docId)
{
    auto self = shared_from_this();
    bool saved = false;
    try {
        auto asking = _services.Workspace->IsDocumentSaveAllowed();
        if (co_await std::move(asking)) {
            // An undo or redo still running belongs in what is saved.
            if (auto documentVM = _documentVM; documentVM && documentVM->GetDocId() == docId) {
                auto steps = documentVM->WaitForEditorSteps();
                co_await std::move(steps);
            }
            auto saving = _services.DocumentSave->SaveDocument(LoadedHost(docId));
            saved = co_await std::move(saving);
            if (saved)
                TrackSaveEvent(Enumerations::CampaignSaveEvent::Save, std::nullopt);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Save"));
        saved = false;
    }
    _savesInFlight.remove(docId);
    co_return saved;
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveDisplayedDocument()
{
    if (!_documentHost || !_documentHost->Doc())
        co_return false;
    auto saving = Save(_documentHost->DocId());
    co_return co_await std::move(saving);
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveAs(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto saving = SaveAsWorker(docId, false);
        co_return co_await std::move(saving);
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to SaveAs the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveAsAdvanced(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto saving = SaveAsWorker(docId, true);
        co_return co_await std::move(saving);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        // The dialog went away with its window: the user saved nothing.
        co_return false;
    } catch (...) {
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to SaveAsAdvanced the current document"),
                                             std::current_exception());
    }
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveAsWorker(QUuid docId, bool advanced)
{
    auto self = shared_from_this();
    auto asking = _services.Workspace->IsDocumentSaveAllowed();
    if (!co_await std::move(asking))
        co_return false;
    // A document unknown from the start is a caller's fault.
    LoadedHost(docId);
    SaveAsOptions options;
    options.IsOptimized = true;
    if (advanced) {
        if (!_commandServices.LegacyModals)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The legacy modal service is not set."));
        auto dialog = std::make_shared<Modals::SaveAdvancedViewModel>();
        _commandServices.LegacyModals->Enqueue(dialog);
        auto answering = dialog->Answer();
        if (!co_await std::move(answering))
            co_return false;
        options.IsOptimized = dialog->IsOptimized();
        options.IsAnnotatedPagesOnly = dialog->IsAnnotatedPagesOnly();
    }
    // The tab may have closed while the dialog was open: nothing to save.
    auto host = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(docId);
    if (!host)
        co_return false;
    auto saving = _services.DocumentSave->SaveDocumentAs(std::move(host), options);
    if (!co_await std::move(saving))
        co_return false;
    TrackDocumentEvent(QStringLiteral("Save As Document"));
    if (advanced)
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveAsAdvanced, options);
    else
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveAs, std::nullopt);
    co_return true;
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::SaveAndCloseDocument(QUuid docId)
{
    auto self = shared_from_this();
    auto asking = _services.Workspace->IsDocumentSaveAllowed();
    if (!co_await std::move(asking))
        co_return;
    auto host = LoadedHost(docId);
    if (!host->Doc())
        co_return;
    auto saving = _services.DocumentSave->SaveDocument(host);
    if (!co_await std::move(saving))
        co_return;
    auto closing = DoCloseDocumentHostWithoutSavePromptTask(std::move(host));
    co_await std::move(closing);
}

void WorkspaceViewModel::SetSaveEnabled(bool value)
{
    if (_isSaveEnabled == value)
        return;
    _isSaveEnabled = value;
    CommandSave.Refresh();
}

void WorkspaceViewModel::SetSaveAsEnabled(bool value)
{
    if (_isSaveAsEnabled == value)
        return;
    _isSaveAsEnabled = value;
    CommandSaveAs.Refresh();
}

void WorkspaceViewModel::OnSave()
{
    SetSaveEnabled(false);
    try {
        const auto doc = _contextDoc;
        if (doc && !doc->IsCorrupt() && !doc->IsOnline())
            FireAndForget(Save(doc->DocId()), QStringLiteral("Unable to save"));
    } catch (...) {
        SetSaveEnabled(true);
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceVM - OnSave() failed to execute."));
        return;
    }
    SetSaveEnabled(true);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnSaveAs()
{
    auto self = shared_from_this();
    SetSaveAsEnabled(false);
    try {
        const auto doc = _contextDoc;
        if (doc && !doc->IsCorrupt()) {
            auto saving = SaveAs(doc->DocId());
            co_await std::move(saving);
        }
    } catch (...) {
        SetSaveAsEnabled(true);
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceVM - OnSaveAs() failed to execute."));
        co_return;
    }
    SetSaveAsEnabled(true);
}

void WorkspaceViewModel::DoSaveDocumentHost(HostPtr documentHost)
{
    DoLightDismiss();
    if (documentHost)
        FireAndForget(Save(documentHost->DocId()), QStringLiteral("Unable to save"));
}

void WorkspaceViewModel::DoSaveDocumentHosts(QList<HostPtr> documentHosts)
{
    for (auto& host : documentHosts)
        DoSaveDocumentHost(std::move(host));
}

void WorkspaceViewModel::SaveDocumentHost(HostPtr documentHost)
{
    if (documentHost)
        FireAndForget(Save(documentHost->DocId()), QStringLiteral("Unable to save"));
}

} // namespace Kestrova::Views::Workspace
