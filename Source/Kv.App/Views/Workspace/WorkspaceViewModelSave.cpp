// The workspace's saving, forwarded to its save part: save and save as of a
// tab or of the tab shown, the save commands and what they report.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Views/Workspace/WorkspaceSavePart.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace {

using Shared::Types::Async::FireAndForget;

// Hands saving over to WorkspaceSavePart, with the services it needs and callbacks into the
// workspace. The save commands pass the shown document to the part, while the requests for a given
// tab end in Save with its document id. MakeSavePart must run before anything else here, as the
// other methods dereference _save unchecked; TrackDocumentEvent goes the same way and also serves
// printing, sharing and the markup commands.
void WorkspaceViewModel::MakeSavePart()
{
    WorkspaceSavePart::SaveServices services{_services.Workspace,          _services.DocumentSave,
                                             _services.DocumentHostQuery,  _commandServices.LegacyModals,
                                             _commandServices.Analytics,   _commandServices.Campaign};
    WorkspaceSavePart::Owner owner;
    // Gives the part a strong, typeless hold on the workspace to take while it works. The callback
    // itself captures only a bare pointer, since a stored shared_ptr would let workspace and part
    // own each other forever.
    owner.KeepAlive = [this] { return std::static_pointer_cast<void>(shared_from_this()); };
    owner.ShownDocumentViewModel = [this] { return _documentVM; };
    owner.LoadedHost = [this](QUuid docId) { return LoadedHost(docId); };
    // Closes through the tabs part and skips the save prompt.
    owner.CloseWithoutPrompt = [this](HostPtr host) {
        return DoCloseDocumentHostWithoutSavePromptTask(std::move(host));
    };
    // Save and Save As are refreshed together, so neither keeps showing an outdated enabled state.
    owner.CommandsChanged = [this] {
        CommandSave.Refresh();
        CommandSaveAs.Refresh();
    };
    _save = std::make_shared<WorkspaceSavePart>(std::move(services), std::move(owner));
}

void WorkspaceViewModel::TrackDocumentEvent(const QString& action) { _save->TrackDocumentEvent(action); }

void WorkspaceViewModel::TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent, std::optional<SaveAsOptions> options)
{
    _save->TrackSaveEvent(saveEvent, std::move(options));
}

bool WorkspaceViewModel::IsSaveEnabled() const { return _save->IsSaveEnabled(); }

bool WorkspaceViewModel::IsSaveAsEnabled() const { return _save->IsSaveAsEnabled(); }

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::Save(QUuid docId) { return _save->Save(docId); }

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveDisplayedDocument()
{
    // False here means there was nothing to save: either no tab is displayed or its document is
    // not there.
    if (!DocumentHost() || !DocumentHost()->Doc())
        co_return false;
    auto saving = Save(DocumentHost()->DocId());
    co_return co_await std::move(saving);
}

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveAs(QUuid docId) { return _save->SaveAs(docId); }

WorkspaceViewModel::SharedTask<bool> WorkspaceViewModel::SaveAsAdvanced(QUuid docId)
{
    return _save->SaveAsAdvanced(docId);
}

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::SaveAndCloseDocument(QUuid docId)
{
    return _save->SaveAndClose(docId);
}

// Passes the shown document as it stands, which is null when none is shown.
void WorkspaceViewModel::OnSave() { _save->SaveShown(_contextDoc); }

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::OnSaveAs() { return _save->SaveShownAs(_contextDoc); }

void WorkspaceViewModel::DoSaveDocumentHost(HostPtr documentHost)
{
    // Runs before the null check, so open light-dismiss surfaces close even when there is no tab
    // to save.
    DoLightDismiss();
    if (documentHost)
        FireAndForget(Save(documentHost->DocId()), QStringLiteral("Unable to save"));
}

void WorkspaceViewModel::DoSaveDocumentHosts(QList<HostPtr> documentHosts)
{
    // The list is the method's own copy, so its pointers can be moved out. Each save is started
    // without waiting for the one before: three tabs start three saves, and a null entry is
    // skipped.
    for (auto& host : documentHosts)
        DoSaveDocumentHost(std::move(host));
}

// Unlike DoSaveDocumentHost, this leaves light-dismiss surfaces open.
void WorkspaceViewModel::SaveDocumentHost(HostPtr documentHost)
{
    if (documentHost)
        FireAndForget(Save(documentHost->DocId()), QStringLiteral("Unable to save"));
}

} // namespace Kestrova::Views::Workspace
