/*
 * Builds and throws the exceptions behind the collections' index and reentrancy checks. Keeping
 * the throws out of line leaves the header, whose inline checks call them, free of the exception
 * and Qt includes.
 */
#include "Kv.Shared.Types/Collections/CollectionErrors.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Shared::Types::Collections {

using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Diagnostics::InvalidOperationException;

void CollectionErrors::ThrowIndexOutOfRange(int index)
{
    throw ArgumentOutOfRangeException(QStringLiteral("index"), index,
                                      QStringLiteral("Index was out of range. Must be non-negative and less than the "
                                                     "size of the collection."));
}

// CheckInsertIndex accepts an index equal to count, since inserting there appends: with count 3, 3
// passes, while 4 and -1 end here.
void CollectionErrors::ThrowInsertIndexOutOfRange(int index)
{
    throw ArgumentOutOfRangeException(QStringLiteral("index"), index,
                                      QStringLiteral("Index must be within the bounds of the List."));
}

void CollectionErrors::ThrowReentrancy()
{
    throw InvalidOperationException(QStringLiteral("Cannot change ObservableCollection during a CollectionChanged event."));
}

} // namespace Kestrova::Shared::Types::Collections
