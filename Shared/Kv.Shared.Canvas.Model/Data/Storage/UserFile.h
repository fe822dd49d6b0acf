#pragma once

#include "Kv.Shared.Canvas.Model/Data/Storage/UserItemBase.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <cstdint>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {

class UserFile : public UserItemBase
{
public:
    using IFile = Shared::Services::Storage::IFile;

    DirectoryItemType ItemType() const override { return DirectoryItemType::File; }

    // As the storage item reports it, dot included (".pdf").
    QString Extension() const { return _extension; }
    void SetExtension(const QString& value) { _extension = value; }
    QString FileType() const { return _fileType; }
    void SetFileType(const QString& value) { _fileType = value; }

    // The wrapped file; null when Data holds no file.
    std::shared_ptr<IFile> File() const;

    void PopulateFrom(const std::shared_ptr<IFile>& source);
    // "application/pdf" as content type or ".pdf" as extension, ignoring case.
    static bool DetermineIsPdf(const IFile& file);

    Types::Async::SharedTask<std::uint64_t> GetSize();
    Types::Async::SharedTask<QDateTime> GetDateModified();
    Types::Async::SharedTask<QDateTime> GetLastAccessed();

private:
    QString _extension;
    QString _fileType;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
