#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/CollectionChangedEventArgs.h"

#include <functional>

namespace Kestrova::Shared::Types::Collections {

template <typename T>
class AsyncCollection;

// An asynchronous handler of an asynchronous collection's changes.
template <typename T>
using NotifyCollectionChangedEventHandlerAsync =
    std::function<Async::SharedTask<void>(const AsyncCollection<T>& sender, CollectionChangedEventArgs<T> e)>;

} // namespace Kestrova::Shared::Types::Collections
