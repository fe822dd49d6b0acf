#pragma once

#include "Kv.Shared.Services/Storage/StorageType.h"

#include <QDateTime>
#include <QString>

namespace Kestrova::Shared::Services::Storage {

// A file or a folder. Every read asks the file system again.
class IDirectoryItem
{
public:
    virtual ~IDirectoryItem() = default;

    virtual Storage::StorageType StorageType() const = 0;
    virtual DirectoryItemType ItemType() const = 0;
    virtual QString Name() const = 0;
    virtual QString Path() const = 0;
    virtual QDateTime DateCreated() const = 0;
};

} // namespace Kestrova::Shared::Services::Storage
