/*
 * Sets the name and creation time once; refreshing finishes at once, as there is nothing to
 * reread.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/TemporaryFileDetail.h"

namespace Kestrova::FileManagement {

// Only a null name gets the default; an empty, non-null one is kept.
TemporaryFileDetail::TemporaryFileDetail(const QString& fileName)
    : _name(fileName.isNull() ? QStringLiteral("New Document") : fileName), _created(QDateTime::currentDateTime())
{
}

Shared::Types::Async::SharedTask<void> TemporaryFileDetail::Refresh() { co_return; }

} // namespace Kestrova::FileManagement
