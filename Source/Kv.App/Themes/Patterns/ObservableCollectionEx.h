#pragma once

#include "Kv.App/Patterns/ObservableCollectionEx.h"

namespace Kestrova::Themes::Patterns {

// The themes' name for the same list type.
template <typename T>
using ObservableCollectionEx = Kestrova::Patterns::ObservableCollectionEx<T>;

} // namespace Kestrova::Themes::Patterns
