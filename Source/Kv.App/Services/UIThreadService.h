#pragma once

#include "Kv.App/Services/IUIThreadService.h"

#include <QMetaObject>
#include <QPointer>

#include <memory>

class QThread;

namespace Kestrova::Services {

namespace Threading::Detail {
class PostTarget;
}

// A window's UI-thread service over a context object: work is posted to
// the context's thread as a queued call. With no context every item runs
// inline on the caller's thread. Once a given context is gone, posted work
// never runs and InvokeAsync's task ends cancelled.
class UIThreadService final : public IUIThreadService
{
public:
    explicit UIThreadService(QObject* context);
    ~UIThreadService() override;

    using IUIThreadService::InvokeAsync;

    QObject* SynchronizationContext() const override;
    bool IsUIThread() const override;
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override;
    void Invoke(Action action, bool ignoreCurrentThread = true) override;
    Shared::Types::Async::SharedTask<void> InvokeAsync(Action action, bool ignoreCurrentThread = true) override;
    Shared::Types::Async::SharedTask<void> InvokeAsync(AsyncAction action, bool ignoreCurrentThread = true) override;

private:
    struct Failures;

    // Runs or posts run; abandon runs instead when a post can never run.
    void Run(Action run, bool ignoreCurrentThread, Action abandon);

    QPointer<QObject> _context;
    QThread* _thread = nullptr;
    std::shared_ptr<Threading::Detail::PostTarget> _target;
    std::shared_ptr<Failures> _failures;
    QMetaObject::Connection _destroyed;
};

} // namespace Kestrova::Services
