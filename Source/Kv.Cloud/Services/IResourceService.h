#pragma once

#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QImage>
#include <QString>

#include <memory>

namespace Kestrova::Cloud::Services {

// The decoded image resources of one cloud page, by resource id. The page's
// renderer draws what GetImage gives and, when there is nothing, asks
// EnsureImageResource and draws again once ResourceAdded arrives.
class IResourceService
{
public:
    virtual ~IResourceService() = default;

    // The decoded image, or a null image when none is ready.
    virtual QImage GetImage(const QString& resourceId) const = 0;
    // Downloads, reads and decodes the resource unless it is there already;
    // raises ResourceAdded once it is. Fails with the download's, the cache's
    // or the decoder's error.
    virtual Shared::Types::Async::SharedTask<void> EnsureImageResource(QString resourceId, QString annotationId) = 0;
    // Decodes bytes the caller already holds; failures are logged, not thrown,
    // and no event is raised.
    virtual Shared::Types::Async::SharedTask<void>
    SetResource(QString resourceId, std::shared_ptr<Shared::Services::Storage::ByteStream> stream) = 0;
    virtual void RemoveResource(const QString& resourceId) = 0;
    virtual void Dispose() = 0;

    // The service and the resource id, on whatever thread finished the load.
    Shared::Types::Framework::Event<const std::shared_ptr<IResourceService>&, const QString&> ResourceAdded;
};

} // namespace Kestrova::Cloud::Services
