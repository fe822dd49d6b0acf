#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>
#include <stop_token>
#include <utility>

namespace Kestrova::Shared::Document {
class IDocument;
}

namespace Kestrova::Services {

// Wraps a locally opened PDF into the cloud document of the given id.
class IOnlineDocumentFactory
{
public:
    virtual ~IOnlineDocumentFactory() = default;

    // The result implements Shared::Document::Cloud::IOnlineDocument. Fails
    // when nobody or another user than expectedUserId is signed in, and when
    // the service does not know the id.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString id, std::shared_ptr<Shared::Document::IDocument> pdf, QString expectedUserId) = 0;
    // The same; a stopped token ends any wait at once with
    // OperationCanceledException. A factory that waits for nothing may
    // leave this form as it is.
    virtual Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString id, std::shared_ptr<Shared::Document::IDocument> pdf, QString expectedUserId,
                         std::stop_token token)
    {
        (void)token;
        return CreateOnlineDocument(std::move(id), std::move(pdf), std::move(expectedUserId));
    }
};

} // namespace Kestrova::Services
