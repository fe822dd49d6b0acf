#include "Kv.App/Services/TypedDocumentOperationManagerList.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

TypedDocumentOperationManagerList::TypedDocumentOperationManagerList(std::shared_ptr<IUIThreadService> uiThreadService,
                                                                     DocumentOperationType type)
    : _uiThreadService(std::move(uiThreadService)), _type(type)
{
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
}

TypedDocumentOperationManagerList::~TypedDocumentOperationManagerList()
{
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
    if (_inProgress.contains(manager) || _completed.contains(manager))
        return;
    const int oldCount = Count();
    const int oldCompleted = CompletedCount();
    (manager->IsCompleted() ? _completed : _inProgress).append(manager);
    std::weak_ptr<DocumentOperationManager> weak = manager;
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

void TypedDocumentOperationManagerList::OnManagerChanged(const ManagerPtr& manager, const QString&)
{
    // A change after Clear comes from a manager no longer listed.
    if (!_inProgress.contains(manager) && !_completed.contains(manager))
        return;
    const int oldCompleted = CompletedCount();
    if (manager->IsCompleted() && _inProgress.removeOne(manager))
        _completed.append(manager);
    RaiseCounts(Count(), oldCompleted);
}

void TypedDocumentOperationManagerList::Clear()
{
    const int oldCount = Count();
    const int oldCompleted = CompletedCount();
    _connections.clear();
    _inProgress.clear();
    _completed.clear();
    RaiseCounts(oldCount, oldCompleted);
}

void TypedDocumentOperationManagerList::RaiseCounts(int oldCount, int oldCompleted)
{
    if (oldCount != Count())
        RaisePropertyChanged(u"Count");
    if (oldCompleted != CompletedCount())
        RaisePropertyChanged(u"CompletedCount");
    RaisePropertyChanged(u"Items");
}

} // namespace Kestrova::Services
