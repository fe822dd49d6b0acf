/*
 * Describes one file through values cached in members, so the getters do not go back to storage.
 * The constructor fills the fixed ones; Refresh fills time and size through the setters, then
 * raises the flag that marks them as read.
 */
#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskMediumFileDetail.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include <memory>

namespace Kestrova::FileManagement {

// A user's file on disk; the modification time and size come with Refresh.
class DiskFileDetail final : public Shared::Foundation::NotifyBase2,
                             public IDiskMediumFileDetail,
                             public std::enable_shared_from_this<DiskFileDetail>
{
public:
    explicit DiskFileDetail(std::shared_ptr<Shared::Services::Storage::IFile> fileWrapper);

    IStorageMediumItemType ItemType() const override { return IStorageMediumItemType::File; }
    QString Name() const override { return _name; }
    QString Path() const override { return _path; }
    QString ParentFolderPath() const override { return _parentFolderPath; }
    QDateTime DateTimeCreated() const override { return _dateTimeCreated; }
    QString DefaultAppName() const override { return _defaultAppName; }
    QDateTime DateTimeModified() const override { return _dateTimeModified; }
    // Goes through SetValue with the property's name, unlike the fields that the constructor
    // assigns directly.
    void SetDateTimeModified(const QDateTime& value) { SetValue(_dateTimeModified, value, "DateTimeModified"); }
    uint64_t Size() const override { return _size; }
    void SetSize(uint64_t value) { SetValue(_size, value, "Size"); }
    bool IsSlowPropertiesPopulated() const override { return _isSlowPropertiesPopulated; }
    Shared::Types::Async::SharedTask<void> Refresh() override;

private:
    std::shared_ptr<Shared::Services::Storage::IFile> _storageFile;
    // Read once at construction; Refresh does not renew the name, path or creation time.
    QString _name;
    QString _path;
    QString _parentFolderPath;
    QDateTime _dateTimeCreated;
    QString _defaultAppName;
    // Null until Refresh or a direct call of the setter.
    QDateTime _dateTimeModified;
    // 0 also stands for "not read yet"; IsSlowPropertiesPopulated tells that from an empty file.
    uint64_t _size = 0;
    // Nothing here clears it again, so it stays true if a later Refresh fails.
    bool _isSlowPropertiesPopulated = false;
};

} // namespace Kestrova::FileManagement
