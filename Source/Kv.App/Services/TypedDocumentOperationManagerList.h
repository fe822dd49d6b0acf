#pragma once

#include "Kv.App/Services/DocumentOperationManager.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>

#include <memory>
#include <vector>

namespace Kestrova::Services {

class IUIThreadService;

// The operations of one type that a status panel lists: those in progress
// and those completed. Managers may report from any thread; the list changes
// on the UI thread only and raises "CompletedCount", "Count" and "Items"
// (any listed manager changed) there.
class TypedDocumentOperationManagerList final : public Shared::Foundation::NotifyBase2
{
public:
    using ManagerPtr = std::shared_ptr<DocumentOperationManager>;

    // Throws ArgumentNullException ("uiThreadService").
    TypedDocumentOperationManagerList(std::shared_ptr<IUIThreadService> uiThreadService, DocumentOperationType type);
    ~TypedDocumentOperationManagerList() override;

    DocumentOperationType Type() const { return _type; }
    void SetType(DocumentOperationType value) { SetValue(_type, value, "Type"); }

    // On the UI thread (at once when called there). A null manager or one
    // already listed is ignored.
    void AddItem(ManagerPtr manager);
    // On the UI thread: the manager leaves its group and is no longer
    // followed.
    void RemoveItem(ManagerPtr manager);
    // Detaches from every manager and empties both groups.
    void Clear();
    // Empties the completed group only; its managers stay followed, so one
    // that is reset for a retry comes back in progress.
    void ClearCompletedOnly();
    // Clear, once.
    void Dispose();

    const QList<ManagerPtr>& InProgress() const { return _inProgress; }
    const QList<ManagerPtr>& Completed() const { return _completed; }
    int CompletedCount() const { return static_cast<int>(_completed.size()); }
    int Count() const { return static_cast<int>(_inProgress.size() + _completed.size()); }
    bool IsAny() const { return Count() > 0; }

private:
    void Insert(const ManagerPtr& manager);
    void OnManagerChanged(const ManagerPtr& manager, const QString& propertyName);
    void RaiseCounts(int oldCount, int oldCompleted);

    std::shared_ptr<IUIThreadService> _uiThreadService;
    DocumentOperationType _type;
    QList<ManagerPtr> _inProgress;
    QList<ManagerPtr> _completed;
    // The followed managers, listed or not, with their subscriptions.
    QList<ManagerPtr> _followed;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
    bool _disposed = false;
    // Posted work checks it: the list may be gone by then.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Services
