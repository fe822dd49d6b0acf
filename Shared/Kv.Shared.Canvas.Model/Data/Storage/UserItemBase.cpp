/*
 * Builds records from storage items and decides when two records mean the same item. The factories
 * pick the concrete class and copy the values; equality and hashing both go through CanonicalPath,
 * so they stay consistent with each other.
 */
#include "Kv.Shared.Canvas.Model/Data/Storage/UserItemBase.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserImageFile.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"

#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <typeinfo>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {

namespace Store = Shared::Services::Storage;

std::shared_ptr<UserItemBase> UserItemBase::Create(const std::shared_ptr<IDirectoryItem>& item)
{
    if (item && item->ItemType() == DirectoryItemType::Directory)
        return Create(std::dynamic_pointer_cast<Store::IDirectory>(item));
    // A null item also lands here, and PopulateFrom then throws ArgumentNullException.
    return Create(std::dynamic_pointer_cast<Store::IFile>(item), QStringLiteral(""));
}

// Unlike the file overload, this accepts null: the record then has null Data and keeps its default
// values.
std::shared_ptr<UserDirectory> UserItemBase::Create(const std::shared_ptr<Store::IDirectory>& directory)
{
    auto result = std::make_shared<UserDirectory>();
    result->Data = directory;
    if (directory) {
        result->SetName(directory->Name());
        result->SetPath(directory->Path());
        result->SetDateCreated(directory->DateCreated());
        result->SetStorageType(directory->StorageType());
    }
    return result;
}

std::shared_ptr<UserFile> UserItemBase::Create(const std::shared_ptr<Store::IFile>& file, const QString& key)
{
    std::shared_ptr<UserFile> result;
    if (file && UserFile::DetermineIsPdf(*file))
        result = std::make_shared<UserPdfFile>();
    else
        result = std::make_shared<UserImageFile>();
    result->SetKey(key);
    result->PopulateFrom(file);
    return result;
}

QString UserItemBase::CanonicalPath(const QString& path)
{
    if (path.isNull())
        return QString();
    if (path.isEmpty())
        return path;
    // canonicalFilePath returns an empty string for a path that does not exist, so such a path is
    // only tidied as text: "/a/./b/../c" becomes "/a/c".
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(path) : resolved;
}

bool UserItemBase::Equals(StorageKind type, const QString& path) const
{
    if (_storageType != type)
        return false;
    // Qt's == treats a null and an empty QString as equal, so null is settled first: it matches
    // only another null.
    if (_path.isNull() || path.isNull())
        return _path.isNull() && path.isNull();
    return CanonicalPath(_path) == CanonicalPath(path);
}

bool UserItemBase::Equals(const IDirectoryItem* other) const
{
    return other && Equals(other->StorageType(), other->Path());
}

bool UserItemBase::Equals(const UserItemBase* other) const
{
    return other && Equals(other->_storageType, other->_path);
}

// A UserPdfFile and a UserImageFile for the same path differ here, although Equals accepts them as
// the same item.
bool UserItemBase::operator==(const UserItemBase& other) const
{
    if (this == &other)
        return true;
    return typeid(*this) == typeid(other) && Equals(&other);
}

std::int32_t UserItemBase::GetHashCode() const
{
    // Hashing the canonical path gives two spellings of one file the same hash. The value changes
    // with the path or kind, so neither may change while the record is a key in a hashed
    // container.
    const auto pathHash = _path.isNull() ? 0u : static_cast<std::uint32_t>(qHash(CanonicalPath(_path)));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(_storageType) * 397u ^ pathHash);
}

} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
