#include "Kv.DataModel/Services/Analytics/LazyAnalytics.h"

namespace Kestrova::Services {

namespace {

class SilentAnalytics final : public IAnalytics
{
public:
    void TrackToolMenuStateChange(bool) override {}
    void TrackToolMenuState() override {}
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
};

} // namespace

std::shared_ptr<IAnalytics> LazyAnalytics::Target()
{
    std::lock_guard lock(_lock);
    if (!_target) {
        try {
            _target = _make ? _make() : nullptr;
        } catch (...) {
            // Not ready yet: this call is dropped, a later one tries again.
        }
    }
    if (_target)
        return _target;
    static const auto silent = std::make_shared<SilentAnalytics>();
    return silent;
}

Shared::Types::Async::SharedTask<void> LazyAnalytics::Suspend()
{
    // Nothing was tracked when the controller was never made.
    std::shared_ptr<IAnalytics> target;
    {
        std::lock_guard lock(_lock);
        target = _target;
    }
    if (target) {
        auto suspending = target->Suspend();
        co_await std::move(suspending);
    }
}

} // namespace Kestrova::Services
