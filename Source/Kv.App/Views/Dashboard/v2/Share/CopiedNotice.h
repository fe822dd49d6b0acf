#pragma once

#include "Kv.Shared.Types/Async/ITimeSource.h"

#include <chrono>
#include <functional>
#include <memory>

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Views::Dashboard::v2::Share {

// A "copied" notice that stays up for a while after the latest copy: each
// Show sets it at once and restarts the one timer that clears it, on the
// UI thread. Timers come from the time source current when it is made.
class CopiedNotice
{
public:
    using Setter = std::function<void(bool)>;

    CopiedNotice(std::chrono::milliseconds duration, std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThread,
                 Setter setter);
    ~CopiedNotice();
    CopiedNotice(const CopiedNotice&) = delete;
    CopiedNotice& operator=(const CopiedNotice&) = delete;

    void Show();

private:
    struct State;

    std::chrono::milliseconds _duration;
    std::shared_ptr<Shared::Types::Async::ITimeSource> _time;
    std::shared_ptr<State> _state;
};

} // namespace Kestrova::Views::Dashboard::v2::Share
