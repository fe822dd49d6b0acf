/*
 * Stands in for an online document factory that is built on the first opening and then reused for
 * later ones.
 */
#include "Kv.App/Services/Cloud/LazyOnlineDocumentFactory.h"

namespace Kestrova::Services {

Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
LazyOnlineDocumentFactory::CreateOnlineDocument(QString id, std::shared_ptr<Shared::Document::IDocument> pdf,
                                                QString expectedUserId)
{
    // An empty stop token can never request a stop, so this opening cannot be cancelled.
    return CreateOnlineDocument(std::move(id), std::move(pdf), std::move(expectedUserId), std::stop_token());
}

Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
LazyOnlineDocumentFactory::CreateOnlineDocument(QString id, std::shared_ptr<Shared::Document::IDocument> pdf,
                                                QString expectedUserId, std::stop_token token)
{
    // Inside the task, so a factory that cannot be made fails the opening
    // rather than its caller.
    const auto target = Target();
    // The local target keeps the factory alive until the opening has finished.
    auto created = target->CreateOnlineDocument(std::move(id), std::move(pdf), std::move(expectedUserId), std::move(token));
    co_return co_await created;
}

std::shared_ptr<IOnlineDocumentFactory> LazyOnlineDocumentFactory::Target()
{
    // Held while the factory is made, so simultaneous first openings share one. If making it
    // throws, _target stays null and the next opening tries again.
    std::lock_guard lock(_lock);
    if (!_target)
        _target = _make();
    return _target;
}

} // namespace Kestrova::Services
