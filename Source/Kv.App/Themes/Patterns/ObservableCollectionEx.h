#pragma once

#include "Kv.App/Patterns/ObservableCollectionEx.h"

namespace Kestrova::Themes::Patterns {

// The themes' own list type, with the same members and behaviour as
// Kestrova::Patterns::ObservableCollectionEx.
template <typename T>
class ObservableCollectionEx : public Kestrova::Patterns::ObservableCollectionEx<T>
{
};

} // namespace Kestrova::Themes::Patterns
