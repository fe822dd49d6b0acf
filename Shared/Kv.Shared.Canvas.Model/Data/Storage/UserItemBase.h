#pragma once

#include "Kv.Shared.Services/Storage/IDirectoryItem.h"
#include "Kv.Shared.Services/Storage/StorageType.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Services::Storage {
class IDirectory;
class IFile;
}

namespace Kestrova::Shared::Canvas::Model::Data::Storage {

class UserDirectory;
class UserFile;

// The application's record of one file or folder the user works with. The
// descriptive values are copied once; questions about the present state go
// to the wrapped storage item.
//
// Two records are the same item when their storage kinds agree and their
// canonical paths are equal, compared case-sensitively: on Linux two files
// may differ only in letter case.
class UserItemBase
{
public:
    using IDirectoryItem = Shared::Services::Storage::IDirectoryItem;
    using StorageKind = Shared::Services::Storage::StorageType;
    using DirectoryItemType = Shared::Services::Storage::DirectoryItemType;

    virtual ~UserItemBase() = default;

    // A folder becomes a UserDirectory, a file a UserFile with the key "".
    static std::shared_ptr<UserItemBase> Create(const std::shared_ptr<IDirectoryItem>& item);
    static std::shared_ptr<UserDirectory> Create(const std::shared_ptr<Shared::Services::Storage::IDirectory>& directory);
    // A UserPdfFile for a PDF document, a UserImageFile for anything else.
    static std::shared_ptr<UserFile> Create(const std::shared_ptr<Shared::Services::Storage::IFile>& file,
                                            const QString& key = QStringLiteral(""));

    // The storage item the record was built from.
    std::shared_ptr<IDirectoryItem> Data;

    StorageKind StorageType() const { return _storageType; }
    void SetStorageType(StorageKind value) { _storageType = value; }
    // Null when absent.
    QString Key() const { return _key; }
    void SetKey(const QString& value) { _key = value; }
    virtual DirectoryItemType ItemType() const = 0;
    QString Path() const { return _path; }
    void SetPath(const QString& value) { _path = value; }
    QString Name() const { return _name; }
    void SetName(const QString& value) { _name = value; }
    QDateTime DateCreated() const { return _dateCreated; }
    void SetDateCreated(const QDateTime& value) { _dateCreated = value; }

    bool Equals(StorageKind type, const QString& path) const;
    bool Equals(const IDirectoryItem* other) const;
    bool Equals(const UserItemBase* other) const;
    // Also the concrete classes must agree.
    bool operator==(const UserItemBase& other) const;
    std::int32_t GetHashCode() const;

    // The path that names the item on disk: links resolved, "." and ".."
    // removed; null for an absent path.
    static QString CanonicalPath(const QString& path);

protected:
    UserItemBase() = default;

private:
    StorageKind _storageType = StorageKind::External;
    QString _key;
    QString _path;
    QString _name;
    QDateTime _dateCreated;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
