#pragma once

#include "Kv.App/Services/ILegacyModalService.h"

#include <QList>

#include <mutex>

namespace Kestrova::Services {

// Queues a window's legacy forms; the first entry is on screen. Safe from
// any thread: changes and the notification of Current happen under one lock.
class LegacyModalService final : public ILegacyModalService
{
public:
    LegacyModalService();

    CurrentObservable& Current() override { return _currentView; }
    void Enqueue(std::shared_ptr<IDialogOperation> operation) override;

private:
    Shared::Types::Async::SharedTask<void> StartOperation(std::shared_ptr<IDialogOperation> operation);
    void OnOperationCompleted(const std::shared_ptr<IDialogOperation>& operation);
    // The first entry whose form is still open; finished ones that reached
    // the front while waiting are dropped, else they would stick on screen.
    void ShowFront();

    std::recursive_mutex _lock;
    QList<std::shared_ptr<IDialogOperation>> _operations;
    std::shared_ptr<Shared::Foundation::Observable<ILegacyModalService*, std::shared_ptr<IDialogOperation>>> _current;
    CurrentObservable _currentView{this, _current, nullptr};
};

} // namespace Kestrova::Services
