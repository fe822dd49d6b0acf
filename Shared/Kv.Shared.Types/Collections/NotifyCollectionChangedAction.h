#pragma once

namespace Kestrova::Shared::Types::Collections {

// The kind of a list change, with the numbers bindings know it by.
enum class NotifyCollectionChangedAction {
    Add = 0,
    Remove = 1,
    Replace = 2,
    Move = 3,
    Reset = 4,
};

} // namespace Kestrova::Shared::Types::Collections
