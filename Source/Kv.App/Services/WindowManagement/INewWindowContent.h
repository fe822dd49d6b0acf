#pragma once

#include "Kv.App/Services/Contracts/DocumentMetaDataDto.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/Contracts/UserFile.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>

#include <memory>
#include <optional>

namespace Kestrova::Services::WindowManagement {

// What a new window shows, made in that window's scope: the workspace with
// the given tabs, file or cloud document. Failing fails the window.
class INewWindowContent
{
public:
    virtual ~INewWindowContent() = default;

    // What the window shows from before it is shown until its content is
    // built.
    virtual void ShowLoading(IApplicationWindowFacade& facade) = 0;

    virtual Shared::Types::Async::SharedTask<void> BuildAsync(IApplicationWindowFacade& facade,
                                                              QList<std::shared_ptr<IDocumentHost>> documentHosts,
                                                              std::shared_ptr<UserFile> userFile,
                                                              std::optional<DocumentMetaDataDto> cloudDocument) = 0;
};

} // namespace Kestrova::Services::WindowManagement
