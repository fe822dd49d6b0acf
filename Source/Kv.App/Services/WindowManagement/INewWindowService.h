#pragma once

#include "Kv.App/Services/Contracts/DocumentMetaDataDto.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/Contracts/UserFile.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>

#include <memory>

namespace Kestrova::Services::WindowManagement {

// What a window's commands call to open another window. Each answers
// whether a window was opened.
class INewWindowService
{
public:
    virtual ~INewWindowService() = default;

    // Moves one tab of this window into a new window; never the only tab.
    virtual Shared::Types::Async::SharedTask<bool> TryCreateDocumentHostInNewWindow(std::shared_ptr<IDocumentHost> documentHost) = 0;
    virtual Shared::Types::Async::SharedTask<bool> TryCreateDocumentHostsInNewWindow(
        QList<std::shared_ptr<IDocumentHost>> documentHosts) = 0;
    virtual Shared::Types::Async::SharedTask<bool> TryCreateUserFileInNewWindow(std::shared_ptr<UserFile> userFile) = 0;
    virtual Shared::Types::Async::SharedTask<bool> TryCreateCloudDocumentInNewWindow(DocumentMetaDataDto cloudDocument) = 0;
    virtual Shared::Types::Async::SharedTask<bool> TryCreateNewWindow() = 0;
};

} // namespace Kestrova::Services::WindowManagement
