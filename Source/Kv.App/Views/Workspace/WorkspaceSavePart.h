#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/Contracts/IDocumentSaveService.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QHash>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Services {
class IAnalytics;
class ICampaign;
class IDocumentHostQueryService;
class ILegacyModalService;
class IWorkspaceService;
} // namespace Kestrova::Services

namespace Kestrova::Views {
class IDocumentViewModel;
}

namespace Kestrova::Views::Workspace {

// The workspace's saving: save and save as of a tab or of the tab shown,
// save and close, the save commands' enabled state and what is reported.
class WorkspaceSavePart final : public std::enable_shared_from_this<WorkspaceSavePart>
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    using ContextDoc = Services::IDocumentHost::ContextDoc;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    // The gate, the save service and the loaded tabs are required; without
    // the modal service the options dialog fails, without analytics or
    // campaign nothing is recorded.
    struct SaveServices
    {
        std::shared_ptr<Services::IWorkspaceService> Workspace;
        std::shared_ptr<Services::IDocumentSaveService> DocumentSave;
        std::shared_ptr<Services::IDocumentHostQueryService> DocumentHostQuery;
        std::shared_ptr<Services::ILegacyModalService> LegacyModals;
        std::shared_ptr<Services::IAnalytics> Analytics;
        std::shared_ptr<Services::ICampaign> Campaign;
    };

    // What the part asks of the workspace that holds it. Owner is taken at
    // the start of each save and held to its end, so the others may be
    // called after an await.
    struct Owner
    {
        std::function<std::shared_ptr<void>()> KeepAlive;
        // The document view model shown: a save of its document waits for
        // its undo or redo still running.
        std::function<std::shared_ptr<IDocumentViewModel>()> ShownDocumentViewModel;
        // The loaded tab of the id; throws when no tab holds it.
        std::function<HostPtr(QUuid)> LoadedHost;
        std::function<SharedTask<void>(HostPtr)> CloseWithoutPrompt;
        // The save or save-as command's enabled state changed.
        std::function<void()> CommandsChanged;
    };

    // Throws ArgumentNullException naming the first required service missing.
    WorkspaceSavePart(SaveServices services, Owner owner);

    // Saves over the file; false when it did not or failed (logged). Saves
    // of one document may be asked at once: the document's save lock takes
    // them in turn, so a later one writes what changed since.
    SharedTask<bool> Save(QUuid docId);
    // Save as an optimised copy of every page; with the options dialog the
    // user's choices. Throws for a document no tab holds.
    SharedTask<bool> SaveAs(QUuid docId);
    SharedTask<bool> SaveAsAdvanced(QUuid docId);
    // Saves, then closes the tab without asking; a refused save keeps it.
    SharedTask<void> SaveAndClose(QUuid docId);

    // The save commands on the shown document: never a corrupt one, a cloud
    // document only through save as. A failure is logged and the command
    // enabled again.
    void SaveShown(const std::shared_ptr<ContextDoc>& doc);
    SharedTask<void> SaveShownAs(std::shared_ptr<ContextDoc> doc);
    bool IsSaveEnabled() const { return _isSaveEnabled; }
    bool IsSaveAsEnabled() const { return _isSaveAsEnabled; }

    // A document event for analytics; a save event, with the options of a
    // save as, for the campaign. Nothing without the service.
    void TrackDocumentEvent(const QString& action);
    void TrackSaveEvent(Enumerations::CampaignSaveEvent saveEvent, std::optional<SaveAsOptions> options);

private:
    SharedTask<bool> SaveAsWorker(QUuid docId, bool advanced);
    void SetSaveEnabled(bool value);
    void SetSaveAsEnabled(bool value);

    SaveServices _services;
    Owner _owner;
    bool _isSaveEnabled = true;
    bool _isSaveAsEnabled = true;
};

} // namespace Kestrova::Views::Workspace
