#pragma once

#include <utility>

namespace Kestrova::Shared::Foundation::Collections {

// One change of an observable value; immutable.
template <typename T>
class ValueChangedEventArgs
{
public:
    ValueChangedEventArgs(T oldValue, T newValue) : _oldValue(std::move(oldValue)), _newValue(std::move(newValue)) {}

    const T& OldValue() const { return _oldValue; }
    const T& NewValue() const { return _newValue; }

private:
    T _oldValue;
    T _newValue;
};

} // namespace Kestrova::Shared::Foundation::Collections
