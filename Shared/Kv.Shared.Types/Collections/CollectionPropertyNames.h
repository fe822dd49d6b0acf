#pragma once

#include <QString>

namespace Kestrova::Shared::Types::Collections {

// The property names observable collections report changes of. One shared
// instance each, so a notification allocates no name.
struct CollectionPropertyNames
{
    static const QString Count;
    static const QString Indexer;
};

} // namespace Kestrova::Shared::Types::Collections
