/*
 * Fills a file's quick properties in the constructor and the slow ones in Refresh, a coroutine
 * that may be suspended at each of its two readings.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/DiskFileDetail.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QFileInfo>

namespace Kestrova::FileManagement {

DiskFileDetail::DiskFileDetail(std::shared_ptr<Shared::Services::Storage::IFile> fileWrapper)
    : _storageFile(std::move(fileWrapper))
{
    Shared::Diagnostics::Guard::IsNotNull(_storageFile, "fileWrapper");
    _name = _storageFile->Name();
    _path = _storageFile->Path();
    _parentFolderPath = QFileInfo(_path).absolutePath();
    _dateTimeCreated = _storageFile->DateCreated();
    _defaultAppName = _storageFile->FileType();
}

Shared::Types::Async::SharedTask<void> DiskFileDetail::Refresh()
{
    // Keeps this object alive across both awaits. It needs a shared_ptr owner, or shared_from_this
    // throws.
    auto self = shared_from_this();
    auto modifiedReading = _storageFile->GetDateModified();
    const QDateTime modified = co_await std::move(modifiedReading);
    auto sizeReading = _storageFile->GetSize();
    const uint64_t size = co_await std::move(sizeReading);
    // Set only after both readings succeed, so a failed one leaves the old pair in place.
    SetDateTimeModified(modified);
    SetSize(size);
    _isSlowPropertiesPopulated = true;
}

} // namespace Kestrova::FileManagement
