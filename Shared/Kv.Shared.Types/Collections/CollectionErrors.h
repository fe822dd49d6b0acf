#pragma once

namespace Kestrova::Shared::Types::Collections {

// The index errors of the collections, thrown from one place so that every
// list reports them alike.
class CollectionErrors
{
public:
    // ArgumentOutOfRangeException ("index"): not within 0 to count - 1.
    [[noreturn]] static void ThrowIndexOutOfRange(int index);
    // ArgumentOutOfRangeException ("index"): not within 0 to count.
    [[noreturn]] static void ThrowInsertIndexOutOfRange(int index);
    // InvalidOperationException: a list changed from inside its own change
    // notification while others still wait to hear of the first change.
    [[noreturn]] static void ThrowReentrancy();

    static void CheckIndex(int index, int count)
    {
        if (index < 0 || index >= count)
            ThrowIndexOutOfRange(index);
    }
    static void CheckInsertIndex(int index, int count)
    {
        if (index < 0 || index > count)
            ThrowInsertIndexOutOfRange(index);
    }
};

} // namespace Kestrova::Shared::Types::Collections
