#pragma once

#include "Kv.App/Services/IUIThreadService.h"

#include <coroutine>

namespace Kestrova::Services {

// Moves the awaiting flow onto the service's UI thread; on it already, the
// flow goes on at once. The flow is resumed inside the posted work itself, so
// it cannot go on on the thread that awaited (as awaiting a finished hop would).
//
//   co_await ResumeOnUIThread(*_uiThreadService);
class ResumeOnUIThread
{
public:
    explicit ResumeOnUIThread(IUIThreadService& service) : _service(service) {}
    bool await_ready() const { return _service.IsUIThread(); }
    void await_suspend(std::coroutine_handle<> flow) const
    {
        _service.Invoke([flow] { flow.resume(); }, true);
    }
    void await_resume() const noexcept {}

private:
    IUIThreadService& _service;
};

} // namespace Kestrova::Services
