#pragma once

namespace Kestrova::Shared::Types::Async {

// What one producer call of an AsyncEnumerator fills in: the next item, or
// IsValid false at the end of the sequence.
template <typename T>
class AsyncEnumeratorArgs
{
public:
    bool IsValid = true;
    T Result{};
};

} // namespace Kestrova::Shared::Types::Async
