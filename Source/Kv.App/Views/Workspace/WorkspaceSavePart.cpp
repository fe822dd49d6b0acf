/*
 * Runs the workspace's saves as coroutines over the save service and reports saves and save-as to
 * analytics and the campaign. Save, save as and save and close first ask the workspace service
 * whether saving is allowed, then find the tab's host and hand it to the save service. SaveShown
 * and SaveShownAs sit on top: they filter the shown document, switch the command's enabled flag
 * and log failures. The object must be owned by a shared_ptr, because the coroutines keep it alive
 * through shared_from_this.
 */
#include "Kv.App/Views/Workspace/WorkspaceSavePart.h"

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Document/IDocumentViewModel.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

namespace Kestrova::Views::Workspace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::FireAndForget;

WorkspaceSavePart::WorkspaceSavePart(SaveServices services, Owner owner)
    : _services(std::move(services)), _owner(std::move(owner))
{
    // The order decides which name is thrown: with both DocumentSave and DocumentHostQuery null,
    // the exception names DocumentSave. The other three services may be null and are tested where
    // they are used.
    const std::pair<const void*, const char*> required[] = {
        {_services.Workspace.get(), "Workspace"},
        {_services.DocumentSave.get(), "DocumentSave"},
        {_services.DocumentHostQuery.get(), "DocumentHostQuery"},
    };
    for (const auto& [service, name] : required) {
        if (!service)
            throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    }
}

void WorkspaceSavePart::TrackDocumentEvent(const QString& action)
{
    if (_services.Analytics)
        _services.Analytics->TrackEvent(Enumerations::AnalyticsCategory::Document, action, std::nullopt);
}

void WorkspaceSavePart::TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent, std::optional<SaveAsOptions> options)
{
    if (!_services.Campaign)
        return;
    std::optional<Services::CampaignSaveOptions> reported;
    // Stays empty when no options are given, which tells a save without options apart from one
    // whose options are both false.
    if (options)
        reported = Services::CampaignSaveOptions{options->IsOptimized, options->IsAnnotatedPagesOnly};
    _services.Campaign->TrackSaveEvent(saveEvent, reported);
}

WorkspaceSavePart::SharedTask<bool> WorkspaceSavePart::Save(QUuid docId)
{
    // Both locals live in the coroutine frame, so this part and the workspace behind the owner's
    // callbacks outlast the awaits below, even if their last outside reference goes meanwhile.
    auto self = shared_from_this();
    auto owner = _owner.KeepAlive ? _owner.KeepAlive() : nullptr;
    bool saved = false;
    try {
        auto asking = _services.Workspace->IsDocumentSaveAllowed();
        if (co_await std::move(asking)) {
            // An undo or redo still running belongs in what is saved.
            if (auto documentVM = _owner.ShownDocumentViewModel(); documentVM && documentVM->GetDocId() == docId) {
                auto steps = documentVM->WaitForEditorSteps();
                co_await std::move(steps);
            }
            // Looked up only after the awaits, so a tab closed in between makes LoadedHost throw;
            // the catch below turns that into false.
            auto saving = _services.DocumentSave->SaveDocument(_owner.LoadedHost(docId));
            saved = co_await std::move(saving);
            // Told whatever the save service answered.
            TrackSaveEvent(Enumerations::CampaignSaveEvent::Save, std::nullopt);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Save"));
        // Needed because tracking runs after saved was set: an exception there would otherwise
        // leave true.
        saved = false;
    }
    co_return saved;
}

WorkspaceSavePart::SharedTask<bool> WorkspaceSavePart::SaveAs(QUuid docId)
{
    auto self = shared_from_this();
    try {
        auto saving = SaveAsWorker(docId, false);
        co_return co_await std::move(saving);
    } catch (...) {
        // Unlike in Save, a failure reaches the caller, wrapped with the original exception as its
        // cause. A refused save is no failure and comes back as false.
        throw Shared::Diagnostics::Exception(QStringLiteral("Failed to SaveAs the current document"),
                                             std::current_exception());
    }
}

WorkspaceSavePart::SharedTask<bool> WorkspaceSavePart::SaveAsAdvanced(QUuid docId)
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

WorkspaceSavePart::SharedTask<bool> WorkspaceSavePart::SaveAsWorker(QUuid docId, bool advanced)
{
    auto self = shared_from_this();
    auto owner = _owner.KeepAlive ? _owner.KeepAlive() : nullptr;
    auto asking = _services.Workspace->IsDocumentSaveAllowed();
    if (!co_await std::move(asking))
        co_return false;
    // A document unknown from the start is a caller's fault.
    _owner.LoadedHost(docId);
    // Without the dialog these values stand: optimised, with the annotated-pages choice left at
    // its default. The dialog overwrites both; turning the first off and the second on gives false
    // and true.
    SaveAsOptions options;
    options.IsOptimized = true;
    if (advanced) {
        if (!_services.LegacyModals)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The legacy modal service is not set."));
        auto dialog = std::make_shared<Modals::SaveAdvancedViewModel>();
        _services.LegacyModals->Enqueue(dialog);
        auto answering = dialog->Answer();
        if (!co_await std::move(answering))
            co_return false;
        options.IsOptimized = dialog->IsOptimized();
        options.IsAnnotatedPagesOnly = dialog->IsAnnotatedPagesOnly();
    }
    // The tab may have closed while the dialog was open: nothing to save.
    auto host = _services.DocumentHostQuery->GetLoadedDocumentByDocumentId(docId);
    // The query service is asked rather than LoadedHost, because a tab gone by now is an ordinary
    // end with false, not an exception.
    if (!host)
        co_return false;
    auto saving = _services.DocumentSave->SaveDocumentAs(std::move(host), options);
    const bool saved = co_await std::move(saving);
    // Told whatever the save service answered, also for a picker left
    // without a file.
    TrackDocumentEvent(QStringLiteral("Save As Document"));
    if (advanced)
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveAsAdvanced, options);
    else
        TrackSaveEvent(Enumerations::CampaignSaveEvent::SaveAs, std::nullopt);
    co_return saved;
}

WorkspaceSavePart::SharedTask<void> WorkspaceSavePart::SaveAndClose(QUuid docId)
{
    auto self = shared_from_this();
    auto owner = _owner.KeepAlive ? _owner.KeepAlive() : nullptr;
    auto asking = _services.Workspace->IsDocumentSaveAllowed();
    if (!co_await std::move(asking))
        co_return;
    auto host = _owner.LoadedHost(docId);
    if (!host->Doc())
        co_return;
    // The host is copied here and moved only into the close, which needs it after the save. A
    // false answer leaves the tab open; an exception goes to the caller and also skips the close.
    auto saving = _services.DocumentSave->SaveDocument(host);
    if (!co_await std::move(saving))
        co_return;
    auto closing = _owner.CloseWithoutPrompt(std::move(host));
    co_await std::move(closing);
}

void WorkspaceSavePart::SetSaveEnabled(bool value)
{
    // An unchanged value raises no notification. The flag is set before the callback, so a
    // listener that reads IsSaveEnabled sees the new state.
    if (_isSaveEnabled == value)
        return;
    _isSaveEnabled = value;
    if (_owner.CommandsChanged)
        _owner.CommandsChanged();
}

void WorkspaceSavePart::SetSaveAsEnabled(bool value)
{
    if (_isSaveAsEnabled == value)
        return;
    _isSaveAsEnabled = value;
    if (_owner.CommandsChanged)
        _owner.CommandsChanged();
}

void WorkspaceSavePart::SaveShown(const std::shared_ptr<ContextDoc>& doc)
{
    SetSaveEnabled(false);
    try {
        // The save is started but not awaited, so the command is enabled again while it may still
        // be running. A null, corrupt or online document starts nothing.
        if (doc && !doc->IsCorrupt() && !doc->IsOnline())
            FireAndForget(Save(doc->DocId()), QStringLiteral("Unable to save"));
    } catch (...) {
        SetSaveEnabled(true);
        Logger::Write(std::current_exception(), true, QStringLiteral("WorkspaceVM - OnSave() failed to execute."));
        return;
    }
    SetSaveEnabled(true);
}

WorkspaceSavePart::SharedTask<void> WorkspaceSavePart::SaveShownAs(std::shared_ptr<ContextDoc> doc)
{
    auto self = shared_from_this();
    auto owner = _owner.KeepAlive ? _owner.KeepAlive() : nullptr;
    SetSaveAsEnabled(false);
    try {
        if (doc && !doc->IsCorrupt()) {
            // Awaited, unlike in SaveShown, so the command stays disabled until the save as has
            // ended. Online documents are let through.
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

} // namespace Kestrova::Views::Workspace
