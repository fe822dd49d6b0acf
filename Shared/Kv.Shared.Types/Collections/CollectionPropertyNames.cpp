/*
 * Defines the reported property names; replacing or moving an item reports Indexer alone, the
 * count being unchanged.
 */
#include "Kv.Shared.Types/Collections/CollectionPropertyNames.h"

namespace Kestrova::Shared::Types::Collections {

const QString CollectionPropertyNames::Count = QStringLiteral("Count");
const QString CollectionPropertyNames::Indexer = QStringLiteral("Item[]");

} // namespace Kestrova::Shared::Types::Collections
