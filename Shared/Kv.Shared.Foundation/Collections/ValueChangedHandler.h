#pragma once

#include "Kv.Shared.Foundation/Collections/ValueChangedEventArgs.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <functional>

namespace Kestrova::Shared::Foundation::Collections {

template <typename... T>
struct ValueChangedTypes;

template <typename TType>
struct ValueChangedTypes<TType>
{
    using Handler = std::function<void(const ValueChangedEventArgs<TType>& e)>;
    using Event = Types::Framework::Event<const ValueChangedEventArgs<TType>&>;
};

template <typename TSource, typename TType>
struct ValueChangedTypes<TSource, TType>
{
    using Handler = std::function<void(const TSource& source, const ValueChangedEventArgs<TType>& e)>;
    using Event = Types::Framework::Event<const TSource&, const ValueChangedEventArgs<TType>&>;
};

// ValueChangedHandler<TType> takes the change; ValueChangedHandler<TSource,
// TType> takes the sender and the change. ValueChangedEvent is the event of
// such subscribers.
template <typename... T>
using ValueChangedHandler = typename ValueChangedTypes<T...>::Handler;

template <typename... T>
using ValueChangedEvent = typename ValueChangedTypes<T...>::Event;

} // namespace Kestrova::Shared::Foundation::Collections
