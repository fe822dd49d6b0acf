#pragma once

#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFilePickerFacade.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/Generator.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Services {

// The application's file pickers, its remembered outside files (by token)
// and its data folders. Items it hands out are external storage wrappers.
class IFileSystemService
{
public:
    using IDirectory = Shared::Services::Storage::IDirectory;
    using IDirectoryItem = Shared::Services::Storage::IDirectoryItem;
    using IFile = Shared::Services::Storage::IFile;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    virtual ~IFileSystemService() = default;

    virtual QStringList SupportedImageFileTypes() const = 0;
    virtual QStringList SupportedOfficeFileTypes() const = 0;
    // Image, office and PDF types, in that order; a new list every call.
    virtual QStringList AllFilesTypes() const = 0;
    virtual QStringList PdfFileTypes() const = 0;
    virtual std::shared_ptr<ICommonFolders> AppData() const = 0;

    virtual SharedTask<std::shared_ptr<IFile>> BrowseForFile(QStringList fileTypes) = 0;
    virtual SharedTask<std::vector<std::shared_ptr<IFile>>> BrowseForFiles(QStringList fileTypes) = 0;
    virtual SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices fileTypes) = 0;
    virtual SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices fileTypes,
                                                             std::shared_ptr<IFile> suggestedTarget) = 0;
    virtual SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices fileTypes,
                                                             QString suggestedName) = 0;
    virtual SharedTask<std::shared_ptr<IDirectory>> BrowseForDirectory() = 0;

    virtual SharedTask<QString> AddFutureAccess(std::shared_ptr<IDirectoryItem> item) = 0;
    virtual SharedTask<void> RemoveFutureAccess(QString token) = 0;
    virtual SharedTask<void> ClearFutureAccess() = 0;
    // Whether the future-access list's entries could not be read.
    virtual bool GetIsFutureAccessListCorrupted() const { return false; }
    // Makes the future-access list exactly these items, in order; their new
    // tokens in that order. A service over a table that swaps whole keeps
    // the old list when this fails; this default clears and adds one by one.
    virtual SharedTask<QStringList> ReplaceFutureAccess(QList<std::shared_ptr<IDirectoryItem>> items)
    {
        auto clearing = ClearFutureAccess();
        co_await std::move(clearing);
        QStringList tokens;
        for (const auto& item : items) {
            auto adding = AddFutureAccess(item);
            tokens.push_back(co_await std::move(adding));
        }
        co_return tokens;
    }
    // The token the item is already remembered under, or a null text.
    virtual SharedTask<QString> CheckFutureAccess(std::shared_ptr<IDirectoryItem> item) = 0;
    // Removes every entry whose token is not kept; returns the removed tokens.
    virtual SharedTask<QStringList> CleanseFutureAccessList(QStringList tokensToKeep) = 0;
    // A mark of the future-access list's uses so far, for the cleanse below.
    virtual int64_t FutureAccessUseMark() const { return 0; }
    // As CleanseFutureAccessList, but entries added or used after the mark
    // stay: a file opened while the caller gathered its tokens is not
    // forgotten. A service that counts no uses cleanses as above.
    virtual SharedTask<QStringList> CleanseFutureAccessListAsOf(QStringList tokensToKeep, int64_t /*useMark*/)
    {
        return CleanseFutureAccessList(std::move(tokensToKeep));
    }
    virtual SharedTask<std::shared_ptr<IFile>> GetFile(QString token) = 0;
    virtual SharedTask<std::shared_ptr<IDirectory>> GetDirectory(QString token) = 0;
    virtual SharedTask<std::shared_ptr<IDirectoryItem>> GetItem(QString token) = 0;
    // The folders and the files of the given types (all files for an empty
    // list or "*") in the folder, read in batches of ten as the sequence is walked.
    virtual Shared::Types::Collections::Generator<std::shared_ptr<IDirectoryItem>>
    GetItems(std::shared_ptr<IDirectory> directory, QStringList fileTypes) = 0;
};

} // namespace Kestrova::Services
