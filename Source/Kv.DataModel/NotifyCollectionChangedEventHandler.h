#pragma once

#include "Kv.DataModel/NotifyCollectionChangedEventArgs.h"

#include "Kv.Shared.Types/Framework/Event.h"

namespace Kestrova {

namespace Detail {
template <typename... Ts>
struct NotifyCollectionChangedEventHandlerOf;

template <typename TSource, typename TItem>
struct NotifyCollectionChangedEventHandlerOf<TSource, TItem>
{
    using Type = Shared::Types::Framework::Event<TSource, const NotifyCollectionChangedEventArgs<TItem>&>;
};

template <typename TItem>
struct NotifyCollectionChangedEventHandlerOf<TItem>
{
    using Type = Shared::Types::Framework::Event<const NotifyCollectionChangedEventArgs<TItem>&>;
};
} // namespace Detail

// The typed list-change notification, with the changed list as source
// (two arguments) or without it (one):
//
//   NotifyCollectionChangedEventHandler<const QList<Host*>&, Host*> LoadedDocumentsChanged;
//   NotifyCollectionChangedEventHandler<Host*> Changed;
template <typename... Ts>
using NotifyCollectionChangedEventHandler = typename Detail::NotifyCollectionChangedEventHandlerOf<Ts...>::Type;

} // namespace Kestrova
