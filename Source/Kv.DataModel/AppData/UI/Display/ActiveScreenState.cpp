#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

namespace Kestrova::AppData::UI {

using Shared::Types::Async::TaskCompletionSource;

Shared::Types::Async::SharedTask<void> ActiveScreenState::SetActiveModalView(std::shared_ptr<IModalView> view)
{
    if (!view || (_activeModalView && _activeModalView != view)) {
        TaskCompletionSource<void> done;
        done.TrySetResult();
        return done.Task();
    }
    _activeModalView = std::move(view);
    TaskCompletionSource<void> source;
    _waiting.push_back(source);
    return source.Task();
}

void ActiveScreenState::CloseActiveModalView()
{
    _activeModalView.reset();
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (const auto& source : waiting)
        source.TrySetResult();
}

} // namespace Kestrova::AppData::UI
