/*
 * Declares a service that works on a shared collection of document hosts, the tabs of one window.
 * Public calls create, add, move and remove hosts, while private handlers receive change events
 * from the collection, from single hosts and from the app model. The collection is handed in
 * through the constructor, so code outside the service can hold and change it as well. Saving has
 * a fire-and-return form and awaitable forms. Subscriptions are kept as members, so their lifetime
 * is tied to the service.
 */
#pragma once

#include "Kv.App/Services/IDocumentHostService.h"

#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <map>
#include <mutex>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::User {
class AppUserState;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova::FileManagement {
class IDiskStoreOperations;
}

namespace Kestrova::Services {

class IUIBannerStackService;
class IUIThreadService;

// One per window scope, over the window's tab collection (the one its scope
// holds under the key DocumentHosts). The recursive monitor guards the
// collection's creation, lookup, move and removal paths; it is never held
// across a suspension.
class DocumentHostService final : public IDocumentHostService
{
public:
    using DocumentHostCollection = Shared::Types::Collections::ObservableCollection<HostPtr>;

    // Collaborators arrive as shared pointers and are stored as such, so this service keeps them
    // alive for as long as it lives.
    DocumentHostService(std::shared_ptr<DocumentHostCollection> documentHostSourceCollection,
                        std::shared_ptr<ITabPersistenceService> tabPersistenceService,
                        std::shared_ptr<IDocumentHostQueryService> documentHostQueryService,
                        std::shared_ptr<IUIThreadService> uiThreadService,
                        std::shared_ptr<IUIBannerStackService> uiBannerStackService,
                        std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores,
                        std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                        std::shared_ptr<AppData::IAppModelApp> appModelApp,
                        std::shared_ptr<AppData::User::AppUserState> appUserState);
    ~DocumentHostService() override;

    HostPtr CreateWithoutDocument(QString displayName, QString cloudId,
                                  std::shared_ptr<DocumentOperationManager> operationHandler) override;
    HostPtr CreateWithDocument(std::shared_ptr<IDocumentHost::ContextDoc> contextDoc) override;
    // Takes a callback in place of a document, so a tab can be shown before its content is loaded.
    // The stub is optional, and callers that have none may leave it out.
    HostPtr CreateWithDeferredDocumentLoad(QString displayName, QString cloudId, QString accessToken, QUuid uniqueDocId,
                                           LoadContextDocCallback loadContextDocCallback,
                                           std::optional<IDocumentHost::ContextDocStub> stub = std::nullopt) override;
    void Remove(const HostPtr& documentHost) override;
    void RemoveByDocumentId(QUuid docId) override;
    void Move(int32_t sourceIndex, int32_t targetIndex) override;
    void AddDocumentHostIfUnique(const HostPtr& documentHost) override;
    QList<HostPtr> GetLoadedDocuments() const override;
    Shared::Types::Async::SharedTask<void> PersistLoadedDocumentDetails() override;

private:
    void OnCollectionChanged(const Shared::Types::Collections::CollectionChangedEventArgs<HostPtr>& e);
    void HandleAdded(const QList<HostPtr>& hosts, bool announce);
    void HandleRemoved(const QList<HostPtr>& hosts, bool announce);
    // The sender comes as a weak pointer, so a pending notification does not prolong the life of a
    // closed host.
    void OnHostPropertyChanged(const std::weak_ptr<IDocumentHost>& sender, const QString& propertyName);
    void HandleHostPropertyChanged(const HostPtr& host, const QString& propertyName);
    void OnAppModelChanged(const QString& propertyName);
    void ClearCanvasSelection();
    void Unsubscribe(const IDocumentHost* host);
    bool IsHeldByAnyWindow(const HostPtr& host) const;
    void StartSave();
    Shared::Types::Async::SharedTask<void> SaveAfterMove();

    std::shared_ptr<DocumentHostCollection> _documentHosts;
    std::shared_ptr<ITabPersistenceService> _tabPersistenceService;
    std::shared_ptr<IDocumentHostQueryService> _documentHostQueryService;
    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<IUIBannerStackService> _uiBannerStackService;
    std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> _diskStores;
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    std::shared_ptr<AppData::User::AppUserState> _appUserState;

    // Mutable so that const methods can lock it, and recursive so that a method holding it may
    // call another that locks it again on the same thread.
    mutable std::recursive_mutex _lock;
    bool _suppressLoadedDocumentsChanged = false;
    // Keyed by raw address, which does not keep the host alive. An entry has to go before its host
    // does, because a later host could be allocated at the same address.
    std::map<const IDocumentHost*, Shared::Types::Framework::EventConnection> _hostConnections;
    // Members are destroyed in reverse order of declaration, so the connections go while the lock
    // and the service pointers above still exist. Keep them below those members.
    Shared::Types::Framework::EventConnection _collectionConnection;
    Shared::Types::Framework::EventConnection _appModelConnection;
    // Work posted to the UI thread checks it: the service may be gone by then.
    std::shared_ptr<DocumentHostService*> _alive;
};

} // namespace Kestrova::Services
