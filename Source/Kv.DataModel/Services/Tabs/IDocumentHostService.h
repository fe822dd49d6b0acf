#pragma once

#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.DataModel/NotifyCollectionChangedEventHandler.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Services {

class DocumentOperationManager;

// The tabs of one window: creates, moves and removes its document hosts,
// disposes a host once no window holds it, announces the hosts whose
// document is loaded and has the tab file rewritten after every change.
// Called on the window's UI thread.
class IDocumentHostService
{
public:
    using HostPtr = std::shared_ptr<IDocumentHost>;
    using LoadContextDocCallback =
        std::function<Shared::Types::Async::SharedTask<std::shared_ptr<IDocumentHost::ContextDoc>>()>;

    virtual ~IDocumentHostService() = default;

    // Raised with the loaded hosts of the window and the hosts added or removed.
    NotifyCollectionChangedEventHandler<const QList<HostPtr>&, HostPtr> LoadedDocumentsChanged;

    // A placeholder tab; the window's tab with that cloud id when there is one.
    // An empty displayName throws ArgumentException ("displayName").
    virtual HostPtr CreateWithoutDocument(QString displayName, QString cloudId,
                                          std::shared_ptr<DocumentOperationManager> operationHandler) = 0;
    // A tab around an opened document; the window's tab of that document
    // (same unique id) when there is one. Throws ArgumentException for a null
    // context ("contextDoc") and for one without a display name ("Value").
    virtual HostPtr CreateWithDocument(std::shared_ptr<IDocumentHost::ContextDoc> contextDoc) = 0;
    // A tab whose document the callback opens later; the window's tab with
    // that cloud id when there is one. stub, when given, is what the tab file
    // keeps of the tab until its document is loaded.
    virtual HostPtr CreateWithDeferredDocumentLoad(QString displayName, QString cloudId, QString accessToken,
                                                   QUuid uniqueDocId, LoadContextDocCallback loadContextDocCallback,
                                                   std::optional<IDocumentHost::ContextDocStub> stub = std::nullopt) = 0;
    // Removes the tab and disposes its host unless another window holds it.
    virtual void Remove(const HostPtr& documentHost) = 0;
    virtual void RemoveByDocumentId(QUuid docId) = 0;
    // Reorders the tabs and saves the tab list without waiting for the save.
    virtual void Move(int32_t sourceIndex, int32_t targetIndex) = 0;
    virtual void AddDocumentHostIfUnique(const HostPtr& documentHost) = 0;
    // The loaded hosts of this window, in tab order.
    virtual QList<HostPtr> GetLoadedDocuments() const = 0;
    // Writes the tab file now.
    virtual Shared::Types::Async::SharedTask<void> PersistLoadedDocumentDetails() = 0;
};

} // namespace Kestrova::Services
