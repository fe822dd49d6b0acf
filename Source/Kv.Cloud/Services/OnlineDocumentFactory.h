#pragma once

#include "Kv.Cloud/Model/OnlineServices.h"

#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"

#include <chrono>
#include <stop_token>

namespace Kestrova::Cloud::Services {

// Wraps the locally opened PDF of a cloud document into the cloud document,
// once the cache holds the document's record.
class OnlineDocumentFactory final : public Kestrova::Services::IOnlineDocumentFactory
{
public:
    static constexpr std::chrono::seconds GetDocumentTimeout{60};

    // ArgumentNullException for a missing service, in the order the
    // services are given.
    explicit OnlineDocumentFactory(Model::OnlineServices services);

    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString id, std::shared_ptr<Shared::Document::IDocument> pdf, QString expectedUserId) override;
    // The same; a cancelled token ends the wait for the record at once.
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString id, std::shared_ptr<Shared::Document::IDocument> pdf, QString expectedUserId,
                         std::stop_token token) override;

    // The cached record, waiting for it at most GetDocumentTimeout; null
    // when none arrives.
    Shared::Types::Async::SharedTask<CachedDocument> GetDocumentDto(QString documentId, std::stop_token token = {});

private:
    const Model::OnlineServices _services;
};

} // namespace Kestrova::Cloud::Services
