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
    const bool changed = _activeModalView != view;
    _activeModalView = std::move(view);
    TaskCompletionSource<void> source;
    _waiting.push_back(source);
    if (changed)
        PropertyChanged.Raise(QStringLiteral("ActiveModalView"));
    return source.Task();
}

void ActiveScreenState::CloseActiveModalView()
{
    const bool changed = _activeModalView != nullptr;
    _activeModalView.reset();
    if (changed)
        PropertyChanged.Raise(QStringLiteral("ActiveModalView"));
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (const auto& source : waiting)
        source.TrySetResult();
}

} // namespace Kestrova::AppData::UI
