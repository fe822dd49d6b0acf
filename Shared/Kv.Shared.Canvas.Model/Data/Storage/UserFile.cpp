/*
 * Copies a storage file's descriptive values into the record, while size, modification and access
 * dates are asked of the file on each call. Those calls need Data to hold a file.
 */
#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Storage/IFile.h"

namespace Kestrova::Shared::Canvas::Model::Data::Storage {

using Shared::Diagnostics::ArgumentNullException;
using Types::Async::SharedTask;

std::shared_ptr<UserFile::IFile> UserFile::File() const
{
    return std::dynamic_pointer_cast<IFile>(Data);
}

// The null test precedes the first assignment, so a refused source leaves the record unchanged.
// The key is not touched, so callers may set it beforehand.
void UserFile::PopulateFrom(const std::shared_ptr<IFile>& source)
{
    if (!source)
        throw ArgumentNullException(QStringLiteral("source"));
    Data = source;
    SetStorageType(source->StorageType());
    SetName(source->Name());
    SetPath(source->Path());
    _extension = source->Extension();
    SetDateCreated(source->DateCreated());
    _fileType = source->FileType();
}

// Either sign is enough: a file named "a.PDF" counts even when its content type is
// "application/octet-stream".
bool UserFile::DetermineIsPdf(const IFile& file)
{
    const QString contentType = file.ContentType();
    const QString extension = file.Extension();
    return (!contentType.isNull() && contentType.compare(QLatin1String("application/pdf"), Qt::CaseInsensitive) == 0)
        || (!extension.isNull() && extension.compare(QLatin1String(".pdf"), Qt::CaseInsensitive) == 0);
}

SharedTask<std::uint64_t> UserFile::GetSize()
{
    return File()->GetSize();
}

SharedTask<QDateTime> UserFile::GetDateModified()
{
    return File()->GetDateModified();
}

SharedTask<QDateTime> UserFile::GetLastAccessed()
{
    return File()->GetLastAccessed();
}

} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
