#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"

#include "Kv.DataModel/Controllers/ContextResponse.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::Services {

// The application's file controller. Only what start-up and the workspace
// call is declared here; its owner declares the rest.
class IFiles
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using UserFile = Shared::Canvas::Model::Data::Storage::UserFile;
    using OpenResponse = Controllers::ContextResponseOf<std::shared_ptr<ContextDoc>>;
    using HostCreated = std::function<void(const std::shared_ptr<IDocumentHost>&)>;

    // A tab the picker flow made or reused, and how opening its file ended.
    struct PickedHost
    {
        std::shared_ptr<IDocumentHost> Host;
        Controllers::ContextResponseType Status = Controllers::ContextResponseType::None;
    };

    virtual ~IFiles() = default;

    virtual Shared::Types::Async::SharedTask<void> Initialize() = 0;
    virtual Shared::Types::Async::SharedTask<void> Suspend() = 0;
    virtual Shared::Types::Async::SharedTask<void> Reset() = 0;

    // Opens the file into an open-document context under the per-file lock;
    // failures are statuses, with the controller's own messages to the user.
    virtual Shared::Types::Async::SharedTask<OpenResponse> Open(std::shared_ptr<UserFile> file, QString cloudId,
                                                                bool asCopy) = 0;
    // Shows the open picker for several files, makes or reuses a tab per
    // picked file and opens it. Empty when the user cancels.
    virtual Shared::Types::Async::SharedTask<QList<PickedHost>>
    OpenFilesViaFileBrowser(HostCreated onHostCreated, bool asCopy, Enumerations::AcceptedFiles acceptedFiles) = 0;
};

} // namespace Kestrova::Services
