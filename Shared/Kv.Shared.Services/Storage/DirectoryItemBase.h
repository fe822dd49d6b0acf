/*
 * Stores the storage type and item type of a file or folder, fixed at construction, leaving the
 * other properties to derived classes.
 */
#pragma once

#include "Kv.Shared.Services/Storage/IDirectoryItem.h"

namespace Kestrova::Shared::Services::Storage {

// Virtual inheritance lets a class combine this base with IFile or IDirectory and still hold a
// single IDirectoryItem.
class DirectoryItemBase : public virtual IDirectoryItem
{
public:
    Storage::StorageType StorageType() const override { return _storageType; }
    DirectoryItemType ItemType() const override { return _itemType; }

protected:
    DirectoryItemBase(Storage::StorageType storageType, DirectoryItemType itemType)
        : _storageType(storageType)
        , _itemType(itemType)
    {
    }

private:
    Storage::StorageType _storageType;
    DirectoryItemType _itemType;
};

} // namespace Kestrova::Shared::Services::Storage
