/*
 * Sorts operation managers into a running and a completed group, moves them as their state changes
 * and tells listeners which counts changed. A third list holds the followed managers and runs
 * index for index beside the event connections, so the two must be changed together. AddItem,
 * RemoveItem, ClearCompletedOnly and the managers' notices go through the UI thread service, and
 * their work does nothing once the list is gone. Clear and Dispose act directly on the calling
 * thread, so they belong on the UI thread.
 */
#include "Kv.App/Services/TypedDocumentOperationManagerList.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <utility>

namespace Kestrova::Services {

TypedDocumentOperationManagerList::TypedDocumentOperationManagerList(std::shared_ptr<IUIThreadService> uiThreadService,
                                                                     DocumentOperationType type)
    : _uiThreadService(std::move(uiThreadService)), _type(type)
{
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
}

TypedDocumentOperationManagerList::~TypedDocumentOperationManagerList()
{
    // Ends the subscriptions while the other members still exist. Work already posted is stopped
    // by _alive, which expires with the object.
    _connections.clear();
}

void TypedDocumentOperationManagerList::AddItem(ManagerPtr manager)
{
    if (!manager)
        return;
    _uiThreadService->Invoke(
        [this, alive = std::weak_ptr<bool>(_alive), manager] {
            if (alive.lock())
                Insert(manager);
        },
        false);
}

void TypedDocumentOperationManagerList::Insert(const ManagerPtr& manager)
{
    // Work posted before Dispose may run after it; inserting then would subscribe anew for a list
    // that is finished with.
    if (_disposed || _inProgress.contains(manager) || _completed.contains(manager))
        return;
    // Subscribing a second time would deliver each change twice, so only the group is filled
    // again.
    if (_followed.contains(manager)) {
        // Cleared from the completed group but still followed.
        const int oldCount = Count();
        const int oldCompleted = CompletedCount();
        (manager->IsCompleted() ? _completed : _inProgress).append(manager);
        RaiseCounts(oldCount, oldCompleted);
        return;
    }
    const int oldCount = Count();
    const int oldCompleted = CompletedCount();
    (manager->IsCompleted() ? _completed : _inProgress).append(manager);
    // The closure is held by the manager's own event, so a strong pointer in it would keep the
    // manager alive through itself.
    std::weak_ptr<DocumentOperationManager> weak = manager;
    // Goes in together with its connection, at the same index; RemoveItem relies on that.
    _followed.append(manager);
    _connections.push_back(manager->PropertyChanged.Subscribe(
        [this, ui = _uiThreadService, alive = std::weak_ptr<bool>(_alive), weak](const QString& name) {
            ui->Invoke(
                [this, alive, weak, name] {
                    auto strong = weak.lock();
                    if (alive.lock() && strong)
                        OnManagerChanged(strong, name);
                },
                false);
        }));
    RaiseCounts(oldCount, oldCompleted);
}

// A finished manager is appended to the completed group, then leaves the
// running one; a reset one goes back the other way.
void TypedDocumentOperationManagerList::OnManagerChanged(const ManagerPtr& manager, const QString& name)
{
    // A change after Clear or a removal comes from a manager no longer followed.
    if (!_followed.contains(manager))
        return;
    const int oldCount = Count();
    const int oldCompleted = CompletedCount();
    if (name == u"IsOperationComplete") {
        // The group is tested as well as the state, so a repeated notice moves nothing.
        if (manager->IsCompleted() && _inProgress.contains(manager)) {
            _completed.append(manager);
            _inProgress.removeOne(manager);
        } else if (!manager->IsCompleted() && !_inProgress.contains(manager)) {
            // Also the way back for a manager that ClearCompletedOnly dropped: it is in neither
            // group, and the removal below then finds nothing.
            _inProgress.append(manager);
            _completed.removeOne(manager);
        }
    }
    // Compared only after the whole move: with 2 running and 1 completed, one finishing gives 1
    // and 2, so Count stays 3 and is not raised.
    RaiseCounts(oldCount, oldCompleted);
}

void TypedDocumentOperationManagerList::RemoveItem(ManagerPtr manager)
{
    if (!manager)
        return;
    _uiThreadService->Invoke(
        [this, alive = std::weak_ptr<bool>(_alive), manager] {
            if (!alive.lock())
                return;
            const auto index = _followed.indexOf(manager);
            if (index < 0)
                return;
            const int oldCount = Count();
            const int oldCompleted = CompletedCount();
            _followed.removeAt(index);
            // The index found in _followed also names the manager's connection.
            _connections.erase(_connections.begin() + index);
            _inProgress.removeOne(manager);
            _completed.removeOne(manager);
            RaiseCounts(oldCount, oldCompleted);
        },
        false);
}

void TypedDocumentOperationManagerList::Clear()
{
    const int oldCount = Count();
    const int oldCompleted = CompletedCount();
    _connections.clear();
    _followed.clear();
    _inProgress.clear();
    _completed.clear();
    RaiseCounts(oldCount, oldCompleted);
}

void TypedDocumentOperationManagerList::ClearCompletedOnly()
{
    _uiThreadService->Invoke(
        [this, alive = std::weak_ptr<bool>(_alive)] {
            if (!alive.lock() || _completed.isEmpty())
                return;
            const int oldCount = Count();
            const int oldCompleted = CompletedCount();
            _completed.clear();
            RaiseCounts(oldCount, oldCompleted);
        },
        false);
}

void TypedDocumentOperationManagerList::Dispose()
{
    // Set before Clear, so a listener that adds a manager during Clear's notices is refused.
    if (std::exchange(_disposed, true))
        return;
    Clear();
}

void TypedDocumentOperationManagerList::RaiseCounts(int oldCount, int oldCompleted)
{
    if (oldCount != Count())
        RaisePropertyChanged(u"Count");
    if (oldCompleted != CompletedCount())
        RaisePropertyChanged(u"CompletedCount");
    // Raised even when both counts are equal, since a listed manager may have changed in itself.
    RaisePropertyChanged(u"Items");
}

} // namespace Kestrova::Services
