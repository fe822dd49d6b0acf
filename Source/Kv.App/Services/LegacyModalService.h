#pragma once

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QList>

#include <mutex>

namespace Kestrova::Services {

// Queues a window's legacy forms; the first entry is on screen. Safe from
// any thread: changes and the notification of Current happen under one lock.
// When the window goes away (its scope is disposed) every form still in line
// is cancelled, so no caller waits for a form nobody can see.
class LegacyModalService final : public ILegacyModalService, public Shared::Types::IDisposable
{
public:
    LegacyModalService();
    ~LegacyModalService() override;

    CurrentObservable& Current() override { return _currentView; }
    // After disposal a form is cancelled at once.
    void Enqueue(std::shared_ptr<IDialogOperation> operation) override;
    // Ends every form in line, the one on screen first; each caller sees a
    // cancellation and the line is empty after.
    void CancelAll();
    void Dispose() override;

private:
    Shared::Types::Async::SharedTask<void> StartOperation(std::shared_ptr<IDialogOperation> operation);
    void OnOperationCompleted(const std::shared_ptr<IDialogOperation>& operation);
    // The first entry whose form is still open; finished ones that reached
    // the front while waiting are dropped, else they would stick on screen.
    void ShowFront();

    std::recursive_mutex _lock;
    bool _disposed = false;
    QList<std::shared_ptr<IDialogOperation>> _operations;
    std::shared_ptr<Shared::Foundation::Observable<ILegacyModalService*, std::shared_ptr<IDialogOperation>>> _current;
    CurrentObservable _currentView{this, _current, nullptr};
};

} // namespace Kestrova::Services
