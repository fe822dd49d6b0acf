/*
 * Declares the service through which the application picks files, keeps access to them under
 * tokens and lists folders. It holds no token table or dialog of its own: the list and the picker
 * are handed in and shared, and the methods combine them. Initialise has to finish before the data
 * folders behind AppData are used.
 */
#pragma once

#include "Kv.DataModel.Win10/Services/FileSystemService/CommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFutureAccessListWrapper.h"

#include <functional>

namespace Kestrova::Services {

// The work of the asynchronous methods is awaited through the tasks they return, while GetItems
// gives a generator that reads as it is walked.
class FileSystemService final : public IFileSystemService
{
public:
    // Upper limit of one read in GetItems; the last batch of a folder may be smaller.
    static constexpr int ItemBatchSize = 10;

    // Both arguments are required and checked for null.
    FileSystemService(std::shared_ptr<IFutureAccessListWrapper> futureAccessList,
                      std::shared_ptr<IFilePickerFacade> filePicker);

    // Creates the data folders; the bootstrapper awaits it before anything uses them.
    SharedTask<void> Initialise();
    // True when the token table could not be read.
    bool GetIsFutureAccessListCorrupted() const override;
    // Called with the number of items of each batch GetItems reads.
    void SetBatchObserver(std::function<void(int)> observer) { _batchObserver = std::move(observer); }

    QStringList SupportedImageFileTypes() const override { return _supportedImageFileTypes; }
    QStringList SupportedOfficeFileTypes() const override { return _supportedOfficeFileTypes; }
    QStringList AllFilesTypes() const override;
    QStringList PdfFileTypes() const override { return _pdfFileTypes; }
    std::shared_ptr<ICommonFolders> AppData() const override { return _appData; }

    // Gives null when the user cancels, as do the save and folder pickers below.
    SharedTask<std::shared_ptr<IFile>> BrowseForFile(QStringList fileTypes) override;
    SharedTask<std::vector<std::shared_ptr<IFile>>> BrowseForFiles(QStringList fileTypes) override;
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices fileTypes) override;
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices fileTypes,
                                                     std::shared_ptr<IFile> suggestedTarget) override;
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices fileTypes,
                                                     QString suggestedName) override;
    SharedTask<std::shared_ptr<IDirectory>> BrowseForDirectory() override;

    // Gives the new token, which the caller keeps to reach the item later through GetFile,
    // GetDirectory or GetItem.
    SharedTask<QString> AddFutureAccess(std::shared_ptr<IDirectoryItem> item) override;
    SharedTask<void> RemoveFutureAccess(QString token) override;
    SharedTask<void> ClearFutureAccess() override;
    SharedTask<QStringList> ReplaceFutureAccess(QList<std::shared_ptr<IDirectoryItem>> items) override;
    // Gives a null string when no token fits the item.
    SharedTask<QString> CheckFutureAccess(std::shared_ptr<IDirectoryItem> item) override;
    SharedTask<QStringList> CleanseFutureAccessList(QStringList tokensToKeep) override;
    // A point in the list's count of uses, meant to be passed to CleanseFutureAccessListAsOf.
    int64_t FutureAccessUseMark() const override;
    SharedTask<QStringList> CleanseFutureAccessListAsOf(QStringList tokensToKeep, int64_t useMark) override;
    // May change the list: a token whose file is missing or denied is removed.
    SharedTask<std::shared_ptr<IFile>> GetFile(QString token) override;
    SharedTask<std::shared_ptr<IDirectory>> GetDirectory(QString token) override;
    SharedTask<std::shared_ptr<IDirectoryItem>> GetItem(QString token) override;
    Shared::Types::Collections::Generator<std::shared_ptr<IDirectoryItem>>
    GetItems(std::shared_ptr<IDirectory> directory, QStringList fileTypes) override;

private:
    static QString DocumentsFolder();
    SharedTask<std::shared_ptr<IFile>> Save(IFilePickerFacade::FileTypeChoices fileTypes, QString suggestedFile);

    // The type lists are fixed at construction, with a leading dot on each entry.
    const QStringList _supportedImageFileTypes;
    const QStringList _supportedOfficeFileTypes;
    const QStringList _pdfFileTypes;
    // Held as the concrete class because Initialise is called on it, while AppData hands out the
    // interface.
    std::shared_ptr<CommonFolders> _appData;
    std::shared_ptr<IFutureAccessListWrapper> _futureAccessList;
    std::shared_ptr<IFilePickerFacade> _filePicker;
    // May be empty; GetItems checks before calling it.
    std::function<void(int)> _batchObserver;
};

} // namespace Kestrova::Services
