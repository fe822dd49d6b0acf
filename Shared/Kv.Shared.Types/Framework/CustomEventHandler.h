#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

namespace Kestrova::Shared::Types::Framework {

// The typed notification of a source and its arguments:
//
//   CustomEventHandler<IPage*, const Rectangle2D&> Invalidated;
//   Invalidated.Raise(this, area);
template <typename T1, typename T2>
using CustomEventHandler = Event<T1, T2>;

} // namespace Kestrova::Shared::Types::Framework
