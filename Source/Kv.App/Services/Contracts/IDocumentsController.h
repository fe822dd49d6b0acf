#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QUuid>

namespace Kestrova::Services {

// The controller of the open documents. Only what start-up and the
// workspace call is declared here; its owner declares the rest.
class IDocumentsController
{
public:
    virtual ~IDocumentsController() = default;

    virtual Shared::Types::Async::SharedTask<void> Initialize() = 0;
    virtual Shared::Types::Async::SharedTask<void> Suspend() = 0;
    virtual Shared::Types::Async::SharedTask<void> Reset() = 0;

    // A one-time permit to dispose the document with that id.
    virtual QUuid GetLicenseToKill(QUuid docId) = 0;
    // Checks the permit, waits for the document's outstanding saves and
    // removes its tab from the window. Throws for a permit not issued for docId.
    virtual Shared::Types::Async::SharedTask<void> KillContextDoc(QUuid docId, QUuid licenseToKill) = 0;
};

} // namespace Kestrova::Services
