#pragma once

#include "Kv.Shared.Types/Disposable/DisposableGroup.h"

namespace Kestrova::Shared::Types::Disposable {

// A value handed out together with what releases it:
//
//   DisposableContainer<Stream*> opened(stream, {closeStream, releaseLock});
//
// The container never disposes Item itself; pass it among the members too
// when it must be released.
template <typename T>
class DisposableContainer : public DisposableGroup
{
public:
    DisposableContainer(T item, std::vector<std::shared_ptr<IDisposable>> disposables = {})
        : DisposableGroup(std::move(disposables))
        , _item(std::move(item))
    {
    }
    DisposableContainer(DisposableContainer&&) = default;

    const T& Item() const { return _item; }
    T& Item() { return _item; }

private:
    T _item;
};

} // namespace Kestrova::Shared::Types::Disposable
