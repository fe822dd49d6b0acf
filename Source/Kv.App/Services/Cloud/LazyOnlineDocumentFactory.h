#pragma once

#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"

#include <functional>
#include <memory>
#include <mutex>

namespace Kestrova::Services {

// The cloud document factory every documents controller holds. It needs the
// cloud's cache and services, which only a cloud document's opening should
// bring up, so it is made on first use.
class LazyOnlineDocumentFactory final : public IOnlineDocumentFactory
{
public:
    using Factory = std::function<std::shared_ptr<IOnlineDocumentFactory>()>;
    explicit LazyOnlineDocumentFactory(Factory make) : _make(std::move(make)) {}

    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString id, std::shared_ptr<Shared::Document::IDocument> pdf, QString expectedUserId) override;
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString id, std::shared_ptr<Shared::Document::IDocument> pdf, QString expectedUserId,
                         std::stop_token token) override;

private:
    std::shared_ptr<IOnlineDocumentFactory> Target();

    Factory _make;
    std::mutex _lock;
    std::shared_ptr<IOnlineDocumentFactory> _target;
};

} // namespace Kestrova::Services
